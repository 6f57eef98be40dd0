// The window's commands against a window of plain fields: what each field,
// the status line, the focus, the clipboard and the boxes become, without
// any toolkit. The Qt and Win32 windows only draw what these decide.
#include "commands.h"

#include "information.h"
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using quenlith::ui::Button;
using quenlith::ui::Field;
namespace texts = quenlith::texts;
namespace ui = quenlith::ui;

// The clipboard text a fresh PlainForm starts with, so a test can tell a clipboard the command
// never touched from one it cleared or overwrote.
const std::string kBefore = "before";

// Stands in for the window: each FormView call lands in a plain field or a log, and tests read
// those afterwards. A fresh PlainForm looks like a window just shown, with the focus in Amount,
// the reminder on the status line and kBefore on the clipboard.
class PlainForm final : public ui::FormView {
public:
    std::string amount;
    std::string result;
    // Starts on the reminder, so tests can check that a refusal removes only the copied notice and
    // leaves every other notice standing.
    std::string status = texts::kReminder;
    // Logs every SetStatusText call, a rewrite of the same text included, so a test can tell
    // "written again" from "not written".
    std::vector<std::string> statusWrites;
    std::optional<Field> focus = Field::Amount;
    // SetText on the same field drops this, so the whole text counts as selected only when
    // SelectAll comes after the last write.
    std::optional<Field> selected; // the field whose whole text is selected
    std::string clipboard = kBefore;
    // Records "clear" and "put" in call order, so a test can require exactly clear-then-put on
    // success and no call at all on a refusal.
    std::vector<std::string> clipboardCalls;
    // When set, PutOnClipboard throws before it logs or stores anything, as a clipboard that
    // cannot be opened would.
    bool clipboardFails = false;
    std::vector<Button> clicks;
    // What DecimalSeparator hands the commands; with ',' here, "1,5" converts to 壹圆伍角整 in the
    // first test.
    char separator = '.';
    bool closed = false;

    std::string Text(Field field) const override {
        return field == Field::Amount ? amount : result;
    }
    // Any field other than Amount is taken to be Result.
    void SetText(Field field, std::string_view text) override {
        (field == Field::Amount ? amount : result) = text;
        // A new text ends that field's selection, as it does in a real edit box.
        if (selected == field)
            selected.reset();
    }
    void Focus(Field field) override { focus = field; }
    void SelectAll(Field field) override { selected = field; }
    void Click(Button button) override { clicks.push_back(button); }
    std::string StatusText() const override { return status; }
    void SetStatusText(std::string_view text) override {
        status = text;
        statusWrites.emplace_back(text);
    }
    void ClearClipboard() override {
        clipboardCalls.emplace_back("clear");
        clipboard.clear();
    }
    void PutOnClipboard(std::string_view text) override {
        // Thrown before "put" is logged, so clipboardCalls shows only the calls that succeeded.
        if (clipboardFails)
            throw std::runtime_error(texts::kCannotOpenClipboard);
        clipboardCalls.emplace_back("put");
        clipboard = text;
    }
    char DecimalSeparator() const override { return separator; }
    void CloseMainForm() override { closed = true; }

    // Needs both the focus and the selection on the field, which is what a user sees as text ready
    // to be retyped.
    bool wholeTextSelected(Field field) const { return focus == field && selected == field; }
};

// Each test gets a fresh PlainForm and a recorder that takes the place of the real information box
// for the fixture's lifetime, so a refusal shows nothing on screen and is logged instead.
class CommandsTest : public testing::Test {
protected:
    PlainForm form;
    std::vector<std::string> boxes;
    std::vector<std::string> resultsBesideBoxes; // what EdtC held when each box showed
    // Stores the result field's text at the moment each box shows, so a test can tell whether the
    // old result was cleared before the box or after it.
    quenlith::platform::ScopedInformationBox recorder{[this](std::string_view message) {
        boxes.emplace_back(message);
        resultsBesideBoxes.push_back(form.result);
    }};
};

TEST_F(CommandsTest, ConvertShowsSelectsAndCopiesTheCapitals) {
    struct Case {
        const char* typed;
        char separator;
        const char* capitals;
    };
    // The blanks around "  5  " are trimmed, a separator alone gives 零, ',' as the separator reads
    // "1,5" as one and a half, and 9999999999999.99 is the largest amount the tests convert.
    for (const Case& c : {Case{"123.45", '.', "壹佰贰拾叁圆肆角伍分"}, Case{"  5  ", '.', "伍圆整"},
                          Case{".", '.', "零"}, Case{"1,5", ',', "壹圆伍角整"},
                          Case{"9999999999999.99", '.',
                               "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"}}) {
        SCOPED_TRACE(c.typed);
        // Each case starts from a fresh form, but boxes is not cleared, so the empty check at the
        // end covers every case so far.
        form = PlainForm{};
        form.amount = c.typed;
        form.separator = c.separator;
        ui::Convert(form);
        EXPECT_EQ(form.result, c.capitals);
        EXPECT_TRUE(form.wholeTextSelected(Field::Result));
        EXPECT_EQ(form.clipboard, c.capitals);
        // Clear comes before put, and each happens exactly once per conversion.
        EXPECT_EQ(form.clipboardCalls, (std::vector<std::string>{"clear", "put"}));
        // Written once, with no blank before it: two conversions in a row
        // leave the line as it is.
        EXPECT_EQ(form.statusWrites, std::vector<std::string>{texts::kCopied});
        // The amount field keeps the text exactly as typed, blanks included.
        EXPECT_EQ(form.amount, c.typed);
        EXPECT_TRUE(boxes.empty());
    }
}

// Every refusal shows its own box, and then no result of an earlier amount
// stays beside this one, nor a notice that it was copied; the clipboard
// keeps it and the typed text is selected for retyping.
TEST_F(CommandsTest, ConvertRefusesWithTheBoxForTheFailure) {
    struct Case {
        const char* typed;
        std::string_view box;
    };
    // The empty text, an inner blank, a thousands separator while '.' is the separator, and
    // full-width digits all fail to parse; 1E400 overflows a double; a magnitude of ten trillion,
    // positive or negative, is out of range.
    for (const Case& c :
         {Case{"", texts::kNotANumber}, Case{"1 000", texts::kNotANumber},
          Case{"1,000", texts::kNotANumber}, Case{"１２", texts::kNotANumber},
          Case{"1E400", texts::kOtherFailure}, Case{"10000000000000", quenlith::kRangeMessage},
          Case{"-10000000000000", quenlith::kRangeMessage}}) {
        SCOPED_TRACE(c.typed);
        // Every case shows exactly one box, so both logs are emptied per case.
        boxes.clear();
        resultsBesideBoxes.clear();
        form = PlainForm{};
        form.amount = c.typed;
        // The state a successful conversion leaves behind: a result, the copied notice, that
        // result on the clipboard and the focus in Result.
        form.result = "壹圆整";
        form.status = texts::kCopied;
        form.clipboard = "壹圆整";
        form.focus = Field::Result;
        ui::Convert(form);
        EXPECT_EQ(boxes, std::vector<std::string>{std::string(c.box)});
        EXPECT_TRUE(form.result.empty());
        EXPECT_EQ(form.status, "");
        EXPECT_EQ(form.clipboard, "壹圆整");
        EXPECT_TRUE(form.clipboardCalls.empty());
        EXPECT_TRUE(form.wholeTextSelected(Field::Amount));
        EXPECT_EQ(form.amount, c.typed);
        // The parse and narrowing boxes come after the result is gone, so
        // they never show beside a stale result.
        if (c.box != quenlith::kRangeMessage) {
            EXPECT_EQ(resultsBesideBoxes, std::vector<std::string>{""});
        }
    }
}

TEST_F(CommandsTest, RefusalTakesAwayOnlyTheCopiedNotice) {
    // The form is not reset, so each pass runs with whatever the previous pass left; only the
    // status line is set per pass. "x" fails to parse and ten trillion is out of range, and
    // neither refusal may touch these notices.
    for (const char* notice : {texts::kReminder, texts::kContactLine, texts::kNothingToCopy}) {
        form.status = notice;
        form.amount = "x";
        ui::Convert(form);
        EXPECT_EQ(form.status, notice);
        form.amount = "10000000000000";
        ui::Convert(form);
        EXPECT_EQ(form.status, notice);
    }
}

TEST_F(CommandsTest, ConvertsNormallyAfterAnOverflow) {
    form.amount = "1E400";
    ui::Convert(form);
    // A negative overflow after a positive one; neither may leave state behind that changes how 5
    // converts.
    form.amount = "-1E309";
    ui::Convert(form);
    form.amount = "5";
    ui::Convert(form);
    EXPECT_EQ(boxes, (std::vector<std::string>{texts::kOtherFailure, texts::kOtherFailure}));
    EXPECT_EQ(form.result, "伍圆整");
    EXPECT_EQ(form.clipboard, "伍圆整");
}

// A clipboard that cannot be had ends the command at that step: the
// exception goes to the window's error box and no notice is written.
TEST_F(CommandsTest, AClipboardFailureEndsTheCommandBeforeItsNotice) {
    form.clipboardFails = true;
    // Convert writes the result before it tries the clipboard, so the result stays even though the
    // throw ends the command.
    form.amount = "1";
    EXPECT_THROW(ui::Convert(form), std::runtime_error);
    EXPECT_EQ(form.result, "壹圆整");
    EXPECT_EQ(form.status, texts::kReminder);
    // Copy fails the same way, and the status line still shows the reminder it started with.
    EXPECT_THROW(ui::Copy(form), std::runtime_error);
    EXPECT_EQ(form.status, texts::kReminder);
    // The exception comes straight out of the command here and is not turned into an information
    // box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CommandsTest, CopyPutsTheFieldAsItStands) {
    // Blanks around the text and text typed by hand go onto the clipboard unchanged: Copy neither
    // trims nor checks that the text is a conversion result.
    for (const char* held : {"壹圆整", " 壹圆整 ", "typed by hand"}) {
        SCOPED_TRACE(held);
        form = PlainForm{};
        form.result = held;
        // Starting on kCopied makes the blank write before the notice show up in statusWrites.
        form.status = texts::kCopied;
        ui::Copy(form);
        EXPECT_EQ(form.clipboard, held);
        EXPECT_EQ(form.clipboardCalls, (std::vector<std::string>{"clear", "put"}));
        EXPECT_TRUE(form.wholeTextSelected(Field::Result));
        // Blanked first, so that the same notice shows anew.
        EXPECT_EQ(form.statusWrites, (std::vector<std::string>{"", texts::kCopied}));
    }
}

TEST_F(CommandsTest, CopyOfNothingSaysSoAndTouchesNothingElse) {
    // Empty, blanks only and control whitespace all count as nothing to copy.
    for (const char* held : {"", "   ", "\t\r\n "}) {
        form = PlainForm{};
        form.result = held;
        ui::Copy(form);
        EXPECT_EQ(form.status, texts::kNothingToCopy);
        EXPECT_EQ(form.clipboard, kBefore);
        EXPECT_TRUE(form.clipboardCalls.empty());
        // The focus stays where the fresh form put it.
        EXPECT_EQ(form.focus, Field::Amount);
        EXPECT_EQ(form.result, held);
    }
}

TEST_F(CommandsTest, ClearEmptiesBothFieldsAndShowsTheContactLine) {
    form.amount = "123.45";
    // A conversion first, so the clipboard holds a result that Clear must leave in place.
    ui::Convert(form);
    // Only the writes Clear itself makes are checked.
    form.statusWrites.clear();
    ui::Clear(form);
    EXPECT_EQ(form.amount, "");
    EXPECT_EQ(form.result, "");
    EXPECT_EQ(form.statusWrites, (std::vector<std::string>{"", texts::kContactLine}));
    EXPECT_EQ(form.focus, Field::Amount);
    EXPECT_EQ(form.clipboard, "壹佰贰拾叁圆肆角伍分");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CommandsTest, EnterClicksTheFieldsButtonAndOtherKeysNothing) {
    // '\n' is character 10, not Enter; only 13 (carriage return) counts as Enter.
    for (const char key : {'1', '\n', '\x1b', '\b', '\0'}) {
        ui::AmountKeyPress(form, key);
        ui::ResultKeyPress(form, key);
    }
    EXPECT_TRUE(form.clicks.empty());
    ui::AmountKeyPress(form, 13);
    ui::ResultKeyPress(form, 13);
    // Enter in Amount clicks Change and Enter in Result clicks Clear. PlainForm only records the
    // click and runs nothing, which is why the amount and status stay as they were.
    EXPECT_EQ(form.clicks, (std::vector<Button>{Button::Change, Button::Clear}));
    EXPECT_EQ(form.amount, "");
    EXPECT_EQ(form.status, texts::kReminder);
}

TEST_F(CommandsTest, ExitClosesTheMainForm) {
    ui::Exit(form);
    EXPECT_TRUE(form.closed);
    // Exit does nothing to the clipboard.
    EXPECT_EQ(form.clipboard, kBefore);
}

TEST_F(CommandsTest, ARefusedPasteSaysWhichFieldIsFull) {
    form.amount = "12";
    // Each field has its own refusal notice; neither the field's text nor the clipboard changes.
    ui::PasteRefused(form, Field::Amount);
    EXPECT_EQ(form.status, texts::kPasteTooLong);
    ui::PasteRefused(form, Field::Result);
    EXPECT_EQ(form.status, texts::kResultPasteTooLong);
    EXPECT_EQ(form.amount, "12");
    EXPECT_EQ(form.clipboard, kBefore);
}

} // namespace
