#!/usr/bin/env bash
# Times the PostgreSQL extension inside a real server: 200,000 realistic
# random amounts (bench/amounts.h, seeded) in a numeric(15,2) column, and
#   sum(length(x::text))                 numeric's own output, the floor
#   sum(length(rmb_capitals(x)))         the extension
#   sum(length(plpgsql_capitals(x)))     a PL/pgSQL function as finance
#                                        schemas carry one (below)
# and reading back, sum(rmb_amount(c)) against sum(t::numeric) on the same
# amounts as text. Runs alternate in one session, single process (no
# parallel workers, no JIT); prints the median of RUNS runs of each in ms
# and the ratios. Targets: rmb_capitals within 1.5x of x::text, and 8x
# faster than the PL/pgSQL function or more.
# Usage: bench/postgres_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
runs=${2:-7}
count=200000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
"$build/bench/make_amounts" "$count" >"$work/amounts" 2>/dev/null
chmod 644 "$work/amounts"

cat >"$work/bench.sql" <<SQL
\\set ON_ERROR_STOP 1
SET max_parallel_workers_per_gather = 0;
SET jit = off;
CREATE TABLE amounts (id serial, x numeric(15, 2), t text, c text);
\\copy amounts (t) FROM '$work/amounts'
UPDATE amounts SET x = t::numeric;
UPDATE amounts SET c = rmb_capitals(x);
VACUUM ANALYZE amounts;

-- The baseline: capitals as a hand-written PL/pgSQL function does them,
-- digit by digit with a unit each, then the zeros squeezed out by
-- replace(). Only this benchmark uses it; the extension calls the core.
CREATE FUNCTION plpgsql_capitals(amount numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS \$\$
DECLARE
    digits constant text := '零壹贰叁肆伍陆柒捌玖';
    units constant text := '分角圆拾佰仟万拾佰仟亿拾佰仟万';
    fen text := (abs(round(amount, 2)) * 100)::bigint::text;
    n int := length(fen);
    result text := '';
    d int;
BEGIN
    IF amount IS NULL THEN RETURN NULL; END IF;
    IF abs(round(amount, 2)) >= 10000000000000 THEN RAISE EXCEPTION 'amount out of range'; END IF;
    IF fen = '0' THEN RETURN '零圆整'; END IF;
    FOR i IN 1..n LOOP
        d := substr(fen, i, 1)::int;
        result := result || substr(digits, d + 1, 1) || substr(units, n - i + 1, 1);
    END LOOP;
    result := regexp_replace(result, '零[拾佰仟]', '零', 'g');
    result := regexp_replace(result, '零+', '零', 'g');
    result := replace(result, '零亿', '亿');
    result := replace(result, '零万', '万');
    result := replace(result, '亿万', '亿');
    result := replace(result, '零圆', '圆');
    result := replace(result, '零角', '零');
    result := regexp_replace(result, '零分$', '');
    result := regexp_replace(result, '零$', '');
    IF result LIKE '圆%' THEN result := substr(result, 2); END IF;
    IF result LIKE '%圆' OR result LIKE '%角' THEN result := result || '整'; END IF;
    IF amount < 0 THEN result := '负' || result; END IF;
    RETURN result;
END \$\$;

CREATE FUNCTION timed(query text) RETURNS float8 LANGUAGE plpgsql AS \$\$
DECLARE
    started timestamptz;
    ignored numeric;
BEGIN
    started := clock_timestamp();
    EXECUTE query INTO ignored;
    RETURN extract(epoch FROM clock_timestamp() - started) * 1000;
END \$\$;

CREATE TEMP TABLE times (query text, run int, ms float8);
DO \$\$
BEGIN
    FOR run IN 0..$runs LOOP -- run 0 warms the caches and is dropped
        INSERT INTO times VALUES
            ('x::text', run, timed('SELECT sum(length(x::text)) FROM amounts')),
            ('rmb_capitals', run, timed('SELECT sum(length(rmb_capitals(x))) FROM amounts')),
            ('plpgsql', run, timed('SELECT sum(length(plpgsql_capitals(x))) FROM amounts')),
            ('t::numeric', run, timed('SELECT sum(t::numeric) FROM amounts')),
            ('rmb_amount', run, timed('SELECT sum(rmb_amount(c)) FROM amounts'));
    END LOOP;
END \$\$;

\\pset footer off
-- Where the baseline writes otherwise: zero is a convention (零 or
-- 零圆整); the rest are its mistakes.
SELECT count(*) AS amounts,
       count(*) FILTER (WHERE rmb_amount(c) <> x) AS read_back_wrong,
       count(*) FILTER (WHERE plpgsql_capitals(x) <> c AND x = 0) AS plpgsql_differs_on_zero,
       count(*) FILTER (WHERE plpgsql_capitals(x) <> c AND x <> 0) AS plpgsql_differs_otherwise
FROM amounts;
SELECT x, c AS rmb_capitals, plpgsql_capitals(x) FROM amounts
WHERE plpgsql_capitals(x) <> c AND x <> 0 ORDER BY id LIMIT 3;
WITH medians AS (
    SELECT query, percentile_disc(0.5) WITHIN GROUP (ORDER BY ms) AS ms
    FROM times WHERE run > 0 GROUP BY query)
SELECT query, round(ms::numeric, 1) AS median_ms,
       round((ms * 1e6 / $count)::numeric) AS ns_per_row
FROM medians ORDER BY ms;
WITH m AS (
    SELECT query, percentile_disc(0.5) WITHIN GROUP (ORDER BY ms) AS ms
    FROM times WHERE run > 0 GROUP BY query)
SELECT round(((SELECT ms FROM m WHERE query = 'rmb_capitals') /
              (SELECT ms FROM m WHERE query = 'x::text'))::numeric, 2) AS "rmb_capitals / x::text (aim <= 1.5)",
       round(((SELECT ms FROM m WHERE query = 'plpgsql') /
              (SELECT ms FROM m WHERE query = 'rmb_capitals'))::numeric, 1) AS "plpgsql / rmb_capitals (aim >= 8)",
       round(((SELECT ms FROM m WHERE query = 'rmb_amount') /
              (SELECT ms FROM m WHERE query = 't::numeric'))::numeric, 2) AS "rmb_amount / t::numeric";
SQL
chmod 644 "$work/bench.sql"
echo "PostgreSQL $(pg_config --version | awk '{print $2}'), $count amounts, median of $runs runs"
bash tests/postgres/cluster.sh "$(command -v pg_config)" "$build/postgres/quenlith.so" postgres \
    psql -X -q -f "$work/bench.sql" 2>&1 | grep -v '^Creating new\|^Dropping cluster'
