"""Amounts in yuan and cheque dates as Chinese financial capital numerals, and back.

A thin layer over the C interface of libquenlith.so.1 (``<quenlith/quenlith.h>``)
through ctypes: every rule (parsing, rounding, styles, reading, messages) is
the library's, so this module writes and reads exactly as the Quenlith window,
tool and page do.

>>> import quenlith
>>> quenlith.capitals("123.45")
'壹佰贰拾叁圆肆角伍分'
>>> quenlith.capitals(107000.53, "元 零 人民币")
'人民币壹拾万零柒仟元零伍角叁分'
>>> reading = quenlith.read("负伍圆贰角伍分")
>>> reading.amount, reading.style
(Decimal('-5.25'), '')
>>> quenlith.date(datetime.date(2026, 1, 15))
'贰零贰陆年零壹月壹拾伍日'
>>> quenlith.read_date("贰零贰陆年零壹拾月零贰拾日")
datetime.date(2026, 10, 20)

Styles are written as words in any order, separated by blanks or commas:
圆|元, 整|正, 人民币, 零 (every optional 零) or 亿零 万零 圆零 (each alone),
角无整 (no 整 after 角), 零圆 (零圆 before amounts below one yuan). The empty
style is the window's.

Every error is a ValueError: AmountError for an amount that cannot be
written, CapitalsError for a text that is not a capital amount, DateError
for one that is not a capital date, StyleError for a bad style; each carries
the library's Chinese ``message``.

The library is looked up as libquenlith.so.1 on the loader's path, or at the
path in the environment variable QUENLITH_LIBRARY (a build tree, say).
"""

from __future__ import annotations

import ctypes
import datetime
import os
import platform
import threading
from decimal import Decimal
from typing import Callable, NamedTuple, Union

__all__ = [
    "AmountError",
    "CapitalsError",
    "DateError",
    "Error",
    "Reading",
    "StyleError",
    "capitals",
    "date",
    "read",
    "read_date",
    "version",
]

Amount = Union[str, int, Decimal, float]

# ---- The library and its functions ----

_lib = ctypes.CDLL(os.environ.get("QUENLITH_LIBRARY") or "libquenlith.so.1")


class _Reading(ctypes.Structure):
    _fields_ = [
        ("fen", ctypes.c_uint64),
        ("position", ctypes.c_uint64),
        ("style", ctypes.c_uint32),
        ("negative", ctypes.c_int32),
        ("error", ctypes.c_int32),
        ("reserved", ctypes.c_int32),
    ]


# With argtypes, ctypes makes a new object for every argument of every call,
# which costs several times the conversion itself. Where libffi widens a C
# int to the full register (x86-64, AArch64), the functions are called
# without argtypes instead: lengths and capacities below 2**31 go as Python
# ints, the separator as its code, pointers as ctypes objects, and what is
# wider than an int (fen) as the ctypes type of the prototype. The same
# arguments suit the argtypes below, used everywhere else.
_DIRECT = platform.machine().lower() in {"x86_64", "amd64", "aarch64", "arm64"}
_INT_MAX = 2**31 - 1


def _function(name: str, restype: object, *argtypes: object) -> Callable[..., object]:
    function = getattr(_lib, name)
    function.restype = restype
    function.argtypes = None if _DIRECT else argtypes
    return function


def _length(data: bytes) -> object:
    n = len(data)
    return n if n <= _INT_MAX else ctypes.c_size_t(n)


# Text in, answer out: (text, length, [separator,] style, out, capacity, written).
_TEXT_OUT = (ctypes.c_char_p, ctypes.c_size_t)
_OUT = (ctypes.c_void_p, ctypes.c_size_t, ctypes.c_void_p)
_version = _function("quenlith_version", ctypes.c_char_p)
_status_message = _function("quenlith_status_message", ctypes.c_char_p, ctypes.c_int)
_capitals_of_decimal = _function(
    "quenlith_capitals_of_decimal", ctypes.c_int, *_TEXT_OUT, ctypes.c_char, ctypes.c_uint, *_OUT
)
_capitals_of_fen = _function(
    "quenlith_capitals_of_fen", ctypes.c_int, ctypes.c_uint64, ctypes.c_int, ctypes.c_uint, *_OUT
)
_capitals_of_double = _function(
    "quenlith_capitals_of_double", ctypes.c_int, ctypes.c_double, ctypes.c_uint, *_OUT
)
_read = _function("quenlith_read", ctypes.c_int, *_TEXT_OUT, ctypes.c_void_p, *_OUT)
_parse_style = _function(
    "quenlith_parse_style", ctypes.c_int, *_TEXT_OUT, ctypes.c_void_p, ctypes.c_void_p, *_OUT
)
_style_text = _function("quenlith_style_text", ctypes.c_int, ctypes.c_uint, *_OUT)
_date = _function("quenlith_date", ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int, *_OUT)
_read_date = _function("quenlith_read_date", ctypes.c_int, *_TEXT_OUT, ctypes.c_void_p, *_OUT)
_read_refusal = _function("quenlith_read_refusal", ctypes.c_int, ctypes.c_void_p, *_TEXT_OUT, *_OUT)
_date_refusal = _function("quenlith_date_refusal", ctypes.c_int, ctypes.c_void_p, *_OUT)

# The status numbers of <quenlith/quenlith.h>; they never change.
_OK = 0
_OUT_OF_RANGE = 3
_NOT_CAPITALS = 4
_NO_ROOM = 5
_BAD_STYLE = 6
_NOT_CAPITAL_DATE = 9

# Room for every answer but a bad style's message, which quotes the word.
_CAPACITY = 256


class _Buffers:
    """A thread's answer buffer, length and reading, made once."""

    __slots__ = (
        "out", "written", "reading", "style", "position", "view",
        "out_at", "written_at", "reading_at", "style_at", "position_at",
    )

    def __init__(self) -> None:
        self.out = ctypes.create_string_buffer(_CAPACITY)
        self.written = ctypes.c_size_t()
        self.reading = _Reading()
        self.style = ctypes.c_uint()
        self.position = ctypes.c_size_t()
        self.view = memoryview(self.out)
        # References made once, passed as pointers.
        self.out_at = self.out
        self.written_at = ctypes.byref(self.written)
        self.reading_at = ctypes.byref(self.reading)
        self.style_at = ctypes.byref(self.style)
        self.position_at = ctypes.byref(self.position)


# Each thread has its own: ctypes lets other threads run during a call.
_local = threading.local()


def _mine() -> _Buffers:
    try:
        return _local.buffers  # type: ignore[no-any-return]
    except AttributeError:
        _local.buffers = _Buffers()
        return _local.buffers  # type: ignore[no-any-return]

# ---- Errors ----


class Error(ValueError):
    """A refusal by the library, with its Chinese ``message``."""

    def __init__(self, message: str, status: int) -> None:
        super().__init__(message)
        self.message = message
        self.status = status


class AmountError(Error):
    """An amount that cannot be written: not a number, or ten trillion yuan or more.

    >>> quenlith.capitals("12,5")
    Traceback (most recent call last):
    quenlith.AmountError: 系统提示：请输入正确的金额数据
    """


class _TextRefused(Error):
    """A refused text: where it goes wrong, the reader's reason number and
    the tool's line."""

    def __init__(
        self, message: str, status: int, position: int, reason: int, line: str = ""
    ) -> None:
        super().__init__(message, status)
        self.position = position
        self.reason = reason
        self.line = line


class CapitalsError(_TextRefused):
    """A text that is not a capital amount; ``position`` is the character
    (from 1) where it goes wrong, ``message`` the reason, ``line`` both as
    quenlith-cli prints them.

    >>> try:
    ...     quenlith.read("壹仟玖圆整")
    ... except quenlith.CapitalsError as e:
    ...     print(e.position, e.message)
    ...     print(e.line)
    3 缺少“零”
    系统提示：第3个字：缺少“零”
    """


class DateError(_TextRefused):
    """A text that is not a capital date; ``position`` is the character
    (from 1) where it goes wrong, ``message`` the reason, ``line`` both as
    quenlith-cli prints them (系统提示：第9个字：这个月没有这一天).

    >>> try:
    ...     quenlith.read_date("贰零贰陆年零贰月叁拾日")
    ... except quenlith.DateError as e:
    ...     print(e.position, e.message)
    9 这个月没有这一天
    """


class StyleError(Error):
    """A style text with an unknown or conflicting word, at ``position``
    (characters from 1).

    >>> quenlith.capitals(1, "元 角整")
    Traceback (most recent call last):
    quenlith.StyleError: 样式中第3个字符的“角整”不是样式词
    """

    def __init__(self, message: str, status: int, position: int) -> None:
        super().__init__(message, status)
        self.position = position


def _message(status: int) -> str:
    return _status_message(status).decode()  # type: ignore[union-attr]


# Failures of the writing functions, by status; later kinds add a line.
_AMOUNT_ERRORS: dict[int, type[Error]] = {1: AmountError, 2: AmountError, 3: AmountError}


def _answer(status: int, buffers: _Buffers) -> str:
    """The text in the thread's buffer, or the error the status names."""
    text = str(buffers.view[: buffers.written.value], "utf-8")
    if status == _OK:
        return text
    raise _AMOUNT_ERRORS.get(status, Error)(text if status != _NO_ROOM else _message(status), status)


# ---- Styles ----

_style_bits: dict[str, int] = {"": 0}
_style_words: dict[int, str] = {}


def _bits(style: str) -> int:
    bits = _style_bits.get(style)
    if bits is not None:
        return bits
    if not isinstance(style, str):
        raise TypeError(f"style must be str, not {type(style).__name__}")
    text = style.encode("utf-8", "surrogatepass")
    b = _mine()
    status = _parse_style(
        text, _length(text), b.style_at, b.position_at, b.out_at, _CAPACITY, b.written_at
    )
    if status == _NO_ROOM:  # the message quotes a long word: ask again with room for it
        room = ctypes.create_string_buffer(b.written.value)
        status = _parse_style(
            text, _length(text), b.style_at, b.position_at, room, len(room), b.written_at
        )
        raise StyleError(room[: b.written.value].decode(), status, b.position.value)
    if status == _BAD_STYLE:
        raise StyleError(b.out[: b.written.value].decode(), status, b.position.value)
    if status != _OK:
        raise Error(_message(status), status)
    if len(_style_bits) < 1024:
        _style_bits[style] = b.style.value
    return b.style.value


def _words(bits: int) -> str:
    words = _style_words.get(bits)
    if words is None:
        b = _mine()
        words = _answer(_style_text(bits, b.out_at, _CAPACITY, b.written_at), b)
        _style_words[bits] = words
    return words


# ---- The API ----

_MAX_U64 = (1 << 64) - 1
_POINT = ord(".")


def capitals(amount: Amount, style: str = "") -> str:
    """The capital text of ``amount`` in ``style`` (see the module's help).

    ``str`` and ``Decimal`` amounts are taken exactly, with any number of
    decimals rounded half up on the digits (no blanks, no exponent in a str);
    ``int`` is whole yuan; ``float`` is rounded as the window rounds it (2.675
    lies below the half as a double). Negative amounts take 负; amounts that
    round to zero are 零.

    >>> quenlith.capitals("2.675"), quenlith.capitals(2.675)
    ('贰圆陆角捌分', '贰圆陆角柒分')
    >>> quenlith.capitals(Decimal("-1409.5"), "元 正")
    '负壹仟肆佰零玖元伍角正'
    >>> quenlith.capitals(10**13)
    Traceback (most recent call last):
    quenlith.AmountError: 系统提示：本软件只能将小于十万亿元的小写金额转换为大写

    Raises AmountError, StyleError, and TypeError for other types.
    """
    # The common cases first and without further calls: this is the hot path.
    bits = _style_bits.get(style)
    if bits is None:
        bits = _bits(style)
    try:
        b = _local.buffers
    except AttributeError:
        b = _mine()
    kind = type(amount)
    if kind is str:
        text = amount.encode("utf-8", "surrogatepass")  # type: ignore[union-attr]
        n = len(text)
        status = _capitals_of_decimal(
            text, n if n <= _INT_MAX else ctypes.c_size_t(n), _POINT, bits, b.out, _CAPACITY,
            b.written_at,
        )
    elif isinstance(amount, Decimal):
        if not amount.is_finite():
            raise AmountError(_message(_OUT_OF_RANGE), _OUT_OF_RANGE)
        text = format(amount, "f").encode()
        n = len(text)
        status = _capitals_of_decimal(
            text, n if n <= _INT_MAX else ctypes.c_size_t(n), _POINT, bits, b.out, _CAPACITY,
            b.written_at,
        )
    elif kind is float or (isinstance(amount, float)):
        status = _capitals_of_double(
            ctypes.c_double(amount), bits, b.out, _CAPACITY, b.written_at  # type: ignore[arg-type]
        )
    elif isinstance(amount, int) and kind is not bool:
        fen = min(abs(amount) * 100, _MAX_U64)
        status = _capitals_of_fen(
            ctypes.c_uint64(fen), amount < 0, bits, b.out, _CAPACITY, b.written_at
        )
    else:
        raise TypeError(f"amount must be str, int, Decimal or float, not {kind.__name__}")
    if status == _OK:
        return str(b.view[: b.written.value], "utf-8")
    return _answer(status, b)


class Reading(NamedTuple):
    """A capital text read back: the signed ``amount`` and the ``style`` it is
    written in (in the style words; "" for the window's style)."""

    amount: Decimal
    style: str


def read(text: str) -> Reading:
    """Reads a capital amount in any style, with the traditional forms 貳 陸
    億 萬 圓 too.

    >>> quenlith.read("人民币壹仟陆佰捌拾元零叁角贰分")
    Reading(amount=Decimal('1680.32'), style='元 人民币 圆零')

    Raises CapitalsError with the character where the text goes wrong.
    """
    if not isinstance(text, str):
        raise TypeError(f"text must be str, not {type(text).__name__}")
    data = text.encode("utf-8", "surrogatepass")
    try:
        b = _local.buffers
    except AttributeError:
        b = _mine()
    n = len(data)
    status = _read(
        data, n if n <= _INT_MAX else ctypes.c_size_t(n), b.reading_at, b.out, _CAPACITY,
        b.written_at,
    )
    if status == _OK:
        amount = Decimal(str(b.view[: b.written.value], "ascii"))
        style = _style_words.get(b.reading.style)
        if style is None:  # the first time: this writes into the same buffer
            style = _words(b.reading.style)
        return Reading(amount, style)
    if status == _NOT_CAPITALS:
        message = b.out[: b.written.value].decode()
        _read_refusal(
            b.reading_at, data, n if n <= _INT_MAX else ctypes.c_size_t(n), b.out, _CAPACITY,
            b.written_at,
        )
        line = b.out[: b.written.value].decode()
        raise CapitalsError(message, status, b.reading.position, b.reading.error, line)
    raise Error(_message(status), status)


class _DateReading(ctypes.Structure):
    _fields_ = [
        ("position", ctypes.c_uint64),
        ("year", ctypes.c_int32),
        ("month", ctypes.c_int32),
        ("day", ctypes.c_int32),
        ("error", ctypes.c_int32),
        ("extra_zeros", ctypes.c_uint32),
        ("reserved", ctypes.c_int32),
    ]


def date(day: datetime.date) -> str:
    """The capitals of ``day`` as the bill rules write a cheque's date of
    issue: the year digit by digit, always four; 零 before the months 1, 2,
    10 and the days 1 to 10, 20, 30; 壹 before 拾 in the teens. A datetime
    gives its date.

    >>> quenlith.date(datetime.date(2026, 12, 31))
    '贰零贰陆年壹拾贰月叁拾壹日'

    Raises TypeError for anything but a datetime.date.
    """
    if not isinstance(day, datetime.date):
        raise TypeError(f"day must be datetime.date, not {type(day).__name__}")
    b = _mine()
    return _answer(_date(day.year, day.month, day.day, b.out_at, _CAPACITY, b.written_at), b)


def read_date(text: str) -> datetime.date:
    """Reads a capital date strictly: exactly what ``date`` writes, with the
    traditional forms of the digits that ``read`` takes (貳 陸).

    >>> quenlith.read_date("貳零貳陸年零貳月貳拾捌日")
    datetime.date(2026, 2, 28)

    Raises DateError with the character where the text goes wrong: a
    missing or extra 零 or 壹, or a day that does not exist.
    """
    if not isinstance(text, str):
        raise TypeError(f"text must be str, not {type(text).__name__}")
    data = text.encode("utf-8", "surrogatepass")
    b = _mine()
    reading = _DateReading()
    status = _read_date(
        data, _length(data), ctypes.byref(reading), b.out_at, _CAPACITY, b.written_at
    )
    if status == _OK:
        return datetime.date(reading.year, reading.month, reading.day)
    if status == _NOT_CAPITAL_DATE:
        message = b.out[: b.written.value].decode()
        _date_refusal(ctypes.byref(reading), b.out_at, _CAPACITY, b.written_at)
        line = b.out[: b.written.value].decode()
        raise DateError(message, status, reading.position, reading.error, line)
    raise Error(_message(status), status)


def version() -> str:
    """The library's version, such as '1.1.0'."""
    return _version().decode()  # type: ignore[union-attr]
