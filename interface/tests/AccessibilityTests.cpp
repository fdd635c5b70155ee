#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "interface/Accessibility.h"
#include "interface/Button.h"
#include "interface/Separator.h"
#include "interface/Storyboard.h"
#include "platform/ui/FormHost.h"

namespace {

using namespace QvInterface;

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = new Button(&form);
        host.Add(*button, "cmdNext");
        button->InitNew();
        button->SetCaption("&Next >");
        button->Click.Connect([this] { ++clicks; });
    }
    QWidget form;
    platform::ui::FormHost host{&form};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(AccessibilityTest, ButtonIsAPushButtonNamedAfterItsCaption) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Next >");
    EXPECT_EQ(face->text(QAccessible::Accelerator).toStdString(), "Alt+N");
    EXPECT_FALSE(face->state().disabled);
    host.SiteOf(*button)->SetDefault(true);
    EXPECT_TRUE(face->state().defaultButton);
    button->SetCaption("Save &&Go&");
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Save &Go");
}

TEST_F(AccessibilityTest, PressClicksOnceFromTheEventLoopAndNeverWhenDisabled) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    auto* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 0); // it comes a moment later
    QTRY_COMPARE(clicks, 1);

    button->SetEnabled(false);
    EXPECT_TRUE(face->state().disabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibilityTest, SeparatorAndStoryboardHaveTheirRoles) {
    auto* separator = new Separator(&form);
    auto* storyboard = new Storyboard(&form);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(separator)->role(), QAccessible::Separator);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(storyboard)->role(), QAccessible::List);
    EXPECT_EQ(SpokenCaption("&&"), "&");
    EXPECT_EQ(SpokenCaption("Con&figuration..."), "Configuration...");
}

} // namespace
