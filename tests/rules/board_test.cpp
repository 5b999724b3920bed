/*
 * Checks the board of the rules layer: what a new board holds, the starting setup for either side
 * value, where tiles and piece sprites land on screen, how a screen point is matched to a tile,
 * and that moving, removing and copying touch only what they should. Positions are read back
 * through PieceAt or the fixture's BoardToText, whose first text line is row 0, with uppercase
 * letters for colour 0 and lowercase for colour 1.
 */
#include <gtest/gtest.h>

#include "rules/board.h"
#include "tests/support/rules/board_fixture.h"

TEST(Board, NewBoardIsEmptyWithItsTables) {
    CBoard board;
    EXPECT_EQ(board.originX, 0);
    EXPECT_EQ(board.enPassantRow, -1);
    EXPECT_EQ(board.enPassantCol, -1);
    for (const auto& row : board.squares)
        for (const auto& square : row) {
            EXPECT_EQ(square.piece, nullptr);
            EXPECT_EQ(square.highlighted, 0);
            EXPECT_EQ(square.x, 0);
        }
    // Each pair is {col, row}, with rows growing downward. Index 0 is one column right and one row
    // up, and the indices turn clockwise through the eight neighbours, which is the order the move
    // codes of the move tests walk.
    const CBoardOffset steps[8] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    // The knight's eight jumps, also as {col, row}, start at two columns right and one row up and
    // likewise turn clockwise.
    const CBoardOffset jumps[8] = {{2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(board.stepOffsets[i].col, steps[i].col) << i;
        EXPECT_EQ(board.stepOffsets[i].row, steps[i].row) << i;
        EXPECT_EQ(board.knightOffsets[i].col, jumps[i].col) << i;
        EXPECT_EQ(board.knightOffsets[i].row, jumps[i].row) << i;
    }
}

// With side 1 the colour-1 pieces fill rows 0 and 1 and are the ones with forwardIsUp set; the
// king stands on column 3 and the queen on column 4.
TEST(Board, StartingPositionPutsKingsOnColumnThree) {
    CBoard board;
    board.SetUpPieces(1);
    EXPECT_EQ(BoardToText(board),
              "rnbkqbnr\n"
              "pppppppp\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "PPPPPPPP\n"
              "RNBKQBNR\n");
    for (int c = 0; c < 8; ++c) {
        for (int r : {0, 1}) {
            EXPECT_EQ(board.PieceAt(r, c)->forwardIsUp, 1);
            EXPECT_EQ(board.PieceAt(r, c)->hasNotMoved, 1);
        }
        for (int r : {6, 7}) EXPECT_EQ(board.PieceAt(r, c)->forwardIsUp, 0);
    }
}

TEST(Board, SideZeroPutsWhiteOnTop) {
    CBoard board;
    board.SetUpPieces(0);
    EXPECT_EQ(board.PieceAt(0, 3)->colour, 0);
    EXPECT_EQ(board.PieceAt(0, 3)->forwardIsUp, 1);
    EXPECT_EQ(board.PieceAt(7, 3)->colour, 1);
}

TEST(Board, TilesAndSpritesFollowTheIsometricGeometry) {
    CBoard board;
    board.originX = 10;
    board.originY = -20;
    board.SetUpPieces(1);
    struct Case {
        int row, col, x, y;
    };
    // A tile starts at (45 + originX, 292 + originY); each row adds 45 to x and 22 to y, and each
    // column adds 47 to x and -23 to y. For (7, 7): x = 55 + 315 + 329 = 699 and y = 272 + 154 -
    // 161 = 265. A sprite sits 12 right of its tile and 54 above it.
    for (const Case& c : {Case{0, 0, 55, 272}, Case{7, 0, 370, 426}, Case{0, 7, 384, 111}, Case{7, 7, 699, 265}}) {
        EXPECT_EQ(board.squares[c.row][c.col].x, c.x) << c.row << "," << c.col;
        EXPECT_EQ(board.squares[c.row][c.col].y, c.y) << c.row << "," << c.col;
        EXPECT_EQ(board.PieceAt(c.row, c.col)->x, c.x + 12);
        EXPECT_EQ(board.PieceAt(c.row, c.col)->y, c.y - 54);
    }
}

TEST(Board, TileIsHitStrictlyInsideItsArea) {
    // The area of a tile at (100, 200) runs from (106, 206) to (190, 239), edges outside.
    constexpr CTilePoint kTile{100, 200};
    struct Case {
        int32_t x, y;
        bool hit;
        const char* where;
    };
    const Case cases[] = {
        {106, 222, false, "on the left edge"},
        {107, 222, true, "just inside the left edge"},
        {189, 222, true, "just inside the right edge"},
        {190, 222, false, "on the right edge"},
        {146, 206, false, "on the top edge"},
        {146, 207, true, "just inside the top edge"},
        {146, 238, true, "just inside the bottom edge"},
        {146, 239, false, "on the bottom edge"},
        {107, 207, true, "the top-left corner inside"},
        {106, 206, false, "the top-left corner"},
        {189, 238, true, "the bottom-right corner inside"},
        {190, 239, false, "the bottom-right corner"},
        {146, 222, true, "the centre"},
        {100, 200, false, "the tile's position"},
    };
    for (const Case& c : cases) EXPECT_EQ(TileContains(kTile, c.x, c.y), c.hit) << c.where;
    // The centre is the tile position plus (46, 22).
    EXPECT_EQ(TileCentre(kTile).x, 146);
    EXPECT_EQ(TileCentre(kTile).y, 222);
}

// With the pieces cleared only the tiles matter; each tile's centre must fall inside its own area
// and no other, so neighbouring areas never overlap at a centre.
TEST(Board, EachTilesCentreHitsThatTileAlone) {
    CBoard board;
    board.ClearPieces();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const CTilePoint centre = TileCentre(board.squares[r][c].Tile());
            int hits = 0;
            for (const auto& row : board.squares)
                for (const CBoardSquare& square : row) hits += TileContains(square.Tile(), centre.x, centre.y);
            EXPECT_EQ(hits, 1) << r << "," << c;
            EXPECT_TRUE(TileContains(board.squares[r][c].Tile(), centre.x, centre.y)) << r << "," << c;
        }
}

TEST(Board, ShiftMovesTilesAndStandingPieces) {
    CBoard board;
    board.SetUpPieces(1);
    board.Shift(5, -7);
    // Before the shift, tile (3, 3) has x = 45 + 3·45 + 3·47 and y = 292 + 3·22 - 3·23; the shift
    // adds (5, -7) to tiles and sprites alike.
    EXPECT_EQ(board.squares[3][3].x, 45 + 135 + 141 + 5);
    EXPECT_EQ(board.squares[3][3].y, 292 + 66 - 69 - 7);
    EXPECT_EQ(board.PieceAt(0, 0)->x, 45 + 12 + 5);
    EXPECT_EQ(board.PieceAt(0, 0)->y, 292 - 54 - 7);
    // Setting up again recomputes from the origin, dropping the shift.
    board.ClearPieces();
    EXPECT_EQ(board.squares[0][0].x, 45);
    EXPECT_EQ(board.PieceAt(0, 0), nullptr);
}

TEST(Board, RemovePieceEmptiesOnlyThatSquare) {
    CBoard board;
    board.SetUpPieces(1);
    board.RemovePiece(board.squares[6][2]);
    board.RemovePiece(3, 3);  // already empty: nothing happens
    EXPECT_EQ(board.PieceAt(6, 2), nullptr);
    EXPECT_NE(board.PieceAt(6, 1), nullptr);
}

// PlaceSprite puts a piece's sprite back at its tile plus (12, -54), whatever the sprite
// coordinates were before.
TEST(Board, PlaceSpriteSnapsAMovedSprite) {
    CBoard board;
    board.SetUpPieces(1);
    board.PieceAt(7, 3)->x = 0;
    board.PieceAt(7, 3)->y = 0;
    board.PlaceSprite(7, 3);
    board.PlaceSprite(4, 4);  // empty square: no effect, no fault
    EXPECT_EQ(board.PieceAt(7, 3)->x, board.squares[7][3].x + 12);
    EXPECT_EQ(board.PieceAt(7, 3)->y, board.squares[7][3].y - 54);
}

// CopyFrom gives the copy its own piece objects with the same flags and the same en-passant
// square, so removing a piece from the copy leaves the original board whole.
TEST(Board, CopyIsIndependent) {
    CBoard board;
    board.SetUpPieces(1);
    board.enPassantRow = 4;
    board.enPassantCol = 2;
    board.PieceAt(6, 0)->hasNotMoved = false;
    CBoard copy;
    copy.CopyFrom(board);
    EXPECT_EQ(BoardToText(copy), BoardToText(board));
    EXPECT_EQ(copy.enPassantRow, 4);
    EXPECT_EQ(copy.PieceAt(6, 0)->hasNotMoved, 0);
    EXPECT_NE(copy.PieceAt(6, 0), board.PieceAt(6, 0));
    copy.RemovePiece(0, 0);
    EXPECT_NE(board.PieceAt(0, 0), nullptr);
}
