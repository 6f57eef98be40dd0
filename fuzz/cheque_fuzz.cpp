// Fuzz target: a cheque form template, or a cheque's fields, from any
// bytes. The first byte chooses: even, the rest is a template, laid out
// with a fixed cheque; odd, the rest is six fields split at line feeds,
// laid out on the built-in 转账支票. A template is read or refused with its
// reason; a cheque is laid out or refused with a message naming its field,
// never both; and every text placed lies inside its box, its box inside
// the paper.
#include <quenlith/cheque.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace quenlith;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

bool inside(const MmRect& inner, const MmRect& outer) {
    constexpr double slack = 1e-6;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

void check(const ChequeForm& form, const ChequeFields& fields) {
    const ChequeLayout layout = LayOutCheque(form, fields);
    if (!layout && !layout.texts.empty())
        broken("a refused cheque with texts");
    for (const ChequeRefusal& refusal : layout.refusals)
        if (!refusal.message.starts_with(refusal.box.empty() ? ChequeFieldLabel(refusal.field)
                                                             : refusal.box))
            broken("a refusal that does not name its field");
    const MmRect paper{0, 0, form.width, form.height};
    for (const PlacedText& placed : layout.texts) {
        if (!inside(placed.rect, placed.boxRect))
            broken("a text outside its box");
        if (!inside(placed.boxRect, paper))
            broken("a box outside the paper");
        if (placed.text.empty())
            broken("an empty text placed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        const FormReading reading = ReadChequeForm(rest);
        if (static_cast<bool>(reading.form) == !reading.error.empty())
            broken("a template both read and refused, or neither");
        if (!reading.form) {
            if (!reading.error.starts_with("模板有误："))
                broken("a refusal without its reason");
            return 0;
        }
        ChequeFields fields;
        fields.date = "2026-01-15";
        fields.payee = "上海某某贸易有限公司";
        fields.amount = "1,234.56";
        fields.purpose = "货款";
        fields.account = "310066726018800012345";
        fields.bank = "交通银行上海分行";
        check(*reading.form, fields);
        return 0;
    }
    static const ChequeForm form = *BuiltinChequeForm("转账支票");
    ChequeFields fields;
    std::string_view text = rest;
    for (std::size_t i = 0; i < kChequeFieldCount; ++i) {
        const std::size_t end = text.find('\n');
        fields[static_cast<ChequeField>(i)] = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    check(form, fields);
    return 0;
}
