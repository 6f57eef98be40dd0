#!/usr/bin/env bash
# Checks quenlith-cheque --csv as a person sees its PDF: batch.sh PROGRAM CASE
set -u
program=$1
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The calibration kept between runs lives under the configuration folder:
# a fresh one, so that the user's own never moves the texts.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work

fail() { echo "FAIL: $*"; exit 1; }
expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected [$2], got [$1]"; }

# run ARGS...: sets err, status
run() {
    "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# check_boxes PDF FORM X Y EXPECTED: every text inside its box after the offset
check_boxes() {
    "$program" --print-template "$2" >"$work/form.json" || fail "--print-template $2"
    local verdict
    verdict=$(python3 "$here/pdf_check.py" "$1" "$work/form.json" "$3" "$4" "$5")
    [[ "$verdict" == ok ]] || fail "$verdict"
}

case $case_name in
pdf_boxes)
    # Every field of three cheques in its box within 0.3 mm after the
    # offset, each figure in its own column, ¥ just before the highest; the
    # refused row reported with its number and left out.
    run --csv "$fixtures/payments.csv" --template 转账支票 --offset 1.5,-1 -o "$work/c.pdf"
    expect_eq "$status" 1 "exit status"
    expect_eq "$err" $'quenlith-cheque: row 5: 金额：支票金额须大于零\nquenlith-cheque: cheques printed: 3, rows refused: 1' "stderr"
    expect_eq "$(pages "$work/c.pdf")" 3 "pages"
    # 240 x 80 mm, to the whole point PDF writers round a page to.
    pdfinfo "$work/c.pdf" | awk '/^Page size:/ { w = $3 * 25.4 / 72; h = $5 * 25.4 / 72
        exit !(w > 239.8 && w < 240.2 && h > 79.8 && h < 80.2) }' || fail "page size"
    check_boxes "$work/c.pdf" 转账支票 1.5 -1 "$fixtures/payments.expected.json"
    # The same cheques without the offset are no longer where it put them.
    verdict=$(python3 "$here/pdf_check.py" "$work/c.pdf" "$work/form.json" 0 0 \
        "$fixtures/payments.expected.json")
    [[ "$verdict" == *outside* ]] || fail "the offset moved nothing"
    ;;
english_headers)
    # English headings in another order, another form, the offset kept for
    # that form between runs.
    mkdir -p "$XDG_CONFIG_HOME/quenlith"
    printf '[calibration]\n%%U73B0%%U91D1%%U652F%%U7968\\x=-0.5\n%%U73B0%%U91D1%%U652F%%U7968\\y=0.75\n' \
        >"$XDG_CONFIG_HOME/quenlith/cheque.ini"
    {
        printf 'Amount,payee,BANK,date,account,purpose,note\n'
        printf '"1,234.56",上海某某贸易有限公司,交通银行上海分行,2026-01-15,310066726018800012345,货款,x\n'
    } >"$work/p.csv"
    run --csv "$work/p.csv" --template 现金支票 -o "$work/c.pdf"
    expect_eq "$status" 0 "exit status"
    python3 - "$fixtures/payments.expected.json" >"$work/first.json" <<'PY'
import json, sys
print(json.dumps(json.load(open(sys.argv[1], encoding="utf-8"))[:1], ensure_ascii=False))
PY
    check_boxes "$work/c.pdf" 现金支票 -0.5 0.75 "$work/first.json"
    ;;
pdf_fonts)
    run --csv "$fixtures/payments.csv" -o "$work/c.pdf"
    # The Chinese font travels with the PDF: a CID font, embedded.
    pdffonts "$work/c.pdf" >"$work/fonts" || fail "pdffonts"
    grep -Eq 'CID (TrueType|Type 0).* yes +(yes|no) +yes' "$work/fonts" ||
        fail "no embedded Chinese font: $(cat "$work/fonts")"
    ;;
thousand_rows)
    # 1,000 cheques from 1,010 rows: every 101st row is refused, reported
    # with its number, and left out; the rest print one a page.
    python3 - "$work/p.csv" <<'PY'
import random, sys
random.seed(24)
with open(sys.argv[1], "w", encoding="utf-8", newline="") as f:
    f.write("date,payee,amount,purpose\n")
    for row in range(2, 1012):
        amount = "0" if row % 101 == 0 else f"{random.randrange(1, 10**random.randint(1, 10)) / 100:.2f}"
        f.write(f"2026-{row % 12 + 1:02d}-{row % 28 + 1:02d},收款单位{row},{amount},货款\n")
PY
    run --csv "$work/p.csv" -o "$work/c.pdf"
    expect_eq "$status" 1 "exit status"
    expect_eq "$(pages "$work/c.pdf")" 1000 "pages"
    expected=$(for row in 101 202 303 404 505 606 707 808 909 1010; do
        echo "quenlith-cheque: row $row: 金额：支票金额须大于零"; done
        echo "quenlith-cheque: cheques printed: 1000, rows refused: 10")
    expect_eq "$err" "$expected" "stderr"
    # The last page is the last good row's cheque.
    [[ "$(pdftotext -f 1000 -l 1000 "$work/c.pdf" -)" == *收款单位1011* ]] || fail "last page"
    ;;
refusals)
    # Nothing that can be refused is lost: the PDF already there stays as
    # it was when no cheque could be printed or the header lacks a column.
    echo keep >"$work/c.pdf"
    printf 'payee,amount\nx,5\n' >"$work/nodate.csv"
    run --csv "$work/nodate.csv" -o "$work/c.pdf"
    expect_eq "$status" 2 "exit status, no date column"
    expect_eq "$err" "quenlith-cheque: the header names no 出票日期 (date) column" "stderr"
    printf 'date,amount\n2026-01-01,-1\n2026-01-01,１２x\n,5\n' >"$work/bad.csv"
    run --csv "$work/bad.csv" -o "$work/c.pdf"
    expect_eq "$status" 1 "exit status, every row refused"
    expect_eq "$err" $'quenlith-cheque: row 2: 金额：支票金额须大于零\nquenlith-cheque: row 3: 金额：请输入正确的金额数据\nquenlith-cheque: row 4: 出票日期：没有填写\nquenlith-cheque: no cheque to print; the PDF is not written' "stderr"
    expect_eq "$(cat "$work/c.pdf")" keep "the old PDF"
    : >"$work/empty.csv"
    run --csv "$work/empty.csv" -o "$work/c.pdf"
    expect_eq "$status" 2 "exit status, empty file"
    expect_eq "$err" "quenlith-cheque: $work/empty.csv is empty: no header names its columns" "stderr"
    printf 'date,amount,payee\n2026-01-01,5,"open\n' >"$work/open.csv"
    run --csv "$work/open.csv" -o "$work/open.pdf"
    expect_eq "$status" 1 "exit status, quote not closed"
    expect_eq "$(pages "$work/open.pdf")" 1 "pages, quote not closed"
    [[ "$err" == "quenlith-cheque: row 2: the file ends inside a quoted field"* ]] || fail "stderr: $err"
    run --csv "$work/missing.csv" -o "$work/c.pdf"
    expect_eq "$status" 1 "exit status, no such file"
    [[ "$err" == "quenlith-cheque: $work/missing.csv: "* ]] || fail "stderr: $err"
    expect_eq "$(cat "$work/c.pdf")" keep "the old PDF"
    ;;
usage)
    for args in "--csv" "--csv x.csv" "--csv x.csv -o y.pdf --offset 1" \
                "--csv x.csv -o y.pdf --offset 1,99" "--csv x.csv -o y.pdf --frobnicate"; do
        # shellcheck disable=SC2086
        run $args
        expect_eq "$status" 2 "exit status of $args"
        [[ "$err" == *"Try 'quenlith-cheque --help'."* ]] || fail "stderr of $args: $err"
    done
    run --csv "$fixtures/payments.csv" --template 本票 -o "$work/c.pdf"
    expect_eq "$status" 2 "exit status, unknown form"
    expect_eq "$err" "quenlith-cheque: 模板有误：没有这种支票：本票" "stderr"
    printf '{"name": "坏", "width_mm": 100, "height_mm": 50, "fields": [{"name": "a", "content": "payee", "box": [90, 0, 20, 6], "size_pt": 10}]}' >"$work/bad.json"
    run --csv "$fixtures/payments.csv" --template "$work/bad.json" -o "$work/c.pdf"
    expect_eq "$status" 2 "exit status, bad form"
    expect_eq "$err" "quenlith-cheque: 模板有误：fields[0].box：超出了纸张" "stderr"
    [[ ! -e "$work/c.pdf" ]] || fail "a PDF was written"
    run --help
    expect_eq "$status" 0 "--help"
    [[ "$(cat "$work/out")" == "Usage: quenlith-cheque --csv"* ]] || fail "--help"
    ;;
draw_form)
    # The bank's lines and labels only when asked, for plain paper.
    run --csv "$fixtures/payments.csv" --draw-form -o "$work/c.pdf"
    [[ "$(pdftotext -f 1 -l 1 "$work/c.pdf" -)" == *出票人签章* ]] || fail "no form drawn"
    run --csv "$fixtures/payments.csv" -o "$work/c.pdf"
    [[ "$(pdftotext "$work/c.pdf" -)" != *出票人签章* ]] || fail "the form drawn unasked"
    ;;
user_form)
    # A form of the user's folder, chosen by its name.
    mkdir -p "$XDG_DATA_HOME/quenlith/cheques"
    "$program" --print-template 转账支票 | sed 's/"name": "转账支票"/"name": "我的支票"/' \
        >"$XDG_DATA_HOME/quenlith/cheques/mine.json"
    run --csv "$fixtures/payments.csv" --template 我的支票 -o "$work/c.pdf"
    expect_eq "$status" 1 "exit status"
    expect_eq "$(pages "$work/c.pdf")" 3 "pages"
    check_boxes "$work/c.pdf" 我的支票 0 0 "$fixtures/payments.expected.json"
    ;;
*)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
