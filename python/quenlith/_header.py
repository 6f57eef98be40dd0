"""The C interface's names, numbers, structs and prototypes, read from its
header ``<quenlith/quenlith.h>`` when the module is imported.

The module states none of them again: a status, a style bit or a text id
added to the header, or a field of a struct, reaches Python as it stands.
The header is read rather than turned into Python at build time so that
the package needs no build step: it works from the source tree as it is,
and the installed package carries a copy of the header it was made with
(``quenlith/quenlith.h`` beside this file).

>>> header = Header('''
... enum quenlith_colour { QUENLITH_COLOUR_RED = 1, QUENLITH_GREEN, /* 2 */
...                        QUENLITH_BOTH = QUENLITH_COLOUR_RED | QUENLITH_GREEN };
... QUENLITH_API int quenlith_paint(const char* text, unsigned colour, char* out);
... ''')
>>> header.enums["quenlith_colour"]
{'QUENLITH_COLOUR_RED': 1, 'QUENLITH_GREEN': 2, 'QUENLITH_BOTH': 3}
>>> python_names("quenlith_colour", header.enums["quenlith_colour"])
{'RED': 1, 'GREEN': 2, 'BOTH': 3}
>>> restype, argtypes = header.prototype("quenlith_paint")
>>> restype.__name__, [argtype.__name__ for argtype in argtypes]
('c_int', ['c_char_p', 'c_uint', 'LP_c_char'])
"""

from __future__ import annotations

import ctypes
import os
import re
from typing import Any

_HERE = os.path.dirname(os.path.abspath(__file__))

# Beside the package when installed; in the source tree, the header itself.
PLACES = (
    os.path.join(_HERE, "quenlith.h"),
    os.path.join(os.path.dirname(os.path.dirname(_HERE)), "include", "quenlith", "quenlith.h"),
)

_COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
_ENUM = re.compile(r"\benum\s+(quenlith_\w+)\s*\{(.*?)\}", re.S)
_DEFINE = re.compile(r"^#define\s+(QUENLITH_\w+)\s+(\d+)\s*$", re.M)
_STRUCT = re.compile(r"\bstruct\s+(quenlith_\w+)\s*\{(.*?)\}", re.S)
_FUNCTION = re.compile(r"\bQUENLITH_API\s+([^;(]*?)\s*\b(quenlith_\w+)\s*\(([^)]*)\)\s*;", re.S)
_IDENTIFIER = re.compile(r"[A-Za-z_]\w*$")

# C types as ctypes has them; a pointer is POINTER of its type, except that
# a const char* is a text in, and a char* a buffer to write into.
_TYPES: dict[str, Any] = {
    "void": None,
    "char": ctypes.c_char,
    "int": ctypes.c_int,
    "unsigned": ctypes.c_uint,
    "double": ctypes.c_double,
    "size_t": ctypes.c_size_t,
    "int32_t": ctypes.c_int32,
    "uint32_t": ctypes.c_uint32,
    "int64_t": ctypes.c_int64,
    "uint64_t": ctypes.c_uint64,
}


class Header:
    """What one text of the header declares."""

    def __init__(self, text: str) -> None:
        text = _COMMENT.sub(" ", text)
        self.enums: dict[str, dict[str, int]] = {
            name: _enumerators(name, body) for name, body in _ENUM.findall(text)
        }
        self.defines: dict[str, int] = {name: int(value) for name, value in _DEFINE.findall(text)}
        self._struct_bodies = dict(_STRUCT.findall(text))
        self._prototypes = {
            name: (restype, parameters) for restype, name, parameters in _FUNCTION.findall(text)
        }
        self._structs: dict[str, type[ctypes.Structure]] = {}

    def structure(self, name: str) -> type[ctypes.Structure]:
        """The ctypes Structure of ``struct name``, its fields as declared."""
        made = self._structs.get(name)
        if made is None:
            body = self._struct_bodies.get(name)
            if body is None:
                raise LookupError(f"quenlith.h declares no struct {name}")
            fields = []
            for declaration in filter(None, (d.strip() for d in body.split(";"))):
                kind, field = _split_declaration(declaration, name)
                fields.append((field, self._ctype(kind, name)))
            made = type(name, (ctypes.Structure,), {"_fields_": fields})
            self._structs[name] = made
        return made

    def prototype(self, name: str) -> tuple[Any, list[Any]]:
        """The restype and argtypes of the function ``name``."""
        try:
            restype, parameters = self._prototypes[name]
        except KeyError:
            raise LookupError(f"quenlith.h declares no function {name}") from None
        argtypes = []
        if parameters.strip() != "void":
            for parameter in parameters.split(","):
                kind, _ = _split_declaration(parameter.strip(), name)
                argtypes.append(self._ctype(kind, name))
        return self._ctype(restype, name), argtypes

    def _ctype(self, declared: str, where: str) -> Any:
        kind = " ".join(declared.replace("*", " * ").split())
        if kind == "const char *":
            return ctypes.c_char_p
        base = kind.replace("const ", "")
        if base.endswith(" *"):
            return ctypes.POINTER(self._ctype(base[:-2], where))
        if base in _TYPES:
            return _TYPES[base]
        if base.startswith("struct "):
            base = base[len("struct "):]
        if base in self._struct_bodies:
            return self.structure(base)
        raise LookupError(f"quenlith.h: {where} uses the C type {declared!r}, unknown to Python")


def _split_declaration(declaration: str, where: str) -> tuple[str, str]:
    """A declaration as its type and its name: "size_t* written"."""
    match = _IDENTIFIER.search(declaration)
    if match is None or match.start() == 0:
        raise LookupError(f"quenlith.h: cannot read {declaration!r} in {where}")
    return declaration[: match.start()], match.group()


def _enumerators(enum: str, body: str) -> dict[str, int]:
    """The members of an enum with their values, as C numbers them."""
    values: dict[str, int] = {}
    following = 0
    for item in filter(None, (i.strip() for i in body.split(","))):
        name, _, expression = (part.strip() for part in item.partition("="))
        value = _value(expression, values, f"{enum} {name}") if expression else following
        values[name] = value
        following = value + 1
    return values


def _value(expression: str, known: dict[str, int], where: str) -> int:
    """An enumerator's value: numbers, earlier names, ``|`` and ``<<``."""
    total = 0
    for term in expression.split("|"):
        shifted = [part.strip().strip("()").strip() for part in term.split("<<")]
        numbers = []
        for part in shifted:
            if part in known:
                numbers.append(known[part])
            elif re.fullmatch(r"0[xX][0-9a-fA-F]+|\d+", part.rstrip("uU")):
                numbers.append(int(part.rstrip("uU"), 0))
            else:
                raise LookupError(f"quenlith.h: cannot read the value of {where}: {expression!r}")
        value = numbers[0]
        for shift in numbers[1:]:
            value <<= shift
        total |= value
    return total


def python_names(enum: str, members: dict[str, int]) -> dict[str, int]:
    """An enum's members as Python names them: without QUENLITH_ and the
    enum's own first word (QUENLITH_TEXT_COPIED of quenlith_text_id is
    COPIED, QUENLITH_STYLE_ALL of quenlith_style_bits is ALL)."""
    word = "QUENLITH_" + enum[len("quenlith_"):].split("_")[0].upper() + "_"
    names = {}
    for name, value in members.items():
        short = name[len(word):] if name.startswith(word) else name[len("QUENLITH_"):]
        names[short] = value
    return names


def find(places: tuple[str, ...] = PLACES) -> str:
    """The path of the first header of ``places`` that exists."""
    for place in places:
        if os.path.isfile(place):
            return place
    raise ImportError("quenlith cannot find quenlith.h; looked at:\n  " + "\n  ".join(places))


def read(path: str | None = None) -> Header:
    """The header at ``path``, or the one ``find`` finds."""
    with open(path or find(), encoding="utf-8") as file:
        return Header(file.read())
