// The modal information box, and its binding to the information seam.
#pragma once

#include <QString>

namespace quenlith::platform::qt {

// A modal box captioned "Information" with the information icon, the
// message word-wrapped and one "OK" button that Enter and Esc also press,
// centred on the screen. Returns when it is closed.
void ShowInformationBox(const QString& message);

// Sends platform::ShowInformation to ShowInformationBox.
void BindInformationSeamToBox();

} // namespace quenlith::platform::qt
