#include "interface/ButtonAccessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

#include "interface/Button.h"
#include "platform/ui/AccessibleFactories.h"
#include "platform/ui/ControlSite.h"

namespace QvInterface {

class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(Button* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        const CaptionParts parts = TheButton()->CaptionRuns();
        return QString::fromUtf8(parts.Before + parts.AccessKey + parts.After);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const platform::ui::ControlSite* site = TheButton()->Site();
        state.defaultButton = site != nullptr && site->Default();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    // The click comes from the event loop, as a real one does: a click that opens a modal
    // window must not hold up the caller of the action.
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QTimer::singleShot(0, TheButton(), [button = QPointer<Button>(TheButton())] {
            if (button && button->Enabled()) {
                try {
                    button->DeliverClick();
                } catch (...) {
                    // A click handler's failure ends here, as at every other Qt boundary.
                }
            }
        });
    }

private:
    Button* TheButton() const { return static_cast<Button*>(widget()); }
};

void InstallButtonAccessibility() {
    platform::ui::InstallAccessibleFactory(
        platform::ui::AccessibleFactory<Button, ButtonAccessible>);
}

} // namespace QvInterface
