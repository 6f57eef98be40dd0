#!/usr/bin/env bash
# Makes sure the Debian packages that a purpose needs are installed:
# installs them when run as root, otherwise prints the apt-get line to run
# and fails.  Usage: deps.sh run|test
set -euo pipefail

# Building and running the window; the font draws its Chinese texts.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev fontconfig fonts-wqy-microhei)
case ${1:-test} in
  run) ;;
  test)
    # Sanitizers and libFuzzer come with clang; Xvfb, xdotool and xclip
    # drive the real program; clang-format checks the style.
    packages+=(clang libclang-rt-14-dev clang-format libgtest-dev libbenchmark-dev
               xvfb xauth xdotool xclip)
    # The core on WebAssembly (libc++ there needs fast_float), and the page
    # driven in the system's browser by a driver that npm installs.
    packages+=(emscripten libfast-float-dev chromium)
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
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
