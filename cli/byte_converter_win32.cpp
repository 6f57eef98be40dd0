// The byte converter through Windows' code pages (Windows has no iconv):
// GB18030 is code page 54936 where the system has it. Where it has only 936
// (GBK, which Wine gives and which holds what nearly every Chinese
// spreadsheet file does) the tool works in 936 and refuses a four-byte
// GB18030 sequence, saying why, rather than read it wrongly.
#include "byte_converter.h"
#include "encoding.h"

#include <windows.h>

#include <string>
#include <system_error>
#include <vector>

namespace quenlith::cli {

namespace {

constexpr UINT kGb18030 = 54936;
constexpr UINT kGbk = 936;

bool isLead(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}
bool isDigit(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x39;
}

// The length of the GB18030 character that starts at `at`: 1, 2 or 4 bytes
// as its first two bytes say; whether the rest is there and valid is for
// the code page to tell.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (!isLead(lead))
        return 1;
    if (at + 1 < text.size() && isDigit(static_cast<unsigned char>(text[at + 1])))
        return 4;
    return 2;
}

class CodePageConverter final : public ByteConverter {
public:
    explicit CodePageConverter(UINT codePage) : m_codePage(codePage) {}

    std::optional<std::string_view> toUtf8(std::string_view text, std::string& buffer,
                                           std::size_t& badByte) override {
        m_refusal = {};
        buffer.clear();
        if (text.empty())
            return std::string_view(buffer);
        const int length = static_cast<int>(text.size());
        m_wide.resize(text.size());
        const int wide = MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, text.data(), length,
                                             m_wide.data(), length);
        if (wide == 0) {
            badByte = firstBadByte(text);
            return std::nullopt;
        }
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, m_wide.data(), wide, nullptr, 0, nullptr, nullptr);
        buffer.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, m_wide.data(), wide, buffer.data(), size, nullptr, nullptr);
        return std::string_view(buffer);
    }

    std::optional<std::string_view> fromUtf8(std::string_view utf8, std::string& buffer) override {
        buffer.clear();
        if (utf8.empty())
            return std::string_view(buffer);
        const int length = static_cast<int>(utf8.size());
        m_wide.resize(utf8.size());
        const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length,
                                             m_wide.data(), length);
        if (wide == 0)
            return std::nullopt;
        // 936 puts a default character where it has no form; that must not
        // pass for the text. 54936 has a form for every character and
        // takes no such question.
        BOOL defaulted = FALSE;
        BOOL* const askDefaulted = m_codePage == kGbk ? &defaulted : nullptr;
        const DWORD flags = m_codePage == kGbk ? WC_NO_BEST_FIT_CHARS : 0;
        const int size = WideCharToMultiByte(m_codePage, flags, m_wide.data(), wide, nullptr, 0,
                                             nullptr, askDefaulted);
        buffer.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(m_codePage, flags, m_wide.data(), wide, buffer.data(), size, nullptr,
                            askDefaulted);
        if (size == 0 || defaulted)
            return std::nullopt;
        return std::string_view(buffer);
    }

    std::string_view refusal() const override { return m_refusal; }

private:
    // The offset of the first character the code page refuses, found one
    // character at a time: only a text already refused comes here.
    std::size_t firstBadByte(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = characterLength(text, i);
            if (i + length > text.size())
                return i; // cut short at the end
            if (length == 4 && m_codePage == kGbk) {
                m_refusal = "this system has only code page 936 (GBK), which has no four-byte "
                            "GB18030 sequences";
                return i;
            }
            wchar_t unit[2];
            if (MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, text.data() + i,
                                    static_cast<int>(length), unit, 2) == 0)
                return i;
            i += length;
        }
        return 0; // never: the whole text was refused
    }

    UINT m_codePage;
    std::vector<wchar_t> m_wide;
    std::string_view m_refusal;
};

} // namespace

std::unique_ptr<ByteConverter> OpenByteConverter(Encoding encoding) {
    if (encoding == Encoding::Gb18030) {
        if (IsValidCodePage(kGb18030))
            return std::make_unique<CodePageConverter>(kGb18030);
        if (IsValidCodePage(kGbk))
            return std::make_unique<CodePageConverter>(kGbk);
    }
    throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                            "no code page for " + std::string(EncodingName(encoding)));
}

} // namespace quenlith::cli
