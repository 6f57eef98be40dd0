// The tool's own texts in the user's language: English in the source, the
// translations in po/ through gettext, where the C library has it. The
// core's texts are Chinese already and are never passed through here.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#if __has_include(<libintl.h>)
#include <libintl.h>
#define QUENLITH_CLI_GETTEXT 1
#endif

namespace quenlith::cli {

// The text translated, or itself.
inline const char* Tr(const char* text) {
#ifdef QUENLITH_CLI_GETTEXT
    return gettext(text);
#else
    return text;
#endif
}

// Marks a text for translation where it is defined; Tr() translates it
// where it is shown.
constexpr const char* N_(const char* text) {
    return text;
}

// `format` with each "%s" replaced by the next of `values`, in order, so
// that a translation keeps them where its grammar wants them.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> values);

// Sets the program's locale for its messages alone (not for numbers, which
// are always written with '.') and opens the translations of `domain`: in
// the directory $QUENLITH_LOCALEDIR when set (the build tree's tests), else
// in `localeDir`.
void StartTranslations(const char* domain, const char* localeDir);

} // namespace quenlith::cli
