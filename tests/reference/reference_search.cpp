#include "tests/reference/reference_search.h"

#include "ai/evaluation.h"

namespace {

bool Holds(const CSearchSquare& square) { return square.type != CSearchBoard::kEmpty; }
bool HoldsColour(const CSearchSquare& square, uint8_t colour) { return Holds(square) && square.colour == colour; }
bool OnBoard(int row, int col) { return row >= 0 && row <= 7 && col >= 0 && col <= 7; }

// The search's way of making a move: the piece's four bytes go to the target unchanged and the
// origin's type becomes 99, its other bytes left as they were.
struct TrialMove {
    CSearchBoard& board;
    CSearchSquare& origin;
    CSearchSquare& target;
    CSearchSquare savedOrigin;
    CSearchSquare savedTarget;
    TrialMove(CSearchBoard& b, int fromRow, int fromCol, int toRow, int toCol)
        : board(b),
          origin(b.At(fromRow, fromCol)),
          target(b.At(toRow, toCol)),
          savedOrigin(origin),
          savedTarget(target) {
        target = origin;
        origin.type = CSearchBoard::kEmpty;
    }
    void Restore() {
        origin = savedOrigin;
        target = savedTarget;
    }
};

}  // namespace

void CTargetList::Add(int32_t col, int32_t row) {
    if (count >= static_cast<int32_t>(targets.size())) return;
    targets[count++] = std::make_unique<CTarget>(CTarget{col, row});
}

CReferenceSearch::CReferenceSearch(uint8_t computerColour, int searchDepth, uint32_t searchDeadline)
    : colour(computerColour), depth(searchDepth), deadline(searchDeadline) {}

SearchResult CReferenceSearch::Run(const CSearchBoard& board) {
    result = SearchResult{};
    CSearchBoard root;
    root.CopyFrom(board);
    result.value = SearchMax(root, depth, kRootBound);
    return result;
}

std::unique_ptr<CTargetList> CReferenceSearch::GenerateTargets(const CSearchSquare& square, int row, int col,
                                                               const CSearchBoard& board) const {
    if (square.type > 5) return nullptr;
    auto list = std::make_unique<CTargetList>();
    const uint8_t own = square.colour;
    auto slide = [&](std::initializer_list<int> dirs) {
        for (int dir : dirs) {
            for (int k = 1; k <= 7; ++k) {
                const int r = row + k * board.stepOffsets[dir].row;
                const int c = col + k * board.stepOffsets[dir].col;
                if (!OnBoard(r, c)) continue;
                const CSearchSquare& target = board.At(r, c);
                if (!Holds(target)) {
                    list->Add(c, r);
                    continue;
                }
                if (target.colour != own) list->Add(c, r);
                break;
            }
        }
    };
    auto jump = [&](const CBoardOffset* offsets) {
        for (int i = 0; i < 8; ++i) {
            const int r = row + offsets[i].row;
            const int c = col + offsets[i].col;
            if (OnBoard(r, c) && !HoldsColour(board.At(r, c), own)) list->Add(c, r);
        }
    };
    switch (square.type) {
        case 0: jump(board.stepOffsets); break;
        case 1: slide({0, 1, 2, 3, 4, 5, 6, 7}); break;
        case 2: slide({1, 3, 5, 7}); break;
        case 3: slide({0, 2, 4, 6}); break;
        case 4: jump(board.knightOffsets); break;
        case 5: {
            const int forward = square.forwardIsUp ? 1 : -1;
            const int r1 = row + forward;
            const int r2 = row + 2 * forward;
            if (square.hasNotMoved && OnBoard(r2, col) && !Holds(board.At(r1, col)) && !Holds(board.At(r2, col)))
                list->Add(col, r2);
            if (OnBoard(r1, col) && !Holds(board.At(r1, col))) list->Add(col, r1);
            for (int c : {col - 1, col + 1})
                if (OnBoard(r1, c) && Holds(board.At(r1, c)) && board.At(r1, c).colour != own) list->Add(c, r1);
            break;
        }
    }
    return list;
}

bool CReferenceSearch::IsInCheck(uint8_t side, const CSearchBoard& board) const {
    int kingRow = 0, kingCol = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (board.At(r, c).type == 0 && board.At(r, c).colour == side) {
                kingRow = r;
                kingCol = c;
            }
    const uint8_t other = side == 0 ? 1 : 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (!HoldsColour(board.At(r, c), other)) continue;
            auto list = GenerateTargets(board.At(r, c), r, c, board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i)
                if (list->targets[i]->row == kingRow && list->targets[i]->col == kingCol) return true;
        }
    }
    return false;
}

bool CReferenceSearch::IsMated(uint8_t side, CSearchBoard& board) const {
    bool hasOtherPiece = false;
    for (const CSearchSquare& square : board.squares)
        if (HoldsColour(square, side) && square.type != 0) hasOtherPiece = true;
    if (hasOtherPiece && !IsInCheck(side, board)) return false;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (!HoldsColour(board.At(r, c), side)) continue;
            auto list = GenerateTargets(board.At(r, c), r, c, board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                TrialMove trial(board, r, c, list->targets[i]->row, list->targets[i]->col);
                const bool attacked = IsInCheck(side, board);
                trial.Restore();
                if (!attacked) return false;
            }
        }
    }
    return true;
}

int32_t CReferenceSearch::Evaluate(CSearchBoard& board, uint8_t side) const {
    int32_t score[2];
    for (uint8_t scored : {0, 1}) {
        const uint8_t other = scored == 0 ? 1 : 0;
        int32_t material = 0;
        for (const CSearchSquare& square : board.squares)
            if (HoldsColour(square, scored) && square.type <= 5) material += kPieceValues[square.type];
        score[scored] = material;
        if (IsInCheck(other, board)) score[scored] += kCheckBonus;
        if (IsMated(other, board)) score[scored] += kMateBonus;
    }
    return side == 0 ? score[0] - score[1] : score[1] - score[0];
}

int32_t CReferenceSearch::SearchMax(CSearchBoard& board, int level, int32_t bound) {
    ++result.maxCalls;
    const int32_t e = Evaluate(board, colour);
    if (level <= 0) return e;
    int32_t best = kMaxStart;
    auto copy = std::make_unique<CSearchBoard>();
    copy->CopyFrom(board);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (!HoldsColour(copy->At(r, c), colour)) continue;
            auto list = GenerateTargets(copy->At(r, c), r, c, *copy);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                TrialMove move(*copy, r, c, list->targets[i]->row, list->targets[i]->col);
                if (IsInCheck(colour, *copy)) {
                    move.Restore();
                    continue;
                }
                const int32_t v = SearchMin(*copy, level - 1, best);
                if (v >= bound) {
                    move.Restore();
                    return v;
                }
                if (v > best) {
                    best = v;
                    if (level == depth) {
                        result.found = true;
                        result.fromRow = r;
                        result.fromCol = c;
                        result.toRow = list->targets[i]->row;
                        result.toCol = list->targets[i]->col;
                    }
                }
                move.Restore();
            }
        }
    }
    return best;
}

int32_t CReferenceSearch::SearchMin(CSearchBoard& board, int level, int32_t bound) {
    ++result.minCalls;
    const int32_t e = Evaluate(board, colour);
    if (level <= 0) return e;
    if (DeadlinePassed(deadline)) return e;
    int32_t best = kMinStart;
    const uint8_t opponent = colour == 0 ? 1 : 0;
    auto copy = std::make_unique<CSearchBoard>();
    copy->CopyFrom(board);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (!HoldsColour(copy->At(r, c), opponent)) continue;
            auto list = GenerateTargets(copy->At(r, c), r, c, *copy);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                TrialMove move(*copy, r, c, list->targets[i]->row, list->targets[i]->col);
                if (IsInCheck(opponent, *copy)) {
                    move.Restore();
                    continue;
                }
                const int32_t v = SearchMax(*copy, level - 1, best);
                if (v <= bound) {
                    move.Restore();
                    return v;
                }
                if (v <= best) best = v;
                move.Restore();
            }
        }
    }
    return best;
}

std::string DescribeResult(const SearchResult& r) {
    std::string text = r.found ? "from " + std::to_string(r.fromRow) + "," + std::to_string(r.fromCol) + " to " +
                                     std::to_string(r.toRow) + "," + std::to_string(r.toCol)
                               : std::string("no move");
    return text + " value " + std::to_string(r.value) + " max " + std::to_string(r.maxCalls) + " min " +
           std::to_string(r.minCalls);
}
