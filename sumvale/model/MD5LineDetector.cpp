/*
 * Splits the lines of a checksum list into file name and checksum when the side the checksum
 * stands on is not known beforehand. Add tries the "MD5(name) = sum" form, then "name: digits",
 * then a general form with a token at either end. General lines with a checksum on one side only
 * are counted as votes for that side. Lines that could be read both ways keep both readings until
 * Redetermine, called after the lines are added, settles them by those votes; with mAutoAssume set
 * they are settled at once.
 */
#include "sumvale/model/MD5LineDetector.h"

#include <algorithm>

#include "platform/core/RuntimeErrors.h"
#include "sumvale/model/TextHelpers.h"

#include "platform/core/AsciiText.h"

namespace Sumvale {

namespace {

constexpr char Blank = ' ';

// 0: not a checksum; 1: a short (or empty) run of hexadecimal digits; 2: 32 digits or more.
int TokenClass(std::string_view token) {
    std::int32_t measured = MeasureHexText(token, 32, -1, true);
    if (measured < 0)
        return 0;
    return measured == 32 ? 2 : 1;
}

// Ignores blanks and case, so "md5 (" matches as well as "MD5(". A text that ends before the
// parenthesis does not match.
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

void MD5LineDetector::Add(const std::string& Line) {
    ChecksumLineRecord& record = mLines.emplace_back();
    std::string withBlanks;
    std::string_view text = Line;
    // Tabs count as blanks in all three forms. They are replaced in a copy, which must live as
    // long as the view onto it.
    if (Line.find('\t') != std::string::npos) {
        withBlanks = Line;
        std::replace(withBlanks.begin(), withBlanks.end(), '\t', Blank);
        text = withBlanks;
    }
    // Both parsers write to the record only when they accept the line, so the next form starts
    // with an untouched one. Lines they accept cast no vote.
    if (ParseBsdLine(text, record.FileName, record.Checksum))
        return;
    if (IsGPGFile(text, record.FileName, record.Checksum))
        return;
    ReadGeneralForm(text, record);
}

void MD5LineDetector::ReadGeneralForm(std::string_view text, ChecksumLineRecord& record) {
    auto leftStart = text.find_first_not_of(Blank);
    auto rightEnd = text.find_last_not_of(Blank);
    if (leftStart == std::string_view::npos) {
        record.Invalid = true;
        return;
    }
    std::string_view left = text.substr(leftStart);        // without leading blanks
    std::string_view right = text.substr(0, rightEnd + 1); // without trailing blanks
    auto s1 = left.find_first_of(" =");
    auto s2 = right.find_last_of(" =");
    // A single token has no separator and cannot hold both a name and a checksum.
    if (s1 == std::string_view::npos || s2 == std::string_view::npos) {
        record.Invalid = true;
        return;
    }
    std::string_view leftSum = left.substr(0, s1);
    std::string_view rightSum = right.substr(s2 + 1);
    int leftClass = TokenClass(leftSum);
    int rightClass = TokenClass(rightSum);
    if (leftClass == 0 && rightClass == 0) {
        record.Invalid = true;
        return;
    }
    auto readSide = [&](bool sumLeft) {
        if (sumLeft) {
            record.FileName = TrimBlanksView(left.substr(s1 + 1));
            record.Checksum = TrimBlanksView(leftSum);
        } else {
            record.FileName = TrimBlanksView(right.substr(0, s2));
            record.Checksum = TrimBlanksView(rightSum);
        }
    };
    // "my file.txt ab12" has digits only at its right end: the name becomes "my file.txt", the
    // checksum "ab12", and the right side gains a vote.
    if (leftClass == 0 || rightClass == 0) {
        bool sumLeft = rightClass == 0;
        ++(sumLeft ? mLeftCount : mRightCount);
        readSide(sumLeft);
        return;
    }
    if (mAutoAssume) {
        // Uncounted: a full token beats a short one, equal classes follow the default side.
        readSide(leftClass == rightClass ? mDefaultIsSumOnLeft : leftClass > rightClass);
        return;
    }
    // With "beef cafe" both ends are short digit runs, so both sides are favoured and the majority
    // decides. A token of 32 digits against "cafe" favours its own side alone.
    record.Ambiguous = true;
    record.FavoursSumLeft = leftClass >= rightClass;
    record.FavoursSumRight = rightClass >= leftClass;
    // Copied into strings because the views point into text that need not outlive Add.
    record.Sides = std::make_unique<Candidates>(Candidates{
        std::string(TrimBlanksView(left.substr(s1 + 1))), std::string(TrimBlanksView(leftSum)),
        std::string(TrimBlanksView(right.substr(0, s2))), std::string(TrimBlanksView(rightSum))});
}

// Needs a record whose Sides is set. Clearing Ambiguous keeps a later Redetermine from coming back
// to the record after its candidates are gone.
void MD5LineDetector::TakeSide(ChecksumLineRecord& record, bool sumLeft) {
    Candidates& sides = *record.Sides;
    record.FileName = std::move(sumLeft ? sides.SumLeftName : sides.SumRightName);
    record.Checksum = std::move(sumLeft ? sides.SumLeftChecksum : sides.SumRightChecksum);
    record.Ambiguous = false;
    record.FavoursSumLeft = false;
    record.FavoursSumRight = false;
    record.Sides.reset();
}

void MD5LineDetector::Redetermine() {
    // Three votes left against one right give left; a tie, also one without votes, falls to the
    // default side.
    bool majorityLeft = mLeftCount == mRightCount ? mDefaultIsSumOnLeft : mLeftCount > mRightCount;
    for (ChecksumLineRecord& record : mLines) {
        if (!record.Ambiguous || record.Invalid)
            continue;
        bool sumLeft =
            record.FavoursSumLeft && record.FavoursSumRight ? majorityLeft : record.FavoursSumLeft;
        TakeSide(record, sumLeft);
    }
}

// Numbers lines from 1, so Index 1 reads mLines[0], while 0 or anything above Count() raises the
// runtime error. The other accessors rely on this check.
const MD5LineDetector::ChecksumLineRecord& MD5LineDetector::Line(std::int32_t Index) const {
    if (Index < 1 || Index > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "MD5LineDetector");
    return mLines[static_cast<std::size_t>(Index - 1)];
}

const std::string& MD5LineDetector::FileName(std::int32_t Index) const {
    return Line(Index).FileName;
}

const std::string& MD5LineDetector::Checksum(std::int32_t Index) const {
    return Line(Index).Checksum;
}

bool MD5LineDetector::Invalid(std::int32_t Index) const {
    return Line(Index).Invalid;
}

void MD5LineDetector::MoveLine(std::int32_t Index, std::string& FileName, std::string& Checksum) {
    // Called for its range check alone, since the reference it returns is const and cannot be
    // moved from.
    Line(Index);
    ChecksumLineRecord& record = mLines[static_cast<std::size_t>(Index - 1)];
    FileName = std::move(record.FileName);
    Checksum = std::move(record.Checksum);
    // A moved-from string has no specified content; clearing makes later reads of this line give
    // empty texts.
    record.FileName.clear();
    record.Checksum.clear();
}

bool MD5LineDetector::IsGPGFile(std::string_view Line, std::string& FileName,
                                std::string& Checksum) {
    auto colon = Line.find(':');
    if (colon == std::string_view::npos)
        return false;
    // Digits may stand in groups: "a.txt: 01 23 AB" gives the name "a.txt" and the checksum
    // "0123AB".
    std::string digits = RemoveAll(Line.substr(colon + 1), Blank);
    std::int32_t measured = MeasureHexText(digits, 64, -1, true);
    if (measured < 1 || measured > 32)
        return false;
    FileName = TrimBlanksView(Line.substr(0, colon));
    Checksum = std::move(digits);
    return true;
}

bool MD5LineDetector::ParseBsdLine(std::string_view Line, std::string& FileName,
                                   std::string& Checksum) {
    if (!StartsWithMD5Paren(Line))
        return false;
    auto open = Line.find('(');
    // The last parenthesis is taken, so a name may hold some itself: "MD5 (a(1).txt) = 0f" gives
    // "a(1).txt".
    auto close = Line.rfind(')');
    auto equals = Line.rfind('=');
    if (open == std::string_view::npos || close == std::string_view::npos ||
        equals == std::string_view::npos || equals < close || close < open)
        return false;
    // The order checked above keeps this length from going below zero. Blanks inside the
    // parentheses stay part of the name.
    FileName = Line.substr(open + 1, close - open - 1);
    Checksum = TrimBlanksView(Line.substr(equals + 1));
    return true;
}

} // namespace Sumvale
