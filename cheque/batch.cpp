#include "batch.h"

#include "cheque_paint.h"
#include "cheque_store.h"
#include "csv.h"

#include <quenlith/cheque.h>
#include <quenlith/messages.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLatin1String>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith::cheque {

namespace {

constexpr std::string_view kUsage =
    "Usage: quenlith-cheque --csv PAYMENTS.csv [--template FORM] [--offset X,Y] -o CHEQUES.pdf\n"
    "  or:  quenlith-cheque --print-template FORM\n"
    "  or:  quenlith-cheque [--template FORM] [--] [AMOUNT]   (the window)\n"
    "Prints one cheque a page on the bank's form FORM (转账支票 by default; a\n"
    "built-in form, a form of ~/.local/share/quenlith/cheques by its name, or a\n"
    "template file), from a CSV file whose header names its columns: 出票日期,\n"
    "收款人, 金额, 用途, 出票人账号, 付款行名称 (or date, payee, amount, purpose,\n"
    "account, bank). 出票日期 and 金额 are required; a date is ISO (2026-01-15)\n"
    "or capitals, an amount as a bank export writes it (1,234.56, ¥1234.56).\n"
    "\n"
    "  -o, --output FILE  the PDF to write (replaced only when it is written whole)\n"
    "      --print-template FORM\n"
    "                     write FORM's template (JSON) to standard output, to copy\n"
    "                     into ~/.local/share/quenlith/cheques and change\n"
    "      --draw-form    draw the bank's own lines and labels in grey too, to see\n"
    "                     the cheques on plain paper (never on the bank's form)\n"
    "      --template FORM\n"
    "      --offset X,Y   the printer's calibration in mm (right, down); by default\n"
    "                     the one the window keeps for FORM\n"
    "  -h, --help         display this help and exit\n"
    "      --version      output version information and exit\n"
    "\n"
    "A refused row is reported on standard error with its row number (the header\n"
    "is row 1) and left out. Exit status: 0 when every row printed, 1 when a row\n"
    "was refused or a file could not be read or written, 2 for a command line,\n"
    "form or header that cannot be used.\n";

struct BatchOptions {
    std::string csv;
    std::string printed; // --print-template
    bool drawForm = false;
    std::string output;
    // The first of the built-in forms.
    std::string form = std::string(BuiltinChequeForms().front().name);
    std::optional<CalibrationOffset> offset;
};

int usage(const std::string& message) {
    std::fprintf(stderr, "quenlith-cheque: %s\nTry 'quenlith-cheque --help'.\n", message.c_str());
    return 2;
}

std::optional<CalibrationOffset> parseOffset(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto number = [](std::string_view part) -> std::optional<double> {
        bool ok = false;
        const double value =
            QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())).toDouble(&ok);
        // A calibration moves a text by a few millimetres; more is a typo.
        if (!ok || !std::isfinite(value) || std::fabs(value) > 50)
            return std::nullopt;
        return value;
    };
    const auto x = number(text.substr(0, comma));
    const auto y = number(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return CalibrationOffset{*x, *y};
}

// The fields of one record, by the header's columns.
using Columns = std::array<std::optional<std::size_t>, kChequeFieldCount>;

class Batch {
public:
    Batch(const ChequeForm& form, CalibrationOffset offset, bool drawForm, QPdfWriter& writer)
        : m_form(form), m_offset(offset), m_drawForm(drawForm), m_writer(writer) {}

    // Returns 2 when the header lacks a column it needs, else 0.
    int header(const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (const auto field = ChequeFieldNamed(cells[i]); field && !m_columns[index(*field)])
                m_columns[index(*field)] = i;
        for (const ChequeField needed : {ChequeField::Date, ChequeField::Amount})
            if (!m_columns[index(needed)]) {
                std::fprintf(stderr, "quenlith-cheque: the header names no %s (%s) column\n",
                             std::string(ChequeFieldLabel(needed)).c_str(),
                             std::string(ChequeFieldKey(needed)).c_str());
                return 2;
            }
        return 0;
    }

    void row(std::size_t number, const std::vector<std::string>& cells) {
        ChequeFields fields;
        bool blank = true;
        for (std::size_t f = 0; f < kChequeFieldCount; ++f)
            if (const auto column = m_columns[f]; column && *column < cells.size()) {
                fields[static_cast<ChequeField>(f)] = cells[*column];
                blank = blank && cells[*column].find_first_not_of(" \t\r") == std::string::npos;
            }
        if (blank) // an empty line, as spreadsheets leave at the end
            return;
        const ChequeLayout layout = LayOutCheque(m_form, fields, m_offset);
        if (!layout) {
            for (const ChequeRefusal& refusal : layout.refusals)
                std::fprintf(stderr, "quenlith-cheque: row %zu: %s\n", number,
                             refusal.message.c_str());
            ++m_refused;
            return;
        }
        if (m_pages > 0)
            m_writer.newPage();
        if (!m_painter.isActive())
            m_painter.begin(&m_writer);
        const double dotsPerMm = m_writer.resolution() / 25.4;
        if (m_drawForm)
            PaintForm(m_painter, m_form, dotsPerMm);
        PaintTexts(m_painter, layout.texts, dotsPerMm);
        ++m_pages;
    }

    bool finish() { return !m_painter.isActive() || m_painter.end(); }
    std::size_t pages() const { return m_pages; }
    std::size_t refused() const { return m_refused; }

private:
    static std::size_t index(ChequeField field) { return static_cast<std::size_t>(field); }

    const ChequeForm& m_form;
    CalibrationOffset m_offset;
    bool m_drawForm;
    QPdfWriter& m_writer;
    QPainter m_painter;
    Columns m_columns;
    std::size_t m_pages = 0;
    std::size_t m_refused = 0;
};

// Every record of `bytes` as its cells' texts, through the tool's own
// scanner: the header first, then the rows numbered from 2. Returns false
// when `each` stopped it or the file ends inside a quoted field.
template <typename EachRecord> bool forEachRecord(std::string_view bytes, EachRecord each) {
    cli::CsvScanner scanner;
    std::size_t pos = 0;
    std::size_t start = 0;
    std::size_t number = 1;
    std::vector<std::string> cells;
    std::string buffer;
    while (const auto stop = scanner.next(bytes, pos, true)) {
        cells.emplace_back(cli::CsvFieldText(bytes.substr(start, stop->end - start), buffer));
        start = stop->next;
        if (stop->endsRecord) {
            if (!each(number++, cells))
                return false;
            cells.clear();
        }
    }
    if (scanner.recordOpen()) { // a last record without a line ending
        cells.emplace_back(cli::CsvFieldText(bytes.substr(start), buffer));
        if (!each(number, cells))
            return false;
    }
    if (scanner.inQuotes()) {
        std::fprintf(stderr,
                     "quenlith-cheque: row %zu: the file ends inside a quoted field (a "
                     "quote is not closed)\n",
                     number);
        return false;
    }
    return true;
}

// The template of a built-in form as the core holds it, or of a user's
// form as its file holds it, for a person to copy and change.
int printTemplate(const std::string& name) {
    for (const ChequeFormText& builtin : BuiltinChequeForms())
        if (builtin.name == name) {
            std::fwrite(builtin.json.data(), 1, builtin.json.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    for (const FormChoice& choice : AvailableForms())
        if (!choice.path.isEmpty() && (choice.name == QString::fromStdString(name))) {
            QFile file(choice.path);
            if (!file.open(QIODevice::ReadOnly))
                break;
            const QByteArray bytes = file.readAll();
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    std::fprintf(stderr, "quenlith-cheque: %s%s%s\n", texts::kTemplateError,
                 texts::kTemplateUnknownName, name.c_str());
    return 2;
}

int run(const BatchOptions& options) {
    const FormReading reading = LoadForm(QString::fromStdString(options.form));
    if (!reading.form) {
        std::fprintf(stderr, "quenlith-cheque: %s\n", reading.error.c_str());
        return 2;
    }
    const ChequeForm& form = *reading.form;
    const CalibrationOffset offset =
        options.offset.value_or(StoredOffset(QString::fromStdString(form.name)));

    QFile input(QString::fromStdString(options.csv));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quenlith-cheque: %s: %s\n", options.csv.c_str(),
                     input.errorString().toLocal8Bit().constData());
        return 1;
    }
    const QByteArray csv = input.readAll();

    // Written beside the target and put in its place only when whole, so
    // that a failed run leaves the PDF that was there.
    QSaveFile output(QString::fromStdString(options.output));
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "quenlith-cheque: %s: %s\n", options.output.c_str(),
                     output.errorString().toLocal8Bit().constData());
        return 1;
    }
    QPdfWriter writer(&output);
    writer.setCreator(QStringLiteral("quenlith-cheque"));
    writer.setTitle(QString::fromStdString(form.name));
    writer.setResolution(1200);
    writer.setPageLayout(ChequePageLayout(form));

    Batch batch(form, offset, options.drawForm, writer);
    int status = 2; // until a header is read
    const bool whole =
        forEachRecord(std::string_view(csv.constData(), static_cast<std::size_t>(csv.size())),
                      [&](std::size_t number, const std::vector<std::string>& cells) {
                          if (number == 1) {
                              status = batch.header(cells);
                              return status == 0;
                          }
                          batch.row(number, cells);
                          return true;
                      });
    if (status != 0) {
        if (csv.isEmpty())
            std::fprintf(stderr, "quenlith-cheque: %s is empty: no header names its columns\n",
                         options.csv.c_str());
        output.cancelWriting();
        return status;
    }
    if (batch.pages() == 0) {
        std::fputs("quenlith-cheque: no cheque to print; the PDF is not written\n", stderr);
        output.cancelWriting();
        return 1;
    }
    if (!batch.finish() || !output.commit()) {
        std::fprintf(stderr, "quenlith-cheque: %s: %s\n", options.output.c_str(),
                     output.errorString().toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr, "quenlith-cheque: cheques printed: %zu, rows refused: %zu\n",
                 batch.pages(), batch.refused());
    return batch.refused() > 0 || !whole ? 1 : 0;
}

} // namespace

int RunBatch(std::span<const char* const> arguments) {
    BatchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (argument.starts_with(name) && argument.size() > name.size() &&
                argument[name.size()] == '=')
                return std::string(argument.substr(name.size() + 1));
            if (argument != name)
                return std::nullopt;
            if (i + 1 >= arguments.size())
                return std::string("\0", 1); // the option's value is missing
            return std::string(arguments[++i]);
        };
        if (argument == "--draw-form") {
            options.drawForm = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::printf("quenlith-cheque %s\n", QUENLITH_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        std::optional<std::string> given;
        std::string* target = nullptr;
        std::string_view name;
        for (const auto& [option, field] : {std::pair{std::string_view("--csv"), &options.csv},
                                            {"--template", &options.form},
                                            {"--print-template", &options.printed},
                                            {"--output", &options.output},
                                            {"-o", &options.output},
                                            {"--offset", nullptr}})
            if ((given = value(option))) {
                target = field;
                name = option;
                break;
            }
        if (!given)
            return usage("unknown argument '" + std::string(argument) + "'");
        if (*given == std::string_view("\0", 1))
            return usage("option '" + std::string(name) + "' needs a value");
        if (target) {
            *target = *given;
        } else if (!(options.offset = parseOffset(*given))) {
            return usage("--offset takes X,Y in millimetres, each within 50: '" + *given + "'");
        }
    }
    if (!options.printed.empty())
        return printTemplate(options.printed);
    if (options.csv.empty())
        return usage("--csv needs a file");
    if (options.output.empty())
        return usage("-o names no PDF to write");

    // No display is needed, nor used if there is one: the PDF is drawn
    // offscreen, with the system's fonts through fontconfig.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's word about a missing XDG_RUNTIME_DIR, which offscreen printing
    // never uses, would read as a fault among the rows' messages.
    static QtMessageHandler qtHandler = nullptr;
    qtHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("QStandardPaths: ")))
                qtHandler(type, context, message);
        });
    int argc = 1;
    char name[] = "quenlith-cheque";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    return run(options);
}

} // namespace quenlith::cheque
