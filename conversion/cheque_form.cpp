// Reading a cheque form template: the one place that knows the JSON
// format, so that the window, the batch, the page and a user's own file are
// checked alike and a layout never meets a box it cannot fill.
#include "cheque_json.h"

#include <quenlith/amount_text.h>
#include <quenlith/cheque.h>
#include <quenlith/conversion/style_text.h>
#include <quenlith/messages.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace quenlith {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::pair<std::string_view, ChequeContent>, 9> kContents{{
    {"date_capitals", ChequeContent::DateCapitals},
    {"date_figures", ChequeContent::DateFigures},
    {"payee", ChequeContent::Payee},
    {"amount_capitals", ChequeContent::AmountCapitals},
    {"amount_figures", ChequeContent::AmountFigures},
    {"amount_boxes", ChequeContent::AmountBoxes},
    {"purpose", ChequeContent::Purpose},
    {"account", ChequeContent::Account},
    {"bank", ChequeContent::Bank},
}};

constexpr std::array<std::pair<std::string_view, TextAlign>, 3> kAligns{{
    {"left", TextAlign::Left},
    {"center", TextAlign::Center},
    {"right", TextAlign::Right},
}};

// The first fault found, with the path of the key it concerns
// ("fields[2].box").
class Checker {
public:
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    void fail(std::string_view path, std::string_view reason) {
        if (failed())
            return;
        m_error = texts::kTemplateError;
        if (!path.empty()) {
            m_error += path;
            m_error += "：";
        }
        m_error += reason;
    }

    // The keys of `object` must all be in `known`: a misspelt key would
    // otherwise be a box quietly left at its default.
    void onlyKeys(const Json& object, std::string_view path,
                  std::initializer_list<std::string_view> known) {
        for (const auto& item : object.items())
            if (std::find(known.begin(), known.end(), item.key()) == known.end())
                fail(join(path, item.key()), texts::kTemplateUnknownKey);
    }

    const Json* member(const Json& object, std::string_view path, std::string_view key,
                       bool required) {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (required)
                fail(join(path, key), texts::kTemplateMissing);
            return nullptr;
        }
        return &*found;
    }

    std::optional<double> number(const Json& value, std::string_view path) {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            fail(path, texts::kTemplateNotNumber);
            return std::nullopt;
        }
        return value.get<double>();
    }

    std::optional<std::string> text(const Json& value, std::string_view path) {
        if (!value.is_string()) {
            fail(path, texts::kTemplateNotText);
            return std::nullopt;
        }
        return value.get<std::string>();
    }

    // `count` finite numbers.
    template <std::size_t N>
    std::optional<std::array<double, N>> numbers(const Json& value, std::string_view path,
                                                 std::string_view reason) {
        std::array<double, N> result{};
        if (!value.is_array() || value.size() != N) {
            fail(path, reason);
            return std::nullopt;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) {
                fail(path, reason);
                return std::nullopt;
            }
            result[i] = value[i].get<double>();
        }
        return result;
    }

    static std::string join(std::string_view path, std::string_view key) {
        std::string joined(path);
        if (!joined.empty())
            joined += '.';
        joined += key;
        return joined;
    }
    static std::string index(std::string_view path, std::size_t i) {
        return std::string(path) + "[" + std::to_string(i) + "]";
    }

private:
    std::string m_error;
};

// Lengths are compared with a little room for the decimals of millimetres
// written in a file.
constexpr double kSlack = 1e-6;

bool insidePaper(const MmRect& r, double width, double height) {
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= width + kSlack &&
           r.y + r.height <= height + kSlack;
}

bool overlap(const MmRect& a, const MmRect& b) {
    return a.x < b.x + b.width - kSlack && b.x < a.x + a.width - kSlack &&
           a.y < b.y + b.height - kSlack && b.y < a.y + a.height - kSlack;
}

std::optional<FormBox> readBox(Checker& check, const Json& item, const std::string& path,
                               double formMinSize) {
    if (!item.is_object()) {
        check.fail(path, texts::kTemplateNotObject);
        return std::nullopt;
    }
    check.onlyKeys(item, path,
                   {"name", "content", "box", "align", "size_pt", "min_size_pt", "columns"});
    FormBox box;
    if (const Json* name = check.member(item, path, "name", true))
        if (auto text = check.text(*name, Checker::join(path, "name")))
            box.name = std::move(*text);
    if (const Json* content = check.member(item, path, "content", true)) {
        const auto key = check.text(*content, Checker::join(path, "content"));
        const auto found = std::find_if(kContents.begin(), kContents.end(),
                                        [&](const auto& c) { return key && c.first == *key; });
        if (key && found == kContents.end())
            check.fail(Checker::join(path, "content"), texts::kTemplateUnknownContent);
        if (found != kContents.end())
            box.content = found->second;
    }
    if (const Json* rect = check.member(item, path, "box", true))
        if (const auto r =
                check.numbers<4>(*rect, Checker::join(path, "box"), texts::kTemplateNotRect)) {
            box.box = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
            if (box.box.width <= 0 || box.box.height <= 0)
                check.fail(Checker::join(path, "box"), texts::kTemplateNotRect);
        }
    if (const Json* align = check.member(item, path, "align", false)) {
        const auto key = check.text(*align, Checker::join(path, "align"));
        const auto found = std::find_if(kAligns.begin(), kAligns.end(),
                                        [&](const auto& a) { return key && a.first == *key; });
        if (key && found == kAligns.end())
            check.fail(Checker::join(path, "align"), texts::kTemplateUnknownAlign);
        if (found != kAligns.end())
            box.align = found->second;
    }
    if (const Json* size = check.member(item, path, "size_pt", true))
        if (const auto pt = check.number(*size, Checker::join(path, "size_pt"))) {
            box.sizePt = *pt;
            if (*pt <= 0)
                check.fail(Checker::join(path, "size_pt"), texts::kTemplateNotPositive);
        }
    box.minSizePt = std::min(formMinSize, box.sizePt);
    if (const Json* size = check.member(item, path, "min_size_pt", false))
        if (const auto pt = check.number(*size, Checker::join(path, "min_size_pt"))) {
            box.minSizePt = *pt;
            if (*pt <= 0)
                check.fail(Checker::join(path, "min_size_pt"), texts::kTemplateNotPositive);
            else if (*pt > box.sizePt)
                check.fail(Checker::join(path, "min_size_pt"), texts::kTemplateMinAboveSize);
        }
    const Json* columns = check.member(item, path, "columns", false);
    const std::string columnsPath = Checker::join(path, "columns");
    if (box.content != ChequeContent::AmountBoxes) {
        if (columns)
            check.fail(columnsPath, texts::kTemplateColumnsElsewhere);
    } else if (!columns || !columns->is_array() || columns->size() < 3) {
        check.fail(columnsPath, texts::kTemplateColumnsMissing);
    } else {
        for (std::size_t i = 0; i < columns->size(); ++i)
            if (auto label = check.text((*columns)[i], Checker::index(columnsPath, i)))
                box.columns.push_back(std::move(*label));
    }
    if (check.failed())
        return std::nullopt;
    // The size must fit the box's height, and a figure its column: only the
    // length of a text is left for the layout to fit.
    if (box.sizePt * kMmPerPoint * kChequeLineEm > box.box.height + kSlack)
        check.fail(Checker::join(path, "size_pt"), texts::kTemplateSizeTooTall);
    else if (box.content == ChequeContent::AmountBoxes &&
             ChequeTextWidth("0", box.sizePt) >
                 box.box.width / static_cast<double>(box.columns.size()) + kSlack)
        check.fail(Checker::join(path, "size_pt"), texts::kTemplateSizeTooWide);
    return box;
}

std::optional<PrintedMark> readPrinted(Checker& check, const Json& item, const std::string& path) {
    if (!item.is_object()) {
        check.fail(path, texts::kTemplateNotObject);
        return std::nullopt;
    }
    check.onlyKeys(item, path, {"line", "rect", "label", "at", "size_pt"});
    PrintedMark mark;
    if (const Json* line = check.member(item, path, "line", false)) {
        mark.kind = PrintedMark::Kind::Line;
        if (const auto l =
                check.numbers<4>(*line, Checker::join(path, "line"), texts::kTemplateNotLine))
            mark.rect = {(*l)[0], (*l)[1], (*l)[2] - (*l)[0], (*l)[3] - (*l)[1]};
    } else if (const Json* rect = check.member(item, path, "rect", false)) {
        mark.kind = PrintedMark::Kind::Rect;
        if (const auto r =
                check.numbers<4>(*rect, Checker::join(path, "rect"), texts::kTemplateNotRect))
            mark.rect = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
    } else if (const Json* label = check.member(item, path, "label", false)) {
        mark.kind = PrintedMark::Kind::Label;
        if (auto text = check.text(*label, Checker::join(path, "label")))
            mark.text = std::move(*text);
        if (const Json* size = check.member(item, path, "size_pt", false))
            if (const auto pt = check.number(*size, Checker::join(path, "size_pt"))) {
                mark.sizePt = *pt;
                if (*pt <= 0)
                    check.fail(Checker::join(path, "size_pt"), texts::kTemplateNotPositive);
            }
        if (const Json* at = check.member(item, path, "at", true))
            if (const auto p =
                    check.numbers<2>(*at, Checker::join(path, "at"), texts::kTemplateNotPoint))
                mark.rect = {(*p)[0], (*p)[1], ChequeTextWidth(mark.text, mark.sizePt),
                             mark.sizePt * kMmPerPoint * kChequeLineEm};
    } else {
        check.fail(path, texts::kTemplateUnknownPrinted);
    }
    if (check.failed())
        return std::nullopt;
    return mark;
}

// Listens to a parse for its error alone: where it is, in bytes from 1.
struct ErrorPosition : nlohmann::json_sax<Json> {
    std::size_t byte = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        byte = position;
        return false;
    }
};

} // namespace

std::string_view ChequeContentKey(ChequeContent content) noexcept {
    for (const auto& [key, value] : kContents)
        if (value == content)
            return key;
    return {};
}

std::string_view TextAlignKey(TextAlign align) noexcept {
    for (const auto& [key, value] : kAligns)
        if (value == align)
            return key;
    return {};
}

FormReading ReadChequeForm(std::string_view json) {
    FormReading reading;
    Checker check;
    // No exceptions: a parse error gives a discarded value, and every
    // access below is checked before it is made.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        // Where it goes wrong: a second parse that only listens for the
        // error, made for bad files alone.
        ErrorPosition where;
        Json::sax_parse(json.begin(), json.end(), &where);
        const std::size_t at = where.byte;
        reading.error = std::string(texts::kTemplateError) + texts::kTemplateNotJson +
                        std::to_string(at) + texts::kTemplateNotJsonEnd;
        return reading;
    }
    if (!root.is_object()) {
        check.fail({}, texts::kTemplateNotObject);
        reading.error = check.error();
        return reading;
    }
    check.onlyKeys(root, {},
                   {"name", "width_mm", "height_mm", "years", "min_size_pt", "amount_style",
                    "fields", "printed"});
    ChequeForm form;
    if (const Json* name = check.member(root, {}, "name", true))
        if (auto text = check.text(*name, "name"))
            form.name = std::move(*text);
    for (auto [key, target] : {std::pair{"width_mm", &form.width}, {"height_mm", &form.height}})
        if (const Json* length = check.member(root, {}, key, true))
            if (const auto mm = check.number(*length, key)) {
                *target = *mm;
                if (*mm <= 0)
                    check.fail(key, texts::kTemplateNotPositive);
            }
    form.firstYear = 1;
    form.lastYear = 9999;
    if (const Json* years = check.member(root, {}, "years", false))
        if (const auto y = check.numbers<2>(*years, "years", texts::kTemplateYears)) {
            const auto whole = [](double v) { return v == std::floor(v) && v >= 1 && v <= 9999; };
            if (!whole((*y)[0]) || !whole((*y)[1]) || (*y)[0] > (*y)[1])
                check.fail("years", texts::kTemplateYears);
            else {
                form.firstYear = static_cast<int>((*y)[0]);
                form.lastYear = static_cast<int>((*y)[1]);
            }
        }
    double minSize = 6;
    if (const Json* size = check.member(root, {}, "min_size_pt", false))
        if (const auto pt = check.number(*size, "min_size_pt")) {
            minSize = *pt;
            if (*pt <= 0)
                check.fail("min_size_pt", texts::kTemplateNotPositive);
        }
    if (const Json* style = check.member(root, {}, "amount_style", false))
        if (const auto words = check.text(*style, "amount_style")) {
            const StyleParsing parsing = ParseStyle(*words);
            if (parsing)
                form.capitalsStyle = parsing.style;
            else
                check.fail("amount_style", StyleErrorMessage(parsing));
        }
    if (const Json* fields = check.member(root, {}, "fields", true)) {
        if (!fields->is_array())
            check.fail("fields", texts::kTemplateNotList);
        else if (fields->empty())
            check.fail("fields", texts::kTemplateNoBoxes);
        else
            for (std::size_t i = 0; i < fields->size() && !check.failed(); ++i)
                if (auto box = readBox(check, (*fields)[i], Checker::index("fields", i), minSize))
                    form.boxes.push_back(std::move(*box));
    }
    if (const Json* printed = check.member(root, {}, "printed", false)) {
        if (!printed->is_array())
            check.fail("printed", texts::kTemplateNotList);
        else
            for (std::size_t i = 0; i < printed->size() && !check.failed(); ++i)
                if (auto mark = readPrinted(check, (*printed)[i], Checker::index("printed", i)))
                    form.printed.push_back(std::move(*mark));
    }
    // Where things are, once every number is read.
    for (std::size_t i = 0; i < form.boxes.size() && !check.failed(); ++i) {
        const std::string path = Checker::index("fields", i) + ".box";
        if (!insidePaper(form.boxes[i].box, form.width, form.height))
            check.fail(path, texts::kTemplateOutsidePaper);
        for (std::size_t j = 0; j < i && !check.failed(); ++j)
            if (overlap(form.boxes[i].box, form.boxes[j].box))
                check.fail(path, std::string(texts::kTemplateOverlaps) + form.boxes[j].name);
    }
    for (std::size_t i = 0; i < form.printed.size() && !check.failed(); ++i) {
        MmRect r = form.printed[i].rect;
        if (r.width < 0) { // a line drawn leftwards or upwards
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0) {
            r.y += r.height;
            r.height = -r.height;
        }
        if (!insidePaper(r, form.width, form.height))
            check.fail(Checker::index("printed", i), texts::kTemplateOutsidePaper);
    }
    if (check.failed()) {
        reading.error = check.error();
        return reading;
    }
    reading.form = std::move(form);
    return reading;
}

std::optional<ChequeForm> BuiltinChequeForm(std::string_view name) {
    for (const ChequeFormText& builtin : BuiltinChequeForms())
        if (builtin.name == name)
            return ReadChequeForm(builtin.json).form;
    return std::nullopt;
}

} // namespace quenlith
