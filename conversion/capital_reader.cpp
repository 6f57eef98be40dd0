#include "capital_reader.h"

#include "capital_rules.h"

namespace quenlith {

CapitalReading ReadCapitals(std::string_view text) noexcept {
    CapitalReading reading;
    if (text.empty()) {
        reading.error = ReadError::Empty;
        reading.position = 1;
    }
    return reading;
}

std::string_view ReadErrorMessage(ReadError error) noexcept {
    switch (error) {
    case ReadError::None:
        return "";
    case ReadError::Empty:
        return "空行，没有大写金额";
    case ReadError::NotCapital:
        return "不是大写数字或单位";
    case ReadError::MissingZero:
        return "缺少“零”";
    case ReadError::ExtraZero:
        return "多余的“零”";
    case ReadError::WholeAfterFen:
        return "“分”后不能有“整”";
    case ReadError::MissingWhole:
        return "“圆”后缺少“整”";
    case ReadError::UnitOrder:
        return "单位顺序错误或重复";
    case ReadError::MissingDigit:
        return "单位前缺少数字";
    case ReadError::MissingUnit:
        return "数字后缺少单位";
    case ReadError::MissingYuan:
        return "缺少“圆”";
    case ReadError::Misplaced:
        return "“人民币”或“负”的位置不对";
    case ReadError::TrailingText:
        return "金额已结束，后面还有文字";
    case ReadError::OutOfRange:
        return "金额超出范围，须小于十万亿元";
    }
    return "";
}

} // namespace quenlith
