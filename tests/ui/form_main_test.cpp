// The window on the offscreen platform: what it shows and where, the road
// of one conversion, bad input, paste, copy, clear, keyboard, the status
// line, the boxes and failures.
#include "form_main.h"
#include "information.h"
#include "qt/application.h"
#include "qt/clipboard.h"
#include "qt/information_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QtGlobal>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using quenlith::FormMain;
using quenlith::TFormMain;
namespace texts = quenlith::texts;
using quenlith::platform::qt::TApplication;

namespace {

// A key event sent straight to the application, as input playback does:
// Qt offers it to the shortcut map first, as it does a key from the
// window system, which lets an offscreen test press access keys.
void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    // sendEvent delivers the event synchronously, so whatever the key triggers has finished by the
    // time sendKey returns; the release follows the press as it would from a real keyboard.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Installed with SetClipboard to make the clipboard step of a command fail: Clear succeeds
// silently and SetText always throws EClipboardError.
struct FailingClipboard : quenlith::platform::qt::TClipboard {
    void Clear() override {}
    void SetText(const QString&) override { throw quenlith::platform::qt::EClipboardError(); }
};

} // namespace

// Qt Test runs init before each test function and cleanup after it, so every function gets its own
// shown, active TFormMain and its own information-box recorder.
class FormMainTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFormMain> m_form;
    std::vector<QString> m_boxes;
    std::vector<QString> m_resultsBesideBoxes; // what EdtC showed with each box
    // While this is set, boxes are logged and not shown; resetting it lets a test reach the real
    // QMessageBox.
    std::unique_ptr<quenlith::platform::ScopedInformationBox> m_recorder;

    // The application's real clipboard on the offscreen platform, which init sets to "before".
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    QString status() const { return m_form->StuBar->currentMessage(); }
    // Sends only presses, each carrying one character as its text, so EdtN handles them as typed
    // text and applies its own limit of 16.
    void typeAmount(const QString& text) {
        m_form->EdtN->clear();
        m_form->EdtN->setFocus();
        // Key events that carry the text, so that full-width digits type too.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(m_form->EdtN, &press);
        }
    }
    void pressEnter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    // On an empty field the empty selection equals the empty text, so this holds as soon as the
    // field has the focus.
    static bool wholeTextSelected(const QLineEdit* edit) {
        return edit->hasFocus() && edit->selectedText() == edit->text();
    }

private slots:
    void init() {
        // A known clipboard text, so each test can tell an untouched clipboard from one a command
        // wrote.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_boxes.clear();
        m_resultsBesideBoxes.clear();
        // The recorder is created before the form so that any box is logged; it records EdtC only
        // while a form exists.
        m_recorder = std::make_unique<quenlith::platform::ScopedInformationBox>(
            [this](std::string_view message) {
                m_boxes.push_back(QString::fromUtf8(message.data(), qsizetype(message.size())));
                m_resultsBesideBoxes.push_back(m_form ? m_form->EdtC->text() : QString());
            });
        m_form = std::make_unique<TFormMain>();
        // The global is pointed at the test's form, and cleanup clears it before deleting the
        // form, so it never points at a deleted window.
        FormMain = m_form.get();
        m_form->show();
        m_form->activateWindow();
        // The focus checks below need an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Teardown runs in the reverse order of init: the global first, then the form, then the
    // recorder.
    void cleanup() {
        FormMain = nullptr;
        m_form.reset();
        m_recorder.reset();
    }

    void startsEmptyWithTheReminder() {
        QVERIFY(m_form->EdtN->hasFocus());
        QVERIFY(m_form->EdtN->text().isEmpty());
        QVERIFY(m_form->EdtC->text().isEmpty());
        QCOMPARE(status(), QString::fromUtf8(texts::kReminder));
        QCOMPARE(clipboardText(), QStringLiteral("before"));
    }

    // What the user sees: each control where it belongs, with its text, in
    // the order the window creates them, and nothing else on top of it.
    void controlsAsShown() {
        struct Control {
            QWidget* widget;
            const char* className;
            QRect geometry;
            QString text;
        };
        const auto textOf = [](QWidget* w) {
            if (auto* label = qobject_cast<QLabel*>(w))
                return label->text();
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                return edit->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                return button->text();
            return qobject_cast<QStatusBar*>(w)->currentMessage();
        };
        // Listed in creation order, which is not the left-to-right order: the status bar is
        // created before BtnClear and BtnCopy.
        const std::vector<Control> controls = {
            {m_form->LblN, "quenlith::platform::qt::TLabel", {40, 40, 57, 13}, "金额数字"},
            {m_form->EdtN, "quenlith::platform::qt::TEdit", {112, 32, 257, 21}, ""},
            {m_form->LblC, "quenlith::platform::qt::TLabel", {40, 80, 57, 13}, "转换结果"},
            {m_form->EdtC, "quenlith::platform::qt::TEdit", {112, 72, 257, 21}, ""},
            {m_form->BtnChange, "quenlith::platform::qt::TButton", {40, 120, 73, 25}, "转换(&G)"},
            {m_form->BtnExit, "quenlith::platform::qt::TButton", {296, 120, 73, 25}, "退出(&X)"},
            {m_form->StuBar, "QStatusBar", {0, 168, 408, 19}, texts::kReminder},
            {m_form->BtnClear, "quenlith::platform::qt::TButton", {210, 120, 73, 25}, "清空(&R)"},
            {m_form->BtnCopy, "quenlith::platform::qt::TButton", {125, 120, 73, 25}, "复制(&C)"}};
        std::vector<QWidget*> created;
        // children() lists objects in creation order; only widgets are kept, so other child
        // objects don't affect the count.
        for (QObject* child : m_form->children())
            if (child->isWidgetType())
                created.push_back(static_cast<QWidget*>(child));
        QCOMPARE(created.size(), controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            QCOMPARE(created[i], c.widget);
            QCOMPARE(c.widget->metaObject()->className(), c.className);
            QCOMPARE(c.widget->geometry(), c.geometry);
            QCOMPARE(textOf(c.widget), c.text);
            QVERIFY(c.widget->isVisible());
            // The widget found at each control's centre is that control itself, so nothing is
            // drawn over it.
            QCOMPARE(m_form->childAt(c.geometry.center()), c.widget);
        }
        // From left to right the buttons read 转换, 复制, 清空, 退出.
        std::vector<QAbstractButton*> buttons = {m_form->BtnExit, m_form->BtnClear, m_form->BtnCopy,
                                                 m_form->BtnChange};
        // Sorting by x gives the order the user reads, independent of the creation order checked
        // above.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList read;
        for (auto* button : buttons)
            read << button->text();
        QCOMPARE(read, QStringList({"转换(&G)", "复制(&C)", "清空(&R)", "退出(&X)"}));
        // Sixteen characters, exactly the length of the largest amount 9999999999999.99.
        QCOMPARE(m_form->EdtN->maxLength(), 16);
    }

    // Fixed size, no maximise button: a window manager that honours the
    // size hints cannot resize it.
    void windowHasFixedSize() {
        // The height of 187 matches the status bar's bottom edge: 168 + 19.
        QCOMPARE(m_form->size(), QSize(408, 187));
        QCOMPARE(m_form->minimumSize(), QSize(408, 187));
        QCOMPARE(m_form->maximumSize(), QSize(408, 187));
        QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(m_form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    // Start-up through the message loop: the main form shows centred with
    // the focus in EdtN, and its exit command ends the loop.
    void runShowsTheMainFormCentred() {
        // The test's own form is hidden, so the loop lives and dies with the form run through
        // CreateForm.
        m_form->hide(); // only the main form keeps the loop running
        auto* app = TApplication::instance();
        app->CreateForm(FormMain);
        QRect frame, available;
        bool focusInAmount = false;
        // A zero timer runs on the first pass of the loop that Run starts; it takes its readings
        // and then clicks Exit, which must end Run with 0.
        QTimer::singleShot(0, [&] {
            frame = FormMain->frameGeometry();
            available = FormMain->screen()->availableGeometry();
            focusInAmount = QTest::qWaitForWindowActive(FormMain) &&
                            QApplication::focusWidget() == FormMain->EdtN;
            FormMain->BtnExit->click();
        });
        QCOMPARE(app->Run(), 0);
        QVERIFY(!frame.isEmpty());
        // A centre within one pixel allows for rounding when the spare space around the frame is
        // an odd number of pixels.
        QVERIFY2((frame.center() - available.center()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("frame centre %1,%2")
                                .arg(frame.center().x())
                                .arg(frame.center().y())));
        QVERIFY(focusInAmount);
        QVERIFY(!FormMain->isVisible());
    }

    void accessibleNames() {
        // Each edit box is named by its label's text, and each button by its caption without the
        // access-key part such as "(&G)".
        const std::pair<QWidget*, QString> named[] = {{m_form->EdtN, m_form->LblN->text()},
                                                      {m_form->EdtC, m_form->LblC->text()},
                                                      {m_form->BtnChange, "转换"},
                                                      {m_form->BtnCopy, "复制"},
                                                      {m_form->BtnClear, "清空"},
                                                      {m_form->BtnExit, "退出"},
                                                      {m_form->StuBar, "状态栏"},
                                                      {m_form->LblN, "金额数字"},
                                                      {m_form->LblC, "转换结果"}};
        for (const auto& [widget, name] : named) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), name);
        }
        // Each label labels its field, so a screen reader names the field
        // by its caption also where it reads the relation.
        for (const auto& [label, edit] : {std::pair<QWidget*, QWidget*>{m_form->LblN, m_form->EdtN},
                                          {m_form->LblC, m_form->EdtC}}) {
            // The Label relation on the edit's interface must point back to exactly one object,
            // its own label.
            const auto relations =
                QAccessible::queryAccessibleInterface(edit)->relations(QAccessible::Label);
            QCOMPARE(relations.size(), 1);
            QCOMPARE(relations.front().first->object(), label);
        }
    }

    void amountFieldAsksForLatinDigits() {
        // The hints are read the way an input method reads them, through inputMethodQuery.
        const auto hints =
            Qt::InputMethodHints(m_form->EdtN->inputMethodQuery(Qt::ImHints).toInt());
        QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
        QVERIFY(hints.testFlag(Qt::ImhPreferNumbers));
    }

    void iconIsBuiltIn() {
        const QIcon icon = quenlith::ProgramIcon();
        // Checked at four common icon sizes; each pixmap must come out at the size asked for.
        for (const int size : {16, 32, 48, 64}) {
            const QPixmap pixmap = icon.pixmap(size, size);
            QCOMPARE(pixmap.size(), QSize(size, size));
            // Drawn, not blank: the centre of the card is opaque.
            QCOMPARE(pixmap.toImage().pixelColor(size / 2, size / 2).alpha(), 255);
        }
    }

    void convertsOnEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capitals");
        // The rows cover blanks around the amount, the separator alone giving 零, and the largest
        // amount the field takes.
        QTest::newRow("amount") << "123.45"
                                << "壹佰贰拾叁圆肆角伍分";
        QTest::newRow("blanks around") << "  123.45  "
                                       << "壹佰贰拾叁圆肆角伍分";
        QTest::newRow("separator alone") << "."
                                         << "零";
        QTest::newRow("largest") << "9999999999999.99"
                                 << "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分";
    }
    void convertsOnEnter() {
        QFETCH(QString, typed);
        QFETCH(QString, capitals);
        typeAmount(typed);
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), capitals);
        // After Enter the result field has the focus with its whole text selected.
        QVERIFY(wholeTextSelected(m_form->EdtC));
        QCOMPARE(clipboardText(), capitals);
        QCOMPARE(status(), QString::fromUtf8(texts::kCopied));
        QVERIFY(m_boxes.empty());
    }

    // Each refusal shows one box and hands the amount back selected. The
    // result of the amount before goes, already while the box is up, and so
    // does the notice that it was copied; the clipboard keeps it.
    void refusesTheAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty") << "" << texts::kNotANumber;
        QTest::newRow("blank inside") << "1 000" << texts::kNotANumber;
        QTest::newRow("thousands separator") << "1,000" << texts::kNotANumber;
        QTest::newRow("full-width digits") << "１２３" << texts::kNotANumber;
        QTest::newRow("beyond a double") << "1E400" << texts::kOtherFailure;
        // The range box is written out in full here instead of taken from a constant, so its exact
        // wording is pinned.
        QTest::newRow("ten trillion") << "10000000000000"
                                      << "系统提示：本软件只能将小于十万亿元的小写金额转换为大写";
    }
    void refusesTheAmount() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        // A good conversion first, so there is a result, a copied notice and a clipboard whose
        // fate after the refusal can be checked.
        typeAmount(QStringLiteral("500"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("伍佰圆整"));
        QCOMPARE(status(), QString::fromUtf8(texts::kCopied));
        typeAmount(typed);
        pressEnter(m_form->EdtN);
        QCOMPARE(m_boxes, std::vector<QString>{box});
        QVERIFY(wholeTextSelected(m_form->EdtN));
        QCOMPARE(m_form->EdtN->text(), typed);
        QCOMPARE(m_form->EdtC->text(), QString());
        QCOMPARE(clipboardText(), QStringLiteral("伍佰圆整"));
        QCOMPARE(status(), QString());
        // The range message comes from the conversion itself, before the
        // command can empty the field.
        if (box != QString::fromUtf8(texts::kNotANumber) &&
            box != QString::fromUtf8(texts::kOtherFailure))
            return;
        QCOMPARE(m_resultsBesideBoxes, std::vector<QString>{QString()});
    }

    // A refusal takes away only the copied notice: the reminder and the
    // contact line stay, and a clipboard filled elsewhere is not touched.
    void refusalKeepsOtherNotices() {
        for (const QString& notice :
             {QString::fromUtf8(texts::kReminder), QString::fromUtf8(texts::kContactLine)}) {
            // The notice is put straight on the status bar, as if an earlier step had written it.
            m_form->StuBar->showMessage(notice);
            m_form->EdtC->setText(QStringLiteral("壹圆整"));
            typeAmount(QStringLiteral("x"));
            pressEnter(m_form->EdtN);
            QCOMPARE(status(), notice);
            QVERIFY(m_form->EdtC->text().isEmpty());
            // Nothing was converted, so the clipboard still holds what init put there.
            QCOMPARE(clipboardText(), QStringLiteral("before"));
        }
    }

    void convertsNormallyAfterAnOverflow() {
        // A value beyond a double shows the other-failure box first; the conversion after it must
        // behave normally.
        typeAmount(QStringLiteral("1E400"));
        pressEnter(m_form->EdtN);
        typeAmount(QStringLiteral("5"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("伍圆整"));
        QCOMPARE(clipboardText(), QStringLiteral("伍圆整"));
    }

    // Enter twice: the first converts and moves to EdtC, the second clears.
    void clearKeepsTheClipboard_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("second Enter") << true;
        QTest::newRow("clear button") << false;
    }
    void clearKeepsTheClipboard() {
        QFETCH(bool, byEnter);
        typeAmount(QStringLiteral("1"));
        pressEnter(m_form->EdtN);
        // A conversion moves the focus to EdtC, so the second Enter reaches EdtC, whose Enter
        // clicks Clear.
        QVERIFY(m_form->EdtC->hasFocus());
        if (byEnter)
            pressEnter(QApplication::focusWidget());
        else
            m_form->BtnClear->click();
        QVERIFY(m_form->EdtN->text().isEmpty());
        QVERIFY(m_form->EdtC->text().isEmpty());
        QVERIFY(m_form->EdtN->hasFocus());
        QCOMPARE(status(), QString::fromUtf8(texts::kContactLine));
        // Clearing empties both fields but leaves the last result on the clipboard.
        QCOMPARE(clipboardText(), QStringLiteral("壹圆整"));
    }

    void copy_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("status");
        // Blanks only count as nothing to copy and leave the clipboard alone, while a result with
        // blanks around it, or one edited by hand, goes onto the clipboard exactly as it stands.
        QTest::newRow("empty") << ""
                               << "before" << texts::kNothingToCopy;
        QTest::newRow("blanks only") << "   "
                                     << "before" << texts::kNothingToCopy;
        QTest::newRow("blanks kept") << " 壹圆整 "
                                     << " 壹圆整 " << texts::kCopied;
        QTest::newRow("edited by hand") << "壹圆整（备注）"
                                        << "壹圆整（备注）" << texts::kCopied;
    }
    void copy() {
        QFETCH(QString, result);
        QFETCH(QString, clipboard);
        QFETCH(QString, status);
        m_form->EdtC->setText(result);
        m_form->BtnCopy->click();
        QCOMPARE(clipboardText(), clipboard);
        QCOMPARE(this->status(), status);
        // Copy moves the focus to EdtC only when it copies; nothing to copy leaves the focus in
        // EdtN, where init put it.
        QCOMPARE(m_form->EdtC->hasFocus(), status == QString::fromUtf8(texts::kCopied));
    }

    void statusLineWritesOnlyWhatChanges() {
        // Counts every messageChanged the status bar emits from here on.
        QSignalSpy spy(m_form->StuBar, &QStatusBar::messageChanged);
        typeAmount(QStringLiteral("2"));
        pressEnter(m_form->EdtN);
        typeAmount(QStringLiteral("3"));
        pressEnter(m_form->EdtN);
        // The second conversion writes the notice already shown: no change.
        QCOMPARE(spy.size(), 1);
        // Copy blanks the line first, so the same notice shows anew.
        m_form->BtnCopy->click();
        QCOMPARE(spy.size(), 3);
        QVERIFY(spy.at(1).at(0).toString().isEmpty());
        QCOMPARE(spy.at(2).at(0).toString(), QString::fromUtf8(texts::kCopied));
        // So does clear, also when the contact line is already shown.
        spy.clear();
        // Two clears in a row: each blanks the line and writes the contact line again, so there
        // are four changes even though the second starts from the contact line.
        m_form->BtnClear->click();
        m_form->BtnClear->click();
        QStringList shown;
        for (const auto& arguments : spy)
            shown << arguments.at(0).toString();
        const QString contact = QString::fromUtf8(texts::kContactLine);
        QCOMPARE(shown, QStringList({QString(), contact, QString(), contact}));
    }

    void tabVisitsTheControlsInOrder() {
        // Starting from EdtN, Tab visits EdtC, then the buttons in an order that differs from
        // their left-to-right order, and comes back round to EdtN.
        const std::vector<QWidget*> order = {m_form->EdtC,     m_form->BtnChange, m_form->BtnExit,
                                             m_form->BtnClear, m_form->BtnCopy,   m_form->EdtN};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void typingStopsAtSixteenCharacters() {
        // Twenty digits typed, sixteen kept; typing past the limit writes no notice, unlike a
        // paste that is too long.
        typeAmount(QStringLiteral("12345678901234567890"));
        QCOMPARE(m_form->EdtN->text(), QStringLiteral("1234567890123456"));
        QCOMPARE(status(), QString::fromUtf8(texts::kReminder));
    }

    // Every way of pasting inserts the first line without the blanks and
    // control bytes around it; a line that does not fit the amount field
    // inserts nothing and says so.
    void paste_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("intoAmount");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        // A document pasted by mistake: more than the result field holds.
        static const std::string huge(40000, '8');
        struct Row {
            const char* name;
            bool intoAmount;
            const char* before;
            bool selectAll;
            const char* pasted;
            const char* after;
            bool refused;
        };
        // "1\r2" keeps "1". "1234567890" plus "ABCDEFG" would be 17 characters, so that paste is
        // refused and the text stays. Sixteen selected characters make room for "123.45".
        // "¥1,234,567,890.12元" is longer than 16 but goes in as the 13 characters 1234567890.12.
        // "1,23.4" is not a form the tool takes, so it goes in as it is. The result field takes
        // what is pasted without reading it as an amount.
        const Row rows[] = {
            {"cell with line break", true, "", false, "123.45\n", "123.45", false},
            {"CR LF", true, "", false, "123.45\r\n", "123.45", false},
            {"CR alone ends the line", true, "", false, "1\r2", "1", false},
            {"first line only", true, "", false, "1\n2\n", "1", false},
            {"blanks and tab trimmed", true, "", false, " \t1234567890123.45 \n",
             "1234567890123.45", false},
            {"too long", true, "", false, "12345678901234567", "", true},
            {"too long beside text", true, "1234567890", false, "ABCDEFG", "1234567890", true},
            {"replaces the selection", true, "9999999999999999", true, "123.45", "123.45", false},
            // A form the tool takes goes in as its plain amount, every digit
            // kept for the field's own rounding; the field's grammar as it is.
            {"formatted cell", true, "", false, "1,234.56\r\n", "1234.56", false},
            {"currency and full width", true, "", false, "￥１２３４．５６元", "1234.56", false},
            {"accounting negative", true, "", false, "(RMB 2.675)", "-2.675", false},
            {"trailing minus", true, "", false, "1 234.5-", "-1234.5", false},
            {"the field's grammar", true, "", false, "1e3", "1e3", false},
            {"no amount", true, "", false, "1,23.4", "1,23.4", false},
            {"plain amount of a long form fits", true, "", false, "¥1,234,567,890.12元",
             "1234567890.12", false},
            {"result field keeps the form", false, "", false, "1,234.56", "1,234.56", false},
            {"result field: first line", false, "", false,
             "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分\n",
             "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分", false},
            {"result field: too long", false, "壹圆整", false, huge.c_str(), "壹圆整", true}};
        // Ctrl+V runs every row; the other three routes run only four of them, the ones named
        // below.
        for (const QString route : {"Ctrl+V", "Shift+Insert", "context menu", "drop"}) {
            for (const Row& r : rows) {
                // The other routes share the rules: two rows each suffice.
                if (route != "Ctrl+V" && QByteArray(r.name) != "cell with line break" &&
                    QByteArray(r.name) != "too long" && QByteArray(r.name) != "formatted cell" &&
                    QByteArray(r.name) != "result field: too long")
                    continue;
                // Each row is named "route, row", for example "drop, too long".
                QTest::addRow("%s, %s", qPrintable(route), r.name)
                    << route << r.intoAmount << QString::fromUtf8(r.before) << r.selectAll
                    << QString::fromUtf8(r.pasted) << QString::fromUtf8(r.after) << r.refused;
            }
        }
    }
    void paste() {
        QFETCH(QString, route);
        QFETCH(bool, intoAmount);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        quenlith::platform::qt::TEdit* edit = intoAmount ? m_form->EdtN : m_form->EdtC;
        edit->setText(before);
        edit->setFocus();
        if (selectAll)
            edit->selectAll();
        // The keyboard and menu routes read the clipboard; a drop carries its own copy of the text
        // in the QMimeData.
        QGuiApplication::clipboard()->setText(pasted);
        if (route == "Ctrl+V") {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (route == "Shift+Insert") {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (route == "drop") {
            QMimeData dropped;
            dropped.setText(pasted);
            // A point inside the edit box near its right end, sent as a drag enter followed by the
            // drop itself.
            const QPoint at(edit->width() - 5, 10);
            QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
        } else {
            // A keyboard context-menu event opens the edit box's menu as the active popup; its
            // Paste action is found by Qt's translated caption, with startsWith allowing for any
            // shortcut text after it.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(edit, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
            const auto actions = menu->actions();
            const auto action = std::find_if(actions.begin(), actions.end(), [&](QAction* a) {
                return a->text().startsWith(pasteText);
            });
            QVERIFY(action != actions.end());
            (*action)->trigger();
            // Closed here, so the popup does not stay active into the checks and later tests.
            menu->close();
        }
        QCOMPARE(edit->text(), after);
        // An accepted paste leaves the reminder that init shows; a refused one writes the notice
        // for the field it was refused in.
        const char* notice = !refused     ? texts::kReminder
                             : intoAmount ? texts::kPasteTooLong
                                          : texts::kResultPasteTooLong;
        QCOMPARE(status(), QString::fromUtf8(notice));
    }

    // What a paste of a form the tool takes puts in converts as typed
    // digits do, with the window's rounding of the double.
    void pastedFormsConvert() {
        // The double nearest 2.675 lies just below it, yet the result ends in 柒分, so the window's
        // rounding does not simply cut the binary value.
        for (const auto& [pasted, capitals] : {std::pair{"¥1,234.56", "壹仟贰佰叁拾肆圆伍角陆分"},
                                               std::pair{"(2.675)", "负贰圆陆角柒分"}}) {
            m_form->EdtN->clear();
            m_form->EdtN->setFocus();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
            QTest::keyClick(m_form->EdtN, Qt::Key_V, Qt::ControlModifier);
            pressEnter(m_form->EdtN);
            QCOMPARE(m_form->EdtC->text(), QString::fromUtf8(capitals));
            QVERIFY(m_boxes.empty());
        }
    }

    // The access keys act inside the handling of the key, as Enter does:
    // what is typed right after lands after the command.
    void accessKeysActAtOnce() {
        // Each Alt key acts before sendKey returns: Alt+R clears, Alt+G converts, Alt+C copies and
        // Alt+X closes the window.
        typeAmount(QStringLiteral("99"));
        sendKey(m_form->EdtN, Qt::Key_R, Qt::AltModifier);
        QVERIFY(m_form->EdtN->text().isEmpty()); // no event loop ran in between
        typeAmount(QStringLiteral("123.45"));
        sendKey(m_form->EdtN, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("壹佰贰拾叁圆肆角伍分"));
        m_form->EdtC->setText(QStringLiteral("壹圆整"));
        sendKey(m_form->EdtC, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(clipboardText(), QStringLiteral("壹圆整"));
        sendKey(m_form->EdtC, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!m_form->isVisible());
    }

    void accessKeysAreAltAndTheUnderlinedLetter() {
        const std::pair<QPushButton*, QKeySequence> keys[] = {
            {m_form->BtnChange, QKeySequence(Qt::ALT | Qt::Key_G)},
            {m_form->BtnCopy, QKeySequence(Qt::ALT | Qt::Key_C)},
            {m_form->BtnClear, QKeySequence(Qt::ALT | Qt::Key_R)},
            {m_form->BtnExit, QKeySequence(Qt::ALT | Qt::Key_X)}};
        for (const auto& [button, key] : keys) {
            QCOMPARE(button->shortcut(), key);
            // Neither a default nor an auto-default button, so a button never takes Enter; what
            // Enter does comes from the fields.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
    }

    void exitClosesTheWindow() {
        m_form->BtnExit->click();
        QVERIFY(!m_form->isVisible());
    }

    void readsTheLocaleSeparatorAgainOnChange() {
        auto* app = TApplication::instance();
        QString separator = QStringLiteral(",");
        // The application reads its separator through this source; with ',' the text "123,45"
        // converts and "123.45" is refused.
        app->setSeparatorSource([&separator] { return separator; });
        typeAmount(QStringLiteral("123,45"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("壹佰贰拾叁圆肆角伍分"));
        typeAmount(QStringLiteral("123.45"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_boxes, std::vector<QString>{texts::kNotANumber});

        separator = QStringLiteral("٫"); // more than one byte: "." instead
        // The locale change sent to the application makes it read the source again, and because
        // "٫" takes more than one byte in UTF-8, '.' is used instead.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &change);
        typeAmount(QStringLiteral("7.5"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("柒圆伍角整"));
        // Put back to the "." that main sets, so later tests don't depend on this one.
        app->setSeparatorSource([] { return QStringLiteral("."); });
    }

    void theRealInformationBox() {
        m_recorder.reset(); // the seam goes to the real box
        // Boxes now go to a real QMessageBox, which runs its own modal loop.
        quenlith::platform::qt::BindInformationSeamToBox();
        struct Seen {
            QString title, text, button;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            qsizetype buttons = 0;
            bool enterAndEscapeDefault = false;
        };
        // The box is closed once with Return and once with Escape; its one button must handle
        // both.
        for (const Qt::Key closeKey : {Qt::Key_Return, Qt::Key_Escape}) {
            Seen seen;
            // Fires inside the box's modal loop, because pressEnter does not return until the box
            // closes; with no modal box, seen keeps its defaults and the checks below fail.
            QTimer::singleShot(0, [&seen, closeKey] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                seen = {box->windowTitle(),
                        box->text(),
                        box->buttons().value(0)->text(),
                        box->icon(),
                        box->buttons().size(),
                        box->defaultButton() == box->buttons().value(0) &&
                            box->escapeButton() == box->buttons().value(0)};
                QTest::keyClick(box, closeKey);
            });
            typeAmount(QStringLiteral("x"));
            pressEnter(m_form->EdtN); // returns only once the box is closed
            QCOMPARE(seen.title, QStringLiteral("Information"));
            QCOMPARE(seen.text, QString::fromUtf8(texts::kNotANumber));
            QCOMPARE(seen.icon, QMessageBox::Information);
            QCOMPARE(seen.buttons, 1);
            QCOMPARE(seen.button, QStringLiteral("OK"));
            QVERIFY(seen.enterAndEscapeDefault);
            // The main window must be active again once the box is gone.
            QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        }
        quenlith::platform::SetInformationBox({});
    }

    // A clipboard that cannot be had ends the command at that step; the
    // command itself shows the error box, so the exception never reaches
    // Qt's frames (click() runs the handler outside any event delivery).
    void commandsCatchTheirOwnFailures_data() {
        QTest::addColumn<bool>("convert");
        QTest::newRow("convert") << true;
        QTest::newRow("copy") << false;
    }
    void commandsCatchTheirOwnFailures() {
        QFETCH(bool, convert);
        auto* app = TApplication::instance();
        // setErrorBox hands back the handler it replaces, and that handler is put back before any
        // check can return early.
        std::vector<std::pair<QString, QString>> shown;
        const auto previousBox =
            app->setErrorBox([&](const QString& title, const QString& message) {
                shown.emplace_back(title, message);
            });
        FailingClipboard failing;
        // SetClipboard hands back the clipboard it replaces, which is put back before the checks.
        auto* previousClipboard = quenlith::platform::qt::SetClipboard(&failing);
        if (convert) {
            typeAmount(QStringLiteral("1"));
            m_form->BtnChange->click();
        } else {
            m_form->EdtC->setText(QStringLiteral("壹圆整"));
            m_form->EdtN->setFocus();
            m_form->BtnCopy->click();
        }
        quenlith::platform::qt::SetClipboard(previousClipboard);
        app->setErrorBox(previousBox);
        // Exactly one error box, with the application's title and the clipboard error's message.
        const std::vector<std::pair<QString, QString>> expected = {
            {QStringLiteral("Quenlith"), QStringLiteral("Cannot open clipboard.")}};
        QCOMPARE(shown, expected);
        // In the convert case the result was written before the clipboard step; in the copy case
        // it was set by hand.
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("壹圆整"));
        // The steps after the failing one did not run.
        QCOMPARE(status(), QString::fromUtf8(texts::kReminder));
        // EdtC has the focus only after Convert, so Convert selects its result before the
        // clipboard step, while Copy moves the focus only after it.
        QCOMPARE(m_form->EdtC->hasFocus(), convert);
        // The real clipboard was never reached while the failing one was installed.
        QCOMPARE(clipboardText(), QStringLiteral("before"));
        // The program goes on.
        typeAmount(QStringLiteral("9"));
        pressEnter(m_form->EdtN);
        QCOMPARE(clipboardText(), QStringLiteral("玖圆整"));
    }

    void readableColour_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<bool>("keepsMaroon");
        // Light backgrounds keep the maroon; dark grey, black and mid grey need another colour.
        QTest::newRow("button face") << QColor(0xf0, 0xf0, 0xf0) << true;
        QTest::newRow("white") << QColor(Qt::white) << true;
        QTest::newRow("dark grey") << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("black") << QColor(Qt::black) << false;
        QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << false;
    }
    void readableColour() {
        QFETCH(QColor, window);
        QFETCH(bool, keepsMaroon);
        const QColor maroon(0x80, 0, 0);
        const QColor chosen = quenlith::platform::qt::ReadableOn(maroon, window);
        // 4.5 to 1 is the WCAG AA contrast ratio for normal text.
        QVERIFY(quenlith::platform::qt::ContrastRatio(chosen, window) >= 4.5);
        QCOMPARE(chosen == maroon, keepsMaroon);
        if (!keepsMaroon) // still a red
            QVERIFY(chosen.red() > chosen.green() && chosen.green() == chosen.blue());
    }

    // The labels follow the palette: a dark one gets a readable red, a
    // light one the maroon again; in the active window and in an inactive
    // one, whose background may differ.
    void labelsFollowThePalette() {
        const QPalette original = m_form->palette();
        QPalette dark = original;
        // The inactive group gets another background, so the active and inactive groups are
        // checked against different windows.
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Inactive, QPalette::Window, QColor(0x80, 0x80, 0x80));
        for (const auto& [palette, maroon] :
             {std::pair<QPalette, bool>{dark, false}, {original, true}}) {
            m_form->setPalette(palette);
            for (QLabel* label :
                 {static_cast<QLabel*>(m_form->LblN), static_cast<QLabel*>(m_form->LblC)}) {
                for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                    const QColor text = label->palette().color(group, QPalette::WindowText);
                    const QColor window = label->palette().color(group, QPalette::Window);
                    // Each label takes its background from the form's palette, so the contrast is
                    // measured against what is actually drawn behind it.
                    QCOMPARE(window, palette.color(group, QPalette::Window));
                    QVERIFY2(quenlith::platform::qt::ContrastRatio(text, window) >= 4.5,
                             qPrintable(QStringLiteral("group %1: %2 on %3")
                                            .arg(group)
                                            .arg(text.name(), window.name())));
                    QCOMPARE(text == QColor(0x80, 0, 0), maroon);
                }
            }
        }
    }

    // Every text is Chinese: a right-to-left language's translations must
    // not mirror the window, its status line or its boxes.
    void leftToRightWhateverTheLanguage() {
        auto* app = TApplication::instance();
        // Loading Qt's own translations for a right-to-left language normally switches the
        // application's layout direction; processEvents lets the events that follow be delivered
        // before the checks.
        QVERIFY(app->LoadQtTranslations(QLocale(QLocale::Persian, QLocale::Iran)));
        QCoreApplication::processEvents();
        m_recorder.reset(); // the real box
        quenlith::platform::qt::BindInformationSeamToBox();
        bool boxLeftToRight = false;
        int iconX = -1, textX = -1;
        // Inside the box's loop, Qt's own icon and text labels are found by object name; left to
        // right means the icon's centre lies left of the text's.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxLeftToRight = box->isLeftToRight();
            const auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
            const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (icon && text) {
                iconX = icon->geometry().center().x();
                textX = text->geometry().center().x();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        typeAmount(QStringLiteral("x"));
        pressEnter(m_form->EdtN);
        quenlith::platform::SetInformationBox({});
        const bool applicationLeftToRight = QGuiApplication::layoutDirection() == Qt::LeftToRight;
        const bool formLeftToRight = m_form->isLeftToRight() && m_form->StuBar->isLeftToRight();
        // Translations go back to the C locale before any QVERIFY can return early, so a failure
        // does not leave later tests in Persian.
        app->LoadQtTranslations(QLocale::c());
        QVERIFY(applicationLeftToRight);
        QVERIFY(formLeftToRight);
        QVERIFY(boxLeftToRight);
        QVERIFY2(iconX >= 0 && iconX < textX,
                 qPrintable(QStringLiteral("icon at %1, text at %2").arg(iconX).arg(textX)));
    }

    // A window that another program destroyed counts as closed: a box
    // returns as if its button had been pressed and the window goes on;
    // the main form gone ends the program, also from under a box.
    void aWindowDestroyedFromOutsideCountsAsClosed() {
        auto* app = TApplication::instance();
        m_recorder.reset();
        quenlith::platform::qt::BindInformationSeamToBox();
        // The box is destroyed from outside while it is up; pressEnter must still return, and the
        // window must go on as after a normal close.
        QTimer::singleShot(0, [app] {
            if (QWidget* box = QApplication::activeModalWidget())
                app->WindowDestroyedFromOutside(box);
        });
        typeAmount(QStringLiteral("x"));
        pressEnter(m_form->EdtN); // returns only once the box is closed
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Afterwards the amount is selected, as after any refusal.
        QVERIFY(wholeTextSelected(m_form->EdtN));
        typeAmount(QStringLiteral("5"));
        pressEnter(m_form->EdtN);
        QCOMPARE(clipboardText(), QStringLiteral("伍圆整"));

        m_form->hide(); // only the main form keeps the loop running
        // One TApplication lives through every test function, so an earlier function may already
        // have set its main form.
        if (!app->MainForm())
            app->CreateForm(FormMain);
        auto* mainForm = qobject_cast<TFormMain*>(app->MainForm());
        QVERIFY(mainForm);
        bool boxShown = false;
        // The outer timer types "x" and clicks Change, whose box starts a modal loop inside
        // click(); the inner timer fires within that loop, notes the box and destroys the main
        // form, which must still end Run with 0.
        QTimer::singleShot(0, [&] {
            mainForm->EdtN->setText(QStringLiteral("x"));
            QTimer::singleShot(0, [&] {
                boxShown = QApplication::activeModalWidget() != nullptr;
                app->WindowDestroyedFromOutside(mainForm);
            });
            mainForm->BtnChange->click(); // the box's loop runs inside
        });
        QCOMPARE(app->Run(), 0);
        QVERIFY(boxShown);
        QVERIFY(!mainForm->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        quenlith::platform::SetInformationBox({});
    }

    // The edit boxes' context menus in the user's language.
    void qtTranslationsForTheUsersLanguage() {
        auto* app = TApplication::instance();
        QVERIFY(app->LoadQtTranslations(QLocale(QLocale::Chinese, QLocale::China)));
        // createStandardContextMenu gives the caller a menu to own; the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(m_form->EdtN->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        // Put back before the check, so a failure does not leave Chinese Qt texts for later tests.
        app->LoadQtTranslations(QLocale::c());
        QVERIFY2(texts.join(' ').contains(QStringLiteral("粘贴")), qPrintable(texts.join(' ')));
    }

    void longResultShowsWholeInTheTooltip_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("tooltip");
        // The longest result, a negative with every digit, does not fit in EdtC and shows whole in
        // the tooltip; a short one gets no tooltip.
        QTest::newRow("longest") << "负玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"
                                 << true;
        QTest::newRow("short") << "壹圆整" << false;
    }
    void longResultShowsWholeInTheTooltip() {
        QFETCH(QString, result);
        QFETCH(bool, tooltip);
        m_form->EdtC->setText(result);
        const QPoint at(10, 10);
        // A tooltip request sent straight to EdtC at a point inside it.
        QHelpEvent help(QEvent::ToolTip, at, m_form->EdtC->mapToGlobal(at));
        QApplication::sendEvent(m_form->EdtC, &help);
        QCOMPARE(QToolTip::isVisible(), tooltip);
        if (tooltip)
            QCOMPARE(QToolTip::text(), result);
        QToolTip::hideText();
        // Showing the tooltip leaves the field's text as it was.
        QCOMPARE(m_form->EdtC->text(), result);
    }

    void anEscapedExceptionShowsTheErrorBox() {
        auto* app = TApplication::instance();
        QString title, message;
        const auto previous = app->setErrorBox([&](const QString& t, const QString& m) {
            title = t;
            message = m;
        });
        // A receiver whose event handler always throws; sendEvent must not let the exception out,
        // and the application shows its error box instead.
        struct Throwing : QObject {
            bool event(QEvent*) override { throw quenlith::platform::qt::EClipboardError(); }
        } receiver;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &event);
        app->setErrorBox(previous);
        QCOMPARE(title, QStringLiteral("Quenlith"));
        QCOMPARE(message, QStringLiteral("Cannot open clipboard."));
        // The program goes on: the window still converts.
        typeAmount(QStringLiteral("9"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("玖圆整"));
    }

    // Ctrl+P starts the cheque window with the amount as typed, after "--"
    // so that a minus sign is not read as an option; with no amount, with
    // none. Without the program, the status line says so.
    void ctrlPOpensTheChequeWindow() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString record = folder.filePath(QStringLiteral("arguments"));
        const QString fake = folder.filePath(QStringLiteral("quenlith-cheque"));
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The fake writes its arguments, each followed by '|', to a ".part" file and then
            // moves it into place, so the test never reads a half-written file.
            script.write(
                QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                    .arg(record)
                    .toUtf8());
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // The folder goes at the front of PATH, so the fake is found before any real program of
        // that name.
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + path);
        const auto argumentsFor = [&](const QString& typed) {
            QFile::remove(record);
            typeAmount(typed);
            sendKey(m_form->EdtN, Qt::Key_P, Qt::ControlModifier);
            QFile file(record);
            // Waits up to ten seconds, since the program runs in its own process and may finish
            // later.
            if (!QTest::qWaitFor([&] { return file.exists(); }, 10000))
                return QStringLiteral("(not started)");
            file.open(QIODevice::ReadOnly);
            return QString::fromUtf8(file.readAll());
        };
        // The amount is trimmed and follows "--". With no amount there are no arguments, and
        // printf still runs its format once, which writes the single "|".
        QCOMPARE(argumentsFor(QStringLiteral(" 1234.56 ")), QStringLiteral("--|1234.56|"));
        QCOMPARE(argumentsFor(QStringLiteral("-5")), QStringLiteral("--|-5|"));
        QCOMPARE(argumentsFor(QString()), QStringLiteral("|"));
        // A started program writes no notice.
        QCOMPARE(status(), QString::fromUtf8(texts::kReminder));

        // A PATH holding only a folder that does not exist, so the program cannot be found; the
        // old PATH is restored before the checks.
        qputenv("PATH", folder.filePath(QStringLiteral("none")).toLocal8Bit());
        typeAmount(QStringLiteral("8"));
        sendKey(m_form->EdtN, Qt::Key_P, Qt::ControlModifier);
        qputenv("PATH", path);
        QCOMPARE(status(), QString::fromUtf8(texts::kChequeProgramMissing));
        QCOMPARE(m_form->EdtN->text(), QStringLiteral("8"));
    }
};

int main(int argc, char** argv) {
    // One TApplication serves every test function; its title is what the error-box checks expect,
    // and a fixed "." separator keeps the tests independent of the host's locale.
    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Quenlith"));
    app.setSeparatorSource([] { return QStringLiteral("."); });
    FormMainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form_main_test.moc"
