// Fuzz target: any text through ReadSheetAmount. It never fails but with a
// reason; what it reads lies in the range; where the window's grammar reads
// the text too (without an exponent, which the tool refuses), the window's
// rounding gives the window's fen and sign, as it does again with ¥ before
// and 元 after; and the rounding on the digits gives what DecimalTextToFen
// gives for them.
#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/sheet_amount.h>

#include <cmath>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SheetAmount amount = ReadSheetAmount(text, Rounding::Window);
    if (amount && amount.fen > kMaxFen)
        broken("an amount past the range was read");
    if (!amount && (amount.error == SheetError::None || SheetErrorMessage(amount.error).empty()))
        broken("a refusal without its reason");

    if (text.find_first_of("eE") != std::string_view::npos)
        return 0;
    double value = 0;
    try {
        value = TextToAmount(text, '.');
    } catch (const EConvertError&) {
        return 0;
    } catch (const EOverflow&) {
        if (amount)
            broken("a text past a double was read");
        return 0;
    }
    const auto fen = RoundToFen(std::fabs(value));
    const bool inRange = fen && *fen <= kMaxFen;
    bool negative = false;
    if (const auto digits = DecimalTextToFen(Trim(text), '.', negative)) {
        const SheetAmount exact = ReadSheetAmount(text);
        if (static_cast<bool>(exact) != (*digits <= kMaxFen))
            broken("the rounding on the digits disagrees with DecimalTextToFen on the range");
        if (exact && (exact.fen != *digits || exact.negative != negative))
            broken("the rounding on the digits disagrees with DecimalTextToFen");
    }
    for (const SheetAmount& reading :
         {amount, ReadSheetAmount("¥" + std::string(text) + "元", Rounding::Window)}) {
        if (static_cast<bool>(reading) != inRange)
            broken("the spreadsheet reading disagrees with the window's on the range");
        if (reading && (reading.fen != *fen || reading.negative != std::signbit(value)))
            broken("the spreadsheet reading disagrees with the window's");
    }
    return 0;
}
