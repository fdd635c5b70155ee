/*
 * Turns file names, icon handles and resource numbers into icons and pictures. For a file name,
 * GetShellIcon asks the current icon service and wraps the result in a handle, which IconToPicture
 * then turns into a picture. The service is one shared object that SetShellIconService can
 * replace.
 */
#include "sumvale/formhelpers/Pictures.h"

#include <map>

#include <QFileIconProvider>
#include <QMimeDatabase>

#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/formhelpers/StatusIcons.h"
#include "sumvale/model/program/ModelErrors.h"

namespace Sumvale {

namespace {

using platform::ui::CreateIconHandle;
using platform::ui::HandleIcon;
using platform::ui::IconHandle;
using platform::ui::StdPicture;
using platform::ui::TakeIconHandle;

QIcon DesktopIcon(const std::string& name, bool /*large*/) {
    // By the name's type only: the file is never opened, so a pipe or a missing file is fine.
    static const QMimeDatabase mimeTypes;
    const QMimeType type =
        mimeTypes.mimeTypeForFile(ShownName(name), QMimeDatabase::MatchExtension);
    // The theme's icon for the exact type comes first, then the one for its general kind, and Qt's
    // own file icon when the theme has neither.
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    return icon;
}

ShellIconService& Service() {
    // A static inside a function is created at the first call, so the service is ready whenever it
    // is first asked for.
    static ShellIconService service = DesktopIcon;
    return service;
}

} // namespace

void SetShellIconService(ShellIconService service) {
    // An empty function brings DesktopIcon back, so there is something to call in either case.
    Service() = service ? std::move(service) : ShellIconService(DesktopIcon);
}

IconHandle GetShellIcon(const std::string& name, bool large, IconHandle defaultHandle) {
    const int side = large ? 32 : 16;
    // The first pair of parentheses fetches the service and the second calls it.
    const IconHandle handle = CreateIconHandle(Service()(name, large), QSize(side, side));
    return handle ? handle : defaultHandle;
}

std::shared_ptr<StdPicture> CreatePictureFromHandle(IconHandle handle, int kind) {
    // Both arguments are checked before the handle is taken, so a call refused for its kind leaves
    // the handle untouched.
    if (handle == 0)
        RaiseModelError(sumInvalidHandle);
    if (kind != platform::ui::vbPicTypeIcon)
        RaiseModelError(sumInvalidEnumeration);
    std::optional<HandleIcon> icon = TakeIconHandle(handle);
    // A handle that is not 0 but yields no icon gives a null picture, not an error.
    if (!icon)
        return nullptr;
    return StdPicture::FromIcon(icon->Icon, icon->Size);
}

std::shared_ptr<StdPicture> IconToPicture(IconHandle handle) {
    return CreatePictureFromHandle(handle, platform::ui::vbPicTypeIcon);
}

std::shared_ptr<StdPicture> LoadResourceIcon(int resourceNumber) {
    static const std::map<int, const char*> keys = {
        {sumIconCorrupt, "corrupt"}, {sumIconMissing, "missing"}, {sumIconLocked, "locked"},
        {sumIconGeneral, "general"}, {sumIconPerfect, "perfect"}, {sumIconPerfectAll, "perfectall"},
    };
    const auto key = keys.find(resourceNumber);
    // A number outside the table is an error; it does not give an empty picture.
    if (key == keys.end())
        RaiseModelError(sumUnexpectedError);
    return StdPicture::FromIcon(StatusIcon(key->second), QSize(16, 16));
}

QIcon MainIcon() {
    return QIcon(QStringLiteral(":/sumvale/icons/sumvale.xpm"));
}

} // namespace Sumvale
