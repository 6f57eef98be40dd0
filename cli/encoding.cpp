#include "encoding.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace quenlith::cli {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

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

iconv_t open(const char* to, const char* from) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == kNoConversion)
        throw std::system_error(errno, std::generic_category(),
                                std::string("no conversion from ") + from + " to " + to);
    return cd;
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
    if (encoding == Encoding::Utf8)
        return;
    m_decoder = open("UTF-8", "GB18030");
    try {
        m_encoder = open("GB18030", "UTF-8");
    } catch (...) {
        iconv_close(m_decoder);
        throw;
    }
}

Transcoder::~Transcoder() {
    if (m_decoder != kNoConversion)
        iconv_close(m_decoder);
    if (m_encoder != kNoConversion)
        iconv_close(m_encoder);
}

std::optional<std::string_view> Transcoder::decode(std::string_view text, std::string& buffer,
                                                   std::size_t& badByte) {
    if (m_encoding == Encoding::Utf8)
        return text;
    return convert(m_decoder, text, buffer, badByte);
}

std::optional<std::string_view> Transcoder::encode(std::string_view utf8, std::string& buffer) {
    if (m_encoding == Encoding::Utf8)
        return utf8;
    std::size_t badByte = 0;
    return convert(m_encoder, utf8, buffer, badByte);
}

std::optional<std::string_view> Transcoder::convert(iconv_t cd, std::string_view text,
                                                    std::string& buffer, std::size_t& badByte) {
    // Either way a character at most doubles in bytes (¥ is 2 bytes in
    // UTF-8 and 4 in GB18030); more room is made should that be wrong.
    buffer.resize(2 * text.size() + 16);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data()); // iconv's signature; it does not write there
    std::size_t inLeft = text.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* out = buffer.data() + used;
        std::size_t outLeft = buffer.size() - used;
        const std::size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = static_cast<std::size_t>(out - buffer.data());
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            buffer.resize(2 * buffer.size());
            continue;
        }
        // EILSEQ, or EINVAL for a character cut short at the end.
        badByte = static_cast<std::size_t>(in - text.data());
        return std::nullopt;
    }
    return std::string_view(buffer.data(), used);
}

std::string_view WithoutMark(std::string_view text, Encoding encoding) {
    const std::string_view mark =
        encoding == Encoding::Gb18030 ? std::string_view("\x84\x31\x95\x33") : "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) == mark)
        text.remove_prefix(mark.size());
    return text;
}

std::string UndecodableMessage(Encoding encoding, std::size_t badByte) {
    std::string message = "not valid " + std::string(EncodingName(encoding)) + " at byte " +
                          std::to_string(badByte + 1);
    if (encoding == Encoding::Utf8)
        message += "; for a file in GB18030 use --encoding GB18030";
    return message;
}

} // namespace quenlith::cli
