#include <quenlith/cheque.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quenlith;

// A form with one box of every kind, small enough to read at a glance:
// boxes 60 mm wide, 6 mm high, at 10 pt (at most 17 Chinese characters),
// shrinking to 6 pt (28 characters); eleven figure columns of 5 mm.
constexpr std::string_view kForm = R"({
  "name": "测试支票", "width_mm": 200, "height_mm": 90, "years": [2000, 2099],
  "min_size_pt": 6,
  "fields": [
    {"name": "出票日期", "content": "date_capitals", "box": [10, 5, 60, 6], "size_pt": 10},
    {"name": "存根出票日期", "content": "date_figures", "box": [80, 5, 60, 6], "size_pt": 10},
    {"name": "收款人", "content": "payee", "box": [10, 15, 60, 6], "size_pt": 10},
    {"name": "大写金额", "content": "amount_capitals", "box": [10, 25, 60, 6], "size_pt": 10},
    {"name": "存根金额", "content": "amount_figures", "box": [80, 25, 60, 6], "size_pt": 10,
     "align": "right"},
    {"name": "小写金额", "content": "amount_boxes", "box": [80, 35, 55, 8], "size_pt": 12,
     "columns": ["亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分"]},
    {"name": "用途", "content": "purpose", "box": [10, 45, 60, 6], "size_pt": 10,
     "align": "center"},
    {"name": "出票人账号", "content": "account", "box": [10, 55, 60, 6], "size_pt": 10},
    {"name": "付款行名称", "content": "bank", "box": [80, 55, 60, 6], "size_pt": 10,
     "min_size_pt": 8}
  ],
  "printed": [{"line": [0, 13, 200, 13]}, {"label": "收款人：", "at": [0, 15]}]
})";

ChequeForm testForm(std::string_view json = kForm) {
    FormReading reading = ReadChequeForm(json);
    EXPECT_TRUE(reading.error.empty()) << reading.error;
    return reading.form.value_or(ChequeForm{});
}

ChequeFields goodFields() {
    ChequeFields fields;
    fields.date = "2026-01-15";
    fields.payee = "上海某某贸易有限公司";
    fields.amount = "1,234.56";
    fields.purpose = "货款";
    fields.account = "310066726018800012345";
    fields.bank = "交通银行上海分行";
    return fields;
}

// The text of every box but the figures, by the box's name.
std::map<std::string, std::string> textsByBox(const ChequeLayout& layout) {
    std::map<std::string, std::string> texts;
    for (const PlacedText& placed : layout.texts)
        if (placed.content != ChequeContent::AmountBoxes)
            texts[placed.box] = placed.text;
    return texts;
}

// The figure columns as a string, one character a column, '.' for empty:
// "....¥123456".
std::string columnsOf(const ChequeLayout& layout, const ChequeForm& form) {
    const auto box = std::find_if(form.boxes.begin(), form.boxes.end(), [](const FormBox& b) {
        return b.content == ChequeContent::AmountBoxes;
    });
    std::string cells(box->columns.size(), '.');
    const double width = box->box.width / static_cast<double>(box->columns.size());
    for (const PlacedText& placed : layout.texts) {
        if (placed.content != ChequeContent::AmountBoxes)
            continue;
        const auto column =
            static_cast<std::size_t>(std::lround((placed.boxRect.x - box->box.x) / width));
        EXPECT_LT(column, cells.size());
        if (column < cells.size())
            cells[column] = placed.text == "¥" ? 'Y' : placed.text.at(0);
    }
    return cells;
}

bool inside(const MmRect& inner, const MmRect& outer) {
    constexpr double slack = 1e-9;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

TEST(ChequeLayout, WritesEveryBoxByTheCoresRules) {
    struct Case {
        std::string_view date, amount;
        std::string_view dateCapitals, dateFigures, capitals, figures;
    };
    const Case cases[] = {
        {"2026-01-15", "1,234.56", "贰零贰陆年零壹月壹拾伍日", "2026年1月15日",
         "壹仟贰佰叁拾肆圆伍角陆分", "¥1,234.56"},
        {"贰零贰陆年壹拾贰月叁拾壹日", "¥0.05", "贰零贰陆年壹拾贰月叁拾壹日", "2026年12月31日",
         "伍分", "¥0.05"},
        {" 2000-10-20 ", "1000000", "贰零零零年零壹拾月零贰拾日", "2000年10月20日", "壹佰万圆整",
         "¥1,000,000.00"},
        {"2026/3/1", "12", "贰零贰陆年叁月零壹日", "2026年3月1日", "壹拾贰圆整", "¥12.00"},
        {"2026年11月5日", "12", "贰零贰陆年壹拾壹月零伍日", "2026年11月5日", "壹拾贰圆整",
         "¥12.00"},
        {"2099-02-10", "１２３４５６７.８", "贰零玖玖年零贰月零壹拾日", "2099年2月10日",
         "壹佰贰拾叁万肆仟伍佰陆拾柒圆捌角整", "¥1,234,567.80"},
    };
    const ChequeForm form = testForm();
    for (const Case& c : cases) {
        ChequeFields fields = goodFields();
        fields.date = c.date;
        fields.amount = c.amount;
        const ChequeLayout layout = LayOutCheque(form, fields);
        ASSERT_TRUE(layout) << c.date << " " << c.amount << ": " << layout.refusals[0].message;
        auto texts = textsByBox(layout);
        EXPECT_EQ(texts["出票日期"], c.dateCapitals);
        EXPECT_EQ(texts["存根出票日期"], c.dateFigures);
        EXPECT_EQ(texts["大写金额"], c.capitals);
        EXPECT_EQ(texts["存根金额"], c.figures);
        EXPECT_EQ(texts["收款人"], "上海某某贸易有限公司");
        EXPECT_EQ(texts["用途"], "货款");
        EXPECT_EQ(texts["出票人账号"], "310066726018800012345");
        EXPECT_EQ(texts["付款行名称"], "交通银行上海分行");
    }
}

TEST(ChequeLayout, WritesPrefixAndUnitOnlyWhenTheTemplateAsks) {
    std::string json(kForm);
    json.insert(json.find("\"min_size_pt\": 6"), R"("amount_style": "元 正 人民币", )");
    ChequeFields fields = goodFields();
    fields.amount = "1409.50";
    EXPECT_EQ(textsByBox(LayOutCheque(testForm(json), fields))["大写金额"],
              "人民币壹仟肆佰零玖元伍角正");
    EXPECT_EQ(textsByBox(LayOutCheque(testForm(), fields))["大写金额"], "壹仟肆佰零玖圆伍角整");
}

TEST(ChequeLayout, LeavesEmptyOptionalFieldsUnprinted) {
    ChequeFields fields = goodFields();
    fields.payee = "  ";
    fields.purpose = {};
    fields.account = {};
    fields.bank = {};
    const ChequeLayout layout = LayOutCheque(testForm(), fields);
    ASSERT_TRUE(layout);
    const auto texts = textsByBox(layout);
    for (const char* box : {"收款人", "用途", "出票人账号", "付款行名称"})
        EXPECT_EQ(texts.count(box), 0u) << box;
    EXPECT_EQ(texts.count("大写金额"), 1u);
}

TEST(ChequeLayout, PutsOneFigureAColumnWithTheYuanSignBeforeTheHighest) {
    struct Case {
        std::string_view amount;
        std::string_view columns; // 亿千百十万千百十元角分; Y is ¥
    };
    const Case cases[] = {
        {"1,234.56", "....Y123456"},    {"0.05", ".......Y005"},  {"0.5", ".......Y050"},
        {"1", ".......Y100"},           {"10.00", "......Y1000"}, {"100000.7", "..Y10000070"},
        {"99999999.99", "Y9999999999"},
    };
    const ChequeForm form = testForm();
    for (const Case& c : cases) {
        ChequeFields fields = goodFields();
        fields.amount = c.amount;
        const ChequeLayout layout = LayOutCheque(form, fields);
        ASSERT_TRUE(layout) << c.amount;
        EXPECT_EQ(columnsOf(layout, form), c.columns) << c.amount;
    }
}

TEST(ChequeLayout, CentresEachFigureInItsOwnColumn) {
    const ChequeForm form = testForm();
    const ChequeLayout layout = LayOutCheque(form, goodFields());
    ASSERT_TRUE(layout);
    int figures = 0;
    for (const PlacedText& placed : layout.texts) {
        if (placed.content != ChequeContent::AmountBoxes)
            continue;
        ++figures;
        EXPECT_NEAR(placed.boxRect.width, 5.0, 1e-9);
        EXPECT_NEAR(placed.rect.x + placed.rect.width / 2,
                    placed.boxRect.x + placed.boxRect.width / 2, 1e-9)
            << placed.text;
        EXPECT_NEAR(placed.rect.y + placed.rect.height / 2, 35 + 4.0, 1e-9);
        EXPECT_TRUE(inside(placed.rect, placed.boxRect)) << placed.text;
        EXPECT_EQ(placed.sizePt, 12);
    }
    EXPECT_EQ(figures, 7); // ¥ and 123456
}

TEST(ChequeLayout, RefusesNamingTheFieldAndPrintsNothing) {
    struct Case {
        ChequeField field;
        std::string_view value;
        ChequeField refused;
        std::string_view message;
    };
    const Case cases[] = {
        {ChequeField::Amount, "0", ChequeField::Amount, "金额：支票金额须大于零"},
        {ChequeField::Amount, "0.001", ChequeField::Amount, "金额：支票金额须大于零"},
        {ChequeField::Amount, "-5", ChequeField::Amount, "金额：支票金额须大于零"},
        {ChequeField::Amount, " ", ChequeField::Amount, "金额：没有填写"},
        {ChequeField::Amount, "12a", ChequeField::Amount, "金额：请输入正确的金额数据"},
        {ChequeField::Amount, "1.23E+11", ChequeField::Amount,
         "金额：金额是科学计数法，末几位数字可能已经丢失，请在表格中设为数值格式后重新导出"},
        {ChequeField::Amount, "100000000", ChequeField::Amount,
         "小写金额：金额位数超过支票上的小写金额格，最多可写¥99,999,999.99"},
        {ChequeField::Date, "", ChequeField::Date, "出票日期：没有填写"},
        {ChequeField::Date, "2026-02-29", ChequeField::Date,
         "出票日期：不是日期，请写作2026-01-15、2026/1/15或贰零贰陆年零壹月壹拾伍日"},
        {ChequeField::Date, "2026/1/32", ChequeField::Date,
         "出票日期：不是日期，请写作2026-01-15、2026/1/15或贰零贰陆年零壹月壹拾伍日"},
        {ChequeField::Date, "1/15/2026", ChequeField::Date,
         "出票日期：年份写在最后的日期可以有两种读法（月/日或日/"
         "月），请写作年-月-日，如2026-01-15"},
        {ChequeField::Date, "1999-12-31", ChequeField::Date,
         "出票日期：这种支票只能填2000年至2099年的日期"},
        {ChequeField::Date, "2100-01-01", ChequeField::Date,
         "出票日期：这种支票只能填2000年至2099年的日期"},
        {ChequeField::Bank, "中国工商银行股份有限公司上海市分行营业部第一支行", ChequeField::Bank,
         "付款行名称：太长，缩到最小字号8磅也超出支票上的格子"},
    };
    const ChequeForm form = testForm();
    for (const Case& c : cases) {
        ChequeFields fields = goodFields();
        fields[c.field] = c.value;
        const ChequeLayout layout = LayOutCheque(form, fields);
        EXPECT_FALSE(layout) << c.value;
        EXPECT_TRUE(layout.texts.empty()) << c.value;
        ASSERT_EQ(layout.refusals.size(), 1u) << c.value;
        EXPECT_EQ(layout.refusals[0].field, c.refused) << c.value;
        EXPECT_EQ(layout.refusals[0].message, c.message) << c.value;
    }
}

TEST(ChequeLayout, ReportsEveryRefusalAtOnce) {
    ChequeFields fields = goodFields();
    fields.date = "1999-01-01";
    fields.amount = "-1";
    std::string payee;
    for (int i = 0; i < 40; ++i)
        payee += "某";
    fields.payee = payee;
    const ChequeLayout layout = LayOutCheque(testForm(), fields);
    ASSERT_EQ(layout.refusals.size(), 3u);
    EXPECT_EQ(layout.refusals[0].field, ChequeField::Date);
    EXPECT_EQ(layout.refusals[1].field, ChequeField::Amount);
    EXPECT_EQ(layout.refusals[2].field, ChequeField::Payee);
    EXPECT_EQ(layout.refusals[2].box, "收款人");
    EXPECT_TRUE(layout.texts.empty());
}

// A text is set at the box's size while it fits, smaller down to the
// smallest size, and refused beyond: never outside its box.
TEST(ChequeLayout, ShrinksALongTextDownToTheSmallestSizeThenRefuses) {
    const ChequeForm form = testForm();
    const FormBox& box = form.boxes[2]; // 收款人: 60 mm, 10 pt down to 6 pt
    ASSERT_EQ(box.name, "收款人");
    std::string payee;
    for (int n = 1; n <= 32; ++n) {
        payee += "某";
        ChequeFields fields = goodFields();
        fields.payee = payee;
        const ChequeLayout layout = LayOutCheque(form, fields);
        const double atMin = n * 6 * kMmPerPoint;
        if (atMin > 60) {
            EXPECT_FALSE(layout) << n;
            continue;
        }
        ASSERT_TRUE(layout) << n;
        const auto placed = std::find_if(layout.texts.begin(), layout.texts.end(),
                                         [](const PlacedText& p) { return p.box == "收款人"; });
        ASSERT_NE(placed, layout.texts.end());
        EXPECT_TRUE(inside(placed->rect, box.box)) << n;
        EXPECT_DOUBLE_EQ(placed->rect.x, 10) << n; // left aligned
        if (n * 10 * kMmPerPoint <= 60) {
            EXPECT_EQ(placed->sizePt, 10) << n;
        } else {
            EXPECT_LT(placed->sizePt, 10) << n;
            EXPECT_GE(placed->sizePt, 6) << n;
            // The largest tenth of a point that fits, no smaller.
            EXPECT_GT(n * (placed->sizePt + 0.1) * kMmPerPoint, 60) << n;
        }
        EXPECT_NEAR(placed->rect.width, n * placed->sizePt * kMmPerPoint, 1e-9);
    }
}

TEST(ChequeLayout, AlignsAndCentresTextsInTheirBoxes) {
    const ChequeLayout layout = LayOutCheque(testForm(), goodFields());
    ASSERT_TRUE(layout);
    for (const PlacedText& placed : layout.texts) {
        EXPECT_TRUE(inside(placed.rect, placed.boxRect)) << placed.box;
        EXPECT_NEAR(placed.rect.y + placed.rect.height / 2,
                    placed.boxRect.y + placed.boxRect.height / 2, 1e-9)
            << placed.box;
        EXPECT_NEAR(placed.rect.height, placed.sizePt * kMmPerPoint * kChequeLineEm, 1e-9);
        if (placed.box == "存根金额") { // right
            EXPECT_NEAR(placed.rect.x + placed.rect.width, 140, 1e-9);
        }
        if (placed.box == "用途") { // centre
            EXPECT_NEAR(placed.rect.x + placed.rect.width / 2, 40, 1e-9);
        }
    }
}

TEST(ChequeLayout, MovesEveryTextByTheCalibrationOffset) {
    const ChequeForm form = testForm();
    const ChequeLayout plain = LayOutCheque(form, goodFields());
    const ChequeLayout moved = LayOutCheque(form, goodFields(), {1.5, -0.75});
    ASSERT_EQ(plain.texts.size(), moved.texts.size());
    for (std::size_t i = 0; i < plain.texts.size(); ++i) {
        EXPECT_DOUBLE_EQ(moved.texts[i].rect.x, plain.texts[i].rect.x + 1.5);
        EXPECT_DOUBLE_EQ(moved.texts[i].rect.y, plain.texts[i].rect.y - 0.75);
        EXPECT_DOUBLE_EQ(moved.texts[i].boxRect.x, plain.texts[i].boxRect.x + 1.5);
        EXPECT_EQ(moved.texts[i].text, plain.texts[i].text);
    }
    const auto marks = CalibrationMarks(form, {1.5, -0.75});
    ASSERT_EQ(marks.size(), form.boxes.size() * 4);
    EXPECT_DOUBLE_EQ(marks[0].x, 11.5);
    EXPECT_DOUBLE_EQ(marks[0].y, 4.25);
    EXPECT_DOUBLE_EQ(marks[3].x, 71.5);
    EXPECT_DOUBLE_EQ(marks[3].y, 10.25);
}

TEST(ChequeForms, RefuseATemplateSayingWhereAndWhy) {
    struct Case {
        std::string_view from, to; // replaced in kForm
        std::string_view error;
    };
    const Case cases[] = {
        {"\"name\": \"测试支票\",", "\"name\": \"测试支票\"", "模板有误：不是正确的JSON，错在第"},
        {"\"width_mm\": 200,", "", "模板有误：width_mm：缺少这一项"},
        {"\"width_mm\": 200", "\"width_mm\": \"200\"", "模板有误：width_mm：应是一个数"},
        {"\"width_mm\": 200", "\"width_mm\": 0", "模板有误：width_mm：应大于零"},
        {"\"years\": [2000, 2099]", "\"years\": [2099, 2000]",
         "模板有误：years：应是两个年份：起、止，都在1至9999之间，起不晚于止"},
        {"[10, 5, 60, 6]", "[150, 5, 60, 6]", "模板有误：fields[0].box：超出了纸张"},
        {"[10, 5, 60, 6]", "[10, 5, 60]",
         "模板有误：fields[0].box：应是四个数：左、上、宽、高（毫米）"},
        {"[80, 5, 60, 6]", "[60, 5, 60, 6]", "模板有误：fields[1].box：与另一个格子重叠：出票日期"},
        {"\"content\": \"payee\"", "\"content\": \"payer\"",
         "模板有误：fields[2].content：不认识的内容"},
        {"\"align\": \"right\"", "\"align\": \"middle\"",
         "模板有误：fields[4].align：应是left、center或right"},
        {"\"align\": \"right\"", "\"alignment\": \"right\"",
         "模板有误：fields[4].alignment：不认识这一项"},
        {"\"min_size_pt\": 8", "\"min_size_pt\": 11",
         "模板有误：fields[8].min_size_pt：最小字号大于字号"},
        {"\"box\": [10, 15, 60, 6], \"size_pt\": 10", "\"box\": [10, 15, 60, 6], \"size_pt\": 15",
         "模板有误：fields[2].size_pt：字号太大，格子的高度放不下"},
        {"\"size_pt\": 12", "\"size_pt\": 20", "模板有误：fields[5].size_pt：字号太大"},
        {"\"columns\": [\"亿\", \"千\", \"百\", \"十\", \"万\", \"千\", \"百\", \"十\", \"元\", ",
         "\"columns\": [", "模板有误：fields[5].columns：小写金额格要有columns"},
        {"\"box\": [10, 45, 60, 6]", "\"box\": [10, 45, 60, 6], \"columns\": [\"元\"]",
         "模板有误：fields[6].columns：只有小写金额格（amount_boxes）才有columns"},
        {"{\"line\": [0, 13, 200, 13]}", "{\"line\": [0, 13, 201, 13]}",
         "模板有误：printed[0]：超出了纸张"},
        {"{\"line\": [0, 13, 200, 13]}", "{\"circle\": 1}",
         "模板有误：printed[0].circle：不认识这一项"},
    };
    for (const Case& c : cases) {
        std::string json(kForm);
        const std::size_t at = json.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        json.replace(at, c.from.size(), c.to);
        const FormReading reading = ReadChequeForm(json);
        EXPECT_FALSE(reading.form) << c.to;
        EXPECT_TRUE(reading.error.starts_with(c.error)) << c.to << "\n" << reading.error;
    }
    EXPECT_EQ(ReadChequeForm("[]").error, "模板有误：应是一个JSON对象");
    EXPECT_TRUE(ReadChequeForm("").error.starts_with("模板有误：不是正确的JSON"));
}

TEST(ChequeForms, BuildInTransferAndCashChequesThatLayOut) {
    const auto builtins = BuiltinChequeForms();
    ASSERT_EQ(builtins.size(), 2u);
    EXPECT_EQ(builtins[0].name, "转账支票");
    EXPECT_EQ(builtins[1].name, "现金支票");
    for (const ChequeFormText& builtin : builtins) {
        const FormReading reading = ReadChequeForm(builtin.json);
        ASSERT_TRUE(reading.form) << reading.error;
        EXPECT_EQ(reading.form->name, builtin.name);
        EXPECT_EQ(reading.form->width, 240);
        EXPECT_EQ(reading.form->height, 80);
        // Every field a person fills in is printed somewhere, the amount in
        // capitals, in the boxes and on the stub, the date twice.
        std::vector<ChequeContent> contents;
        for (const FormBox& box : reading.form->boxes)
            contents.push_back(box.content);
        for (ChequeContent c :
             {ChequeContent::DateCapitals, ChequeContent::DateFigures, ChequeContent::Payee,
              ChequeContent::AmountCapitals, ChequeContent::AmountFigures,
              ChequeContent::AmountBoxes, ChequeContent::Purpose, ChequeContent::Account,
              ChequeContent::Bank})
            EXPECT_NE(std::find(contents.begin(), contents.end(), c), contents.end());
        const ChequeLayout layout = LayOutCheque(*reading.form, goodFields());
        ASSERT_TRUE(layout);
        EXPECT_EQ(columnsOf(layout, *reading.form), "....Y123456");
        EXPECT_TRUE(BuiltinChequeForm(builtin.name));
    }
    EXPECT_FALSE(BuiltinChequeForm("支票"));
}

TEST(ChequeFields, AreNamedInChineseAndEnglish) {
    struct Case {
        std::string_view name;
        std::optional<ChequeField> field;
    };
    const Case cases[] = {
        {"出票日期", ChequeField::Date},
        {"date", ChequeField::Date},
        {"\xEF\xBB\xBF出票日期", ChequeField::Date},
        {" Payee ", ChequeField::Payee},
        {"收款人", ChequeField::Payee},
        {"AMOUNT", ChequeField::Amount},
        {"金额", ChequeField::Amount},
        {"用途", ChequeField::Purpose},
        {"purpose", ChequeField::Purpose},
        {"出票人账号", ChequeField::Account},
        {"account", ChequeField::Account},
        {"付款行名称", ChequeField::Bank},
        {"bank", ChequeField::Bank},
        {"金 额", std::nullopt},
        {"amounts", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChequeFieldNamed(c.name), c.field) << c.name;
    for (std::size_t i = 0; i < kChequeFieldCount; ++i) {
        const auto field = static_cast<ChequeField>(i);
        EXPECT_EQ(ChequeFieldNamed(ChequeFieldLabel(field)), field);
        EXPECT_EQ(ChequeFieldNamed(ChequeFieldKey(field)), field);
    }
}

TEST(ChequeText, WidthCountsChineseAsAnEmAndLatinAsLess) {
    const double em = 10 * kMmPerPoint;
    EXPECT_DOUBLE_EQ(ChequeTextWidth("", 10), 0);
    EXPECT_DOUBLE_EQ(ChequeTextWidth("收款人", 10), 3 * em);
    EXPECT_DOUBLE_EQ(ChequeTextWidth("１２", 10), 2 * em); // full width
    EXPECT_DOUBLE_EQ(ChequeTextWidth("¥1,234.56", 10), 9 * 0.6 * em);
    EXPECT_DOUBLE_EQ(ChequeTextWidth("\xE6\x94", 10), 2 * em); // broken UTF-8: no less than drawn
    EXPECT_EQ(ChequeAmountFigures(5), "¥0.05");
    EXPECT_EQ(ChequeAmountFigures(99999999999999), "¥999,999,999,999.99");
    EXPECT_EQ(ChequeDateFigures({2026, 1, 5}), "2026年1月5日");
}

} // namespace
