// Font and picture objects, the property bag, the timer and the cursor source.
#include <gtest/gtest.h>

#include <QPixmap>

#include "platform/ui/PropertyBag.h"
#include "platform/ui/StdFont.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/Timer.h"

using namespace platform::ui;
using platform::Variant;

// Five calls follow, but three notices: the second SetBold(true) and SetName("Tahoma") set what
// the font already has.
TEST(StdFont, AnnouncesEachChangeOfValueOnce) {
    StdFont font("Tahoma", 8.25);
    std::vector<std::string> changes;
    font.FontChanged.Connect([&](const std::string& name) { changes.push_back(name); });
    font.SetBold(true);
    font.SetBold(true);
    font.SetSize(10);
    font.SetUnderline(true);
    font.SetName("Tahoma");
    EXPECT_EQ(changes, (std::vector<std::string>{"Bold", "Size", "Underline"}));
    EXPECT_EQ(font.Weight(), 700);
    const QFont q = font.ToQFont();
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.underline());
    EXPECT_DOUBLE_EQ(q.pointSizeF(), 10.0);
}

TEST(StdFont, HolderFollowsTheFontItKeepsAndLetsGoOfTheOldOne) {
    auto first = std::make_shared<StdFont>();
    auto second = std::make_shared<StdFont>();
    int notices = 0;
    {
        // Of the three italic changes in this scope two count: the first font's while it is held
        // and the second font's after the swap. Calling Set gives no notice itself.
        FontHolder holder([&](const std::string&) { ++notices; });
        holder.Set(first);
        EXPECT_EQ(holder.Get(), first); // the very object, not a copy
        first->SetItalic(true);
        holder.Set(second);
        first->SetItalic(false);
        second->SetItalic(true);
        EXPECT_EQ(notices, 2);
    }
    second->SetItalic(false); // the holder is gone: nothing runs
    EXPECT_EQ(notices, 2);
    // The holder's destructor must disconnect its handler, as the font lives on without it.
    EXPECT_FALSE(second->FontChanged.HasHandlers());
}

TEST(StdPicture, TypeSizeAndHandle) {
    StdPicture empty;
    EXPECT_EQ(empty.Type(), vbPicTypeNone);
    EXPECT_EQ(empty.Handle(), 0u);
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::red);
    auto bitmap = StdPicture::FromPixmap(pixmap);
    EXPECT_EQ(bitmap->Type(), vbPicTypeBitmap);
    // Sizes are in hundredths of a millimetre: 32 * 2540 / 96 = 846.67, rounded to 847.
    EXPECT_EQ(bitmap->Width(), 847); // 32 pixels at 96 to the inch
    // 16 pixels are 423.33 units; rounded to 423 they convert back to about 15.99 pixels, hence
    // the tolerance.
    EXPECT_NEAR(HiMetricToPixels(bitmap->Height()), 16.0, 0.02);
    QPixmap square(32, 32);
    square.fill(Qt::blue);
    // The size passed here decides the picture's size, not the 32 by 32 pixels of the source.
    auto icon = StdPicture::FromIcon(QIcon(square), {16, 16});
    EXPECT_EQ(icon->Type(), vbPicTypeIcon);
    EXPECT_NE(icon->Handle(), 0u);
    EXPECT_NE(icon->Handle(), bitmap->Handle());
    EXPECT_EQ(icon->Pixmap().size(), QSize(16, 16));
}

TEST(PropertyBag, DefaultsAreLeftOutAndNamesKeepTheirOrder) {
    PropertyBag bag;
    // The value is compared with its default by number and not by type: a 32-bit 1 equals a 16-bit
    // 1 and is left out.
    bag.WriteProperty("Style", Variant(std::int32_t{1}), Variant(std::int16_t{1}));
    bag.WriteProperty("Caption", Variant("OK"), Variant("Button"));
    bag.WriteProperty("Enabled", Variant(true), Variant(true));
    bag.WriteProperty("ForeColor", Variant(std::int32_t{255}), Variant(std::int32_t{0}));
    bag.WriteProperty("Note", Variant("x")); // no default: always written
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Caption", "ForeColor", "Note"}));
    // Names are found without regard to case. Style was left out above, so reading it returns the
    // default passed to the read.
    EXPECT_EQ(bag.ReadProperty("caption", Variant("Button")).ToString(), "OK");
    EXPECT_EQ(bag.ReadProperty("Style", Variant(std::int32_t{1})).ToLong(), 1);
    // Writing the default again takes the stored value away.
    bag.WriteProperty("Caption", Variant("Button"), Variant("Button"));
    EXPECT_FALSE(bag.Contains("Caption"));
}

TEST(PropertyBag, ObjectsAreAlwaysWrittenAndComeBackAsCopies) {
    PropertyBag bag;
    auto font = std::make_shared<StdFont>("Tahoma", 8.25, true);
    // Value and default are the very same object, and it is still written: objects are not
    // compared with their default.
    bag.WriteProperty("Font", Variant(font), Variant(font));
    font->SetBold(false); // a later change does not reach what was saved
    auto read = bag.ReadProperty("Font").ToObjectAs<StdFont>();
    ASSERT_TRUE(read);
    EXPECT_NE(read, font);
    EXPECT_TRUE(read->Bold());
    EXPECT_EQ(read->Name(), "Tahoma");
    // Each read builds a new font, so changing one result does not affect the next.
    EXPECT_NE(bag.ReadProperty("Font").ToObjectAs<StdFont>(), read);
}

TEST(Timer, ManualTicksComeOnlyWhileEnabled) {
    // This switch is static and thus shared by all timers; the last line sets it back for the
    // tests that follow.
    Timer::SetManualTicks(true);
    Timer timer(1);
    int ticks = 0;
    timer.Tick.Connect([&] { ++ticks; });
    // Fire() is called four times, but the first and last calls find the timer disabled, which
    // leaves two ticks.
    timer.Fire();
    timer.SetEnabled(true);
    timer.Fire();
    timer.Fire();
    timer.SetEnabled(false);
    timer.Fire();
    EXPECT_EQ(ticks, 2);
    Timer::SetManualTicks(false);
}
