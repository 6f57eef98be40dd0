#!/usr/bin/env bash
# pg_regress against the database cluster.sh prepared; shows the differences
# when the output is not the expected one.
#   regress.sh PG_REGRESS PG_BINDIR INPUTDIR OUTPUTDIR TEST...
set -euo pipefail
pg_regress=$1 bindir=$2 inputdir=$3 outputdir=$4
shift 4
rm -rf "$outputdir" && mkdir -p "$outputdir"
# The server writes nothing here; pg_regress and psql run as this user.
if ! "$pg_regress" --use-existing --dbname="$PGDATABASE" --bindir="$bindir" \
        --inputdir="$inputdir" --outputdir="$outputdir" "$@"; then
    cat "$outputdir/regression.diffs" 2>/dev/null || true
    exit 1
fi
