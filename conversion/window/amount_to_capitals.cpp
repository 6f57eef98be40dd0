/*
 * Converts a double to capital text through CapitalsOf, sets the shared ConvertOK flag, and shows
 * the range message when refused.
 */
#include "amount_to_capitals.h"

#include <quenlith/conversion/capital_amount.h>

namespace quenlith {

bool ConvertOK = false;

void AmountToCapitals(double amount, std::string& result, const InformationHook& showInformation) {
    CapitalBuffer buffer;
    const auto text = CapitalsOf(amount, buffer);
    if (!text) {
        ConvertOK = false;
        showInformation(kRangeMessage);
        return;
    }
    ConvertOK = true;
    result.assign(*text);
}

} // namespace quenlith
