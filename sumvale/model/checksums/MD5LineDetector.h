// The one reader of checksum lines: finds the file name and the checksum text of a line in any
// accepted form and settles lines whose two sides could both be the checksum by the side that
// the unambiguous lines of the same file use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sumvale/model/checksums/ChecksumEntries.h"

namespace Sumvale {

class MD5LineDetector {
public:
    void Add(std::string_view Line);
    bool AutoAssume() const { return mAutoAssume; }
    void SetAutoAssume(bool Value) { mAutoAssume = Value; }
    bool DefaultIsSumOnLeft() const { return mDefaultIsSumOnLeft; }
    void SetDefaultIsSumOnLeft(bool Value) { mDefaultIsSumOnLeft = Value; }
    bool DefaultIsSumOnRight() const { return !mDefaultIsSumOnLeft; }
    void SetDefaultIsSumOnRight(bool Value) { mDefaultIsSumOnLeft = !Value; }
    void Redetermine();
    // Index runs from 1 to Count; others raise the runtime's subscript-out-of-range error.
    std::string FileName(std::int32_t Index) const;
    std::string Checksum(std::int32_t Index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mLines.Count()); }
    bool Invalid(std::int32_t Index) const;
    // Hands the names and checksums of every line over (an invalid or unsettled line with both
    // empty) and starts afresh, settings kept: the list reader keeps the only copy.
    ChecksumEntries TakeLines();
    // Takes over the lines of Later, read after these ones with the same settings, as if they
    // had been added here (ambiguous ones still unsettled); Later is left empty. A file's parts
    // can so be read on several threads and joined in order before Redetermine.
    void Append(MD5LineDetector&& Later);
    // True when Line has the name-colon form; FileName and Checksum are written only then.
    static bool IsGPGFile(std::string_view Line, std::string& FileName, std::string& Checksum);

    // General-form lines read unambiguously with the checksum on that side.
    std::int32_t LeftCount() const { return mLeftCount; }
    std::int32_t RightCount() const { return mRightCount; }

private:
    // An ambiguous general-form line: its two readings, kept only until it is settled.
    struct Unsettled {
        std::size_t Position = 0;
        bool FavoursSumLeft = false;
        bool FavoursSumRight = false;
        std::string SumLeftName;
        std::string SumLeftChecksum;
        std::string SumRightName;
        std::string SumRightChecksum;
    };

    static bool ParseBsdLine(std::string_view Line, std::string_view& FileName,
                             std::string_view& Checksum);
    void ReadGeneralForm(std::string_view Text);
    void AddLine(std::string_view FileName, std::string_view Checksum, bool Invalid = false);
    std::size_t Position(std::int32_t Index) const;

    bool mDefaultIsSumOnLeft = true;
    bool mAutoAssume = false;
    std::int32_t mLeftCount = 0;
    std::int32_t mRightCount = 0;
    ChecksumEntries mLines;
    std::vector<bool> mInvalid;
    std::vector<Unsettled> mUnsettled;
};

} // namespace Sumvale
