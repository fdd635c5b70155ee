// Defaults, validation, change notices and the property bag.
#include "interface/tests/ButtonFixture.h"
#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"

using namespace testing_ui;
using platform::Variant;
using QvInterface::Button;

TEST_F(ButtonTest, NewInstanceTakesItsDefaultsFromTheContainer) {
    // A local with a Qt parent: it is destroyed at the end of the test, before the form, and so is
    // not deleted twice.
    QvInterface::Button fresh(&form);
    host.Add(fresh, "cmdBrowse");
    fresh.InitNew();
    EXPECT_EQ(fresh.Style(), QvInterface::qviButtonStyleStandard);
    EXPECT_EQ(fresh.ForeColor(), 0x80000012u);
    EXPECT_EQ(fresh.BackColor(), 0x8000000Fu);
    EXPECT_EQ(fresh.DisabledForeColor(), 0x80000011u);
    EXPECT_EQ(fresh.FocusStyle(), QvInterface::qviButtonFocusStyleRectangle);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_EQ(fresh.Caption(), "cmdBrowse");
    EXPECT_EQ(fresh.Font(), host.Font()); // the very object, no copy
    EXPECT_EQ(fresh.DisabledFont(), host.Font());
    // The fixture keeps this size, which is why the drawing tests expect [0 0 80 33].
    EXPECT_EQ(fresh.size(), QSize(80, 33));
    EXPECT_TRUE(fresh.ActsLikeButton());
    // Without a display name, and without a container at all, the class name serves.
    QvInterface::Button orphan;
    // With no site to ask, InitNew has to supply both a caption and a font by itself.
    orphan.InitNew();
    EXPECT_EQ(orphan.Caption(), "Button");
    EXPECT_TRUE(orphan.Font());
}

TEST_F(ButtonTest, EachSetterNotifiesTheContainerWithItsMemberId) {
    std::vector<std::int32_t> ids;
    // Collects the ids in call order, so the expected list must follow the setters below one by
    // one, with one notice for each.
    site->OnChanged.Connect([&](std::int32_t id, const std::string&) { ids.push_back(id); });
    button->SetStyle(QvInterface::qviButtonStyleSlim);
    button->SetBackColor(RGB(1, 2, 3));
    button->SetForeColor(RGB(1, 2, 3));
    button->SetCaption("x");
    button->SetEnabled(false);
    button->SetDisabledFont(std::make_shared<StdFont>());
    button->SetFont(std::make_shared<StdFont>());
    button->SetDisabledForeColor(RGB(1, 2, 3));
    button->SetFocusStyle(QvInterface::qviButtonFocusStyleNone);
    // -501 and -513 are the standard OLE ids for BackColor and ForeColor; the other ids belong to
    // this control. Containers identify a property by its id, so a changed number breaks them.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0x6803000B, -501, -513, 0x68030009, 0x68030004,
                                              0x68030003, 0x68030002, 0x68030001, 0x68030000}));
    EXPECT_EQ(button->BackColor(), RGB(1, 2, 3));
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(button->AccessKeys(), "");
    // The access key is worked out again from each new caption: "x" has no ampersand and gives
    // none, while this one gives the letter after it, in the case it was written.
    button->SetCaption("Con&figuration...");
    EXPECT_EQ(button->AccessKeys(), "f");
}

TEST_F(ButtonTest, InvalidValuesRaiseAtRunTime) {
    struct Case {
        std::function<void()> Set;
    };
    // The casts push numbers through the enum types that the setters must refuse: 0 and 5 for the
    // style, 2 and -1 for the focus style.
    const std::vector<std::function<void()>> setters = {
        [&] { button->SetStyle(static_cast<QvInterface::QvButtonStyleConstants>(0)); },
        [&] { button->SetStyle(static_cast<QvInterface::QvButtonStyleConstants>(5)); },
        [&] { button->SetFocusStyle(static_cast<QvInterface::QvButtonFocusStyleConstants>(2)); },
        [&] { button->SetFocusStyle(static_cast<QvInterface::QvButtonFocusStyleConstants>(-1)); },
    };
    // Differs from the default style, so a failing setter that fell back to the default would be
    // noticed below.
    button->SetStyle(QvInterface::qviButtonStyleClean);
    for (const auto& set : setters)
        platform::testing::ExpectComError(set, 0x80040002u, "Button", "Invalid property value.");
    EXPECT_EQ(button->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(button->FocusStyle(), QvInterface::qviButtonFocusStyleRectangle);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ButtonTest, InvalidValuesShowAMessageInDesignMode) {
    // Outside user mode the same bad values end in a message box instead of an exception; the
    // setter returns normally and drops the value.
    host.SetUserMode(false);
    EXPECT_NO_THROW(button->SetStyle(static_cast<QvInterface::QvButtonStyleConstants>(5)));
    EXPECT_NO_THROW(
        button->SetFocusStyle(static_cast<QvInterface::QvButtonFocusStyleConstants>(3)));
    // An ASSERT, because the next lines index into the list and must not run if it is empty.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Prompt, "Invalid property value.");
    EXPECT_EQ(messages[0].Style, vbOKOnly | vbCritical);
    EXPECT_EQ(button->Style(), QvInterface::qviButtonStyleStandard);
}

TEST_F(ButtonTest, PropertyBagRoundTripLeavesDefaultsOut) {
    PropertyBag untouched;
    QvInterface::Button plain(&form);
    host.Add(plain, "cmdPlain");
    plain.InitNew();
    plain.Save(untouched);
    // A caption equal to the display name is not written; fonts always are.
    EXPECT_EQ(untouched.Names(), (std::vector<std::string>{"Font", "DisabledFont"}));

    auto bold = std::make_shared<StdFont>("Tahoma", 9, true);
    button->SetStyle(QvInterface::qviButtonStyleSlim);
    button->SetForeColor(RGB(10, 20, 30));
    button->SetBackColor(0x80000005);
    button->SetEnabled(false);
    button->SetFont(bold);
    button->SetFocusStyle(QvInterface::qviButtonFocusStyleNone);
    PropertyBag bag;
    button->Save(bag);
    // DisabledForeColor was never changed and is therefore absent. Caption is present because
    // "&OK" differs from the display name "cmdNext".
    EXPECT_EQ(bag.Names(),
              (std::vector<std::string>{"Style", "ForeColor", "BackColor", "Caption", "Enabled",
                                        "Font", "DisabledFont", "FocusStyle"}));

    QvInterface::Button loaded(&form);
    // Hosted under another name, so the caption checked below can only have come from the bag.
    host.Add(loaded, "cmdLoaded");
    // Load takes the place of InitNew here: it initialises the button and fills in whatever the
    // bag lacks.
    loaded.Load(bag);
    EXPECT_EQ(loaded.Style(), QvInterface::qviButtonStyleSlim);
    EXPECT_EQ(loaded.ForeColor(), RGB(10, 20, 30));
    EXPECT_EQ(loaded.BackColor(), 0x80000005u);
    EXPECT_EQ(loaded.Caption(), "&OK");
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.DisabledForeColor(), 0x80000011u);
    EXPECT_EQ(loaded.FocusStyle(), QvInterface::qviButtonFocusStyleNone);
    ASSERT_TRUE(loaded.Font());
    // The font is rebuilt from its stored values, so the object differs while its name and weight
    // agree.
    EXPECT_NE(loaded.Font(), bold);
    EXPECT_EQ(loaded.Font()->Name(), "Tahoma");
    EXPECT_TRUE(loaded.Font()->Bold());
    // Not stored in the bag, but derived again from the loaded caption.
    EXPECT_EQ(loaded.AccessKeys(), "O");

    // Missing keys take their defaults, the caption the display name.
    QvInterface::Button empty(&form);
    host.Add(empty, "cmdEmpty");
    // Nothing can be read from this bag, so the result matches what InitNew gives a hosted button.
    empty.Load(PropertyBag{});
    EXPECT_EQ(empty.Caption(), "cmdEmpty");
    EXPECT_EQ(empty.Font(), host.Font());
}

TEST_F(ButtonTest, ABadStyleInTheBagFailsTheLoadAndTheButtonStillPaints) {
    PropertyBag bag;
    bag.WriteProperty("Style", Variant(std::int32_t{7}));
    QvInterface::Button loaded(&form);
    host.Add(loaded, "cmdBad");
    // In user mode the bad style leaves Load as an exception, which the helper hands back for
    // inspection.
    const platform::ComError error = platform::testing::RaisedError([&] { loaded.Load(bag); });
    EXPECT_EQ(error.Number(), 0x80040002u);
    EXPECT_EQ(error.Description(), "Invalid property value.");
    auto surface = std::make_shared<RecordingSurface>(loaded.size());
    loaded.AttachSurface(surface);
    // Changing the caption asks for a repaint. Exactly one Clear shows that the failed load still
    // left the button able to draw, unlike one that was never initialised.
    loaded.SetCaption("Again");
    EXPECT_EQ(surface->CallsOf(DrawCall::Clear).size(), 1u);

    // In design mode the message shows, the style keeps its value and the load goes on.
    host.SetUserMode(false);
    QvInterface::Button designed(&form);
    host.Add(designed, "cmdDesigned");
    // Added beside the bad style: finding this caption afterwards proves that Load went on past
    // the refused value.
    bag.WriteProperty("Caption", Variant("Kept"));
    designed.Load(bag);
    // The earlier load raised its error without a box, so this single message belongs to the
    // design mode load.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(designed.Style(), QvInterface::qviButtonStyleStandard);
    EXPECT_EQ(designed.Caption(), "Kept");
}

TEST_F(ButtonTest, NothingIsDrawnBeforeTheContainerInitialises) {
    QvInterface::Button fresh(&form);
    auto surface = std::make_shared<RecordingSurface>(fresh.size());
    fresh.AttachSurface(surface);
    // Would normally repaint, but neither InitNew nor Load has run, so the attached surface must
    // stay empty.
    fresh.SetCaption("x");
    EXPECT_TRUE(surface->Calls().empty());
}
