/*
 * Turns an XPM picture into SVG text in two stages. ReadXpm collects the quoted texts and checks
 * header, colours and row lengths; RowRectangles then draws row by row from the checked picture. A
 * failure at either stage gives an empty string, never part of a picture.
 */
#include "sumvale/desktop/ThemeIcon.h"

#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "sumvale/desktop/MenuEntries.h"

namespace Sumvale {

namespace {

constexpr int LargestSide = 1024;

// Once ReadXpm has returned it, each row holds exactly Width times CharsPerPixel characters, which
// the cutting of pixel keys relies on.
struct XpmPicture {
    int Width = 0;
    int Height = 0;
    std::size_t CharsPerPixel = 0;
    std::map<std::string, std::string> Colours; // pixel key to "#RRGGBB", empty for None
    std::vector<std::string> Rows;
};

// The texts in double quotes, in order: the picture's lines.
std::vector<std::string> QuotedTexts(std::string_view xpm) {
    std::vector<std::string> texts;
    // A text whose closing quote is missing is dropped. Backslashes have no meaning here, so a
    // quote always ends the text.
    for (std::size_t open = xpm.find('"'); open != std::string_view::npos;) {
        const std::size_t close = xpm.find('"', open + 1);
        if (close == std::string_view::npos)
            break;
        texts.emplace_back(xpm.substr(open + 1, close - open - 1));
        open = xpm.find('"', close + 1);
    }
    return texts;
}

// "#RRGGBB" of an XPM colour, empty for None; nothing when it is neither.
std::optional<std::string> ColourOf(const std::string& value) {
    // The empty string means transparent and is a valid answer, unlike nullopt.
    if (value == "None" || value == "none")
        return std::string();
    // Wraps to a huge number for an empty value, which the empty() test below turns away first.
    const std::size_t digits = value.size() - 1;
    if (value.empty() || value[0] != '#' || (digits != 3 && digits != 6 && digits != 12))
        return std::nullopt;
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(value[i])))
            return std::nullopt;
    }
    // The two most significant hex digits of each component (one, doubled, for "#RGB").
    std::string colour = "#";
    // Each component has 1, 2 or 4 digits. "#F80" doubles each digit to "#FF8800"; "#FFFF88880000"
    // keeps the first two of every four and gives the same.
    const std::size_t each = digits / 3;
    for (std::size_t part = 0; part < 3; ++part) {
        const std::size_t at = 1 + part * each;
        colour += value.substr(at, 1) + value.substr(each == 1 ? at : at + 1, 1);
    }
    return colour;
}

// A colour line: the pixel's key, then pairs of a context and a value; the "c" value counts.
bool ReadColour(const std::string& line, XpmPicture& picture) {
    if (line.size() < picture.CharsPerPixel)
        return false;
    // The key is cut off by its length and not read as a word, because it may consist of blanks:
    // with one character a pixel, "  c None" has the key " ".
    std::istringstream words(line.substr(picture.CharsPerPixel));
    // Pairs of other contexts are passed over. A line whose "c" value is a colour name such as
    // "red" yields nothing, and the whole picture is then refused.
    for (std::string context, value; words >> context >> value;) {
        const auto colour = ColourOf(value);
        if (context == "c" && colour) {
            picture.Colours[line.substr(0, picture.CharsPerPixel)] = *colour;
            return true;
        }
    }
    return false;
}

std::optional<XpmPicture> ReadXpm(std::string_view xpm) {
    const std::vector<std::string> texts = QuotedTexts(xpm);
    XpmPicture picture;
    int colours = 0;
    if (texts.empty() || !(std::istringstream(texts[0]) >> picture.Width >> picture.Height >>
                           colours >> picture.CharsPerPixel))
        return std::nullopt;
    // The header, the colours and the rows: "32 16 5 1" needs 1 + 5 + 16 = 22 texts. The ranges
    // below are tested before this sum is used, so a negative number never gets that far.
    const auto lines = static_cast<std::size_t>(colours) + picture.Height + 1;
    if (picture.Width < 1 || picture.Width > LargestSide || picture.Height < 1 ||
        picture.Height > LargestSide || colours < 1 || picture.CharsPerPixel < 1 ||
        picture.CharsPerPixel > 4 || texts.size() < lines)
        return std::nullopt;
    for (int i = 1; i <= colours; ++i) {
        if (!ReadColour(texts[static_cast<std::size_t>(i)], picture))
            return std::nullopt;
    }
    // The rows follow the colours directly; texts after the last row are ignored.
    picture.Rows.assign(texts.begin() + 1 + colours, texts.begin() + static_cast<long>(lines));
    for (const std::string& row : picture.Rows) {
        if (row.size() != picture.CharsPerPixel * static_cast<std::size_t>(picture.Width))
            return std::nullopt;
    }
    return picture;
}

// The rectangles of one row: a run of pixels of one colour each, transparent runs left out.
std::optional<std::string> RowRectangles(const XpmPicture& picture, int y) {
    std::string rectangles;
    const std::string& row = picture.Rows[static_cast<std::size_t>(y)];
    // A null pointer means a key that no colour line defined, which fails the picture; an empty
    // colour means transparent.
    const auto colourAt = [&](int x) -> const std::string* {
        const auto found = picture.Colours.find(
            row.substr(static_cast<std::size_t>(x) * picture.CharsPerPixel, picture.CharsPerPixel));
        return found == picture.Colours.end() ? nullptr : &found->second;
    };
    for (int x = 0; x < picture.Width;) {
        const std::string* colour = colourAt(x);
        if (colour == nullptr)
            return std::nullopt;
        int end = x + 1;
        // Compares colours and not keys, so neighbouring keys of the same colour share a
        // rectangle. In row 3, two red pixels and a transparent one give a single rectangle at x
        // 0, y 3 with width 2. An undefined key ends the run and is refused on the next turn.
        while (end < picture.Width && colourAt(end) != nullptr && *colourAt(end) == *colour)
            ++end;
        if (!colour->empty())
            rectangles += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                          "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                          *colour + "\"/>\n";
        x = end;
    }
    return rectangles;
}

} // namespace

std::string SvgOfXpm(std::string_view Xpm) {
    const auto picture = ReadXpm(Xpm);
    if (!picture)
        return {};
    const std::string width = std::to_string(picture->Width);
    const std::string height = std::to_string(picture->Height);
    // The rectangles are one unit high and touch, so crispEdges asks the renderer not to blur
    // their borders into visible seams.
    std::string svg = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- ") +
                      DesktopMarker + " -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture->Height; ++y) {
        const auto rectangles = RowRectangles(*picture, y);
        if (!rectangles)
            return {};
        svg += *rectangles;
    }
    return svg + "</svg>\n";
}

} // namespace Sumvale
