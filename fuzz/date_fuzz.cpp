// Fuzz target: any text through ReadChequeDate and ParseIsoDate. Neither
// may crash; a refusal must name a position inside the text or just past
// it, and a reason; a text either accepts must name a real day and be what
// its writer writes for that day, up to the traditional forms of the digits
// (貳 comes back as 贰) and the 零 in front that the reading reports.
#include <quenlith/conversion/cheque_date.h>

#include "capital_rules.h"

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

// The text with each traditional form of a digit (貳 for 贰) replaced, as
// the amount reader's table has them: which forms it reads is the amounts'
// business, that a date reads them as the same digits is ours.
std::string writerSpelling(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        std::string_view ch = text.substr(i, 3);
        for (const rules::Alias& alias : rules::kTraditional) {
            if (ch == alias.glyph && alias.token <= 9)
                ch = rules::kGlyphs[alias.token];
        }
        out += ch;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const DateReading reading = ReadChequeDate(text);
    if (!reading) {
        if (reading.position == 0 || DateErrorMessage(reading.error).empty())
            broken("a refusal without a position or a reason");
        if (reading.position > size + 1)
            broken("a refusal past the end of the text");
    } else {
        if (!IsRealDate(reading.date))
            broken("an accepted text names no real day");
        ChequeDateBuffer buffer;
        const auto again = ChequeDateOf(reading.date, buffer);
        std::string written(again.value_or(""));
        if (reading.extraZeros & kExtraZeroDay)
            written.insert(written.find("月") + 3, "零");
        if (reading.extraZeros & kExtraZeroMonth)
            written.insert(written.find("年") + 3, "零");
        if (!again || written != writerSpelling(text))
            broken("an accepted text is not what the writer writes for its day");
    }

    if (const auto iso = ParseIsoDate(text)) {
        if (!IsRealDate(*iso))
            broken("an accepted ISO date names no real day");
        std::array<char, kIsoDateBytes> out{};
        const std::size_t length = FormatIsoDate(*iso, out.data());
        if (std::string_view(out.data(), length) != text)
            broken("an accepted ISO date is not what FormatIsoDate writes");
    }
    return 0;
}
