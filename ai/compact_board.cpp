/*
 * Fills the compact board from a search board and lists one piece's targets in a fixed order. Load
 * clears every field, then packs each valid square's piece into a byte and sets the occupancy,
 * colour, kind and pawn-direction bitboards and the material sums that target generation reads.
 * GenerateTargets picks a slide, jump or pawn helper by kind; each helper writes squares into the
 * caller's buffer and returns the count.
 */
#include "ai/compact_board.h"

void CCompactBoard::Load(const CSearchBoard& board) {
    *this = CCompactBoard{};
    for (int s = 0; s < 64; ++s) {
        const CSearchSquare& square = board.squares[s];
        squares[s] = kEmpty;
        // Kinds above 5 are treated as empty and leave no bit set.
        if (square.type == CSearchBoard::kEmpty || square.type > 5) continue;
        const uint8_t colour = square.colour ? 1 : 0;
        const uint64_t bit = uint64_t{1} << s;
        // Example: an unmoved knight (kind 4) of colour 1 that moves down packs to 4 | 8 | 16 =
        // 28.
        squares[s] = static_cast<uint8_t>(square.type | colour << 3 | (square.hasNotMoved ? 1 : 0) << 4 |
                                          (square.forwardIsUp ? 1 : 0) << 5);
        occupied |= bit;
        byColour[colour] |= bit;
        byKind[colour][square.type] |= bit;
        if (square.type == 5 && square.forwardIsUp) pawnsForwardUp |= bit;
        material[colour] += kPieceValues[square.type];
    }
}

namespace {

// Each allowed direction in code order, distances rising; a walk stops at the first piece,
// which is listed when it is an enemy. Read off the ray's bitboard: rising bit order is rising
// distance on a rising ray, falling bit order on a falling one.
int AddSlides(const CCompactBoard& board, int square, uint8_t colour, const int* dirs, int dirCount, uint8_t* out,
              int count) {
    const uint64_t own = board.byColour[colour];
    for (int i = 0; i < dirCount; ++i) {
        const int dir = dirs[i];
        // RayAttacks includes the first blocker, and masking out own pieces drops that blocker
        // when it is a friend.
        uint64_t reach = RayAttacks(square, dir, board.occupied) & ~own;
        if (kRayRises[dir]) {
            for (; reach; reach &= reach - 1) out[count++] = static_cast<uint8_t>(std::countr_zero(reach));
            continue;
        }
        // Shifting bit 63 right by the leading-zero count isolates the highest set bit: a highest
        // bit of 10 gives 53 leading zeros, so the mask is 1 << 10.
        for (; reach; reach &= ~(uint64_t{1} << 63 >> std::countl_zero(reach)))
            out[count++] = static_cast<uint8_t>(63 - std::countl_zero(reach));
    }
    return count;
}

// King and knight: each table square in order, unless an own piece stands there.
int AddJumps(const CCompactBoard& board, const TargetTable& table, uint8_t colour, uint8_t* out) {
    const uint64_t own = board.byColour[colour];
    int count = 0;
    for (int i = 0; i < table.count; ++i) {
        const int target = table.squares[i];
        if (!(own >> target & 1)) out[count++] = static_cast<uint8_t>(target);
    }
    return count;
}

int AddPawnTargets(const CCompactBoard& board, int square, uint8_t piece, uint8_t* out) {
    const int row = square >> 3;
    const int col = square & 7;
    const int forward = CCompactBoard::ForwardIsUp(piece) ? 1 : -1;
    const int oneRow = row + forward;
    // A pawn on its last row has no steps and no captures.
    if (oneRow < 0 || oneRow > 7) return 0;
    int count = 0;
    const int one = oneRow * 8 + col;
    const bool oneEmpty = board.squares[one] == CCompactBoard::kEmpty;
    const int twoRow = row + 2 * forward;
    // The double step needs both squares empty, and it is listed before the single step.
    if (CCompactBoard::Unmoved(piece) && twoRow >= 0 && twoRow <= 7 && oneEmpty &&
        board.squares[twoRow * 8 + col] == CCompactBoard::kEmpty)
        out[count++] = static_cast<uint8_t>(twoRow * 8 + col);
    if (oneEmpty) out[count++] = static_cast<uint8_t>(one);
    const uint64_t enemy = board.byColour[!CCompactBoard::Colour(piece)];
    // The column checks stop captures from wrapping onto the next row; a pawn on 12 moving up
    // tests squares 19 and 21.
    if (col > 0 && (enemy >> (one - 1) & 1)) out[count++] = static_cast<uint8_t>(one - 1);
    if (col < 7 && (enemy >> (one + 1) & 1)) out[count++] = static_cast<uint8_t>(one + 1);
    return count;
}

constexpr int kAllDirections[8] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kOrthogonal[4] = {1, 3, 5, 7};
constexpr int kDiagonal[4] = {0, 2, 4, 6};

}  // namespace

// out must hold kMaxTargets entries; castling is never added here, and kinds 6 and 7 give no
// targets.
int CCompactBoard::GenerateTargets(int square, uint8_t* out) const {
    const uint8_t piece = squares[square];
    if (piece == kEmpty) return 0;
    const uint8_t colour = Colour(piece);
    switch (Kind(piece)) {
        case 0: return AddJumps(*this, kTables.kingTargets[square], colour, out);
        case 1: return AddSlides(*this, square, colour, kAllDirections, 8, out, 0);
        case 2: return AddSlides(*this, square, colour, kOrthogonal, 4, out, 0);
        case 3: return AddSlides(*this, square, colour, kDiagonal, 4, out, 0);
        case 4: return AddJumps(*this, kTables.knightTargets[square], colour, out);
        case 5: return AddPawnTargets(*this, square, piece, out);
        default: return 0;
    }
}
