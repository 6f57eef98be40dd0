/*
 * Reads a style text, that is words parted by blanks, commas, full-width commas or enumeration
 * commas, into a CapitalStyle laid over a base style, and writes a style back as words. One table,
 * kWords, feeds both the parser's lookup and the list handed to front ends, and spellingOf takes a
 * word's first row as the spelling written back. Writer fills a caller's fixed buffer the way
 * snprintf does, counting every byte while storing only what fits, so a caller can measure with
 * one call and fill with a second.
 */
#include <quenlith/conversion/style_text.h>

#include <quenlith/messages.h>

#include "blanks.h"
#include "choose_str.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

namespace quenlith {

namespace {

// The length of the separator at the start of `text`, 0 when none.
std::size_t separatorAt(std::string_view text) {
    if (const std::size_t blank = blanks::EdgeBlankAt(text))
        return blank;
    // Callers pass only non-empty text, since both loops in ParseStyle test their index against
    // the size first, so text[0] is in range.
    if (text[0] == ',')
        return 1;
    // Both wide commas are several bytes in UTF-8, so their byte length is returned rather than 1.
    for (const std::string_view wide : {"，", "、"}) {
        if (text.starts_with(wide))
            return wide.size();
    }
    return 0;
}

// Counts UTF-8 characters as the bytes that are not continuation bytes (10xxxxxx): "元 " is 3 + 1
// bytes but 2 characters.
std::size_t charactersIn(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// What a style word sets; ZeroUnits and ZeroYuan each have two spellings in the table.
enum class Word : std::uint8_t {
    Formal,
    Common,
    Whole,
    Exact,
    Prefix,
    AllZeros,
    ZeroYi,
    ZeroWan,
    ZeroUnits,
    NoWholeAfterJiao,
    ZeroYuan,
    Traditional,
};

// The word table: every spelling of every word, with what the tool offers
// for it (StyleWord). Spellings of one word follow it.
struct Row {
    Word word;
    StyleWord entry;
};

// A word's first row gives the spelling written back; a later row of the same word is accepted
// when reading only.
constexpr Row kWords[] = {
    {Word::Formal, {"圆", "", "unit", "100"}},
    {Word::Common, {"元", "", "unit", "100"}},
    {Word::Whole, {"整", "", "whole", "100"}},
    {Word::Exact, {"正", "", "whole", "100"}},
    {Word::Prefix, {"人民币", "", "prefix", "100"}},
    {Word::AllZeros, {"零", "", "all-zeros", "107000.53"}},
    {Word::ZeroYi, {"亿零", "", "", "1010000000"}},
    {Word::ZeroWan, {"万零", "", "", "107000.53"}},
    {Word::ZeroUnits, {"圆零", "", "", "100.5"}},
    {Word::ZeroUnits, {"元零", "圆零", "", "100.5"}},
    {Word::NoWholeAfterJiao, {"角无整", "", "no-whole-after-jiao", "1409.5"}},
    {Word::ZeroYuan, {"零圆", "", "zero-yuan", "0.5"}},
    {Word::ZeroYuan, {"零元", "零圆", "", "0.5"}},
    {Word::Traditional, {"繁体", "", "", "123.45"}},
};

// What the parser looks a word up in, and what front ends are handed: both
// drawn from the table at compile time, so that a program that never asks
// for the tool's columns does not carry them.
struct Spelling {
    std::string_view text;
    Word word;
};
// Same order as kWords, one Spelling per row, so the lookup in ParseStyle meets rows in table
// order.
constexpr auto kSpellings = [] {
    std::array<Spelling, std::size(kWords)> spellings{};
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        spellings[i] = {kWords[i].entry.text, kWords[i].word};
    return spellings;
}();
constexpr auto kEntries = [] {
    std::array<StyleWord, std::size(kWords)> entries{};
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        entries[i] = kWords[i].entry;
    return entries;
}();

// How `word` is written back: its first spelling in the table.
constexpr std::string_view spellingOf(Word word) {
    // A Word with no row gives empty text, which StyleTextTo's word lambda leaves out.
    for (const Row& row : kWords) {
        if (row.word == word)
            return row.entry.text;
    }
    return {};
}

// Appends to a caller's buffer as snprintf does: counts everything, stores
// what fits.
class Writer {
public:
    explicit Writer(std::span<char> out) : m_out(out) {}
    void put(std::string_view text) {
        if (!m_cut) {
            // Once a text has been cut, m_cut stops all later storing, so a shorter text never
            // lands after a gap.
            std::size_t n = std::min(text.size(), m_out.size() - m_stored);
            if (n < text.size()) {
                m_cut = true;
                // Backs off to the start of a UTF-8 character so the stored bytes never end inside
                // one; with 2 bytes left and "元" (3 bytes), n goes 2, 1, 0 and nothing is stored.
                while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
                    --n;
            }
            if (n > 0)
                std::memcpy(m_out.data() + m_stored, text.data(), n);
            m_stored += n;
        }
        // Counted whether stored or not, so size() gives the full length a caller must provide.
        m_size += text.size();
    }
    void put(std::size_t number) {
        // Room for more than the 20 decimal digits a 64-bit size_t can have.
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // The length of everything put, stored or not.
    std::size_t size() const { return m_size; }

private:
    std::span<char> m_out;
    std::size_t m_stored = 0;
    std::size_t m_size = 0;
    bool m_cut = false;
};

} // namespace

// Applies each word to a copy of base in text order; the first unknown or conflicting word ends
// the parse, and the result then holds the style as set up to that word.
StyleParsing ParseStyle(std::string_view text, const CapitalStyle& base) noexcept {
    StyleParsing result;
    CapitalStyle& style = result.style;
    style = base;
    // Repeating one spelling is allowed, two different ones are not: in "圆 元" the parse fails at 元
    // with conflictsWith "圆" and position 3, since 2 characters come before it.
    std::string_view unitWord, wholeWord; // the words that set them, to find conflicts
    std::size_t at = 0;
    while (at < text.size()) {
        if (const std::size_t skip = separatorAt(text.substr(at))) {
            at += skip;
            continue;
        }
        std::size_t end = at;
        // A word runs byte by byte up to the next separator or the end of the text.
        while (end < text.size() && separatorAt(text.substr(end)) == 0)
            ++end;
        const std::string_view word = text.substr(at, end - at);
        const auto fail = [&](StyleError error, std::string_view conflictsWith = {}) {
            result.error = error;
            result.conflictsWith = conflictsWith;
            // The position counts characters, not bytes, from 1.
            result.position = charactersIn(text.substr(0, at)) + 1;
            result.word = word;
            return result;
        };
        const auto spelling = std::find_if(kSpellings.begin(), kSpellings.end(),
                                           [word](const Spelling& s) { return s.text == word; });
        if (spelling == kSpellings.end())
            return fail(StyleError::UnknownWord);
        switch (spelling->word) {
        case Word::Formal:
        case Word::Common:
            if (!unitWord.empty() && unitWord != word)
                return fail(StyleError::Conflict, unitWord);
            unitWord = spelling->text;
            style.unit = spelling->word == Word::Formal ? Unit::Formal : Unit::Common;
            break;
        case Word::Whole:
        case Word::Exact:
            if (!wholeWord.empty() && wholeWord != word)
                return fail(StyleError::Conflict, wholeWord);
            wholeWord = spelling->text;
            style.whole = spelling->word == Word::Whole ? Whole::Whole : Whole::Exact;
            break;
        case Word::Prefix:
            style.prefix = true;
            break;
        case Word::AllZeros:
            style.zeros = OptionalZeros::All;
            break;
        case Word::ZeroYi:
            // Each zero word adds its own flag to those already set, so "亿零 万零" keeps both, while
            // 零 replaces them all with All.
            style.zeros = style.zeros | OptionalZeros::Yi;
            break;
        case Word::ZeroWan:
            style.zeros = style.zeros | OptionalZeros::Wan;
            break;
        case Word::ZeroUnits:
            style.zeros = style.zeros | OptionalZeros::Units;
            break;
        case Word::NoWholeAfterJiao:
            style.wholeAfterJiao = false;
            break;
        case Word::ZeroYuan:
            style.zeroYuan = true;
            break;
        case Word::Traditional:
            style.traditional = true;
            break;
        }
        // Resumes at the separator that ended the word, which the loop's first step skips.
        at = end;
    }
    return result;
}

std::span<const StyleWord> StyleWords() noexcept {
    return kEntries;
}

// Formal and Whole produce no word, so they come back only from a base that already holds them;
// with All set, the three single-zero words are left out. Returns the full length, which may
// exceed what was stored.
std::size_t StyleTextTo(const CapitalStyle& style, std::span<char, kMaxStyleTextBytes> out) {
    Writer writer(out);
    // Each word is its text or nothing; words are put one blank apart.
    const auto word = [&writer](std::string_view text) {
        if (text.empty())
            return;
        if (writer.size() != 0)
            writer.put(" ");
        writer.put(text);
    };
    word(ChooseStr(style.unit == Unit::Common, spellingOf(Word::Common), ""));
    word(ChooseStr(style.whole == Whole::Exact, spellingOf(Word::Exact), ""));
    word(ChooseStr(style.prefix, spellingOf(Word::Prefix), ""));
    const bool all = style.zeros == OptionalZeros::All;
    word(ChooseStr(all, spellingOf(Word::AllZeros), ""));
    word(ChooseStr(!all && Has(style.zeros, OptionalZeros::Yi), spellingOf(Word::ZeroYi), ""));
    word(ChooseStr(!all && Has(style.zeros, OptionalZeros::Wan), spellingOf(Word::ZeroWan), ""));
    word(
        ChooseStr(!all && Has(style.zeros, OptionalZeros::Units), spellingOf(Word::ZeroUnits), ""));
    word(ChooseStr(!style.wholeAfterJiao, spellingOf(Word::NoWholeAfterJiao), ""));
    word(ChooseStr(style.zeroYuan, spellingOf(Word::ZeroYuan), ""));
    word(ChooseStr(style.traditional, spellingOf(Word::Traditional), ""));
    return writer.size();
}

std::string StyleText(const CapitalStyle& style) {
    std::array<char, kMaxStyleTextBytes> text;
    return std::string(text.data(), StyleTextTo(style, text));
}

// Writes nothing and returns 0 when there is no error; otherwise the position, the word, then
// either the conflicting word or the not-a-word text.
std::size_t StyleErrorMessageTo(const StyleParsing& parsing, std::span<char> out) noexcept {
    Writer writer(out);
    if (parsing.error == StyleError::None)
        return writer.size();
    writer.put(texts::kStyleWordAt);
    writer.put(parsing.position);
    writer.put(texts::kStyleWordOf);
    writer.put(parsing.word);
    if (parsing.error == StyleError::Conflict) {
        writer.put(texts::kStyleConflicts);
        writer.put(parsing.conflictsWith);
        writer.put(texts::kStyleConflictsEnd);
    } else {
        writer.put(texts::kStyleNotAWord);
    }
    return writer.size();
}

std::string StyleErrorMessage(const StyleParsing& parsing) {
    // The first call, with an empty span, stores nothing and only measures; the second fills a
    // string of exactly that length.
    std::string message(StyleErrorMessageTo(parsing, {}), '\0');
    StyleErrorMessageTo(parsing, message);
    return message;
}

} // namespace quenlith
