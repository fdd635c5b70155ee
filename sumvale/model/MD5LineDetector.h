// The one reader of checksum lines: finds the file name and the checksum text of a line in any
// accepted form and settles lines whose two sides could both be the checksum by the side that
// the unambiguous lines of the same file use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Sumvale {

class MD5LineDetector {
public:
    void Add(const std::string& Line);
    bool AutoAssume() const { return mAutoAssume; }
    void SetAutoAssume(bool Value) { mAutoAssume = Value; }
    bool DefaultIsSumOnLeft() const { return mDefaultIsSumOnLeft; }
    void SetDefaultIsSumOnLeft(bool Value) { mDefaultIsSumOnLeft = Value; }
    bool DefaultIsSumOnRight() const { return !mDefaultIsSumOnLeft; }
    void SetDefaultIsSumOnRight(bool Value) { mDefaultIsSumOnLeft = !Value; }
    void Redetermine();
    // Index runs from 1 to Count; others raise the runtime's subscript-out-of-range error.
    const std::string& FileName(std::int32_t Index) const;
    const std::string& Checksum(std::int32_t Index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mLines.size()); }
    bool Invalid(std::int32_t Index) const;
    // Hands the name and checksum of line Index over to the caller, leaving them empty here: a
    // reader that keeps them holds the only copy of a long list.
    void MoveLine(std::int32_t Index, std::string& FileName, std::string& Checksum);
    // True when Line has the name-colon form; FileName and Checksum are written only then.
    static bool IsGPGFile(std::string_view Line, std::string& FileName, std::string& Checksum);

    // General-form lines read unambiguously with the checksum on that side.
    std::int32_t LeftCount() const { return mLeftCount; }
    std::int32_t RightCount() const { return mRightCount; }

private:
    // The two readings of an ambiguous general-form line, kept only until it is settled.
    struct Candidates {
        std::string SumLeftName;
        std::string SumLeftChecksum;
        std::string SumRightName;
        std::string SumRightChecksum;
    };

    struct ChecksumLineRecord {
        std::string FileName;
        std::string Checksum;
        bool Ambiguous = false;
        bool Invalid = false;
        bool FavoursSumLeft = false;
        bool FavoursSumRight = false;
        std::unique_ptr<Candidates> Sides;
    };

    static bool ParseBsdLine(std::string_view Line, std::string& FileName, std::string& Checksum);
    void ReadGeneralForm(std::string_view Text, ChecksumLineRecord& Record);
    static void TakeSide(ChecksumLineRecord& Record, bool SumLeft);
    const ChecksumLineRecord& Line(std::int32_t Index) const;

    bool mDefaultIsSumOnLeft = true;
    bool mAutoAssume = false;
    std::int32_t mLeftCount = 0;
    std::int32_t mRightCount = 0;
    std::vector<ChecksumLineRecord> mLines;
};

} // namespace Sumvale
