/*
 * Asks Qt's accessibility layer, as assistive technology would, for the roles of the separator,
 * the storyboard and its item, and checks that the item's title is its name.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include "interface/Separator.h"
#include "interface/Storyboard.h"
#include "interface/StoryboardItemControl.h"

namespace {

using namespace QvInterface;

TEST(AccessibilityTest, SeparatorAndStoryboardHaveTheirRoles) {
    // Owns the other widgets through their parents and deletes them with itself.
    QWidget form;
    auto* separator = new Separator(&form);
    auto* storyboard = new Storyboard(&form);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(separator)->role(), QAccessible::Separator);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(storyboard)->role(), QAccessible::List);
    auto* item = new ctlStoryboardItem(storyboard);
    item->SetTitle("Scene one");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    EXPECT_EQ(face->role(), QAccessible::ListItem);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Scene one");
}

} // namespace
