// The program's one window: an amount field, a result field, four command
// buttons and a status line. Its controls and wiring come from
// form_main.ui; the handlers below carry its four commands.
#pragma once

#include "platform/qt/controls.h"

#include <QIcon>
#include <QStatusBar>
#include <QWidget>

namespace quenlith {

class TFormMain : public QWidget {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);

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
};

// The one instance, set when the application creates the window.
extern TFormMain* FormMain;

// The program's icon, drawn at the sizes title bars and task switchers use
// and built into the program, so that no image plugin is needed to show it.
QIcon ProgramIcon();

// Texts the window shows.
namespace texts {
inline constexpr char kReminder[] = "温馨提示：本软件只能将小于十万亿元的小写金额转换为大写";
inline constexpr char kNotANumber[] = "系统提示：请输入正确的金额数据";
inline constexpr char kOtherFailure[] = "错误提示：请检查您是否输入了正确的金额数据";
inline constexpr char kCopied[] = "转换结果已复制到剪贴板中，可直接按Ctrl+V使用";
inline constexpr char kNothingToCopy[] = "复制失败，没有找到转换结果";
inline constexpr char kPasteTooLong[] = "粘贴失败，金额数字不能超过16个字符";
inline constexpr char kContactLine[] = "业务联系："
                                       "desk@quenlith.example"
                                       "    "
                                       "欢迎光临"
                                       "Quenlith"
                                       " "
                                       "www.quenlith.example";
} // namespace texts

} // namespace quenlith
