#!/usr/bin/env bash
# Builds the optimised programs and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/ui/quenlith "$@"
