// How a file is cut: the index and length of every piece, by number of pieces or by piece size.
#pragma once

#include <cstdint>
#include <vector>

namespace Sumvale {

struct PlannedPiece {
    std::int64_t Index; // the number in the piece's name
    std::int64_t Length;
};

// Count pieces (at least 1) of Length div Count bytes, the remainder added to the first.
std::vector<PlannedPiece> PlanPiecesByCount(std::int64_t Length, std::int64_t Count);
// Pieces of Size bytes (at least 1), the last one holding what is left.
// In both, an index whose piece would hold nothing makes no piece, unless the whole file is
// empty: then every index makes an empty piece.
std::vector<PlannedPiece> PlanPiecesBySize(std::int64_t Length, std::int64_t Size);

} // namespace Sumvale
