// The C interface's cheques as the page and other languages see them: JSON
// answers, statuses and the room a caller must give.
#include <quenlith/quenlith.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

struct Answer {
    int status;
    std::string text;
    std::size_t written;
};

Answer layout(std::string_view form, std::string_view fields, double x = 0, double y = 0,
              std::size_t capacity = 1 << 16) {
    std::vector<char> out(capacity + 1);
    std::size_t written = 12345;
    const int status = quenlith_cheque_layout(form.data(), form.size(), fields.data(),
                                              fields.size(), x, y, out.data(), capacity, &written);
    return {status, std::string(out.data(), written <= capacity ? written : 0), written};
}

Answer form(std::string_view name, double x = 0, double y = 0) {
    std::vector<char> out(1 << 16);
    std::size_t written = 0;
    const int status =
        quenlith_cheque_form(name.data(), name.size(), x, y, out.data(), out.size(), &written);
    return {status, std::string(out.data(), written <= out.size() ? written : 0), written};
}

constexpr std::string_view kFields =
    R"({"date": "2026-01-15", "payee": "上海某某贸易有限公司", "amount": "1,234.56",
        "用途": "货款", "account": "310066726018800012345", "付款行名称": "交通银行上海分行"})";

TEST(CInterfaceCheques, LayOutABuiltInFormAsJson) {
    const Answer a = layout("转账支票", kFields, 1.5, -0.5);
    ASSERT_EQ(a.status, QUENLITH_OK) << a.text;
    const Json json = Json::parse(a.text);
    std::string figures;
    bool sawDate = false;
    for (const Json& t : json.at("texts")) {
        if (t.at("content") == "amount_boxes")
            figures += t.at("text").get<std::string>();
        if (t.at("box") == "出票日期") {
            sawDate = true;
            EXPECT_EQ(t.at("text"), "贰零贰陆年零壹月壹拾伍日");
            EXPECT_EQ(t.at("field"), "date");
            EXPECT_EQ(t.at("content"), "date_capitals");
            // The built-in box moved by the offset, the text inside it.
            EXPECT_DOUBLE_EQ(t.at("box_x_mm").get<double>(), 88 + 1.5);
            EXPECT_DOUBLE_EQ(t.at("box_y_mm").get<double>(), 11.5 - 0.5);
            EXPECT_GE(t.at("y_mm").get<double>(), t.at("box_y_mm").get<double>());
            EXPECT_EQ(t.at("size_pt").get<double>(), 10);
        }
    }
    EXPECT_TRUE(sawDate);
    EXPECT_EQ(figures, "¥123456");
}

TEST(CInterfaceCheques, AnswerRefusalsBadFormsAndBadFieldsByStatus) {
    const Answer refused = layout("现金支票", R"({"date": "2026-01-15", "amount": "0"})");
    EXPECT_EQ(refused.status, QUENLITH_CHEQUE_REFUSED);
    const Json json = Json::parse(refused.text);
    ASSERT_EQ(json.at("refusals").size(), 1u);
    EXPECT_EQ(json.at("refusals")[0].at("field"), "amount");
    EXPECT_EQ(json.at("refusals")[0].at("label"), "金额");
    EXPECT_EQ(json.at("refusals")[0].at("message"), "金额：支票金额须大于零");

    const Answer unknown = layout("支票", kFields);
    EXPECT_EQ(unknown.status, QUENLITH_BAD_TEMPLATE);
    EXPECT_EQ(unknown.text, "模板有误：没有这种支票：支票");
    const Answer broken = layout(R"({"name": "x", "width_mm": 100})", kFields);
    EXPECT_EQ(broken.status, QUENLITH_BAD_TEMPLATE);
    EXPECT_EQ(broken.text, "模板有误：height_mm：缺少这一项");

    for (std::string_view fields : {R"([])", R"({"amount": 5})", R"({"收款人": "a", "payee": "b"})",
                                    R"({"payer": "a"})", "{"})
        EXPECT_EQ(layout("转账支票", fields).status, QUENLITH_BAD_ARGUMENT) << fields;
    EXPECT_EQ(layout("转账支票", kFields, 0.0 / 0.0).status, QUENLITH_BAD_ARGUMENT);
    char out[QUENLITH_CAPITALS_CAPACITY];
    EXPECT_EQ(quenlith_cheque_layout(nullptr, 3, "{}", 2, 0, 0, out, sizeof out, nullptr),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_STREQ(quenlith_status_message(QUENLITH_CHEQUE_REFUSED), "支票有内容不能打印");
    EXPECT_STREQ(quenlith_status_message(QUENLITH_BAD_TEMPLATE), "支票模板有误");
}

TEST(CInterfaceCheques, SayHowMuchRoomTheAnswerNeeds) {
    const Answer whole = layout("转账支票", kFields);
    ASSERT_EQ(whole.status, QUENLITH_OK);
    const Answer short_ = layout("转账支票", kFields, 0, 0, whole.written - 1);
    EXPECT_EQ(short_.status, QUENLITH_NO_ROOM);
    EXPECT_EQ(short_.written, whole.written);
    const Answer exact = layout("转账支票", kFields, 0, 0, whole.written);
    EXPECT_EQ(exact.status, QUENLITH_OK);
    EXPECT_EQ(exact.text, whole.text);
}

TEST(CInterfaceCheques, GiveTheFormsForPreviewAndTestPrint) {
    std::vector<char> out(1 << 16);
    std::size_t written = 0;
    ASSERT_EQ(quenlith_cheque_forms(out.data(), out.size(), &written), QUENLITH_OK);
    const Json forms = Json::parse(std::string(out.data(), written));
    ASSERT_EQ(forms.size(), 2u);
    for (const Json& builtin : forms) {
        // Each is a template a user can copy, and the form call reads it back.
        const Answer a = form(builtin.dump(), 2, 3);
        ASSERT_EQ(a.status, QUENLITH_OK) << a.text;
        const Json read = Json::parse(a.text);
        EXPECT_EQ(read.at("name"), builtin.at("name"));
        EXPECT_EQ(read.at("width_mm"), 240);
        EXPECT_EQ(read.at("boxes").size(), builtin.at("fields").size());
        EXPECT_EQ(read.at("printed").size(), builtin.at("printed").size());
        ASSERT_EQ(read.at("marks").size(), 4 * builtin.at("fields").size());
        const Json& box = read.at("boxes")[0];
        EXPECT_DOUBLE_EQ(read.at("marks")[0].at("x_mm").get<double>(),
                         box.at("x_mm").get<double>() + 2);
        EXPECT_DOUBLE_EQ(read.at("marks")[0].at("y_mm").get<double>(),
                         box.at("y_mm").get<double>() + 3);
    }
    EXPECT_EQ(form("转账支票").status, QUENLITH_OK);
    EXPECT_EQ(form("{").status, QUENLITH_BAD_TEMPLATE);
}

} // namespace
