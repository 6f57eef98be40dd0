// The one part of the encodings that differs between platforms: turning
// bytes of another encoding into UTF-8 and back. Which encoding the data is
// in, whether a row fits it and what is said about it are decided in
// encoding.h, the same everywhere; each platform gives only this converter,
// in a file of its own (byte_converter_iconv.cpp through iconv(3),
// byte_converter_win32.cpp through Windows' code pages).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith::cli {

enum class Encoding;

class ByteConverter {
public:
    virtual ~ByteConverter() = default;

    // `text`, in the converter's encoding, as UTF-8 in `buffer`. std::nullopt
    // when it is not valid there (a character cut short at its end is not),
    // with the offset of the first byte that is not in `badByte`.
    virtual std::optional<std::string_view> toUtf8(std::string_view text, std::string& buffer,
                                                   std::size_t& badByte) = 0;
    // The UTF-8 text `utf8` in the converter's encoding, in `buffer`;
    // std::nullopt when it is not valid UTF-8 or has no form there.
    virtual std::optional<std::string_view> fromUtf8(std::string_view utf8,
                                                     std::string& buffer) = 0;
    // Why the last toUtf8 refused its text when there is more to say than
    // that it is not valid (a form the platform cannot convert); empty
    // otherwise.
    virtual std::string_view refusal() const { return {}; }
};

// The converter between UTF-8 and `encoding` (never UTF-8 itself, which
// needs none). Throws std::system_error when the platform has no
// conversion for it.
std::unique_ptr<ByteConverter> OpenByteConverter(Encoding encoding);

} // namespace quenlith::cli
