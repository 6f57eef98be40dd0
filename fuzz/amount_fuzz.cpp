// Fuzz target: any text through the parse, the "0.00" formatting and the
// capital text. Every input must give a capital text made only of the
// characters the conversion writes, a refusal, or one of the two parse
// exceptions.
#include "conversion/capital_amount.h"
#include "platform/amount_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace quenlith;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

bool isWrittenCharacter(std::string_view ch) {
    const std::size_t pos = CapitalTable.find(ch);
    return (pos != std::string_view::npos && ch != CapitalChar(11)) || ch == "整" || ch == "负";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the separator, as a locale would.
    const char sep = size > 0 && (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double amount = 0;
    try {
        amount = platform::TextToAmount(text, sep);
    } catch (const platform::EConvertError&) {
        return 0;
    } catch (const platform::EOverflow&) {
        return 0;
    }
    if (!std::isfinite(amount))
        broken("the parse returned a value that is not finite");

    char fast[platform::kMaxAmountTextBytes];
    char reference[platform::kMaxAmountTextBytes];
    const std::size_t n = platform::FormatAmountTo(amount, '.', fast);
    const std::size_t m =
        platform::detail::formatBy18Digits(std::signbit(amount), std::fabs(amount), '.', reference);
    if (std::string_view(fast, n) != std::string_view(reference, m))
        broken("the exact formatting disagrees with the 18-digit rule");

    CapitalBuffer buffer;
    const auto capitals = CapitalsOf(amount, buffer);
    if (!capitals) {
        if (n - (fast[0] == '-' ? 1 : 0) <= 16)
            broken("an amount below ten trillion was refused");
        return 0;
    }
    if (capitals->empty() || capitals->size() % 3 != 0)
        broken("the capital text is not whole characters");
    for (std::size_t i = 0; i < capitals->size(); i += 3) {
        if (!isWrittenCharacter(capitals->substr(i, 3)))
            broken("the capital text holds a character the conversion never writes");
    }
    return 0;
}
