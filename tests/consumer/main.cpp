#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    try {
        // Throws EConvertError for a text that is no number, EOverflow beyond a double.
        const double amount = quenlith::TextToAmount(argc > 1 ? argv[1] : "123.45", '.');
        // std::nullopt for ten trillion yuan and more.
        const std::optional<std::string> text = quenlith::CapitalsOf(amount);
        const std::optional<std::string> styled =
            quenlith::CapitalsOf(amount, {.unit = quenlith::Unit::Common, .prefix = true});
        if (!text || !styled) {
            std::puts("out of range");
            return 1;
        }
        std::printf("%s\n%s\n", text->c_str(), styled->c_str());
        // Reading never throws: an exact count of fen, or the reason and where.
        const quenlith::CapitalReading reading = quenlith::ReadCapitals(*styled);
        if (!reading) {
            const std::string_view why = quenlith::ReadErrorMessage(reading.error);
            std::printf("character %zu: %.*s\n", reading.position, static_cast<int>(why.size()),
                        why.data());
            return 1;
        }
        std::printf("%s%llu.%02llu\n", reading.negative ? "-" : "",
                    static_cast<unsigned long long>(reading.fen / 100),
                    static_cast<unsigned long long>(reading.fen % 100));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "not an amount: %s\n", error.what());
        return 1;
    }
}
