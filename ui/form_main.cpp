#include "form_main.h"

#include "ui_form_main.h"

#include "conversion/amount_to_capitals.h"
#include "platform/information.h"
#include "platform/qt/application.h"
#include "platform/qt/clipboard.h"
#include <quenlith/amount_field.h>
#include <quenlith/amount_text.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>

#include <string>

namespace quenlith {

TFormMain* FormMain = nullptr;

namespace {

using platform::qt::Clipboard;
using platform::qt::RunCommand;

void focusAndSelect(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

char decimalSeparator() {
    const auto* app = platform::qt::TApplication::instance();
    return app ? app->decimalSeparator() : '.';
}

} // namespace

TFormMain::TFormMain(QWidget* parent) : QWidget(parent) {
    Ui::TFormMain form;
    form.setupUi(this);
    LblN = form.LblN;
    EdtN = form.EdtN;
    LblC = form.LblC;
    EdtC = form.EdtC;
    BtnChange = form.BtnChange;
    BtnExit = form.BtnExit;
    StuBar = form.StuBar;
    BtnClear = form.BtnClear;
    BtnCopy = form.BtnCopy;
    // Fixed size, no maximise button: the layout is drawn for 408 x 187.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(408, 187);
    EdtN->setMaxLength(static_cast<int>(kAmountFieldMaxChars));
    EdtC->setMaxLength(static_cast<int>(kResultFieldMaxChars));
    StuBar->showMessage(QString::fromUtf8(texts::kReminder));
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &TFormMain::PrintCheque);
}

void TFormMain::forgetResult() {
    // A result left beside an amount it does not belong to would be pasted
    // as that amount's.
    EdtC->setText(QString());
    if (StuBar->currentMessage() == QString::fromUtf8(texts::kCopied))
        StuBar->showMessage(QString());
}

void TFormMain::BtnExitClick() {
    RunCommand([] { FormMain->close(); });
}

void TFormMain::BtnChangeClick() {
    RunCommand([this] {
        std::string result;
        try {
            const std::string amountText = EdtN->text().toStdString();
            const double amount = TextToAmount(amountText, decimalSeparator());
            AmountToCapitals(amount, result);
            EdtC->setText(QString::fromStdString(result));
        } catch (const EConvertError&) {
            forgetResult();
            platform::ShowInformation(texts::kNotANumber);
            focusAndSelect(EdtN);
            return;
        } catch (...) {
            forgetResult();
            platform::ShowInformation(texts::kOtherFailure);
            focusAndSelect(EdtN);
            return;
        }
        if (!ConvertOK) {
            forgetResult();
            focusAndSelect(EdtN);
            return;
        }
        focusAndSelect(EdtC);
        Clipboard().Clear();
        Clipboard().SetText(EdtC->text());
        StuBar->showMessage(QString::fromUtf8(texts::kCopied));
    });
}

void TFormMain::BtnClearClick() {
    RunCommand([this] {
        EdtN->setText(QString());
        EdtC->setText(QString());
        // Blanked first, the line shows the contact anew (and a screen
        // reader announces it) also when it already showed it.
        StuBar->showMessage(QString());
        StuBar->showMessage(QString::fromUtf8(texts::kContactLine));
        EdtN->setFocus();
    });
}

void TFormMain::EdtNKeyPress(char& key) {
    if (key == 13)
        BtnChange->click();
}

void TFormMain::EdtCKeyPress(char& key) {
    if (key == 13)
        BtnClear->click();
}

void TFormMain::BtnCopyClick() {
    RunCommand([this] {
        if (Trim(EdtC->text().toStdString()).empty()) {
            StuBar->showMessage(QString::fromUtf8(texts::kNothingToCopy));
            return;
        }
        Clipboard().Clear();
        Clipboard().SetText(EdtC->text());
        focusAndSelect(EdtC);
        // Blanked first, so that a copy right after a conversion shows its
        // notice anew instead of leaving the line as it was.
        StuBar->showMessage(QString());
        StuBar->showMessage(QString::fromUtf8(texts::kCopied));
    });
}

void TFormMain::EdtNPasteRefused() {
    StuBar->showMessage(QString::fromUtf8(texts::kPasteTooLong));
}

void TFormMain::EdtCPasteRefused() {
    StuBar->showMessage(QString::fromUtf8(texts::kResultPasteTooLong));
}

void TFormMain::PrintCheque() {
    RunCommand([this] {
        // Beside this program first: an installed pair, or a build tree
        // that keeps both programs in one folder, starts its own cheque
        // window rather than another version's on the PATH.
        const QString name = QStringLiteral("quenlith-cheque");
        QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (!QFileInfo(program).isExecutable())
            program = QStandardPaths::findExecutable(name);
        // "--" first, so that an amount typed with a minus sign reaches the
        // cheque window as an amount, to be refused there beside its field.
        QStringList arguments;
        const std::string typed = EdtN->text().toStdString();
        const std::string_view amount = Trim(typed);
        if (!amount.empty())
            arguments << QStringLiteral("--")
                      << QString::fromUtf8(amount.data(), qsizetype(amount.size()));
        if (program.isEmpty() || !QProcess::startDetached(program, arguments))
            StuBar->showMessage(QString::fromUtf8(texts::kChequeProgramMissing));
    });
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/quenlith-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace quenlith
