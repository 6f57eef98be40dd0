// The seam through which the program shows an information message: a modal
// box in the window, standard error by default, a recorder in tests.
#pragma once

#include <functional>
#include <string_view>

namespace quenlith::platform {

using InformationBox = std::function<void(std::string_view message)>;

// Shows `message` and returns when the person has closed it (the window's
// box is modal). Until a box is installed the message goes to standard
// error, one line.
void ShowInformation(std::string_view message);

// Installs `box` (an empty function restores standard error) and returns
// the one it replaces.
InformationBox SetInformationBox(InformationBox box);

// Installs a box for the lifetime of a scope; tests record messages with it.
class ScopedInformationBox {
public:
    explicit ScopedInformationBox(InformationBox box)
        : m_previous(SetInformationBox(std::move(box))) {}
    ~ScopedInformationBox() { SetInformationBox(std::move(m_previous)); }
    ScopedInformationBox(const ScopedInformationBox&) = delete;
    ScopedInformationBox& operator=(const ScopedInformationBox&) = delete;

private:
    InformationBox m_previous;
};

} // namespace quenlith::platform
