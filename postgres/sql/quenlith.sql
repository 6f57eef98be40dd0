-- The extension's functions as a finance schema calls them.

SET DateStyle = ISO;

-- What a statement gives: its one value, or its SQLSTATE, message and detail.
CREATE FUNCTION outcome(statement text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    result text;
    detail text;
BEGIN
    EXECUTE statement INTO result;
    RETURN result;
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS detail = PG_EXCEPTION_DETAIL;
    RETURN SQLSTATE || ' ' || SQLERRM || coalesce(' / ' || nullif(detail, ''), '');
END $$;

-- Every function is strict and parallel safe, and immutable but for money's,
-- whose value in yuan depends on lc_monetary.
SELECT p.oid::regprocedure AS function, provolatile, proisstrict, proparallel
FROM pg_proc p WHERE proname LIKE 'rmb%' ORDER BY 1::text;

-- ---- numeric: exact, rounded as round(x, 2) rounds ----
SELECT amount, round(amount, 2) AS rounded, rmb_capitals(amount)
FROM (VALUES (0), (0.004), (-0.004), (0.005), (-0.005), (0.01), (0.1), (0.10), (0.5),
             (1.005), (-1.005), (1.995), (2.675), (10), (10.10), (100.01), (1680.32),
             (-1409.505), (1000000), (100001000), (107000.53), (100000000.01),
             (1010101010.10), (9999999999999.99), (9999999999999.994),
             (0.000000000000000000000000000001), (1.00000000000000000000000000005),
             -- a double would round these the other way
             (2.67499999999999999), (-0.00499999999999999999), (1234567.8949999999999))
     AS t(amount);

-- numeric(15,2) columns as ledgers keep them.
CREATE TABLE voucher (id int PRIMARY KEY, payee text, amount numeric(15, 2), issued date);
INSERT INTO voucher VALUES
    (1, '华东材料', 123.45, '2026-01-15'), (2, '退款', -5.25, '2026-10-20'),
    (3, '办公用品', 0.50, '2026-03-10'), (4, '设备', 100001000.00, '2026-12-31'),
    (5, '未定', NULL, NULL);
SELECT id, payee, amount, rmb_capitals(amount, '元 正 人民币') AS capitals,
       rmb_date(issued) AS issued
FROM voucher ORDER BY id;

-- ---- styles, as words ----
SELECT style, rmb_capitals(107000.50, style) AS "107000.50", rmb_capitals(0.05, style) AS "0.05"
FROM (VALUES (''), ('元'), ('正'), ('人民币'), ('零'), ('亿零 万零'), ('圆零'), ('角无整'),
             ('零圆'), ('元，零、人民币'), ('元　正'), ('繁体 人民币')) AS t(style);

-- ---- double precision: the value as PostgreSQL prints it, then as numeric ----
SET extra_float_digits = 0; -- a session setting does not change the answers
SELECT amount::text AS printed, rmb_capitals(amount), rmb_capitals(amount::text::numeric) AS as_numeric
FROM (VALUES (1.005::float8), (2.675), (0.1::float8 + 0.2), (-0), (5e-05), (1e-300),
             (123456789.125), (9999999999999.99), (-1409.505)) AS t(amount);
RESET extra_float_digits;
-- Integers, bigint sums among them, are exact through double precision.
SELECT rmb_capitals(100), rmb_capitals(9007199254740::bigint * 1), rmb_capitals(sum(x))
FROM generate_series(1, 100) AS x;

-- ---- money: as money itself converts to numeric ----
SET lc_monetary = 'C';
SELECT amount, rmb_capitals(amount), rmb_capitals(amount, '元 正 人民币') AS styled
FROM (VALUES ('1234.56'::money), ('-5.25'), ('0'), ('0.01'), ('100001000'),
             ('9999999999999.99')) AS t(amount);
SELECT outcome('SELECT rmb_capitals(''10000000000000''::money)'),
       outcome('SELECT rmb_capitals(''1''::money, ''块'')');
RESET lc_monetary;

-- ---- rmb_amount: capitals in any style back to numeric(_, 2) ----
SELECT capitals, rmb_amount(capitals), scale(rmb_amount(capitals))
FROM (VALUES ('壹佰贰拾叁圆肆角伍分'), ('人民币壹仟陆佰捌拾元零叁角贰分'), ('负伍圆贰角伍分'),
             ('零'), ('零元整'), ('伍角'), ('壹萬陸仟肆佰零玖圓零貳分'), ('　人民幣參佰圓整。'),
             ('玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分'))
     AS t(capitals);

-- Written and read back: the amount rounded, in every style bit.
SELECT style, count(*) AS amounts,
       count(*) FILTER (WHERE rmb_amount(rmb_capitals(x, style)) <> round(x, 2)) AS wrong
FROM (SELECT setseed(0.5)) AS seed,
     LATERAL (SELECT round(((random() - 0.3) * 10 ^ (random() * 14 - 1))::numeric, 3 + (random() * 3)::int) AS x
              FROM generate_series(1, 20000)) AS amounts,
     (VALUES (''), ('元 正 人民币'), ('零'), ('角无整 零圆'), ('繁体 元')) AS styles(style)
WHERE abs(round(x, 2)) < 10000000000000
GROUP BY style ORDER BY style;

-- ---- cheque dates ----
SELECT day, rmb_date(day), rmb_read_date(rmb_date(day)) = day AS back
FROM (VALUES ('2026-01-15'::date), ('2026-10-20'), ('2026-03-10'), ('2026-12-31'),
             ('2026-11-11'), ('0001-01-01'), ('9999-12-31'), ('2024-02-29')) AS t(day);
-- Every day of the calendar, there and back.
SELECT count(*) AS days, count(*) FILTER (WHERE rmb_read_date(rmb_date(d)) <> d) AS wrong
FROM generate_series('0001-01-01'::date, '9999-12-31'::date, '1 day') AS s(t), LATERAL (SELECT t::date) AS c(d);

-- ---- errors: SQLSTATE and the core's message ----
SELECT statement, outcome(statement)
FROM (VALUES ('SELECT rmb_capitals(10000000000000)'),
             ('SELECT rmb_capitals(9999999999999.995)'),
             ('SELECT rmb_capitals(-1e100::numeric)'),
             ('SELECT rmb_capitals(''NaN''::numeric)'),
             ('SELECT rmb_capitals(''Infinity''::numeric)'),
             ('SELECT rmb_capitals(''-Infinity''::float8)'),
             ('SELECT rmb_capitals(''NaN''::float8)'),
             ('SELECT rmb_capitals(1e15::float8)'),
             ('SELECT rmb_capitals(1, ''元 块'')'),
             ('SELECT rmb_capitals(1::float8, ''圆 元'')'),
             ('SELECT rmb_capitals(1, ''整，正'')'),
             ('SELECT rmb_amount('''')'),
             ('SELECT rmb_amount(''壹仟玖圆整'')'),
             ('SELECT rmb_amount(''壹佰元'')'),
             ('SELECT rmb_amount(''伍分整'')'),
             ('SELECT rmb_amount(''壹拾一圆整'')'),
             ('SELECT rmb_amount(''壹圆　整'')'),
             ('SELECT rmb_amount(''123.45'')'),
             ('SELECT rmb_amount(''壹拾万亿圆整'')'),
             ('SELECT rmb_read_date(''贰零贰陆年壹月壹拾伍日'')'),
             ('SELECT rmb_read_date(''贰零贰陆年零贰月叁拾日'')'),
             ('SELECT rmb_read_date(''零零零零年零壹月零壹日'')'),
             ('SELECT rmb_read_date(''2026-01-15'')'),
             ('SELECT rmb_read_date('''')'),
             ('SELECT rmb_date(''infinity'')'),
             ('SELECT rmb_date(''0044-03-15 BC'')'),
             ('SELECT rmb_date(''10000-01-01'')')) AS t(statement);

-- A bulk UPDATE stops at the row whose value the error quotes, with the
-- reason and where in the value as the detail.
CREATE TABLE received (id int PRIMARY KEY, capitals text, amount numeric);
INSERT INTO received VALUES (1, '壹佰圆整', NULL), (2, '壹佰元', NULL), (3, '伍角', NULL);
UPDATE received SET amount = rmb_amount(capitals);
UPDATE received SET capitals = rmb_capitals(id, '元 块');
DROP TABLE received;

-- Long texts are refused without being read whole, huge numbers too; the
-- error quotes their start.
SELECT outcome('SELECT rmb_amount(''壹圆整'' || repeat(''整'', 1000000))'),
       outcome('SELECT rmb_amount(repeat(''壹'', 1000000))'),
       outcome('SELECT rmb_capitals((''1'' || repeat(''0'', 100000))::numeric)'),
       outcome('SELECT rmb_read_date(repeat(''贰'', 1000000))');

-- ---- NULL in, NULL out ----
SELECT rmb_capitals(NULL::numeric) IS NULL AS a, rmb_capitals(1, NULL) IS NULL AS b,
       rmb_capitals(NULL::float8, '元') IS NULL AS c, rmb_amount(NULL) IS NULL AS d,
       rmb_date(NULL) IS NULL AS e, rmb_read_date(NULL) IS NULL AS f;

-- ---- in parallel workers: the same answers, and their errors ----
CREATE TABLE ledger AS
SELECT n AS id, round(((random() - 0.2) * 10 ^ (random() * 13))::numeric, 2) AS amount
FROM (SELECT setseed(0.25)) AS seed, generate_series(1, 50000) AS n;
ANALYZE ledger;
CREATE TABLE serial_answers AS
SELECT id, rmb_capitals(amount) AS capitals, rmb_amount(rmb_capitals(amount, '元 零')) AS back
FROM ledger;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 2;
SET force_parallel_mode = on;
EXPLAIN (COSTS OFF)
SELECT id, rmb_capitals(amount), rmb_amount(rmb_capitals(amount, '元 零')) FROM ledger;
CREATE TEMP TABLE parallel_answers AS
SELECT id, rmb_capitals(amount) AS capitals, rmb_amount(rmb_capitals(amount, '元 零')) AS back
FROM ledger;
SELECT count(*) AS rows,
       count(*) FILTER (WHERE p.capitals IS DISTINCT FROM s.capitals OR p.back IS DISTINCT FROM s.back) AS differ,
       count(*) FILTER (WHERE p.back <> l.amount) AS wrong
FROM parallel_answers p JOIN serial_answers s USING (id) JOIN ledger l USING (id);
SELECT sum(length(rmb_capitals(amount))) AS parallel_sum FROM ledger;
SELECT sum(length(capitals)) AS serial_sum FROM serial_answers;
-- An error in a worker reaches the client as it is (the leader only gathers).
SET parallel_leader_participation = off;
SELECT count(rmb_capitals(amount, CASE WHEN id = 49999 THEN '块' ELSE '' END)) FROM ledger;
RESET ALL;

-- ---- mutated texts: every one read or refused with one of its codes ----
CREATE TABLE mutation_results (accepted bool, code text, capitals text, amount numeric);
DO $$
DECLARE
    pool text[] := string_to_array('零壹贰叁肆伍陆柒捌玖拾佰仟万亿圆元角分整正负人民币貳參叄陸億萬圓負幣一二十两〇0 9.　。,，', NULL);
    styles text[] := ARRAY['', '元 正 人民币', '零', '角无整', '零圆 元', '亿零'];
    t text; at int; what int; read numeric; code text;
BEGIN
    PERFORM setseed(0.125);
    FOR i IN 1..100000 LOOP
        t := rmb_capitals(round(((random() - 0.3) * 10 ^ (random() * 13))::numeric, 2),
                          styles[1 + floor(random() * 6)::int]);
        FOR k IN 1..1 + floor(random() * 3)::int LOOP
            at := 1 + floor(random() * (length(t) + 1))::int;
            what := floor(random() * 4)::int;
            IF what = 0 THEN      -- replace a character
                t := overlay(t PLACING pool[1 + floor(random() * array_length(pool, 1))::int] FROM at FOR 1);
            ELSIF what = 1 THEN   -- drop one
                t := overlay(t PLACING '' FROM at FOR 1);
            ELSIF what = 2 THEN   -- put one in
                t := overlay(t PLACING pool[1 + floor(random() * array_length(pool, 1))::int] FROM at FOR 0);
            ELSE                  -- swap two neighbours
                t := overlay(t PLACING reverse(substr(t, at, 2)) FROM at FOR 2);
            END IF;
        END LOOP;
        BEGIN
            read := rmb_amount(t);
            INSERT INTO mutation_results VALUES (true, NULL, t, read);
        EXCEPTION WHEN OTHERS THEN
            GET STACKED DIAGNOSTICS code = RETURNED_SQLSTATE;
            INSERT INTO mutation_results VALUES (false, code, t, NULL);
        END;
    END LOOP;
END $$;
SELECT count(*) AS texts, count(*) FILTER (WHERE accepted) > 1000 AS many_read,
       count(*) FILTER (WHERE NOT accepted) > 1000 AS many_refused,
       array_agg(DISTINCT code) FILTER (WHERE code IS NOT NULL) AS codes,
       -- what is read is written again and read back to the same amount
       count(*) FILTER (WHERE accepted AND rmb_amount(rmb_capitals(amount)) <> amount) AS wrong
FROM mutation_results;
-- The same texts as cheque dates and as styles: refused, never a crash.
SELECT count(*) FILTER (WHERE outcome(format('SELECT rmb_read_date(%L)', capitals)) !~ '^(\d{4}-\d\d-\d\d|22P02 |22008 )') AS unexpected_dates,
       count(*) FILTER (WHERE outcome(format('SELECT rmb_capitals(1, %L)', capitals)) !~ '^(\S+|22023 .*)$') AS unexpected_styles
FROM (SELECT capitals FROM mutation_results LIMIT 20000) AS t;

-- ---- a database in EUC_CN: texts cross between it and the core's UTF-8 ----
CREATE DATABASE quenlith_euc_cn ENCODING 'EUC_CN' TEMPLATE template0 LC_COLLATE 'C' LC_CTYPE 'C';
\c quenlith_euc_cn
CREATE EXTENSION quenlith;
SET client_encoding = 'UTF8';
SET DateStyle = ISO;
SELECT rmb_capitals(107000.53, '元，零、人民币'), rmb_amount('壹万陆仟肆佰零玖圆零贰分'),
       rmb_date('2026-01-15'), rmb_read_date('贰零贰陆年零壹月壹拾伍日');
SELECT convert_to(rmb_capitals(1.5), 'EUC_CN') = convert_to('壹圆伍角整', 'EUC_CN') AS stored_in_euc_cn;
SELECT rmb_amount('壹仟玖圆整');
SELECT rmb_capitals(1, '元 块');
