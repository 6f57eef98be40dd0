#!/usr/bin/env bash
# installer.sh WINE_RUN SETUP SHORTCUT_TARGET VERSION: installs SETUP
# silently in the build's Wine, checks the files, the Start-menu shortcut
# (read by SHORTCUT_TARGET, a Windows program), the program it starts and
# the installed-apps entry; then uninstalls silently and checks that the
# folder, the shortcut and the entry are gone.
set -euo pipefail
wine_run=$1 setup=$2 shortcut_target=$3 version=$4
fail() { echo "FAIL: $*"; exit 1; }
prefix=$(sed -n "s/^WINEPREFIX='\(.*\)'$/\1/p" "$wine_run")
[[ -d $prefix ]] || "$wine_run" cmd /c exit >/dev/null 2>&1 || true
folder="$prefix/drive_c/Program Files/Quenlith"
link="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quenlith.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenlith'
# A test run before that stopped half-way.
[[ -e $folder/uninstall.exe ]] && "$wine_run" "$folder/uninstall.exe" /S '_?=C:\Program Files\Quenlith' || true
rm -rf "$folder" "$link"

# wait_for SECONDS CONDITION...: true once CONDITION holds
wait_for() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < until)) || return 1
        sleep 0.5
    done
}

"$wine_run" "$setup" /S || fail "the setup ended with status $?"
for f in quenlith-cli.exe quenlith.dll uninstall.exe README.txt LICENSE.txt include/quenlith/quenlith.h \
         lib/libquenlith.dll.a lib/quenlith.def; do
    [[ -f $folder/$f ]] || fail "not installed: $f"
done

[[ -f $link ]] || fail "no Start-menu shortcut Quenlith"
mapfile -t shortcut < <("$wine_run" "$shortcut_target" 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Quenlith.lnk' | tr -d '\r')
target=${shortcut[0]:-}
arguments=${shortcut[1]:-}
case $target in
'C:\Program Files\Quenlith\quenlith.exe')
    [[ -f $folder/quenlith.exe ]] || fail "the shortcut's quenlith.exe is not installed"
    started=$("$wine_run" "$target" --version 2>&1 | tr -d '\r') || true
    [[ $started == *"$version"* ]] || fail "the shortcut's target said [$started] to --version"
    ;;
'C:\Program Files\Quenlith\quenlith-cli.exe') # a build without the window
    [[ $arguments == --help ]] || fail "the shortcut starts the tool with [$arguments]"
    started=$("$wine_run" "$target" $arguments 2>&1 | tr -d '\r') || true
    [[ $started == "Usage: quenlith-cli"* ]] || fail "the shortcut's target said [$started]"
    ;;
*) fail "the shortcut starts [$target]" ;;
esac
# The installed tool runs from Program Files with nothing beside it.
[[ $("$wine_run" "$folder/quenlith-cli.exe" 123.45) == 壹佰贰拾叁圆肆角伍分 ]] ||
    fail "the installed quenlith-cli.exe"

entry=$("$wine_run" reg query "$key" 2>/dev/null | tr -d '\r') || fail "no installed-apps entry $key"
for value in "DisplayName	REG_SZ	Quenlith" "DisplayVersion	REG_SZ	$version" \
             "Publisher	REG_SZ	The Quenlith developers" \
             "UninstallString	REG_SZ	\"C:\\Program Files\\Quenlith\\uninstall.exe\"" \
             "QuietUninstallString	REG_SZ	\"C:\\Program Files\\Quenlith\\uninstall.exe\" /S"; do
    grep -qF "    ${value//	/    }" <<<"$entry" || fail "the entry lacks [$value]: $entry"
done

# The uninstaller copies itself away and returns at once; what it removes
# goes in the next seconds.
"$wine_run" "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
gone() { [[ ! -e $folder && ! -e $link ]]; }
wait_for 120 gone || fail "left behind: $(cd "$prefix/drive_c" && find "Program Files/Quenlith" 2>/dev/null | head -5; [[ -e $link ]] && echo "the shortcut")"
if "$wine_run" reg query "$key" >/dev/null 2>&1; then
    fail "the installed-apps entry is still there"
fi
echo "ok: installer"
