"""Finding and loading the Quenlith library for the module.

Looked for, in this order, the first that loads winning:

1. the path in the environment variable QUENLITH_LIBRARY, and only it when
   it is set: a path given on purpose that fails to load is an error, not a
   reason to take another library;
2. beside the package, where a bundle that carries its own library puts it;
3. the build tree of the source checkout the package sits in
   (``build/ci``, the README's build), when run from the source;
4. the installed library, by its name on the system loader's path
   (libquenlith.so.2, quenlith.dll).

When none loads, ImportError names every place tried and why it failed.
"""

from __future__ import annotations

import ctypes
import os
import sys
from typing import Mapping, Sequence

# The library's file name on each system; the number is the soname's.
_NAMES = {"win32": "quenlith.dll"}
_NAME = "libquenlith.so.2"

_HERE = os.path.dirname(os.path.abspath(__file__))


def library_name(system: str = sys.platform) -> str:
    """The library's file name on ``system`` (a value of sys.platform).

    >>> library_name("linux"), library_name("win32")
    ('libquenlith.so.2', 'quenlith.dll')
    """
    return _NAMES.get(system, _NAME)


def candidates(
    environ: Mapping[str, str], here: str = _HERE, system: str = sys.platform
) -> list[tuple[str, str]]:
    """Where the library is looked for, in order, as (where, path) pairs;
    ``here`` is the package's folder."""
    override = environ.get("QUENLITH_LIBRARY")
    if override:
        return [("$QUENLITH_LIBRARY", override)]
    name = library_name(system)
    found = [
        ("beside the package", os.path.join(here, name)),
        ("beside the package", os.path.join(os.path.dirname(here), name)),
    ]
    root = os.path.dirname(os.path.dirname(here))
    if os.path.isfile(os.path.join(root, "include", "quenlith", "quenlith.h")):
        build = os.path.join(root, "build", "ci", "conversion", name)
        found.append(("the source checkout's build", build))
    found.append(("the system's library path", name))
    return found


def load(
    environ: Mapping[str, str] = os.environ, here: str = _HERE, system: str = sys.platform
) -> ctypes.CDLL:
    """The first library of ``candidates`` that loads.

    Raises ImportError naming every place tried, and why each failed.
    """
    tried: list[str] = []
    for where, path in candidates(environ, here, system):
        # A path that is not there is not worth the loader's message, except
        # the override's and the bare name's, which only the loader can judge.
        if os.path.dirname(path) and where != "$QUENLITH_LIBRARY" and not os.path.exists(path):
            tried.append(f"  {path} ({where}): not there")
            continue
        try:
            return ctypes.CDLL(path)
        except OSError as error:
            tried.append(f"  {path} ({where}): {error}")
    raise ImportError(_failure(library_name(system), tried))


def _failure(name: str, tried: Sequence[str]) -> str:
    return (
        f"quenlith cannot load {name}; tried:\n" + "\n".join(tried)
        + "\nInstall the library (Debian: libquenlith2), or set QUENLITH_LIBRARY to its path."
    )
