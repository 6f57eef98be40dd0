// The cheque window: the fields, a preview drawn to scale on the bank's
// form, the calibration offset, printing and saving as PDF.
#pragma once

#include "cheque_store.h"
#include <quenlith/cheque.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QPagedPaintDevice;

namespace quenlith::cheque {

// The preview: the form's paper at the widget's width, the bank's print in
// grey, our texts in black, exactly as DrawTexts puts them on paper.
class TChequePreview : public QWidget {
    Q_OBJECT

public:
    explicit TChequePreview(QWidget* parent = nullptr);
    void Show(const ChequeForm* form, const std::vector<PlacedText>* texts);
    // The paper's top left corner and its pixels per millimetre, as drawn.
    QRectF PaperRect() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ChequeForm* m_form = nullptr;
    const std::vector<PlacedText>* m_texts = nullptr;
};

class TFormCheque : public QWidget {
    Q_OBJECT

public:
    // The built-in forms and the user's (AvailableForms), each with the
    // offset kept for it.
    explicit TFormCheque(QWidget* parent = nullptr);

    QComboBox* CmbForm = nullptr;
    QDateEdit* EdtDate = nullptr;
    QLineEdit* EdtPayee = nullptr;
    QLineEdit* EdtAmount = nullptr;
    QLineEdit* EdtPurpose = nullptr;
    QLineEdit* EdtAccount = nullptr;
    QLineEdit* EdtBank = nullptr;
    QDoubleSpinBox* SpnOffsetX = nullptr;
    QDoubleSpinBox* SpnOffsetY = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnPdf = nullptr;
    QPushButton* BtnTestPrint = nullptr;
    TChequePreview* Preview = nullptr;
    // Beside each field, why it cannot be printed as it stands; beside the
    // chooser, why a template cannot be used.
    std::array<QLabel*, kChequeFieldCount> LblRefusal{};
    QLabel* LblFormRefusal = nullptr;
    QLabel* StuBar = nullptr;

    // Where printing and saving ask the person: the system's print dialog
    // and a file dialog, unless a test answers instead. AskPrinter returns
    // false when the person cancels; AskPdfPath an empty path.
    std::function<bool(QPrinter&)> AskPrinter;
    std::function<QString()> AskPdfPath;

    // The form chosen, and the cheque as laid out now (with the offset).
    const FormChoice& Chosen() const;
    const ChequeLayout& Layout() const { return m_layout; }

    void SetAmount(const QString& amount) { EdtAmount->setText(amount); }
    // Chooses the form named `name`; false when there is none.
    bool ChooseForm(const QString& name);

public slots:
    void BtnPrintClick();
    void BtnPdfClick();
    void BtnTestPrintClick();

private:
    // Lays the cheque out again and shows it: the preview, the refusals.
    void relayOut();
    void formChosen();
    void offsetChanged();
    CalibrationOffset offset() const;
    // Draws the cheque (or, for a test print, the crosses) on one page of
    // `device`, with its texts and the offset, and nothing of the bank's.
    bool paintPage(QPagedPaintDevice& device, bool testPrint);
    void preparePage(QPagedPaintDevice& device) const;

    std::vector<FormChoice> m_forms;
    ChequeLayout m_layout;
    bool m_loadingOffset = false;
};

// The program's icon, drawn at the sizes title bars use and built into the
// program, so that no image plugin is needed to show it.
QIcon ChequeIcon();

// Opens the window and runs it until it is closed; returns the program's
// exit status. Reads its own options from the command line (Qt's among
// them), so it is called with main's arguments.
int RunChequeWindow(int argc, char** argv);

} // namespace quenlith::cheque
