/* The C interface of Quenlith: amounts in yuan to capital-numeral text
 * (123.45 -> 壹佰贰拾叁圆肆角伍分) and back, for C and for any language that
 * calls C (Python's ctypes, WebAssembly, database and spreadsheet add-ins).
 *
 * C99. Every text is UTF-8 and passed with its length in bytes (NUL not
 * needed); every answer goes into a buffer the caller owns (`out`, its
 * `capacity`, and `*written` for the length, no NUL added). Nothing is
 * allocated for the caller and nothing is kept between calls, so every
 * function may be called from any thread at any time. Output pointers may
 * be NULL when the caller does not want that part of the answer; a NULL
 * `text` stands for the empty text only when `length` is 0.
 *
 * Every function that can fail returns an int status (enum quenlith_status);
 * quenlith_status_message gives its Chinese message. On a failure, `out`
 * holds the message that fits the case best (the window's own words for
 * amounts, the reason and position for capital texts and styles).
 *
 *     char out[QUENLITH_CAPITALS_CAPACITY];
 *     size_t n = 0;
 *     if (quenlith_capitals("123.45", 6, '.', QUENLITH_STYLE_DEFAULT, out, sizeof out, &n)
 *         == QUENLITH_OK)
 *         printf("%.*s\n", (int)n, out);    // 壹佰贰拾叁圆肆角伍分
 */
#ifndef QUENLITH_QUENLITH_H
#define QUENLITH_QUENLITH_H

#include <stddef.h>
#include <stdint.h>

/* On Windows the functions come from quenlith.dll through its import library
 * unless the program links the static core, which says so with
 * QUENLITH_STATIC; the DLL itself is built with QUENLITH_BUILDING_DLL. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(QUENLITH_STATIC)
#define QUENLITH_API
#elif defined(QUENLITH_BUILDING_DLL)
#define QUENLITH_API __declspec(dllexport)
#else
#define QUENLITH_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define QUENLITH_API __attribute__((visibility("default")))
#else
#define QUENLITH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Outcomes. The numbers never change; later functions add codes after the
 * last one. */
enum quenlith_status {
    QUENLITH_OK = 0,
    QUENLITH_NOT_A_NUMBER = 1,  /* the text is not an amount (the window's first box) */
    QUENLITH_OTHER_FAILURE = 2, /* beyond the range of a double (the window's second box) */
    QUENLITH_OUT_OF_RANGE = 3,  /* ten trillion yuan or more, or infinite */
    QUENLITH_NOT_CAPITALS = 4,  /* reading: not a capital amount; see the reason */
    QUENLITH_NO_ROOM = 5,       /* `out` is too small; `*written` is the room needed */
    QUENLITH_BAD_STYLE = 6,     /* a style text with an unknown or conflicting word */
    QUENLITH_BAD_ARGUMENT = 7,  /* a NULL text with a length, unknown style bits, a
                                   separator that could be taken for part of a number */
    /* a year, month and day that name no day from 0001-01-01 to 9999-12-31 */
    QUENLITH_NO_SUCH_DATE = 8,
    /* reading a date: not a capital date; see the reason */
    QUENLITH_NOT_CAPITAL_DATE = 9,
    /* no amount at all: a NaN, which spreadsheets and data frames use for an
       empty cell */
    QUENLITH_MISSING_AMOUNT = 10,
    /* a cheque that cannot be printed as filled in; `out` lists why, field by field */
    QUENLITH_CHEQUE_REFUSED = 11,
    /* a cheque form template that is not one (JSON or what it says) */
    QUENLITH_BAD_TEMPLATE = 12
};

/* Writing style bits; 0 is the window's style (圆, 整, no prefix, no
 * optional 零, 整 after 角). The style text "元 正 人民币" is
 * QUENLITH_UNIT_COMMON | QUENLITH_WHOLE_EXACT | QUENLITH_PREFIX. */
enum quenlith_style_bits {
    QUENLITH_STYLE_DEFAULT = 0,
    QUENLITH_UNIT_COMMON = 1,          /* 元 instead of 圆 */
    QUENLITH_WHOLE_EXACT = 2,          /* 正 instead of 整 */
    QUENLITH_PREFIX = 4,               /* 人民币 before the text (and before 负) */
    QUENLITH_ZERO_YI = 8,              /* the optional 零 after 亿 */
    QUENLITH_ZERO_WAN = 16,            /* the optional 零 after 万 */
    QUENLITH_ZERO_UNITS = 32,          /* the optional 零 after 圆 before 角 */
    QUENLITH_ZEROS_ALL = 56,           /* every optional 零 */
    QUENLITH_NO_WHOLE_AFTER_JIAO = 64, /* 伍角 rather than 伍角整 */
    QUENLITH_ZERO_YUAN = 128,          /* 零圆伍角整 rather than 伍角整 below one yuan */
    QUENLITH_TRADITIONAL = 256,        /* 貳 參 陸 萬 億 圓 負 幣, the traditional forms */
    QUENLITH_STYLE_ALL = 511           /* every bit this version knows */
};

/* Why a capital text was refused (quenlith_reading.error). */
enum quenlith_read_error {
    QUENLITH_READ_OK = 0,
    QUENLITH_READ_EMPTY = 1,               /* nothing to read */
    QUENLITH_READ_NOT_CAPITAL = 2,         /* not a capital digit or unit: 一, 十, 0, a blank */
    QUENLITH_READ_MISSING_ZERO = 3,        /* a 零 the rules require is not there */
    QUENLITH_READ_EXTRA_ZERO = 4,          /* a 零 where the rules allow none */
    QUENLITH_READ_WHOLE_AFTER_FEN = 5,     /* 整 or 正 after 分 */
    QUENLITH_READ_MISSING_WHOLE = 6,       /* 整 or 正 missing after 圆 or 元 */
    QUENLITH_READ_UNIT_ORDER = 7,          /* a unit out of order or repeated */
    QUENLITH_READ_MISSING_DIGIT = 8,       /* a unit without its digit */
    QUENLITH_READ_MISSING_UNIT = 9,        /* a digit without its unit */
    QUENLITH_READ_MISSING_YUAN = 10,       /* an integer part without 圆 or 元 */
    QUENLITH_READ_MISPLACED = 11,          /* 人民币 anywhere but at the start */
    QUENLITH_READ_TRAILING_TEXT = 12,      /* more text after the amount has ended */
    QUENLITH_READ_OUT_OF_RANGE = 13,       /* ten trillion yuan or more */
    QUENLITH_READ_NEGATIVE_ZERO = 14,      /* 负 before an amount of zero: 负零元整 */
    QUENLITH_READ_MISPLACED_NEGATIVE = 15, /* 负 elsewhere than first or after 人民币 */
    QUENLITH_READ_INNER_BLANK = 16,        /* a blank inside the amount: 壹圆　整 */
    QUENLITH_READ_ZERO_WITH_UNIT = 17      /* a unit after a lone 零: 壹佰元零角伍分 */
};

/* Room that always suffices, in bytes: for capitals and every message but
 * that of a bad style (it quotes the word), for an amount text, for the
 * words of a style. */
#define QUENLITH_CAPITALS_CAPACITY 128
#define QUENLITH_AMOUNT_CAPACITY 32
#define QUENLITH_STYLE_CAPACITY 64

/* The library's version, such as "2.0.0". */
QUENLITH_API const char* quenlith_version(void);

/* The Chinese message of a status, NUL-terminated and static; "" for a
 * number this version does not know. */
QUENLITH_API const char* quenlith_status_message(int status);

/* ---- Writing capitals ---- */

/* The capitals of the amount typed as `text` with the one-byte decimal
 * `separator` ('.' or what quenlith_decimal_separator_from gives), as the
 * window reads it: spaces may stand around it, an exponent is allowed, and
 * the amount is rounded half up to fen. A plain decimal text (digits,
 * separator, at most two decimals) is taken exactly. On failure `out`
 * holds the window's message: QUENLITH_NOT_A_NUMBER, QUENLITH_OTHER_FAILURE,
 * QUENLITH_OUT_OF_RANGE.
 * Example: "-1409.50", '.', QUENLITH_UNIT_COMMON -> 负壹仟肆佰零玖元伍角整. */
QUENLITH_API int quenlith_capitals(const char* text, size_t length, char separator, unsigned style,
                                   char* out, size_t capacity, size_t* written);

/* The capitals of an exact decimal text: [+|-]digits[separator digits], no
 * blanks, no exponent, any number of decimals, rounded half up on the
 * digits themselves, never through a double ("2.675" -> 贰圆陆角捌分, where
 * quenlith_capitals, as the window, gives 贰圆陆角柒分). For amounts kept
 * exactly (decimal types, database numerics). Other texts:
 * QUENLITH_NOT_A_NUMBER; ten trillion yuan or more: QUENLITH_OUT_OF_RANGE. */
QUENLITH_API int quenlith_capitals_of_decimal(const char* text, size_t length, char separator,
                                              unsigned style, char* out, size_t capacity,
                                              size_t* written);

/* The capitals of an exact amount: `fen` hundredths of a yuan, negative
 * when `negative` is not 0 (zero is 零 whatever the sign). Above
 * 999999999999999 fen: QUENLITH_OUT_OF_RANGE. */
QUENLITH_API int quenlith_capitals_of_fen(uint64_t fen, int negative, unsigned style, char* out,
                                          size_t capacity, size_t* written);

/* The capitals of a double with the window's rounding to fen (2.675 is
 * 贰圆陆角柒分: its double lies below the half). NaN, the mark of an empty
 * cell: QUENLITH_MISSING_AMOUNT; infinities and magnitudes that round to
 * ten trillion or more: QUENLITH_OUT_OF_RANGE. */
QUENLITH_API int quenlith_capitals_of_double(double amount, unsigned style, char* out,
                                             size_t capacity, size_t* written);

/* The capitals of an amount as spreadsheets and bank exports write it, as
 * quenlith-cli reads its arguments, lines and CSV cells: blanks around it,
 * a sign, ¥ or ￥, 元 after it, thousands grouped by threes with ',', full
 * width digits (" 12 ", "1,234.56", "¥88", "-￥1,234.56元"). On failure
 * `out` holds the tool's reason: QUENLITH_NOT_A_NUMBER (a misplaced
 * thousands separator, two signs and an exponent each have their own
 * message), QUENLITH_OUT_OF_RANGE, QUENLITH_OTHER_FAILURE beyond a double.
 * Example: "¥1,234.56" -> 壹仟贰佰叁拾肆圆伍角陆分. */
QUENLITH_API int quenlith_capitals_of_sheet_amount(const char* text, size_t length, unsigned style,
                                                   char* out, size_t capacity, size_t* written);

/* ---- Whole columns in one call ---- */

/* The capitals of `count` amounts, for columns: what one call of
 * quenlith_capitals_of_sheet_amount gives for each text, where text i is
 * the bytes [ends[i-1], ends[i]) of `texts` (ends[-1] being 0). Answer i
 * goes into `out` after answer i-1, followed by one NUL byte, and
 * `statuses[i]` is its status; a refused amount's answer is its message.
 * It stops before the first answer that does not fit: `*done` says how many
 * were answered and `*written` how many bytes `out` holds, and the return
 * is QUENLITH_NO_ROOM when `*done` < `count` (call again with the rest),
 * otherwise QUENLITH_OK. Room for QUENLITH_CAPITALS_CAPACITY + 1 bytes an
 * amount always suffices. Ends that go back or past nothing, NULL arrays
 * with a count, and unknown style bits: QUENLITH_BAD_ARGUMENT, nothing
 * answered. */
QUENLITH_API int quenlith_capitals_of_sheet_amounts(const char* texts, const size_t* ends,
                                                    size_t count, unsigned style, int* statuses,
                                                    char* out, size_t capacity, size_t* written,
                                                    size_t* done);

/* The same for `count` doubles, each as quenlith_capitals_of_double writes
 * it (the window's rounding; NaN is QUENLITH_MISSING_AMOUNT). */
QUENLITH_API int quenlith_capitals_of_doubles(const double* amounts, size_t count, unsigned style,
                                              int* statuses, char* out, size_t capacity,
                                              size_t* written, size_t* done);

/* ---- Reading capitals back ---- */

/* What quenlith_read found. Fixed size on every platform. */
typedef struct quenlith_reading {
    uint64_t fen;      /* the magnitude in fen */
    uint64_t position; /* the character (from 1) where the text goes wrong; 0 when read */
    uint32_t style;    /* the style bits it was written in */
    int32_t negative;  /* 1 for 负, else 0 */
    int32_t error;     /* enum quenlith_read_error */
    int32_t reserved;  /* 0 */
} quenlith_reading;

/* Reads a capital text in any style, with the traditional forms 貳 陸 億
 * 萬 圓. On QUENLITH_OK `out` holds the amount with '.' and two decimals
 * ("-5.25") and `*reading` the rest; on QUENLITH_NOT_CAPITALS `out` holds the
 * reason (缺少“零”) and `reading->error`, `reading->position` say what and
 * where. `reading` may be NULL. */
QUENLITH_API int quenlith_read(const char* text, size_t length, quenlith_reading* reading,
                               char* out, size_t capacity, size_t* written);

/* What quenlith_check found beside the reading. */
enum quenlith_check_verdict {
    QUENLITH_CHECK_READ_ONLY = 0,       /* no figures to compare with: empty or blanks */
    QUENLITH_CHECK_FIGURES_REFUSED = 1, /* the figures are no amount the window writes */
    QUENLITH_CHECK_MATCHES = 2,         /* the text says the amount of the figures */
    QUENLITH_CHECK_DIFFERS = 3          /* it says another amount */
};

/* Checks the capital text `capitals` against the amount typed as
 * `figures` (read as quenlith_capitals reads it, with `separator`), as a
 * clerk checks a cheque. A refused text: QUENLITH_NOT_CAPITALS as
 * quenlith_read. Otherwise QUENLITH_OK, `*verdict` says what was found and
 * `out` holds the line to show, both amounts with `separator`:
 * 与金额数字不符：大写金额 123.46，金额数字 123.45 (or 相符), or 大写金额：123.45
 * when there are no figures. `reading` and `verdict` may be NULL. */
QUENLITH_API int quenlith_check(const char* capitals, size_t capitals_length, const char* figures,
                                size_t figures_length, char separator, quenlith_reading* reading,
                                int* verdict, char* out, size_t capacity, size_t* written);

/* ---- Styles as text ---- */

/* Parses a style written as words ("元 正 人民币", "元，零", "" for the
 * default; the grammar is in the README). On QUENLITH_OK `*style` holds the
 * bits; on QUENLITH_BAD_STYLE `*position` is the character (from 1) where
 * the bad word starts and `out` holds the message
 * (样式中第3个字符的“角整”不是样式词). */
QUENLITH_API int quenlith_parse_style(const char* text, size_t length, unsigned* style,
                                      size_t* position, char* out, size_t capacity,
                                      size_t* written);

/* The words of a style, in a fixed order ("元 人民币"; "" for 0), that
 * quenlith_parse_style reads back to the same bits. */
QUENLITH_API int quenlith_style_text(unsigned style, char* out, size_t capacity, size_t* written);

/* ---- Amount texts ---- */

/* An exact amount written with two decimals: 168032 fen -> "1680.32",
 * "-" before a negative amount that is not zero. */
QUENLITH_API int quenlith_amount_text(uint64_t fen, int negative, char separator, char* out,
                                      size_t capacity, size_t* written);

/* The separator for a locale whose decimal separator is the UTF-8 `text`,
 * by the window's rule: that byte when it is one printable ASCII byte that
 * cannot be taken for a digit, sign, exponent or blank, otherwise '.'. */
QUENLITH_API char quenlith_decimal_separator_from(const char* text, size_t length);

/* `text` without the bytes 0 to 32 at both ends, as the byte range
 * [*begin, *end) of `text`. */
QUENLITH_API void quenlith_trim(const char* text, size_t length, size_t* begin, size_t* end);

/* ---- The amount field of the window and the page ---- */

/* The most characters the amount field holds (16). */
QUENLITH_API size_t quenlith_amount_field_max_chars(void);

/* 1 when an insertion fits the amount field: `kept` characters stay (the
 * text less the selection it replaces), `inserted` come in; else 0. */
QUENLITH_API int quenlith_amount_field_fits(size_t kept, size_t inserted);

/* What a paste puts into the amount field: the first line (it ends at LF
 * or CR) without the bytes 0 to 32 at both ends, as the byte range
 * [*begin, *end) of `text`. */
QUENLITH_API void quenlith_paste_line(const char* text, size_t length, size_t* begin, size_t* end);

/* The text a paste puts into the amount field, in `out`: the paste line
 * above, and when that is no amount the field's grammar takes but a form
 * quenlith-cli takes (1,234.56, ¥1,234.56, (1,234.56), RMB 12, full-width
 * digits), its bare number with `separator` and every digit kept:
 * "¥1,234.56" -> "1234.56", "(2.675)" -> "-2.675". Any other line as it
 * is. A separator that could be taken for part of a number:
 * QUENLITH_BAD_ARGUMENT. */
QUENLITH_API int quenlith_paste_amount(const char* text, size_t length, char separator, char* out,
                                       size_t capacity, size_t* written);

/* The texts a program shows, by name, NUL-terminated and static; "" for
 * an unknown id. Every text a front end shows that is not its own control's
 * caption comes from here, so that all of them say the same. */
enum quenlith_text_id {
    QUENLITH_TEXT_REMINDER = 0,              /* the status line at start */
    QUENLITH_TEXT_NOT_A_NUMBER = 1,          /* the box for a text that is no amount */
    QUENLITH_TEXT_OTHER_FAILURE = 2,         /* the box for any other failure */
    QUENLITH_TEXT_COPIED = 3,                /* the status line after a copy */
    QUENLITH_TEXT_NOTHING_TO_COPY = 4,       /* the status line when there is no result */
    QUENLITH_TEXT_CONTACT_LINE = 5,          /* the line at the foot */
    QUENLITH_TEXT_PASTE_TOO_LONG = 6,        /* a paste that does not fit the field */
    QUENLITH_TEXT_RANGE = 7,                 /* the box for ten trillion yuan or more */
    QUENLITH_TEXT_CANNOT_OPEN_CLIPBOARD = 8, /* the box when the clipboard refuses */
    /* the words of a column's heading: 大写 added to (or taken from) the
       converted column's name, and a mode's own name for a column that has none */
    QUENLITH_TEXT_CAPITALS_WORD = 9,
    QUENLITH_TEXT_AMOUNT_WORD = 10,
    QUENLITH_TEXT_DATE_WORD = 11,
    QUENLITH_TEXT_STANDARD_STYLE = 12,        /* the label of the window's style (标准) */
    QUENLITH_TEXT_CHEQUE_DATE_CANDIDATE = 13, /* the label of a date offered for a cheque */
    QUENLITH_TEXT_EXAMPLE = 14,               /* before an example amount in an empty field */
    QUENLITH_TEXT_STYLE_LABEL = 15,           /* before a style's words */
    QUENLITH_TEXT_LOAD_FAILED = 16,           /* before why the core could not be loaded */
    /* the fields of a cheque, as its form names them */
    QUENLITH_TEXT_CHEQUE_DATE = 17,
    QUENLITH_TEXT_CHEQUE_PAYEE = 18,
    QUENLITH_TEXT_CHEQUE_AMOUNT = 19,
    QUENLITH_TEXT_CHEQUE_PURPOSE = 20,
    QUENLITH_TEXT_CHEQUE_ACCOUNT = 21,
    QUENLITH_TEXT_CHEQUE_BANK = 22,
    /* the calibration of a form: its name (alone and with its unit), and
       which way each number moves the texts */
    QUENLITH_TEXT_PRINT_OFFSET = 23,
    QUENLITH_TEXT_PRINT_OFFSET_MM = 24,
    QUENLITH_TEXT_OFFSET_RIGHT = 25,
    QUENLITH_TEXT_OFFSET_DOWN = 26,
    /* the two amounts a check compares, as its line and the fields name them */
    QUENLITH_TEXT_CHECK_CAPITALS = 27,
    QUENLITH_TEXT_CHECK_FIGURES = 28
};
QUENLITH_API const char* quenlith_text(int id);

/* ---- Cheque dates ---- */

/* Why a capital date was refused (quenlith_date_reading.error). */
enum quenlith_date_error {
    QUENLITH_DATE_OK = 0,
    QUENLITH_DATE_EMPTY = 1,          /* nothing to read */
    QUENLITH_DATE_NOT_DATE_CHAR = 2,  /* not a capital digit, 拾, 年, 月 or 日 */
    QUENLITH_DATE_YEAR_DIGITS = 3,    /* a year not written as four digits, one by one */
    QUENLITH_DATE_MISSING_NUMBER = 4, /* 月 or 日 with no number before it */
    QUENLITH_DATE_MISSING_ZERO = 5,   /* 壹月, 壹拾日, 贰拾日: no 零 in front */
    QUENLITH_DATE_EXTRA_ZERO = 6,   /* 零叁月, 零壹拾伍日: a 零 the rule does not allow */
    QUENLITH_DATE_MISSING_ONE = 7,  /* 拾伍日: 拾 without the 壹 before it */
    QUENLITH_DATE_MISSING_TEN = 8,  /* 壹伍日: a digit after a digit */
    QUENLITH_DATE_NO_YEAR_MARK = 9, /* 年 is not where the year ends */
    QUENLITH_DATE_NO_MONTH_MARK = 10, /* 月 is not where the month ends */
    QUENLITH_DATE_NO_DAY_MARK = 11,   /* 日 is not where the day ends */
    QUENLITH_DATE_TRAILING_TEXT = 12, /* more text after 日 */
    QUENLITH_DATE_NO_SUCH_YEAR = 13,  /* 零零零零年 */
    QUENLITH_DATE_NO_SUCH_MONTH = 14, /* 零月, 壹拾叁月 */
    QUENLITH_DATE_NO_SUCH_DAY = 15    /* 叁拾贰日, 零贰月叁拾日 in a common year */
};

/* The capitals of the date `year`-`month`-`day` of the Gregorian calendar
 * as the bill rules write a cheque's date of issue: the year digit by
 * digit, always four; 零 before the months 1, 2, 10 and the days 1-10, 20,
 * 30; 壹 before 拾 in the months 11, 12 and the days 11-19. A date that is
 * no day between 0001-01-01 and 9999-12-31: QUENLITH_NO_SUCH_DATE.
 * QUENLITH_CAPITALS_CAPACITY is room enough.
 * Example: 2026, 1, 15 -> 贰零贰陆年零壹月壹拾伍日. */
QUENLITH_API int quenlith_date(int year, int month, int day, char* out, size_t capacity,
                               size_t* written);

/* A 零 the bill practice accepts in front of a month or day that the rule
 * writes without one (零叁月, 零壹拾伍日): bits of
 * quenlith_date_reading.extra_zeros. */
enum quenlith_date_extra_zero {
    QUENLITH_DATE_EXTRA_ZERO_MONTH = 1,
    QUENLITH_DATE_EXTRA_ZERO_DAY = 2
};

/* What quenlith_read_date found. Fixed size on every platform. */
typedef struct quenlith_date_reading {
    uint64_t position; /* the character (from 1) where the text goes wrong; 0 when read */
    int32_t year;      /* the date read; 0 on a refusal */
    int32_t month;
    int32_t day;
    int32_t error;        /* enum quenlith_date_error */
    uint32_t extra_zeros; /* enum quenlith_date_extra_zero bits of a date read */
    int32_t reserved;     /* 0 */
} quenlith_date_reading;

/* Reads a capital date: what quenlith_date writes, with the traditional
 * forms of the digits that quenlith_read takes (貳, 陸), and with a 零 in
 * front of a month or day that the rule writes without one, which
 * `reading->extra_zeros` reports; a missing 零 or 壹 (壹月, 拾伍日) is refused.
 * On QUENLITH_OK `out` holds the ISO date ("2026-01-15") and `*reading`
 * the year, month and day; on QUENLITH_NOT_CAPITAL_DATE `out` holds the
 * reason (缺少“零”, 这个月没有这一天) and `reading->error`,
 * `reading->position` say what and where. `reading` may be NULL. */
QUENLITH_API int quenlith_read_date(const char* text, size_t length, quenlith_date_reading* reading,
                                    char* out, size_t capacity, size_t* written);

/* ---- Refusals as the programs show them ---- */

/* The line the tool and the other programs show for a text that
 * quenlith_read or quenlith_check refused, from what they put in `reading`
 * and the same text: 系统提示：第4个字：“元”后缺少“整” for 壹佰元, and for an
 * empty text, which has no character to point at, 系统提示：空行，没有大写金额.
 * "" when `reading` says the text was read; QUENLITH_BAD_ARGUMENT for a
 * reading no function made. */
QUENLITH_API int quenlith_read_refusal(const quenlith_reading* reading, const char* text,
                                       size_t length, char* out, size_t capacity, size_t* written);

/* The same for a date that quenlith_read_date refused:
 * 系统提示：第6个字：缺少“零”. */
QUENLITH_API int quenlith_date_refusal(const quenlith_date_reading* reading, char* out,
                                       size_t capacity, size_t* written);

/* ---- Cheques printed on the bank's form ---- */

/* A cheque form template is either the name of a built-in form ("转账支票",
 * "现金支票") or the template itself as JSON (the format is in the
 * README). Answers are JSON (UTF-8), with lengths in millimetres from the
 * form's top left corner ("x_mm", "y_mm", "width_mm", "height_mm") and font
 * sizes in points ("size_pt"). There is no fixed room that suffices: on
 * QUENLITH_NO_ROOM, `*written` is the room needed. */

/* The built-in templates as a JSON array of template objects, in the
 * format a user template is written in: [{"name":"转账支票",...},...]. */
QUENLITH_API int quenlith_cheque_forms(char* out, size_t capacity, size_t* written);

/* The form `form` names, read and checked, for a preview or a test print:
 * {"name":…,"width_mm":…,"height_mm":…,"first_year":…,"last_year":…,
 *  "boxes":[{"name":"收款人","content":"payee","field":"payee","x_mm":…,
 *            "y_mm":…,"width_mm":…,"height_mm":…,"align":"left",
 *            "size_pt":…,"min_size_pt":…,"columns":[…]}…],
 *  "printed":[{"kind":"line"|"rect"|"label","x_mm":…,"y_mm":…,"width_mm":…,
 *              "height_mm":…,"text":…,"size_pt":…}…],
 *  "marks":[{"x_mm":…,"y_mm":…}…]}
 * where the marks (the crosses of a test print at every box's corners) are
 * moved by the calibration offset (`offset_x_mm` right, `offset_y_mm` down).
 * QUENLITH_BAD_TEMPLATE: `out` holds the reason as text. */
QUENLITH_API int quenlith_cheque_form(const char* form, size_t form_length, double offset_x_mm,
                                      double offset_y_mm, char* out, size_t capacity,
                                      size_t* written);

/* Lays out a cheque on the form `form` names. `fields` is a JSON object of
 * strings keyed date, payee, amount, purpose, account, bank (or 出票日期,
 * 收款人, 金额, 用途, 出票人账号, 付款行名称); a missing key is an empty
 * field. The date is ISO or capitals, the amount as a bank export writes
 * it (1,234.56, ¥1234.56). QUENLITH_OK:
 *   {"texts":[{"text":"贰零贰陆年零壹月壹拾伍日","box":"出票日期",
 *              "content":"date_capitals","field":"date","x_mm":…,"y_mm":…,
 *              "width_mm":…,"height_mm":…,"box_x_mm":…,"box_y_mm":…,
 *              "box_width_mm":…,"box_height_mm":…,"size_pt":…}…]}
 * every position moved by the calibration offset; the text's rectangle is
 * drawn from its left and the top of its em box. QUENLITH_CHEQUE_REFUSED:
 *   {"refusals":[{"field":"amount","label":"金额","box":"",
 *                 "message":"金额须大于零"}…]}
 * QUENLITH_BAD_TEMPLATE: `out` holds the reason as text;
 * QUENLITH_BAD_ARGUMENT: `fields` is no JSON object of strings. */
QUENLITH_API int quenlith_cheque_layout(const char* form, size_t form_length, const char* fields,
                                        size_t fields_length, double offset_x_mm,
                                        double offset_y_mm, char* out, size_t capacity,
                                        size_t* written);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QUENLITH_QUENLITH_H */
