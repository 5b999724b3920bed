// The chess pieces. Each kind generates its pseudo-legal moves on a board (whether the own king is
// left attacked is checked elsewhere); a piece never trusts its own row/col but looks itself up on
// the board first, because move execution does not maintain them.
#pragma once

#include <cstdint>
#include <memory>

#include "rules/move.h"

class CBoard;

enum PieceType : int32_t { kKing = 0, kQueen = 1, kRook = 2, kBishop = 3, kKnight = 4, kPawn = 5 };

class CPiece {
public:
    virtual ~CPiece() = default;

    // A new list of this piece's moves on `board`, in generation order; the base class has none.
    virtual std::unique_ptr<CMoveList> GetMoves(CBoard& board);

    int32_t x = 0;  // sprite position on the 800 x 600 screen
    int32_t y = 0;
    uint8_t colour = 0;  // 0 White, 1 Black
    PieceType type = kKing;
    bool forwardIsUp = false;  // this side's pawns advance toward row 7
    bool hasNotMoved = true;
    int32_t col = 0;  // where the piece was last found by GetMoves
    int32_t row = 0;

protected:
    explicit CPiece(PieceType pieceType) : type(pieceType) {}

    // Finds this piece on the board (row-major scan) and stores its square; false when absent.
    bool Locate(const CBoard& board);
    std::unique_ptr<CMove> NewMove() const;
    // A move of `distance` steps in direction `code`, destination walked from the path.
    std::unique_ptr<CMove> NewStepMove(int32_t code, int distance) const;
    void AddSlides(CBoard& board, CMoveList& list, const int* codes, int codeCount) const;
};

class CKing : public CPiece {
public:
    CKing() : CPiece(kKing) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard& board) override;
};

class CQueen : public CPiece {
public:
    CQueen() : CPiece(kQueen) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard& board) override;
};

class CRook : public CPiece {
public:
    CRook() : CPiece(kRook) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard& board) override;
};

class CBishop : public CPiece {
public:
    CBishop() : CPiece(kBishop) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard& board) override;
};

class CKnight : public CPiece {
public:
    CKnight() : CPiece(kKnight) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard& board) override;
};

class CPawn : public CPiece {
public:
    CPawn() : CPiece(kPawn) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard& board) override;
};

// A new piece of type 0..5 with the constructor's defaults (colour 0, forwardIsUp 0, hasNotMoved 1);
// null for any other type.
std::unique_ptr<CPiece> CreatePiece(int32_t type);

// A new piece of the same kind with every field of `piece` copied.
std::unique_ptr<CPiece> ClonePiece(const CPiece& piece);
