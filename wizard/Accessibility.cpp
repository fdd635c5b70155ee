/*
 * Presents the wizard manager control to Qt's accessibility layer. InstallAccessibility registers
 * a factory for WizardAccessible, which keeps no copy of the wizard's state: a query for the key
 * goes from the widget to its manager and the step active at that moment. The Value text and the
 * value interface both read ActiveKey, so they agree.
 */
#include "wizard/Accessibility.h"

#include <QAccessibleWidget>

#include "platform/ui/AccessibleFactories.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardManager.h"
#include "wizard/WizardManagerControl.h"

namespace QvWizard {

namespace {

class WizardAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit WizardAccessible(WizardManagerControl* control)
        : QAccessibleWidget(control, QAccessible::Pane) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return QString::fromStdString(Control()->Ambient().DisplayName.value_or(""));
        if (kind == QAccessible::Value)
            return QString::fromStdString(ActiveKey());
        return QAccessibleWidget::text(kind);
    }

    // The value interface is a second base with its own address, so the pointer must be cast to it
    // before it becomes void*.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value is the active step's key, which only moves through the wizard.
    QVariant currentValue() const override { return QString::fromStdString(ActiveKey()); }
    void setCurrentValue(const QVariant&) override {}
    // An invalid variant means no limit, since a key is text and has no range.
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

private:
    WizardManagerControl* Control() const { return static_cast<WizardManagerControl*>(widget()); }
    std::string ActiveKey() const {
        auto active = Control()->Manager()->Active();
        // Empty text while no step is active.
        return active ? active->Key() : std::string();
    }
};

} // namespace

void InstallAccessibility() {
    platform::ui::InstallAccessibleFactory(
        platform::ui::AccessibleFactory<WizardManagerControl, WizardAccessible>);
}

} // namespace QvWizard
