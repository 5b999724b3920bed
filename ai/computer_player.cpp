#include "ai/computer_player.h"

#include <cstdlib>

#include "core/tick.h"

namespace {

constexpr int kForwardUp = 3;    // direction code row + 1
constexpr int kForwardDown = 7;  // direction code row - 1

}  // namespace

CComputerPlayer::CComputerPlayer(CAnimationClocks& clocks, uint8_t playerColour, uint8_t playerSide,
                                 const char* playerName, int32_t playerSkill)
    : CPlayer(clocks, playerColour, playerSide, playerName), depth(DepthForSkill(playerSkill)) {
    skill = static_cast<PlayerKind>(playerSkill);  // 1 to 3, or a saved file's checked value
    selCol = 0;
    selRow = 0;
    moving = false;
}

int CComputerPlayer::DepthForSkill(int32_t playerSkill) {
    if (playerSkill <= 1) return 2;
    if (playerSkill == 2) return 4;
    return 6;
}

bool CComputerPlayer::MakeMove(CBoard& board, CMouse*) {
    if (AdvanceMove(move, board)) return true;
    if (moving) return false;
    selCol = 0;
    selRow = 0;
    if (openingPending) {
        PlayOpeningBook(board);
        return false;
    }
    ChooseMove(board);
    return false;
}

void CComputerPlayer::PlayOpeningBook(const CBoard& board) {
    std::srand(Tick::Now());
    openingPending = false;
    const int choice = std::rand() % 3;
    // Each choice tests one square of the top side's back rows: holding one of our pieces means
    // we are the side at the top, advancing toward row 7.
    static constexpr int kTestRow[3] = {1, 1, 0};
    static constexpr int kTestCol[3] = {3, 4, 4};
    const CPiece* tested = board.PieceAt(kTestRow[choice], kTestCol[choice]);
    const bool top = tested && tested->colour == colour;
    move = CMove{};
    if (choice < 2) {
        // The two-square advance of the pawn in front of the king (column 3) or queen (column 4).
        const int col = kTestCol[choice];
        move.fromRow = top ? 1 : 6;
        move.fromCol = col;
        move.AddStep(top ? kForwardUp : kForwardDown);
        move.AddStep(top ? kForwardUp : kForwardDown);
        move.ComputeDestination();
    } else {
        // The knight of column 6 jumps toward the edge. Its one step entry is the book's own code,
        // not the jump's table index; a knight is placed on its destination directly, so only the
        // destination counts.
        move.fromRow = top ? 0 : 7;
        move.fromCol = 6;
        move.AddStep(top ? kForwardUp : kForwardDown);
        move.toRow = top ? 2 : 5;
        move.toCol = 7;
    }
    moving = true;
}

void CComputerPlayer::ChooseMove(CBoard& board) {
    CSearchBoard copy;
    copy.CopyFrom(board);
    deadline = Tick::Now() + kSearchTimeLimitMs;
    CSearch search(copy, colour, depth, deadline);
    lastSearch = search.Run();
    if (!lastSearch.found) return;
    selRow = lastSearch.fromRow;
    selCol = lastSearch.fromCol;
    // The search knows only squares; the real move brings its step path and castling flag. A
    // stale path from an earlier move must never be replayed, so nothing starts without a match.
    CMove chosen;
    if (!FindGeneratedMove(board, lastSearch.fromRow, lastSearch.fromCol, lastSearch.toRow, lastSearch.toCol, chosen))
        return;
    move.CopyFrom(chosen);
    moving = true;
}

bool CComputerPlayer::FindGeneratedMove(CBoard& board, int fromRow, int fromCol, int toRow, int toCol, CMove& out) {
    if (!IsOnBoard(fromRow, fromCol)) return false;
    CPiece* piece = board.PieceAt(fromRow, fromCol);
    if (!piece) return false;
    auto list = piece->GetMoves(board);
    if (!list) return false;
    bool found = false;
    for (int i = 0; i < list->count; ++i) {
        const CMove& generated = *list->moves[i];
        if (generated.toRow == toRow && generated.toCol == toCol) {
            out.CopyFrom(generated);
            found = true;
        }
    }
    return found;
}
