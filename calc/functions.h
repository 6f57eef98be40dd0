// The add-in's functions as the Function Wizard shows them, in English and
// in Chinese: the one table that both the add-in (XAddIn) and the
// configuration it ships (CalcAddIns.xcu, written from it at build time)
// take their names and descriptions from.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quenlith::calc {

struct Text {
    std::string_view en;
    std::string_view zh; // zh-CN
};

struct Argument {
    std::string_view name; // the IDL parameter's name
    Text display;
    Text description;
};

struct Function {
    std::string_view name; // the IDL method's name
    Text display;
    Text description;
    std::array<Argument, 2> arguments;
    std::size_t argumentCount;
    // Whether the document's properties come first, which Calc passes
    // itself and counts among the arguments when it asks for their names.
    bool takesDocument = false;
};

// Calc's own category names are English in the configuration and translated by Calc.
inline constexpr std::string_view kCategory = "Text";

inline constexpr std::array<Function, 5> kFunctions = {{
    {"rmbCapitals",
     {"RMBCAPITALS", "人民币大写"},
     {"Writes an amount of yuan in the capital numerals of cheques and receipts, rounded to "
      "two decimals as ROUND(amount;2) rounds it: 123.45 gives 壹佰贰拾叁圆肆角伍分.",
      "将金额写成支票、收据所用的大写金额，先按ROUND(金额;2)四舍五入到分：123.45写作"
      "壹佰贰拾叁圆肆角伍分。"},
     {{{"amount",
        {"amount", "金额"},
        {"The amount in yuan: a number, or a text as bank exports write it (1,234.56, ¥12). "
         "An empty text gives an empty text, and so does an empty cell given as a one-cell "
         "range (A2:A2); an empty cell given as A2 counts as 0.",
         "以元为单位的金额：数字，或银行导出的文本（如1,234.56、¥12）。空文本得到空文本；"
         "以单格区域（如A2:A2）给出的空单元格也得到空文本，以A2给出的空单元格按0计。"}},
       {"style",
        {"style", "样式"},
        {"Optional. The writing style as words, e.g. \"元 正 人民币\" or \"零\"; "
         "left out: 圆, 整, no prefix.",
         "可选。书写样式的词语，如“元 正 人民币”或“零”；省略时用“圆”“整”，不加前缀。"}}}},
     2},
    {"rmbAmount",
     {"RMBAMOUNT", "大写金额数值"},
     {"Reads a capital amount back as a number: 壹佰贰拾叁圆肆角伍分 gives 123.45.",
      "将大写金额读回为数值：壹佰贰拾叁圆肆角伍分得到123.45。"},
     {{{"text",
        {"text", "大写金额"},
        {"The capital amount. A text that is no correct capital amount gives an error.",
         "大写金额文本。不是正确的大写金额时得到错误值。"}},
       {}}},
     1},
    {"rmbCheck",
     {"RMBCHECK", "检查大写金额"},
     {"Checks a capital amount: an empty text when it is right (and is the amount given), "
      "otherwise the reason and the character at fault.",
      "检查大写金额：正确（且与给出的金额相符）时为空文本，否则说明错误原因和出错的字。"},
     {{{"text", {"text", "大写金额"}, {"The capital amount to check.", "要检查的大写金额。"}},
       {"amount",
        {"amount", "金额"},
        {"Optional. The amount in figures it must be, rounded as ROUND(amount;2).",
         "可选。大写金额应当等于的小写金额，按ROUND(金额;2)四舍五入。"}}}},
     2},
    {"rmbDate",
     {"RMBDATE", "大写日期"},
     {"Writes a date as the date of issue of a cheque: 2026-01-15 gives 贰零贰陆年零壹月壹拾伍日.",
      "将日期写成支票出票日期的大写：2026-01-15写作贰零贰陆年零壹月壹拾伍日。"},
     {{{"date",
        {"date", "日期"},
        {"The date: a date value, or a text such as 2026-01-15.",
         "日期：日期值，或形如2026-01-15的文本。"}},
       {}}},
     1,
     true},
    {"rmbReadDate",
     {"RMBREADDATE", "读大写日期"},
     {"Reads the capital date of a cheque back as a date value: 贰零贰陆年零壹月壹拾伍日 gives "
      "2026-01-15.",
      "将支票的大写日期读回为日期值：贰零贰陆年零壹月壹拾伍日得到2026-01-15。"},
     {{{"text",
        {"text", "大写日期"},
        {"The capital date. A text that is no correct capital date gives an error.",
         "大写日期文本。不是正确的大写日期时得到错误值。"}},
       {}}},
     1,
     true},
}};

} // namespace quenlith::calc
