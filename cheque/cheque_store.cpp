#include "cheque_store.h"

#include <quenlith/messages.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace quenlith::cheque {

namespace {

// The longest template file read; a form is a few kilobytes.
constexpr qint64 kMaxTemplateBytes = qint64{1} << 20;

FormReading readFile(const QString& path) {
    FormReading reading;
    QFile file(path);
    if (file.size() > kMaxTemplateBytes || !file.open(QIODevice::ReadOnly)) {
        reading.error = (path + QStringLiteral(": ") + file.errorString()).toStdString();
        if (file.size() > kMaxTemplateBytes)
            reading.error = (path + QStringLiteral(": larger than 1 MiB")).toStdString();
        return reading;
    }
    const QByteArray bytes = file.readAll();
    return ReadChequeForm(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// ~/.config/quenlith/quenlith-cheque.conf, an ini file on every system.
class Store : public QSettings {
public:
    Store()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quenlith"),
                    QStringLiteral("quenlith-cheque")) {}
};

QString offsetKey(const QString& formName, const char* axis) {
    // Slashes would make groups of a user form's name.
    QString name = formName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("calibration/") + name + QLatin1Char('/') + QLatin1String(axis);
}

} // namespace

QString UserFormsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quenlith/cheques");
}

std::vector<FormChoice> AvailableForms() {
    std::vector<FormChoice> choices;
    for (const ChequeFormText& builtin : BuiltinChequeForms())
        choices.push_back(
            {QString::fromUtf8(builtin.name.data(), static_cast<qsizetype>(builtin.name.size())),
             {},
             ReadChequeForm(builtin.json).form,
             {}});
    const QDir folder(UserFormsFolder());
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        FormReading reading = readFile(file.filePath());
        FormChoice choice;
        choice.path = file.filePath();
        choice.name =
            reading.form ? QString::fromStdString(reading.form->name) : file.completeBaseName();
        choice.error = QString::fromStdString(reading.error);
        choice.form = std::move(reading.form);
        choices.push_back(std::move(choice));
    }
    return choices;
}

FormReading LoadForm(const QString& nameOrPath) {
    if (auto builtin = BuiltinChequeForm(nameOrPath.toStdString()))
        return {std::move(builtin), {}};
    if (QFileInfo(nameOrPath).isFile())
        return readFile(nameOrPath);
    for (FormChoice& choice : AvailableForms())
        if (choice.name == nameOrPath && !choice.path.isEmpty()) {
            if (choice.form)
                return {std::move(choice.form), {}};
            return {std::nullopt, choice.error.toStdString()};
        }
    FormReading none;
    none.error =
        std::string(texts::kTemplateError) + texts::kTemplateUnknownName + nameOrPath.toStdString();
    return none;
}

CalibrationOffset StoredOffset(const QString& formName) {
    const Store store;
    return {store.value(offsetKey(formName, "x"), 0.0).toDouble(),
            store.value(offsetKey(formName, "y"), 0.0).toDouble()};
}

void StoreOffset(const QString& formName, CalibrationOffset offset) {
    Store store;
    store.setValue(offsetKey(formName, "x"), offset.x);
    store.setValue(offsetKey(formName, "y"), offset.y);
}

} // namespace quenlith::cheque
