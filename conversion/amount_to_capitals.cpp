/*
 * Converts a double to capital text for the window, records success in the shared ConvertOK flag
 * and shows the range message when the amount is refused.
 */
#include "amount_to_capitals.h"

#include "platform/information.h"
#include <quenlith/conversion/capital_amount.h>

namespace quenlith {

bool ConvertOK = false;

void AmountToCapitals(double amount, std::string& result) {
    CapitalBuffer buffer;
    const auto text = CapitalsOf(amount, buffer);
    if (!text) {
        ConvertOK = false;
        platform::ShowInformation(kRangeMessage);
        return;
    }
    ConvertOK = true;
    result.assign(*text);
}

} // namespace quenlith
