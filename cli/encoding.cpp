#include "encoding.h"
#include "i18n.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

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

std::optional<std::size_t> FirstInvalidGb18030(std::string_view text) {
    const auto* const s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    auto lead = [](unsigned b) { return b >= 0x81 && b <= 0xfe; };
    auto digit = [](unsigned b) { return b >= 0x30 && b <= 0x39; };
    for (std::size_t i = 0; i < n;) {
        const unsigned b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (!lead(b) || i + 1 >= n)
            return i;
        const unsigned second = s[i + 1];
        if ((second >= 0x40 && second <= 0x7e) || (second >= 0x80 && second <= 0xfe)) {
            i += 2;
            continue;
        }
        if (!digit(second) || i + 3 >= n || !lead(s[i + 2]) || !digit(s[i + 3]))
            return i;
        i += 4;
    }
    return std::nullopt;
}

bool LooksLikeUtf8(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xe0)
            return !FirstInvalidUtf8(text);
    return false;
}

std::size_t FirstNonAscii(std::string_view text) {
    std::size_t i = 0;
    // Eight bytes at a time: most of a file is ASCII.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return i;
    return text.size();
}

namespace {

// `text` without a character cut short at its end, as a read may leave
// it: the last three bytes at most, and never all of them.
std::string_view withoutCutEnd(std::string_view text, std::optional<std::size_t> bad) {
    if (bad && *bad + 4 > text.size() && *bad > 0)
        return text.substr(0, *bad);
    return text;
}

} // namespace

Transcoder::Transcoder(std::optional<Encoding> forced) {
    if (!forced)
        return;
    m_encoding = *forced;
    m_forced = true;
    m_decided = true;
    m_opened = true;
    if (*forced != Encoding::Utf8)
        m_converter = OpenByteConverter(*forced);
}

Transcoder::~Transcoder() = default;

ByteConverter* Transcoder::gb18030() {
    if (!m_opened) {
        m_opened = true;
        try {
            m_converter = OpenByteConverter(Encoding::Gb18030);
        } catch (const std::system_error&) {
            // No GB18030 here: only UTF-8 can be decided.
        }
    }
    return m_converter.get();
}

bool Transcoder::decodesAsGb18030(std::string_view text, bool cut) {
    ByteConverter* const converter = gb18030();
    if (!converter)
        return false;
    std::size_t bad = 0;
    if (converter->toUtf8(text, m_scratch, bad))
        return true;
    return cut && withoutCutEnd(text, bad).size() < text.size() &&
           converter->toUtf8(withoutCutEnd(text, bad), m_scratch, bad);
}

std::optional<Encoding> Transcoder::decide(std::string_view text, bool cut) {
    if (m_decided)
        return m_encoding;
    const auto bad = FirstInvalidUtf8(text);
    if (!bad || (cut && withoutCutEnd(text, bad).size() < text.size() &&
                 !FirstInvalidUtf8(withoutCutEnd(text, bad)))) {
        m_encoding = Encoding::Utf8;
    } else if (decodesAsGb18030(text, cut)) {
        m_encoding = Encoding::Gb18030;
    } else {
        return std::nullopt;
    }
    m_decided = true;
    return m_encoding;
}

bool Transcoder::inOtherEncoding(std::string_view text) {
    if (m_forced)
        return false;
    if (m_encoding == Encoding::Gb18030)
        return !FirstInvalidUtf8(text);
    return decodesAsGb18030(text, false);
}

std::optional<std::size_t> Transcoder::firstMisfit(std::string_view text) const {
    if (m_encoding == Encoding::Utf8)
        return FirstInvalidUtf8(text);
    const auto bad = FirstInvalidGb18030(text);
    // Whole lines only: the start of one may be the end of a character.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        if (bad && *bad < end)
            break;
        if (LooksLikeUtf8(text.substr(start, end - start)))
            return start;
    }
    return bad;
}

std::optional<std::string_view> Transcoder::decode(std::string_view text, std::string& buffer,
                                                   std::size_t& badByte) {
    if (m_encoding == Encoding::Utf8)
        return text;
    return m_converter->toUtf8(text, buffer, badByte);
}

std::optional<std::string_view> Transcoder::encode(std::string_view utf8, std::string& buffer) {
    if (m_encoding == Encoding::Utf8)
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
    const std::string byte = std::to_string(badByte + 1);
    std::string message =
        encoding == Encoding::Utf8
            ? Fill(Tr("not valid UTF-8 at byte %s; for a file in GB18030 use --encoding GB18030"),
                   {byte})
            : Fill(Tr("not valid %s at byte %s"), {EncodingName(encoding), byte});
    // Why the platform could not decode it, where it knows (a code page
    // without GB18030's four-byte sequences).
    if (!reason.empty())
        message.append("; ").append(reason);
    return message;
}

std::string ChosenMessage(Encoding encoding) {
    return Fill(Tr("the input is in %s, and so is the output (--encoding chooses another)"),
                {EncodingName(encoding)});
}

std::string MixedMessage(std::string_view place, Encoding encoding, bool decided) {
    if (!decided)
        return Fill(Tr("%s: neither UTF-8 nor GB18030; stopped here, as the encoding of the "
                       "file cannot be told (--encoding names it)"),
                    {place});
    return Fill(Tr("%s: not %s like everything before it; stopped here so that the output "
                   "is not in two encodings (--encoding names the file's encoding)"),
                {place, EncodingName(encoding)});
}

} // namespace quenlith::cli
