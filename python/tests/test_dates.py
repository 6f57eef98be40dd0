"""Cheque dates from Python: datetime.date in, capitals out, and back."""

import datetime

import pytest

import quenlith

MONTHS = ["", "零壹", "零贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖", "零壹拾", "壹拾壹", "壹拾贰"]


@pytest.mark.parametrize(
    "day, expected",
    [
        (datetime.date(2026, 1, 15), "贰零贰陆年零壹月壹拾伍日"),
        (datetime.date(2026, 10, 20), "贰零贰陆年零壹拾月零贰拾日"),
        (datetime.date(2026, 3, 10), "贰零贰陆年叁月零壹拾日"),
        (datetime.date(2026, 12, 31), "贰零贰陆年壹拾贰月叁拾壹日"),
        (datetime.date(2024, 2, 29), "贰零贰肆年零贰月贰拾玖日"),
        (datetime.date.min, "零零零壹年零壹月零壹日"),
        (datetime.date.max, "玖玖玖玖年壹拾贰月叁拾壹日"),
        (datetime.datetime(2026, 11, 30, 23, 59), "贰零贰陆年壹拾壹月零叁拾日"),
    ],
)
def test_date(day, expected):
    assert quenlith.date(day) == expected


def test_every_day_of_a_leap_and_a_century_year_there_and_back():
    for year, written, days in [(2000, "贰零零零年", 366), (1900, "壹玖零零年", 365)]:
        day = datetime.date(year, 1, 1)
        seen = 0
        while day.year == year:
            text = quenlith.date(day)
            assert text.startswith(written + MONTHS[day.month] + "月"), text
            assert quenlith.read_date(text) == day
            day += datetime.timedelta(days=1)
            seen += 1
        assert seen == days


@pytest.mark.parametrize(
    "text, position, message",
    [
        ("贰零贰陆年壹月壹拾伍日", 6, "缺少“零”"),
        ("贰零贰陆年零壹月拾伍日", 9, "“拾”前缺少“壹”"),
        ("贰零贰陆年叁月壹拾日", 8, "缺少“零”"),
        ("贰零贰陆年零贰月叁拾日", 9, "这个月没有这一天"),
        ("贰零贰陆年零零叁月零伍日", 7, "多余的“零”"),
        ("贰零贰陆年壹拾月零伍日", 6, "缺少“零”"),
        ("贰零贰年零壹月零伍日", 4, "年份须逐位写出四个数字"),
        ("贰零贰陆年零壹月零伍日。", 12, "日期已结束，后面还有文字"),
        ("2026-01-15", 1, "日期只能由大写数字、“拾”和“年”“月”“日”写成"),
        ("", 1, "空行，没有大写日期"),
        ("\udcff", 1, "日期只能由大写数字、“拾”和“年”“月”“日”写成"),
    ],
)
def test_read_date_refuses_with_position_and_reason(text, position, message):
    with pytest.raises(quenlith.DateError) as error:
        quenlith.read_date(text)
    assert isinstance(error.value, quenlith.Error)
    assert error.value.position == position
    assert error.value.message == message
    assert str(error.value) == message


@pytest.mark.parametrize(
    "text, line",
    [
        ("贰零贰陆年零贰月叁拾日", "系统提示：第9个字：这个月没有这一天"),
        ("", "系统提示：空行，没有大写日期"),
    ],
)
def test_read_date_refusals_carry_the_tools_line(text, line):
    with pytest.raises(quenlith.DateError) as error:
        quenlith.read_date(text)
    assert error.value.line == line


def test_read_date_takes_a_zero_in_front_where_none_is_written():
    assert quenlith.read_date("贰零贰陆年零叁月零壹拾伍日") == datetime.date(2026, 3, 15)


def test_read_date_takes_the_traditional_forms():
    assert quenlith.read_date("貳零貳陸年零貳月貳拾捌日") == datetime.date(2026, 2, 28)


@pytest.mark.parametrize("value", ["2026-01-15", 20260115, None, (2026, 1, 15)])
def test_date_takes_only_dates(value):
    with pytest.raises(TypeError):
        quenlith.date(value)


@pytest.mark.parametrize("value", [b"\xe8\xb4\xb0", None, 2026])
def test_read_date_takes_only_text(value):
    with pytest.raises(TypeError):
        quenlith.read_date(value)
