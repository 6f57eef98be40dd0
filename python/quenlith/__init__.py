"""Amounts in yuan and cheque dates as Chinese financial capital numerals, and back.

A thin layer over the C interface of libquenlith.so.2 (``<quenlith/quenlith.h>``)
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

Styles are written as words in any order, separated by blanks or commas
("元 正 人民币"; the README's table lists every word), or as ``Style``
bits. The empty style is the window's.

Every error is a ValueError: AmountError for an amount that cannot be
written, CapitalsError for a text that is not a capital amount, DateError
for one that is not a capital date, StyleError for a bad style; each carries
the library's Chinese ``message``.

The header's names come as they are in C, less QUENLITH_ and the enum's
own word: ``Style`` holds the style bits (a style may be given as them
too), ``Status`` the statuses an error's ``status`` is one of, ``Text`` the
ids of the programs' texts, which ``text`` gives.

>>> quenlith.capitals(2, quenlith.Style.UNIT_COMMON | quenlith.Style.PREFIX)
'人民币贰元整'
>>> quenlith.text(quenlith.Text.COPIED) == quenlith.text("COPIED")
True

The library is looked for at the path in the environment variable
QUENLITH_LIBRARY (a build tree, say), or else beside the package, in the
source checkout's build/ci, and as libquenlith.so.2 on the loader's path.
"""

from __future__ import annotations

import ctypes
import datetime
import enum
import numbers
import operator
import threading
from array import array
from decimal import Decimal
from itertools import accumulate
from typing import Any, Callable, Iterable, NamedTuple, Union

from . import _header, _loader

__all__ = [
    "AmountError",
    "CapitalsError",
    "DateError",
    "Error",
    "Reading",
    "Status",
    "Style",
    "StyleError",
    "Text",
    "capitals",
    "capitals_many",
    "date",
    "read",
    "read_date",
    "text",
    "version",
]

Amount = Union[str, int, Decimal, float, numbers.Real]

# ---- The library, and what its header declares ----

_lib = _loader.load()
_h = _header.read()


def _enum(kind: Any, name: str, enum_name: str, doc: str) -> Any:
    members = _header.python_names(enum_name, _h.enums[enum_name])
    made = kind(name, members, module=__name__)
    made.__doc__ = doc
    return made


Status = _enum(enum.IntEnum, "Status", "quenlith_status", "The statuses of the C interface.")
Style = _enum(
    enum.IntFlag, "Style", "quenlith_style_bits",
    "The style bits, to combine with |: a style as ``capitals`` takes it.",
)
Text = _enum(enum.IntEnum, "Text", "quenlith_text_id", "The ids of the programs' texts.")

_Reading = _h.structure("quenlith_reading")
_DateReading = _h.structure("quenlith_date_reading")

# Plain ints, compared on every call.
_OK = int(Status.OK)
_NO_ROOM = int(Status.NO_ROOM)
_MISSING_AMOUNT = int(Status.MISSING_AMOUNT)
_OUT_OF_RANGE = int(Status.OUT_OF_RANGE)

# Room for every answer but a bad style's message, which quotes the word:
# that one is asked for again with the room the library says it needs.
_CAPACITY = _h.defines["QUENLITH_CAPITALS_CAPACITY"]
# Arguments are passed as the ctypes objects of the prototype where they can
# be made once (the room, the style, the buffers): argtypes take those as
# they are, and would convert anything else anew on every call.
_ROOM = ctypes.c_size_t(_CAPACITY)


class _Buffers:
    """A thread's answer buffer, length and readings, made once."""

    __slots__ = ("out", "written", "reading", "date_reading", "style", "position", "room", "done")

    def __init__(self) -> None:
        self.out = ctypes.create_string_buffer(_CAPACITY)
        self.written = ctypes.c_size_t()
        self.reading = _Reading()
        self.date_reading = _DateReading()
        self.style = ctypes.c_uint()
        self.position = ctypes.c_size_t()
        self.room: ctypes.Array[ctypes.c_char] | None = None  # for columns
        self.done = ctypes.c_size_t()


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
    """An amount that cannot be written: not a number, missing (None, NaN),
    or ten trillion yuan or more. From ``capitals_many``, ``index`` is the
    position of the value in the column (``None`` from ``capitals``).

    >>> quenlith.capitals("12x")
    Traceback (most recent call last):
    quenlith.AmountError: 系统提示：请输入正确的金额数据
    >>> quenlith.capitals_many(["1", None])
    Traceback (most recent call last):
    quenlith.AmountError: values[1]: 系统提示：没有金额数据，这个值是空值
    """

    def __init__(self, message: str, status: int, index: int | None = None) -> None:
        super().__init__(message, status)
        self.index = index
        if index is not None:
            self.args = (f"values[{index}]: {message}",)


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


# ---- Calls: prototypes from the header, one way to answer ----


def _static_text(result: bytes | None, function: object, args: tuple[Any, ...]) -> str:
    """The answer of a function that returns a static NUL-terminated text."""
    return (result or b"").decode()


def _answered(status: int, function: Any, args: tuple[Any, ...]) -> str:
    """The text a function wrote into its (out, capacity, written) arguments,
    which end every call that answers; a failure raises its error."""
    if status == _OK:
        return args[-3][: args[-1].value].decode()  # type: ignore[no-any-return]
    written = args[-1].value
    if status == _NO_ROOM and written > args[-2].value:
        # An answer past the thread's buffer, such as a message that quotes
        # a long style word: ask again with the room the library names.
        room = ctypes.create_string_buffer(written)
        return function(  # type: ignore[no-any-return]
            *args[:-3], room, ctypes.c_size_t(written), args[-1]
        )
    message = args[-3][:written].decode() if written and status != _NO_ROOM else _message(status)
    raise _ERRORS.get(status, _error)(message, status, args)


def _progress(status: int, function: Any, args: tuple[Any, ...]) -> int:
    """The status of a column's call: all answered, or as many as fitted."""
    if status == _OK or status == _NO_ROOM:
        return status
    # Nothing was answered: the library's message for the status.
    raise _ERRORS.get(status, _error)(_message(status), status, args)


def _function(name: str, errcheck: Callable[..., Any] = _answered) -> Any:
    function = getattr(_lib, name)
    function.restype, function.argtypes = _h.prototype(name)
    function.errcheck = errcheck
    return function


_version = _function("quenlith_version", _static_text)
_status_message = _function("quenlith_status_message", _static_text)
_text = _function("quenlith_text", _static_text)
_capitals_of_decimal = _function("quenlith_capitals_of_decimal")
_capitals_of_fen = _function("quenlith_capitals_of_fen")
_capitals_of_double = _function("quenlith_capitals_of_double")
_capitals_of_sheet_amount = _function("quenlith_capitals_of_sheet_amount")
_capitals_of_sheet_amounts = _function("quenlith_capitals_of_sheet_amounts", _progress)
_capitals_of_doubles = _function("quenlith_capitals_of_doubles", _progress)
_read = _function("quenlith_read")
_parse_style = _function("quenlith_parse_style")
_style_text = _function("quenlith_style_text")
_date = _function("quenlith_date")
_read_date = _function("quenlith_read_date")
_read_refusal = _function("quenlith_read_refusal")
_date_refusal = _function("quenlith_date_refusal")


def _message(status: int) -> str:
    return _status_message(status)  # type: ignore[no-any-return]


def _error(message: str, status: int, args: tuple[Any, ...]) -> Error:
    return Error(message, status)


def _amount_error(message: str, status: int, args: tuple[Any, ...]) -> Error:
    return AmountError(message, status)


def _capitals_error(message: str, status: int, args: tuple[Any, ...]) -> Error:
    # quenlith_read(text, length, reading, ...): the line points into the text.
    text, length, reading = args[:3]
    b = _mine()
    line = _read_refusal(reading, text, length, b.out, _ROOM, b.written)
    return CapitalsError(message, status, reading.position, reading.error, line)


def _date_error(message: str, status: int, args: tuple[Any, ...]) -> Error:
    # quenlith_read_date(text, length, reading, ...)
    reading = args[2]
    b = _mine()
    line = _date_refusal(reading, b.out, _ROOM, b.written)
    return DateError(message, status, reading.position, reading.error, line)


def _style_error(message: str, status: int, args: tuple[Any, ...]) -> Error:
    # quenlith_parse_style(text, length, style, position, ...)
    return StyleError(message, status, args[3].value)


# The error of each status; any other is an Error with the library's message.
_ERRORS: dict[int, Callable[[str, int, tuple[Any, ...]], Error]] = {
    Status.NOT_A_NUMBER: _amount_error,
    Status.OTHER_FAILURE: _amount_error,
    Status.OUT_OF_RANGE: _amount_error,
    Status.MISSING_AMOUNT: _amount_error,
    Status.NOT_CAPITALS: _capitals_error,
    Status.NOT_CAPITAL_DATE: _date_error,
    Status.BAD_STYLE: _style_error,
}


def text(name: Text | str) -> str:
    """The programs' text ``name`` (a ``Text`` or its name), as the window
    and the tool show it.

    >>> quenlith.text("NOT_A_NUMBER")
    '系统提示：请输入正确的金额数据'
    """
    if isinstance(name, str):
        try:
            name = Text[name]
        except KeyError:
            raise ValueError(f"no text is named {name!r}") from None
    elif not isinstance(name, Text):
        raise TypeError(f"name must be Text or str, not {type(name).__name__}")
    return _text(name)  # type: ignore[no-any-return]


# ---- Styles ----

# The style's bits, as the argument the functions take.
_style_bits: dict[str, ctypes.c_uint] = {"": ctypes.c_uint(0)}
_style_words: dict[int, str] = {}


def _bits(style: str | Style) -> ctypes.c_uint:
    bits = _style_bits.get(style)  # type: ignore[arg-type]
    if bits is not None:
        return bits
    if isinstance(style, Style):
        # Bits past what an unsigned holds stay unknown bits, for the
        # library to refuse, rather than wrap around to known ones.
        return ctypes.c_uint(min(int(style), 0xFFFFFFFF))
    if not isinstance(style, str):
        raise TypeError(f"style must be str or Style, not {type(style).__name__}")
    data = style.encode("utf-8", "surrogatepass")
    b = _mine()
    _parse_style(data, len(data), b.style, b.position, b.out, _ROOM, b.written)
    bits = ctypes.c_uint(b.style.value)
    if len(_style_bits) < 1024:
        _style_bits[style] = bits
    return bits


def _words(bits: int) -> str:
    words = _style_words.get(bits)
    if words is None:
        b = _mine()
        words = _style_text(bits, b.out, _ROOM, b.written)
        _style_words[bits] = words
    return words  # type: ignore[no-any-return]


# ---- The API ----

_MAX_U64 = (1 << 64) - 1
_POINT = ctypes.c_char(b".")
# An integer text past every amount, for values whose own digits would not
# fit a double: the library refuses it as ten trillion yuan or more.
_BEYOND = 10**14


def _is_bool(amount: object) -> bool:
    # numpy.bool_ is no subclass of bool, and True is no amount of 1 yuan.
    kind = type(amount)
    return kind is bool or (kind.__name__ == "bool_" and kind.__module__ == "numpy")


def _fraction_digits(amount: numbers.Rational) -> bytes:
    """An exact rational as a decimal text the library rounds as it rounds
    any digits: three decimals, and a 1 after them when more would follow,
    which keeps a value above the half above it."""
    numerator, denominator = amount.numerator, amount.denominator
    sign = "-" if numerator < 0 else ""
    thousandths, rest = divmod(abs(numerator) * 1000, denominator)
    if thousandths >= _BEYOND * 1000:
        return f"{sign}{_BEYOND}".encode()
    whole, decimals = divmod(thousandths, 1000)
    return f"{sign}{whole}.{decimals:03d}{'1' if rest else ''}".encode()


def _decimal_digits(amount: Decimal) -> bytes:
    if amount.adjusted() >= 14:
        return b"-%d" % _BEYOND if amount.is_signed() else b"%d" % _BEYOND
    return format(amount, "f").encode()


def _missing() -> AmountError:
    return AmountError(_message(_MISSING_AMOUNT), _MISSING_AMOUNT)


def capitals(amount: Amount, style: str | Style = "") -> str:
    """The capital text of ``amount`` in ``style``, words or ``Style`` bits
    (see the module's help).

    A ``str`` is read as quenlith-cli reads an amount: blanks around it,
    ¥ or ￥, 元 after it, thousands grouped by threes with commas, full
    width digits; its digits are rounded to fen themselves. ``Decimal`` and
    ``Fraction`` are taken exactly, rounded on their digits too; ``int``
    and anything with ``__index__`` (numpy's integers) are whole yuan;
    ``float`` and other real numbers (numpy's floats) are rounded as the
    window rounds a double (2.675 lies below the half as a double). Negative
    amounts take 负; amounts that round to zero are 零.

    >>> quenlith.capitals(" ¥1,234.56 "), quenlith.capitals(2.675)
    ('壹仟贰佰叁拾肆圆伍角陆分', '贰圆陆角柒分')
    >>> quenlith.capitals(Decimal("-1409.5"), "元 正")
    '负壹仟肆佰零玖元伍角正'
    >>> quenlith.capitals(10**13)
    Traceback (most recent call last):
    quenlith.AmountError: 系统提示：本软件只能将小于十万亿元的小写金额转换为大写
    >>> quenlith.capitals(None)
    Traceback (most recent call last):
    quenlith.AmountError: 系统提示：没有金额数据，这个值是空值

    Raises AmountError (for None and NaN too: the value is missing),
    StyleError, and TypeError for bool and other types.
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
        return _capitals_of_sheet_amount(  # type: ignore[no-any-return]
            text, len(text), bits, b.out, _ROOM, b.written
        )
    if kind is float:
        return _capitals_of_double(  # type: ignore[no-any-return]
            amount, bits, b.out, _ROOM, b.written
        )
    if kind is int:
        return _capitals_of_int(amount, bits, b)  # type: ignore[arg-type]
    return _capitals_of_other(amount, bits, b)


def _capitals_of_int(amount: int, bits: int, b: _Buffers) -> str:
    # The fen must not wrap around 2**64 on the way into C.
    fen = min(abs(amount) * 100, _MAX_U64)
    return _capitals_of_fen(  # type: ignore[no-any-return]
        fen, amount < 0, bits, b.out, _ROOM, b.written
    )


def _capitals_of_other(amount: object, bits: int, b: _Buffers) -> str:
    if amount is None:
        raise _missing()
    if _is_bool(amount):
        raise TypeError("amount must be a number or str, not bool")
    text: bytes
    if isinstance(amount, str):
        text = str(amount).encode("utf-8", "surrogatepass")
        return _capitals_of_sheet_amount(  # type: ignore[no-any-return]
            text, len(text), bits, b.out, _ROOM, b.written
        )
    if isinstance(amount, float):
        amount = float(amount)
    elif isinstance(amount, Decimal):
        if amount.is_nan():
            raise _missing()
        if not amount.is_finite():
            raise AmountError(_message(_OUT_OF_RANGE), _OUT_OF_RANGE)
        text = _decimal_digits(amount)
        return _capitals_of_decimal(  # type: ignore[no-any-return]
            text, len(text), _POINT, bits, b.out, _ROOM, b.written
        )
    elif hasattr(type(amount), "__index__"):
        return _capitals_of_int(operator.index(amount), bits, b)  # type: ignore[arg-type]
    elif isinstance(amount, numbers.Rational):
        text = _fraction_digits(amount)
        return _capitals_of_decimal(  # type: ignore[no-any-return]
            text, len(text), _POINT, bits, b.out, _ROOM, b.written
        )
    elif isinstance(amount, numbers.Real):
        amount = float(amount)
    else:
        raise TypeError(
            f"amount must be a real number or str, not {type(amount).__name__}"
        )
    return _capitals_of_double(  # type: ignore[no-any-return]
        amount, bits, b.out, _ROOM, b.written
    )


# ---- Columns ----

# Values per call into the library, so that the answers' room stays small.
_BATCH = 1 << 16
_ANSWER_ROOM = _CAPACITY + 1  # and the NUL after each answer
_SIZE_CODE = "Q" if ctypes.sizeof(ctypes.c_size_t) == 8 else "I"


def _column(
    call: Callable[..., int], values: object, count: int, bits: ctypes.c_uint
) -> tuple[list[str], array]:
    """Answers and statuses of one batch, however many calls the room takes."""
    statuses = array("i", bytes(4 * count))
    answers: list[str] = []
    # The thread's room, kept: making megabytes afresh for every batch
    # costs more than writing the capitals into them.
    b = _mine()
    room = b.room
    if room is None or len(room) < _ANSWER_ROOM * min(count, _BATCH):
        room = b.room = ctypes.create_string_buffer(_ANSWER_ROOM * min(count, _BATCH))
    written = b.written
    done = b.done
    first = 0
    while first < count:
        call(
            values, first, count - first, bits,
            (ctypes.c_int * (count - first)).from_buffer(statuses, 4 * first),
            room, ctypes.c_size_t(len(room)), b.written, b.done,
        )
        if done.value == 0:  # one answer longer than the room: make more
            room = b.room = ctypes.create_string_buffer(2 * len(room))
            continue
        answers += str(memoryview(room)[: written.value], "utf-8").split("\0")[:-1]
        first += done.value
    return answers, statuses


def _texts(batch: list[str], first: int, count: int, *rest: object) -> int:
    if first:  # what did not fit the room last time
        batch = batch[first:]
    joined = "".join(batch)
    data = joined.encode("utf-8", "surrogatepass")
    if len(data) == len(joined):  # ASCII: a character is a byte
        lengths: Iterable[int] = map(len, batch)
    else:
        encoded = [v.encode("utf-8", "surrogatepass") for v in batch]
        lengths = map(len, encoded)
    ends = array(_SIZE_CODE, accumulate(lengths))
    return _capitals_of_sheet_amounts(  # type: ignore[no-any-return]
        data, (ctypes.c_size_t * count).from_buffer(ends), count, *rest
    )


def _doubles(batch: array, first: int, count: int, *rest: object) -> int:
    return _capitals_of_doubles(  # type: ignore[no-any-return]
        (ctypes.c_double * count).from_buffer(batch, 8 * first), count, *rest
    )


def _text_of(value: object) -> str | float | None:
    """What one call into the library takes for ``value``, as ``capitals``
    passes it: a text, a double, or None for a missing value."""
    if value is None or _is_bool(value):
        if value is None:
            return None
        raise TypeError("amount must be a number or str, not bool")
    if isinstance(value, str):
        return str(value)
    if isinstance(value, float):
        return float(value)
    if isinstance(value, Decimal):
        if value.is_nan():
            return None
        if not value.is_finite():
            return "-%d" % _BEYOND if value.is_signed() else "%d" % _BEYOND
        return _decimal_digits(value).decode()
    if hasattr(type(value), "__index__"):
        n = operator.index(value)  # type: ignore[arg-type]
        return str(max(-_BEYOND, min(n, _BEYOND)))
    if isinstance(value, numbers.Rational):
        return _fraction_digits(value).decode()
    if isinstance(value, numbers.Real):
        return float(value)
    raise TypeError(f"amount must be a real number or str, not {type(value).__name__}")


def _numbers(values: object) -> array | None:
    """A numpy (or pandas) column of numbers as doubles, else None."""
    to_numpy = getattr(values, "to_numpy", None)  # a pandas Series
    if to_numpy is not None and hasattr(values, "dtype"):
        values = to_numpy()
    kind = getattr(getattr(values, "dtype", None), "kind", None)
    if kind == "b":
        raise TypeError("amount must be a number or str, not bool")
    if kind not in ("f", "i", "u"):
        return None
    doubles = array("d")
    doubles.frombytes(values.astype("=f8").tobytes())  # type: ignore[attr-defined]
    return doubles


def capitals_many(
    values: Iterable[object], style: str | Style = "", errors: str = "raise"
) -> list[str]:
    """The capitals of every value of a column, each as ``capitals`` writes
    it, in one call into the library per batch of values rather than one a
    value. Takes lists, tuples, any iterable, and numpy arrays.

    ``errors="raise"`` raises the AmountError of the first value that cannot
    be written, with its ``index``; ``errors="empty"`` gives "" for it.

    >>> quenlith.capitals_many(["12", 3.5, None], "元", errors="empty")
    ['壹拾贰元整', '叁元伍角整', '']
    >>> quenlith.capitals_many(["1", "1,23.4"])
    Traceback (most recent call last):
    quenlith.AmountError: values[1]: 系统提示：千位分隔符的位置不对，整数部分应从右往左每三位一组，如1,234,567.89
    """
    if errors not in ("raise", "empty"):
        raise ValueError(f'errors must be "raise" or "empty", not {errors!r}')
    bits = _style_bits.get(style)
    if bits is None:
        bits = _bits(style)
    doubles = _numbers(values)
    answers: list[str] = []
    statuses = array("i")
    if doubles is not None:
        for first in range(0, len(doubles), _BATCH):
            batch = doubles[first : first + _BATCH]
            a, s = _column(_doubles, batch, len(batch), bits)
            answers += a
            statuses += s
    else:
        column = values if isinstance(values, list) else list(values)
        for first in range(0, len(column), _BATCH):
            a, s = _batch(column[first : first + _BATCH], bits)
            answers += a
            statuses += s
    if statuses.count(_OK) != len(statuses):
        if errors == "empty":
            return [a if s == _OK else "" for a, s in zip(answers, statuses)]
        index = next(i for i, s in enumerate(statuses) if s != _OK)
        raise AmountError(answers[index], statuses[index], index)
    return answers


def _batch(batch: list[object], bits: ctypes.c_uint) -> tuple[list[str], array]:
    kinds = set(map(type, batch))
    if kinds <= {str}:
        return _column(_texts, batch, len(batch), bits)
    if kinds <= {float, int}:
        try:
            doubles = array("d", batch)  # type: ignore[arg-type]
        except OverflowError:  # an int past every double: the general way
            pass
        else:
            return _column(_doubles, doubles, len(doubles), bits)
    # Mixed: texts and doubles each in one call, missing values in none.
    arguments = [_text_of(v) for v in batch]
    texts = [i for i, a in enumerate(arguments) if type(a) is str]
    reals = [i for i, a in enumerate(arguments) if type(a) is float]
    answers = [_message(_MISSING_AMOUNT)] * len(batch)
    statuses = array("i", [_MISSING_AMOUNT]) * len(batch)
    for indices, call, part in (
        (texts, _texts, [arguments[i] for i in texts]),
        (reals, _doubles, array("d", [arguments[i] for i in reals])),  # type: ignore[misc]
    ):
        if indices:
            a, s = _column(call, part, len(indices), bits)
            for k, i in enumerate(indices):
                answers[i] = a[k]
                statuses[i] = s[k]
    return answers, statuses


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
    amount = _read(data, len(data), b.reading, b.out, _ROOM, b.written)
    style = _style_words.get(b.reading.style)
    if style is None:  # the first time: this writes into the same buffer
        style = _words(b.reading.style)
    return Reading(Decimal(amount), style)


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
    return _date(  # type: ignore[no-any-return]
        day.year, day.month, day.day, b.out, _ROOM, b.written
    )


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
    _read_date(data, len(data), b.date_reading, b.out, _ROOM, b.written)
    reading = b.date_reading
    return datetime.date(reading.year, reading.month, reading.day)


def version() -> str:
    """The library's version, such as '2.0.0'."""
    return _version()  # type: ignore[no-any-return]
