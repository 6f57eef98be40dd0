"""The Python module as a script writer meets it, over the built or installed library."""

import concurrent.futures
import re
from decimal import Decimal

import pytest

import quenlith

NOT_A_NUMBER = "系统提示：请输入正确的金额数据"
RANGE = "系统提示：本软件只能将小于十万亿元的小写金额转换为大写"


@pytest.mark.parametrize(
    "amount, style, expected",
    [
        ("123.45", "", "壹佰贰拾叁圆肆角伍分"),
        ("2.675", "", "贰圆陆角捌分"),  # exact: the digits decide
        (Decimal("2.675"), "", "贰圆陆角捌分"),
        (2.675, "", "贰圆陆角柒分"),  # the window's rounding of the double
        (0.125, "", "壹角叁分"),
        (Decimal("-1409.5"), "元 正", "负壹仟肆佰零玖元伍角正"),
        (Decimal("1E+8"), "", "壹亿圆整"),
        (Decimal("-0"), "", "零"),
        (Decimal("0.0049"), "", "零"),
        (100001000, "", "壹亿壹仟圆整"),
        (-7, "人民币", "人民币负柒圆整"),
        ("107000.53", "元，零、人民币", "人民币壹拾万零柒仟元零伍角叁分"),
        ("9999999999999.99", "", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"),
        (0.5, "角无整", "伍角"),
    ],
)
def test_capitals(amount, style, expected):
    assert quenlith.capitals(amount, style) == expected


@pytest.mark.parametrize(
    "amount, message",
    [
        ("1e3", NOT_A_NUMBER),  # exact texts have no exponent
        (" 12", NOT_A_NUMBER),
        ("12,5", NOT_A_NUMBER),
        ("", NOT_A_NUMBER),
        ("\udcff", NOT_A_NUMBER),
        ("9999999999999.995", RANGE),
        (10**13, RANGE),
        (-(10**40), RANGE),
        (Decimal("NaN"), RANGE),
        (Decimal("-Infinity"), RANGE),
        (float("inf"), RANGE),
        (float("nan"), RANGE),
        (1e13, RANGE),
    ],
)
def test_amounts_that_cannot_be_written(amount, message):
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals(amount)
    assert isinstance(error.value, ValueError)
    assert error.value.message == message
    assert str(error.value) == message


@pytest.mark.parametrize("amount", [True, None, b"12", [1], 1 + 2j])
def test_other_types_are_type_errors(amount):
    with pytest.raises(TypeError):
        quenlith.capitals(amount)


@pytest.mark.parametrize(
    "style, position, message",
    [
        ("元 角整", 3, "样式中第3个字符的“角整”不是样式词"),
        ("圆 元", 3, "样式中第3个字符的“元”与“圆”冲突"),
        ("人民币,整 正", 7, "样式中第7个字符的“正”与“整”冲突"),
        ("元 " + "字" * 300, 3, "样式中第3个字符的“" + "字" * 300 + "”不是样式词"),
    ],
)
def test_bad_styles_name_the_word_and_where(style, position, message):
    with pytest.raises(quenlith.StyleError) as error:
        quenlith.capitals(1, style)
    assert isinstance(error.value, ValueError)
    assert (error.value.position, error.value.message) == (position, message)
    with pytest.raises(TypeError):
        quenlith.capitals(1, 3)


@pytest.mark.parametrize(
    "text, amount, style",
    [
        ("壹佰贰拾叁圆肆角伍分", "123.45", ""),
        ("负伍圆贰角伍分", "-5.25", ""),
        ("人民币壹仟陆佰捌拾元零叁角贰分", "1680.32", "元 人民币 圆零"),
        ("壹拾萬零柒仟圓正", "107000.00", "正 万零"),
        ("伍角", "0.50", "角无整"),
        ("零圆整", "0.00", "零圆"),
    ],
)
def test_read(text, amount, style):
    reading = quenlith.read(text)
    assert reading.amount == Decimal(amount)
    assert str(reading.amount) == amount
    assert reading.style == style
    assert reading == (Decimal(amount), style)


def test_read_writes_back_in_the_style_it_reports():
    for amount in ["0.05", "-1.5", "100000000.01", "107000.53", "9999999999999.99", "30000.70"]:
        for style in ["", "元 正 人民币", "零", "万零 角无整", "亿零 圆零"]:
            text = quenlith.capitals(amount, style)
            reading = quenlith.read(text)
            assert reading.amount == Decimal(amount), text
            assert quenlith.capitals(reading.amount, reading.style) == text


@pytest.mark.parametrize(
    "text, position, message",
    [
        ("壹仟玖圆整", 3, "缺少“零”"),
        ("伍分整", 3, "“分”后不能有“整”"),
        ("", 1, "空行，没有大写金额"),
        ("壹圆整壹圆整", 4, "金额已结束，后面还有文字"),
        ("壹\udc80圆整", 2, "不是大写数字或单位"),
        # The reason quotes the text's own characters, not the window's.
        ("壹佰元", 4, "“元”后缺少“整”"),
        ("壹拾一圆整", 3, "“一”不是大写数字或单位"),
    ],
)
def test_read_refuses_with_position_and_reason(text, position, message):
    with pytest.raises(quenlith.CapitalsError) as error:
        quenlith.read(text)
    assert isinstance(error.value, ValueError)
    assert (error.value.position, error.value.message) == (position, message)
    assert text[: position - 1] == text[: error.value.position - 1]


@pytest.mark.parametrize(
    "text, line",
    [
        ("壹佰元", "系统提示：第4个字：“元”后缺少“整”"),
        # An empty text has no character to point at.
        ("", "系统提示：空行，没有大写金额"),
    ],
)
def test_read_refusals_carry_the_tools_line(text, line):
    with pytest.raises(quenlith.CapitalsError) as error:
        quenlith.read(text)
    assert error.value.line == line


def test_read_takes_only_text():
    with pytest.raises(TypeError):
        quenlith.read(123)


def test_threads_keep_their_own_answers():
    # ctypes lets go of the interpreter lock during each call, so threads
    # really run at once; a shared answer buffer would mix them up.
    amounts = [f"{n}.{n % 100:02d}" for n in range(1, 400)]
    expected = {a: quenlith.capitals(a, "元") for a in amounts}

    def work(offset):
        for k in range(3000):
            a = amounts[(k + offset) % len(amounts)]
            if quenlith.capitals(a, "元") != expected[a]:
                return a
            if quenlith.read(expected[a]).amount != Decimal(a):
                return a
        return None

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        assert list(pool.map(work, range(8))) == [None] * 8


def test_version():
    assert re.fullmatch(r"\d+\.\d+\.\d+", quenlith.version())
