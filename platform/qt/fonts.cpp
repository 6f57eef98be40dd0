#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace quenlith::platform::qt {

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("WenQuanYi Micro Hei"),
         QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
         QStringLiteral("PingFang SC"), QStringLiteral("Microsoft YaHei")});
}

} // namespace quenlith::platform::qt
