#!/usr/bin/env bash
# Runs a command against a throw-away PostgreSQL cluster that pg_virtualenv
# starts and removes, with the extension from the build tree created in a
# database `quenlith` (UTF-8).
#   cluster.sh PG_CONFIG MODULE EXTENSION_DIR COMMAND...
# The module, the control file and the script are laid out in a staging
# folder as the package installs them, and the server is pointed at it with
# Debian's extension_destdir: CREATE EXTENSION runs as it does for users,
# and nothing is installed into the system. The cluster takes a free port
# and a socket folder of its own, so that runs side by side do not meet.
# The command runs with PG* set for the database.
set -euo pipefail

[[ $# -ge 4 ]] || { echo "usage: cluster.sh PG_CONFIG MODULE EXTENSION_DIR COMMAND..." >&2; exit 2; }
pg_config=$1 module=$2 extension=$3
shift 3
command -v pg_virtualenv >/dev/null || { echo "pg_virtualenv (postgresql-common) is needed" >&2; exit 1; }
version=$("$pg_config" --version | sed -E 's/^PostgreSQL ([0-9]+).*/\1/')
grep -q extension_destdir "$("$pg_config" --sharedir)/postgresql.conf.sample" ||
    { echo "this PostgreSQL has no extension_destdir (a Debian addition)" >&2; exit 1; }

# The server runs as its own user (postgres, when this runs as root), which
# must be able to read all of it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
stage=$work/stage
install -D -m 644 "$module" "$stage$("$pg_config" --pkglibdir)/quenlith.so"
install -D -m 644 -t "$stage$("$pg_config" --sharedir)/extension" \
    "$extension/quenlith.control" "$extension"/quenlith--*.sql
chmod -R a+rX "$stage"
mkdir -m 1777 "$work/socket"
for _ in $(seq 50); do
    PGPORT=$((20000 + RANDOM % 20000))
    # Nothing answers there.
    ! (exec 3<>"/dev/tcp/127.0.0.1/$PGPORT") 2>/dev/null && break
done
export PGPORT

# shellcheck disable=SC2016 # expanded inside the cluster's environment
LANG=C.UTF-8 LC_ALL=C.UTF-8 pg_virtualenv -t -v "$version" -o "extension_destdir=$stage" \
    -o "unix_socket_directories=$work/socket" -- bash -c '
    set -euo pipefail
    createdb -T template0 -E UTF8 --locale=C.UTF-8 quenlith
    export PGDATABASE=quenlith
    psql -X -q -v ON_ERROR_STOP=1 -c "CREATE EXTENSION quenlith"
    "$@"' cluster "$@"
