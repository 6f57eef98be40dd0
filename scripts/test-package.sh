#!/usr/bin/env bash
# Builds the Debian packages with Debian's build flags, checks them with
# lintian, then installs quenlith with apt, uses the installed programs as a
# user would (the tool, and the window started from its desktop entry under
# Xvfb) and removes it again, leaving the installed packages as they were.
# Installing needs root; without it that part is skipped and said so.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "FAIL: $*" >&2; exit 1; }

# ---- Build ----

rm -rf build/deb && mkdir -p build
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake --workflow --preset deb >build/deb.log 2>&1 || { cat build/deb.log; fail "cmake --workflow --preset deb"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/deb/CMakeCache.txt)
arch=$(dpkg --print-architecture)
deb=build/deb/quenlith_${version}_${arch}.deb
dev=build/deb/libquenlith-dev_${version}_${arch}.deb
lib=build/deb/libquenlith2_${version}_${arch}.deb
py=build/deb/python3-quenlith_${version}_all.deb
[[ -f $deb && -f $dev && -f $lib && -f $py ]] || fail "packages not built: $(ls build/deb/*.deb 2>&1)"
echo "built: $deb $dev $lib $py"
# The input method's add-on, where fcitx5's development files are installed.
fcitx5_deb=build/deb/fcitx5-quenlith_${version}_${arch}.deb
fcitx5_addon_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/fcitx5
if [[ -f $fcitx5_addon_dir/libquickphrase.so && -d /usr/include/Fcitx5/Core ]]; then
    [[ -f $fcitx5_deb ]] || fail "fcitx5-quenlith not built: $(ls build/deb/*.deb 2>&1)"
    fcitx5_contents=$(dpkg-deb -c "$fcitx5_deb" | awk '{print $6}')
    for path in ".$fcitx5_addon_dir/quenlith.so" ./usr/share/fcitx5/addon/quenlith.conf \
                ./usr/share/doc/fcitx5-quenlith/copyright; do
        grep -qxF "$path" <<<"$fcitx5_contents" || fail "$fcitx5_deb lacks $path"
    done
    echo "built: $fcitx5_deb"
else
    fcitx5_deb=""
fi

# The PostgreSQL extension, where the server's development files are installed.
pg_deb=""
if command -v pg_config >/dev/null && [[ -f $(pg_config --includedir-server)/postgres.h ]]; then
    pg_major=$(pg_config --version | sed -E 's/^PostgreSQL ([0-9]+).*/\1/')
    pg_libdir=$(pg_config --pkglibdir)
    pg_extdir=$(pg_config --sharedir)/extension
    pg_deb=build/deb/postgresql-${pg_major}-quenlith_${version}_${arch}.deb
    [[ -f $pg_deb ]] || fail "postgresql-${pg_major}-quenlith not built: $(ls build/deb/*.deb 2>&1)"
    pg_contents=$(dpkg-deb -c "$pg_deb" | awk '{print $6}')
    for path in ".$pg_libdir/quenlith.so" ".$pg_extdir/quenlith.control" ".$pg_extdir/quenlith--1.0.sql" \
                ".$pg_extdir/quenlith--1.0--1.1.sql" \
                ./usr/share/doc/postgresql-${pg_major}-quenlith/copyright; do
        grep -qxF "$path" <<<"$pg_contents" || fail "$pg_deb lacks $path"
    done
    [[ $(dpkg-deb -f "$pg_deb" Depends) == *"postgresql-$pg_major"* ]] ||
        fail "$pg_deb does not depend on postgresql-$pg_major: $(dpkg-deb -f "$pg_deb" Depends)"
    echo "built: $pg_deb"
fi

# The Calc add-in, where the LibreOffice SDK is installed: the extension
# unpacked where the office finds bundled extensions.
calc_deb=build/deb/libreoffice-quenlith_${version}_${arch}.deb
calc_dir=/usr/lib/libreoffice/share/extensions/quenlith
if [[ -x /usr/lib/libreoffice/sdk/bin/cppumaker ]]; then
    [[ -f $calc_deb ]] || fail "libreoffice-quenlith not built: $(ls build/deb/*.deb 2>&1)"
    calc_contents=$(dpkg-deb -c "$calc_deb" | awk '{print $6}')
    for path in quenlith.uno.so quenlith.rdb quenlith.components CalcAddIns.xcu description.xml \
                META-INF/manifest.xml; do
        grep -qxF ".$calc_dir/$path" <<<"$calc_contents" || fail "$calc_deb lacks $calc_dir/$path"
    done
    echo "built: $calc_deb"
else
    calc_deb=""
fi

# What each package holds, and what quenlith depends on.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/quenlith ./usr/bin/quenlith-cli \
            ./usr/share/applications/org.quenlith.Quenlith.desktop \
            ./usr/share/icons/hicolor/scalable/apps/org.quenlith.Quenlith.svg \
            ./usr/share/metainfo/org.quenlith.Quenlith.metainfo.xml \
            ./usr/share/man/man1/quenlith.1.gz ./usr/share/man/man1/quenlith-cli.1.gz \
            ./usr/share/man/zh_CN/man1/quenlith.1.gz ./usr/share/man/zh_CN/man1/quenlith-cli.1.gz \
            ./usr/share/man/man1/quenlith-cheque.1.gz ./usr/share/man/zh_CN/man1/quenlith-cheque.1.gz \
            ./usr/share/locale/zh_CN/LC_MESSAGES/quenlith.mo \
            ./usr/share/doc/quenlith/copyright ./usr/share/doc/quenlith/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "$deb lacks $path"
done
grep -q '^\./usr/include/' <<<"$contents" && fail "$deb holds headers; they belong in $dev"
dev_contents=$(dpkg-deb -c "$dev" | awk '{print $6}')
for path in ./usr/include/quenlith/conversion/capital_amount.h \
            ./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake/quenlith/quenlith-config.cmake \
            ./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pkgconfig/quenlith.pc \
            ./usr/share/doc/libquenlith-dev/copyright; do
    grep -qxF "$path" <<<"$dev_contents" || fail "$dev lacks $path"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib_contents=$(dpkg-deb -c "$lib" | awk '{print $6}')
for path in ./usr/lib/$multiarch/libquenlith.so.2 ./usr/lib/$multiarch/libquenlith.so.$version \
            ./usr/share/doc/libquenlith2/copyright; do
    grep -qxF "$path" <<<"$lib_contents" || fail "$lib lacks $path"
done
grep -q '\.so$\|/include/' <<<"$lib_contents" && fail "$lib holds development files"
for path in ./usr/lib/$multiarch/libquenlith.so ./usr/include/quenlith/quenlith.h \
            ./usr/lib/$multiarch/pkgconfig/quenlith-shared.pc; do
    grep -qxF "$path" <<<"$dev_contents" || fail "$dev lacks $path"
done
# Listed first and searched after: grep -q would stop reading at the match
# and tar's next line would fail the pipe.
grep -qx './symbols' <<<"$(dpkg-deb --ctrl-tarfile "$lib" | tar -t)" || fail "$lib has no symbols file"
[[ $(dpkg-deb -f "$dev" Depends) == *"libquenlith2 (= $version)"* ]] ||
    fail "$dev does not depend on libquenlith2 (= $version): $(dpkg-deb -f "$dev" Depends)"
py_contents=$(dpkg-deb -c "$py" | awk '{print $6}')
for path in ./usr/lib/python3/dist-packages/quenlith/{__init__.py,_header.py,_loader.py,py.typed} \
            ./usr/lib/python3/dist-packages/quenlith/quenlith.h ./usr/share/doc/python3-quenlith/copyright; do
    grep -qxF "$path" <<<"$py_contents" || fail "$py lacks $path"
done
[[ $(dpkg-deb -f "$py" Depends) == *"libquenlith2 (>= $version)"* ]] ||
    fail "$py does not depend on libquenlith2: $(dpkg-deb -f "$py" Depends)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n' <<<"$depends" | awk '{print $1}')
for dependency in libc6 libstdc++6 libqt6widgets6 fonts-wqy-microhei; do
    grep -qxF "$dependency" <<<"$names" || fail "Depends lacks $dependency: $depends"
done
echo "contents and dependencies: ok ($depends)"

# ---- lintian: errors fail, warnings are shown ----

for package in "$deb" "$dev" "$lib" "$py" ${fcitx5_deb:+"$fcitx5_deb"} ${pg_deb:+"$pg_deb"} ${calc_deb:+"$calc_deb"}; do
    lintian --fail-on error --display-info --tag-display-limit 0 "$package" >build/lintian.log 2>&1 ||
        { cat build/lintian.log; fail "lintian reports errors for $package"; }
    echo "lintian $(basename "$package"): no errors$(grep -c '^[WI]:' build/lintian.log | sed 's/^/, tags: /')"
    sed 's/^/    /' build/lintian.log
done

# ---- Install, use, remove ----

if [[ $(id -u) -ne 0 ]]; then
    echo "package install: SKIPPED (installing with apt needs root)"
    exit 0
fi
if dpkg-query -W -f='${Status}' quenlith 2>/dev/null | grep -q "install ok installed"; then
    echo "package install: SKIPPED (quenlith is already installed here; left alone)"
    exit 0
fi

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as its own unprivileged user
cp "$deb" "$lib" "$py" ${fcitx5_deb:+"$fcitx5_deb"} ${pg_deb:+"$pg_deb"} ${calc_deb:+"$calc_deb"} "$work/"
local_deb=$work/$(basename "$deb")
local_debs=("$local_deb" "$work/$(basename "$lib")" "$work/$(basename "$py")")
[[ -n $fcitx5_deb ]] && local_debs+=("$work/$(basename "$fcitx5_deb")")
[[ -n $pg_deb ]] && local_debs+=("$work/$(basename "$pg_deb")")
[[ -n $calc_deb ]] && local_debs+=("$work/$(basename "$calc_deb")")
# What the install brings: quenlith, the Python module with its library, the
# input method's add-on, and any dependency not yet installed. Exactly these
# are purged afterwards, whatever else changes meanwhile.
added=$(apt-get install -s -qq --no-install-recommends "${local_debs[@]}" | awk '/^Inst /{print $2}')
for package in quenlith libquenlith2 python3-quenlith ${fcitx5_deb:+fcitx5-quenlith} \
               ${pg_deb:+postgresql-$pg_major-quenlith} ${calc_deb:+libreoffice-quenlith}; do
    grep -qx $package <<<"$added" || fail "apt would not install $package: $added"
done
echo "installing: ${added//$'\n'/ }"
xvfb_pid=""
app_pid=""
installed=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    # shellcheck disable=SC2086 # one package name a word
    [[ -n $installed ]] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq \
        -o DPkg::Lock::Timeout=600 $added >"$work/purge.log" 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${local_debs[@]}" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }

# The tool from PATH; one version everywhere.
[[ $(command -v quenlith-cli) == /usr/bin/quenlith-cli ]] || fail "quenlith-cli is not /usr/bin/quenlith-cli"
[[ $(quenlith-cli 123.45) == 壹佰贰拾叁圆肆角伍分 ]] || fail "installed quenlith-cli 123.45: $(quenlith-cli 123.45 2>&1)"
[[ $(quenlith-cli --version) == "quenlith-cli $version" ]] || fail "--version: $(quenlith-cli --version)"
# The installed translations, found where gettext looks without help.
[[ $(env -u QUENLITH_LOCALEDIR LC_ALL=zh_CN.UTF-8 LANGUAGE= quenlith-cli --help | head -n 1) == 用法：* ]] ||
    fail "installed quenlith-cli --help under zh_CN.UTF-8: $(LC_ALL=zh_CN.UTF-8 quenlith-cli --help | head -n 1)"
[[ $(dpkg-query -W -f='${Version}' quenlith) == "$version" ]] || fail "package version"
grep -q "<release version=\"$version\"" /usr/share/metainfo/org.quenlith.Quenlith.metainfo.xml ||
    fail "metainfo does not name release $version"
echo "installed quenlith-cli 123.45: ok"

# The Python module as installed: the system's interpreter finds it and the
# library it loads, with nothing from the build tree; its tests pass there.
(cd "$work" && env -u PYTHONPATH -u QUENLITH_LIBRARY /usr/bin/python3 -c '
import quenlith, sys
assert quenlith.__file__.startswith("/usr/lib/python3/dist-packages/"), quenlith.__file__
assert quenlith.capitals("123.45") == "壹佰贰拾叁圆肆角伍分"
assert quenlith.version() == sys.argv[1], quenlith.version()
' "$version") || fail "the installed Python module"
cp -r python/tests "$work/python-tests"
(cd "$work" && env -u PYTHONPATH -u QUENLITH_LIBRARY PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 -m pytest -q -p no:cacheprovider python-tests >"$work/pytest.log" 2>&1) ||
    { cat "$work/pytest.log"; fail "the Python tests against the installed module"; }
echo "installed Python module and its tests: ok"

# The add-on where fcitx5 looks for add-ons, with every library it needs.
if [[ -n $fcitx5_deb ]]; then
    [[ -f $fcitx5_addon_dir/quenlith.so && -f /usr/share/fcitx5/addon/quenlith.conf ]] ||
        fail "fcitx5-quenlith's files are not where fcitx5 looks"
    grep -qx 'Library=quenlith' /usr/share/fcitx5/addon/quenlith.conf || fail "quenlith.conf names another library"
    missing=$(ldd "$fcitx5_addon_dir/quenlith.so" | grep 'not found') && fail "the add-on lacks: $missing"
    echo "installed fcitx5-quenlith: ok"
fi

# The extension as a database user meets it: CREATE EXTENSION in a
# throw-away cluster of the system's server, a voucher query, an error.
if [[ -n $pg_deb ]]; then
    [[ -f $pg_libdir/quenlith.so && -f $pg_extdir/quenlith.control ]] ||
        fail "postgresql-$pg_major-quenlith's files are not where the server looks"
    (cd "$work" && LANG=C.UTF-8 LC_ALL=C.UTF-8 pg_virtualenv -t -v "$pg_major" \
        psql -X -q -At -v ON_ERROR_STOP=1 -c 'CREATE EXTENSION quenlith' \
        -c "SELECT rmb_capitals(amount, '元 正 人民币') || ' ' || rmb_amount(rmb_capitals(amount)) || ' ' || rmb_date(day)
            FROM (VALUES (1409.505, date '2026-01-15')) AS voucher(amount, day)" \
        -c "DO \$\$ DECLARE detail text; BEGIN PERFORM rmb_amount('壹仟玖圆整'); EXCEPTION WHEN invalid_text_representation THEN GET STACKED DIAGNOSTICS detail = PG_EXCEPTION_DETAIL; RAISE NOTICE 'refused: % / %', SQLERRM, detail; END \$\$" \
        -c 'DROP EXTENSION quenlith') >"$work/pg.out" 2>"$work/pg.log" ||
        { cat "$work/pg.out" "$work/pg.log"; fail "CREATE EXTENSION quenlith in a throw-away cluster"; }
    # pg_virtualenv says what it creates and drops on the same output.
    grep -qxF "人民币壹仟肆佰零玖元伍角壹分 1409.51 贰零贰陆年零壹月壹拾伍日" "$work/pg.out" ||
        fail "the installed extension's voucher query: $(cat "$work/pg.out")"
    # The error quotes the refused value; the core's reason is its detail.
    grep -qF 'refused: invalid input for rmb_amount: "壹仟玖圆整" / 系统提示：第3个字：缺少“零”' "$work/pg.log" ||
        fail "the installed extension's refusal: $(cat "$work/pg.log")"
    echo "installed postgresql-$pg_major-quenlith, CREATE EXTENSION and a voucher query: ok"
fi

# The add-in as the office finds it, in a fresh profile: a formula in headless Calc.
if [[ -n $calc_deb ]]; then
    # The office loads it with its own libraries, from its program folder.
    missing=$(LD_LIBRARY_PATH=/usr/lib/libreoffice/program ldd "$calc_dir/quenlith.uno.so" |
        grep 'not found') &&
        fail "the add-in lacks: $missing"
    calc_test=$PWD/tests/calc/calc_test.py
    (cd "$work" && HOME=$work /usr/bin/python3 "$calc_test" --installed \
        >"$work/calc.log" 2>&1) || { cat "$work/calc.log"; fail "RMBCAPITALS in the installed Calc"; }
    echo "installed libreoffice-quenlith, RMBCAPITALS(2.675) in headless Calc: ok"
fi

# The window, started by the command of the installed desktop entry.
entry=/usr/share/applications/org.quenlith.Quenlith.desktop
field() { sed -n "s/^$1=//p" "$entry" | head -1; }
command=$(field Exec | sed 's/ *%[fFuUdDnNickvm]//g')
wm_class=$(field StartupWMClass)
[[ -f /usr/share/icons/hicolor/scalable/apps/$(field Icon).svg ]] || fail "no icon named $(field Icon)"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# shellcheck disable=SC2086 # the Exec line is split into words as a launcher does
(cd / && exec $command) 2>"$work/app.log" &
app_pid=$!
window=""
for _ in $(seq 100); do
    # The window is found by the class the desktop entry names for it.
    window=$(xdotool search --onlyvisible --classname "^$wm_class\$" 2>/dev/null | head -1) || true
    [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || fail "no window of class $wm_class from '$command': $(cat "$work/app.log")"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 "123.45"
xdotool key Return
got=""
for _ in $(seq 50); do
    got=$(xclip -o -selection clipboard 2>/dev/null) && [[ $got == 壹佰贰拾叁圆肆角伍分 ]] && break
    sleep 0.1
done
[[ $got == 壹佰贰拾叁圆肆角伍分 ]] || fail "clipboard after 123.45: [$got]"
xdotool key alt+x
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid" || fail "the window exited with $?: $(cat "$work/app.log")"
app_pid=""
echo "installed window from '$command', 123.45 to the clipboard: ok"

# Remove it all again, and check that nothing of it is left.
cleanup
installed=""
trap - EXIT
for package in $added; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" &&
        fail "$package is still installed"
done
[[ ! -e /usr/bin/quenlith-cli && ! -e $entry && ! -e $fcitx5_addon_dir/quenlith.so &&
   ! -e ${pg_libdir:-/nonexistent}/quenlith.so && ! -e $calc_dir ]] ||
    fail "files left after purge"
echo "removed again: ok"
