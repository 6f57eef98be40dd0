// The window's entry to the conversion: the capital text plus the ConvertOK
// flag that the convert command reads, and the range message shown through
// the information box the caller passes. Library callers use CapitalsOf
// instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quenlith {

// What the conversion needs of the platform to show its range message: the
// modal information box, which returns when the person has closed it. The
// window passes its platform's box; the conversion knows no window.
using InformationHook = std::function<void(std::string_view message)>;

// Whether the last call of AmountToCapitals accepted its amount; false
// until the first call. For the user-interface thread only.
extern bool ConvertOK;

// Assigns the capital text of `amount` to `result` and sets ConvertOK; on
// refusal clears ConvertOK, shows kRangeMessage through `showInformation`
// and leaves `result` as it was. Never throws on its own account.
void AmountToCapitals(double amount, std::string& result, const InformationHook& showInformation);

} // namespace quenlith
