#include "platform/ui/ShownNames.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace platform::ui {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& Name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(Name, error));
}

// The one entry of the folder shown as this component, or nothing when none or several are.
std::optional<std::string> EntryShownAs(const std::string& Folder, const QString& Component) {
    std::error_code error;
    std::optional<std::string> found;
    for (fs::directory_iterator entry(Folder.empty() ? "." : Folder, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        if (ShownName(name) != Component)
            continue;
        if (found)
            return std::nullopt;
        found = name;
    }
    return found;
}

// A shown name holds a replacement character where the file system's name had bytes that are
// no text; the entries that show the same way give those bytes back, one component at a time.
std::optional<std::string> RecoveredName(const QString& Shown) {
    std::string name;
    const QStringList components = Shown.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i > 0)
            name += '/';
        const QString& component = components[i];
        if (!component.contains(QChar::ReplacementCharacter)) {
            name += QFile::encodeName(component).toStdString();
            continue;
        }
        const std::optional<std::string> entry = EntryShownAs(name, component);
        if (!entry)
            return std::nullopt;
        name += *entry;
    }
    return name;
}

} // namespace

QString ShownName(const std::string& Name) {
    return QFile::decodeName(QByteArray(Name.data(), static_cast<qsizetype>(Name.size())));
}

std::string NameFromShown(const QString& Shown) {
    std::string name = QFile::encodeName(Shown).toStdString();
    if (!Shown.contains(QChar::ReplacementCharacter) || Exists(name))
        return name;
    return RecoveredName(Shown).value_or(name);
}

} // namespace platform::ui
