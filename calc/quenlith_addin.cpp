// The Calc add-in: the spreadsheet functions of functions.h, each a call
// into the core. What is Calc's is here: the cell values as UNO gives them
// (void for an argument left out, a double, a string, a range as a
// sequence of rows), the document's null date, and an
// IllegalArgumentException for a cell that should show an error value.
#include "functions.h"

#include <org/quenlith/calc/XQuenlith.hpp>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XServiceName.hpp>
#include <com/sun/star/sheet/XAddIn.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/Date.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <rtl/ustring.hxx>

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_check.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/conversion/cheque_date.h>
#include <quenlith/conversion/style_text.h>
#include <quenlith/messages.h>
#include <quenlith/sheet_amount.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace uno = com::sun::star::uno;
namespace lang = com::sun::star::lang;
namespace beans = com::sun::star::beans;
using rtl::OUString;

constexpr char kImplementationName[] = "org.quenlith.calc.Quenlith";
constexpr char kServiceName[] = "org.quenlith.calc.Quenlith";
constexpr char kAddInService[] = "com.sun.star.sheet.AddIn";

OUString fromUtf8(std::string_view text) {
    return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

std::string toUtf8(const OUString& text) {
    const rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return {bytes.getStr(), static_cast<std::size_t>(bytes.getLength())};
}

// What a cell gives: nothing (an empty cell, an argument left out or an
// empty text), a number, or a text. A range of more cells is refused: each
// function takes one value, and Calc repeats it over a range in an array
// formula.
struct Cell {
    enum class Kind { Empty, Number, Text } kind = Kind::Empty;
    double number = 0;
    std::string text;
};

// Calc passes a reference to an empty cell as the number 0. Where a text is
// wanted (no capital text is a number) or a date (day 0 is the null date,
// 1899-12-30, which no cheque bears), that 0 is taken for the empty cell.
Cell withZeroEmpty(Cell cell) {
    if (cell.kind == Cell::Kind::Number && cell.number == 0)
        cell.kind = Cell::Kind::Empty;
    return cell;
}

// A one-cell range (A2:A2) comes as a 1×1 array in which an empty cell is an
// empty text: the one form in which an add-in can tell an empty cell from a
// cell holding 0, so it stands for its cell. Any larger range is refused.
const uno::Any& oneCellOf(const uno::Any& value, sal_Int16 argument,
                          const uno::Reference<uno::XInterface>& self) {
    if (value.getValueTypeClass() != uno::TypeClass_SEQUENCE)
        return value;
    using Rows = uno::Sequence<uno::Sequence<uno::Any>>;
    const auto* rows = value.getValueType() == cppu::UnoType<Rows>::get()
                           ? static_cast<const Rows*>(value.getValue())
                           : nullptr;
    if (!rows || rows->getLength() != 1 || (*rows)[0].getLength() != 1)
        throw lang::IllegalArgumentException(fromUtf8(quenlith::texts::kBadArgument), self,
                                             argument);
    return (*rows)[0][0];
}

Cell cellOf(const uno::Any& argumentValue, sal_Int16 argument,
            const uno::Reference<uno::XInterface>& self) {
    Cell cell;
    const uno::Any& value = oneCellOf(argumentValue, argument, self);
    if (!value.hasValue())
        return cell;
    OUString text;
    if (value >>= text) {
        if (!text.isEmpty()) {
            cell.kind = Cell::Kind::Text;
            cell.text = toUtf8(text);
        }
        return cell;
    }
    if (value >>= cell.number) {
        cell.kind = Cell::Kind::Number;
        return cell;
    }
    throw lang::IllegalArgumentException(fromUtf8(quenlith::texts::kBadArgument), self, argument);
}

[[noreturn]] void refuse(std::string_view reason, const uno::Reference<uno::XInterface>& self,
                         sal_Int16 argument) {
    throw lang::IllegalArgumentException(fromUtf8(reason), self, argument);
}

struct Fen {
    std::uint64_t fen = 0;
    bool negative = false;
};

// A number as ROUND(x;2) rounds it, or a text as bank exports write it.
Fen fenOf(const Cell& cell, const uno::Reference<uno::XInterface>& self, sal_Int16 argument) {
    if (cell.kind == Cell::Kind::Text) {
        const quenlith::SheetAmount amount = quenlith::ReadSheetAmount(cell.text);
        if (!amount)
            refuse(quenlith::SheetErrorMessage(amount.error), self, argument);
        return {amount.fen, amount.negative};
    }
    const auto fen = quenlith::SheetRoundToFen(std::fabs(cell.number));
    if (!fen || *fen > quenlith::kMaxFen)
        refuse(quenlith::kRangeMessage, self, argument);
    return {*fen, std::signbit(cell.number)};
}

uno::Sequence<OUString> SAL_CALL serviceNames() {
    const OUString names[] = {kServiceName, kAddInService};
    return uno::Sequence<OUString>(names, 2);
}

class AddIn
    : public cppu::WeakImplHelper4<org::quenlith::calc::XQuenlith, com::sun::star::sheet::XAddIn,
                                   lang::XServiceName, lang::XServiceInfo> {
public:
    // ---- The functions ----

    uno::Any SAL_CALL rmbCapitals(const uno::Any& amount, const uno::Any& style) override {
        const Cell cell = cellOf(amount, 0, self());
        if (cell.kind == Cell::Kind::Empty)
            return uno::Any(OUString());
        const Cell styleCell = cellOf(style, 1, self());
        quenlith::StyleParsing parsing;
        if (styleCell.kind == Cell::Kind::Number)
            refuse(quenlith::texts::kBadStyle, self(), 1);
        if (styleCell.kind == Cell::Kind::Text) {
            parsing = quenlith::ParseStyle(styleCell.text);
            if (!parsing)
                refuse(quenlith::StyleErrorMessage(parsing), self(), 1);
        }
        const Fen fen = fenOf(cell, self(), 0);
        quenlith::CapitalBuffer buffer;
        const auto text = quenlith::CapitalsOfFen(fen.fen, fen.negative, parsing.style, buffer);
        if (!text)
            refuse(quenlith::kRangeMessage, self(), 0);
        return uno::Any(fromUtf8(*text));
    }

    uno::Any SAL_CALL rmbAmount(const uno::Any& text) override {
        const Cell cell = withZeroEmpty(cellOf(text, 0, self()));
        if (cell.kind == Cell::Kind::Empty)
            return uno::Any(OUString());
        if (cell.kind == Cell::Kind::Number)
            refuse(quenlith::texts::kNotCapitals, self(), 0);
        const quenlith::CapitalReading reading = quenlith::ReadCapitals(cell.text);
        if (!reading)
            refuse(quenlith::ReadErrorReport(reading, cell.text), self(), 0);
        // Division by 100 gives the double nearest to the decimal amount.
        const double value = static_cast<double>(reading.fen) / 100;
        return uno::Any(reading.negative ? -value : value);
    }

    uno::Any SAL_CALL rmbCheck(const uno::Any& text, const uno::Any& amount) override {
        const Cell cell = withZeroEmpty(cellOf(text, 0, self()));
        if (cell.kind == Cell::Kind::Empty)
            return uno::Any(OUString());
        if (cell.kind == Cell::Kind::Number)
            return uno::Any(fromUtf8(quenlith::texts::kNotCapitals));
        const quenlith::CapitalReading reading = quenlith::ReadCapitals(cell.text);
        if (!reading)
            return uno::Any(fromUtf8(quenlith::ReadErrorReport(reading, cell.text)));
        const Cell amountCell = cellOf(amount, 1, self());
        if (amountCell.kind != Cell::Kind::Empty) {
            const Fen fen = fenOf(amountCell, self(), 1);
            if (!quenlith::SameAmount(fen.fen, fen.negative, reading.fen, reading.negative))
                return uno::Any(fromUtf8(quenlith::texts::kCapitalsDiffer));
        }
        return uno::Any(OUString());
    }

    uno::Any SAL_CALL rmbDate(const uno::Reference<beans::XPropertySet>& document,
                              const uno::Any& date) override {
        const Cell cell = withZeroEmpty(cellOf(date, 0, self()));
        if (cell.kind == Cell::Kind::Empty)
            return uno::Any(OUString());
        std::optional<quenlith::CalendarDate> day;
        if (cell.kind == Cell::Kind::Number)
            day = quenlith::DateOfSerial(cell.number, nullDate(document));
        else
            day = quenlith::ParseIsoDate(quenlith::Trim(cell.text));
        if (!day)
            refuse(cell.kind == Cell::Kind::Number ? quenlith::texts::kNoSuchDate
                                                   : quenlith::texts::kNotADate,
                   self(), 0);
        quenlith::ChequeDateBuffer buffer;
        return uno::Any(fromUtf8(*quenlith::ChequeDateOf(*day, buffer)));
    }

    uno::Any SAL_CALL rmbReadDate(const uno::Reference<beans::XPropertySet>& document,
                                  const uno::Any& text) override {
        const Cell cell = withZeroEmpty(cellOf(text, 0, self()));
        if (cell.kind == Cell::Kind::Empty)
            return uno::Any(OUString());
        if (cell.kind == Cell::Kind::Number)
            refuse(quenlith::texts::kNotCapitalDate, self(), 0);
        const quenlith::DateReading reading = quenlith::ReadChequeDate(quenlith::Trim(cell.text));
        if (!reading)
            refuse(quenlith::DateErrorReport(reading), self(), 0);
        const auto serial = quenlith::SerialOfDate(reading.date, nullDate(document));
        if (!serial)
            refuse(quenlith::texts::kNoSuchDate, self(), 0);
        return uno::Any(static_cast<double>(*serial));
    }

    // ---- XAddIn: the names and descriptions of functions.h ----

    OUString SAL_CALL getProgrammaticFuntionName(const OUString& displayName) override {
        for (const auto& function : quenlith::calc::kFunctions) {
            if (displayName.equalsIgnoreAsciiCase(fromUtf8(function.display.en)) ||
                displayName == fromUtf8(function.display.zh))
                return fromUtf8(function.name);
        }
        return {};
    }
    OUString SAL_CALL getDisplayFunctionName(const OUString& name) override {
        const auto* function = find(name);
        return function ? text(function->display) : OUString();
    }
    OUString SAL_CALL getFunctionDescription(const OUString& name) override {
        const auto* function = find(name);
        return function ? text(function->description) : OUString();
    }
    OUString SAL_CALL getDisplayArgumentName(const OUString& name, sal_Int32 argument) override {
        const auto* a = argumentOf(name, argument);
        return a ? text(a->display) : OUString();
    }
    OUString SAL_CALL getArgumentDescription(const OUString& name, sal_Int32 argument) override {
        const auto* a = argumentOf(name, argument);
        return a ? text(a->description) : OUString();
    }
    OUString SAL_CALL getProgrammaticCategoryName(const OUString&) override {
        return fromUtf8(quenlith::calc::kCategory);
    }
    OUString SAL_CALL getDisplayCategoryName(const OUString&) override {
        return fromUtf8(quenlith::calc::kCategory);
    }

    // ---- XLocalizable (through XAddIn), XServiceName, XServiceInfo ----

    void SAL_CALL setLocale(const lang::Locale& locale) override { m_locale = locale; }
    lang::Locale SAL_CALL getLocale() override { return m_locale; }
    OUString SAL_CALL getServiceName() override { return kServiceName; }
    OUString SAL_CALL getImplementationName() override { return kImplementationName; }
    sal_Bool SAL_CALL supportsService(const OUString& name) override {
        return cppu::supportsService(this, name);
    }
    uno::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    uno::Reference<uno::XInterface> self() { return static_cast<cppu::OWeakObject*>(this); }

    static const quenlith::calc::Function* find(const OUString& name) {
        for (const auto& function : quenlith::calc::kFunctions) {
            if (name == fromUtf8(function.name))
                return &function;
        }
        return nullptr;
    }
    // The arguments as Calc counts them: the document, which Calc passes
    // itself, counts as the first where a function takes it.
    static const quenlith::calc::Argument* argumentOf(const OUString& name, sal_Int32 argument) {
        const auto* function = find(name);
        if (!function)
            return nullptr;
        const sal_Int32 visible = argument - (function->takesDocument ? 1 : 0);
        if (visible < 0 || static_cast<std::size_t>(visible) >= function->argumentCount)
            return nullptr;
        return &function->arguments[static_cast<std::size_t>(visible)];
    }
    OUString text(const quenlith::calc::Text& text) const {
        return fromUtf8(m_locale.Language == "zh" ? text.zh : text.en);
    }

    // The document's null date (Tools > Options > Calc > Calculate), the
    // common 1899-12-30 when the document does not say.
    static quenlith::CalendarDate nullDate(const uno::Reference<beans::XPropertySet>& document) {
        com::sun::star::util::Date date;
        try {
            if (document.is() && (document->getPropertyValue("NullDate") >>= date))
                return {date.Year, date.Month, date.Day};
        } catch (const uno::Exception&) {
        }
        return quenlith::kSheetNullDate;
    }

    lang::Locale m_locale;
};

uno::Reference<uno::XInterface> SAL_CALL create(const uno::Reference<uno::XComponentContext>&) {
    return static_cast<cppu::OWeakObject*>(new AddIn);
}

OUString SAL_CALL implementationName() {
    return kImplementationName;
}

const cppu::ImplementationEntry kEntries[] = {
    {create, implementationName, serviceNames, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* name,
                                                                    void* serviceManager,
                                                                    void* registryKey) {
    return cppu::component_getFactoryHelper(name, serviceManager, registryKey, kEntries);
}
