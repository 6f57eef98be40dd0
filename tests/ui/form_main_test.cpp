// The window on the offscreen platform: the road of one conversion, bad
// input, copy, clear, keyboard, the status line and the boxes.
#include "form_main.h"
#include "platform/information.h"
#include "platform/qt/application.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/information_box.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

using quenlith::FormMain;
using quenlith::TFormMain;
namespace texts = quenlith::texts;
using quenlith::platform::qt::TApplication;

class FormMainTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFormMain> m_form;
    std::vector<QString> m_boxes;
    std::unique_ptr<quenlith::platform::ScopedInformationBox> m_recorder;

    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    QString status() const { return m_form->StuBar->currentMessage(); }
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
    static bool wholeTextSelected(const QLineEdit* edit) {
        return edit->hasFocus() && edit->selectedText() == edit->text();
    }

private slots:
    void init() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_boxes.clear();
        m_recorder = std::make_unique<quenlith::platform::ScopedInformationBox>(
            [this](std::string_view message) {
                m_boxes.push_back(QString::fromUtf8(message.data(), qsizetype(message.size())));
            });
        m_form = std::make_unique<TFormMain>();
        FormMain = m_form.get();
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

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
        QCOMPARE(m_form->size(), QSize(408, 187));
        QCOMPARE(m_form->EdtN->maxLength(), 16);
        QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    void convertsOnEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capitals");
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
        QVERIFY(wholeTextSelected(m_form->EdtC));
        QCOMPARE(clipboardText(), capitals);
        QCOMPARE(status(), QString::fromUtf8(texts::kCopied));
        QVERIFY(m_boxes.empty());
    }

    // Each refusal shows one box and hands the amount back selected; the
    // clipboard and the status line stay as they were.
    void refusesTheAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("result"); // what EdtC shows afterwards
        const QString previous = QStringLiteral("previous");
        QTest::newRow("empty") << "" << texts::kNotANumber << previous;
        QTest::newRow("blank inside") << "1 000" << texts::kNotANumber << previous;
        QTest::newRow("thousands separator") << "1,000" << texts::kNotANumber << previous;
        QTest::newRow("full-width digits") << "１２３" << texts::kNotANumber << previous;
        QTest::newRow("beyond a double") << "1E400" << texts::kOtherFailure << previous;
        QTest::newRow("ten trillion") << "10000000000000"
                                      << "系统提示：本软件只能将小于十万亿元的小写金额转换为大写"
                                      << "";
    }
    void refusesTheAmount() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, result);
        m_form->EdtC->setText(QStringLiteral("previous"));
        typeAmount(typed);
        pressEnter(m_form->EdtN);
        QCOMPARE(m_boxes, std::vector<QString>{box});
        QVERIFY(wholeTextSelected(m_form->EdtN));
        QCOMPARE(m_form->EdtN->text(), typed);
        QCOMPARE(m_form->EdtC->text(), result);
        QCOMPARE(clipboardText(), QStringLiteral("before"));
        QCOMPARE(status(), QString::fromUtf8(texts::kReminder));
    }

    void convertsNormallyAfterAnOverflow() {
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
        QVERIFY(m_form->EdtC->hasFocus());
        if (byEnter)
            pressEnter(QApplication::focusWidget());
        else
            m_form->BtnClear->click();
        QVERIFY(m_form->EdtN->text().isEmpty());
        QVERIFY(m_form->EdtC->text().isEmpty());
        QVERIFY(m_form->EdtN->hasFocus());
        QCOMPARE(status(), QString::fromUtf8(texts::kContactLine));
        QCOMPARE(clipboardText(), QStringLiteral("壹圆整"));
    }

    void copy_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("status");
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
        QCOMPARE(m_form->EdtC->hasFocus(), status == QString::fromUtf8(texts::kCopied));
    }

    void statusLineWritesOnlyWhatChanges() {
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
    }

    void tabVisitsTheControlsInOrder() {
        const std::vector<QWidget*> order = {m_form->EdtC,     m_form->BtnChange, m_form->BtnExit,
                                             m_form->BtnClear, m_form->BtnCopy,   m_form->EdtN};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void amountFieldHoldsSixteenCharacters() {
        typeAmount(QStringLiteral("12345678901234567890"));
        QCOMPARE(m_form->EdtN->text(), QStringLiteral("1234567890123456"));
        m_form->EdtN->setText(QStringLiteral("1234567890"));
        m_form->EdtN->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJ"));
        QTest::keyClick(m_form->EdtN, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_form->EdtN->text(), QStringLiteral("1234567890ABCDEF"));
    }

    // Pressing them is left to the end-to-end test: offscreen windows take
    // no shortcut from synthesised keys.
    void accessKeysAreAltAndTheUnderlinedLetter() {
        const std::pair<QPushButton*, QKeySequence> keys[] = {
            {m_form->BtnChange, QKeySequence(Qt::ALT | Qt::Key_G)},
            {m_form->BtnCopy, QKeySequence(Qt::ALT | Qt::Key_C)},
            {m_form->BtnClear, QKeySequence(Qt::ALT | Qt::Key_R)},
            {m_form->BtnExit, QKeySequence(Qt::ALT | Qt::Key_X)}};
        for (const auto& [button, key] : keys) {
            QCOMPARE(button->shortcut(), key);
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
        app->setSeparatorSource([&separator] { return separator; });
        typeAmount(QStringLiteral("123,45"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("壹佰贰拾叁圆肆角伍分"));
        typeAmount(QStringLiteral("123.45"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_boxes, std::vector<QString>{texts::kNotANumber});

        separator = QStringLiteral("٫"); // more than one byte: "." instead
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &change);
        typeAmount(QStringLiteral("7.5"));
        pressEnter(m_form->EdtN);
        QCOMPARE(m_form->EdtC->text(), QStringLiteral("柒圆伍角整"));
        app->setSeparatorSource([] { return QStringLiteral("."); });
    }

    void theRealInformationBox() {
        m_recorder.reset(); // the seam goes to the real box
        quenlith::platform::qt::BindInformationSeamToBox();
        struct Seen {
            QString title, text, button;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            qsizetype buttons = 0;
            bool enterAndEscapeDefault = false;
        };
        for (const Qt::Key closeKey : {Qt::Key_Return, Qt::Key_Escape}) {
            Seen seen;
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
        }
        quenlith::platform::SetInformationBox({});
    }

    void anEscapedExceptionShowsTheErrorBox() {
        auto* app = TApplication::instance();
        QString title, message;
        const auto previous = app->setErrorBox([&](const QString& t, const QString& m) {
            title = t;
            message = m;
        });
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
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Quenlith"));
    app.setSeparatorSource([] { return QStringLiteral("."); });
    FormMainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form_main_test.moc"
