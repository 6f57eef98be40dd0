#include "commands.h"

#include "amount_to_capitals.h"
#include "information.h"
#include <quenlith/amount_text.h>
#include <quenlith/messages.h>

namespace quenlith::ui {

namespace {

void focusAndSelect(FormView& form, Field field) {
    form.Focus(field);
    form.SelectAll(field);
}

// After a refused amount: no result of an earlier amount stays in the
// result field, where it would be pasted as this amount's, and no notice
// says one was copied. The clipboard keeps it.
void forgetResult(FormView& form) {
    form.SetText(Field::Result, {});
    if (form.StatusText() == texts::kCopied)
        form.SetStatusText({});
}

void refuse(FormView& form, const char* message) {
    forgetResult(form);
    platform::ShowInformation(message);
    focusAndSelect(form, Field::Amount);
}

} // namespace

void Convert(FormView& form) {
    std::string result;
    try {
        const double amount = TextToAmount(form.Text(Field::Amount), form.DecimalSeparator());
        AmountToCapitals(amount, result, platform::ShowInformation);
        form.SetText(Field::Result, result);
    } catch (const EConvertError&) {
        refuse(form, texts::kNotANumber);
        return;
    } catch (...) {
        refuse(form, texts::kOtherFailure);
        return;
    }
    if (!ConvertOK) {
        // AmountToCapitals has shown its range message already.
        forgetResult(form);
        focusAndSelect(form, Field::Amount);
        return;
    }
    focusAndSelect(form, Field::Result);
    form.ClearClipboard();
    form.PutOnClipboard(form.Text(Field::Result));
    form.SetStatusText(texts::kCopied);
}

void Copy(FormView& form) {
    if (Trim(form.Text(Field::Result)).empty()) {
        form.SetStatusText(texts::kNothingToCopy);
        return;
    }
    form.ClearClipboard();
    form.PutOnClipboard(form.Text(Field::Result));
    focusAndSelect(form, Field::Result);
    // Blanked first, so that a copy right after a conversion shows its
    // notice anew (and a screen reader announces it) instead of leaving
    // the line as it was.
    form.SetStatusText({});
    form.SetStatusText(texts::kCopied);
}

void Clear(FormView& form) {
    form.SetText(Field::Amount, {});
    form.SetText(Field::Result, {});
    form.SetStatusText({});
    form.SetStatusText(texts::kContactLine);
    form.Focus(Field::Amount);
}

void Exit(FormView& form) {
    form.CloseMainForm();
}

void AmountKeyPress(FormView& form, char key) {
    if (key == 13)
        form.Click(Button::Change);
}

void ResultKeyPress(FormView& form, char key) {
    if (key == 13)
        form.Click(Button::Clear);
}

void PasteRefused(FormView& form, Field field) {
    form.SetStatusText(field == Field::Amount ? texts::kPasteTooLong : texts::kResultPasteTooLong);
}

} // namespace quenlith::ui
