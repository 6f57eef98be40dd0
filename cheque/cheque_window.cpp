#include "cheque_window.h"

#include "cheque_paint.h"
#include "display.h"
#include <quenlith/messages.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

namespace quenlith::cheque {

namespace {

// The preview's white paper keeps this much of the widget's edge free.
constexpr int kPreviewMargin = 8;
constexpr double kMaxOffsetMm = 20;

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString labelOf(ChequeField field) {
    return qstring(ChequeFieldLabel(field));
}

const QString kPrintLabel = QStringLiteral("打印");
const QString kPdfLabel = QStringLiteral("保存为PDF");
const QString kTestPrintLabel = QStringLiteral("测试打印");

} // namespace

// ---- The preview ----

TChequePreview::TChequePreview(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumSize(360, 140);
}

void TChequePreview::Show(const ChequeForm* form, const std::vector<PlacedText>* texts) {
    m_form = form;
    m_texts = texts;
    updateGeometry();
    update();
}

QRectF TChequePreview::PaperRect() const {
    if (!m_form || m_form->width <= 0 || m_form->height <= 0)
        return {};
    const double available = width() - 2 * kPreviewMargin;
    const double scale =
        std::min(available / m_form->width, (height() - 2 * kPreviewMargin) / m_form->height);
    return {double(kPreviewMargin), double(kPreviewMargin), m_form->width * scale,
            m_form->height * scale};
}

int TChequePreview::heightForWidth(int width) const {
    const double ratio = m_form && m_form->width > 0 ? m_form->height / m_form->width : 1.0 / 3;
    return int(std::ceil((width - 2 * kPreviewMargin) * ratio)) + 2 * kPreviewMargin;
}

QSize TChequePreview::sizeHint() const {
    return {720, heightForWidth(720)};
}

void TChequePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF paper = PaperRect();
    if (paper.isEmpty())
        return;
    painter.fillRect(paper, Qt::white);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawRect(paper.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const double dotsPerMm = paper.width() / m_form->width;
    PaintForm(painter, *m_form, dotsPerMm);
    if (m_texts)
        PaintTexts(painter, *m_texts, dotsPerMm);
}

// ---- The window ----

TFormCheque::TFormCheque(QWidget* parent) : QWidget(parent), m_forms(AvailableForms()) {
    setWindowTitle(QStringLiteral("Quenlith 支票"));
    auto* grid = new QGridLayout;
    int row = 0;
    const auto addRow = [&](const QString& label, QWidget* editor, QLabel*& refusal) {
        auto* name = new QLabel(label);
        name->setBuddy(editor);
        refusal = new QLabel;
        refusal->setObjectName(QStringLiteral("refusal"));
        refusal->setStyleSheet(QStringLiteral("color: #a30000"));
        refusal->setWordWrap(true);
        grid->addWidget(name, row, 0);
        grid->addWidget(editor, row, 1);
        grid->addWidget(refusal, row, 2);
        ++row;
    };

    CmbForm = new QComboBox;
    for (const FormChoice& choice : m_forms)
        CmbForm->addItem(choice.name);
    addRow(QStringLiteral("支票"), CmbForm, LblFormRefusal);

    EdtDate = new QDateEdit(QDate::currentDate());
    EdtDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdtDate->setCalendarPopup(true);
    EdtDate->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    const auto edit = [] {
        auto* line = new QLineEdit;
        line->setClearButtonEnabled(true);
        return line;
    };
    EdtPayee = edit();
    EdtAmount = edit();
    EdtPurpose = edit();
    EdtAccount = edit();
    EdtBank = edit();
    const std::array<std::pair<ChequeField, QWidget*>, kChequeFieldCount> fields{{
        {ChequeField::Date, EdtDate},
        {ChequeField::Payee, EdtPayee},
        {ChequeField::Amount, EdtAmount},
        {ChequeField::Purpose, EdtPurpose},
        {ChequeField::Account, EdtAccount},
        {ChequeField::Bank, EdtBank},
    }};
    for (const auto& [field, editor] : fields)
        addRow(labelOf(field), editor, LblRefusal[static_cast<std::size_t>(field)]);

    const auto spin = [] {
        auto* box = new QDoubleSpinBox;
        box->setRange(-kMaxOffsetMm, kMaxOffsetMm);
        box->setDecimals(1);
        box->setSingleStep(0.1);
        box->setSuffix(QStringLiteral(" mm"));
        return box;
    };
    SpnOffsetX = spin();
    SpnOffsetY = spin();
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel(qstring(texts::kOffsetRight)));
    offsets->addWidget(SpnOffsetX);
    offsets->addSpacing(12);
    offsets->addWidget(new QLabel(qstring(texts::kOffsetDown)));
    offsets->addWidget(SpnOffsetY);
    offsets->addStretch();
    grid->addWidget(new QLabel(qstring(texts::kPrintOffset)), row, 0);
    grid->addLayout(offsets, row, 1, 1, 2);
    ++row;
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    BtnPrint = new QPushButton(kPrintLabel);
    BtnPdf = new QPushButton(kPdfLabel);
    BtnTestPrint = new QPushButton(kTestPrintLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnPdf);
    buttons->addWidget(BtnTestPrint);
    buttons->addStretch();

    Preview = new TChequePreview;
    StuBar = new QLabel;
    StuBar->setWordWrap(true);
    StuBar->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);
    page->addWidget(Preview, 1);
    page->addWidget(StuBar);

    AskPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    AskPdfPath = [this] {
        return QFileDialog::getSaveFileName(this, kPdfLabel,
                                            QDir::home().filePath(QStringLiteral("支票.pdf")),
                                            QStringLiteral("PDF (*.pdf)"));
    };

    for (QLineEdit* line : {EdtPayee, EdtAmount, EdtPurpose, EdtAccount, EdtBank})
        connect(line, &QLineEdit::textChanged, this, &TFormCheque::relayOut);
    connect(EdtDate, &QDateEdit::dateChanged, this, &TFormCheque::relayOut);
    connect(SpnOffsetX, &QDoubleSpinBox::valueChanged, this, &TFormCheque::offsetChanged);
    connect(SpnOffsetY, &QDoubleSpinBox::valueChanged, this, &TFormCheque::offsetChanged);
    connect(CmbForm, &QComboBox::currentIndexChanged, this, &TFormCheque::formChosen);
    connect(BtnPrint, &QPushButton::clicked, this, &TFormCheque::BtnPrintClick);
    connect(BtnPdf, &QPushButton::clicked, this, &TFormCheque::BtnPdfClick);
    connect(BtnTestPrint, &QPushButton::clicked, this, &TFormCheque::BtnTestPrintClick);
    formChosen();
    EdtPayee->setFocus();
}

const FormChoice& TFormCheque::Chosen() const {
    return m_forms.at(static_cast<std::size_t>(std::max(0, CmbForm->currentIndex())));
}

bool TFormCheque::ChooseForm(const QString& name) {
    const int index = CmbForm->findText(name);
    if (index < 0)
        return false;
    CmbForm->setCurrentIndex(index);
    return true;
}

CalibrationOffset TFormCheque::offset() const {
    return {SpnOffsetX->value(), SpnOffsetY->value()};
}

void TFormCheque::formChosen() {
    // Each form keeps the offset its printer was calibrated with.
    const CalibrationOffset stored = StoredOffset(Chosen().name);
    m_loadingOffset = true;
    SpnOffsetX->setValue(stored.x);
    SpnOffsetY->setValue(stored.y);
    m_loadingOffset = false;
    relayOut();
}

void TFormCheque::offsetChanged() {
    if (!m_loadingOffset)
        StoreOffset(Chosen().name, offset());
    relayOut();
}

void TFormCheque::relayOut() {
    const FormChoice& choice = Chosen();
    LblFormRefusal->setText(choice.error);
    for (QLabel* label : LblRefusal)
        label->clear();
    m_layout = {};
    if (!choice.form) {
        BtnPrint->setEnabled(false);
        BtnPdf->setEnabled(false);
        BtnTestPrint->setEnabled(false);
        Preview->Show(nullptr, nullptr);
        return;
    }
    const std::string date = EdtDate->date().toString(Qt::ISODate).toStdString();
    const std::string payee = EdtPayee->text().toStdString();
    const std::string amount = EdtAmount->text().toStdString();
    const std::string purpose = EdtPurpose->text().toStdString();
    const std::string account = EdtAccount->text().toStdString();
    const std::string bank = EdtBank->text().toStdString();
    m_layout = LayOutCheque(*choice.form, {date, payee, amount, purpose, account, bank}, offset());
    for (const ChequeRefusal& refusal : m_layout.refusals) {
        QLabel* label = LblRefusal[static_cast<std::size_t>(refusal.field)];
        const QString message = qstring(refusal.message);
        label->setText(label->text().isEmpty() ? message : label->text() + '\n' + message);
    }
    BtnPrint->setEnabled(bool(m_layout));
    BtnPdf->setEnabled(bool(m_layout));
    BtnTestPrint->setEnabled(true);
    Preview->Show(&*choice.form, &m_layout.texts);
}

void TFormCheque::preparePage(QPagedPaintDevice& device) const {
    device.setPageLayout(ChequePageLayout(*Chosen().form));
}

bool TFormCheque::paintPage(QPagedPaintDevice& device, bool testPrint) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The device's resolution, not the screen's: printers and PDFs count
    // their own dots per inch.
    painter.setRenderHint(QPainter::Antialiasing);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    if (testPrint)
        PaintMarks(painter, CalibrationMarks(*Chosen().form, offset()), dotsPerMm);
    else
        PaintTexts(painter, m_layout.texts, dotsPerMm);
    return painter.end();
}

void TFormCheque::BtnPrintClick() {
    relayOut();
    if (!m_layout || !Chosen().form)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(Chosen().name);
    preparePage(printer);
    if (!AskPrinter(printer))
        return;
    StuBar->setText(paintPage(printer, false)
                        ? QString::fromUtf8(texts::kChequePrinted)
                        : QString::fromUtf8(texts::kChequeCannotWrite) + printer.outputFileName());
}

void TFormCheque::BtnTestPrintClick() {
    if (!Chosen().form)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(Chosen().name + kTestPrintLabel);
    preparePage(printer);
    if (!AskPrinter(printer))
        return;
    StuBar->setText(paintPage(printer, true)
                        ? QString::fromUtf8(texts::kChequeTestPrinted)
                        : QString::fromUtf8(texts::kChequeCannotWrite) + printer.outputFileName());
}

void TFormCheque::BtnPdfClick() {
    relayOut();
    if (!m_layout || !Chosen().form)
        return;
    const QString path = AskPdfPath();
    if (path.isEmpty())
        return;
    bool written = false;
    {
        QPdfWriter pdf(path);
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Quenlith"));
        pdf.setTitle(Chosen().name);
        preparePage(pdf);
        written = paintPage(pdf, false);
    }
    StuBar->setText(QString::fromUtf8(written ? texts::kChequeSavedTo : texts::kChequeCannotWrite) +
                    QDir::toNativeSeparators(path));
}

// ---- The program ----

int RunChequeWindow(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "quenlith-cheque";
    platform::AdoptDisplayArguments(argc, argv);
    if (const auto message = platform::MissingDisplayMessage(program.c_str())) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenlith-cheque"));
    QApplication::setApplicationVersion(QStringLiteral(QUENLITH_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quenlith.Cheque"));
    QApplication::setWindowIcon(ChequeIcon());

    // --help and --version were answered before (main), with no display.
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption form(QStringLiteral("template"), QString(), QStringLiteral("FORM"));
    p.addOption(form);
    if (!p.parse(QApplication::arguments())) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), qPrintable(p.errorText()));
        return 2;
    }
    const QStringList positional = p.positionalArguments();
    if (positional.size() > 1) {
        std::fprintf(stderr, "%s: one amount at most\n", program.c_str());
        return 2;
    }

    TFormCheque window;
    if (p.isSet(form) && !window.ChooseForm(p.value(form))) {
        std::fprintf(stderr, "%s: %s%s\n", program.c_str(), texts::kTemplateUnknownName,
                     qPrintable(p.value(form)));
        return 2;
    }
    if (!positional.isEmpty())
        window.SetAmount(positional.front());
    window.show();
    return app.exec();
}

QIcon ChequeIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/cheque-icons/cheque-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace quenlith::cheque
