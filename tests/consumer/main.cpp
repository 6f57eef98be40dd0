#include "conversion/capital_amount.h"
#include "platform/amount_text.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    try {
        // Throws EConvertError for a text that is no number, EOverflow beyond a double.
        const double amount = quenlith::platform::TextToAmount(argc > 1 ? argv[1] : "123.45", '.');
        // std::nullopt for ten trillion yuan and more.
        const std::optional<std::string> text = quenlith::CapitalsOf(amount);
        std::puts(text ? text->c_str() : "out of range");
        return text ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "not an amount: %s\n", error.what());
        return 1;
    }
}
