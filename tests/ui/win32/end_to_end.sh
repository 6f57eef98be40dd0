#!/usr/bin/env bash
# quenlith.exe under Wine, in Xvfb with no window manager: keys typed with
# xdotool; the fields, status line, focus, boxes and the clipboard's three
# formats read by a Win32 driver inside the same Wine, and the clipboard
# also as X sees it (xclip). Every wait polls with a time limit.
# Usage: end_to_end.sh QUENLITH_EXE DRIVER_EXE
set -u
app=$1
driver=$2
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n ${WINEPREFIX:-} ]] && "$wineserver" -k 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- window:"
    "$wine" "$driver" state 2>&1
    exit 1
}

# shellcheck source=../../x11.sh
source "$(dirname "$0")/../../x11.sh"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[[ -x $wine ]] || fail "wine64 is missing; scripts/deps.sh test installs it"

start_xvfb 1024x768x24
# A throw-away Wine, without the Mono and Gecko installers' questions.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"

# state NAME: that line of the driver's report on the window
report=""
read_state() { report=$("$wine" "$driver" state 2>/dev/null); }
state() {
    read_state
    sed -n "s/^$1=//p" <<<"$report"
}
# expect NAME VALUE: the report's NAME becomes VALUE within five seconds
is() { [[ $(state "$1") == "$2" ]]; }
expect() { poll 5 is "$1" "$2" || fail "$1: expected [$2], got [$(state "$1")]"; }

clipboard_line() { "$wine" "$driver" clipboard 2>/dev/null | sed -n "s/^$1=//p"; }
xclipboard() { xclip -o -selection clipboard 2>/dev/null; }
xclipboard_is() { [[ $(xclipboard) == "$1" ]]; }
# expect_clipboard TEXT: both the Windows and the X clipboard hold TEXT:
# UTF-16, code page 936 with its zero byte, and the Chinese (PRC) locale
expect_clipboard() {
    poll 5 xclipboard_is "$1" || fail "X clipboard: expected [$1], got [$(xclipboard)]"
    [[ $(clipboard_line unicode) == "$1" ]] || fail "CF_UNICODETEXT: [$(clipboard_line unicode)]"
    local gbk
    gbk="$(printf '%s' "$1" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n')00"
    [[ $(clipboard_line text) == "$gbk" ]] || fail "CF_TEXT: [$(clipboard_line text)], not [$gbk]"
    [[ $(clipboard_line locale) == 0804 ]] || fail "CF_LOCALE: [$(clipboard_line locale)]"
}
# set_xclipboard TEXT: another X program owns the clipboard with TEXT
set_xclipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i 2>/dev/null
    poll 5 xclipboard_is "$1" || fail "could not set the clipboard"
}

readonly copied="转换结果已复制到剪贴板中，可直接按Ctrl+V使用"
readonly reminder="温馨提示：本软件只能将小于十万亿元的小写金额转换为大写"

start_window() {
    "$wine" "$app" >"$work/app.log" 2>&1 &
    app_pid=$!
    poll 60 is form shown || fail "no window: $(cat "$work/app.log")"
    window=$(xdotool search --name '^Quenlith - ' | head -1)
    xdotool windowfocus --sync "$window"
    expect focus amount
}
ended() { ! kill -0 "$1" 2>/dev/null; }
end_window_with() {
    poll 10 ended "$app_pid" || fail "$1 did not end the program"
    wait "$app_pid"
    local status=$?
    app_pid=""
    [[ $status -eq 0 ]] || fail "$1: exit status $status: $(cat "$work/app.log")"
}

# ---- As it opens: the form, its layout, the taskbar's title ----

start_window
read_state
for want in "caption=Quenlith - by the Quenlith developers" "taskbar=Quenlith" \
    "amount=" "result=" "status=$reminder" "amount.limit=16" "client=408x187" \
    "maximize=no" "sizable=no" "box.caption=" \
    "control.1001=40,40,57,13 金额数字" "control.1002=112,32,257,21 " \
    "control.1003=40,80,57,13 转换结果" "control.1004=112,72,257,21 " \
    "control.1005=40,120,73,25 转换(&G)" "control.1006=296,120,73,25 退出(&X)" \
    "control.1007=0,168,408,19 $reminder" "control.1008=210,120,73,25 清空(&R)" \
    "control.1009=125,120,73,25 复制(&C)"; do
    grep -qxF -- "$want" <<<"$report" || fail "at start, no [$want] in:
$report"
done

# The version, the manifest's requests (common controls 6, per-monitor DPI
# awareness, Windows 10 and 11) and the icon.
exe="Z:$(readlink -f "$app")"
resources=$("$wine" "$driver" resources "${exe//\//\\}" | tr -d '\r')
for want in "ProductName=Quenlith" "OriginalFilename=quenlith.exe" "icon=yes" \
    'Microsoft.Windows.Common-Controls" version="6.0.0.0=yes' "PerMonitorV2=yes" \
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}=yes"; do
    grep -qxF -- "$want" <<<"$resources" || fail "no [$want] in the program's resources:
$resources"
done

# Tab visits EdtN, EdtC, 转换, 退出, 清空, 复制 and returns.
for next in result 1005 1006 1008 1009 amount; do
    xdotool key Tab
    expect focus "$next"
done

# ---- Convert, copy, clear ----

xdotool type --delay 20 "123.45"
xdotool key Return
expect result "壹佰贰拾叁圆肆角伍分"
expect focus result
expect result.selected all
expect status "$copied"
expect_clipboard "壹佰贰拾叁圆肆角伍分"

# The result is selected and focused: edit it, then copy it with Alt+C.
xdotool key End
xdotool type --delay 20 " ok"
xdotool key alt+c
expect_clipboard "壹佰贰拾叁圆肆角伍分 ok"
expect result.selected all

# Enter in the result clears both fields; the clipboard keeps its text.
xdotool key Return
expect result ""
expect amount ""
expect focus amount
expect status "业务联系：desk@quenlith.example    欢迎光临Quenlith www.quenlith.example"
expect_clipboard "壹佰贰拾叁圆肆角伍分 ok"

# Copy with nothing in the result says so and copies nothing.
xdotool key alt+c
expect status "复制失败，没有找到转换结果"

# Blanks around the amount; typing stops at sixteen characters.
xdotool type --delay 10 "  7  "
xdotool key alt+g
expect result "柒圆整"
xdotool key alt+r
xdotool type --delay 10 "12345678901234567890"
expect amount "1234567890123456"
xdotool key alt+r

# ---- The boxes: which one, modal, Enter closes, the amount selected ----

# expect_box TEXT: the modal information box with TEXT over the form,
# closed with Enter, after which the typed amount is selected for retyping
expect_box() {
    expect box.caption Information
    read_state
    for want in "box.text=$1" "box.buttons=OK" "box.owner=form" "form.enabled=no" \
        "box.icon=shown"; do
        grep -qxF -- "$want" <<<"$report" || fail "no [$want] in the box's report:
$report"
    done
    xdotool key Return
    expect box.caption ""
    expect focus amount
}
xdotool key alt+g
expect_box "系统提示：请输入正确的金额数据"
expect amount.selected none

xdotool type --delay 10 "5"
xdotool key Return
expect_clipboard "伍圆整"
xdotool key shift+Tab
xdotool type --delay 10 "1 000"
xdotool key Return
expect_box "系统提示：请输入正确的金额数据"
expect amount.selected all
# The refusal took the earlier result and its notice away, not the clipboard.
expect result ""
[[ $(state status) != "$copied" ]] || fail "the copied notice stayed after a refusal"
expect_clipboard "伍圆整"

xdotool type --delay 10 "1E400"
xdotool key Return
expect_box "错误提示：请检查您是否输入了正确的金额数据"
xdotool type --delay 10 "10000000000000"
xdotool key Return
expect_box "系统提示：本软件只能将小于十万亿元的小写金额转换为大写"
expect result ""
xdotool type --delay 10 "8"
xdotool key Return
expect_clipboard "捌圆整"

# ---- Paste into the amount field: the first line without its blanks ----

xdotool key alt+r
set_xclipboard $' 77.5\r\n4'
xdotool key ctrl+v
expect amount "77.5"
xdotool key Return
expect_clipboard "柒拾柒圆伍角整"
# A formatted cell's amount goes in as its plain number.
xdotool key alt+r
set_xclipboard "¥1,234.56"
xdotool key ctrl+v
expect amount "1234.56"
xdotool key alt+r
set_xclipboard "12345678901234567"
xdotool key ctrl+v
expect status "粘贴失败，金额数字不能超过16个字符"
expect amount ""

# ---- A clipboard another program holds open: the error box, no notice ----

contact="业务联系：desk@quenlith.example    欢迎光临Quenlith www.quenlith.example"
xdotool key alt+r
expect status "$contact"
xdotool type --delay 10 "5"
"$wine" "$driver" hold 5000 >"$work/hold" 2>/dev/null &
holder=$!
poll 10 grep -q held "$work/hold" || fail "the driver could not hold the clipboard"
xdotool key alt+g
expect box.caption Quenlith
expect box.text "Cannot open clipboard."
expect result "伍圆整"
expect status "$contact"
xdotool key Return
expect box.caption ""
wait "$holder"
xdotool key alt+c
expect_clipboard "伍圆整"
expect status "$copied"

# ---- Alt+X and Alt+F4 end the program at once ----

xdotool key alt+x
end_window_with "Alt+X"

# ---- The decimal separator of the user's locale ----
# Read when the window opens. Wine 8 keeps a process's locale settings
# once read, so the change announced by WM_SETTINGCHANGE while the window
# runs cannot be seen under it; Windows gives the new one.
"$wine" "$driver" decimal "," || fail "could not set the decimal separator"
start_window
xdotool type --delay 10 "1,5"
xdotool key Return
expect result "壹圆伍角整"
xdotool key alt+r
xdotool type --delay 10 "1.5"
xdotool key Return
expect_box "系统提示：请输入正确的金额数据"
"$wine" "$driver" decimal "."
xdotool key alt+F4
end_window_with "Alt+F4"

# ---- At 144 dpi the layout and the font are drawn half as large again ----
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1 || fail "could not set 144 dpi"
"$wineserver" -k # the next start reads the resolution afresh
start_window
expect client 612x281
expect control.1002 "168,48,386,32 "
expect control.1007 "0,252,612,29 $reminder"
xdotool key alt+x
end_window_with "Alt+X at 144 dpi"
echo "ok: win32 end to end"
