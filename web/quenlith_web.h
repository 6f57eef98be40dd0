// The C interface of the core for WebAssembly: plain functions over
// buffers that the caller owns, so that the JavaScript around them only
// copies bytes. Every text is UTF-8 and passed with its length.
#pragma once

#include <cstddef>

extern "C" {

// Outcome of quenlith_to_capitals and quenlith_read_capitals.
enum QuenlithStatus {
    QUENLITH_OK = 0,
    QUENLITH_NOT_A_NUMBER = 1,  // the text is not an amount (the window's first box)
    QUENLITH_OTHER_FAILURE = 2, // beyond the range of a double (the window's second box)
    QUENLITH_OUT_OF_RANGE = 3,  // ten trillion yuan or more (the range message)
    QUENLITH_NOT_CAPITALS = 4,  // reading: not a capital amount; see the message
    QUENLITH_NO_ROOM = 5,       // `out` is too small for the answer
};

// Writing style bits; 0 is the window's style (圆, 整, no prefix, no
// optional 零, 整 after 角).
enum QuenlithStyleBits {
    QUENLITH_UNIT_COMMON = 1, // 元 instead of 圆
    QUENLITH_WHOLE_EXACT = 2, // 正 instead of 整
    QUENLITH_PREFIX = 4,      // 人民币 before the text
    QUENLITH_ZERO_YI = 8,     // the optional 零 after 亿
    QUENLITH_ZERO_WAN = 16,   // the optional 零 after 万
    QUENLITH_ZERO_UNITS = 32, // the optional 零 after 圆 before 角
    QUENLITH_NO_WHOLE_AFTER_JIAO = 64,
};

// Converts the amount `text` as the window does: parsed untrimmed with the
// one-byte `separator`, written in `style`. On QUENLITH_OK the capital text
// is in `out` and its length in `*written`; otherwise `out` holds the
// message the window shows for that status.
// Example: "123.45", '.', 0 -> QUENLITH_OK, "壹佰贰拾叁圆肆角伍分".
int quenlith_to_capitals(const char* text, std::size_t length, char separator, unsigned style,
                         char* out, std::size_t capacity, std::size_t* written);

// Reads a capital text back. On QUENLITH_OK `out` holds the amount with "."
// and two decimals ("-" when negative), `*fen` its magnitude in fen and
// `*style` the style bits it was written in. On QUENLITH_NOT_CAPITALS `out`
// holds the message and `*position` the character (from 1) it points at.
int quenlith_read_capitals(const char* text, std::size_t length, char* out, std::size_t capacity,
                           std::size_t* written, double* fen, unsigned* style,
                           std::size_t* position);

// The separator for a locale whose decimal separator is the UTF-8 `text`,
// by the window's rule ("." unless one unmistakable byte).
char quenlith_decimal_separator_from(const char* text, std::size_t length);

// `text` without the bytes 0 to 32 at both ends, as the byte range
// [*begin, *end) of `text`.
void quenlith_trim(const char* text, std::size_t length, std::size_t* begin, std::size_t* end);

// The first line of a pasted text without the bytes 0 to 32 around it, as
// the byte range [*begin, *end) of `text`.
void quenlith_paste_line(const char* text, std::size_t length, std::size_t* begin,
                         std::size_t* end);

// The window's texts, NUL-terminated and static, by number:
// 0 reminder, 1 not a number, 2 other failure, 3 copied, 4 nothing to copy,
// 5 contact line, 6 paste too long, 7 range message; anything else "".
const char* quenlith_text(int id);

} // extern "C"
