#!/usr/bin/env bash
# Writes a new ABI baseline from a built libquenlith.so.2, for a deliberate
# change: additions in a minor release, anything with a new soname.
# Usage: abi/update.sh [BUILD_DIR]   (default build/ci)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/ci}
abidw --no-corpus-path --drop-private-types --headers-dir "$root/include/quenlith" \
    --out-file "$root/abi/libquenlith.so.2.abi" "$build/conversion/libquenlith.so.2"
# Paths inside the tree, so that the baseline does not name this checkout.
sed -i -e "s|path='$root/|path='|g" -e "s|comp-dir-path='[^']*'|comp-dir-path='build'|g" \
    "$root/abi/libquenlith.so.2.abi"
