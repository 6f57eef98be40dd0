"""The Python module as a script writer meets it, over the built or installed library."""

import concurrent.futures
import re
from decimal import Decimal
from fractions import Fraction

import pytest

import quenlith

try:
    import numpy
except ImportError:  # the tests of numpy's types are skipped without it
    numpy = None

needs_numpy = pytest.mark.skipif(numpy is None, reason="python3-numpy is not installed")

NOT_A_NUMBER = "系统提示：请输入正确的金额数据"
RANGE = "系统提示：本软件只能将小于十万亿元的小写金额转换为大写"
MISSING = "系统提示：没有金额数据，这个值是空值"
SEPARATOR = "系统提示：千位分隔符的位置不对，整数部分应从右往左每三位一组，如1,234,567.89"
SCIENTIFIC = "系统提示：金额是科学计数法，末几位数字可能已经丢失，请在表格中设为数值格式后重新导出"


class Index:
    """Anything with __index__ is an integer to Python."""

    def __init__(self, n):
        self.n = n

    def __index__(self):
        return self.n


@pytest.mark.parametrize(
    "amount, style, expected",
    [
        ("123.45", "", "壹佰贰拾叁圆肆角伍分"),
        # As quenlith-cli reads an argument, a line or a CSV cell.
        (" 12 ", "", "壹拾贰圆整"),
        ("1,234.56", "", "壹仟贰佰叁拾肆圆伍角陆分"),
        ("¥88", "", "捌拾捌圆整"),
        ("-￥1,234.56元", "", "负壹仟贰佰叁拾肆圆伍角陆分"),
        ("１２", "", "壹拾贰圆整"),
        (Decimal("2.675"), "", "贰圆陆角捌分"),  # exact: the digits decide
        (Fraction(2675, 1000), "", "贰圆陆角捌分"),
        (Fraction(1, 3), "", "叁角叁分"),
        (Fraction(-1, 200), "", "负壹分"),  # the half, away from zero
        (Fraction(-1, 201), "", "零"),
        (Fraction(1, 199), "", "壹分"),  # just above the half, past three decimals
        (Index(42), "", "肆拾贰圆整"),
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
        # The style as the header's bits.
        ("107000.53", quenlith.Style.UNIT_COMMON | quenlith.Style.ZEROS_ALL | quenlith.Style.PREFIX,
         "人民币壹拾万零柒仟元零伍角叁分"),
        (0.5, quenlith.Style.NO_WHOLE_AFTER_JIAO | quenlith.Style.ZERO_YUAN, "零圆伍角"),
        (-7, quenlith.Style.DEFAULT, "负柒圆整"),
    ],
)
def test_capitals(amount, style, expected):
    assert quenlith.capitals(amount, style) == expected


@pytest.mark.parametrize(
    "amount, message",
    [
        ("1.23457E+11", SCIENTIFIC),  # what a narrow column exported
        ("12,5", SEPARATOR),
        ("12x", NOT_A_NUMBER),
        ("", NOT_A_NUMBER),
        ("\udcff", NOT_A_NUMBER),
        (10**13, RANGE),
        (-(10**40), RANGE),
        (Decimal("-Infinity"), RANGE),
        (Decimal("1E+400"), RANGE),
        (Fraction(10**400, 3), RANGE),
        (float("inf"), RANGE),
        (1e13, RANGE),
        # A missing value is no amount too large.
        (None, MISSING),
        (float("nan"), MISSING),
        (Decimal("NaN"), MISSING),
    ],
)
def test_amounts_that_cannot_be_written(amount, message):
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals(amount)
    assert isinstance(error.value, ValueError)
    assert error.value.message == message
    assert str(error.value) == message


def test_text_rounds_its_digits_half_away_from_zero():
    # As quenlith-cli, a spreadsheet's ROUND and a database's numeric do,
    # not as the nearest double would.
    assert quenlith.capitals("2.675") == "贰圆陆角捌分"
    assert quenlith.capitals("1.005") == "壹圆零壹分"
    assert quenlith.capitals("-0.015") == "负贰分"
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals("9999999999999.995")
    assert error.value.message == RANGE


@needs_numpy
@pytest.mark.parametrize(
    "amount, expected",
    [
        ("int64", "伍仟圆整"),
        ("uint32", "伍仟圆整"),
        ("float64", "伍仟圆整"),
        ("float32", "伍仟圆整"),
    ],
)
def test_numpy_numbers(amount, expected):
    assert quenlith.capitals(getattr(numpy, amount)(5000)) == expected
    # float64 is a float: the window's rounding of the double.
    assert quenlith.capitals(numpy.float64(2.675)) == "贰圆陆角柒分"
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals(numpy.float64("nan"))
    assert error.value.message == MISSING


@pytest.mark.parametrize(
    "amount", [True, False, b"12", [1], 1 + 2j, object()]
    + ([numpy.bool_(True)] if numpy is not None else [])
)
def test_other_types_are_type_errors(amount):
    with pytest.raises(TypeError):
        quenlith.capitals(amount)
    with pytest.raises(TypeError):
        quenlith.capitals_many(["1", amount])


# Where an integer would wrap on its way into C: the fen past 2**31, 2**32,
# 2**63 and 2**64, and the yuan past them.
WRAPS = [bits for bits in (31, 32, 63, 64)]


@pytest.mark.parametrize("bits", WRAPS)
@pytest.mark.parametrize("sign", [1, -1])
def test_integers_just_past_every_wrap(bits, sign):
    for yuan in (2**bits // 100 + 1, 2**bits + 1):
        amount = sign * yuan
        if yuan < 10**13:
            assert quenlith.capitals(amount) == quenlith.capitals(str(amount)), amount
            assert quenlith.capitals(Index(amount)) == quenlith.capitals(str(amount)), amount
        else:
            for kind in (int, Index):
                with pytest.raises(quenlith.AmountError) as error:
                    quenlith.capitals(kind(amount))
                assert error.value.message == RANGE, amount
    # The one that wrapped to 捌角肆分: its fen are 2**64 and 84 more.
    with pytest.raises(quenlith.AmountError):
        quenlith.capitals(184467440737095517)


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
        ("壹拾萬零柒仟圓正", "107000.00", "正 万零 繁体"),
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
    # The line says the same, where a position can be pointed at.
    if text:
        assert error.value.line == f"系统提示：第{position}个字：{message}"


# One text for every reason the reader gives, up to the last (numbered as
# enum quenlith_read_error): each must reach the user as the tool's line.
REASONS = [
    ("", 1, "系统提示：空行，没有大写金额"),
    ("壹拾一圆整", 2, "系统提示：第3个字：“一”不是大写数字或单位"),
    ("壹仟玖圆整", 3, "系统提示：第3个字：缺少“零”"),
    ("壹拾零圆整", 4, "系统提示：第3个字：多余的“零”"),
    ("伍分整", 5, "系统提示：第3个字：“分”后不能有“整”"),
    ("壹佰元", 6, "系统提示：第4个字：“元”后缺少“整”"),
    ("壹圆壹拾圆整", 7, "系统提示：第4个字：单位“拾”顺序错误或重复"),
    ("拾圆整", 8, "系统提示：第1个字：“拾”前缺少数字"),
    ("壹贰圆整", 9, "系统提示：第2个字：“壹”后缺少单位"),
    ("壹佰", 10, "系统提示：第3个字：缺少“圆”或“元”"),
    ("壹圆人民币整", 11, "系统提示：第3个字：“人民币”只能写在最前面"),
    ("壹圆整壹圆整", 12, "系统提示：第4个字：金额已结束，后面还有文字"),
    ("壹拾万亿圆整", 13, "系统提示：第4个字：金额超出范围，须小于十万亿元"),
    ("负零圆整", 14, "系统提示：第1个字：金额为零，不能写“负”"),
    ("壹负圆整", 15, "系统提示：第2个字：“负”只能写在最前面或“人民币”之后"),
    ("壹圆　整", 16, "系统提示：第3个字：大写金额中间不能留空白"),
    ("壹圆零角伍分", 17, "系统提示：第4个字：“零”后不能写“角”"),
]


def test_reasons_cover_every_one_up_to_the_last():
    in_header = quenlith._h.enums["quenlith_read_error"].values()
    assert [reason for _, reason, _ in REASONS] == sorted(n for n in in_header if n)


@pytest.mark.parametrize("text, reason, line", REASONS)
def test_read_refusals_carry_the_tools_line(text, reason, line):
    with pytest.raises(quenlith.CapitalsError) as error:
        quenlith.read(text)
    assert error.value.reason == reason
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


MIXED = [
    "1,234.56", 2.675, 7, Decimal("2.67"), Fraction(1, 3), Index(42), " ¥88 ", -0.5,
    "壹圆", "", 10**40, -(2**64), Decimal("-1E+30"), "1e3",
]


def test_a_column_gets_what_each_value_gets_alone():
    expected = []
    for value in MIXED:
        try:
            expected.append(quenlith.capitals(value, "元"))
        except quenlith.AmountError:
            expected.append("")
    assert quenlith.capitals_many(MIXED, "元", errors="empty") == expected
    assert quenlith.capitals_many(iter(MIXED[:3])) == [quenlith.capitals(v) for v in MIXED[:3]]
    assert quenlith.capitals_many([]) == []


@pytest.mark.parametrize(
    "column",
    [
        ["12", "1,23.4", "3"],
        [12.0, 3.5, float("inf"), 1.0],
        [12, "3", None],
    ],
)
def test_a_column_names_the_index_of_the_value_it_cannot_write(column):
    bad = next(i for i, v in enumerate(column) if v in ("1,23.4", None) or v == float("inf"))
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals_many(column)
    alone = quenlith.AmountError
    with pytest.raises(alone) as one:
        quenlith.capitals(column[bad])
    assert error.value.index == bad
    assert error.value.message == one.value.message
    assert str(error.value) == f"values[{bad}]: {one.value.message}"
    answers = quenlith.capitals_many(column, errors="empty")
    assert answers[bad] == ""
    assert all(answers[i] for i in range(len(column)) if i != bad)


def test_a_long_column_in_several_batches():
    # Past one batch, with the bad value in the second.
    column = [f"{n}.{n % 100:02d}" for n in range(70000)]
    column[66000] = "x"
    answers = quenlith.capitals_many(column, errors="empty")
    assert len(answers) == len(column)
    for n in (0, 65535, 65536, 65999, 66001, 69999):
        assert answers[n] == quenlith.capitals(column[n]), n
    assert answers[66000] == ""
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals_many(column)
    assert error.value.index == 66000


@needs_numpy
def test_a_numpy_column():
    floats = numpy.array([2.675, numpy.nan, -1409.5, 1e13])
    assert quenlith.capitals_many(floats, errors="empty") == [
        "贰圆陆角柒分", "", "负壹仟肆佰零玖圆伍角整", "",
    ]
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals_many(floats)
    assert (error.value.index, error.value.message) == (1, MISSING)
    integers = numpy.array([5000, -3, 2**62], dtype=numpy.int64)
    assert quenlith.capitals_many(integers, errors="empty") == ["伍仟圆整", "负叁圆整", ""]
    with pytest.raises(TypeError):
        quenlith.capitals_many(numpy.array([True, False]))


def test_a_column_takes_only_the_known_error_modes():
    with pytest.raises(ValueError):
        quenlith.capitals_many(["1"], errors="ignore")
    with pytest.raises(quenlith.StyleError):
        quenlith.capitals_many(["1"], "角整 元")
