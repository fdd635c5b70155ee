/*
 * Turns the lines of a checksum file into pairs of file name and checksum text, one entry per line
 * added. Add tries three readings in a fixed order: the "MD5 (name) = sum" form, the name-colon
 * form, then the general form with the checksum at either end. With mAutoAssume off, a general
 * line whose two ends could both be the checksum is stored empty and waits in mUnsettled until
 * Redetermine picks its side by the counts of the clear lines. Lines are therefore added, and
 * parts joined with Append, before Redetermine, and TakeLines comes last.
 */
#include "sumvale/model/checksums/MD5LineDetector.h"

#include <algorithm>

#include "platform/core/AsciiText.h"
#include "platform/core/RuntimeErrors.h"
#include "sumvale/model/checksums/ChecksumText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

constexpr char Blank = ' ';

// 0: not a checksum; 1: a short (or empty) run of hexadecimal digits; 2: 32 digits or more.
int TokenClass(std::string_view token) {
    // The measure is capped at 32, so a longer run also lands in class 2, and -1 comes back for a
    // text that is not hexadecimal. A file name such as "cafe" is hexadecimal too and gives class
    // 1, which is how a line becomes ambiguous.
    std::int32_t measured = MeasureHexText(token, 32, -1, true);
    if (measured < 0)
        return 0;
    return measured == 32 ? 2 : 1;
}

bool IsSeparator(char c) {
    return c == Blank || c == '=';
}

// Where the first and the last blank or '=' of the text lie (npos for none), compared one by
// one: a search for either costs a library call per character.
std::size_t FirstSeparator(std::string_view text) {
    const auto at = std::find_if(text.begin(), text.end(), IsSeparator);
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

std::size_t LastSeparator(std::string_view text) {
    const auto at = std::find_if(text.rbegin(), text.rend(), IsSeparator);
    // The distance to rend is the index plus one: in "a b" it is 2 for the blank at index 1.
    return at == text.rend() ? std::string_view::npos
                             : static_cast<std::size_t>(text.rend() - at) - 1;
}

// Blanks are skipped wherever they stand and letter case is ignored, so "md5 (" matches as well as
// "MD5(". A text that ends before all four characters are matched gives false.
bool StartsWithMD5Paren(std::string_view text) {
    static constexpr std::string_view Wanted = "MD5(";
    std::size_t matched = 0;
    for (char c : text) {
        if (c == Blank)
            continue;
        if (platform::UpperAscii(c) != Wanted[matched])
            return false;
        if (++matched == Wanted.size())
            return true;
    }
    return false;
}

} // namespace

void MD5LineDetector::Add(std::string_view Line) {
    // Declared outside the branch because text, and the views parsed from it, point into this copy
    // until the line is stored.
    std::string withBlanks;
    std::string_view text = Line;
    if (Line.find('\t') != std::string_view::npos) {
        withBlanks = Line;
        std::replace(withBlanks.begin(), withBlanks.end(), '\t', Blank);
        text = withBlanks;
    }
    std::string_view bsdName;
    std::string_view bsdChecksum;
    if (ParseBsdLine(text, bsdName, bsdChecksum))
        return AddLine(bsdName, bsdChecksum);
    std::string gpgName;
    std::string gpgChecksum;
    if (IsGPGFile(text, gpgName, gpgChecksum))
        return AddLine(gpgName, gpgChecksum);
    ReadGeneralForm(text);
}

// Both containers grow together here, so that one position finds a line's texts and its invalid
// mark.
void MD5LineDetector::AddLine(std::string_view FileName, std::string_view Checksum, bool Invalid) {
    mLines.Add(FileName, Checksum);
    mInvalid.push_back(Invalid);
}

void MD5LineDetector::ReadGeneralForm(std::string_view text) {
    auto leftStart = text.find_first_not_of(Blank);
    auto rightEnd = text.find_last_not_of(Blank);
    // A line without content still gets an entry, marked invalid, which keeps the entries in step
    // with the lines added.
    if (leftStart == std::string_view::npos)
        return AddLine({}, {}, true);
    std::string_view left = text.substr(leftStart);        // without leading blanks
    std::string_view right = text.substr(0, rightEnd + 1); // without trailing blanks
    auto s1 = FirstSeparator(left);
    auto s2 = LastSeparator(right);
    // Both searches are needed: "abc " has a separator after its word on the left view, but none
    // once the trailing blank is cut off on the right view.
    if (s1 == std::string_view::npos || s2 == std::string_view::npos)
        return AddLine({}, {}, true);
    std::string_view leftSum = TrimView(left.substr(0, s1));
    std::string_view leftName = TrimView(left.substr(s1 + 1));
    std::string_view rightSum = TrimView(right.substr(s2 + 1));
    std::string_view rightName = TrimView(right.substr(0, s2));
    int leftClass = TokenClass(leftSum);
    int rightClass = TokenClass(rightSum);
    if (leftClass == 0 && rightClass == 0)
        return AddLine({}, {}, true);
    auto addSide = [&](bool sumLeft) {
        AddLine(sumLeft ? leftName : rightName, sumLeft ? leftSum : rightSum);
    };
    // Exactly one side can be the checksum, so the line is clear evidence of the file's layout and
    // is counted for Redetermine.
    if (leftClass == 0 || rightClass == 0) {
        bool sumLeft = rightClass == 0;
        ++(sumLeft ? mLeftCount : mRightCount);
        return addSide(sumLeft);
    }
    if (mAutoAssume) {
        // Uncounted: a full token beats a short one, equal classes follow the default side.
        return addSide(leftClass == rightClass ? mDefaultIsSumOnLeft : leftClass > rightClass);
    }
    // The position is taken before the empty entry is added below, so it is that entry's index.
    // Equal classes set both flags; "cafe" followed by 32 digits gives classes 1 and 2 and favours
    // the right alone. The texts are copied because the views end with the line.
    mUnsettled.push_back({mLines.Count(), leftClass >= rightClass, rightClass >= leftClass,
                          std::string(leftName), std::string(leftSum), std::string(rightName),
                          std::string(rightSum)});
    AddLine({}, {});
}

// A line favouring one side takes that side whatever the majority says; the majority decides those
// favouring both, and a tie in the counts falls back to the default side. With 3 lines counted
// left and 1 right, such a line reads its checksum on the left. Lines settled here do not add to
// the counts.
void MD5LineDetector::Redetermine() {
    bool majorityLeft = mLeftCount == mRightCount ? mDefaultIsSumOnLeft : mLeftCount > mRightCount;
    for (const Unsettled& line : mUnsettled) {
        bool sumLeft =
            line.FavoursSumLeft && line.FavoursSumRight ? majorityLeft : line.FavoursSumLeft;
        mLines.Set(line.Position, sumLeft ? line.SumLeftName : line.SumRightName,
                   sumLeft ? line.SumLeftChecksum : line.SumRightChecksum);
    }
    mUnsettled.clear();
}

std::size_t MD5LineDetector::Position(std::int32_t Index) const {
    if (Index < 1 || Index > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "MD5LineDetector");
    return static_cast<std::size_t>(Index - 1);
}

std::string MD5LineDetector::FileName(std::int32_t Index) const {
    return std::string(mLines.Name(Position(Index)));
}

std::string MD5LineDetector::Checksum(std::int32_t Index) const {
    return std::string(mLines.Checksum(Position(Index)));
}

bool MD5LineDetector::Invalid(std::int32_t Index) const {
    return mInvalid[Position(Index)];
}

ChecksumEntries MD5LineDetector::TakeLines() {
    ChecksumEntries lines = std::move(mLines);
    // A moved-from object has no promised content, so it is cleared before reuse. The unsettled
    // lines hold positions in it and have to go at the same time.
    mLines.Clear();
    mInvalid.clear();
    mUnsettled.clear();
    mLeftCount = 0;
    mRightCount = 0;
    return lines;
}

void MD5LineDetector::Append(MD5LineDetector&& Later) {
    for (Unsettled& line : Later.mUnsettled) {
        // The shift needs the count from before the lines are joined below: with 3 lines here,
        // position 0 of Later becomes 3.
        line.Position += mLines.Count();
        mUnsettled.push_back(std::move(line));
    }
    mLines.Append(std::move(Later.mLines));
    mInvalid.insert(mInvalid.end(), Later.mInvalid.begin(), Later.mInvalid.end());
    mLeftCount += Later.mLeftCount;
    mRightCount += Later.mRightCount;
    // The returned entries are dropped; the call serves to reset the marks, unsettled lines and
    // counts of Later.
    Later.TakeLines();
}

bool MD5LineDetector::IsGPGFile(std::string_view Line, std::string& FileName,
                                std::string& Checksum) {
    // The first colon splits the line, so in "a:b: D41D" the rest holds a second colon, is not
    // hexadecimal, and the line is left to the general form.
    auto colon = Line.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string digits = RemoveAll(Line.substr(colon + 1), Blank);
    // The limit is 64 rather than 32 so that too long a run can be told apart: 40 digits measure
    // 40 and are refused, where a limit of 32 would let them pass.
    std::int32_t measured = MeasureHexText(digits, 64, -1, true);
    if (measured < 1 || measured > 32)
        return false;
    FileName = TrimView(Line.substr(0, colon));
    Checksum = std::move(digits);
    return true;
}

bool MD5LineDetector::ParseBsdLine(std::string_view Line, std::string_view& FileName,
                                   std::string_view& Checksum) {
    if (!StartsWithMD5Paren(Line))
        return false;
    // The first '(' and the last ')' enclose the name, so "MD5 (a (1).txt) = D41D" yields "a
    // (1).txt". The last '=' must follow that ')': in "MD5 (a=b)" it belongs to the name, and the
    // line is refused.
    auto open = Line.find('(');
    auto close = Line.rfind(')');
    auto equals = Line.rfind('=');
    if (open == std::string_view::npos || close == std::string_view::npos ||
        equals == std::string_view::npos || equals < close || close < open)
        return false;
    FileName = Line.substr(open + 1, close - open - 1);
    Checksum = TrimView(Line.substr(equals + 1));
    return true;
}

} // namespace Sumvale
