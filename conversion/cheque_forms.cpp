// The built-in forms, 转账支票 and 现金支票, in the template format that
// ReadChequeForm reads and a user copies to start a form of their own.
//
// Both are the national format's 240 x 80 mm, with a 60 mm stub on the
// left; the boxes lie where the published specimen puts its lines and
// labels (see the README for how they were measured). Banks print the same
// layout with small shifts, and printers feed paper with their own error:
// every printer is calibrated once per form (CalibrationOffset).
#include <quenlith/cheque.h>
#include <quenlith/messages.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace quenlith {

namespace {

// The two forms are one layout: only the form's name differs, in the
// template's name, the stub's heading and the cheque's title.
constexpr char kLayoutBeforeName[] = R"json({
  "name": ")json";
constexpr char kLayoutBeforeStubTitle[] = R"json(",
  "width_mm": 240,
  "height_mm": 80,
  "years": [2000, 2099],
  "min_size_pt": 6,
  "fields": [
    {"name": "存根出票日期", "content": "date_figures", "box": [19, 31.5, 38, 5.5], "size_pt": 9, "min_size_pt": 6},
    {"name": "存根收款人", "content": "payee", "box": [16, 39.5, 41, 5.5], "size_pt": 9, "min_size_pt": 6},
    {"name": "存根金额", "content": "amount_figures", "box": [16, 47.5, 41, 5.5], "size_pt": 9, "min_size_pt": 6},
    {"name": "存根用途", "content": "purpose", "box": [16, 55.5, 41, 5.5], "size_pt": 9, "min_size_pt": 6},
    {"name": "出票日期", "content": "date_capitals", "box": [88, 11.5, 58, 6], "size_pt": 10, "min_size_pt": 7},
    {"name": "付款行名称", "content": "bank", "box": [168, 11.5, 68, 6], "size_pt": 10, "min_size_pt": 6},
    {"name": "收款人", "content": "payee", "box": [77, 19.5, 69, 6], "size_pt": 10, "min_size_pt": 6},
    {"name": "出票人账号", "content": "account", "box": [168, 19.5, 68, 6], "size_pt": 10, "min_size_pt": 6},
    {"name": "大写金额", "content": "amount_capitals", "box": [80, 29, 84, 10], "size_pt": 12, "min_size_pt": 7},
    {"name": "小写金额", "content": "amount_boxes", "box": [166, 32.5, 70, 8], "size_pt": 12, "columns": ["亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分"]},
    {"name": "用途", "content": "purpose", "box": [72, 43.5, 60, 6], "size_pt": 10, "min_size_pt": 6}
  ],
  "printed": [
    {"label": ")json";
constexpr char kLayoutBeforeTitle[] = R"json(存根", "at": [10, 4], "size_pt": 11},
    {"label": "附加信息", "at": [4, 13], "size_pt": 8},
    {"line": [4, 20, 56, 20]},
    {"line": [4, 26, 56, 26]},
    {"label": "出票日期", "at": [4, 33.0], "size_pt": 8},
    {"line": [19, 37.0, 57, 37.0]},
    {"label": "收款人：", "at": [4, 41.0], "size_pt": 8},
    {"line": [16, 45.0, 57, 45.0]},
    {"label": "金　额：", "at": [4, 49.0], "size_pt": 8},
    {"line": [16, 53.0, 57, 53.0]},
    {"label": "用　途：", "at": [4, 57.0], "size_pt": 8},
    {"line": [16, 61.0, 57, 61.0]},
    {"label": "单位主管　　会计", "at": [4, 70], "size_pt": 8},
    {"line": [60, 0, 60, 80]},
    {"label": ")json";
constexpr char kLayoutRest[] = R"json(", "at": [136, 3], "size_pt": 14},
    {"label": "出票日期（大写）", "at": [64, 13], "size_pt": 8},
    {"label": "付款行名称：", "at": [150, 13], "size_pt": 8},
    {"label": "收款人：", "at": [64, 21], "size_pt": 8},
    {"label": "出票人账号：", "at": [150, 21], "size_pt": 8},
    {"rect": [62, 27, 174, 14]},
    {"label": "人民币", "at": [64, 29.5], "size_pt": 8},
    {"label": "（大写）", "at": [64, 34.5], "size_pt": 8},
    {"label": "亿", "at": [167.95, 27.6], "size_pt": 7},
    {"label": "千", "at": [174.31, 27.6], "size_pt": 7},
    {"line": [172.36, 27, 172.36, 41]},
    {"label": "百", "at": [180.67, 27.6], "size_pt": 7},
    {"line": [178.73, 27, 178.73, 41]},
    {"label": "十", "at": [187.04, 27.6], "size_pt": 7},
    {"line": [185.09, 27, 185.09, 41]},
    {"label": "万", "at": [193.4, 27.6], "size_pt": 7},
    {"line": [191.45, 27, 191.45, 41]},
    {"label": "千", "at": [199.77, 27.6], "size_pt": 7},
    {"line": [197.82, 27, 197.82, 41]},
    {"label": "百", "at": [206.13, 27.6], "size_pt": 7},
    {"line": [204.18, 27, 204.18, 41]},
    {"label": "十", "at": [212.49, 27.6], "size_pt": 7},
    {"line": [210.55, 27, 210.55, 41]},
    {"label": "元", "at": [218.86, 27.6], "size_pt": 7},
    {"line": [216.91, 27, 216.91, 41]},
    {"label": "角", "at": [225.22, 27.6], "size_pt": 7},
    {"line": [223.27, 27, 223.27, 41]},
    {"label": "分", "at": [231.58, 27.6], "size_pt": 7},
    {"line": [229.64, 27, 229.64, 41]},
    {"line": [166, 27, 166, 41]},
    {"line": [166, 32, 236, 32]},
    {"label": "用途", "at": [64, 45], "size_pt": 8},
    {"line": [72, 49.5, 132, 49.5]},
    {"label": "密码", "at": [150, 45], "size_pt": 8},
    {"line": [158, 49.5, 236, 49.5]},
    {"label": "上列款项请从", "at": [64, 53], "size_pt": 8},
    {"label": "我账户内支付", "at": [64, 58], "size_pt": 8},
    {"label": "出票人签章", "at": [64, 68], "size_pt": 8},
    {"label": "复核　　记账", "at": [190, 68], "size_pt": 8},
    {"label": "付款期限自出票之日起十天", "at": [62, 75], "size_pt": 6}
  ]
}
)json";

// The template text of the layout named `name`, made when compiling.
template <std::size_t N> constexpr auto FormOfLayout(const char (&name)[N]) {
    constexpr auto length = [](const auto& text) { return std::size(text) - 1; };
    std::array<char, length(kLayoutBeforeName) + length(kLayoutBeforeStubTitle) +
                         length(kLayoutBeforeTitle) + length(kLayoutRest) + 3 * (N - 1)>
        text{};
    auto at = text.begin();
    for (std::string_view part : {std::string_view(kLayoutBeforeName), std::string_view(name),
                                  std::string_view(kLayoutBeforeStubTitle), std::string_view(name),
                                  std::string_view(kLayoutBeforeTitle), std::string_view(name),
                                  std::string_view(kLayoutRest)})
        at = std::copy(part.begin(), part.end(), at);
    return text;
}

constexpr auto kTransferText = FormOfLayout(texts::kTransferCheque);
constexpr auto kCashText = FormOfLayout(texts::kCashCheque);
constexpr std::string_view kTransfer(kTransferText.data(), kTransferText.size());
constexpr std::string_view kCash(kCashText.data(), kCashText.size());

constexpr std::array<ChequeFormText, 2> kBuiltins{{
    {texts::kTransferCheque, kTransfer},
    {texts::kCashCheque, kCash},
}};

} // namespace

std::span<const ChequeFormText> BuiltinChequeForms() noexcept {
    return kBuiltins;
}

} // namespace quenlith
