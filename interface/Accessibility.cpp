#include "interface/Accessibility.h"

#include <mutex>

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

#include "interface/AccessKeyCaption.h"
#include "interface/Button.h"
#include "interface/Separator.h"
#include "interface/Storyboard.h"
#include "interface/StoryboardItemControl.h"

namespace QvInterface {

namespace {

QString FromUtf8(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

// One form for the QvInterface button and the program's own IButton (whose CaptionRuns keep
// its caption whole).
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(Button* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        const CaptionParts parts = Control()->CaptionRuns();
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return FromUtf8(parts.AccessKey == " " && parts.After.empty()
                                ? parts.Before // a marker at the end stands for nothing
                                : parts.Before + parts.AccessKey + parts.After);
        if (kind == QAccessible::Accelerator && !parts.AccessKey.empty() && parts.AccessKey != " ")
            return QStringLiteral("Alt+") + FromUtf8(parts.AccessKey).toUpper();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const platform::ui::AmbientProperties ambient = Control()->Ambient();
        state.defaultButton = ambient.DisplayAsDefault.value_or(false);
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Answered at once; the click follows from the event loop, as a real one would, so a
        // dialog it opens does not hold up the caller.
        QPointer<Button> button(Control());
        QTimer::singleShot(0, button, [button] {
            if (button && button->Enabled()) {
                try {
                    button->DeliverClick();
                } catch (...) {
                    // The host reports its own failures; none may cross the event loop.
                }
            }
        });
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        const QString key = text(QAccessible::Accelerator);
        if (action == pressAction() && !key.isEmpty())
            return {key};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Button* Control() const { return static_cast<Button*>(widget()); }
};

namespace {

class StoryboardItemAccessible : public QAccessibleWidget {
public:
    explicit StoryboardItemAccessible(ctlStoryboardItem* item)
        : QAccessibleWidget(item, QAccessible::ListItem) {}

    QString text(QAccessible::Text kind) const override {
        auto* item = static_cast<ctlStoryboardItem*>(widget());
        if (kind == QAccessible::Name)
            return FromUtf8(item->Title());
        if (kind == QAccessible::Description)
            return FromUtf8(item->Text());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* button = dynamic_cast<Button*>(widget))
        return new ButtonAccessible(button);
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
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

std::string SpokenCaption(const std::string& Caption) {
    const CaptionParts parts = SplitAccessKeyCaption(Caption);
    if (parts.AccessKey == " " && parts.After.empty())
        return parts.Before; // a marker at the end stands for nothing
    return parts.Before + parts.AccessKey + parts.After;
}

} // namespace QvInterface
