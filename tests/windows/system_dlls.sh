#!/usr/bin/env bash
# system_dlls.sh FILE...: each program or DLL imports only DLLs that every
# Windows has, so that it runs copied alone (libgcc, libstdc++ and
# winpthread are linked in).
set -euo pipefail
fail() { echo "FAIL: $*"; exit 1; }
system='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|ole32|oleaut32|shlwapi|uxtheme|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+|ws2_32|version|dwmapi|imm32|bcrypt)\.dll$'
for file in "$@"; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    [[ -n $dlls ]] || fail "$file imports nothing: not a Windows program?"
    while read -r dll; do
        [[ ${dll,,} =~ $system ]] || fail "${file##*/} needs $dll"
    done <<<"$dlls"
done
echo "ok: system DLLs"
