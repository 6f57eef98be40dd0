#include "i18n.h"

#include <clocale>
#include <cstdlib>

namespace quenlith::cli {

std::string Fill(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(format.size() + 32);
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' &&
            value != values.end()) {
            text.append(*value++);
            ++i;
            continue;
        }
        text += format[i];
    }
    return text;
}

void StartTranslations(const char* domain, const char* localeDir) {
#ifdef QUENLITH_CLI_GETTEXT
    // LC_CTYPE only so that gettext knows the locale is not "C"; the texts
    // come out in UTF-8 whatever it says, like everything else the tool
    // writes on standard error.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    const char* dir = std::getenv("QUENLITH_LOCALEDIR");
    bindtextdomain(domain, dir && *dir ? dir : localeDir);
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
#else
    (void)domain;
    (void)localeDir;
#endif
}

} // namespace quenlith::cli
