/*
 * Checks how a tip is cut and padded, how the Qt back end behaves without a tray, and that the
 * library's about box is reached both ways. The back-end tests call the reason mapping directly
 * and emit the menus' signals by hand, so they need no desktop; one of them relies on the
 * offscreen platform having no tray.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about/AboutBox.h"
#include "about/AboutTesting.h"
#include "systemtray/Global.h"
#include "systemtray/NotifyIcon.h"
#include "systemtray/QtTrayIcon.h"
#include "systemtray/SystemTray.h"

using namespace QvSystemTray;

TEST(TipField, KeepsAtMostSixtyThreeBytesThenNulAndBlanks) {
    struct Case {
        std::string text;
        std::string tip;
    };
    // Parentheses matter: with braces this would be a string of the two characters 63 and 'a'.
    const std::string sixtyThree(63, 'a');
    // For 62 letters and the two-byte character the size is 64, so the length starts at 63; byte
    // 63 is the continuation byte 0xA9, and the length steps back to 62. With 61 letters the size
    // is 63, the whole text fits and nothing steps back.
    const Case cases[] = {
        {"", ""},
        {"Sumvale", "Sumvale"},
        {sixtyThree, sixtyThree},
        {sixtyThree + "b", sixtyThree},
        {std::string(200, 'x'), std::string(63, 'x')},
        // 62 ASCII bytes and a two-byte character would end at byte 64: the character goes.
        {std::string(62, 'a') + "\xC3\xA9", std::string(62, 'a')},
        {std::string(61, 'a') + "\xC3\xA9", std::string(61, 'a') + "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        const auto field = TipField(c.text);
        NotifyIconData data;
        data.szTip = field;
        EXPECT_EQ(data.Tip(), c.tip) << c.text;
        EXPECT_EQ(field[c.tip.size()], '\0');
        // Tip() stops at the NUL, so the blanks behind it have to be checked on the field itself.
        for (std::size_t i = c.tip.size() + 1; i < field.size(); ++i)
            EXPECT_EQ(field[i], ' ') << "byte " << i << " of " << c.text;
    }
}

TEST(QtTrayIcon, MapsActivationReasonsToTheMouseMessages) {
    EXPECT_EQ(QtTrayIcon::MouseMessageFor(QSystemTrayIcon::Trigger), WM_LBUTTONDOWN);
    EXPECT_EQ(QtTrayIcon::MouseMessageFor(QSystemTrayIcon::DoubleClick), WM_LBUTTONDBLCLK);
    EXPECT_EQ(QtTrayIcon::MouseMessageFor(QSystemTrayIcon::Context), WM_RBUTTONDOWN);
    EXPECT_EQ(QtTrayIcon::MouseMessageFor(QSystemTrayIcon::MiddleClick), WM_MBUTTONDOWN);
    // Zero is what keeps the activation handler from raising MouseMessage.
    EXPECT_EQ(QtTrayIcon::MouseMessageFor(QSystemTrayIcon::Unknown), 0u);
}

TEST(QtTrayIcon, WithoutATrayAnAddIsRefused) {
    // The offscreen platform has no notification area, like a desktop without a tray.
    QtTrayIcon icon;
    // Makes sure of the premise: where there is a tray, the add below would be accepted.
    ASSERT_FALSE(icon.TrayAvailable());
    NotifyIconData data;
    data.cbSize = NotifyIconDataSize;
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    EXPECT_FALSE(icon.Notify(NIM_ADD, data, QIcon()));
    EXPECT_FALSE(icon.Notify(NIM_MODIFY, data, QIcon()));
    // A delete succeeds even though nothing was shown, and ends the watch that the refused add
    // started.
    EXPECT_TRUE(icon.Notify(NIM_DELETE, data, QIcon()));
}

TEST(QtTrayIcon, TheMenusOpeningIsTheRightButtonGoingDown) {
    QtTrayIcon icon;
    std::vector<std::uint32_t> messages;
    icon.MouseMessage.Connect([&](std::uint32_t message) { messages.push_back(message); });
    QMenu first;
    QMenu second;
    icon.SetMenu(&first);
    emit first.aboutToShow();
    EXPECT_EQ(messages, std::vector<std::uint32_t>{WM_RBUTTONDOWN});

    icon.SetMenu(&second); // only the icon's present menu speaks for it
    emit first.aboutToShow();
    emit second.aboutToShow();
    icon.SetMenu(nullptr);
    emit second.aboutToShow();
    // Four openings give two messages: the first menu's second opening and the second menu's last
    // one come after each was replaced or cleared.
    EXPECT_EQ(messages, (std::vector<std::uint32_t>{WM_RBUTTONDOWN, WM_RBUTTONDOWN}));
}

TEST(Global, AboutSystemTrayShowsTheLibrarysBox) {
    QString shown;
    about::testing::RecordNextAboutBox(shown);
    Global::AboutSystemTray();
    EXPECT_EQ(shown, "System Tray Version 1.0.0");
    SystemTray tray; // the real back end: offscreen there is no tray, so nothing shows
    // The text is emptied before the call, so the first box's text cannot satisfy the second
    // check.
    about::testing::RecordNextAboutBox(shown = "");
    tray.AboutBox();
    EXPECT_EQ(shown, "System Tray Version 1.0.0");
}
