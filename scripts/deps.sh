#!/usr/bin/env bash
# Makes sure the Debian packages that a purpose needs are installed:
# installs them when run as root, otherwise prints the apt-get line to run
# and fails.  Usage: deps.sh run|test
set -euo pipefail

# Building and running the window; the font draws its Chinese texts; Qt's
# own translations put the edit boxes' menus in the user's language.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev fontconfig fonts-wqy-microhei
          qt6-translations-l10n)
# msgfmt makes the programs' translations (po/); the tests' xgettext and
# msgcmp check that they cover every text.
packages+=(gettext)
# The window notices its X11 windows destroyed by another program (the event
# layouts of <xcb/xcb.h>).
packages+=(libxcb1-dev)
# The core reads cheque form templates with nlohmann/json (headers only);
# quenlith-cheque prints through Qt Print Support, part of qt6-base-dev.
packages+=(nlohmann-json3-dev)
case ${1:-test} in
  run) ;;
  test)
    # Sanitizers and libFuzzer come with clang; Xvfb, xdotool, xclip and
    # xprop drive and watch the real program, which runs in a German locale
    # (see below); clang-format checks the style.
    packages+=(clang libclang-rt-14-dev clang-format libgtest-dev libbenchmark-dev
               xvfb xauth xdotool xclip x11-utils locales)
    # The input method's add-on: fcitx5 and its development files, and a real
    # fcitx5 typed into from an xterm.
    packages+=(fcitx5 fcitx5-modules-dev libfcitx5core-dev libfcitx5utils-dev xterm imagemagick)
    # The PostgreSQL extension: the server and its headers, and
    # pg_virtualenv for the throw-away clusters its tests run in.
    packages+=(postgresql-15 postgresql-server-dev-15 postgresql-common)
    # The Calc add-in: the office's SDK, a headless Calc and its Python
    # bridge, which the add-in's tests drive; pdftoppm draws its screenshot.
    # poppler-utils also reads the cheque PDFs back (pdftotext -bbox-layout,
    # pdffonts, pdfinfo) for the cheque tests and benchmark, the cheque
    # window's and the page's, and pdftoppm draws the PDF the cheque
    # window's preview is held against.
    packages+=(libreoffice-dev libreoffice-calc-nogui python3-uno poppler-utils)
    # The libc++ build; the checks of the packages, manual pages, desktop
    # entry and metadata; pkg-config for the library's consumer.
    packages+=(libc++-dev libc++abi-dev libfast-float-dev dpkg-dev lintian man-db groff-base
               appstream desktop-file-utils pkgconf)
    # The core on WebAssembly, and the page driven in the system's browser
    # by a driver that npm installs.
    packages+=(emscripten chromium)
    # The Windows programs: the MinGW-w64 cross compiler (posix threads) and
    # its windres for the window's resources, GoogleTest's sources to build
    # for it, Wine to run them and their tests (the window under Xvfb too),
    # NSIS for the installer and unzip to check the zip.
    packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64 nsis unzip)
    # The shared library's ABI check, the C consumer, the Python module's tests.
    packages+=(abigail-tools gcc python3 python3-pytest)
    # numpy's numbers and arrays as the Python module takes them (capitals of
    # numpy.int64 and numpy.float64, capitals_many of an array), and the
    # numpy column in bench/python_bench.py.
    packages+=(python3-numpy)
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  *) echo "usage: deps.sh run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The window's end-to-end test runs the program under de_DE.UTF-8, whose
# decimal separator is the comma; the tool's tests run it under zh_CN.UTF-8,
# where it speaks Chinese.
for locale in de_DE zh_CN; do
  if [[ ${1:-test} == test ]] && ! grep -qix "$locale.utf-\\?8" <<<"$(locale -a 2>/dev/null)"; then
    if [[ $(id -u) -eq 0 ]]; then
      echo "Generating the locale $locale.UTF-8"
      # Status 1 only reports warnings about the locale's sources.
      localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8" || [[ $? -eq 1 ]]
    else
      echo "Missing the locale $locale.UTF-8. Generate it with:" >&2
      echo "  sudo localedef -i $locale -c -f UTF-8 $locale.UTF-8" >&2
      exit 1
    fi
  fi
done
