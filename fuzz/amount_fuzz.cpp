// Fuzz target: any text through the parse, the "0.00" formatting and the
// capital text. Every input must give a capital text made only of the
// characters the conversion writes, which reads back as the amount, a
// refusal, or one of the two parse exceptions; and where the short road
// for plain texts applies it must agree with the road through the double.
#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include "amount_format.h"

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
    return (pos != std::string_view::npos && ch != CapitalChar(11)) ||
           std::string_view("整正元负人民币").find(ch) != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A text with a comma and no full stop is read with the comma as its
    // separator, as in a locale that has one; every seed reaches the code
    // it was written for.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const char sep =
        text.find('.') == std::string_view::npos && text.find(',') != std::string_view::npos ? ','
                                                                                             : '.';
    double amount = 0;
    try {
        amount = TextToAmount(text, sep);
    } catch (const EConvertError&) {
        return 0;
    } catch (const EOverflow&) {
        return 0;
    }
    if (!std::isfinite(amount))
        broken("the parse returned a value that is not finite");

    char fast[kMaxAmountTextBytes];
    char reference[kMaxAmountTextBytes];
    const std::size_t n = FormatAmountTo(amount, '.', fast);
    const std::size_t m =
        detail::formatBy18Digits(std::signbit(amount), std::fabs(amount), '.', reference);
    if (std::string_view(fast, n) != std::string_view(reference, m))
        broken("the exact formatting disagrees with the 18-digit rule");

    bool plainNegative = false;
    if (const auto fen = PlainTextToFen(text, sep, plainNegative)) {
        if (*fen != RoundToFen(std::fabs(amount)) || plainNegative != std::signbit(amount))
            broken("the short road for plain texts disagrees with the double");
    }

    // Every style in turn, drawn from the input's length.
    const CapitalStyle style{.unit = (size & 1) ? Unit::Common : Unit::Formal,
                             .whole = (size & 2) ? Whole::Exact : Whole::Whole,
                             .prefix = (size & 4) != 0,
                             .zeros = static_cast<OptionalZeros>(size >> 3 & 7),
                             .wholeAfterJiao = (size & 64) == 0};
    CapitalBuffer buffer;
    const auto capitals = CapitalsOf(amount, style, buffer);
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
    const auto reading = ReadCapitals(*capitals);
    if (!reading || reading.fen != RoundToFen(std::fabs(amount)) ||
        reading.negative != (std::signbit(amount) && reading.fen != 0))
        broken("the capital text does not read back as its amount");
    return 0;
}
