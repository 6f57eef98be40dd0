// The texts the programs show in their status lines, boxes and messages,
// kept in the core so that every front end shows the same words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace quenlith::texts {

inline constexpr char kReminder[] = "温馨提示：本软件只能将小于十万亿元的小写金额转换为大写";
inline constexpr char kNotANumber[] = "系统提示：请输入正确的金额数据";
inline constexpr char kOtherFailure[] = "错误提示：请检查您是否输入了正确的金额数据";
inline constexpr char kCopied[] = "转换结果已复制到剪贴板中，可直接按Ctrl+V使用";
inline constexpr char kNothingToCopy[] = "复制失败，没有找到转换结果";
inline constexpr char kContactLine[] = "业务联系："
                                       "desk@quenlith.example"
                                       "    "
                                       "欢迎光临"
                                       "Quenlith"
                                       " "
                                       "www.quenlith.example";
// A paste that does not fit the amount field inserts nothing.
inline constexpr char kPasteTooLong[] = "粘贴失败，金额数字不能超过16个字符";
// The same for the result field (kResultFieldMaxChars).
inline constexpr char kResultPasteTooLong[] = "粘贴失败，转换结果不能超过32767个字符";
// The clipboard refused the result: the window's exception message, and the
// box that shows it with the full stop the last-resort error box adds.
inline constexpr char kCannotOpenClipboard[] = "Cannot open clipboard";
inline constexpr char kCannotOpenClipboardBox[] = "Cannot open clipboard.";

// The outcomes of the C interface that have no message of the window.
inline constexpr char kDone[] = "完成";
inline constexpr char kNotCapitals[] = "不是正确的大写金额";
inline constexpr char kNoRoom[] = "存放结果的空间不足";
inline constexpr char kBadStyle[] = "样式有误";
inline constexpr char kBadArgument[] = "参数有误";
inline constexpr char kNoSuchDate[] = "没有这一天：日期须是公元1年至9999年间真实的一天";
inline constexpr char kNotCapitalDate[] = "不是正确的大写日期";
// A value that stands for no amount at all: an empty cell read as NaN, a
// missing value. Saying it is too large would send the user looking for a
// big number.
inline constexpr char kMissingAmount[] = "系统提示：没有金额数据，这个值是空值";
// A date in figures that is not a real day in the form YYYY-MM-DD.
inline constexpr char kNotADate[] = "系统提示：请输入正确的日期，写作年-月-日，如2026-01-15";
// A date in figures with the year last, whose day and month could be
// either way round.
inline constexpr char kAmbiguousDate[] =
    "系统提示：年份写在最后的日期可以有两种读法（月/日或日/月），请写作年-月-日，如2026-01-15";

// The check of a capital text against the amount in figures (核对).
inline constexpr char kCheckMatches[] = "与金额数字相符";
inline constexpr char kCheckDiffers[] = "与金额数字不符";
inline constexpr char kCheckCapitals[] = "大写金额";
inline constexpr char kCheckFigures[] = "金额数字";

// Why an amount from a spreadsheet or a bank export is refused by the tool.
inline constexpr char kSeparatorMisplaced[] =
    "系统提示：千位分隔符的位置不对，整数部分应从右往左每三位一组，如1,234,567.89";
inline constexpr char kTwoSigns[] = "系统提示：金额有两个正负号";
inline constexpr char kParenthesis[] = "系统提示：金额的括号不成对";
inline constexpr char kForeignCurrency[] =
    "系统提示：金额只能是人民币，货币只能写一次：¥、￥、RMB、CNY或元";
// A narrow column shows a long number as 1.23457E+11, and an export keeps
// only what the column showed.
inline constexpr char kScientific[] =
    "系统提示：金额是科学计数法，末几位数字可能已经丢失，请在表格中设为数值格式后重新导出";

// A capital amount that reads, but as another amount than the one in figures beside it.
inline constexpr char kCapitalsDiffer[] = "大写金额与小写金额不符";

// Cheques (<quenlith/cheque.h>). A refusal is the field's name, "：" and
// one of these reasons; the C interface's outcomes for cheques.
inline constexpr char kChequeRefused[] = "支票有内容不能打印";
inline constexpr char kBadTemplate[] = "支票模板有误";
inline constexpr char kChequeMissing[] = "没有填写";
inline constexpr char kChequeNotADate[] =
    "不是日期，请写作2026-01-15、2026/1/15或贰零贰陆年零壹月壹拾伍日";
// The years of the form, first and last, go between the three parts.
inline constexpr char kChequeYears[] = "这种支票只能填";
inline constexpr char kChequeYearsTo[] = "年至";
inline constexpr char kChequeYearsEnd[] = "年的日期";
inline constexpr char kChequeNotPositive[] = "支票金额须大于零";
// The largest amount the boxes hold follows.
inline constexpr char kChequeTooManyDigits[] = "金额位数超过支票上的小写金额格，最多可写";
// The smallest size in points goes between the two parts.
inline constexpr char kChequeTooLong[] = "太长，缩到最小字号";
inline constexpr char kChequeTooLongEnd[] = "磅也超出支票上的格子";
// A template that cannot be used: kTemplateError, where (the key's path)
// and what is wrong with it.
inline constexpr char kTemplateError[] = "模板有误：";
inline constexpr char kTemplateNotJson[] = "不是正确的JSON，错在第";
inline constexpr char kTemplateNotJsonEnd[] = "个字节";
inline constexpr char kTemplateNotObject[] = "应是一个JSON对象";
inline constexpr char kTemplateMissing[] = "缺少这一项";
inline constexpr char kTemplateUnknownKey[] = "不认识这一项";
inline constexpr char kTemplateNotNumber[] = "应是一个数";
inline constexpr char kTemplateNotText[] = "应是文字";
inline constexpr char kTemplateNotList[] = "应是一个列表";
inline constexpr char kTemplateNotRect[] = "应是四个数：左、上、宽、高（毫米）";
inline constexpr char kTemplateNotLine[] = "应是四个数：起点左、上，终点左、上（毫米）";
inline constexpr char kTemplateNotPoint[] = "应是两个数：左、上（毫米）";
inline constexpr char kTemplateNotPositive[] = "应大于零";
inline constexpr char kTemplateOutsidePaper[] = "超出了纸张";
inline constexpr char kTemplateOverlaps[] = "与另一个格子重叠：";
inline constexpr char kTemplateUnknownContent[] =
    "不认识的内容，应是date_capitals、date_figures、payee、amount_capitals、"
    "amount_figures、amount_boxes、purpose、account或bank";
inline constexpr char kTemplateUnknownAlign[] = "应是left、center或right";
inline constexpr char kTemplateMinAboveSize[] = "最小字号大于字号";
inline constexpr char kTemplateSizeTooTall[] = "字号太大，格子的高度放不下";
inline constexpr char kTemplateSizeTooWide[] = "字号太大，金额格的一列放不下一个数字";
inline constexpr char kTemplateColumnsMissing[] = "小写金额格要有columns，至少三列（元角分）";
inline constexpr char kTemplateColumnsElsewhere[] = "只有小写金额格（amount_boxes）才有columns";
inline constexpr char kTemplateYears[] = "应是两个年份：起、止，都在1至9999之间，起不晚于止";
inline constexpr char kTemplateNoBoxes[] = "没有一个格子";
// A form named that is none the program knows; the name follows.
inline constexpr char kTemplateUnknownName[] = "没有这种支票：";
inline constexpr char kTemplateUnknownPrinted[] = "应有line、rect或label之一";

// Ctrl+P in the window starts the cheque window; it is a program of its own,
// installed beside the window's, and may be missing.
inline constexpr char kChequeProgramMissing[] = "无法打开支票窗口：找不到程序quenlith-cheque";
// The cheque window's status line; a file's path follows the first three.
inline constexpr char kChequeSavedTo[] = "已保存为PDF：";
inline constexpr char kChequeCannotWrite[] = "无法写入文件：";
inline constexpr char kChequeCannotReadForm[] = "无法读取模板文件：";
inline constexpr char kChequePrinted[] = "已送往打印机";
inline constexpr char kChequeTestPrinted[] =
    "测试页已送出：十字应落在支票上各个格子的四角，偏了多少就把打印偏移调多少";

// Why a capital amount does not read (<quenlith/conversion/capital_reader.h>).
// A reason about a character quotes it as the text spells it, in the place
// its comment gives, with kReadQuote and kReadQuoteEnd around it; where the
// text has none to show, the window's character stands there (圆, 整, 负,
// 人民币), or for some reasons a word or nothing, as the comment says.
inline constexpr char kReadQuote[] = "“";
inline constexpr char kReadQuoteEnd[] = "”";
inline constexpr char kReadEmpty[] = "空行，没有大写金额";
// After the character, or alone: “一”不是大写数字或单位.
inline constexpr char kReadNotCapital[] = "不是大写数字或单位";
inline constexpr char kReadMissingZero[] = "缺少“零”";
inline constexpr char kReadExtraZero[] = "多余的“零”";
// Before 整 or 正: “分”后不能有“正”.
inline constexpr char kReadWholeAfterFen[] = "“分”后不能有";
// After 圆 or 元: “元”后缺少“整”.
inline constexpr char kReadMissingWhole[] = "后缺少“整”";
// kReadUnit, the unit or nothing, then this: 单位“仟”顺序错误或重复.
inline constexpr char kReadUnitOrder[] = "顺序错误或重复";
inline constexpr char kReadUnit[] = "单位";
// After the unit and kReadBefore, or alone: “拾”前缺少数字.
inline constexpr char kReadMissingDigit[] = "缺少数字";
inline constexpr char kReadBefore[] = "前";
// After the digit, or kReadDigit: “壹”后缺少单位, 数字后缺少单位.
inline constexpr char kReadMissingUnit[] = "后缺少单位";
inline constexpr char kReadDigit[] = "数字";
inline constexpr char kReadMissingYuan[] = "缺少“圆”或“元”";
// After 人民币: “人民幣”只能写在最前面.
inline constexpr char kReadMisplacedPrefix[] = "只能写在最前面";
inline constexpr char kReadTrailingText[] = "金额已结束，后面还有文字";
inline constexpr char kReadOutOfRange[] = "金额超出范围，须小于十万亿元";
// Before 负: 金额为零，不能写“負”.
inline constexpr char kReadNegativeZero[] = "金额为零，不能写";
// Between 负 and 人民币, and after them: “負”只能写在最前面或“人民币”之后.
inline constexpr char kReadMisplacedNegative[] = "只能写在最前面或";
inline constexpr char kReadMisplacedNegativeEnd[] = "之后";
inline constexpr char kReadInnerBlank[] = "大写金额中间不能留空白";
// Before the unit, or kReadUnit: “零”后不能写“角”.
inline constexpr char kReadZeroWithUnit[] = "“零”后不能写";

// A text that was refused, in the form the window's messages take, with
// the character at fault (counted from 1) when there is one:
// "系统提示：第3个字：缺少“零”"; "系统提示：" and the reason when `position`
// is 0. Writes into `out` as much as fits with a NUL after it (an empty
// `out` gets nothing) and returns the bytes written before the NUL.
// Cutting the message short where the room ends is what is asked for.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
inline std::size_t RefusalTo(std::size_t position, std::string_view reason, char* out,
                             std::size_t capacity) noexcept {
    if (capacity == 0)
        return 0;
    const int reasonBytes = static_cast<int>(std::min<std::size_t>(reason.size(), 4096));
    const int n = position == 0
                      ? std::snprintf(out, capacity, "系统提示：%.*s", reasonBytes, reason.data())
                      : std::snprintf(out, capacity, "系统提示：第%zu个字：%.*s", position,
                                      reasonBytes, reason.data());
    return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), capacity - 1);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quenlith::texts
