// The SQL functions of the quenlith extension: capital amounts and cheque
// dates for PostgreSQL, every rule taken from the core.
//
// PostgreSQL reports errors by longjmp, which skips C++ destructors, so
// every frame that can reach ereport (directly, or through palloc and the
// server's own functions) holds only trivially destructible objects; the
// one core call that allocates with new (the quoting reader message) runs
// in its own noexcept function that leaves nothing behind. No C++ exception
// leaves this file.
#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/conversion/cheque_date.h>
#include <quenlith/conversion/style_text.h>
#include <quenlith/messages.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

extern "C" {
#include <postgres.h>

#include <fmgr.h>

#include <common/shortest_dec.h>
#include <datatype/timestamp.h>
#include <mb/pg_wchar.h>
#include <utils/builtins.h>
#include <utils/cash.h>
#include <utils/date.h>
#include <utils/datetime.h>
#include <utils/numeric.h>

// PostgreSQL 15 marks nothing for export on ELF; the module is built with
// hidden visibility, so what the server looks up is made visible here.
#pragma GCC visibility push(default)
PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(rmb_capitals_numeric);
PG_FUNCTION_INFO_V1(rmb_capitals_float8);
PG_FUNCTION_INFO_V1(rmb_capitals_money);
PG_FUNCTION_INFO_V1(rmb_amount);
PG_FUNCTION_INFO_V1(rmb_date);
PG_FUNCTION_INFO_V1(rmb_read_date);
#pragma GCC visibility pop
}

namespace {

using namespace quenlith;

// Why a call fails, as PostgreSQL reports it: the SQLSTATE and the core's
// message in UTF-8, which goes to the DETAIL under a line that quotes the
// refused value, so that the failing row of a bulk UPDATE can be found.
struct Failure {
    int sqlstate = 0;
    std::size_t size = 0;
    char message[512];
};

// The value a call refused, in the server's encoding, and what it was.
struct Refused {
    const char* function; // rmb_amount
    const char* what;     // "invalid input", "invalid style"
    const char* value;
    int size;
};

Refused input(const char* function, const char* value) {
    return {function, "invalid input", value, static_cast<int>(std::strlen(value))};
}
Refused input(const char* function, const text* t) {
    return {function, "invalid input", VARDATA_ANY(t), static_cast<int>(VARSIZE_ANY_EXHDR(t))};
}
static_assert(std::is_trivially_destructible_v<Failure> &&
              std::is_trivially_destructible_v<CapitalStyle> &&
              std::is_trivially_destructible_v<CapitalBuffer> &&
              std::is_trivially_destructible_v<CapitalReading> &&
              std::is_trivially_destructible_v<DateReading> &&
              std::is_trivially_destructible_v<StyleParsing>);

Failure failure(int sqlstate, std::string_view message) {
    Failure f;
    f.sqlstate = sqlstate;
    f.size = std::min(message.size(), sizeof f.message);
    std::memcpy(f.message, message.data(), f.size);
    return f;
}

// The core writes and reads UTF-8; the database may hold another encoding
// (EUC_CN, GB18030 on the client side): texts cross over here.
text* textFromUtf8(const char* utf8, std::size_t size) {
    const int length = static_cast<int>(size);
    // The core writes valid UTF-8: a UTF-8 database takes it unchecked.
    if (GetDatabaseEncoding() == PG_UTF8)
        return cstring_to_text_with_len(utf8, length);
    const char* server = pg_any_to_server(utf8, length, PG_UTF8);
    return server == utf8 ? cstring_to_text_with_len(utf8, length) : cstring_to_text(server);
}

std::string_view utf8Of(const text* t) {
    const char* data = VARDATA_ANY(t);
    const int length = static_cast<int>(VARSIZE_ANY_EXHDR(t));
    const char* utf8 = pg_server_to_any(data, length, PG_UTF8);
    return utf8 == data ? std::string_view(data, static_cast<std::size_t>(length))
                        : std::string_view(utf8);
}

// A quoted value is cut short after this many bytes, at a character's
// end: a refused megabyte would bury the line it is quoted in.
constexpr int kQuotedBytes = 200;

[[noreturn]] void raise(const Failure& f, const Refused& refused) {
    const char* message = pg_any_to_server(f.message, static_cast<int>(f.size), PG_UTF8);
    const int size =
        message == f.message ? static_cast<int>(f.size) : static_cast<int>(std::strlen(message));
    const int quoted = refused.size <= kQuotedBytes
                           ? refused.size
                           : pg_mbcliplen(refused.value, refused.size, kQuotedBytes);
    const bool outOfRange = f.sqlstate == ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE ||
                            f.sqlstate == ERRCODE_DATETIME_VALUE_OUT_OF_RANGE;
    ereport(ERROR,
            (errcode(f.sqlstate),
             errmsg("%s for %s: \"%.*s%s\"", outOfRange ? "value out of range" : refused.what,
                    refused.function, quoted, refused.value, quoted < refused.size ? "..." : ""),
             errdetail("%.*s", size, message)));
    pg_unreachable();
}

// The style words of the optional second argument, by the core's grammar.
CapitalStyle styleArgument(FunctionCallInfo fcinfo) {
    if (PG_NARGS() < 2)
        return {};
    const text* words = PG_GETARG_TEXT_PP(1);
    const StyleParsing parsing = ParseStyle(utf8Of(words));
    if (parsing)
        return parsing.style;
    Failure f;
    f.sqlstate = ERRCODE_INVALID_PARAMETER_VALUE;
    f.size = std::min(StyleErrorMessageTo(parsing, f.message), sizeof f.message);
    Refused refused = input("rmb_capitals", words);
    refused.what = "invalid style";
    raise(f, refused);
}

// The capitals of an exact decimal text as numeric_out writes it: the core
// rounds its digits half away from zero, as round(x, 2) does.
// `refused` is the value as the user wrote it, for the error.
Datum capitalsOfDecimal(const char* digits, const CapitalStyle& style, const Refused& refused) {
    CapitalBuffer buffer;
    const CapitalWriting writing = CapitalsOfDecimal(digits, '.', style, buffer);
    if (!writing)
        raise(failure(writing.error == AmountError::OutOfRange
                          ? ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE
                          : ERRCODE_INVALID_TEXT_REPRESENTATION,
                      AmountErrorMessage(writing.error)),
              refused);
    return PointerGetDatum(textFromUtf8(writing.capitals.data(), writing.capitals.size()));
}

// NaN is no amount; the infinities lie beyond every amount.
[[noreturn]] void refuseSpecial(bool infinite, const Refused& refused) {
    const AmountError error = infinite ? AmountError::OutOfRange : AmountError::NotANumber;
    raise(
        failure(infinite ? ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE : ERRCODE_INVALID_TEXT_REPRESENTATION,
                AmountErrorMessage(error)),
        refused);
}

// The capitals of a numeric; `refused` is what an error quotes.
Datum capitalsOfNumeric(Numeric amount, const CapitalStyle& style, const char* shown) {
    char* digits = DatumGetCString(DirectFunctionCall1(numeric_out, NumericGetDatum(amount)));
    if (numeric_is_nan(amount) || numeric_is_inf(amount))
        refuseSpecial(numeric_is_inf(amount), input("rmb_capitals", shown ? shown : digits));
    const Datum capitals =
        capitalsOfDecimal(digits, style, input("rmb_capitals", shown ? shown : digits));
    pfree(digits);
    return capitals;
}

// The refusal of a capital text or date, as the core words it (the reason
// quoting the text's own characters), composed without allocation.
Failure refusal(int sqlstate, const CapitalReading& reading, std::string_view capitals) noexcept {
    Failure f;
    f.sqlstate = sqlstate;
    f.size = ReadErrorReportTo(reading, capitals, f.message);
    return f;
}
Failure refusal(int sqlstate, const DateReading& reading) noexcept {
    Failure f;
    f.sqlstate = sqlstate;
    f.size = DateErrorReportTo(reading, f.message);
    return f;
}

} // namespace

#pragma GCC visibility push(default)
extern "C" {

Datum rmb_capitals_numeric(PG_FUNCTION_ARGS) {
    const Numeric amount = PG_GETARG_NUMERIC(0);
    const CapitalStyle style = styleArgument(fcinfo);
    return capitalsOfNumeric(amount, style, nullptr);
}

// money counts in the smallest unit of lc_monetary's currency; numeric
// is PostgreSQL's own conversion of it to the amount, which an error
// quotes as money prints it.
Datum rmb_capitals_money(PG_FUNCTION_ARGS) {
    const Datum amount = PG_GETARG_DATUM(0);
    const CapitalStyle style = styleArgument(fcinfo);
    char* shown = DatumGetCString(DirectFunctionCall1(cash_out, amount));
    const Datum capitals =
        capitalsOfNumeric(DatumGetNumeric(DirectFunctionCall1(cash_numeric, amount)), style, shown);
    pfree(shown);
    return capitals;
}

Datum rmb_capitals_float8(PG_FUNCTION_ARGS) {
    const double amount = PG_GETARG_FLOAT8(0);
    const CapitalStyle style = styleArgument(fcinfo);
    if (std::isnan(amount) || std::isinf(amount))
        refuseSpecial(std::isinf(amount),
                      input("rmb_capitals", DatumGetCString(DirectFunctionCall1(
                                                float8out, Float8GetDatum(amount)))));
    // The shortest text that reads back as the same double, which is what
    // float8out prints (extra_float_digits > 0, the default), whatever the
    // session has set: the function is immutable.
    char shortest[DOUBLE_SHORTEST_DECIMAL_LEN];
    double_to_shortest_decimal_buf(amount, shortest);
    if (std::strpbrk(shortest, "eE") == nullptr)
        return capitalsOfDecimal(shortest, style, input("rmb_capitals", shortest));
    // 1e+15, 5e-05: numeric's own input and output write the digits out.
    const Datum exact = DirectFunctionCall3(numeric_in, CStringGetDatum(shortest),
                                            ObjectIdGetDatum(InvalidOid), Int32GetDatum(-1));
    char* digits = DatumGetCString(DirectFunctionCall1(numeric_out, exact));
    const Datum capitals = capitalsOfDecimal(digits, style, input("rmb_capitals", shortest));
    pfree(digits);
    return capitals;
}

Datum rmb_amount(PG_FUNCTION_ARGS) {
    const text* given = PG_GETARG_TEXT_PP(0);
    const std::string_view capitals = utf8Of(given);
    const CapitalReading reading = ReadCapitals(capitals);
    if (!reading)
        raise(refusal(reading.error == ReadError::OutOfRange ? ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE
                                                             : ERRCODE_INVALID_TEXT_REPRESENTATION,
                      reading, capitals),
              input("rmb_amount", given));
    char amount[kFenTextRoom];
    *FenToText(reading.fen, reading.negative, '.', amount) = '\0';
    return DirectFunctionCall3(numeric_in, CStringGetDatum(amount), ObjectIdGetDatum(InvalidOid),
                               Int32GetDatum(-1));
}

Datum rmb_date(PG_FUNCTION_ARGS) {
    const DateADT date = PG_GETARG_DATEADT(0);
    ChequeDateBuffer buffer;
    if (!DATE_NOT_FINITE(date)) {
        int year = 0, month = 0, day = 0;
        j2date(date + POSTGRES_EPOCH_JDATE, &year, &month, &day);
        // Years before 1 (BC) and after 9999 are no real day to the core.
        const auto capitals =
            ChequeDateOf({year, static_cast<unsigned>(month), static_cast<unsigned>(day)}, buffer);
        if (capitals)
            PG_RETURN_TEXT_P(textFromUtf8(capitals->data(), capitals->size()));
    }
    raise(failure(ERRCODE_DATETIME_VALUE_OUT_OF_RANGE, texts::kNoSuchDate),
          input("rmb_date", DatumGetCString(DirectFunctionCall1(date_out, DateADTGetDatum(date)))));
}

Datum rmb_read_date(PG_FUNCTION_ARGS) {
    const text* given = PG_GETARG_TEXT_PP(0);
    const std::string_view capitals = utf8Of(given);
    const DateReading reading = ReadChequeDate(capitals);
    if (!reading) {
        // Well written, but no such day: as PostgreSQL's date input says it.
        const bool noSuchDay = reading.error == DateError::NoSuchYear ||
                               reading.error == DateError::NoSuchMonth ||
                               reading.error == DateError::NoSuchDay;
        raise(refusal(noSuchDay ? ERRCODE_DATETIME_VALUE_OUT_OF_RANGE
                                : ERRCODE_INVALID_TEXT_REPRESENTATION,
                      reading),
              input("rmb_read_date", given));
    }
    const int julian = date2j(reading.date.year, static_cast<int>(reading.date.month),
                              static_cast<int>(reading.date.day));
    PG_RETURN_DATEADT(julian - POSTGRES_EPOCH_JDATE);
}

} // extern "C"
#pragma GCC visibility pop
