// Fuzz target: any text through ReadCapitals. It must not crash; a refusal
// must name a position inside the text or just past it, with a reason in
// valid UTF-8 whatever bytes the text holds; and a text it accepts, written
// again in the style it was read in, must give the same text, up to what
// the writer never writes: the blanks and the closing 。 around it, and the
// traditional and variant forms (貳 參 叄 陸 億 萬 圓 負 幣 come back as 贰
// 叁 叁 陆 亿 万 圆 负 币).
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include "../tests/support/writer_spelling.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace quenlith;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

using quenlith_test::WriterSpelling;

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80                ? 1
                              : b >= 0xc2 && b < 0xe0 ? 2
                              : b >= 0xe0 && b < 0xf0 ? 3
                              : b >= 0xf0 && b < 0xf5 ? 4
                                                      : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80)
                return false;
        }
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CapitalReading reading = ReadCapitals(text);
    if (!reading) {
        const std::string reason = ReadErrorMessage(reading, text);
        if (reading.position == 0 || ReadErrorMessage(reading.error).empty() || reason.empty())
            broken("a refusal without a position or a reason");
        if (!validUtf8(reason))
            broken("a reason that is not valid UTF-8");
        // A character takes at least one byte, and a position may stand just
        // past the last one.
        if (reading.position > size + 1)
            broken("a refusal past the end of the text");
        return 0;
    }
    if (reading.fen > kMaxFen)
        broken("an accepted amount beyond the range");
    CapitalBuffer buffer;
    const auto again = CapitalsOfFen(reading.fen, reading.negative, reading.style, buffer);
    if (!again || *again != WriterSpelling(text))
        broken("an accepted text is not what its style writes for its amount");
    return 0;
}
