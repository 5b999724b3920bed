// The computer's choice of move: a fixed-depth alpha-beta search in which each level passes only
// its own best value down as the bound of the level below. The tree is fixed by the move order
// (pieces in row-major order, each piece's targets in generation order), the start values
// -90000000 and 10000, the >= and <= cut tests and the root keeping only strictly better values;
// this implementation walks exactly that tree, node for node, on a compact board with in-place
// make and unmake and no allocation per node.
#pragma once

#include <cstdint>

#include "ai/compact_board.h"
#include "ai/king_lines.h"
#include "ai/search_board.h"

// What one search found, and how much it did.
struct SearchResult {
    bool found = false;  // false when the computer had no legal move
    int fromRow = -1, fromCol = -1;
    int toRow = -1, toCol = -1;
    int32_t value = 0;      // the root's value (-90000000 without a legal move)
    uint64_t maxCalls = 0;  // SearchMax calls, the root included
    uint64_t minCalls = 0;  // SearchMin calls
};

inline constexpr int32_t kMaxStart = -90000000;   // a maximising node's value before any move
inline constexpr int32_t kMinStart = 10000;       // a minimising node's value before any reply
inline constexpr int32_t kRootBound = 999999999;  // the root's bound, which never cuts

// How long one search may deepen; after that every minimising node answers with its static value.
inline constexpr uint32_t kSearchTimeLimitMs = 900000;

// True once the tick source has passed `deadline`. Compared as a signed distance so that a
// deadline set shortly before the millisecond counter wraps is not taken as long past.
bool DeadlinePassed(uint32_t deadline);

class CSearch {
public:
    // `colour` is the computer's colour (the side to move at the root), `depth` the root depth.
    CSearch(const CSearchBoard& board, uint8_t colour, int depth, uint32_t deadline);

    SearchResult Run();

    // The two halves of the search on the working board; each calls the other with depth - 1.
    int32_t SearchMax(int depth, int32_t bound);
    int32_t SearchMin(int depth, int32_t bound);

private:
    // The halves with what the parent already knows: whether the side to move is in check and
    // whether the other side is. Below the root the side that has just moved never is.
    int32_t SearchMaxNode(int depth, int32_t bound, bool inCheck, bool opponentInCheck);
    int32_t SearchMinNode(int depth, int32_t bound, bool inCheck, bool computerInCheck);
    template <class Visit>
    bool PlayEachMove(uint8_t mover, bool inCheck, bool defenderInCheck, Visit&& visit);
    // SearchMin one ply above the leaves, once past its deadline test.
    int32_t SearchLeafReplies(int32_t bound, bool inCheck, bool computerInCheck);
    // What the leaf replies need of the position one ply above, kept by a maximising node two
    // plies above the leaves for all its children. A child's move from `from` to `to` changes the
    // targets of an opponent piece only when it empties or fills a square the piece reaches (its
    // targets, with its own pieces in the way and a pawn's steps counted), and what a king's lines
    // hold only when it touches the squares watched for that king.
    struct ReplyTargets {
        bool ready = false;
        uint64_t moved = 0;  // the squares of the child's move
        int movedTo = 0;
        uint64_t targets[64];
        uint64_t reach[64];
        int ourKing = 0;
        int theirKing = 0;
        uint64_t pinned = 0;   // opponent pieces alone between their king and a computer slider
        uint64_t openers = 0;  // opponent pieces alone between the computer's king and an opponent slider
        CheckSquares checks;   // where each opponent piece would attack the computer's king from
        // The squares a child's move must leave alone for the three above to hold: what the
        // computer king's lines reach and the stretches to the sliders on the kings' lines.
        uint64_t ourWatch = 0;
        uint64_t theirWatch = 0;
        // For a child out of check whose move kept the opponent king's lines: a piece other than
        // a king that the move did not reach keeps its legal replies, how many, and the most any
        // of them takes; whether none of them attacks the computer's king holds as well when the
        // move kept the computer king's lines.
        uint64_t legal[64];
        uint8_t quiet[64];
        uint8_t count[64];
        int32_t largest[64];
    };
    void KeepReplyTargets();
    uint64_t ReplyTargetsOf(int from) const;
    bool OurKingKept(int ourKing) const;
    bool TheirKingKept(int theirKing) const;
    int32_t EvaluateLeaf(bool computerInCheck);
    int32_t LargestCapture(uint64_t squares) const;
    uint64_t ReachingBound(int32_t margin) const;
    // The deadline test of the minimising nodes. Reading the clock costs more than most nodes, so
    // it is read at the first node and then every kNodesPerClockRead nodes (well under a
    // millisecond apart); once past, the deadline stays past.
    bool PastDeadline();
    static constexpr uint32_t kNodesPerClockRead = 1024;
    bool MoverLeftInCheck(uint8_t mover, int from, int to, bool wasInCheck);

    CCompactBoard board;
    uint8_t colour;
    uint8_t opponent;
    int rootDepth;
    uint32_t deadline;
    uint32_t nodesToClockRead = 1;
    bool pastDeadline = false;
    ReplyTargets replies;
    SearchResult result;
};
