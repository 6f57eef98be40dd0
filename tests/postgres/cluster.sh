#!/usr/bin/env bash
# Runs a command against a throw-away PostgreSQL cluster that pg_virtualenv
# starts and removes, in a database `quenlith` (UTF-8) where the extension's
# functions are loaded from the build tree.
#   cluster.sh PG_BINDIR MODULE SCRIPT COMMAND...
# PostgreSQL 15 reads control files from its own share folder only, so the
# extension's script is run with the module's path in place of
# MODULE_PATHNAME: the same functions, nothing installed into the system.
# CREATE EXTENSION itself is tried on the installed package
# (scripts/test-package.sh). The command runs with PG* set for the database.
set -euo pipefail

[[ $# -ge 4 ]] || { echo "usage: cluster.sh PG_BINDIR MODULE SCRIPT COMMAND..." >&2; exit 2; }
bindir=$1 module=$2 script=$3
shift 3
command -v pg_virtualenv >/dev/null || { echo "pg_virtualenv (postgresql-common) is needed" >&2; exit 1; }
version=$("$bindir/pg_config" --version | sed -E 's/^PostgreSQL ([0-9]+).*/\1/')

# The server runs as its own user (postgres, when this runs as root), which
# must be able to read the module.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
install -m 644 "$module" "$work/quenlith.so"
sed -e '/^\\echo /d' -e "s|MODULE_PATHNAME|$work/quenlith.so|" "$script" >"$work/load.sql"
chmod 644 "$work/load.sql"
export QUENLITH_PG_WORK=$work

# shellcheck disable=SC2016 # expanded inside the cluster's environment
LANG=C.UTF-8 LC_ALL=C.UTF-8 pg_virtualenv -v "$version" -- bash -c '
    set -euo pipefail
    createdb -T template0 -E UTF8 --locale=C.UTF-8 quenlith
    export PGDATABASE=quenlith
    psql -X -q -v ON_ERROR_STOP=1 -f "$QUENLITH_PG_WORK/load.sql"
    "$@"' cluster "$@"
