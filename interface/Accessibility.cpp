/*
 * Chooses the role and texts that Qt's accessibility layer reports for the library's controls.
 * InstallAccessibility registers Factory, which goes by the dynamic type of a widget and answers
 * null for an object it does not know.
 */
#include "interface/Accessibility.h"

#include <QAccessibleWidget>

#include "interface/Separator.h"
#include "interface/Storyboard.h"
#include "interface/StoryboardItemControl.h"
#include "platform/ui/AccessibleFactories.h"

namespace QvInterface {

namespace {

QString FromUtf8(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

class StoryboardItemAccessible : public QAccessibleWidget {
public:
    explicit StoryboardItemAccessible(ctlStoryboardItem* item)
        : QAccessibleWidget(item, QAccessible::ListItem) {}

    QString text(QAccessible::Text kind) const override {
        // The cast holds because the constructor takes nothing but a ctlStoryboardItem.
        auto* item = static_cast<ctlStoryboardItem*>(widget());
        if (kind == QAccessible::Name)
            return FromUtf8(item->Title());
        if (kind == QAccessible::Description)
            return FromUtf8(item->Text());
        // Kinds other than name and description keep Qt's own answer.
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // dynamic_cast goes by the C++ type, so a class derived from one of these controls gets the
    // same role.
    if (dynamic_cast<Separator*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (auto* item = dynamic_cast<ctlStoryboardItem*>(widget))
        return new StoryboardItemAccessible(item);
    if (dynamic_cast<Storyboard*>(widget))
        return new QAccessibleWidget(widget, QAccessible::List);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    platform::ui::InstallAccessibleFactory(Factory);
}

} // namespace QvInterface
