/*
 * Stateless helpers that read meaning out of text: parts of a path, split pieces told by their
 * extension, sizes with units, and hex checksums. Paths are divided at '/' alone. The piece tests
 * take an upper-cased extension and check its number with IsDigitsOnly and DigitsValue, while
 * ParseSizeText joins a unit lookup to a number read by the user's locale. Text that does not fit
 * is mostly answered with false, an empty string or the caller's default; an argument value that
 * is not supported raises a model error instead.
 */
#include "sumvale/model/TextHelpers.h"

#include <charconv>
#include <clocale>
#include <cmath>

#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/ModelErrors.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

constexpr char Blank = ' ';

// Plain ranges keep the test independent of the locale and well defined for negative char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The file-name part starts after the last '/'.
std::string::size_type FileNameStart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The value that a run of digits spells, capped so that long runs stay comparable.
unsigned DigitsValue(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Stopping here also keeps the next multiplication far from overflow, however many digits
        // follow.
        if (value > 1000000)
            return 1000000;
    }
    return value;
}

// The extension without its dot, upper-cased; empty when there is none.
std::string PieceExtension(const std::string& path) {
    std::string ext = GetExtension(path, true);
    if (!ext.empty() && ext.front() == '.')
        ext.erase(0, 1);
    return AsciiUpper(ext);
}

// A number of the user's locale: its decimal separator, and the other of "," and "." as digit
// grouping (so "1,500" is 1500 in an English locale).
bool ReadLocaleNumber(std::string number, double& value) {
    const lconv* conventions = std::localeconv();
    char decimal =
        conventions && conventions->decimal_point && *conventions->decimal_point == ',' ? ',' : '.';
    char grouping = decimal == ',' ? '.' : ',';
    std::string plain;
    bool hasDigit = false;
    bool hasDecimal = false;
    for (char c : number) {
        // Grouping characters are dropped wherever they stand, without a check for groups of
        // three: "1,5,00" reads as 1500 too.
        if (c == grouping)
            continue;
        if (c == decimal) {
            if (hasDecimal)
                return false;
            hasDecimal = true;
            // from_chars knows only '.' as the decimal point, whatever the locale, so "1.500,5"
            // under a decimal comma becomes "1500.5".
            plain += '.';
            continue;
        }
        hasDigit = true;
        plain += c;
    }
    if (!hasDigit)
        return false;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The whole text must have been used up; a number followed by anything else is refused.
    return error == std::errc() && end == plain.data() + plain.size();
}

} // namespace

std::string TrimLeftBlanks(std::string_view text) {
    auto first = text.find_first_not_of(Blank);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string_view TrimBlanksView(std::string_view text) {
    return platform::TrimView(text);
}

std::string TrimBlanks(std::string_view text) {
    return std::string(TrimBlanksView(text));
}

std::string RemoveAll(std::string_view text, char removed) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != removed)
            result += c;
    return result;
}

std::string GetExtension(const std::string& Path, bool WithDot) {
    auto nameStart = FileNameStart(Path);
    auto dot = Path.rfind('.');
    // A dot before the name belongs to a folder: "/a.b/file" has no extension. A dot that opens
    // the name does count, so ".profile" is all extension.
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return Path.substr(WithDot ? dot : dot + 1);
}

std::string GetFileNamePart(const std::string& Path, bool WithExtension) {
    std::string name = Path.substr(FileNameStart(Path));
    if (!WithExtension) {
        auto dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    return name;
}

std::string GetFolderPart(const std::string& Path, bool WithSeparator) {
    // Only the form that keeps the closing '/' is supported: "/a/b.txt" gives "/a/", and a bare
    // "b.txt" gives an empty text.
    if (!WithSeparator)
        RaiseModelError(sumUnexpectedError);
    auto slash = Path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return Path.substr(0, slash + 1);
}

std::string MatchExtensionCase(const std::string& Path) {
    auto nameStart = FileNameStart(Path);
    std::string folder = Path.substr(0, nameStart);
    std::string name = Path.substr(nameStart);
    std::string extension = GetExtension(name, true);
    if (extension.empty())
        return Path;
    std::string base = GetFileNamePart(name, false);
    // A base without blanks or lower-case letters gets an upper-case extension: "DISK1.zip"
    // becomes "DISK1.ZIP", but "MY DISK.ZIP" becomes "MY DISK.zip". A base of digits alone counts
    // as upper case.
    bool upper = base.find(Blank) == std::string::npos && base == AsciiUpper(base);
    return folder + base + (upper ? AsciiUpper(extension) : AsciiLower(extension));
}

bool IsZipSplitPiece(const std::string& Path) {
    std::string ext = PieceExtension(Path);
    if (ext == "ZIP")
        return true;
    // Numbering starts above zero here: "z01" passes, "z00" does not.
    return ext.size() > 1 && ext.front() == 'Z' && IsDigitsOnly(ext.substr(1), false, false);
}

bool IsRarSplitPiece(const std::string& Path) {
    std::string ext = PieceExtension(Path);
    if (ext == "RAR")
        return true;
    if (ext.size() < 2 || std::string_view("RSTUV").find(ext.front()) == std::string_view::npos)
        return false;
    std::string digits = ext.substr(1);
    // Zero is a valid number here, so "r00" to "r99" pass, likewise for s to v; "r100" is refused
    // by its value.
    return IsDigitsOnly(digits, false, true) && DigitsValue(digits) <= 99;
}

bool IsAceSplitPiece(const std::string& Path) {
    std::string ext = PieceExtension(Path);
    if (ext == "ACE")
        return true;
    // At least two digits must follow the C: "c00" passes, while "c5" drops to the last test and
    // fails there on its letter.
    if (ext.size() >= 3 && ext.front() == 'C') {
        std::string digits = ext.substr(1);
        return IsDigitsOnly(digits, false, true) && DigitsValue(digits) <= 99;
    }
    // A purely numeric extension counts from 100 up; "099" has the value 99 and is refused.
    return IsDigitsOnly(ext, false, true) && DigitsValue(ext) >= 100;
}

bool IsDigitsOnly(const std::string& Text, bool Reserved, bool AllowZero) {
    if (Reserved)
        RaiseModelError(sumUnexpectedError);
    if (Text.empty())
        return false;
    bool nonZero = false;
    for (char c : Text) {
        if (!IsDigit(c))
            return false;
        nonZero = nonZero || c != '0';
    }
    // Without AllowZero only a text made up entirely of zeros is refused; leading zeros are fine,
    // as in "01".
    return AllowZero || nonZero;
}

// Blanks go first, then the text is cut where the number characters end: "1.5 MB" becomes "1.5"
// and "MB", which gives 1500000 under a decimal point.
std::int64_t ParseSizeText(const std::string& SizeText, std::int64_t Default) {
    std::string text = RemoveAll(SizeText, Blank);
    auto unitStart = text.find_first_not_of("0123456789,.");
    if (unitStart == std::string::npos)
        unitStart = text.size();
    // No unit has a negative multiplier, so -1 can stand for an unknown one. A missing unit
    // matches the table's empty word and means bytes.
    std::int64_t multiplier = GetUnitMultiplier(text.substr(unitStart), -1);
    double number = 0;
    if (multiplier == -1 || !ReadLocaleNumber(text.substr(0, unitStart), number))
        return Default;
    // Halves go to the even neighbour (the default rounding mode).
    double product = std::nearbyint(number * static_cast<double>(multiplier));
    // The limit lies just below 2^63, so the cast stays in range; written as a negation, the test
    // turns away NaN as well.
    if (!(product < 9.2e18))
        return Default;
    return static_cast<std::int64_t>(product);
}

std::int64_t GetUnitMultiplier(const std::string& Unit, std::int64_t Default) {
    struct UnitWords {
        std::int64_t Multiplier;
        const char* Words[5];
    };
    // Units are powers of 1000, not 1024. The nullptr fills up the shorter row and is skipped in
    // the search.
    static const UnitWords table[] = {
        {1, {"", "b", "byte", "bytes", nullptr}},
        {1000, {"k", "kb", "kbytes", "kilobyte", "kilobytes"}},
        {1000000, {"m", "mb", "mbytes", "megabyte", "megabytes"}},
        {1000000000, {"g", "gb", "gbytes", "gigabyte", "gigabytes"}},
    };
    std::string unit = AsciiLower(TrimBlanks(Unit));
    for (const auto& entry : table)
        for (const char* word : entry.Words)
            if (word && unit == word)
                return entry.Multiplier;
    return Default;
}

std::string PadRight(const std::string& Text, std::int32_t Width, const std::string& Fill) {
    // Text is never shortened, and comparing as signed 64-bit values makes a negative Width return
    // it unchanged. Only the first character of Fill is used.
    if (Fill.empty() || static_cast<std::int64_t>(Text.size()) >= Width)
        return Text;
    return Text + std::string(static_cast<std::size_t>(Width) - Text.size(), Fill.front());
}

std::string SpaceBytePairs(const std::string& Text) {
    std::string result;
    for (std::size_t i = 0; i < Text.size(); i += 2) {
        if (i > 0)
            result += Blank;
        // substr stops at the end of the text, so an odd last character stands alone: "d41d8"
        // gives "d4 1d 8".
        result += Text.substr(i, 2);
    }
    return result;
}

std::string CollapseSpaces(const std::string& Text) {
    std::string result;
    for (char c : Text)
        if (c != Blank || result.empty() || result.back() != Blank)
            result += c;
    // The loop can leave one blank at either end, which is trimmed here: "  a   b " is " a b "
    // before and "a b" after.
    return TrimBlanks(result);
}

std::string TextBefore(const std::string& Text, const std::string& Separator) {
    auto at = Text.find(Separator);
    // Without the separator the whole text counts as before it, and TextAfter answers empty. Both
    // cut at the first match: "a=b=c" gives "a" and "b=c".
    return at == std::string::npos ? Text : Text.substr(0, at);
}

std::string TextAfter(const std::string& Text, const std::string& Separator) {
    auto at = Text.find(Separator);
    return at == std::string::npos ? std::string() : Text.substr(at + Separator.size());
}

std::string ChooseByCount(std::int32_t Count, const std::string& Singular,
                          const std::string& Plural) {
    return Count == 1 ? Singular : Plural;
}

double MinValue(double A, double B) {
    return A < B ? A : B;
}

double MaxValue(double A, double B) {
    return A > B ? A : B;
}

double Interpolate(double From, double To, double Step, double Steps) {
    // Step counts from 1, so step 1 gives From and step Steps gives To: from 0 to 100 in 5 steps,
    // step 2 is 25. Steps must be above 1, as Steps - 1 divides.
    return From + (To - From) / (Steps - 1) * (Step - 1);
}

bool SamePath(const std::string& First, const std::string& Second) {
    // As ABack(First) == ABack(Second), without the copies: the cache asks this for every file.
    if (First.empty() || Second.empty())
        return First.empty() && Second.empty();
    const auto closed = [](const std::string& Path) {
        // Drops a single closing '/', so "/a/" equals "/a" but "/a//" does not. back() needs a
        // non-empty path, which the test above ensures.
        return std::string_view(Path).substr(0, Path.size() - (Path.back() == '/' ? 1 : 0));
    };
    return closed(First) == closed(Second);
}

bool SameTextNoCase(const std::string& First, const std::string& Second) {
    return platform::SameKey(First, Second);
}

std::int32_t MeasureHexText(std::string_view Text, std::int32_t MaxLength, std::int32_t Default,
                            bool Trim) {
    if (Trim)
        Text = TrimBlanksView(Text);
    // Characters past MaxLength are not looked at, and trimming comes first so that blanks do not
    // use up the limit. An empty text measures 0, not Default.
    Text = Text.substr(0, static_cast<std::size_t>(MaxLength));
    for (char c : Text)
        if (!IsHexDigit(c))
            return Default;
    return static_cast<std::int32_t>(Text.size());
}

bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid) {
    try {
        auto first = FileSystemFunctions::MD5StringToBytes(First, false);
        auto second = FileSystemFunctions::MD5StringToBytes(Second, false);
        bool same = FileSystemFunctions::MD5Compare(first, second, false);
        Invalid = false;
        return same;
    } catch (...) {
        // False alone does not mean a mismatch: callers must look at Invalid, which is set on both
        // ways out, to tell differing checksums from unreadable ones.
        Invalid = true;
        return false;
    }
}

} // namespace Sumvale
