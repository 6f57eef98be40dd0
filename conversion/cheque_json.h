// Cheques as JSON for the C interface: what a form and a layout are, in the
// words of quenlith.h. Not installed.
#pragma once

#include <quenlith/cheque.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// "date_capitals", …, "bank": the template's and the JSON's word for it.
std::string_view ChequeContentKey(ChequeContent content) noexcept;
// "left", "center", "right".
std::string_view TextAlignKey(TextAlign align) noexcept;

// The built-in templates as one JSON array.
std::string BuiltinFormsJson();
// A form read, with the calibration crosses moved by `offset`.
std::string FormJson(const ChequeForm& form, CalibrationOffset offset);
// {"texts":[…]} or {"refusals":[…]}.
std::string LayoutJson(const ChequeLayout& layout);

// A cheque's fields from a JSON object of strings keyed as ChequeFieldNamed
// reads them; std::nullopt for anything else (a duplicate key, a number).
std::optional<std::array<std::string, kChequeFieldCount>>
ChequeFieldsFromJson(std::string_view json);

} // namespace quenlith
