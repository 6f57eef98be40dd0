// A text read as tokens, and what the reader, its diagnosis and its reasons
// share about them. Internal to the core.
#pragma once

#include <quenlith/conversion/capital_reader.h>

#include "capital_rules.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace quenlith::reading {

constexpr bool isDigit(std::uint8_t t) {
    return t <= 9;
}
constexpr bool isYuan(std::uint8_t t) {
    return t == rules::kYuanFormal || t == rules::kYuanCommon;
}
constexpr bool isWhole(std::uint8_t t) {
    return t == rules::kWhole || t == rules::kExact;
}
constexpr bool isUnit(std::uint8_t t) {
    return t >= rules::kShi && t <= rules::kFen;
}

// The characters of a text as tokens. One more than the longest written
// row is kept, which is enough to see that a text is too long.
struct Tokens {
    static constexpr std::size_t capacity = rules::kMaxTokens + 1;
    std::array<std::uint8_t, capacity> at;

    std::size_t size = 0;
};

inline CapitalReading Refusal(ReadError error, std::size_t position) {
    CapitalReading r;
    r.error = error;
    r.position = position;
    return r;
}

// Why the tokens of a text the reader's fast road did not accept are no
// capital amount: the refusal, its position counted in tokens from 1.
CapitalReading Diagnose(const Tokens& tokens);

} // namespace quenlith::reading
