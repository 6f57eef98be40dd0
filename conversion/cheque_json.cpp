// Forms and layouts as JSON, for the C interface and the page.
#include "cheque_json.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace quenlith {

namespace {

using Json = nlohmann::json;

void putRect(Json& object, const MmRect& r, std::string_view prefix = {}) {
    const std::string p(prefix);
    object[p + "x_mm"] = r.x;
    object[p + "y_mm"] = r.y;
    object[p + "width_mm"] = r.width;
    object[p + "height_mm"] = r.height;
}

std::string_view printedKind(PrintedMark::Kind kind) {
    switch (kind) {
    case PrintedMark::Kind::Line:
        return "line";
    case PrintedMark::Kind::Rect:
        return "rect";
    case PrintedMark::Kind::Label:
        return "label";
    }
    return "line";
}

// Any byte a user typed reaches the answer: broken UTF-8 is replaced
// rather than refused, so that the answer is always JSON.
std::string dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string BuiltinFormsJson() {
    Json forms = Json::array();
    for (const ChequeFormText& builtin : BuiltinChequeForms())
        forms.push_back(Json::parse(builtin.json.begin(), builtin.json.end(), nullptr, false));
    return dump(forms);
}

std::string FormJson(const ChequeForm& form, CalibrationOffset offset) {
    Json json = Json::object();
    json["name"] = form.name;
    json["width_mm"] = form.width;
    json["height_mm"] = form.height;
    json["first_year"] = form.firstYear;
    json["last_year"] = form.lastYear;
    Json boxes = Json::array();
    for (const FormBox& box : form.boxes) {
        Json b = Json::object();
        b["name"] = box.name;
        b["content"] = ChequeContentKey(box.content);
        b["field"] = ChequeFieldKey(ChequeFieldOf(box.content));
        putRect(b, box.box);
        b["align"] = TextAlignKey(box.align);
        b["size_pt"] = box.sizePt;
        b["min_size_pt"] = box.minSizePt;
        b["columns"] = box.columns;
        boxes.push_back(std::move(b));
    }
    json["boxes"] = std::move(boxes);
    Json printed = Json::array();
    for (const PrintedMark& mark : form.printed) {
        Json m = Json::object();
        m["kind"] = printedKind(mark.kind);
        putRect(m, mark.rect);
        if (mark.kind == PrintedMark::Kind::Label) {
            m["text"] = mark.text;
            m["size_pt"] = mark.sizePt;
        }
        printed.push_back(std::move(m));
    }
    json["printed"] = std::move(printed);
    Json marks = Json::array();
    for (const CalibrationMark& mark : CalibrationMarks(form, offset))
        marks.push_back({{"x_mm", mark.x}, {"y_mm", mark.y}});
    json["marks"] = std::move(marks);
    return dump(json);
}

std::string LayoutJson(const ChequeLayout& layout) {
    Json json = Json::object();
    if (!layout) {
        Json refusals = Json::array();
        for (const ChequeRefusal& refusal : layout.refusals)
            refusals.push_back({{"field", ChequeFieldKey(refusal.field)},
                                {"label", ChequeFieldLabel(refusal.field)},
                                {"box", refusal.box},
                                {"message", refusal.message}});
        json["refusals"] = std::move(refusals);
        return dump(json);
    }
    Json texts = Json::array();
    for (const PlacedText& placed : layout.texts) {
        Json t = Json::object();
        t["text"] = placed.text;
        t["box"] = placed.box;
        t["content"] = ChequeContentKey(placed.content);
        t["field"] = ChequeFieldKey(placed.field);
        putRect(t, placed.rect);
        putRect(t, placed.boxRect, "box_");
        t["size_pt"] = placed.sizePt;
        texts.push_back(std::move(t));
    }
    json["texts"] = std::move(texts);
    return dump(json);
}

std::optional<std::array<std::string, kChequeFieldCount>>
ChequeFieldsFromJson(std::string_view text) {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    std::array<std::string, kChequeFieldCount> values;
    std::array<bool, kChequeFieldCount> seen{};
    for (const auto& item : json.items()) {
        const std::optional<ChequeField> field = ChequeFieldNamed(item.key());
        if (!field || !item.value().is_string())
            return std::nullopt;
        const auto at = static_cast<std::size_t>(*field);
        if (seen[at]) // date and 出票日期 both: which one was meant?
            return std::nullopt;
        seen[at] = true;
        values[at] = item.value().get<std::string>();
    }
    return values;
}

} // namespace quenlith
