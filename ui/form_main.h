// The program's one window: an amount field, a result field, four command
// buttons and a status line. Its controls and wiring come from
// form_main.ui; the handlers below carry its four commands.
#pragma once

#include "qt/controls.h"
#include <quenlith/messages.h>

#include <QIcon>
#include <QStatusBar>
#include <QWidget>

#include <memory>

namespace quenlith {

namespace ui {
class FormView;
}

class TFormMain : public QWidget {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The controls, built from form_main.ui and bound here by name.
    platform::qt::TLabel* LblN = nullptr;
    platform::qt::TEdit* EdtN = nullptr;
    platform::qt::TLabel* LblC = nullptr;
    platform::qt::TEdit* EdtC = nullptr;
    platform::qt::TButton* BtnChange = nullptr;
    platform::qt::TButton* BtnExit = nullptr;
    QStatusBar* StuBar = nullptr;
    platform::qt::TButton* BtnClear = nullptr;
    platform::qt::TButton* BtnCopy = nullptr;

public slots:
    // Exit: closes FormMain, which ends the program.
    void BtnExitClick();
    // Convert: parse EdtN, write the capital text to EdtC and the clipboard.
    void BtnChangeClick();
    // Clear: empty both fields, show the contact line.
    void BtnClearClick();
    // Enter in EdtN converts.
    void EdtNKeyPress(char& key);
    // Enter in EdtC clears.
    void EdtCKeyPress(char& key);
    // Copy: put EdtC's text, as it stands, on the clipboard again.
    void BtnCopyClick();
    // A paste into EdtN that does not fit: nothing was inserted; say so.
    void EdtNPasteRefused();
    // The same for EdtC, whose limit is far larger.
    void EdtCPasteRefused();
    // Ctrl+P: open the cheque window with the amount in EdtN, as typed.
    void PrintCheque();

private:
    // The controls and Qt's services as the commands (ui/commands.h) see them.
    std::unique_ptr<ui::FormView> m_view;
};

// The one instance, set when the application creates the window.
extern TFormMain* FormMain;

// The program's icon, drawn at the sizes title bars and task switchers use
// and built into the program, so that no image plugin is needed to show it.
QIcon ProgramIcon();

} // namespace quenlith
