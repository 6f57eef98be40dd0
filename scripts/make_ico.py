#!/usr/bin/env python3
"""Writes ui/icons/quenlith.ico, the Windows program's icon, from the PNG
files beside it: one entry per size, each the PNG itself (Windows Vista and
later read PNG entries).

Usage: scripts/make_ico.py [ICONS_DIR]
"""
import pathlib
import struct
import sys

SIZES = (16, 24, 32, 48, 64)


def main() -> None:
    icons = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "ui/icons")
    images = [(icons / f"quenlith-{size}.png").read_bytes() for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = len(header) + 16 * len(SIZES)
    entries = b""
    for size, image in zip(SIZES, images):
        # Width and height of 256 are written as 0; 1 plane, 32 bits.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    (icons / "quenlith.ico").write_bytes(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
