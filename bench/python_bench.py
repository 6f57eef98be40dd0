#!/usr/bin/env python3
"""Calls per second of the Python module against a ctypes call of a trivial
C function of the same library (quenlith_version), side by side in one run;
then a column of amounts written by capitals_many against capitals() in a
loop, side by side in one run.

Amounts look like real work: seeded random integer parts of 1 to 13 digits
in equal shares, zero digits common, 0 to 2 decimals, a few negative ones
(as bench/amounts.h makes them for the C++ benchmarks).

Usage: QUENLITH_LIBRARY=build/ci/conversion/libquenlith.so.1 \\
       PYTHONPATH=python python3 bench/python_bench.py [--repeat 7] [--count 20000] \\
       [--column 1000000]
"""

import argparse
import ctypes
import random
import statistics
import time
from decimal import Decimal

import quenlith


def realistic_amounts(count, seed=20261213):
    rng = random.Random(seed)
    amounts = []
    for _ in range(count):
        digits = 1 + rng.randrange(13)
        integer = "".join(
            str(0 if rng.randrange(5) < 2 else 1 + rng.randrange(9)) for _ in range(digits)
        )
        if digits > 1 and integer[0] == "0":
            integer = str(1 + rng.randrange(9)) + integer[1:]
        decimals = rng.randrange(3)
        text = integer + ("." + "".join(str(rng.randrange(10)) for _ in range(decimals)) if decimals else "")
        if rng.randrange(50) == 0:
            text = "-" + text
        amounts.append(text)
    return amounts


def per_call(function, items, repeat):
    """Median nanoseconds per call of function(item) over `repeat` passes, in
    the thread's CPU time, so that other work on a shared machine does not count."""
    times = []
    for _ in range(repeat):
        start = time.thread_time_ns()
        for item in items:
            function(item)
        times.append((time.thread_time_ns() - start) / len(items))
    return statistics.median(times)


def seconds(function, repeat):
    """Median seconds of `repeat` calls of function(), in the thread's CPU time."""
    times = []
    for _ in range(repeat):
        start = time.thread_time_ns()
        function()
        times.append((time.thread_time_ns() - start) / 1e9)
    return statistics.median(times)


def columns(count, repeat):
    """capitals_many against capitals() in a loop over the same column, each
    kind of column interleaved with its loop so that both see the same load."""
    texts = realistic_amounts(count, seed=20261214)
    columns = [("str", texts), ("float", [float(t) for t in texts])]
    try:
        import numpy
    except ImportError:
        numpy = None
    if numpy is not None:
        columns.append(("numpy.float64", numpy.array(columns[1][1], dtype=numpy.float64)))
    print(f"\n{'column of ' + format(count, ',') + ' values':32} {'loop s':>9} {'many s':>9} {'× faster':>9}")
    for name, column in columns:
        loop_times, many_times = [], []
        for _ in range(repeat):
            loop_times.append(seconds(lambda: [quenlith.capitals(v) for v in column], 1))
            many_times.append(seconds(lambda: quenlith.capitals_many(column), 1))
        assert quenlith.capitals_many(column) == [quenlith.capitals(v) for v in column]
        loop, many = statistics.median(loop_times), statistics.median(many_times)
        print(f"{'capitals_many(' + name + ')':32} {loop:9.3f} {many:9.3f} {loop / many:9.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--column", type=int, default=1000000)
    args = parser.parse_args()

    texts = realistic_amounts(args.count)
    decimals = [Decimal(t) for t in texts]
    floats = [float(t) for t in texts]
    integers = [int(Decimal(t)) for t in texts]
    capitals = [quenlith.capitals(t) for t in texts]

    # The floor: the same library, a function that does nothing, called the
    # way any ctypes binding calls it.
    version = ctypes.CDLL(quenlith._lib._name).quenlith_version
    version.restype = ctypes.c_char_p
    version.argtypes = ()
    trivial = lambda _: version()  # noqa: E731 - the same call shape as the others
    # The bare call that capitals(str) makes, with its seven arguments ready:
    # what ctypes itself costs, apart from the module's own work.
    raw_function = ctypes.CDLL(quenlith._lib._name).quenlith_capitals_of_decimal
    raw_function.restype = ctypes.c_int
    out = ctypes.create_string_buffer(256)
    written = ctypes.byref(ctypes.c_size_t())
    encoded = [t.encode() for t in texts]
    raw = lambda d: raw_function(d, len(d), 46, 0, out, 256, written)  # noqa: E731

    cases = [
        ("ctypes quenlith_version()", trivial, texts),
        ("ctypes bare 7-argument call", raw, encoded),
        ("capitals(str)", quenlith.capitals, texts),
        ("capitals(Decimal)", quenlith.capitals, decimals),
        ("capitals(float)", quenlith.capitals, floats),
        ("capitals(int)", quenlith.capitals, integers),
        ("capitals(str, '元 人民币')", lambda t: quenlith.capitals(t, "元 人民币"), texts),
        ("read(text)", quenlith.read, capitals),
    ]
    # Interleaved rounds, so that every case sees the same machine load.
    results = {name: [] for name, _, _ in cases}
    for _ in range(args.repeat):
        for name, function, items in cases:
            results[name].append(per_call(function, items, 1))
    floor = statistics.median(results[cases[0][0]])
    print(f"{'call':32} {'ns/call':>9} {'calls/s':>12} {'× floor':>8}")
    for name, _, _ in cases:
        ns = statistics.median(results[name])
        print(f"{name:32} {ns:9.0f} {1e9 / ns:12,.0f} {ns / floor:8.2f}")
    columns(args.column, args.repeat)


if __name__ == "__main__":
    main()
