// The byte converter through iconv(3): part of the C library on glibc, a
// library of its own elsewhere.
#include "byte_converter.h"
#include "encoding.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace quenlith::cli {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

iconv_t open(const char* to, const char* from) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == kNoConversion)
        throw std::system_error(errno, std::generic_category(),
                                std::string("no conversion from ") + from + " to " + to);
    return cd;
}

std::optional<std::string_view> convert(iconv_t cd, std::string_view text, std::string& buffer,
                                        std::size_t& badByte) {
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

class IconvConverter final : public ByteConverter {
public:
    explicit IconvConverter(const char* name) : m_decoder(open("UTF-8", name)) {
        try {
            m_encoder = open(name, "UTF-8");
        } catch (...) {
            iconv_close(m_decoder);
            throw;
        }
    }
    ~IconvConverter() override {
        iconv_close(m_decoder);
        iconv_close(m_encoder);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    std::optional<std::string_view> toUtf8(std::string_view text, std::string& buffer,
                                           std::size_t& badByte) override {
        return convert(m_decoder, text, buffer, badByte);
    }
    std::optional<std::string_view> fromUtf8(std::string_view utf8, std::string& buffer) override {
        std::size_t badByte = 0;
        return convert(m_encoder, utf8, buffer, badByte);
    }

private:
    iconv_t m_decoder;
    iconv_t m_encoder = kNoConversion;
};

} // namespace

std::unique_ptr<ByteConverter> OpenByteConverter(Encoding encoding) {
    return std::make_unique<IconvConverter>(std::string(EncodingName(encoding)).c_str());
}

} // namespace quenlith::cli
