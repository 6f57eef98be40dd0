-- quenlith 1.1: amounts of type money.

\echo Use "ALTER EXTENSION quenlith UPDATE TO '1.1'" to load this file. \quit

-- Stable, not immutable: what a money value means in yuan depends on
-- lc_monetary (how many of its units make one), as money's own cast does.
CREATE FUNCTION rmb_capitals(amount money) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_capitals_money'
    LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION rmb_capitals(amount money, style text) RETURNS text
    AS 'MODULE_PATHNAME', 'rmb_capitals_money'
    LANGUAGE C STABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION rmb_capitals(money) IS
    'the capital numerals of an amount of money, as money converts to numeric';
COMMENT ON FUNCTION rmb_capitals(money, text) IS
    'the capital numerals of an amount of money in a style given as words (元 正 人民币)';
