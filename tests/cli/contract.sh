#!/usr/bin/env bash
# Checks one part of quenlith-cli's output contract: contract.sh CLI CASE
set -u
cli=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# run STDIN_FILE ARGS...: sets out, err, status
run() {
    local input=$1
    shift
    "$cli" "$@" <"$input" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected [$2], got [$1]"; }

case $case_name in
aligned_lines)
    # CR LF and LF lines, every failure kind, a last line without newline
    printf '1\nabc\r\n10000000000000\n1E400\n\n-0.5\r\n2' >"$work/in"
    run "$work/in"
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'壹圆整\n\n\n\n\n负伍角整\n贰圆整' "stdout"
    expect_eq "$(wc -l <"$work/out")" 7 "output lines"
    expect_eq "$err" "quenlith-cli: line 2: 系统提示：请输入正确的金额数据
quenlith-cli: line 3: 系统提示：本软件只能将小于十万亿元的小写金额转换为大写
quenlith-cli: line 4: 错误提示：请检查您是否输入了正确的金额数据
quenlith-cli: line 5: 系统提示：请输入正确的金额数据" "stderr"
    ;;
arguments)
    run /dev/null 1 x -5 -- --7
    expect_eq "$status" 1 "exit status"
    expect_eq "$(cat -A "$work/out" | wc -l)" 4 "output lines"
    expect_eq "$out" $'壹圆整\n\n负伍圆整' "stdout"
    expect_eq "$err" $'quenlith-cli: argument 2: 系统提示：请输入正确的金额数据\nquenlith-cli: argument 4: 系统提示：请输入正确的金额数据' "stderr"
    ;;
all_converted)
    printf '0\n123.45\n9999999999999.99\n' >"$work/in"
    run "$work/in"
    expect_eq "$status" 0 "exit status"
    expect_eq "$err" "" "stderr"
    expect_eq "$(wc -l <"$work/out")" 3 "output lines"
    ;;
usage_error)
    run /dev/null --frobnicate 1
    expect_eq "$status" 2 "exit status"
    expect_eq "$out" "" "stdout"
    [[ "$err" == *"unknown option '--frobnicate'"* ]] || fail "stderr: $err"
    ;;
hostile_input)
    # NUL bytes, invalid UTF-8, a 3 MB line that is a valid number, a 3 MB
    # line that is not, and an empty input: one line out for each line in.
    { printf '1\0002\n\xff\xfe\n'; head -c 3000000 /dev/zero | tr '\0' '0'; printf '7\n'
      head -c 3000000 /dev/zero | tr '\0' '9'; printf 'x\n8'; } >"$work/in"
    run "$work/in"
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'\n\n柒圆整\n\n捌圆整' "stdout"
    expect_eq "$(grep -c '^quenlith-cli: line [124]: ' "$work/err")" 3 "stderr lines"
    run /dev/null
    expect_eq "$status" 0 "empty input status"
    expect_eq "$out" "" "empty input stdout"
    ;;
overlong_line)
    # Past 64 MiB a line is skipped to its end, never held whole.
    { head -c 70000000 /dev/zero | tr '\0' '1'; printf '\n3\n'; } >"$work/in"
    run "$work/in"
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'\n叁圆整' "stdout"
    expect_eq "$err" "quenlith-cli: line 1: 系统提示：请输入正确的金额数据" "stderr"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
