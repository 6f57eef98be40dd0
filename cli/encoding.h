// The character encoding of the data on standard input and output. The
// tool works in UTF-8; files from Windows spreadsheets often come in
// GB18030, which the platform's byte converter (byte_converter.h) turns into
// UTF-8 and back, one line or cell at a time so that a bad byte is reported
// where it stands. Everything here but that converter is the same on every
// platform.
#pragma once

#include "byte_converter.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith::cli {

enum class Encoding {
    Utf8,
    Gb18030,
};

// The encoding of a name as the user writes it: GB18030 or UTF-8, in any
// case, with or without the hyphen; std::nullopt for any other.
std::optional<Encoding> EncodingNamed(std::string_view name);

// The name to show: "GB18030" or "UTF-8".
std::string_view EncodingName(Encoding encoding);

// The offset of the first byte of `text` that does not belong to well-formed
// UTF-8 (overlong forms, surrogates and code points past U+10FFFF are not),
// std::nullopt when all of it does.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// The offset of the first byte of `text` that is not in one of GB18030's
// forms (one byte below 80, two bytes 81-FE 40-7E|80-FE, four bytes
// 81-FE 30-39 81-FE 30-39), std::nullopt when all of it is. The forms
// alone, without asking which of them are assigned.
std::optional<std::size_t> FirstInvalidGb18030(std::string_view text);

// Whether `text` reads as UTF-8 rather than GB18030, which it may also be:
// valid UTF-8 with a character of three bytes or more, as every Chinese
// character is; GB18030 text is seldom that over a whole line.
bool LooksLikeUtf8(std::string_view text);

// The offset of the first byte of `text` that is not ASCII, or its size.
std::size_t FirstNonAscii(std::string_view text);

// Converts between an encoding and UTF-8 through the platform's byte
// converter; UTF-8 itself passes unchanged, with no converter at all.
//
// Without --encoding the encoding is decided from the input's first text
// that is not ASCII (decide()): UTF-8 when that text is UTF-8 (a
// byte-order mark or not), else GB18030 when it decodes as GB18030, which
// is what spreadsheets on Chinese Windows save. Until then it is UTF-8, and
// it is settled as UTF-8 before anything that is not ASCII is written
// (settle()); whatever comes later in the other encoding (inOtherEncoding)
// ends the run, so that no output is ever in two encodings.
class Transcoder {
public:
    // `forced`: the encoding --encoding names, or std::nullopt to decide it.
    // Throws std::system_error when the platform has no conversion for a
    // forced encoding.
    explicit Transcoder(std::optional<Encoding> forced);
    ~Transcoder();
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    Encoding encoding() const { return m_encoding; }
    bool forced() const { return m_forced; }
    // Whether the encoding is known: forced, decided or settled.
    bool decided() const { return m_decided; }

    // Decides from `text`, the first text of the input with a byte that is
    // not ASCII, up to the end of its line; `cut` when only its start was
    // read (it may end inside a character). Returns the encoding chosen, or
    // std::nullopt when the text is valid in neither encoding and so
    // decides nothing. Called once decided, it only returns the encoding.
    std::optional<Encoding> decide(std::string_view text, bool cut);
    // UTF-8 unless decided: before the first text that is not ASCII is
    // written, which fixes the encoding of the output.
    void settle() { m_decided = true; }
    // Whether `text`, which is not valid in the encoding decided, is valid
    // in the other: the sign of a file in two encodings. Never for a forced
    // encoding, whose bad texts are only bad.
    bool inOtherEncoding(std::string_view text);
    // The offset of the first byte of `text` that does not fit the
    // encoding, std::nullopt when all do: for GB18030, the first byte out of
    // its forms, or the start of a whole line that LooksLikeUtf8.
    std::optional<std::size_t> firstMisfit(std::string_view text) const;

    // `text` in UTF-8: itself, or its conversion in `buffer`. std::nullopt
    // when it is not valid in the encoding, with the offset of the first
    // byte that is not in `badByte`.
    std::optional<std::string_view> decode(std::string_view text, std::string& buffer,
                                           std::size_t& badByte);
    // The UTF-8 text `utf8` in the encoding: itself, or its conversion in
    // `buffer`. Every character has a form in GB18030, so only text that is
    // not valid UTF-8 gives std::nullopt.
    std::optional<std::string_view> encode(std::string_view utf8, std::string& buffer);
    // Why the last decode refused its text, when the platform's converter
    // has more to say than that it is not valid; empty otherwise.
    std::string_view refusal() const;

private:
    // The GB18030 converter, opened when first needed; null when the
    // platform has none, and nothing is then read as GB18030 unless forced.
    ByteConverter* gb18030();
    bool decodesAsGb18030(std::string_view text, bool cut);

    Encoding m_encoding = Encoding::Utf8;
    bool m_forced = false;
    bool m_decided = false;
    bool m_opened = false;
    std::unique_ptr<ByteConverter> m_converter;
    std::string m_scratch;
};

// The text without the byte-order mark at its start, as `encoding` writes
// the mark (EF BB BF in UTF-8, 84 31 95 33 in GB18030).
std::string_view WithoutMark(std::string_view text, Encoding encoding);

// What to say of a text that could not be decoded: for UTF-8 with the hint
// to name the encoding, since that is the likely cause; with the
// converter's `reason` when it gives one.
std::string UndecodableMessage(Encoding encoding, std::size_t badByte,
                               std::string_view reason = {});

// What to say when the encoding is decided as GB18030: the output follows.
std::string ChosenMessage(Encoding encoding);

// What to say when the run stops at `place` ("line 7", "row 7"), which is
// not valid in `encoding`, that of everything before it; or, when
// `decided` is false, is valid in neither encoding.
std::string MixedMessage(std::string_view place, Encoding encoding, bool decided);

} // namespace quenlith::cli
