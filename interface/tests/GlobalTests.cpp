/*
 * Opens the about box through the library function, the button and the separator in turn, and
 * checks that each shows the same version text. The recorder is set up again before each call.
 */
#include <gtest/gtest.h>

#include "about/AboutTesting.h"
#include "interface/Button.h"
#include "interface/Global.h"
#include "interface/Separator.h"

namespace QvInterface {
namespace {

TEST(Global, EveryAboutEntryShowsThisLibrarysBox) {
    Button button;
    Separator separator;
    const std::function<void()> entries[] = {&Global::AboutInterface, [&] { button.AboutBox(); },
                                             [&] { separator.AboutBox(); }};
    for (const auto& entry : entries) {
        QString shown;
        about::testing::RecordNextAboutBox(shown);
        entry();
        EXPECT_EQ(shown, "Interface Version 1.2.0");
    }
}

} // namespace
} // namespace QvInterface
