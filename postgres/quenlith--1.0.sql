-- The SQL face of the quenlith module. Every function is immutable and
-- strict, and may run in parallel workers: the core keeps no state.

\echo Use "CREATE EXTENSION quenlith" to load this file. \quit

CREATE FUNCTION rmb_capitals(amount numeric) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_capitals_numeric'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_capitals(amount numeric, style text) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_capitals_numeric'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_capitals(amount double precision) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_capitals_float8'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_capitals(amount double precision, style text) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_capitals_float8'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_amount(capitals text) RETURNS numeric
    AS 'MODULE_PATHNAME', 'rmb_amount'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_date(day date) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_date'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_read_date(capitals text) RETURNS date
    AS 'MODULE_PATHNAME', 'rmb_read_date'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION rmb_capitals(numeric) IS
    'the capital numerals of an amount in yuan, rounded as round(amount, 2)';
COMMENT ON FUNCTION rmb_capitals(numeric, text) IS
    'the capital numerals of an amount in yuan in a style given as words (元 正 人民币)';
COMMENT ON FUNCTION rmb_capitals(double precision) IS
    'the capital numerals of an amount as PostgreSQL prints the double';
COMMENT ON FUNCTION rmb_capitals(double precision, text) IS
    'the capital numerals of an amount as PostgreSQL prints the double, in a style';
COMMENT ON FUNCTION rmb_amount(text) IS
    'the amount, with two decimals, of capital numerals in any style';
COMMENT ON FUNCTION rmb_date(date) IS
    'the date of issue of a cheque in capitals';
COMMENT ON FUNCTION rmb_read_date(text) IS
    'the date of a cheque''s date of issue written in capitals';
