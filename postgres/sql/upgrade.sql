-- A database that has quenlith 1.0 updates to 1.1 and gains money.

DROP EXTENSION quenlith;
CREATE EXTENSION quenlith VERSION '1.0';
SELECT extversion FROM pg_extension WHERE extname = 'quenlith';
SELECT rmb_capitals('1234.56'::money);
ALTER EXTENSION quenlith UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'quenlith';
SET lc_monetary = 'C';
SELECT rmb_capitals('1234.56'::money), rmb_capitals('-0.05'::money, '元 正');
-- The functions 1.0 had answer as before.
SELECT rmb_capitals(1234.56), rmb_amount('壹仟贰佰叁拾肆圆伍角陆分');
-- A new database gets 1.1 at once, with the functions the update gives.
CREATE TEMP TABLE updated AS
SELECT p.oid::regprocedure::text AS function, provolatile, proisstrict, proparallel,
       obj_description(p.oid, 'pg_proc') AS comment
FROM pg_proc p WHERE proname LIKE 'rmb%';
DROP EXTENSION quenlith;
CREATE EXTENSION quenlith;
SELECT extversion FROM pg_extension WHERE extname = 'quenlith';
CREATE TEMP TABLE created AS
SELECT p.oid::regprocedure::text AS function, provolatile, proisstrict, proparallel,
       obj_description(p.oid, 'pg_proc') AS comment
FROM pg_proc p WHERE proname LIKE 'rmb%';
SELECT (SELECT count(*) FROM updated) AS functions,
       (SELECT count(*) FROM (TABLE updated EXCEPT TABLE created) AS d) AS only_updated,
       (SELECT count(*) FROM (TABLE created EXCEPT TABLE updated) AS d) AS only_created;
