#!/usr/bin/env bash
# The library as its users meet it: the devel part (and the shared library,
# which it needs) installed alone into a fresh prefix, then the README's
# example projects built against it with the same compilers and flags: the
# C++ one with find_package and with pkg-config against the static library,
# and the C one against the shared library both ways.
# Usage: check.sh CMAKE GENERATOR BUILD_DIR CXX CXXFLAGS LDFLAGS [CC]
# shellcheck disable=SC2086,SC2046,SC2015 # flags are split into words; A && B || fail
set -u
cmake=$1 generator=$2 build=$3 cxx=$4 cxxflags=$5 ldflags=$6 cc=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix
expected=$'壹亿壹仟圆整\n人民币壹亿壹仟元整\n100001000.00'

# The README shows this project as it is.
readme=$(<"$here/../../README.md")
for f in CMakeLists.txt main.cpp c/CMakeLists.txt c/main.c; do
    [[ $readme == *"$(<"$here/$f")"* ]] || fail "README.md does not show tests/consumer/$f as it is"
done

for component in devel library; do
    "$cmake" --install "$build" --prefix "$prefix" --component $component >"$work/log" 2>&1 ||
        fail "install $component: $(cat "$work/log")"
done
shared=$(find "$prefix" -name libquenlith.so.2 | head -1)

# Whether `program` loads libquenlith.so.2 (`want` yes) or has the core inside (no).
linked() { # program want
    local needed
    needed=$(readelf -d "$1" | grep -c 'NEEDED.*libquenlith\.so\.2')
    if [[ $2 == yes ]]; then ((needed == 1)); else ((needed == 0)); fi
}

# Every installed header compiles on its own from the prefix alone, so none
# needs Qt or a header left out (the window's state is never installed).
headers=$(cd "$prefix/include/quenlith" && find . -name '*.h' | sed 's|^\./||' | sort)
[[ -n $headers ]] || fail "no headers installed"
for h in $headers; do
    printf '#include <quenlith/%s>\n' "$h" |
        $cxx $cxxflags -std=c++20 -fsyntax-only -I"$prefix/include" -x c++ - 2>"$work/log" ||
        fail "$h does not compile alone from the prefix: $(cat "$work/log")"
done

# find_package(Quenlith) and pkg-config (quenlith): C++ programs link the
# static library; the shared one exports the C interface alone, so the same
# program against it must fail to link rather than load a stale C++ API.
"$cmake" -S "$here" -B "$work/build-static" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >"$work/log" 2>&1 &&
    "$cmake" --build "$work/build-static" --config Release >>"$work/log" 2>&1 ||
    fail "CMake consumer: $(cat "$work/log")"
program=$(find "$work/build-static" -name cheque -type f -perm -u+x | head -1)
linked "$program" no || fail "CMake consumer loads libquenlith.so.2 instead of the static library"
got=$("$program" 100001000) || fail "CMake consumer exited with $?"
[[ $got == "$expected" ]] || fail "CMake consumer printed [$got]"

pc=$(find "$prefix" -name quenlith.pc)
[[ -n $pc ]] || fail "no quenlith.pc installed"
export PKG_CONFIG_PATH=$(dirname "$pc")
$cxx $cxxflags -std=c++20 "$here/main.cpp" -o "$work/cheque-pc" \
    $(pkg-config --cflags --libs quenlith) $ldflags 2>"$work/log" ||
    fail "pkg-config consumer: $(cat "$work/log")"
linked "$work/cheque-pc" no || fail "pkg-config consumer links the wrong library"
got=$("$work/cheque-pc" 100001000) || fail "pkg-config consumer exited with $?"
[[ $got == "$expected" ]] || fail "pkg-config consumer printed [$got]"
$cxx $cxxflags -std=c++20 "$here/main.cpp" -o "$work/cheque-cxx-shared" \
    $(pkg-config --cflags --libs quenlith-shared) $ldflags >"$work/log" 2>&1 &&
    fail "a C++ program linked against libquenlith.so.2, which exports no C++ API"

# The C example: C99 with every warning an error, through pkg-config and find_package.
if [[ -n $cc ]]; then
    cflags=$(sed 's/-stdlib=[^ ]*//' <<<"$cxxflags")
    # A sanitized library carries C++ sanitizer checks, whose runtime the C
    # driver leaves out unless asked, with the C++ library that runtime needs.
    [[ $ldflags == *-fsanitize=* ]] && ldflags+=" -fsanitize-link-c++-runtime -lstdc++"
    expected_c=$'壹亿壹仟圆整\n人民币壹亿壹仟元整\n100001000.00'
    $cc $cflags -std=c99 -pedantic -Wall -Wextra -Werror "$here/c/main.c" -o "$work/cheque-c" \
        $(pkg-config --cflags --libs quenlith-shared) $ldflags 2>"$work/log" ||
        fail "C consumer: $(cat "$work/log")"
    "$cmake" -S "$here/c" -B "$work/build-c" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >"$work/log" 2>&1 &&
        "$cmake" --build "$work/build-c" --config Release >>"$work/log" 2>&1 ||
        fail "C CMake consumer: $(cat "$work/log")"
    for program in "$work/cheque-c" "$(find "$work/build-c" -name cheque_c -type f -perm -u+x | head -1)"; do
        linked "$program" yes || fail "C consumer $program does not load libquenlith.so.2"
        got=$(LD_LIBRARY_PATH=$(dirname "$shared") "$program" 100001000) ||
            fail "C consumer exited with $?"
        [[ $got == "$expected_c" ]] || fail "C consumer printed [$got]"
    done
    got=$(LD_LIBRARY_PATH=$(dirname "$shared") "$work/cheque-c" 1 '元 角整' 2>&1)
    [[ $? == 1 && $got == "样式中第3个字符的“角整”不是样式词" ]] ||
        fail "C consumer with a bad style printed [$got]"
fi

echo "ok: consumer"
