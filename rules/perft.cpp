/*
 * Counts the leaves of the move tree to a given depth. Each legal move is played on a fresh copy
 * of the board, since ApplyMove has no undo, and that copy is searched with the other colour.
 */
#include "rules/perft.h"

#include "rules/apply_move.h"
#include "rules/check.h"

namespace {

// Calls `visit(piece row, col, move)` for every legal move of `colour`, in generation order.
template <typename Visit>
void ForEachLegalMove(CBoard& board, uint8_t colour, Visit visit) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            CPiece* piece = board.PieceAt(r, c);
            if (!piece || piece->colour != colour) continue;
            auto list = piece->GetMoves(board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                const CMove& m = *list->moves[i];
                // LeavesKingInCheck has restored the board before visit runs, so a copy made
                // inside visit sees the unchanged position.
                if (!LeavesKingInCheck(board, piece, r, c, m.toRow, m.toCol)) visit(m);
            }
        }
    }
}

uint64_t PerftFrom(CBoard& board, uint8_t colour, int depth) {
    if (depth <= 0) return 1;
    uint64_t leaves = 0;
    // At the last ply the legal moves are only counted, without copying or playing them.
    if (depth == 1) {
        ForEachLegalMove(board, colour, [&](const CMove&) { ++leaves; });
        return leaves;
    }
    ForEachLegalMove(board, colour, [&](const CMove& m) {
        CBoard child;
        child.CopyFrom(board);
        PlayMoveToCompletion(child, m);
        leaves += PerftFrom(child, !colour, depth - 1);
    });
    return leaves;
}

}  // namespace

void PlayMoveToCompletion(CBoard& board, const CMove& move) {
    if (ApplyMove(board, move)) PromotePawn(board, move.toRow, move.toCol, kQueen);
}

uint64_t Perft(const CBoard& board, uint8_t colourToMove, int depth) {
    CBoard work;
    // The search works on a copy, so the caller's const board stays unchanged.
    work.CopyFrom(board);
    return PerftFrom(work, colourToMove, depth);
}

std::vector<PerftDivideEntry> PerftDivide(const CBoard& board, uint8_t colourToMove, int depth,
                                          PerftCounter countChild) {
    std::vector<PerftDivideEntry> entries;
    // A depth of zero or less gives no entries, unlike Perft, which returns 1.
    if (depth <= 0) return entries;
    CBoard work;
    work.CopyFrom(board);
    ForEachLegalMove(work, colourToMove, [&](const CMove& m) {
        PerftDivideEntry entry;
        entry.move.CopyFrom(m);
        CBoard child;
        child.CopyFrom(work);
        PlayMoveToCompletion(child, m);
        // Each child is a fresh copy of work, so the entries do not affect each other.
        entry.leaves = countChild(child, !colourToMove, depth - 1);
        entries.push_back(entry);
    });
    return entries;
}
