#include "information_box.h"

#include "application.h"
#include "information.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quenlith::platform::qt {

void ShowInformationBox(const QString& message) {
    QWidget* active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), message,
                    QMessageBox::NoButton, active);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setTextFormat(Qt::PlainText);
    box.adjustSize();
    CentreOnScreen(&box);
    box.exec();
    ReturnFocusTo(active);
}

void BindInformationSeamToBox() {
    SetInformationBox([](std::string_view message) {
        ShowInformationBox(
            QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    });
}

} // namespace quenlith::platform::qt
