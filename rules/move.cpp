/*
 * Builds and copies move paths and stores generated moves, keeping indexes inside the fixed
 * arrays.
 */
#include "rules/move.h"

#include <algorithm>

void CMove::CopyFrom(const CMove& other) {
    special = other.special;
    fromRow = other.fromRow;
    fromCol = other.fromCol;
    toRow = other.toRow;
    toCol = other.toCol;
    // Clamping keeps copy_n within the 16-entry array even for an out-of-range count.
    stepCount = std::clamp(other.stepCount, 0, kMaxSteps);
    std::copy_n(other.steps, stepCount, steps);
}

void CMove::AddStep(int32_t code) {
    if (stepCount < 0 || stepCount >= kMaxSteps) return;
    steps[stepCount++] = code;
}

void CMove::ComputeDestination() {
    toRow = fromRow;
    toCol = fromCol;
    for (int i = 0; i < stepCount && i < kMaxSteps; ++i) {
        int code = steps[i];
        // Codes outside 0..7 are skipped; a knight's jump index would be read as a direction.
        if (code < 0 || code > 7) continue;
        toRow += kDirectionRowChange[code];
        toCol += kDirectionColChange[code];
    }
}

int32_t CMoveList::Add(std::unique_ptr<CMove> move) {
    // When the list is full, the move is dropped and destroyed with its pointer.
    if (count >= kCapacity) return count;
    moves[count++] = std::move(move);
    return count;
}

void CMoveList::FreeMoves() {
    for (auto& move : moves) move.reset();
    count = 0;
}
