#include "saves/pgn_replay.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#include "rules/apply_move.h"
#include "rules/board.h"
#include "rules/check.h"
#include "rules/pieces.h"
#include "saves/fen.h"
#include "saves/save_names.h"

namespace pgn {

bool IsCastling(const CBoard& board, const CMove& move) {
    const CPiece* piece = board.PieceAt(move.fromRow, move.fromCol);
    return piece && piece->type == kKing && move.special == 1;
}

// The FEN line's fields, split at spaces as the FEN reader splits them.
std::vector<std::string_view> FenFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const size_t end = std::min(line.find(' ', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

std::string Replay::Start(const std::string& fen) {
    if (fen.empty()) {
        board.SetUpPieces(1);
        return {};
    }
    const FenRead read = ReadFen(fen);
    if (!read) return "the FEN tag cannot start a game: " + read.error;
    PlaceSavedPieces(SavedGameFromFen(*read.position, {}, {}, 1), board);
    turn = read.position->turn;
    const std::vector<std::string_view> fields = FenFields(fen);  // the six the reader has checked
    std::from_chars(fields[5].data(), fields[5].data() + fields[5].size(), number);
    const std::string_view passed = fields[3];
    if (passed != "-") {
        // The square a pawn has just passed: under this game's rules any enemy piece ending its
        // move there takes that pawn, so the target is kept, when a double step can explain it.
        const int col = ColOfFile(passed[0]);
        const int passedRow = RowOfRank(passed[1]);
        const uint8_t pawnColour = passedRow == 5 ? 0 : 1;  // White's pawns pass rank 3
        const int step = pawnColour == 0 ? -1 : 1;
        const CPiece* pawn = board.PieceAt(passedRow + step, col);
        if (turn == pawnColour || !pawn || pawn->type != kPawn || pawn->colour != pawnColour ||
            board.PieceAt(passedRow, col) || board.PieceAt(passedRow - step, col)) {
            return "the FEN tag's en-passant square " + std::string(passed) + " follows no double step of a " +
                   (pawnColour == 0 ? "white" : "black") + " pawn";
        }
        board.enPassantRow = passedRow + step;
        board.enPassantCol = col;
    }
    const uint8_t other = !turn;
    if (IsInCheck(other, board)) {
        return std::string("the FEN tag's position has ") + kColourNames[other] + " in check with " +
               kColourNames[turn] + " to move";
    }
    over = IsCheckmated(turn, board);
    return {};
}

std::vector<CMove> Replay::LegalMoves() {
    std::vector<CMove> legal;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            CPiece* piece = board.PieceAt(r, c);
            if (!piece || piece->colour != turn) continue;
            const auto list = piece->GetMoves(board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                const CMove& move = *list->moves[i];
                if (!LeavesKingInCheck(board, piece, r, c, move.toRow, move.toCol)) legal.push_back(move);
            }
        }
    }
    return legal;
}

bool Replay::Promotes(const CMove& move) const {
    const CPiece* piece = board.PieceAt(move.fromRow, move.fromCol);
    return piece && piece->type == kPawn && move.toRow == (piece->forwardIsUp ? 7 : 0);
}

// The start square's file, rank or both, as far as needed to tell the move from another legal
// move of the same kind of piece onto the same square: the file when it differs from all of
// theirs, else the rank when that does, else both.
std::string Replay::Disambiguation(const CMove& move, int32_t type, const std::vector<CMove>& legal) const {
    bool others = false, sameFile = false, sameRank = false;
    for (const CMove& other : legal) {
        if (other.toRow != move.toRow || other.toCol != move.toCol) continue;
        if (other.fromRow == move.fromRow && other.fromCol == move.fromCol) continue;
        const CPiece* piece = board.PieceAt(other.fromRow, other.fromCol);
        if (!piece || piece->type != type || IsCastling(board, other)) continue;
        others = true;
        sameFile |= other.fromCol == move.fromCol;
        sameRank |= other.fromRow == move.fromRow;
    }
    if (!others) return {};
    if (!sameFile) return {FileOf(move.fromCol)};
    if (!sameRank) return {RankOf(move.fromRow)};
    return SquareName(move.fromRow, move.fromCol);
}

// The rules let the king castle out of check and across an attacked square; standard chess lets
// it do neither. Into check it cannot go under either.
std::string Replay::CastlingComment(const CMove& move) {
    CPiece* king = board.PieceAt(move.fromRow, move.fromCol);
    const int crossedCol = (move.fromCol + move.toCol) / 2;
    const bool outOfCheck = IsInCheck(turn, board);
    const bool across = LeavesKingInCheck(board, king, move.fromRow, move.fromCol, move.fromRow, crossedCol);
    if (!outOfCheck && !across) return {};
    std::string comment = "castles ";
    if (outOfCheck) comment += "out of check";
    if (outOfCheck && across) comment += " and ";
    if (across) comment += "across the attacked square " + SquareName(move.fromRow, crossedCol);
    return comment + ", which standard chess does not allow";
}

PlayedMove Replay::Play(const CMove& move, int32_t promotion, const std::vector<CMove>& legal) {
    PlayedMove played;
    CPiece& mover = *board.PieceAt(move.fromRow, move.fromCol);
    const int32_t type = mover.type;
    if (IsCastling(board, move)) {
        played.san = CastlesQueenSide(move) ? "O-O-O" : "O-O";
        played.comment = CastlingComment(move);
        ApplyMove(board, move);
    } else {
        const bool standing = board.PieceAt(move.toRow, move.toCol) != nullptr;  // never one of the mover's
        const std::string from = type == kPawn ? std::string() : Disambiguation(move, type, legal);
        const std::string passedPawn = SquareName(board.enPassantRow, board.enPassantCol);
        // ApplyMove takes a double-stepped pawn before anything else; taking it first here tells
        // whether it was taken, and ApplyMove then finds the target cleared.
        const bool tookPassed = TakeDoubleSteppedPawn(board, move, mover);
        ApplyMove(board, move);
        if (promotion != kNoPromotion) PromotePawn(board, move.toRow, move.toCol, promotion);

        const bool capture = standing || tookPassed;
        if (type == kPawn) {
            if (capture) played.san = {FileOf(move.fromCol), 'x'};
        } else {
            played.san = kPieceLetters[type] + from + (capture ? "x" : "");
        }
        played.san += SquareName(move.toRow, move.toCol);
        if (promotion != kNoPromotion) played.san += std::string("=") + kPieceLetters[promotion];
        if (tookPassed) {
            // A pawn here steps diagonally only onto an occupied square, so its capture on the
            // passed square is never standard en passant (a step onto the empty square right after
            // the double step); no other piece takes en passant at all.
            played.comment = std::string(standing ? "also takes" : "takes") + " the pawn on " + passedPawn +
                             " on the square it passed, which standard en passant " +
                             (type == kPawn ? "would not allow here" : "allows a pawn alone");
        }
    }

    const uint8_t next = !turn;
    if (IsCheckmated(next, board)) {
        played.san += '#';
        over = true;
        if (!IsInCheck(next, board)) {
            if (!played.comment.empty()) played.comment += "; ";
            played.comment += std::string(kColourNames[next]) +
                              " cannot move and is not in check: a loss here, stalemate and a draw in standard "
                              "chess";
        }
    } else if (IsInCheck(next, board)) {
        played.san += '+';
    }
    if (turn == 1) ++number;
    turn = next;
    return played;
}

// The legal move with the squares of `move`; none when it is not legal.
const CMove* FindLegal(const std::vector<CMove>& legal, const CMove& move) {
    for (const CMove& candidate : legal) {
        if (candidate.fromRow == move.fromRow && candidate.fromCol == move.fromCol && candidate.toRow == move.toRow &&
            candidate.toCol == move.toCol) {
            return &candidate;
        }
    }
    return nullptr;
}

SavedGame PositionOf(const Replay& replay) {
    SavedGame position;
    position.turn = replay.turn;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = replay.board.PieceAt(r, c);
            if (piece) position.pieces.push_back({r, c, piece->colour, piece->type, piece->hasNotMoved});
        }
    }
    return position;
}

std::string ResultProblem(std::string_view result) {
    if (result == "1/2-1/2") return "this game has no draws: 1/2-1/2 cannot be its result";
    return "the result " + QuotedName(result) + " is none of 1-0, 0-1 and *";
}

bool IsTagName(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

bool IsReservedTag(std::string_view name) {
    for (const char* reserved : kReservedTags)
        if (name == reserved) return true;
    return false;
}

bool HasControlCharacter(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

std::string TagProblem(const PgnGame& game) {
    if (!IsResult(game.result)) return ResultProblem(game.result);
    const std::pair<const char*, const std::string*> fields[] = {
        {"Event", &game.event}, {"Site", &game.site},   {"Date", &game.date},    {"Round", &game.round},
        {"White", &game.white}, {"Black", &game.black}, {"FEN", &game.startFen},
    };
    for (const auto& [name, value] : fields) {
        if (HasControlCharacter(*value)) return std::string("the ") + name + " tag holds a control character";
    }
    std::set<std::string_view> names;
    for (const PgnTag& tag : game.otherTags) {
        if (!IsTagName(tag.name))
            return "the tag name " + QuotedName(tag.name) + " is not a letter and then letters, digits or _";
        if (IsReservedTag(tag.name)) return "the tag " + tag.name + " is one of the record's own";
        if (!names.insert(tag.name).second) return "the tag " + tag.name + " is given twice";
        if (HasControlCharacter(tag.value)) return "the " + tag.name + " tag holds a control character";
    }
    return {};
}

}  // namespace pgn
