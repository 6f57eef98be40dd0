#include "encoding.h"

#include <string>

namespace quenlith::cli {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<Encoding> EncodingNamed(std::string_view name) {
    if (sameName(name, "UTF-8") || sameName(name, "UTF8"))
        return Encoding::Utf8;
    if (sameName(name, "GB18030") || sameName(name, "GB-18030"))
        return Encoding::Gb18030;
    return std::nullopt;
}

std::string_view EncodingName(Encoding encoding) {
    return encoding == Encoding::Gb18030 ? "GB18030" : "UTF-8";
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
    const auto* const s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The range the second byte must lie in; it shuts out overlong
        // forms, surrogates and code points past U+10FFFF.
        unsigned low = 0x80;
        unsigned high = 0xbf;
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            low = b == 0xe0 ? 0xa0 : 0x80;
            high = b == 0xed ? 0x9f : 0xbf;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            low = b == 0xf0 ? 0x90 : 0x80;
            high = b == 0xf4 ? 0x8f : 0xbf;
        } else {
            return i;
        }
        if (i + 1 >= n || s[i + 1] < low || s[i + 1] > high)
            return i;
        for (std::size_t k = 2; k < length; ++k)
            if (i + k >= n || (s[i + k] & 0xc0) != 0x80)
                return i;
        i += length;
    }
    return std::nullopt;
}

Transcoder::Transcoder(Encoding encoding) : m_encoding(encoding) {
    if (encoding != Encoding::Utf8)
        m_converter = OpenByteConverter(encoding);
}

Transcoder::~Transcoder() = default;

std::optional<std::string_view> Transcoder::decode(std::string_view text, std::string& buffer,
                                                   std::size_t& badByte) {
    if (!m_converter)
        return text;
    return m_converter->toUtf8(text, buffer, badByte);
}

std::optional<std::string_view> Transcoder::encode(std::string_view utf8, std::string& buffer) {
    if (!m_converter)
        return utf8;
    return m_converter->fromUtf8(utf8, buffer);
}

std::string_view Transcoder::refusal() const {
    return m_converter ? m_converter->refusal() : std::string_view();
}

std::string_view WithoutMark(std::string_view text, Encoding encoding) {
    const std::string_view mark =
        encoding == Encoding::Gb18030 ? std::string_view("\x84\x31\x95\x33") : "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) == mark)
        text.remove_prefix(mark.size());
    return text;
}

std::string UndecodableMessage(Encoding encoding, std::size_t badByte, std::string_view reason) {
    std::string message = "not valid " + std::string(EncodingName(encoding)) + " at byte " +
                          std::to_string(badByte + 1);
    if (encoding == Encoding::Utf8)
        message += "; for a file in GB18030 use --encoding GB18030";
    if (!reason.empty())
        message.append("; ").append(reason);
    return message;
}

} // namespace quenlith::cli
