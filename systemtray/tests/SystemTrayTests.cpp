/*
 * Drives the control through a recording back end and checks the requests it sends, the events it
 * raises, what it saves and loads, and what it draws. Place puts a control on the form in run or
 * design mode and records its clicks in events. The log is shared with the back end: requests are
 * read from it, mouse messages are sent through it, and its Accept and Available play a tray that
 * refuses or is absent. Many tests empty log->Calls first, so that only the step under test is
 * judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QPixmap>
#include <QWidget>

#include "platform/core/ComError.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/RecordingSurface.h"
#include "systemtray/SystemTray.h"
#include "systemtray/tests/RecordingTrayIcon.h"

using namespace QvSystemTray;
using namespace QvSystemTray::testing;
using platform::ui::StdPicture;

namespace {

// Gives a picture of type vbPicTypeIcon, the one type that UpdateNotifyIcon puts in the tray.
std::shared_ptr<StdPicture> IconPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return StdPicture::FromIcon(QIcon(pixmap));
}

// Not empty, yet not of the icon type, so it tells the control's type check apart from its check
// for an empty picture.
std::shared_ptr<StdPicture> BitmapPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    return StdPicture::FromPixmap(pixmap);
}

class SystemTrayTest : public ::testing::Test {
protected:
    void Place(bool userMode = true) {
        // The mode has to be set before an icon is added, because the control reads UserMode when
        // the icon is added or removed, not at each click.
        host.SetUserMode(userMode);
        tray = new SystemTray(&form, std::make_unique<RecordingTrayIcon>(log));
        host.Add(*tray, "tryMain");
        tray->Click.Connect([this](QvButtonConstants b) { events.push_back({"Click", b}); });
        tray->DblClick.Connect([this](QvButtonConstants b) { events.push_back({"DblClick", b}); });
        tray->InitNew();
    }

    std::vector<NotifyIconMessage> Messages() const {
        std::vector<NotifyIconMessage> messages;
        for (const auto& call : log->Calls)
            messages.push_back(call.Message);
        return messages;
    }

    void Mouse(std::uint32_t message) { log->Mouse(message); }

    // Button is an int so that expected lists can give the values 1, 2 and 4 without a cast, and
    // the defaulted comparison lets whole vectors be compared.
    struct Raised {
        std::string Event;
        int Button;
        bool operator==(const Raised&) const = default;
    };

    QWidget form;
    platform::ui::FormHost host{&form};
    // Shared ownership keeps the recorded requests readable after the control and its back end are
    // gone.
    std::shared_ptr<TrayLog> log = std::make_shared<TrayLog>();
    SystemTray* tray = nullptr;
    std::vector<Raised> events;
};

} // namespace

TEST_F(SystemTrayTest, EachUpdateAddsModifiesDeletesOrDoesNothingByState) {
    Place();
    EXPECT_TRUE(log->Calls.empty()) << "a new instance without an icon shows nothing";

    // One change to the control, the requests it must send, and whether the icon must be in the
    // tray afterwards.
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<NotifyIconMessage> sent;
        bool added;
    };
    const auto icon = IconPicture();
    // The steps build on each other, so their order matters: "tip while added" gives NIM_MODIFY
    // only because the step before it added the icon. Enabled stays false from its step to the
    // end, which also shows that it has no bearing on the later adds and deletes.
    const Step steps[] = {
        {"tip, no icon", [&] { tray->SetToolTipText("Sumvale"); }, {}, false},
        {"bitmap picture", [&] { tray->SetIcon(BitmapPicture()); }, {}, false},
        {"empty picture", [&] { tray->SetIcon(std::make_shared<StdPicture>()); }, {}, false},
        {"icon picture", [&] { tray->SetIcon(icon); }, {NIM_ADD}, true},
        {"tip while added", [&] { tray->SetToolTipText("Checking"); }, {NIM_MODIFY}, true},
        {"refresh while added", [&] { tray->Refresh(); }, {NIM_MODIFY}, true},
        {"Enabled false", [&] { tray->SetEnabled(false); }, {}, true},
        {"Visible false", [&] { tray->SetVisible(false); }, {NIM_DELETE}, false},
        {"refresh while hidden", [&] { tray->Refresh(); }, {}, false},
        {"Visible true", [&] { tray->SetVisible(true); }, {NIM_ADD}, true},
        {"bitmap while added", [&] { tray->SetIcon(BitmapPicture()); }, {NIM_DELETE}, false},
        {"icon again", [&] { tray->SetIcon(icon); }, {NIM_ADD}, true},
        {"null icon", [&] { tray->SetIcon(nullptr); }, {NIM_DELETE}, false},
    };
    for (const auto& step : steps) {
        log->Calls.clear();
        step.run();
        EXPECT_EQ(Messages(), step.sent) << step.what;
        EXPECT_EQ(tray->IconInTray(), step.added) << step.what;
    }
}

TEST_F(SystemTrayTest, TheRecordCarriesSizeFlagsCallbackIconAndTip) {
    Place();
    const auto icon = IconPicture();
    tray->SetIcon(icon);
    // Set after the icon, so that the add carries an empty tip and the modify a full one. The text
    // has 68 bytes, of which the first 63 are kept.
    tray->SetToolTipText(std::string(63, 'a') + "bcdef");
    ASSERT_EQ(log->Calls.size(), 2u);

    // A copy: later requests grow the log and would leave a reference dangling.
    const NotifyIconData added = log->Calls[0].Data;
    // Six four-byte fields and the 64-byte tip make 88.
    EXPECT_EQ(added.cbSize, 88u);
    EXPECT_NE(added.hWnd, 0u);
    EXPECT_EQ(added.uID, 0u);
    EXPECT_EQ(added.uFlags, NIF_MESSAGE | NIF_ICON) << "an empty tip leaves NIF_TIP out";
    EXPECT_EQ(added.uCallbackMessage, 1125u);
    EXPECT_EQ(added.hIcon, icon->Handle());
    EXPECT_EQ(added.szTip, TipField(""));

    const NotifyIconData& modified = log->Calls[1].Data;
    EXPECT_EQ(modified.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    EXPECT_EQ(modified.Tip(), std::string(63, 'a'));
    // The same handle in both requests is what ties the modify to the icon added before.
    EXPECT_EQ(modified.hWnd, added.hWnd);

    tray->SetVisible(false);
    EXPECT_EQ(log->Calls.back().Data.hIcon, icon->Handle()) << "the delete names the icon too";

    auto otherLog = std::make_shared<TrayLog>();
    SystemTray other(nullptr, std::make_unique<RecordingTrayIcon>(otherLog));
    other.SetIcon(icon);
    ASSERT_EQ(otherLog->Calls.size(), 1u);
    EXPECT_NE(otherLog->Calls[0].Data.hWnd, added.hWnd) << "each control names its own icon";
}

TEST_F(SystemTrayTest, MouseMessagesBecomeClickAndDblClickWithTheButton) {
    Place();
    tray->SetIcon(IconPicture());
    // A left double click as the tray reports it, then the other buttons; moves and releases
    // raise nothing.
    for (std::uint32_t message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                  WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
                                  WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK})
        Mouse(message);
    // Eleven messages give six events, as the move and the four releases drop out. The left
    // button's Click comes before its DblClick, so a host hears both for one double click.
    const std::vector<Raised> expected = {{"Click", 1},    {"DblClick", 1}, {"Click", 2},
                                          {"DblClick", 2}, {"Click", 4},    {"DblClick", 4}};
    EXPECT_EQ(events, expected);
}

TEST_F(SystemTrayTest, WhileDisabledTheIconStaysAndClicksRaiseNothing) {
    Place();
    tray->SetIcon(IconPicture());
    // Forgets the add, so that an empty list below proves that changing Enabled sends nothing.
    log->Calls.clear();
    tray->SetEnabled(false);
    Mouse(WM_LBUTTONDOWN);
    Mouse(WM_RBUTTONDBLCLK);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log->Calls.empty());
    EXPECT_TRUE(tray->IconInTray());

    // Only the press after this is recorded: clicks made while disabled are dropped, not kept for
    // later.
    tray->SetEnabled(true);
    Mouse(WM_RBUTTONDOWN);
    EXPECT_EQ(events, (std::vector<Raised>{{"Click", 2}}));
}

TEST_F(SystemTrayTest, AHandlersErrorIsIgnored) {
    Place();
    tray->SetIcon(IconPicture());
    // RaiseComError throws out of the handler, and the control catches it around Raise, so neither
    // the caller of Mouse nor the next press notices.
    tray->Click.Connect(
        [](QvButtonConstants) { platform::RaiseComError(1, "frmMain", "handler failed"); });
    EXPECT_NO_THROW(Mouse(WM_LBUTTONDOWN));
    EXPECT_NO_THROW(Mouse(WM_LBUTTONDOWN));
    EXPECT_EQ(events.size(), 2u) << "the control keeps raising after a failed handler";
}

TEST_F(SystemTrayTest, TheIconIsRemovedWhenTheControlEnds) {
    Place();
    tray->SetIcon(IconPicture());
    log->Calls.clear();
    // The destructor sends the delete. The tray pointer dangles from here on, so the rest of the
    // test uses only the logs and a second control.
    delete tray;
    EXPECT_EQ(Messages(), (std::vector<NotifyIconMessage>{NIM_DELETE}));

    auto hiddenLog = std::make_shared<TrayLog>();
    {
        SystemTray hidden(nullptr, std::make_unique<RecordingTrayIcon>(hiddenLog));
        hidden.SetVisible(false);
    }
    EXPECT_TRUE(hiddenLog->Calls.empty()) << "nothing to delete when the icon was not added";
}

TEST_F(SystemTrayTest, InADesignEnvironmentTheIconIsAddedButRaisesNothing) {
    // Design mode does not hold back the add; it only keeps UpdateConnection from listening to the
    // icon.
    Place(false);
    tray->SetIcon(IconPicture());
    EXPECT_EQ(Messages(), (std::vector<NotifyIconMessage>{NIM_ADD}));
    Mouse(WM_LBUTTONDOWN);
    Mouse(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(events.empty());

    // Without a container that can answer UserMode the control counts as designed too.
    auto bareLog = std::make_shared<TrayLog>();
    // It is added to no host, so UserMode has no value and falls back to false.
    SystemTray bare(nullptr, std::make_unique<RecordingTrayIcon>(bareLog));
    bool clicked = false;
    bare.Click.Connect([&](QvButtonConstants) { clicked = true; });
    bare.SetIcon(IconPicture());
    bareLog->Icon->MouseMessage.Raise(WM_LBUTTONDOWN);
    EXPECT_FALSE(clicked);
}

TEST_F(SystemTrayTest, ClicksAreHeardOnlyWhileTheIconIsAdded) {
    Place();
    tray->SetIcon(IconPicture());
    tray->SetVisible(false);
    // The delete has already disconnected the control, so this message finds no listener; Visible
    // itself is not looked at when a click arrives.
    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(events.empty());
    tray->SetVisible(true);
    // Exactly one event shows that the earlier connection was not left beside the new one.
    Mouse(WM_LBUTTONDOWN);
    EXPECT_EQ(events, (std::vector<Raised>{{"Click", 1}})) << "shown again, heard again";
}

TEST_F(SystemTrayTest, ARefusedAddIsTriedAgainOnTheNextUpdateAndWhenTheTrayReturns) {
    Place();
    // Has to come before the icon is set, since that already sends the add.
    log->Accept = false;
    tray->SetIcon(IconPicture());
    EXPECT_FALSE(tray->IconInTray());
    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(events.empty()) << "an icon that is not there raises nothing";

    // The refusal put mAdded back to false, so the new tip leads to another NIM_ADD and not to a
    // NIM_MODIFY.
    tray->SetToolTipText("Sumvale");
    EXPECT_EQ(Messages(), (std::vector<NotifyIconMessage>{NIM_ADD, NIM_ADD}));

    log->Accept = true;
    log->Calls.clear();
    // Raised by hand in place of the timer that the Qt back end would use.
    log->Icon->TrayReturned.Raise();
    EXPECT_EQ(Messages(), (std::vector<NotifyIconMessage>{NIM_ADD}));
    // The record is filled anew for the retry, so it carries the tip that was set after the first
    // refusal.
    EXPECT_EQ(log->Calls[0].Data.Tip(), "Sumvale");
    EXPECT_TRUE(tray->IconInTray());
    Mouse(WM_LBUTTONDOWN);
    EXPECT_EQ(events.size(), 1u);

    log->Calls.clear();
    log->Icon->TrayReturned.Raise();
    EXPECT_TRUE(log->Calls.empty()) << "an icon already added is left alone";
}

TEST_F(SystemTrayTest, WithoutATrayTheControlSaysSo) {
    Place();
    // Accept stays true, so the control counts the icon as added and only the missing tray makes
    // IconInTray false.
    log->Available = false;
    tray->SetIcon(IconPicture());
    EXPECT_FALSE(tray->IconInTray()) << "added, but there is no tray to show it";

    // The desktop's own back end under the offscreen platform, which has no tray.
    SystemTray desktop;
    // Here the add itself is refused, so mAdded is false as well.
    desktop.SetIcon(IconPicture());
    EXPECT_FALSE(desktop.IconInTray());
}

TEST_F(SystemTrayTest, PropertiesAreSavedLoadedAndAnnounced) {
    Place();
    std::vector<std::pair<std::int32_t, std::string>> notices;
    host.SiteOf(*tray)->OnChanged.Connect(
        [&](std::int32_t id, const std::string& name) { notices.emplace_back(id, name); });

    // InitNew left the four properties at the defaults that Save compares with.
    platform::ui::PropertyBag empty;
    tray->Save(empty);
    EXPECT_TRUE(empty.Names().empty()) << "defaults are not written";

    tray->SetIcon(IconPicture());
    tray->SetToolTipText("Sumvale");
    tray->SetVisible(false);
    tray->SetEnabled(false);
    platform::ui::PropertyBag bag;
    tray->Save(bag);
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Icon", "ToolTipText", "Visible", "Enabled"}));

    auto loadedLog = std::make_shared<TrayLog>();
    auto* loaded = new SystemTray(&form, std::make_unique<RecordingTrayIcon>(loadedLog));
    host.Add(*loaded, "tryOther");
    // Both controls report into the same list, so the first one's notices have to go.
    notices.clear();
    host.SiteOf(*loaded)->OnChanged.Connect(
        [&](std::int32_t id, const std::string& name) { notices.emplace_back(id, name); });
    // Visible was saved as false, which would take the icon out again during the load and end it
    // with a NIM_DELETE.
    bag.WriteProperty("Visible", true);
    loaded->Load(bag);
    // One notice for each property, in the order Load reads them; the closing update of the tray
    // announces nothing.
    EXPECT_EQ(notices,
              (std::vector<std::pair<std::int32_t, std::string>>{{0x68030003, "Icon"},
                                                                 {0x68030002, "ToolTipText"},
                                                                 {0x68030001, "Visible"},
                                                                 {0x68030000, "Enabled"}}));
    EXPECT_EQ(loaded->ToolTipText(), "Sumvale");
    EXPECT_FALSE(loaded->Enabled());
    ASSERT_NE(loaded->Icon(), nullptr);
    EXPECT_EQ(loaded->Icon()->Type(), platform::ui::vbPicTypeIcon);
    ASSERT_FALSE(loadedLog->Calls.empty());
    // The add goes out with an empty tip, as ToolTipText has not been read yet. Three modifies
    // follow, from the tip, from Visible and from the update that closes Load, and they carry the
    // tip.
    EXPECT_EQ(loadedLog->Calls.front().Message, NIM_ADD) << "the icon is read first";
    EXPECT_EQ(loadedLog->Calls.back().Data.Tip(), "Sumvale");
}

TEST_F(SystemTrayTest, TheDesignViewShowsTheNameOrTheIconInARaisedFrame) {
    using platform::ui::DrawCall;
    Place(false);
    // The control's design size in pixels at 15 twips each: 1995 / 15 = 133 and 540 / 15 = 36.
    auto surface = std::make_shared<platform::ui::RecordingSurface>(QSize(133, 36));
    tray->AttachSurface(surface);

    // Serves as a way to ask for one full redraw, with the background cleared first.
    tray->AmbientPropertyChanged("Font");
    const auto& calls = surface->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].What, DrawCall::Clear);
    EXPECT_EQ(calls[0].Color, platform::ui::SystemColor(platform::ui::COLOR_WINDOW));
    EXPECT_EQ(calls[1].What, DrawCall::DrawText);
    EXPECT_EQ(calls[1].Text, "tryMain");
    // The recording surface measures the seven characters at 6 pixels each and 13 high, so the
    // text starts at 45.5 and 11.5. Unlike a picture's place, these halves are not rounded.
    EXPECT_DOUBLE_EQ(calls[1].X, (133 - 7 * 6) / 2.0);
    EXPECT_DOUBLE_EQ(calls[1].Y, (36 - 13) / 2.0);
    EXPECT_EQ(calls[2].What, DrawCall::DrawEdge);
    EXPECT_EQ(calls[2].Area, (platform::ui::Rect{0, 0, 133, 36}));
    EXPECT_EQ(calls[2].Edge, platform::ui::BDR_RAISEDINNER);
    EXPECT_EQ(calls[2].Flags, platform::ui::BF_RECT);

    surface->Reset();
    tray->SetIcon(IconPicture());
    const auto pictures = surface->CallsOf(DrawCall::DrawPicture);
    ASSERT_EQ(pictures.size(), 1u);
    // The area is given by its edges: left 50 and top (36 - 32) / 2 = 2, each plus 32 for the
    // right and bottom.
    EXPECT_EQ(pictures[0].Area, (platform::ui::Rect{50, 2, 82, 34}))
        << "(133 - 32) / 2 = 50.5 goes to the even 50";
    EXPECT_TRUE(surface->CallsOf(DrawCall::DrawText).empty());

    // Has no host to give it a DisplayName, so the built-in text is drawn.
    SystemTray bare;
    auto bareSurface = std::make_shared<platform::ui::RecordingSurface>(QSize(133, 36));
    bare.AttachSurface(bareSurface);
    bare.AmbientPropertyChanged("Font");
    EXPECT_EQ(bareSurface->CallsOf(DrawCall::DrawText).at(0).Text, "SystemTray");
    bareSurface->Reset();
    bare.AmbientPropertyChanged("font");
    EXPECT_TRUE(bareSurface->Calls().empty()) << "the ambient name is compared exactly";
}
