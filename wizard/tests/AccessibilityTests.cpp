/*
 * Checks what the control's face reports to assistive tools: its role, its site's name, and the
 * key of the active step as its value.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include "platform/core/Variant.h"
#include "platform/ui/FormHost.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"
#include "wizard/WizardManagerControl.h"

namespace {

TEST(WizardAccessibilityTest, FaceIsAPaneNamedAfterItsSiteWithTheActiveStep) {
    QWidget form;
    platform::ui::FormHost host{&form};
    auto* control = new QvWizard::WizardManagerControl(&form);
    host.Add(*control, "wizMain");
    control->InitNew();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Pane);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "wizMain");
    EXPECT_TRUE(face->text(QAccessible::Value).isEmpty());
    control->Manager()->WizardItems()->Add(platform::Variant("first"), true);
    // With no step active this activates the first visible one. The interface obtained earlier is
    // asked again, so its value has to follow the manager's current state.
    control->Manager()->MoveNext();
    EXPECT_EQ(face->text(QAccessible::Value).toStdString(), "first");
}

} // namespace
