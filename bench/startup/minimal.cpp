// The baseline for the start-up benchmark: a plain Qt Widgets window with
// the same nine controls, places and texts, and nothing else. Like the
// program, it ends after its first paint when QUENLITH_EXIT_AFTER_FIRST_PAINT
// is set.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
public:
    Window() {
        setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        setWindowTitle(QStringLiteral("Minimal"));
        setFixedSize(408, 187);
        auto place = [this](QWidget* w, int x, int y, int width, int height) {
            w->setParent(this);
            w->setGeometry(x, y, width, height);
        };
        place(new QLabel(QStringLiteral("金额数字")), 40, 40, 57, 13);
        place(new QLineEdit, 112, 32, 257, 21);
        place(new QLabel(QStringLiteral("转换结果")), 40, 80, 57, 13);
        place(new QLineEdit, 112, 72, 257, 21);
        place(new QPushButton(QStringLiteral("转换(&G)")), 40, 120, 73, 25);
        place(new QPushButton(QStringLiteral("退出(&X)")), 296, 120, 73, 25);
        auto* status = new QStatusBar;
        place(status, 0, 168, 408, 19);
        status->showMessage(
            QStringLiteral("温馨提示：本软件只能将小于十万亿元的小写金额转换为大写"));
        place(new QPushButton(QStringLiteral("清空(&R)")), 210, 120, 73, 25);
        place(new QPushButton(QStringLiteral("复制(&C)")), 125, 120, 73, 25);
    }

protected:
    bool event(QEvent* e) override {
        const bool handled = QWidget::event(e);
        if (e->type() == QEvent::Paint && !m_painted &&
            qEnvironmentVariableIsSet("QUENLITH_EXIT_AFTER_FIRST_PAINT")) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return handled;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.show();
    return app.exec();
}
