// The cheque window, offscreen or on an X server: the refusals beside their
// fields, the PDF it saves read back by poppler (every text inside its box,
// one figure a column, ¥ just before the highest digit), the preview held
// against that PDF drawn by poppler, the printer's paper size, the test
// print's crosses, the offset kept per form between runs, and the user's
// templates. PDFTOTEXT, PDFTOPPM and PDFINFO name poppler's programs; with
// QUENLITH_SCREENSHOTS set to a folder, the README's two pictures are
// written there.
#include "cheque_window.h"

#include <quenlith/messages.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using quenlith::ChequeField;
using quenlith::ChequeForm;
using quenlith::MmRect;
using quenlith::cheque::TFormCheque;
namespace texts = quenlith::texts;

namespace {

constexpr double kMmPerPt = 25.4 / 72;
constexpr double kTolerance = 0.3; // mm

struct Word {
    QString text;
    MmRect box; // mm from the page's top left corner
};

struct PdfPage {
    double widthMm = 0;
    double heightMm = 0;
    std::vector<Word> words;
};

QString run(const char* variable, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLocal8Bit(qgetenv(variable)), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page's words and their boxes, as pdftotext -bbox-layout finds
// them in the PDF's text, in millimetres.
PdfPage wordsOf(const QString& pdf) {
    PdfPage page;
    const QString html =
        run("PDFTOTEXT", {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression size(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    if (const auto m = size.match(html); m.hasMatch()) {
        page.widthMm = m.captured(1).toDouble() * kMmPerPt;
        page.heightMm = m.captured(2).toDouble() * kMmPerPt;
    }
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double x0 = m.captured(1).toDouble() * kMmPerPt;
        const double y0 = m.captured(2).toDouble() * kMmPerPt;
        const double x1 = m.captured(3).toDouble() * kMmPerPt;
        const double y1 = m.captured(4).toDouble() * kMmPerPt;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        page.words.push_back({text, {x0, y0, x1 - x0, y1 - y0}});
    }
    return page;
}

bool inside(const MmRect& inner, const MmRect& outer, double tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

QString describe(const MmRect& r) {
    return QStringLiteral("[%1, %2, %3 x %4 mm]").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

// The words whose middle lies in `area`, in reading order, joined.
QString textIn(const PdfPage& page, const MmRect& area, MmRect* bounds = nullptr) {
    QString text;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Word& word : page.words) {
        const double cx = word.box.x + word.box.width / 2;
        const double cy = word.box.y + word.box.height / 2;
        if (cx < area.x || cx > area.x + area.width || cy < area.y || cy > area.y + area.height)
            continue;
        text += word.text;
        x0 = std::min(x0, word.box.x);
        y0 = std::min(y0, word.box.y);
        x1 = std::max(x1, word.box.x + word.box.width);
        y1 = std::max(y1, word.box.y + word.box.height);
    }
    if (bounds)
        *bounds = {x0, y0, x1 - x0, y1 - y0};
    return text;
}

// Qt keeps a page's size in whole points: 240 mm is written as 680 pt,
// 239.89 mm. The texts are placed from the top left corner, so what that
// leaves off the far edges moves none of them.
bool samePaper(const PdfPage& page, const ChequeForm& form) {
    return std::abs(page.widthMm - form.width) < kTolerance &&
           std::abs(page.heightMm - form.height) < kTolerance;
}

QString paperOf(const PdfPage& page) {
    return QStringLiteral("paper %1 x %2 mm").arg(page.widthMm).arg(page.heightMm);
}

MmRect moved(MmRect rect, double dx, double dy) {
    rect.x += dx;
    rect.y += dy;
    return rect;
}

// Ink: the dark pixels of our black texts; the preview's grey form is lighter.
bool ink(QRgb pixel) {
    return qGray(pixel) < 110;
}

// The box around the ink of `image` inside `area` (pixels), or nothing.
std::optional<QRectF> inkIn(const QImage& image, const QRectF& area) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    const QRect pixels = area.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (ink(image.pixel(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return std::nullopt;
    return QRectF(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

} // namespace

class ChequeWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TFormCheque> m_form;
    QString m_forms; // the user's template folder

    QString path(const QString& name) const { return m_dir->filePath(name); }
    void open() {
        m_form = std::make_unique<TFormCheque>();
        m_form->resize(1400, 900);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void fill() {
        m_form->EdtDate->setDate(QDate(2026, 1, 15));
        m_form->EdtPayee->setText(QStringLiteral("北京市海淀区某某科技有限公司"));
        m_form->EdtAmount->setText(QStringLiteral("1234.56"));
        m_form->EdtPurpose->setText(QStringLiteral("货款"));
        m_form->EdtAccount->setText(QStringLiteral("110902345610401"));
        m_form->EdtBank->setText(QStringLiteral("招商银行北京分行"));
    }
    QString refusal(ChequeField field) const {
        return m_form->LblRefusal[static_cast<std::size_t>(field)]->text();
    }
    QString savePdf(const QString& name) {
        const QString file = path(name);
        m_form->AskPdfPath = [file] { return file; };
        m_form->BtnPdf->click();
        return file;
    }
    const ChequeForm& form() const { return *m_form->Chosen().form; }

private slots:
    void init() {
        // A home of the test's own: the offsets' file and the user's forms.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           path(QStringLiteral("config")));
        qputenv("XDG_DATA_HOME", path(QStringLiteral("share")).toLocal8Bit());
        m_forms = quenlith::cheque::UserFormsFolder();
        QVERIFY(m_forms.startsWith(m_dir->path()));
        QDir().mkpath(m_forms);
        open();
    }
    void cleanup() {
        m_form.reset();
        m_dir.reset();
    }

    // Each refusal beside its own field, none beside the others, the print
    // buttons off while any stands; a good value takes it away at once.
    void refusalsBesideTheirFields() {
        struct Case {
            ChequeField field;
            const char* bad;
            const char* good;
        };
        const Case cases[] = {
            {ChequeField::Amount, "0", "1234.56"},
            {ChequeField::Amount, "-5", "5"},
            {ChequeField::Amount, "abc", "0.01"},
            {ChequeField::Amount, "123456789012", "12345678.9"},
            {ChequeField::Payee,
             "北京市海淀区某某科技有限公司北京市海淀区某某科技有限公司北京市海淀区某某科技有限公司",
             "某公司"},
            {ChequeField::Purpose,
             "货款货款货款货款货款货款货款货款货款货款货款货款货款货款货款货款货款", "货款"},
        };
        fill();
        QVERIFY(m_form->BtnPdf->isEnabled());
        for (const Case& c : cases) {
            auto* edit = c.field == ChequeField::Amount  ? m_form->EdtAmount
                         : c.field == ChequeField::Payee ? m_form->EdtPayee
                                                         : m_form->EdtPurpose;
            edit->setText(QString::fromUtf8(c.bad));
            QVERIFY2(!refusal(c.field).isEmpty(), c.bad);
            for (std::size_t other = 0; other < quenlith::kChequeFieldCount; ++other)
                if (other != static_cast<std::size_t>(c.field))
                    QVERIFY2(refusal(ChequeField(other)).isEmpty(), c.bad);
            QVERIFY(!m_form->BtnPrint->isEnabled());
            QVERIFY(!m_form->BtnPdf->isEnabled());
            QVERIFY(m_form->Layout().texts.empty());
            edit->setText(QString::fromUtf8(c.good));
            QVERIFY2(refusal(c.field).isEmpty(), c.good);
            QVERIFY(m_form->BtnPdf->isEnabled());
        }
        // A date outside the form's years, beside the date.
        m_form->EdtDate->setDate(QDate(form().lastYear + 1, 1, 1));
        QVERIFY(!refusal(ChequeField::Date).isEmpty());
        QVERIFY(refusal(ChequeField::Amount).isEmpty());
        QVERIFY(!m_form->BtnPdf->isEnabled());
        m_form->EdtDate->setDate(QDate(2026, 1, 15));
        QVERIFY(refusal(ChequeField::Date).isEmpty());
        // An empty amount: nothing to print, and the amount says why.
        m_form->EdtAmount->clear();
        QVERIFY(!refusal(ChequeField::Amount).isEmpty());
        QVERIFY(!m_form->BtnPdf->isEnabled());
    }

    // The saved PDF, read back: the form's own paper size, every text
    // inside its box (with the offset), the amount one figure a column from
    // the highest digit to 分 with ¥ in the column before, and the texts
    // the fields ask for.
    void savedPdfPutsEveryTextInItsBox() {
        fill();
        m_form->SpnOffsetX->setValue(1.5);
        m_form->SpnOffsetY->setValue(-0.7);
        const PdfPage page = wordsOf(savePdf(QStringLiteral("cheque.pdf")));
        QVERIFY2(!page.words.empty(), "no text in the PDF");
        QVERIFY(m_form->StuBar->text().startsWith(QString::fromUtf8(texts::kChequeSavedTo)));
        QVERIFY2(samePaper(page, form()), qPrintable(paperOf(page)));

        // Every box the form has for our texts, moved by the offset.
        int checked = 0;
        for (const quenlith::FormBox& box : form().boxes) {
            if (box.content == quenlith::ChequeContent::AmountBoxes)
                continue;
            MmRect bounds;
            const QString text = textIn(page, moved(box.box, 1.5, -0.7), &bounds);
            QVERIFY2(!text.isEmpty(), qPrintable(QString::fromStdString(box.name)));
            QVERIFY2(inside(bounds, moved(box.box, 1.5, -0.7), kTolerance),
                     qPrintable(QString::fromStdString(box.name) + text + describe(bounds)));
            ++checked;
        }
        QVERIFY(checked >= 4);
        const auto boxOf = [&](quenlith::ChequeContent content) {
            for (const quenlith::FormBox& box : form().boxes)
                if (box.content == content)
                    return moved(box.box, 1.5, -0.7);
            return MmRect{};
        };
        using quenlith::ChequeContent;
        QCOMPARE(textIn(page, boxOf(ChequeContent::DateCapitals)),
                 QStringLiteral("贰零贰陆年零壹月壹拾伍日"));
        QCOMPARE(textIn(page, boxOf(ChequeContent::AmountCapitals)),
                 QStringLiteral("壹仟贰佰叁拾肆圆伍角陆分"));
        QCOMPARE(textIn(page, boxOf(ChequeContent::Payee)),
                 QStringLiteral("北京市海淀区某某科技有限公司"));

        // The figure boxes: columns from the form, read from the right.
        const MmRect boxes = boxOf(ChequeContent::AmountBoxes);
        const std::size_t columns = [&] {
            for (const quenlith::FormBox& box : form().boxes)
                if (box.content == ChequeContent::AmountBoxes)
                    return box.columns.size();
            return std::size_t{0};
        }();
        QVERIFY(columns >= 8);
        const double step = boxes.width / double(columns);
        const QString expected = QStringLiteral("¥123456");
        for (std::size_t i = 0; i < columns; ++i) {
            const MmRect column{boxes.x + step * double(i), boxes.y, step, boxes.height};
            MmRect bounds;
            const QString text = textIn(page, column, &bounds);
            const qsizetype fromRight = qsizetype(columns - i);
            const QString want = fromRight <= expected.size()
                                     ? expected.mid(expected.size() - fromRight, 1)
                                     : QString();
            QCOMPARE(text, want);
            if (!want.isEmpty())
                QVERIFY2(inside(bounds, column, kTolerance), qPrintable(want + describe(bounds)));
        }
    }

    // The preview is the page: the ink of each text, drawn by the window
    // and by poppler from the saved PDF at the preview's scale, in the same
    // place to a pixel or two.
    void previewMatchesTheSavedPdf() {
        fill();
        m_form->SpnOffsetX->setValue(-1.0);
        const QString pdf = savePdf(QStringLiteral("preview.pdf"));
        QTest::qWait(50);
        const QImage preview = m_form->Preview->grab().toImage();
        const QRectF paper = m_form->Preview->PaperRect();
        const QString stem = path(QStringLiteral("page"));
        run("PDFTOPPM",
            {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
             QString::number(qRound(paper.width())), QStringLiteral("-scale-to-y"),
             QString::number(qRound(paper.height())), pdf, stem});
        const QImage printed(stem + QStringLiteral(".png"));
        QVERIFY2(!printed.isNull(), "pdftoppm drew no page");
        const double perMm = paper.width() / form().width;
        QVERIFY(perMm > 4);
        const double slack = 2.5; // pixels: anti-aliasing and rounding
        int compared = 0;
        for (const quenlith::PlacedText& placed : m_form->Layout().texts) {
            const QRectF area((placed.boxRect.x) * perMm, placed.boxRect.y * perMm,
                              placed.boxRect.width * perMm, placed.boxRect.height * perMm);
            const auto onPaper = inkIn(printed, area);
            const auto onScreen = inkIn(preview, area.translated(paper.topLeft()));
            QVERIFY2(onPaper && onScreen, placed.text.c_str());
            const QRectF shown = onScreen->translated(-paper.topLeft());
            QVERIFY2(std::abs(shown.left() - onPaper->left()) <= slack &&
                         std::abs(shown.right() - onPaper->right()) <= slack &&
                         std::abs(shown.top() - onPaper->top()) <= slack &&
                         std::abs(shown.bottom() - onPaper->bottom()) <= slack,
                     qPrintable(QString::fromStdString(placed.text)));
            ++compared;
        }
        QVERIFY(compared >= 10);

        // The README's pictures: the window as a person fills it in, and the
        // page it prints.
        if (const QByteArray folder = qgetenv("QUENLITH_SCREENSHOTS"); !folder.isEmpty()) {
            const QString to = QString::fromLocal8Bit(folder);
            m_form->SpnOffsetX->setValue(0);
            const QString page = savePdf(QStringLiteral("screenshot.pdf"));
            m_form->StuBar->clear();
            m_form->resize(1000, 640);
            QTest::qWait(50);
            QVERIFY(m_form->grab().save(to + QStringLiteral("/cheque-window.png")));
            run("PDFTOPPM",
                {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                 QStringLiteral("110"), page, to + QStringLiteral("/cheque-print")});
        }
    }

    // The print dialog gets the form's own paper, the whole page; what it
    // prints is the saved PDF's; a cancelled dialog prints nothing.
    void printsOnTheFormsPaper() {
        fill();
        const QString file = path(QStringLiteral("printed.pdf"));
        QSizeF paper;
        m_form->AskPrinter = [&](QPrinter& printer) {
            paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
        m_form->BtnPrint->click();
        QCOMPARE(m_form->StuBar->text(), QString::fromUtf8(texts::kChequePrinted));
        QVERIFY(std::abs(paper.width() - form().width) < 0.01);
        QVERIFY(std::abs(paper.height() - form().height) < 0.01);
        const PdfPage page = wordsOf(file);
        QVERIFY2(samePaper(page, form()), qPrintable(paperOf(page)));
        for (const quenlith::PlacedText& placed : m_form->Layout().texts) {
            MmRect bounds;
            QCOMPARE(textIn(page, placed.boxRect, &bounds), QString::fromStdString(placed.text));
            QVERIFY(inside(bounds, placed.boxRect, kTolerance));
        }

        QFile::remove(file);
        m_form->AskPrinter = [](QPrinter&) { return false; };
        m_form->StuBar->clear();
        m_form->BtnPrint->click();
        QVERIFY(!QFile::exists(file));
        QVERIFY(m_form->StuBar->text().isEmpty());
    }

    // The test print: a cross at each corner of every box of the form,
    // moved by the offset, and no text; it needs no cheque filled in.
    void testPrintCrossesTheCorners() {
        m_form->SpnOffsetX->setValue(2.0);
        m_form->SpnOffsetY->setValue(1.0);
        QVERIFY(m_form->BtnTestPrint->isEnabled());
        const QString file = path(QStringLiteral("test.pdf"));
        m_form->AskPrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
        m_form->BtnTestPrint->click();
        QCOMPARE(m_form->StuBar->text(), QString::fromUtf8(texts::kChequeTestPrinted));
        QVERIFY(wordsOf(file).words.empty());
        const QString stem = path(QStringLiteral("test"));
        const double perMm = 10;
        run("PDFTOPPM",
            {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
             QString::number(form().width * perMm), QStringLiteral("-scale-to-y"),
             QString::number(form().height * perMm), file, stem});
        const QImage page(stem + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        const auto dark = [&](double xMm, double yMm) {
            const QRectF spot(xMm * perMm - 2, yMm * perMm - 2, 4, 4);
            return inkIn(page, spot).has_value() || [&] {
                // A hairline cross may draw lighter than ink: any grey.
                const QRect r = spot.toAlignedRect().intersected(page.rect());
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (qGray(page.pixel(x, y)) < 200)
                            return true;
                return false;
            }();
        };
        for (const quenlith::FormBox& box : form().boxes) {
            const MmRect r = moved(box.box, 2.0, 1.0);
            for (const auto& [x, y] : {std::pair{r.x, r.y},
                                       {r.x + r.width, r.y},
                                       {r.x, r.y + r.height},
                                       {r.x + r.width, r.y + r.height}}) {
                QVERIFY2(dark(x, y), qPrintable(QString::fromStdString(box.name)));
                // Arms of 1.5 mm: ink 1 mm away along them, none on the diagonal.
                QVERIFY(dark(x + 1, y) && dark(x, y - 1));
            }
        }
    }

    // The offset is the form's and outlives the window: another form has
    // its own, and a new window finds both as they were left.
    void offsetKeptPerFormBetweenRuns() {
        QVERIFY(m_form->CmbForm->count() >= 2);
        m_form->CmbForm->setCurrentIndex(0);
        m_form->SpnOffsetX->setValue(1.5);
        m_form->SpnOffsetY->setValue(-0.7);
        m_form->CmbForm->setCurrentIndex(1);
        QCOMPARE(m_form->SpnOffsetX->value(), 0.0);
        m_form->SpnOffsetY->setValue(3.2);
        m_form.reset();
        QVERIFY(QFile::exists(path(QStringLiteral("config/quenlith/cheque.ini"))));
        open();
        m_form->CmbForm->setCurrentIndex(0);
        QCOMPARE(m_form->SpnOffsetX->value(), 1.5);
        QCOMPARE(m_form->SpnOffsetY->value(), -0.7);
        m_form->CmbForm->setCurrentIndex(1);
        QCOMPARE(m_form->SpnOffsetX->value(), 0.0);
        QCOMPARE(m_form->SpnOffsetY->value(), 3.2);
        // And the texts move by it: the amount in capitals, 3.2 mm down.
        fill();
        const auto capitals = [&] {
            for (const quenlith::PlacedText& t : m_form->Layout().texts)
                if (t.content == quenlith::ChequeContent::AmountCapitals)
                    return t.rect;
            return MmRect{};
        };
        const MmRect down = capitals();
        m_form->SpnOffsetY->setValue(0);
        QVERIFY(std::abs(down.y - capitals().y - 3.2) < 1e-9);
    }

    // Templates from the user's folder: one that reads is offered by its
    // name and lays out; one that does not says why beside the chooser,
    // and nothing prints from it.
    void userTemplatesFromTheFolder() {
        const auto json = quenlith::BuiltinChequeForms().front().json;
        QString own = QString::fromUtf8(json.data(), qsizetype(json.size()));
        own.replace(QString::fromUtf8(quenlith::BuiltinChequeForms().front().name),
                    QStringLiteral("本单位转账支票"));
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(m_forms + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(QStringLiteral("own.json"), own.toUtf8());
        write(QStringLiteral("broken.json"), QByteArrayLiteral("{\"name\": \"坏的\", "));
        m_form.reset();
        open();
        QVERIFY(m_form->ChooseForm(QStringLiteral("本单位转账支票")));
        QVERIFY(m_form->LblFormRefusal->text().isEmpty());
        fill();
        QVERIFY(m_form->BtnPdf->isEnabled());
        QVERIFY(!m_form->Layout().texts.empty());

        QVERIFY(m_form->ChooseForm(QStringLiteral("broken")));
        QVERIFY(
            m_form->LblFormRefusal->text().startsWith(QString::fromUtf8(texts::kTemplateError)));
        QVERIFY(!m_form->BtnPdf->isEnabled());
        QVERIFY(!m_form->BtnPrint->isEnabled());
        QVERIFY(!m_form->BtnTestPrint->isEnabled());
        QVERIFY(m_form->Layout().texts.empty());
    }

    // A PDF that cannot be written says so; nothing else changes.
    void unwritablePdfSaysSo() {
        fill();
        const QString file = path(QStringLiteral("no/such/folder/cheque.pdf"));
        m_form->AskPdfPath = [file] { return file; };
        m_form->BtnPdf->click();
        QVERIFY(m_form->StuBar->text().startsWith(QString::fromUtf8(texts::kChequeCannotWrite)));
        QCOMPARE(m_form->EdtAmount->text(), QStringLiteral("1234.56"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ChequeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cheque_window_test.moc"
