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

// Converts between an encoding and UTF-8 through the platform's byte
// converter; UTF-8 itself passes unchanged, with no converter at all.
class Transcoder {
public:
    // Throws std::system_error when the platform has no conversion for
    // `encoding`.
    explicit Transcoder(Encoding encoding);
    ~Transcoder();
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    Encoding encoding() const { return m_encoding; }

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
    Encoding m_encoding;
    std::unique_ptr<ByteConverter> m_converter; // none for UTF-8
};

// The text without the byte-order mark at its start, as `encoding` writes
// the mark (EF BB BF in UTF-8, 84 31 95 33 in GB18030).
std::string_view WithoutMark(std::string_view text, Encoding encoding);

// What to say of a text that could not be decoded: for UTF-8 with the hint
// to name the encoding, since that is the likely cause; with the
// converter's `reason` when it gives one.
std::string UndecodableMessage(Encoding encoding, std::size_t badByte,
                               std::string_view reason = {});

} // namespace quenlith::cli
