/*
 * Generates each piece kind's pseudo-legal moves as step paths. Every GetMoves first runs Locate
 * to refresh row and col from the board, then builds moves from that square with NewMove and
 * NewStepMove. Sliding pieces share AddSlides, while king, knight and pawn test their squares
 * directly. CreatePiece maps a type number to a new piece, and ClonePiece copies one field by
 * field.
 */
#include "rules/pieces.h"

#include "rules/board.h"

// Callers treat a null list as no moves.
std::unique_ptr<CMoveList> CPiece::GetMoves(CBoard&) { return nullptr; }

bool CPiece::Locate(const CBoard& board) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Pieces are matched by address, so two pieces with equal fields are still told apart.
            if (board.squares[r][c].piece.get() == this) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

std::unique_ptr<CMove> CPiece::NewMove() const {
    auto move = std::make_unique<CMove>();
    move->fromRow = row;
    move->fromCol = col;
    return move;
}

std::unique_ptr<CMove> CPiece::NewStepMove(int32_t code, int distance) const {
    auto move = NewMove();
    // Example: code 3 and distance 2 give steps {3, 3}, which ComputeDestination walks to two rows
    // on.
    for (int i = 0; i < distance; ++i) move->AddStep(code);
    move->ComputeDestination();
    return move;
}

void CPiece::AddSlides(CBoard& board, CMoveList& list, const int* codes, int codeCount) const {
    for (int i = 0; i < codeCount; ++i) {
        const int code = codes[i];
        const auto& offset = board.stepOffsets[code];
        // k runs 1..7, the longest possible ride; once a square is off the board every further one
        // is too, so continue only idles out.
        for (int k = 1; k <= 7; ++k) {
            const int r = row + k * offset.row;
            const int c = col + k * offset.col;
            if (!IsOnBoard(r, c)) continue;
            const CPiece* target = board.squares[r][c].piece.get();
            if (!target) {
                list.Add(NewStepMove(code, k));
                continue;
            }
            // The first occupied square ends the ride: an enemy there is a capture, and an own
            // piece is not a move.
            if (target->colour != colour) list.Add(NewStepMove(code, k));
            break;
        }
    }
}

std::unique_ptr<CMoveList> CQueen::GetMoves(CBoard& board) {
    auto list = std::make_unique<CMoveList>();
    static constexpr int kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7};
    if (Locate(board)) AddSlides(board, *list, kCodes, 8);
    return list;
}

std::unique_ptr<CMoveList> CRook::GetMoves(CBoard& board) {
    auto list = std::make_unique<CMoveList>();
    // Codes 1, 3, 5 and 7 change only a row or a column; the bishop's even codes change both.
    static constexpr int kCodes[] = {1, 3, 5, 7};
    if (Locate(board)) AddSlides(board, *list, kCodes, 4);
    return list;
}

std::unique_ptr<CMoveList> CBishop::GetMoves(CBoard& board) {
    auto list = std::make_unique<CMoveList>();
    static constexpr int kCodes[] = {0, 2, 4, 6};
    if (Locate(board)) AddSlides(board, *list, kCodes, 4);
    return list;
}

std::unique_ptr<CMoveList> CKing::GetMoves(CBoard& board) {
    auto list = std::make_unique<CMoveList>();
    if (!Locate(board)) return list;
    for (int code = 0; code < 8; ++code) {
        // stepOffsets[code] matches direction code `code`, so NewStepMove walks to this same
        // square.
        const int r = row + board.stepOffsets[code].row;
        const int c = col + board.stepOffsets[code].col;
        if (!IsOnBoard(r, c)) continue;
        const CPiece* target = board.squares[r][c].piece.get();
        if (target && target->colour == colour) continue;
        list->Add(NewStepMove(code, 1));
    }
    if (!hasNotMoved) return list;

    // Castling looks only at the rook's flag and the empty squares; attacked squares are not
    // tested, so the king may castle out of, through or into check.
    auto isEmpty = [&](int c) { return IsOnBoard(row, c) && !board.squares[row][c].piece; };
    auto unmovedRookAt = [&](int c) {
        const CPiece* piece = board.squares[row][c].piece.get();
        return piece && piece->type == kRook && piece->hasNotMoved;
    };
    auto addCastling = [&](int toCol) {
        auto move = NewMove();
        move->special = true;
        move->toRow = row;
        move->toCol = toCol;
        list->Add(std::move(move));
    };
    // Example: a king on column 3 castles king-side when columns 4, 5 and 6 are empty, landing on
    // 5; queen-side it needs columns 2 and 1 empty and lands on 1.
    if (unmovedRookAt(7) && isEmpty(col + 1) && isEmpty(col + 2) && isEmpty(6)) addCastling(col + 2);
    if (unmovedRookAt(0) && isEmpty(col - 1) && isEmpty(col - 2) && isEmpty(1)) addCastling(col - 2);
    return list;
}

std::unique_ptr<CMoveList> CKnight::GetMoves(CBoard& board) {
    auto list = std::make_unique<CMoveList>();
    if (!Locate(board)) return list;
    for (int i = 0; i < 8; ++i) {
        const int r = row + board.knightOffsets[i].row;
        const int c = col + board.knightOffsets[i].col;
        if (!IsOnBoard(r, c)) continue;
        const CPiece* target = board.squares[r][c].piece.get();
        if (target && target->colour == colour) continue;
        // The single step holds the jump's table index, not a direction code, so the destination
        // is set directly instead of walked.
        auto move = NewMove();
        move->AddStep(i);
        move->toRow = r;
        move->toCol = c;
        list->Add(std::move(move));
    }
    return list;
}

std::unique_ptr<CMoveList> CPawn::GetMoves(CBoard& board) {
    auto list = std::make_unique<CMoveList>();
    if (!Locate(board)) return list;
    // Code 3 is one row on and code 7 one row back, matching dr for each direction.
    const int forward = forwardIsUp ? 3 : 7;
    const int dr = forwardIsUp ? 1 : -1;
    auto isEmpty = [&](int r, int c) { return !board.squares[r][c].piece; };

    // The far square is bounds-tested first, and the square between lies on the board whenever the
    // far one does, so isEmpty, which has no bounds test, is only reached for on-board squares.
    if (hasNotMoved && IsOnBoard(row + 2 * dr, col) && isEmpty(row + dr, col) && isEmpty(row + 2 * dr, col))
        list->Add(NewStepMove(forward, 2));
    if (IsOnBoard(row + dr, col) && isEmpty(row + dr, col)) list->Add(NewStepMove(forward, 1));

    // Captures only: a pawn never moves diagonally onto an empty square.
    const int captureCodes[2] = {forwardIsUp ? 4 : 6, forwardIsUp ? 2 : 0};
    for (int code : captureCodes) {
        const int r = row + kDirectionRowChange[code];
        const int c = col + kDirectionColChange[code];
        if (!IsOnBoard(r, c)) continue;
        const CPiece* target = board.squares[r][c].piece.get();
        if (target && target->colour != colour) list->Add(NewStepMove(code, 1));
    }
    return list;
}

std::unique_ptr<CPiece> CreatePiece(int32_t type) {
    switch (type) {
        case kKing: return std::make_unique<CKing>();
        case kQueen: return std::make_unique<CQueen>();
        case kRook: return std::make_unique<CRook>();
        case kBishop: return std::make_unique<CBishop>();
        case kKnight: return std::make_unique<CKnight>();
        case kPawn: return std::make_unique<CPawn>();
        // Unknown types give null, which PromotePawn turns into a refusal and CopyFrom into an
        // empty square.
        default: return nullptr;
    }
}

std::unique_ptr<CPiece> ClonePiece(const CPiece& piece) {
    auto copy = CreatePiece(piece.type);
    if (!copy) return nullptr;
    copy->x = piece.x;
    copy->y = piece.y;
    copy->colour = piece.colour;
    copy->forwardIsUp = piece.forwardIsUp;
    copy->hasNotMoved = piece.hasNotMoved;
    copy->col = piece.col;
    copy->row = piece.row;
    return copy;
}
