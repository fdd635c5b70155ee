// The form host: ambient properties, extender properties, keys and the default button.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include "platform/ui/Control.h"
#include "platform/ui/FormHost.h"

using namespace platform::ui;

namespace {

// Records what reaches the control, in order of arrival: keys in Mnemonics, names of changed
// ambient properties in Ambients. Tests compare the whole vectors, so an extra or repeated notice
// shows up as well as a lost one.
class Probe : public Control {
public:
    // The button flag adds OLEMISC_ACTSLIKEBUTTON, which sets the buttons apart from a plain
    // control such as the label. mKeys is filled before the body runs, so AccessKeys() already
    // gives the keys when AccessKeysChanged() is called.
    Probe(QWidget* parent, bool button, std::string keys = {})
        : Control(parent, OLEMISC_CONTROLBASE | (button ? OLEMISC_ACTSLIKEBUTTON : 0)),
          mKeys(std::move(keys)) {
        setFocusPolicy(Qt::StrongFocus);
        resize(40, 20);
        AccessKeysChanged();
    }
    std::string AccessKeys() const override { return mKeys; }
    void OnMnemonic(int key) override {
        Mnemonics.push_back(key);
        // The key is recorded before the throw, so a test can still see that a failing handler was
        // reached.
        if (Fail)
            throw std::runtime_error("handler failed");
    }
    void AmbientPropertyChanged(const std::string& name) override { Ambients.push_back(name); }
    void Notify(int id) { PropertyChanged(id, "Thing"); }

    std::vector<int> Mnemonics;
    std::vector<std::string> Ambients;
    bool Fail = false;

private:
    std::string mKeys;
};

// A form with two text fields, a default button (Alt+O), a cancel button (Alt+C) and a label
// (Alt+N). Focus starts in the line edit, which is no button, so Enter and Escape have to travel
// through the host.
class FormHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(300, 200);
        edit = new QLineEdit(&form);
        memo = new QTextEdit(&form);
        ok = new Probe(&form, true, "o");
        cancel = new Probe(&form, true, "c");
        label = new Probe(&form, false, "n");
        okSite = &host.Add(*ok, "cmdOK");
        cancelSite = &host.Add(*cancel, "cmdCancel");
        host.Add(*label, "lblName");
        okSite->SetDefault(true);
        cancelSite->SetCancel(true);
        form.show();
        form.activateWindow();
        // Focus and key delivery depend on an active window, so a form that does not get active
        // ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        // Drops notices that the set-up itself caused; tests then count only their own.
        ok->Ambients.clear();
        cancel->Ambients.clear();
    }

    // Declared before the host, so the form exists when the host is built on it and outlives the
    // host on destruction. The form owns the child widgets created in SetUp.
    QWidget form;
    FormHost host{&form};
    QLineEdit* edit = nullptr;
    QTextEdit* memo = nullptr;
    Probe* ok = nullptr;
    Probe* cancel = nullptr;
    Probe* label = nullptr;
    ControlSite* okSite = nullptr;
    ControlSite* cancelSite = nullptr;
};

} // namespace

TEST_F(FormHostTest, AmbientPropertiesAndTheirChangeNotices) {
    auto ambient = ok->Ambient();
    EXPECT_EQ(ambient.UserMode, true);
    EXPECT_EQ(ambient.DisplayName, "cmdOK");
    EXPECT_EQ(ambient.Font, host.Font());
    auto font = std::make_shared<StdFont>("Tahoma", 8.25);
    // Two changes, two notices: each is sent under the property's name and in the order of the
    // calls.
    host.SetFont(font);
    host.SetUserMode(false);
    EXPECT_EQ(label->Ambient().Font, font);
    EXPECT_EQ(label->Ambient().UserMode, false);
    EXPECT_EQ(label->Ambients, (std::vector<std::string>{"Font", "UserMode"}));
    // A control that was not added to a host has no ambient values at all: UserMode is empty
    // rather than false, and Font is null.
    Probe orphan(nullptr, true);
    EXPECT_FALSE(orphan.Ambient().UserMode.has_value());
    EXPECT_FALSE(orphan.Ambient().Font);
}

TEST_F(FormHostTest, PropertyChangeNoticesReachTheSite) {
    std::vector<int> ids;
    okSite->OnChanged.Connect([&](std::int32_t id, const std::string&) { ids.push_back(id); });
    ok->Notify(0x68030009);
    EXPECT_EQ(ids, std::vector<int>{0x68030009});
}

// The probes get character codes, not Qt's key codes: Enter arrives as 13 and Escape as 27.
TEST_F(FormHostTest, EnterGoesToTheDefaultAndEscapeToTheCancelButton) {
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(ok->Mnemonics, std::vector<int>{13});
    EXPECT_EQ(cancel->Mnemonics, std::vector<int>{27});
    // A focused button is the one shown as default, and takes Enter.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    // 27 is from the Escape above, 13 from Enter on the focused button; the default button's count
    // stays at 1.
    EXPECT_EQ(cancel->Mnemonics, (std::vector<int>{27, 13}));
    EXPECT_EQ(ok->Mnemonics.size(), 1u);
    // A control that uses Enter for itself keeps it.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(ok->Mnemonics.size(), 1u);
}

// Each way of reaching a button is tried: Enter and Alt+O for the disabled default button, Escape
// for the hidden cancel button.
TEST_F(FormHostTest, DisabledOrHiddenControlsTakeNoKeys) {
    ok->setEnabled(false);
    cancelSite->SetVisible(false);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(ok->Mnemonics.empty());
    EXPECT_TRUE(cancel->Mnemonics.empty());
}

TEST_F(FormHostTest, AnAccessKeyOutsideAsciiIsOneCharacter) {
    // The two bytes C3 BC are one character in UTF-8. Taken byte by byte, C3 would be the Latin-1
    // letter of Qt::Key_Atilde, so that key must not reach the control.
    auto* umlaut = new Probe(&form, true, "\xC3\xBC"); // "ü"
    host.Add(*umlaut, "cmdUebersicht");
    // A child added to a form that is already visible stays hidden until it is shown, and hidden
    // controls take no keys.
    umlaut->show();
    QTest::keyClick(edit, Qt::Key_Atilde, Qt::AltModifier); // its first byte read as Latin-1
    EXPECT_TRUE(umlaut->Mnemonics.empty());
    QTest::keyClick(edit, Qt::Key_Udiaeresis, Qt::AltModifier);
    EXPECT_EQ(umlaut->Mnemonics.size(), 1u);
    ok->setFocus(); // a button takes no text: the key alone is an access key
    QTest::keyClick(ok, Qt::Key_Udiaeresis, Qt::NoModifier);
    EXPECT_EQ(umlaut->Mnemonics.size(), 2u);
}

TEST_F(FormHostTest, AccessKeysWithAltOrWhereTheFocusTakesNoText) {
    QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_C); // typed into the text box
    // Only the Alt+C counts; the plain C went into the text box.
    EXPECT_EQ(cancel->Mnemonics.size(), 1u);
    EXPECT_EQ(edit->text(), "c");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_N); // a button takes no text: the key is an access key
    EXPECT_EQ(label->Mnemonics.size(), 1u);
    // Ctrl rules out an access key even where the focus takes no text, so the count stays at 1.
    QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(cancel->Mnemonics.size(), 1u);
}

// Setting the role on one site takes it from the site that had it, and the host's DefaultSite()
// and CancelSite() follow.
TEST_F(FormHostTest, OneDefaultAndOneCancelPerForm) {
    cancelSite->SetDefault(true);
    EXPECT_FALSE(okSite->Default());
    EXPECT_EQ(host.DefaultSite(), cancelSite);
    okSite->SetCancel(true);
    EXPECT_FALSE(cancelSite->Cancel());
    EXPECT_EQ(host.CancelSite(), okSite);
}

TEST_F(FormHostTest, DisplayAsDefaultFollowsTheFocusedButton) {
    // The focus is in the line edit, so the button marked as default is the one shown as default.
    EXPECT_EQ(ok->Ambient().DisplayAsDefault, true);
    EXPECT_EQ(cancel->Ambient().DisplayAsDefault, false);
    EXPECT_EQ(label->Ambient().DisplayAsDefault, false);
    cancel->setFocus();
    EXPECT_EQ(ok->Ambient().DisplayAsDefault, false);
    EXPECT_EQ(cancel->Ambient().DisplayAsDefault, true);
    // One move of the focus gives one notice to each button whose state changed. For ok they add
    // up to three: focus to cancel, focus to the label, and the loss of its default role.
    EXPECT_EQ(ok->Ambients, std::vector<std::string>{"DisplayAsDefault"});
    EXPECT_EQ(cancel->Ambients, std::vector<std::string>{"DisplayAsDefault"});
    label->setFocus(); // not a button: the default button shows as default again
    EXPECT_EQ(ok->Ambient().DisplayAsDefault, true);
    EXPECT_EQ(ok->Ambients.size(), 2u);
    okSite->SetDefault(false);
    EXPECT_EQ(ok->Ambient().DisplayAsDefault, false);
    EXPECT_EQ(ok->Ambients.size(), 3u);
}

TEST_F(FormHostTest, ControlsThatGoAwayLeaveTheHost) {
    delete cancel;
    // The fixture's pointer would dangle; the form itself no longer lists the deleted child.
    cancel = nullptr;
    EXPECT_EQ(host.CancelSite(), nullptr);
    QTest::keyClick(edit, Qt::Key_Escape); // nothing to deliver to, no crash
    // A control that has the focus when it goes: the focus moves while its window is torn down,
    // and the host must not tell the half-destroyed control that it is no longer the default.
    auto* focused = new Probe(&form, true);
    host.Add(*focused, "cmdApply");
    focused->show();
    focused->setFocus();
    // Makes sure that the new button really has the focus, without which the deletion below would
    // not test the focus change.
    ASSERT_EQ(focused->Ambient().DisplayAsDefault, true);
    delete focused;
    EXPECT_EQ(ok->Ambient().DisplayAsDefault, true);
}

TEST_F(FormHostTest, FailuresOfTheControlsHandlersStayOutOfQtsEventDispatch) {
    auto* failing = new Probe(&form, true, "f");
    host.Add(*failing, "cmdFail");
    failing->show();
    failing->Fail = true;
    // The role is first taken from ok and then given to the failing button, so Enter leads to the
    // handler that throws.
    host.DefaultSite()->SetDefault(false);
    host.SiteOf(*failing)->SetDefault(true);
    EXPECT_NO_THROW(QTest::keyClick(edit, Qt::Key_Return));
    EXPECT_NO_THROW(QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier));
    // Both keys arrived although the handler threw each time: 13 for Enter, and for Alt+F the key
    // code of the capital letter although the access key is "f".
    EXPECT_EQ(failing->Mnemonics, (std::vector<int>{13, Qt::Key_F}));
}

// QDialog closes on Escape by itself, so the host has to take the key before the dialog does. Of
// the three Escapes only the first finds an enabled cancel button, hence the final count of 1, and
// the dialog stays visible throughout.
TEST(FormHostDialog, EscapeClosesADialogFormOnlyThroughItsCancelButton) {
    QDialog dialog;
    FormHost host(&dialog);
    auto* edit = new QLineEdit(&dialog);
    auto* cancel = new Probe(&dialog, true);
    host.Add(*cancel, "cmdCancel").SetCancel(true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(cancel->Mnemonics, std::vector<int>{27});
    cancel->setEnabled(false); // a disabled cancel button: Escape does nothing
    QTest::keyClick(edit, Qt::Key_Escape);
    host.SiteOf(*cancel)->SetCancel(false); // no cancel button at all: the same
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cancel->Mnemonics.size(), 1u);
}
