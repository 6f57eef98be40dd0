// The window's entry to the conversion: the capital text plus the ConvertOK
// flag that the convert command reads, and the range message shown through
// platform::ShowInformation. Library callers use CapitalsOf instead.
#pragma once

#include <string>

namespace quenlith {

// Whether the last call of AmountToCapitals accepted its amount; false
// until the first call. For the user-interface thread only.
extern bool ConvertOK;

// Assigns the capital text of `amount` to `result` and sets ConvertOK; on
// refusal clears ConvertOK, shows kRangeMessage and leaves `result` as it
// was. Never throws on its own account.
void AmountToCapitals(double amount, std::string& result);

} // namespace quenlith
