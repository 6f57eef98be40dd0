// What the cheque programs keep between runs: the user's own form
// templates (a folder of JSON files) and each form's calibration offset.
// The core reads a template's text; finding and keeping files is here.
#pragma once

#include <quenlith/cheque.h>

#include <QString>

#include <vector>

namespace quenlith::cheque {

// ~/.local/share/quenlith/cheques (the system's own data folder elsewhere).
QString UserFormsFolder();

// A form a person can choose: the built-in ones first, then every *.json
// of the user's folder in name order. A file the core refuses is listed
// with its reason, so that the window can say why it is not offered.
struct FormChoice {
    QString name; // the template's "name", or the file's name when it has none
    QString path; // empty for a built-in form
    std::optional<ChequeForm> form;
    QString error;
};
std::vector<FormChoice> AvailableForms();

// The form `nameOrPath` names: a built-in or user form by its name, or a
// template file by its path. FormReading::error says why not.
FormReading LoadForm(const QString& nameOrPath);

// The calibration offset kept for the form named `formName`; 0, 0 at first.
CalibrationOffset StoredOffset(const QString& formName);
void StoreOffset(const QString& formName, CalibrationOffset offset);

} // namespace quenlith::cheque
