// Fuzz target: any text through ReadCapitals. It must not crash; a refusal
// must name a position inside the text or just past it; and a text it
// accepts, written again in the style it was read in, must give the same
// text, up to what the writer never writes: the traditional forms (貳 陸
// 億 萬 圓 come back as 贰 陆 亿 万 圆) and the long zero forms (零圆整
// comes back as 零).
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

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

// The text as the writer would spell it: the traditional forms replaced,
// and a zero written 零 only when the text is one of the spellings of zero
// (零, 零圆整 and its 元 and 正 forms), with 人民币 where the style says.
std::string writerSpelling(std::string_view text, const CapitalReading& reading) {
    constexpr std::array<std::array<std::string_view, 2>, 5> kTraditional = {{
        {"貳", "贰"},
        {"陸", "陆"},
        {"億", "亿"},
        {"萬", "万"},
        {"圓", "圆"},
    }};
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        std::string_view ch = text.substr(i, 3);
        for (const auto& [traditional, simplified] : kTraditional) {
            if (ch == traditional)
                ch = simplified;
        }
        out += ch;
    }
    if (reading.fen != 0)
        return out;
    constexpr std::string_view kPrefix = "人民币";
    std::string_view rest = out;
    const bool prefixed = rest.substr(0, kPrefix.size()) == kPrefix;
    if (prefixed)
        rest.remove_prefix(kPrefix.size());
    constexpr std::array<std::string_view, 5> kZeroForms = {"零", "零圆整", "零圆正", "零元整",
                                                            "零元正"};
    for (const std::string_view zero : kZeroForms) {
        if (rest == zero && prefixed == reading.style.prefix)
            return prefixed ? "人民币零" : "零";
    }
    return out; // any other spelling of zero is not what the writer writes
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CapitalReading reading = ReadCapitals(text);
    if (!reading) {
        if (reading.position == 0 || ReadErrorMessage(reading.error).empty())
            broken("a refusal without a position or a reason");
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
    if (!again || *again != writerSpelling(text, reading))
        broken("an accepted text is not what its style writes for its amount");
    return 0;
}
