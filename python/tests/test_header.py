"""The module as the header and the library it finds make it: the names it
offers, where it looks for the library, and one error for every refusal."""

import os
import re
import shutil
import subprocess
import sys

import pytest

import quenlith
from quenlith import _header, _loader


def header_text():
    """The header this module is made from: the source tree's, or the copy
    installed beside the module."""
    source = os.path.join(os.path.dirname(__file__), "..", "..", "include", "quenlith")
    installed = os.path.dirname(quenlith.__file__)
    path = os.path.join(source if os.path.isdir(source) else installed, "quenlith.h")
    with open(path, encoding="utf-8") as file:
        return file.read()


def library_path():
    """Where the library the module loaded lies, found by name or by path."""
    name = quenlith._lib._name
    if os.path.dirname(name):
        return name
    with open("/proc/self/maps", encoding="utf-8") as maps:
        for line in maps:
            if "/libquenlith.so" in line:
                return line.split(maxsplit=5)[5].strip()
    raise LookupError(f"{name} is not mapped")


def members_in_header(text, enum):
    body = re.search(r"enum %s \{(.*?)\};" % enum, text, re.S).group(1)
    return dict((name, int(value)) for name, value in re.findall(r"QUENLITH_(\w+) = (\d+)", body))


@pytest.mark.parametrize(
    "enum, offered, prefix",
    [
        ("quenlith_style_bits", quenlith.Style, "STYLE_"),
        ("quenlith_status", quenlith.Status, "STATUS_"),
        ("quenlith_text_id", quenlith.Text, "TEXT_"),
    ],
)
def test_the_names_offered_are_exactly_the_headers(enum, offered, prefix):
    in_header = members_in_header(header_text(), enum)
    expected = {name.removeprefix(prefix): value for name, value in in_header.items()}
    assert {name: int(member) for name, member in offered.__members__.items()} == expected


def test_every_text_is_one_the_library_has():
    for name, id in quenlith.Text.__members__.items():
        assert quenlith.text(id) == quenlith.text(name) != "", name
    with pytest.raises(quenlith.AmountError) as error:
        quenlith.capitals("12x")
    assert quenlith.text("NOT_A_NUMBER") == error.value.message
    with pytest.raises(ValueError):
        quenlith.text("NO_SUCH_TEXT")
    with pytest.raises(TypeError):
        quenlith.text(0)


def test_what_is_added_to_the_header_reaches_python(tmp_path):
    # A copy of the module with a header that has a style bit and a text the
    # library does not know yet, beside it as an installed module has it.
    shutil.copytree(os.path.dirname(quenlith.__file__), tmp_path / "quenlith",
                    ignore=shutil.ignore_patterns("__pycache__"))
    text = header_text()
    bits = members_in_header(text, "quenlith_style_bits")
    new_bit = 1 << max(bits.values()).bit_length()
    ids = members_in_header(text, "quenlith_text_id")
    text = text.replace(
        "QUENLITH_STYLE_ALL = %d" % bits["STYLE_ALL"],
        "QUENLITH_STYLE_NEW = %d, QUENLITH_STYLE_ALL = %d" % (new_bit, bits["STYLE_ALL"] | new_bit),
    )
    last = max(ids, key=ids.get)
    text = re.sub(r"(QUENLITH_%s = \d+)" % last, r"\1, QUENLITH_TEXT_NEW = %d" % (ids[last] + 1),
                  text)
    (tmp_path / "quenlith" / "quenlith.h").write_text(text, encoding="utf-8")
    script = """
import quenlith
print(int(quenlith.Style.NEW), int(quenlith.Style.ALL), repr(quenlith.text("NEW")))
try:
    quenlith.capitals(1, quenlith.Style.NEW)
except quenlith.Error as e:
    print(e.status == quenlith.Status.BAD_ARGUMENT)
"""
    environment = dict(os.environ, PYTHONPATH=str(tmp_path), PYTHONDONTWRITEBYTECODE="1")
    environment["QUENLITH_LIBRARY"] = quenlith._lib._name
    run = subprocess.run([sys.executable, "-c", script], env=environment, capture_output=True,
                         text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout.split("\n")[:2] == [f"{new_bit} {bits['STYLE_ALL'] | new_bit} ''", "True"]


@pytest.mark.parametrize(
    "call, kind, status",
    [
        (lambda: quenlith.capitals("12x"), quenlith.AmountError, "NOT_A_NUMBER"),
        (lambda: quenlith.capitals(10**13), quenlith.AmountError, "OUT_OF_RANGE"),
        (lambda: quenlith.capitals(None), quenlith.AmountError, "MISSING_AMOUNT"),
        (lambda: quenlith.capitals(1, "圆 元"), quenlith.StyleError, "BAD_STYLE"),
        (lambda: quenlith.capitals(1, quenlith.Style(1 << 30)), quenlith.Error, "BAD_ARGUMENT"),
        (lambda: quenlith.read("壹佰元"), quenlith.CapitalsError, "NOT_CAPITALS"),
        (lambda: quenlith.read_date("贰零贰陆年壹月壹日"), quenlith.DateError,
         "NOT_CAPITAL_DATE"),
        (lambda: quenlith.capitals_many(["1"], quenlith.Style(1 << 30)), quenlith.Error,
         "BAD_ARGUMENT"),
    ],
)
def test_every_refusal_is_its_error_with_the_librarys_message(call, kind, status):
    with pytest.raises(kind) as error:
        call()
    assert type(error.value) is kind
    assert error.value.status == quenlith.Status[status]
    assert error.value.message and str(error.value).endswith(error.value.message)


# ---- Finding the library ----


def test_the_override_alone_is_tried_and_named():
    with pytest.raises(ImportError) as error:
        _loader.load({"QUENLITH_LIBRARY": "/nowhere/libquenlith.so.2"})
    message = str(error.value)
    assert "/nowhere/libquenlith.so.2 ($QUENLITH_LIBRARY)" in message
    assert "beside the package" not in message


def test_the_library_beside_the_package_comes_before_the_systems(tmp_path):
    shutil.copy(library_path(), tmp_path / _loader.library_name())
    (tmp_path / "quenlith").mkdir()
    library = _loader.load({}, here=str(tmp_path / "quenlith"))
    assert library._name == str(tmp_path / _loader.library_name())
    library.quenlith_version.restype = quenlith._lib.quenlith_version.restype
    assert library.quenlith_version().decode() == quenlith.version()


def test_a_library_found_nowhere_names_every_place_tried(tmp_path):
    here = tmp_path / "python" / "quenlith"
    here.mkdir(parents=True)
    (tmp_path / "include" / "quenlith").mkdir(parents=True)
    (tmp_path / "include" / "quenlith" / "quenlith.h").write_text("")
    with pytest.raises(ImportError) as error:
        _loader.load({}, here=str(here), system="win32")
    message = str(error.value)
    for place in (here / "quenlith.dll", tmp_path / "python" / "quenlith.dll",
                  tmp_path / "build" / "ci" / "conversion" / "quenlith.dll"):
        assert f"{place} (" in message
    assert "\n  quenlith.dll (the system's library path): " in message
    assert "QUENLITH_LIBRARY" in message


# ---- Reading the header ----


@pytest.mark.parametrize(
    "text, ask, complaint",
    [
        ("enum quenlith_x { QUENLITH_A = 1 + 1 };", None, "quenlith_x QUENLITH_A"),
        ("struct quenlith_r { long double x; };", "structure", "'long double '"),
        ("QUENLITH_API int quenlith_f(float x);", "prototype", "'float '"),
        ("", "prototype", "no function quenlith_f"),
    ],
)
def test_what_the_parser_cannot_read_is_an_error_naming_it(text, ask, complaint):
    with pytest.raises(LookupError, match=re.escape(complaint)):
        header = _header.Header(text)
        if ask == "structure":
            header.structure("quenlith_r")
        elif ask == "prototype":
            header.prototype("quenlith_f")


def test_a_missing_header_is_an_import_error_naming_where_it_looked(tmp_path):
    with pytest.raises(ImportError, match=re.escape(str(tmp_path / "quenlith.h"))):
        _header.find((str(tmp_path / "quenlith.h"),))
