/*
 * Works out how a file length is divided into numbered pieces, either by count or by size, without
 * touching a file. Both planners pass their candidates through AddPiece, which drops the empty
 * ones.
 */
#include "sumvale/mainwindow/runs/splitcombine/SplitPlan.h"

#include <algorithm>

namespace Sumvale {

namespace {

void AddPiece(std::vector<PlannedPiece>& pieces, std::int64_t fileLength, std::int64_t index,
              std::int64_t length) {
    // An empty file still gets its empty pieces, so 3 pieces of 0 bytes are planned as three.
    if (length != 0 || fileLength == 0)
        pieces.push_back({index, length});
}

} // namespace

std::vector<PlannedPiece> PlanPiecesByCount(std::int64_t Length, std::int64_t Count) {
    Count = std::max<std::int64_t>(Count, 1);
    const std::int64_t each = Length / Count;
    std::vector<PlannedPiece> pieces;
    // 10 bytes in 3 pieces give 4, 3 and 3. 2 bytes in 3 give only the first, with 2.
    AddPiece(pieces, Length, 0, each + (Length - each * Count));
    for (std::int64_t index = 1; index < Count; ++index)
        AddPiece(pieces, Length, index, each);
    return pieces;
}

std::vector<PlannedPiece> PlanPiecesBySize(std::int64_t Length, std::int64_t Size) {
    Size = std::max<std::int64_t>(Size, 1);
    const std::int64_t last = Length / Size;
    std::vector<PlannedPiece> pieces;
    for (std::int64_t index = 0; index < last; ++index)
        AddPiece(pieces, Length, index, Size);
    // 10 bytes by 4 give 4, 4 and 2. For 8 by 4 the rest is 0 and is dropped.
    AddPiece(pieces, Length, last, Length - last * Size);
    return pieces;
}

} // namespace Sumvale
