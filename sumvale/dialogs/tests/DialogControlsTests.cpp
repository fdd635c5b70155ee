// What every dialog shares: hover colours on its QvInterface buttons and names that assistive
// technology (and the end-to-end tests) can find its controls by.
#include <QAccessible>
#include <QLabel>

#include "interface/IButton.h"
#include "sumvale/dialogs/frmAbout.h"
#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/dialogs/frmConfiguration.h"
#include "sumvale/dialogs/frmInformation.h"
#include "sumvale/dialogs/frmMoveList.h"
#include "sumvale/dialogs/frmSaveAs.h"
#include "sumvale/dialogs/tests/DialogFixture.h"

using namespace Sumvale;
using namespace Sumvale::test;

namespace {

class DialogControlsTest : public DialogTest {
protected:
    // One fresh instance of every dialog of the program.
    std::vector<std::unique_ptr<QWidget>> AllDialogs() {
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.push_back(std::make_unique<frmCheckComplete>());
        dialogs.push_back(std::make_unique<frmMoveList>());
        dialogs.push_back(std::make_unique<frmSaveAs>());
        dialogs.push_back(std::make_unique<frmCompatibleWithNote>());
        dialogs.push_back(std::make_unique<frmConfiguration>("/"));
        dialogs.push_back(std::make_unique<frmAbout>());
        dialogs.push_back(std::make_unique<frmInformation>());
        return dialogs;
    }

    // The buttons of a dialog (the controls are no Qt classes of their own, so a cast finds
    // them); without the program's own IButtons, which do not hover, unless asked.
    static std::vector<QvInterface::Button*> Buttons(QWidget* dialog, bool withOwn) {
        std::vector<QvInterface::Button*> buttons;
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            auto* button = dynamic_cast<QvInterface::Button*>(child);
            if (button != nullptr &&
                (withOwn || dynamic_cast<QvInterface::IButton*>(button) == nullptr))
                buttons.push_back(button);
        }
        return buttons;
    }
};

} // namespace

TEST_F(DialogControlsTest, EveryInterfaceButtonLightsUpUnderTheMouseInTheCleanStyleOnly) {
    constexpr std::uint32_t face = 0x8000000F;
    for (const auto style : {QvInterface::qviButtonStyleClean, QvInterface::qviButtonStyleFlat}) {
        main.Style = style;
        int buttons = 0;
        for (const auto& dialog : AllDialogs()) {
            for (QvInterface::Button* button : Buttons(dialog.get(), false)) {
                ++buttons;
                EXPECT_EQ(button->Style(), style);
                button->MouseEnter.Raise();
                if (style == QvInterface::qviButtonStyleClean)
                    EXPECT_NE(button->BackColor(), face) << button->Caption();
                else
                    EXPECT_EQ(button->BackColor(), face) << button->Caption();
                button->MouseExit.Raise();
                EXPECT_EQ(button->BackColor(), face) << button->Caption();
            }
        }
        // The summary, the move list, the save-name prompt, the note, the configuration.
        EXPECT_EQ(buttons, 1 + 2 + 4 + 1 + 5);
    }
}

TEST_F(DialogControlsTest, EveryControlHasANameThatAssistiveTechnologyCanFindItBy) {
    for (const auto& dialog : AllDialogs()) {
        const std::string title = dialog->windowTitle().toStdString();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.get());
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->text(QAccessible::Name).isEmpty()) << title;
        for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            // A label whose text changes is found by its description, which stays.
            const bool named = !accessible->text(QAccessible::Name).isEmpty() ||
                               (qobject_cast<QLabel*>(control) != nullptr &&
                                !accessible->text(QAccessible::Description).isEmpty());
            EXPECT_TRUE(named) << title << ": " << control->metaObject()->className() << " "
                               << control->objectName().toStdString();
        }
        for (QvInterface::Button* button : Buttons(dialog.get(), true)) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            EXPECT_EQ(accessible->role(), QAccessible::Button);
            EXPECT_FALSE(accessible->text(QAccessible::Name).contains('&'));
        }
    }
}
