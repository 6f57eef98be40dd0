#!/usr/bin/env bash
# Checks one part of quenlith-cli's output contract: contract.sh CLI CASE
# With QUENLITH_CLI_GB18030=936 in the environment the tool is expected to
# convert GB18030 through code page 936 (GBK; Windows without code page
# 54936, as under Wine): the same cases, but a four-byte GB18030 sequence is
# refused and says why.
set -u
cli=$1
case_name=$2
gbk_only=$([[ ${QUENLITH_CLI_GB18030:-} == 936 ]] && echo 1)
four_bytes="this system has only code page 936 (GBK), which has no four-byte GB18030 sequences"
fixtures=$(cd "$(dirname "$0")" && pwd)/fixtures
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
    # CR LF and LF lines, every failure kind (400 digits overflow a double),
    # a last line without newline
    printf '1\nabc\r\n10000000000000\n%s\n\n-0.5\r\n2' "$(printf '9%.0s' {1..400})" >"$work/in"
    run "$work/in"
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'壹圆整\n\n\n\n\n负伍角整\n贰圆整' "stdout"
    expect_eq "$(wc -l <"$work/out")" 7 "output lines"
    expect_eq "$err" "quenlith-cli: line 2: 系统提示：请输入正确的金额数据
quenlith-cli: line 3: 系统提示：本软件只能将小于十万亿元的小写金额转换为大写
quenlith-cli: line 4: 系统提示：本软件只能将小于十万亿元的小写金额转换为大写
quenlith-cli: line 5: 系统提示：请输入正确的金额数据" "stderr"
    ;;
arguments)
    run /dev/null 1 x -5 -- --7
    expect_eq "$status" 1 "exit status"
    expect_eq "$(cat -A "$work/out" | wc -l)" 4 "output lines"
    expect_eq "$out" $'壹圆整\n\n负伍圆整' "stdout"
    expect_eq "$err" $'quenlith-cli: argument 2: 系统提示：请输入正确的金额数据\nquenlith-cli: argument 4: 系统提示：金额有两个正负号' "stderr"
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
overlong_read)
    # A read text followed by more than 64 MiB of blanks: what was not seen
    # is not vouched for, so the line is refused as having text after the end.
    { printf '壹圆整'; head -c 70000000 /dev/zero | tr '\0' ' '; printf '\n壹圆整\n'; } >"$work/in"
    run "$work/in" --read
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'\n1.00' "stdout"
    expect_eq "$err" "quenlith-cli: line 1: 系统提示：第4个字：金额已结束，后面还有文字" "stderr"
    ;;
text_edges)
    # A byte-order mark at the start of the input is skipped, in both
    # directions; the bytes 0-32 around a text are trimmed in both.
    printf '\xef\xbb\xbf1234.56\r\n\t99\n\v 7 \f\r\n' >"$work/in"
    run "$work/in"
    expect_eq "$status" 0 "write status"
    expect_eq "$out" $'壹仟贰佰叁拾肆圆伍角陆分\n玖拾玖圆整\n柒圆整' "write stdout"
    expect_eq "$err" "" "write stderr"
    printf '\xef\xbb\xbf壹圆整\r\n\t伍角整\r\n' >"$work/in"
    run "$work/in" --read
    expect_eq "$status" 0 "read status"
    expect_eq "$out" $'1.00\n0.50' "read stdout"
    printf '壹圆整\r\n' >"$work/in"
    run "$work/in" --read
    expect_eq "$out" "1.00" "CR LF read"
    run /dev/null $'\t99' $' 5\r'
    expect_eq "$out" $'玖拾玖圆整\n伍圆整' "arguments trimmed"
    # Only at the start of the input: a mark on a later line, or two marks,
    # are not an amount.
    printf '1\n\xef\xbb\xbf2\n' >"$work/in"
    run "$work/in"
    expect_eq "$status" 1 "later mark status"
    expect_eq "$out" $'壹圆整' "later mark stdout"
    expect_eq "$err" "quenlith-cli: line 2: 系统提示：请输入正确的金额数据" "later mark stderr"
    printf '\xef\xbb\xbf\xef\xbb\xbf壹圆整\n' >"$work/in"
    run "$work/in" --read
    expect_eq "$err" "quenlith-cli: line 1: 系统提示：第1个字：不是大写数字或单位" "two marks"
    # A file that is only the mark, as a spreadsheet saves an empty sheet,
    # has no lines; a mark and an empty line has one.
    printf '\xef\xbb\xbf' >"$work/in"
    run "$work/in"
    expect_eq "$status:$(wc -c <"$work/out")" "0:0" "only a mark"
    printf '\xef\xbb\xbf\n' >"$work/in"
    run "$work/in" --read
    expect_eq "$status:$(wc -c <"$work/out"):$err" "1:1:quenlith-cli: line 1: 系统提示：空行，没有大写金额" "a mark and an empty line"
    ;;
buffer_edges)
    # More than 64 KiB of empty lines for failed ones, then good lines of
    # seven lengths, so that the 64 KiB output buffer is flushed at many
    # offsets near its end. The output must come out whole and in order,
    # both ways (and without a stray byte under the sanitizers).
    amounts=(7 0.01 -123.45 100001000 9999999999999.99 40.5 1010000000.07)
    mapfile -t capitals < <("$cli" "${amounts[@]}")
    figures=(7.00 0.01 -123.45 100001000.00 9999999999999.99 40.50 1010000000.07)
    awk -v a="${amounts[*]}" -v c="${capitals[*]}" -v f="${figures[*]}" \
        -v inf="$work/in" -v capf="$work/expected" -v figf="$work/figures" 'BEGIN {
        split(a, amount, " "); split(c, capital, " "); split(f, figure, " ")
        for (i = 0; i < 65600; i++) { print "x" >inf; print "" >capf; print "" >figf }
        for (i = 0; i < 30000; i++) {
            k = 1 + (i + int(i / 7)) % 7
            print amount[k] >inf; print capital[k] >capf; print figure[k] >figf } }' </dev/null
    "$cli" <"$work/in" >"$work/out" 2>/dev/null
    cmp -s "$work/out" "$work/expected" || fail "writing: output differs from the expected lines"
    "$cli" --read <"$work/expected" >"$work/out" 2>/dev/null
    cmp -s "$work/out" "$work/figures" || fail "reading: output differs from the expected lines"
    ;;
zero_yuan)
    # The integer part written even when it is zero; the default keeps 零
    # and no unit below one yuan.
    run /dev/null --zero-yuan 0 0.1 0.01 0.12 5 -0.5 0.004
    expect_eq "$status" 0 "exit status"
    expect_eq "$out" $'零圆整\n零圆壹角整\n零圆零壹分\n零圆壹角贰分\n伍圆整\n负零圆伍角整\n零圆整' "--zero-yuan"
    run /dev/null --prefix --unit 元 --zero-yuan 0 0.3
    expect_eq "$out" $'人民币零元整\n人民币零元叁角整' "with 人民币 and 元"
    # 人民币零 is no written amount: behind 人民币 zero has its unit and
    # closing word in any style; without 人民币 the default keeps 零.
    run /dev/null --prefix --unit 元 0 0.3 -0.001
    expect_eq "$out" $'人民币零元整\n人民币叁角整\n人民币零元整' "with 人民币, without --zero-yuan"
    run /dev/null --style '人民币 正' 0
    expect_eq "$out" '人民币零圆正' "with 人民币 and 正"
    run /dev/null 0 -0.001
    expect_eq "$out" $'零\n零' "default unchanged"
    run /dev/null --read --show-style 人民币零元整 人民币零
    expect_eq "$status" 1 "reading 人民币零"
    expect_eq "$out" $'0.00\t元 人民币' "reading zero with 人民币"
    expect_eq "$err" "quenlith-cli: argument 2: 系统提示：第5个字：缺少“圆”或“元”" "人民币零 refused"
    # What it writes reads back, with the style.
    "$cli" --zero-yuan --unit 元 0.12 0.01 >"$work/capitals"
    run "$work/capitals" --read --show-style
    expect_eq "$out" $'0.12\t元 零圆\n0.01\t元 零圆' "read back"
    ;;
style_text)
    run /dev/null --style '元 正 人民币' 100
    expect_eq "$out" "人民币壹佰元正" "--style words"
    run /dev/null --style=元，零 107000.53
    expect_eq "$out" "壹拾万零柒仟元零伍角叁分" "--style= with a comma"
    # --style sets every part; the options after it change one.
    run /dev/null --style '元 正' --whole 整 --prefix 100
    expect_eq "$out" "人民币壹佰元整" "options after --style"
    run /dev/null --prefix --all-zeros --style 元 100.5
    expect_eq "$out" "壹佰元伍角整" "--style after options"
    # A bad word is a usage error that names it and where it stands.
    for style in "元 块" "元,,人民币 正正"; do
        run /dev/null --style "$style" 1
        expect_eq "$status" 2 "exit status of --style '$style'"
        expect_eq "$out" "" "stdout of --style '$style'"
        [[ "$err" == "quenlith-cli: invalid style '$style': "*"“${style##* }”"* ]] || fail "stderr of --style '$style': $err"
    done
    run /dev/null --style '圆 元' 1
    expect_eq "$err" $'quenlith-cli: invalid style \'圆 元\': 样式中第3个字符的“元”与“圆”冲突\nTry \'quenlith-cli --help\'.' "conflict"
    run /dev/null --read --style 元
    expect_eq "$status" 2 "--read --style"
    # --show-style gives words that write the text again, for texts in
    # many styles.
    printf '%s\n' 人民币壹拾万零柒仟元零伍角叁分 壹亿零壹仟圆正 伍角 负壹拾亿零壹仟万元整 零元整 \
        壹佰圆零伍角整 壹圆整 >"$work/in"
    run "$work/in" --read --show-style
    expect_eq "$status" 0 "--show-style status"
    [[ "$(cut -f1 "$work/out" | paste -sd' ')" == "107000.53 100001000.00 0.50 -1010000000.00 0.00 100.50 1.00" ]] ||
        fail "--show-style amounts: $out"
    while IFS=$'\t' read -r amount style; do
        "$cli" --style "$style" -- "$amount"
    done <"$work/out" >"$work/again"
    cmp -s "$work/again" "$work/in" || fail "written again in the styles shown: $(cat "$work/again")"
    ;;
dates)
    run /dev/null --date 2026-01-15 2026-10-20 2026-03-10 2026-12-31 2024-02-29 0001-01-01
    expect_eq "$status" 0 "--date status"
    expect_eq "$out" $'贰零贰陆年零壹月壹拾伍日\n贰零贰陆年零壹拾月零贰拾日\n贰零贰陆年叁月零壹拾日\n贰零贰陆年壹拾贰月叁拾壹日\n贰零贰肆年零贰月贰拾玖日\n零零零壹年零壹月零壹日' "--date"
    # Impossible dates are refused like bad amounts, one line each.
    printf '\xef\xbb\xbf2026-01-15\r\n2026-02-29\n2026-13-01\n20260115\n\n2026-1-5\n 2026-12-01\t\n' >"$work/in"
    run "$work/in" --date
    expect_eq "$status" 1 "refused dates status"
    expect_eq "$out" $'贰零贰陆年零壹月壹拾伍日\n\n\n\n\n\n贰零贰陆年壹拾贰月零壹日' "refused dates stdout"
    expect_eq "$(cut -d: -f2 "$work/err" | paste -sd,)" " line 2, line 3, line 4, line 5, line 6" "refused dates lines"
    expect_eq "$(cut -d: -f3- "$work/err" | sort -u)" " 系统提示：请输入正确的日期，写作年-月-日，如2026-01-15" "refused dates message"
    # Every day of a leap year and the next, there and back.
    seq 0 730 | sed 's/.*/2024-01-01 +& days/' | date -f - +%F >"$work/iso"
    "$cli" --date <"$work/iso" >"$work/capitals" || fail "writing a year of dates"
    expect_eq "$(sort -u "$work/capitals" | wc -l)" 731 "one text for each day"
    run "$work/capitals" --read-date
    expect_eq "$status" 0 "reading a year of dates"
    cmp -s "$work/out" "$work/iso" || fail "dates read back differ"
    # Capitals that break the rule or name no day: the character and why.
    printf '贰零贰陆年壹月壹拾伍日\n贰零贰陆年零贰月叁拾日\n贰零贰陆年零壹月拾伍日\n\n貳零貳陸年零壹拾月零貳拾日\r\n' >"$work/in"
    run "$work/in" --read-date
    expect_eq "$status" 1 "--read-date refusals status"
    expect_eq "$out" $'\n\n\n\n2026-10-20' "--read-date refusals stdout"
    expect_eq "$err" "quenlith-cli: line 1: 系统提示：第6个字：缺少“零”
quenlith-cli: line 2: 系统提示：第9个字：这个月没有这一天
quenlith-cli: line 3: 系统提示：第9个字：“拾”前缺少“壹”
quenlith-cli: line 4: 系统提示：空行，没有大写日期" "--read-date refusals stderr"
    # Dates take no style, and one mode at a time.
    for args in "--date --unit 元" "--read-date --zero-yuan" "--date --read" "--read-date --date" "--date --show-style" "--date --window-rounding"; do
        # shellcheck disable=SC2086
        run /dev/null $args 2026-01-15
        expect_eq "$status:$out" "2:" "usage error of $args"
    done
    ;;
styles)
    run /dev/null --unit 元 --prefix --all-zeros 107000.53
    expect_eq "$out" "人民币壹拾万零柒仟元零伍角叁分" "--unit 元 --prefix --all-zeros"
    run /dev/null --no-whole-after-jiao 1409.50
    expect_eq "$out" "壹仟肆佰零玖圆伍角" "--no-whole-after-jiao"
    run /dev/null --unit=元 --whole=正 100 --whole 整 --unit 圆 -- 0.5
    expect_eq "$out" $'壹佰圆整\n伍角整' "later options win, -- ends them"
    printf '1010000000\n-100001000\n' >"$work/in"
    run "$work/in" --all-zeros --whole 正
    expect_eq "$status" 0 "exit status"
    expect_eq "$out" $'壹拾亿零壹仟万圆正\n负壹亿零壹仟圆正' "styles apply to standard input"
    # The help's table of the style words: what a row says its words and its
    # option write, both write, and every style option has its row.
    options=""
    while IFS=$'\t' read -r words option example; do
        if [[ -z $example ]]; then example=$option; option=""; fi
        amount=${example%%: *}
        for word in $words; do
            run /dev/null --style "$word" "$amount"
            expect_eq "$status:$out" "0:${example#*: }" "--style $word as the help says"
        done
        if [[ -n $option ]]; then
            # shellcheck disable=SC2086
            run /dev/null $option "$amount"
            expect_eq "$status:$out" "0:${example#*: }" "$option as the help says"
            options+=" ${option%% *}"
        fi
    done < <("$cli" --help | sed -n '/^The words, the option/,/^ *--window-rounding/p' | grep '^  [^ ]' |
        sed -E 's/ {2,}/\t/g')
    for option in --unit --whole --prefix --all-zeros --no-whole-after-jiao --zero-yuan; do
        [[ " $options " == *" $option "* ]] || fail "the help's style words lack $option"
    done
    ;;
style_usage)
    for args in "--unit 块 1" "--unit=" "--whole 整整 1" "--unit" "--read --prefix" "--all-zeros --read x" \
        "--read --unit 元" "--read --whole 正" "--whole=整 --read"; do
        # shellcheck disable=SC2086
        run /dev/null $args
        expect_eq "$status" 2 "exit status of $args"
        expect_eq "$out" "" "stdout of $args"
        [[ "$err" == *"Try 'quenlith-cli --help'."* ]] || fail "stderr of $args: $err"
    done
    ;;
read)
    run /dev/null --read 人民币壹仟陆佰捌拾元零叁角贰分 负伍圆贰角伍分 零 壹萬陸仟肆佰零玖圓零貳分
    expect_eq "$status" 0 "exit status"
    expect_eq "$out" $'1680.32\n-5.25\n0.00\n16409.02' "arguments"
    expect_eq "$err" "" "stderr"
    # Blanks and CR LF trimmed; each kind of refusal names its character.
    printf ' 壹仟玖圆整\r\n伍分整\n\n壹圆 整\n壹圆\n壹拾万亿圆整\n\t零圆整 \n' >"$work/in"
    run "$work/in" --read
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'\n\n\n\n\n\n0.00' "stdout"
    expect_eq "$err" "quenlith-cli: line 1: 系统提示：第3个字：缺少“零”
quenlith-cli: line 2: 系统提示：第3个字：“分”后不能有“整”
quenlith-cli: line 3: 系统提示：空行，没有大写金额
quenlith-cli: line 4: 系统提示：第3个字：大写金额中间不能留空白
quenlith-cli: line 5: 系统提示：第3个字：“圆”后缺少“整”
quenlith-cli: line 6: 系统提示：第4个字：金额超出范围，须小于十万亿元" "stderr"
    # NUL bytes, invalid UTF-8 and a megabyte line are bad texts like any other.
    { printf '壹\000圆整\n\xe5\xa3\n'; head -c 3000000 /dev/zero | tr '\0' 'x'; printf '\n'
      for ((i = 0; i < 100000; i++)); do printf '壹圆整'; done; printf '\n壹圆整'; } >"$work/in"
    # (Named UTF-8: a line that is GB18030 would end the run otherwise.)
    run "$work/in" --read --encoding UTF-8
    expect_eq "$status" 1 "hostile exit status"
    expect_eq "$out" $'\n\n\n\n1.00' "hostile stdout"
    expect_eq "$(cut -d: -f2- "$work/err")" " line 1: 系统提示：第2个字：不是大写数字或单位
 line 2: not valid UTF-8 at byte 1; for a file in GB18030 use --encoding GB18030
 line 3: 系统提示：第1个字：“x”不是大写数字或单位
 line 4: 系统提示：第4个字：金额已结束，后面还有文字" "hostile stderr"
    ;;
read_back)
    # Amounts of every length, with zeros inside and at both ends, written
    # and read back: the integer digits and decimals come out as typed.
    amounts=()
    for int in 0 7 10 305 4000 60009 100000 1234567 10000000 99999999 100000000 \
        100000001 987654321 1000000000 20000000003 400050006007 9999999999999; do
        for cents in 00 05 50 99; do
            amounts+=("$int.$cents" "-$int.$cents")
        done
    done
    printf '%s\n' "${amounts[@]}" | "$cli" >"$work/capitals" || fail "writing the amounts"
    run "$work/capitals" --read
    expect_eq "$status" 0 "exit status"
    expect_eq "$out" "$(printf '%s\n' "${amounts[@]}" | sed 's/^-\(0\.00\)$/\1/')" "amounts read back"
    ;;
ordered_streams)
    # One destination for both streams: the lines come out in order.
    "$cli" 1 x 2 >"$work/both" 2>&1
    expect_eq "$(cat "$work/both")" "壹圆整

quenlith-cli: argument 2: 系统提示：请输入正确的金额数据
贰圆整" "file"
    # Two failures in a row: each message after its own empty line.
    "$cli" 1 x y 2 >"$work/both" 2>&1
    expect_eq "$(cat "$work/both")" "壹圆整

quenlith-cli: argument 2: 系统提示：请输入正确的金额数据

quenlith-cli: argument 3: 系统提示：请输入正确的金额数据
贰圆整" "two failures"
    expect_eq "$(printf '1\nx\n2\n' | "$cli" 2>&1 | cat)" "壹圆整

quenlith-cli: line 2: 系统提示：请输入正确的金额数据
贰圆整" "pipe"
    ;;
write_failure)
    # A full device: only the write error is reported, not the bad line.
    printf '1\nabc\n' | "$cli" >/dev/full 2>"$work/err"
    expect_eq "$?" 1 "exit status on /dev/full"
    expect_eq "$(cat "$work/err")" "quenlith-cli: error writing standard output" "stderr on /dev/full"
    # Endless input stops at the first failed write instead of running on.
    yes 1 | timeout 20 "$cli" >/dev/full 2>"$work/err"
    expect_eq "${PIPESTATUS[1]}" 1 "exit status of endless input"
    expect_eq "$(cat "$work/err")" "quenlith-cli: error writing standard output" "endless input"
    # A closed pipe with SIGPIPE ignored.
    (trap '' PIPE; yes 1 2>/dev/null | timeout 20 "$cli" --unit 元 2>"$work/err" | head -n 1 >"$work/out"
     echo "${PIPESTATUS[1]}" >"$work/status")
    expect_eq "$(cat "$work/status")" 1 "exit status into a closed pipe"
    expect_eq "$(cat "$work/out")" "壹元整" "first line into a closed pipe"
    expect_eq "$(cat "$work/err")" "quenlith-cli: error writing standard output" "closed pipe"
    ;;
sheet_forms)
    # The forms spreadsheets and bank exports write, as arguments and lines.
    forms=(1,234.56 ¥1234.56 ￥1,234.56 '¥ 1,234.56' 1234.56元 '1,234.56 元' １２３４．５６
           １，２３４．５６ $'\t1,234.56 ' '　1,234.56　' -¥1,234.56 ¥-1,234.56 －１，２３４．５６元
           +1,234,567 2.675 ¥2.675 '(1,234.56)' 'RMB 1,234.56' cny1234.56 '1234.56 CNY'
           1,234.56- '1 234.56' $'1\u00a0234.56' $'1\u202f234.56' '(RMB 1 234.56)')
    run /dev/null -- "${forms[@]}"
    expect_eq "$status" 0 "exit status"
    expect_eq "$err" "" "stderr"
    a=壹仟贰佰叁拾肆圆伍角陆分
    expected="$a
$a
$a
$a
$a
$a
$a
$a
$a
$a
负$a
负$a
负$a
壹佰贰拾叁万肆仟伍佰陆拾柒圆整
贰圆陆角捌分
贰圆陆角捌分
负$a
$a
$a
$a
负$a
$a
$a
$a
负$a"
    expect_eq "$out" "$expected" "arguments"
    printf '%s\r\n' "${forms[@]}" >"$work/in"
    run "$work/in"
    expect_eq "$status" 0 "lines exit status"
    expect_eq "$out" "$expected" "lines"
    ;;
rounding)
    # Past two decimals the digits round half away from zero, as a
    # spreadsheet's ROUND; --window-rounding rounds the double as the window.
    amounts=(1.005 0.015 2.675 -2.675 '¥1,000.125' 0.0049 9999999999999.994)
    run /dev/null -- "${amounts[@]}"
    expect_eq "$status" 0 "exit status"
    digits=$'壹圆零壹分\n贰分\n贰圆陆角捌分\n负贰圆陆角捌分\n壹仟圆壹角叁分\n零\n玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分'
    expect_eq "$out" "$digits" "digits"
    printf '%s\n' "${amounts[@]}" >"$work/in"
    run "$work/in"
    expect_eq "$out" "$digits" "lines"
    printf '1.005\n"2.675"\n' >"$work/in"
    run "$work/in" --csv 1
    expect_eq "$out" $'1.005,壹圆零壹分\n"2.675",贰圆陆角捌分' "CSV cells"
    run /dev/null --window-rounding -- "${amounts[@]}"
    expect_eq "$status" 0 "window exit status"
    expect_eq "$out" $'壹圆整\n壹分\n贰圆陆角柒分\n负贰圆陆角柒分\n壹仟圆壹角叁分\n零\n玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分' "window"
    run /dev/null 9999999999999.995
    expect_eq "$status" 1 "past the range on the digits"
    expect_eq "$err" "quenlith-cli: argument 1: 系统提示：本软件只能将小于十万亿元的小写金额转换为大写" "range"
    ;;
date_forms)
    # The forms spreadsheets export, as arguments, lines and CSV cells; the
    # year last could be read two ways and is refused saying so.
    d=贰零贰陆年零壹月壹拾伍日
    run /dev/null --date 2026/1/15 2026/01/15 2026.1.15 2026年1月15日 1/15/2026 15/01/2026 2026/2/29
    expect_eq "$status" 1 "--date status"
    expect_eq "$out" "$d
$d
$d
$d" "--date forms"
    expect_eq "$(wc -l <"$work/out")" 7 "--date lines"
    amb=系统提示：年份写在最后的日期可以有两种读法（月/日或日/月），请写作年-月-日，如2026-01-15
    expect_eq "$err" "quenlith-cli: argument 5: $amb
quenlith-cli: argument 6: $amb
quenlith-cli: argument 7: 系统提示：请输入正确的日期，写作年-月-日，如2026-01-15" "--date refusals"
    printf 'no,date\r\n1,2026/1/15\r\n2,2026年1月15日\r\n3,1/15/2026\r\n' >"$work/in"
    run "$work/in" --csv 2 --date
    expect_eq "$status" 1 "CSV status"
    expect_eq "$out" $'no,date,\r\n1,2026/1/15,'"$d"$'\r\n2,2026年1月15日,'"$d"$'\r\n3,1/15/2026,\r' "CSV"
    [[ "$err" == *"row 4, column 2"*"$amb"* ]] || fail "CSV refusal: $err"
    # A 零 in front where the rule writes none is read, and shown on request.
    texts=(贰零贰陆年零叁月零伍日 贰零贰陆年零壹拾壹月零伍日 贰零贰陆年叁月零壹拾伍日
           贰零贰陆年零壹月壹拾伍日 贰零贰陆年壹拾月零伍日 贰零贰陆年零壹月拾伍日 贰零贰陆年壹月零伍日)
    run /dev/null --read-date "${texts[@]}"
    expect_eq "$status" 1 "--read-date status"
    expect_eq "$out" $'2026-03-05\n2026-11-05\n2026-03-15\n2026-01-15' "--read-date"
    expect_eq "$(wc -l <"$work/out")" 7 "--read-date lines"
    expect_eq "$err" "quenlith-cli: argument 5: 系统提示：第6个字：缺少“零”
quenlith-cli: argument 6: 系统提示：第9个字：“拾”前缺少“壹”
quenlith-cli: argument 7: 系统提示：第6个字：缺少“零”" "--read-date refusals"
    run /dev/null --read-date --show-style "${texts[@]:0:4}" 贰零贰陆年零叁月零壹拾伍日
    expect_eq "$status" 0 "--show-style status"
    expect_eq "$out" $'2026-03-05\t月前加零\n2026-11-05\t月前加零\n2026-03-15\t日前加零\n2026-01-15\t\n2026-03-15\t月前加零 日前加零' "--show-style"
    ;;
sheet_refusals)
    # What could be read two ways is refused, each with its reason.
    sep=系统提示：千位分隔符的位置不对，整数部分应从右往左每三位一组，如1,234,567.89
    sci=系统提示：金额是科学计数法，末几位数字可能已经丢失，请在表格中设为数值格式后重新导出
    printf '%s\n' 1,23.4 12,3456 0,123 1.234,56 --5 -¥-5 1.23457E+11 1e3 '¥ 12元元' ¥ 1,000 >"$work/in"
    run "$work/in"
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'\n\n\n\n\n\n\n\n\n\n壹仟圆整' "stdout"
    expect_eq "$err" "quenlith-cli: line 1: $sep
quenlith-cli: line 2: $sep
quenlith-cli: line 3: $sep
quenlith-cli: line 4: $sep
quenlith-cli: line 5: 系统提示：金额有两个正负号
quenlith-cli: line 6: 系统提示：金额有两个正负号
quenlith-cli: line 7: $sci
quenlith-cli: line 8: $sci
quenlith-cli: line 9: 系统提示：请输入正确的金额数据
quenlith-cli: line 10: 系统提示：请输入正确的金额数据" "stderr"
    # The bank forms' own refusals.
    cur=系统提示：金额只能是人民币，货币只能写一次：¥、￥、RMB、CNY或元
    run /dev/null -- '(5' 'USD 5' 'RMB 5 CNY' '(-5)' '12 3456'
    expect_eq "$status" 1 "bank forms exit status"
    expect_eq "$err" "quenlith-cli: argument 1: 系统提示：金额的括号不成对
quenlith-cli: argument 2: $cur
quenlith-cli: argument 3: $cur
quenlith-cli: argument 4: 系统提示：金额有两个正负号
quenlith-cli: argument 5: $sep" "bank forms stderr"
    ;;
encoding)
    # GB18030 in and out: the amounts' forms and the capitals both ways.
    printf '\xef\xbb\xbf¥1,234.56\n１２\n\n' | iconv -t GB18030 >"$work/in"
    [[ $(head -c 4 "$work/in" | od -An -tx1) == " 84 31 95 33" ]] || fail "GB18030 mark"
    printf '12\x81\x30\n' >>"$work/in"
    run "$work/in" --encoding GB18030
    expect_eq "$status" 1 "exit status"
    if [[ $gbk_only ]]; then
        # ¥ has only a four-byte form; the full-width digits have two.
        printf '\n壹拾贰圆整\n\n\n' | iconv -t GB18030 >"$work/expected"
        cmp -s "$work/out" "$work/expected" || fail "GB18030 output in 936: $(od -c "$work/out" | head)"
        expect_eq "$err" "quenlith-cli: line 1: not valid GB18030 at byte 1; $four_bytes
quenlith-cli: line 3: 系统提示：请输入正确的金额数据
quenlith-cli: line 4: not valid GB18030 at byte 3" "stderr in 936"
    else
        printf '壹仟贰佰叁拾肆圆伍角陆分\n壹拾贰圆整\n\n\n' | iconv -t GB18030 >"$work/expected"
        cmp -s "$work/out" "$work/expected" || fail "GB18030 output: $(od -c "$work/out" | head)"
        expect_eq "$err" "quenlith-cli: line 3: 系统提示：请输入正确的金额数据
quenlith-cli: line 4: not valid GB18030 at byte 3" "stderr"
    fi
    # Two-byte forms: the full-width amount and the capitals of a reading.
    printf '１，２３４．５６\n' | iconv -t GB18030 >"$work/wide.gb"
    run "$work/wide.gb" --encoding GB18030
    expect_eq "$(iconv -f GB18030 -t UTF-8 "$work/out")" "壹仟贰佰叁拾肆圆伍角陆分" "full width in GB18030"
    iconv -f GB18030 -t UTF-8 "$work/out" >"$work/capitals"
    printf '人民币壹仟陆佰捌拾元零叁角贰分\n' | iconv -t GB18030 >>"$work/capitals.gb"
    run "$work/capitals.gb" --read --encoding=gb18030
    expect_eq "$out" "1680.32" "--read in GB18030"
    # UTF-8 named explicitly is the default; a GB18030 line without the
    # option is pointed to it.
    run "$work/in" --encoding UTF-8
    expect_eq "$status" 1 "UTF-8 exit status"
    expect_eq "$(head -n 1 "$work/err")" "quenlith-cli: line 1: not valid UTF-8 at byte 1; for a file in GB18030 use --encoding GB18030" "hint"
    run /dev/null --encoding BIG5 1
    expect_eq "$status" 2 "unsupported encoding"
    ;;
csv_file)
    # Quotes, doubled quotes, commas and line breaks inside them, CR LF, a
    # mark, a blank cell, a last line without line ending: every byte stays.
    sep=系统提示：千位分隔符的位置不对，整数部分应从右往左每三位一组，如1,234,567.89
    sci=系统提示：金额是科学计数法，末几位数字可能已经丢失，请在表格中设为数值格式后重新导出
    for column in 2 金额; do
        run "$fixtures/bank.csv" --csv "$column" --header
        expect_eq "$status" 1 "exit status, column $column"
        cmp -s "$work/out" "$fixtures/bank.expected.csv" || fail "column $column: $(diff <(cat -A "$work/out") <(cat -A "$fixtures/bank.expected.csv"))"
        expect_eq "$err" "quenlith-cli: row 5, column 2: $sep
quenlith-cli: row 6, column 2: $sci" "stderr, column $column"
    done
    # The same file in GB18030, its mark included, byte for byte (in code
    # page 936 without ¥, which has only a four-byte form there).
    drop_yen=cat
    [[ $gbk_only ]] && drop_yen="sed s/¥//"
    $drop_yen "$fixtures/bank.csv" | iconv -t GB18030 >"$work/bank.gb"
    $drop_yen "$fixtures/bank.expected.csv" | iconv -t GB18030 >"$work/expected.gb"
    run "$work/bank.gb" --encoding GB18030 --csv 金额 --header
    cmp -s "$work/out" "$work/expected.gb" || fail "GB18030: $(diff <(iconv -f GB18030 "$work/out" | cat -A) <(cat -A "$fixtures/bank.expected.csv"))"
    # The mark before the first cell is no part of its name or amount.
    printf '\xef\xbb\xbfamount,x\r\n12,y\r\n' >"$work/in"
    printf '\xef\xbb\xbfamount,amount大写,x\r\n12,壹拾贰圆整,y\r\n' >"$work/expected"
    run "$work/in" --csv amount --header
    cmp -s "$work/out" "$work/expected" || fail "mark before the named column: $(cat -A "$work/out")"
    iconv -t GB18030 "$work/in" >"$work/in.gb"
    iconv -t GB18030 "$work/expected" >"$work/expected.gb"
    run "$work/in.gb" --csv amount --header --encoding GB18030
    cmp -s "$work/out" "$work/expected.gb" || fail "GB18030 mark: $(od -c "$work/out")"
    printf '\xef\xbb\xbf12,x\n' >"$work/in"
    run "$work/in" --csv 1
    expect_eq "$out" $'\xef\xbb\xbf12,壹拾贰圆整,x' "mark before the first amount"
    # Reading, with a style of the writer's, and without a header.
    printf '"人民币壹仟陆佰捌拾元零叁角贰分",x\n负伍圆贰角伍分,"a ""b"""\n壹圆,\n' >"$work/in"
    run "$work/in" --csv 1 --read
    expect_eq "$status" 1 "read exit status"
    expect_eq "$out" '"人民币壹仟陆佰捌拾元零叁角贰分",1680.32,x
负伍圆贰角伍分,-5.25,"a ""b"""
壹圆,,' "read stdout"
    expect_eq "$err" "quenlith-cli: row 3, column 1: 系统提示：第3个字：“圆”后缺少“整”" "read stderr"
    printf 'a,b\n壹圆整,x\n' >"$work/in"
    run "$work/in" --csv 1 --read --header
    expect_eq "$out" $'a,金额,b\n壹圆整,1.00,x' "read header"
    # Dates both ways, their column headed 日期.
    printf 'no,date\r\n1,2026-01-15\r\n2,2026-02-29\r\n' >"$work/in"
    run "$work/in" --csv date --header --date
    expect_eq "$status" 1 "--date exit status"
    expect_eq "$out" $'no,date,date大写\r\n1,2026-01-15,贰零贰陆年零壹月壹拾伍日\r\n2,2026-02-29,\r' "--date"
    expect_eq "$(cut -d: -f2 "$work/err")" " row 3, column 2" "--date stderr"
    printf '"贰零贰陆年零壹拾月零贰拾日",x\n' >"$work/in"
    run "$work/in" --csv 1 --read-date
    expect_eq "$out" '"贰零贰陆年零壹拾月零贰拾日",2026-10-20,x' "--read-date"
    # Style options apply; the last column gets its cell before the line end.
    printf 'x,100\r\ny,0.5' >"$work/in"
    run "$work/in" --csv 2 --unit 元 --whole 正
    expect_eq "$out" $'x,100,壹佰元正\r\ny,0.5,伍角正' "last column"
    ;;
csv_rows)
    # Short rows are left as they were and reported; empty lines are kept
    # quietly; a quote that is never closed is reported at the end.
    printf '1,2\n3\n\n4,5\n"6,7\n' >"$work/in"
    run "$work/in" --csv 2
    expect_eq "$status" 1 "exit status"
    expect_eq "$out" $'1,2,贰圆整\n3\n\n4,5,伍圆整\n"6,7' "stdout"
    expect_eq "$err" "quenlith-cli: row 2, column 2: the row has no such column; it is left as it was
quenlith-cli: row 5, column 2: the row has no such column; it is left as it was
quenlith-cli: row 5: the file ends inside a quoted field (a quote is not closed)" "stderr"
    # A message follows its whole row where both streams go to one place.
    printf 'a,x\n"b\nc",1\n' | "$cli" --csv 1 >"$work/both" 2>&1
    expect_eq "$(cat "$work/both")" 'a,,x
quenlith-cli: row 1, column 1: 系统提示：请输入正确的金额数据
"b
c",,1
quenlith-cli: row 2, column 1: 系统提示：请输入正确的金额数据' "ordered streams"
    # A cell past 64 MiB is refused, and its bytes still go through.
    { head -c 70000000 /dev/zero | tr '\0' 1; printf ',x\n5,y\n'; } >"$work/in"
    run "$work/in" --csv 1
    expect_eq "$status" 1 "long cell exit status"
    expect_eq "$(wc -c <"$work/out")" 70000018 "long cell output size"
    expect_eq "$(tail -c 23 "$work/out")" $'11111,,x\n5,伍圆整,y' "long cell output"
    expect_eq "$err" "quenlith-cli: row 1, column 1: 系统提示：请输入正确的金额数据" "long cell stderr"
    # A cell that is not UTF-8 names the option.
    printf 'x,12\xff\n' >"$work/in"
    run "$work/in" --csv 2 --encoding UTF-8
    expect_eq "$err" "quenlith-cli: row 1, column 2: not valid UTF-8 at byte 3; for a file in GB18030 use --encoding GB18030" "not UTF-8"
    ;;
csv_usage)
    printf 'id,amount\n1,2\n' >"$work/in"
    for args in "--csv nosuch --header" "--csv 3 --header" "--csv amount" "--csv 0" "--header" "--csv 1 5"; do
        # shellcheck disable=SC2086
        run "$work/in" $args
        expect_eq "$status" 2 "exit status of $args"
        expect_eq "$out" "" "stdout of $args"
    done
    run "$work/in" --csv nosuch --header
    expect_eq "$err" "quenlith-cli: the header names no column 'nosuch'; its columns are 'id', 'amount'" "no such name"
    printf 'a,a\n1,2\n' >"$work/in"
    run "$work/in" --csv a --header
    expect_eq "$err" "quenlith-cli: the header names two columns 'a'" "two such names"
    # A header is held whole, so an unclosed quote in it stops at 64 MiB.
    { printf '"a,'; head -c 70000000 /dev/zero | tr '\0' x; } >"$work/in"
    run "$work/in" --csv 1 --header
    expect_eq "$status" 2 "endless header"
    expect_eq "$err" "quenlith-cli: the header row is longer than 64 MiB (is a quote not closed?)" "endless header"
    run /dev/null --csv 1 --header
    expect_eq "$status" 0 "empty file"
    expect_eq "$out" "" "empty file output"
    ;;
encoding_decided)
    # Without --encoding the first text that is not ASCII decides, before
    # anything that is not ASCII is written; the output follows the input.
    printf '日期,摘要,金额\r\n2026-01-15,办公用品,1234.56\r\n' | iconv -t GB18030 >"$work/in"
    printf '日期,摘要,金额,金额大写\r\n2026-01-15,办公用品,1234.56,壹仟贰佰叁拾肆圆伍角陆分\r\n' |
        iconv -t GB18030 >"$work/expected"
    run "$work/in" --csv 3 --header
    expect_eq "$status" 0 "GB18030 file status"
    cmp -s "$work/out" "$work/expected" || fail "GB18030 file: $(od -c "$work/out" | head -n 4)"
    gb_note="quenlith-cli: the input is in GB18030, and so is the output (--encoding chooses another)"
    expect_eq "$err" "$gb_note" "GB18030 file stderr"
    # Lines too, with its mark, the first of them ASCII. Code page 936 has
    # neither the mark nor ¥ (four-byte forms in GB18030); ￥ is in it.
    yen=¥ mark=$'\xef\xbb\xbf'
    [[ $gbk_only ]] && yen=￥ mark=
    printf '%s12\n%s1,234.56\n' "$mark" "$yen" | iconv -t GB18030 >"$work/in"
    run "$work/in"
    expect_eq "$status:$err" "0:$gb_note" "GB18030 lines"
    expect_eq "$(iconv -f GB18030 "$work/out")" $'壹拾贰圆整\n壹仟贰佰叁拾肆圆伍角陆分' "GB18030 lines stdout"
    # UTF-8, with or without its mark, is said nothing of.
    for mark in '' $'\xef\xbb\xbf'; do
        printf '%s金额,x\n5,y\n' "$mark" >"$work/in"
        run "$work/in" --csv 1 --header
        expect_eq "$status:$err" "0:" "UTF-8 file (mark '$mark')"
        expect_eq "$out" "${mark}金额,金额大写,x"$'\n5,伍圆整,y' "UTF-8 file output (mark '$mark')"
    done
    # A later row in the other encoding ends the output before it, whole
    # rows only, with status 2: never a file in two encodings.
    { printf '金额,摘要\n1,a\n2,b\n'; printf '3,文具\n' | iconv -t GB18030; printf '4,c\n'; } >"$work/in"
    run "$work/in" --csv 1 --header
    expect_eq "$status" 2 "GB18030 after UTF-8 status"
    expect_eq "$out" $'金额,金额大写,摘要\n1,壹圆整,a\n2,贰圆整,b' "GB18030 after UTF-8 output"
    expect_eq "$err" "quenlith-cli: row 4: not UTF-8 like everything before it; stopped here so that the output is not in two encodings (--encoding names the file's encoding)" "GB18030 after UTF-8 stderr"
    { printf '金额,摘要\n1,办公用品\n' | iconv -t GB18030; printf '2,文具\n3,c\n'; } >"$work/in"
    run "$work/in" --csv 1 --header
    expect_eq "$status" 2 "UTF-8 after GB18030 status"
    expect_eq "$(iconv -f GB18030 "$work/out")" $'金额,金额大写,摘要\n1,壹圆整,办公用品' "UTF-8 after GB18030 output"
    [[ "$err" == "$gb_note"$'\n'"quenlith-cli: row 3: not GB18030 like everything before it; "*"--encoding"* ]] ||
        fail "UTF-8 after GB18030 stderr: $err"
    # More than a read of ASCII rows settles UTF-8 before the capitals are
    # written; the GB18030 row after them stops the run, and the part of it
    # that was already copied is taken back.
    { printf 'a,1\n%.0s' {1..300000}; printf 'b,' ; printf '%s2\n' "$yen" | iconv -t GB18030; } >"$work/in"
    run "$work/in" --csv 2
    expect_eq "$status" 2 "late GB18030 status"
    expect_eq "$(wc -l <"$work/out"):$(tail -n 1 "$work/out")" "300000:a,1,壹圆整" "late GB18030 output"
    expect_eq "$(tail -c 1 "$work/out" | od -An -c | tr -d ' ')" '\n' "late GB18030 ends with a whole row"
    [[ "$err" == "quenlith-cli: row 300001: not UTF-8 like everything before it"* ]] || fail "late GB18030 stderr: $err"
    # The same for lines: the one that does not fit is named, none after it
    # is written.
    { printf '%s1\n' "$yen"; printf '%s2\n' "$yen" | iconv -t GB18030; printf '3\n'; } >"$work/in"
    run "$work/in"
    expect_eq "$status:$out" "2:壹圆整" "lines in two encodings"
    [[ "$err" == "quenlith-cli: line 2: not UTF-8 like everything before it;"*"--encoding"* ]] || fail "lines stderr: $err"
    # --encoding still decides alone: each bad line is only bad.
    run "$work/in" --encoding UTF-8
    expect_eq "$status:$out" $'1:壹圆整\n\n叁圆整' "forced UTF-8"
    # Text in neither encoding decides nothing: a bad line, and a CSV file
    # stops there, since its bytes would be copied.
    printf '\xff1\n¥2\n' >"$work/in"
    run "$work/in"
    expect_eq "$status:$out" $'1:\n贰圆整' "neither, lines"
    printf 'a,1\n\xff,2\n' >"$work/in"
    run "$work/in" --csv 2
    expect_eq "$status:$out" "2:a,1,壹圆整" "neither, CSV"
    [[ "$err" == "quenlith-cli: row 2: neither UTF-8 nor GB18030;"*"--encoding"* ]] || fail "neither stderr: $err"
    ;;
csv_names)
    # The new column is named after its source and never repeats a name,
    # so that the tool can run again on its own output.
    printf '日期,金额\n2026-01-15,12\n' >"$work/in"
    "$cli" --csv 金额 --header <"$work/in" >"$work/once" || fail "first run"
    run "$work/once" --csv 金额 --header
    expect_eq "$status" 0 "second run status"
    expect_eq "$out" $'日期,金额,金额大写(2),金额大写\n2026-01-15,12,壹拾贰圆整,壹拾贰圆整' "second run"
    run "$work/in" --csv 日期 --header --date
    expect_eq "$(head -n 1 "$work/out")" "日期,日期大写,金额" "--date"
    printf '大写金额,金额\n壹圆整,x\n' >"$work/in"
    run "$work/in" --csv 大写金额 --header --read
    expect_eq "$(head -n 1 "$work/out")" "大写金额,金额(2),金额" "--read of 大写金额 beside 金额"
    printf '金额\n壹圆整\n' >"$work/in"
    run "$work/in" --csv 1 --header --read
    expect_eq "$out" $'金额,金额(2)\n壹圆整,1.00' "--read of 金额"
    printf '日期大写\n贰零贰陆年零壹月壹拾伍日\n' >"$work/in"
    run "$work/in" --csv 1 --header --read-date
    expect_eq "$(head -n 1 "$work/out")" "日期大写,日期" "--read-date of 日期大写"
    # A column without a name, or named 大写 alone: the new one is named
    # for the mode.
    printf ',x\n1,2\n' >"$work/in"
    for mode in "":大写金额 --date:大写日期 --read:金额 --read-date:日期; do
        run "$work/in" --csv 1 --header ${mode%%:*}
        expect_eq "$(head -n 1 "$work/out")" ",${mode#*:},x" "unnamed ${mode%%:*}"
    done
    printf '大写\n壹圆整\n' >"$work/in"
    run "$work/in" --csv 1 --header --read
    expect_eq "$out" $'大写,金额\n壹圆整,1.00' "--read of 大写"
    # A name with the delimiter in it stays one field.
    printf '"a,b";x\n1;2\n' >"$work/in"
    run "$work/in" --csv 1 --header --delimiter ';'
    expect_eq "$out" $'"a,b";a,b大写;x\n1;壹圆整;2' "name with a comma, ; file"
    printf '"a,b",x\n1,2\n' >"$work/in"
    run "$work/in" --csv 1 --header
    expect_eq "$(head -n 1 "$work/out")" '"a,b","a,b大写",x' "quoted name"
    ;;
csv_delimiter)
    # ; and tabs, given or guessed from the first line (and said).
    printf '序号; 金额 ;摘要\r\n1;"1,234.5";"a;b"\r\n' >"$work/in"
    run "$work/in" --csv 金额 --header
    expect_eq "$status" 0 "guessed ; status"
    expect_eq "$out" $'序号; 金额 ;金额大写;摘要\r\n1;"1,234.5";壹仟贰佰叁拾肆圆伍角整;"a;b"\r' "guessed ;"
    expect_eq "$err" "quenlith-cli: fields are separated by ';', as the first line shows (--delimiter sets it)" "guessed ; stderr"
    run "$work/in" --csv 2 --delimiter ';'
    expect_eq "$status:$err" "1:quenlith-cli: row 1, column 2: 系统提示：请输入正确的金额数据" "given ;, no header"
    printf 'a\tb\tc,d\n1\t2.5\tx,y\n' >"$work/in"
    run "$work/in" --csv 2 --header
    expect_eq "$out" $'a\tb\tb大写\tc,d\n1\t2.5\t贰圆伍角整\tx,y' "guessed tab"
    expect_eq "$err" "quenlith-cli: fields are separated by tabs, as the first line shows (--delimiter sets it)" "guessed tab stderr"
    for tab in '\t' tab $'\t'; do
        run "$work/in" --csv 2 --header --delimiter "$tab"
        expect_eq "$status:$err" "0:" "--delimiter '$tab'"
    done
    # One comma against one tab: the comma.
    printf '1\t2,3\n' >"$work/in"
    run "$work/in" --csv 2
    expect_eq "$status:$out:$err" $'0:1\t2,3,叁圆整:' "a tie"
    run "$work/in" --csv 1 --delimiter tab
    expect_eq "$out" $'1\t壹圆整\t2,3' "--delimiter wins"
    for args in "--delimiter | --csv 1" "--delimiter ; 5" "--delimiter=;; --csv 1"; do
        # shellcheck disable=SC2086
        run "$work/in" $args
        expect_eq "$status:$out" "2:" "usage error of $args"
    done
    # Names are matched without blanks around them; a name not there is
    # answered with the names that are.
    printf ' id ,"amount "\t\n1,2\n' >"$work/in"
    run "$work/in" --csv amount --header
    expect_eq "$status" 0 "blanks around names"
    run "$work/in" --csv Amount --header
    expect_eq "$status:$err" "2:quenlith-cli: the header names no column 'Amount'; its columns are 'id', 'amount'" "no such name"
    ;;
locale)
    # The tool's own texts in Chinese under a Chinese locale (LANG or
    # LC_ALL), in English under C and English ones; the core's texts are
    # Chinese in both, and figures are written with '.' in both.
    zh() { LC_ALL=zh_CN.UTF-8 LANGUAGE= "$@"; }
    [[ $(zh "$cli" --help | head -n 1) == "用法：quenlith-cli [选项]... [金额]..." ]] || fail "zh --help: $(zh "$cli" --help | head -n 3)"
    [[ $(zh "$cli" --help) == *"--delimiter ,|;|tab  与 --csv 同用"* ]] || fail "zh --help options"
    for locale in C C.UTF-8 en_US.UTF-8; do
        [[ $(LC_ALL=$locale LANGUAGE= "$cli" --help | head -n 1) == "Usage: quenlith-cli [OPTION]... [AMOUNT]..." ]] ||
            fail "--help under $locale"
    done
    zh "$cli" --frobnicate >"$work/out" 2>"$work/err"
    expect_eq "$?:$(cat "$work/err")" "2:quenlith-cli: 未知选项“--frobnicate”
请用“quenlith-cli --help”查看帮助。" "zh usage error"
    LANG=zh_CN.UTF-8 LC_ALL= LANGUAGE= "$cli" --unit 块 1 2>"$work/err"
    expect_eq "$(cat "$work/err")" "quenlith-cli: 无效的单位“块”（请用 圆 或 元）
请用“quenlith-cli --help”查看帮助。" "zh through LANG"
    LC_ALL=C LANGUAGE= "$cli" --unit 块 1 2>"$work/err"
    expect_eq "$(head -n 1 "$work/err")" "quenlith-cli: invalid unit '块' (use 圆 or 元)" "C usage error"
    # Lines, arguments and the CSV file's structure.
    printf '1.5\nx\n' >"$work/in"
    zh "$cli" <"$work/in" >"$work/out" 2>"$work/err"
    expect_eq "$?:$(cat "$work/out"):$(cat "$work/err")" "1:壹圆伍角整:quenlith-cli: 第2行: 系统提示：请输入正确的金额数据" "zh lines"
    zh "$cli" 2.5 y 2>"$work/err" >/dev/null
    expect_eq "$(cat "$work/err")" "quenlith-cli: 第2个参数: 系统提示：请输入正确的金额数据" "zh arguments"
    printf 'a,b\n1\n2,"x\n' >"$work/in"
    zh "$cli" --csv 2 <"$work/in" >"$work/out" 2>"$work/err"
    expect_eq "$(cat "$work/err")" "quenlith-cli: 第1行第2列: 系统提示：请输入正确的金额数据
quenlith-cli: 第2行第2列: 该行没有这一列，保持原样
quenlith-cli: 第3行第2列: 系统提示：请输入正确的金额数据
quenlith-cli: 第3行: 文件在引号括起的字段中结束（有引号没有闭合）" "zh CSV structure"
    LC_ALL=C LANGUAGE= "$cli" --csv 2 <"$work/in" 2>"$work/err" >/dev/null
    expect_eq "$(tail -n 1 "$work/err")" "quenlith-cli: row 3: the file ends inside a quoted field (a quote is not closed)" "C CSV structure"
    printf 'id,金额\n1,2\n' >"$work/in"
    zh "$cli" --csv 名称 --header <"$work/in" 2>"$work/err" >/dev/null
    expect_eq "$(cat "$work/err")" "quenlith-cli: 表头中没有名为“名称”的列；表头的列是 'id', '金额'" "zh no such column"
    printf '1;2\n' | zh "$cli" --csv 2 2>"$work/err" >/dev/null
    expect_eq "$(cat "$work/err")" "quenlith-cli: 按第一行判断，字段以 ';' 分隔（--delimiter 可指定）" "zh delimiter"
    printf '金额\n5\n' | iconv -t GB18030 | zh "$cli" --csv 1 --header 2>"$work/err" >/dev/null
    expect_eq "$(cat "$work/err")" "quenlith-cli: 输入是 GB18030 编码，输出也用它（--encoding 可另选编码）" "zh encoding"
    { printf '¥1\n'; printf '¥2\n' | iconv -t GB18030; } | zh "$cli" 2>"$work/err" >/dev/null
    expect_eq "$(cat "$work/err")" "quenlith-cli: 第2行：不像前面的内容那样是 UTF-8；在此停止，以免输出混有两种编码（用 --encoding 指明文件的编码）" "zh two encodings"
    # Figures stay with '.', whatever the locale says of numbers.
    expect_eq "$(LC_ALL=de_DE.UTF-8 "$cli" --read 壹圆伍角整):$(zh "$cli" --read 壹圆伍角整)" "1.50:1.50" "figures"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
