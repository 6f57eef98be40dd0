// The window's commands (convert, copy, clear, exit, Enter in either field,
// a paste that does not fit), written once for every toolkit. A window
// draws its controls, gives them to the commands through FormView, and
// calls the command its control's event names; the commands decide what
// the fields, the status line, the focus and the clipboard become.
//
// Boxes are shown through platform::ShowInformation (information.h), the
// seam AmountToCapitals shows its range message through too, so a window
// installs its modal box there once and every box of a command reaches it.
#pragma once

#include <string>
#include <string_view>

namespace quenlith::ui {

// The two edit boxes of the window.
enum class Field { Amount, Result };

// The buttons a key press clicks from code.
enum class Button { Change, Clear };

// What the commands need of a window and its platform. Texts are UTF-8.
class FormView {
public:
    virtual ~FormView() = default;

    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, std::string_view text) = 0;
    // Gives the focus to the field; SelectAll selects its whole text.
    virtual void Focus(Field field) = 0;
    virtual void SelectAll(Field field) = 0;
    // Runs the button's click handler, exactly as a mouse click does.
    virtual void Click(Button button) = 0;

    // The status line: one line, each write replaces it at once.
    virtual std::string StatusText() const = 0;
    virtual void SetStatusText(std::string_view text) = 0;

    // The system clipboard. Either may throw when the clipboard cannot be
    // had: the command ends at that step and the window's error box shows
    // the exception's message.
    virtual void ClearClipboard() = 0;
    virtual void PutOnClipboard(std::string_view text) = 0;

    // The one-byte decimal separator of the user's locale, as read last.
    virtual char DecimalSeparator() const = 0;

    // Closes the main form, which ends the program.
    virtual void CloseMainForm() = 0;
};

// BtnChangeClick: parses the amount, writes its capitals to the result
// field, selects them and puts them on the clipboard with the copied
// notice. A text that is not a number, a value out of the double's range
// and an amount AmountToCapitals refuses each show their box; then the
// result field is emptied, a copied notice taken off the status line, and
// the amount's text selected for retyping. The clipboard keeps what it had.
void Convert(FormView& form);

// BtnCopyClick: puts the result field's text, untrimmed, on the clipboard
// again and shows the copied notice anew; a field of blanks only is
// refused on the status line, and neither the clipboard nor the focus move.
void Copy(FormView& form);

// BtnClearClick: empties both fields, shows the contact line anew and
// sends the focus to the amount field. The clipboard is not touched.
void Clear(FormView& form);

// BtnExitClick.
void Exit(FormView& form);

// EdtNKeyPress and EdtCKeyPress: Enter (13) in the amount field clicks the
// convert button, in the result field the clear button. The key is left as
// it is, for the field's own handling after the command.
void AmountKeyPress(FormView& form, char key);
void ResultKeyPress(FormView& form, char key);

// A paste into the field that does not fit inserted nothing: says so on
// the status line.
void PasteRefused(FormView& form, Field field);

} // namespace quenlith::ui
