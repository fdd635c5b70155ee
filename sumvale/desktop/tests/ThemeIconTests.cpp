// The program's picture drawn again for the icon theme: every pixel comes out in its colour,
// transparent ones left out, and a picture that is not of the form read gives nothing.
#include <gtest/gtest.h>

#include <string>

#include "sumvale/desktop/ThemeIcon.h"

namespace {

// The size is "width height" with a single blank, as in "3 2": it is split there for the two
// attributes and used whole in the viewBox. Results are compared as complete texts, so header,
// indentation and line ends count too.
std::string Svg(const std::string& size, const std::string& rectangles) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Sumvale desktop integration -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           size.substr(0, size.find(' ')) + "\" height=\"" + size.substr(size.find(' ') + 1) +
           "\" viewBox=\"0 0 " + size + "\" shape-rendering=\"crispEdges\">\n" + rectangles +
           "</svg>\n";
}

// The height is fixed at 1 because a run of one colour never reaches beyond its row.
std::string Rect(int x, int y, int width, const char* fill) {
    return "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"1\" fill=\"" + fill + "\"/>\n";
}

TEST(ThemeIconTest, EveryRunOfOneColourBecomesARectangle) {
    // In the first case row "aa " gives a rectangle at 0,0 of width 2 and row " a " one at 1,1 of
    // width 1, the blank being None. #RGB doubles each digit, so #F0A becomes #FF00AA. A 48-bit
    // colour keeps the upper two digits of each channel, so #1234ABCD5678 becomes #12AB56.
    // Six-digit colours keep their letter case.
    const struct {
        const char* Case;
        std::string Xpm;
        std::string Svg;
    } cases[] = {
        {"one character a pixel, None left out",
         "/* XPM */\nstatic const char *p[] = {\n\"3 2 2 1\",\n\"  c None\",\n\"a c #18A0fF\","
         "\n\"aa \",\n\" a \"};\n",
         Svg("3 2", Rect(0, 0, 2, "#18A0fF") + Rect(1, 1, 1, "#18A0fF"))},
        {"two characters a pixel, #RGB and 48-bit colours, symbolic contexts before c",
         "\"2 1 2 2\" \"ab s x c #F0A\" \"cd m white c #1234ABCD5678\" \"abcd\"",
         Svg("2 1", Rect(0, 0, 1, "#FF00AA") + Rect(1, 0, 1, "#12AB56"))},
        {"a row of one colour", "\"4 1 1 1\" \"x c #000000\" \"xxxx\"",
         Svg("4 1", Rect(0, 0, 4, "#000000"))},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Sumvale::SvgOfXpm(test.Xpm), test.Svg) << test.Case;
}

TEST(ThemeIconTest, APictureOfAnotherFormGivesNothing) {
    // Failure is an empty text, not an exception. The too-wide picture has a full row of 1025
    // pixels, so its width alone is the reason for refusal and not a short row.
    const struct {
        const char* Case;
        std::string Xpm;
    } cases[] = {
        {"empty", ""},
        {"no numbers", "\"two by one\""},
        {"a colour by name", "\"1 1 1 1\" \"x c red\" \"x\""},
        {"a colour of five digits", "\"1 1 1 1\" \"x c #12345\" \"x\""},
        {"no c context", "\"1 1 1 1\" \"x m #000000\" \"x\""},
        {"a pixel of no colour", "\"2 1 1 1\" \"x c #000000\" \"xy\""},
        {"a short row", "\"2 1 1 1\" \"x c #000000\" \"x\""},
        {"rows missing", "\"1 2 1 1\" \"x c #000000\" \"x\""},
        {"too wide", "\"1025 1 1 1\" \"x c #000000\" \"" + std::string(1025, 'x') + "\""},
        {"no pixels", "\"0 0 1 1\" \"x c #000000\""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Sumvale::SvgOfXpm(test.Xpm), "") << test.Case;
}

} // namespace
