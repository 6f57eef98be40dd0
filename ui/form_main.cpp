#include "form_main.h"

#include "ui_form_main.h"

#include "commands.h"
#include "qt/application.h"
#include "qt/clipboard.h"
#include <quenlith/amount_field.h>
#include <quenlith/amount_text.h>
#include <quenlith/sheet_amount.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>

#include <string>
#include <string_view>

namespace quenlith {

TFormMain* FormMain = nullptr;

namespace {

using platform::qt::Clipboard;
using platform::qt::RunCommand;
using ui::Field;

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtFormView final : public ui::FormView {
public:
    explicit QtFormView(TFormMain& form) : m_form(form) {}

    std::string Text(Field field) const override { return edit(field)->text().toStdString(); }
    void SetText(Field field, std::string_view text) override { edit(field)->setText(qText(text)); }
    void Focus(Field field) override { edit(field)->setFocus(); }
    void SelectAll(Field field) override { edit(field)->selectAll(); }
    void Click(ui::Button button) override {
        (button == ui::Button::Change ? m_form.BtnChange : m_form.BtnClear)->click();
    }
    std::string StatusText() const override {
        return m_form.StuBar->currentMessage().toStdString();
    }
    void SetStatusText(std::string_view text) override { m_form.StuBar->showMessage(qText(text)); }
    void ClearClipboard() override { Clipboard().Clear(); }
    void PutOnClipboard(std::string_view text) override { Clipboard().SetText(qText(text)); }
    char DecimalSeparator() const override {
        const auto* app = platform::qt::TApplication::instance();
        return app ? app->decimalSeparator() : '.';
    }
    void CloseMainForm() override { FormMain->close(); }

private:
    platform::qt::TEdit* edit(Field field) const {
        return field == Field::Amount ? m_form.EdtN : m_form.EdtC;
    }

    TFormMain& m_form;
};

} // namespace

TFormMain::TFormMain(QWidget* parent) : QWidget(parent), m_view(new QtFormView(*this)) {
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
    // A paste of a form the tool takes (1,234.56 from a formatted cell,
    // ¥1,234.56) goes in as its plain amount; typing keeps the grammar.
    EdtN->SetPasteRule([this](const QString& text) {
        return QString::fromStdString(PasteAmount(text.toStdString(), m_view->DecimalSeparator()));
    });
    EdtC->setMaxLength(static_cast<int>(kResultFieldMaxChars));
    StuBar->showMessage(QString::fromUtf8(texts::kReminder));
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &TFormMain::PrintCheque);
}

TFormMain::~TFormMain() = default;

void TFormMain::BtnExitClick() {
    RunCommand([this] { ui::Exit(*m_view); });
}

void TFormMain::BtnChangeClick() {
    RunCommand([this] { ui::Convert(*m_view); });
}

void TFormMain::BtnClearClick() {
    RunCommand([this] { ui::Clear(*m_view); });
}

void TFormMain::EdtNKeyPress(char& key) {
    ui::AmountKeyPress(*m_view, key);
}

void TFormMain::EdtCKeyPress(char& key) {
    ui::ResultKeyPress(*m_view, key);
}

void TFormMain::BtnCopyClick() {
    RunCommand([this] { ui::Copy(*m_view); });
}

void TFormMain::EdtNPasteRefused() {
    ui::PasteRefused(*m_view, Field::Amount);
}

void TFormMain::EdtCPasteRefused() {
    ui::PasteRefused(*m_view, Field::Result);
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
