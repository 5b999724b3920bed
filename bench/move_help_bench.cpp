// What move help costs a frame: the marks worked out from the position (the selected piece's
// legal squares, each tried against its king, and the check test), on the start position and on
// a crowded middle game with a queen selected. A frame lasts 16 ms at 60 frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/move_help.h"
#include "rules/board.h"

namespace {

// The start, with White's queen brought out to (4, 4) and Black's bishops and knights out: the
// queen has the most squares to try.
std::unique_ptr<CBoard> MiddleGame() {
    auto board = std::make_unique<CBoard>();
    board->SetUpPieces(1);
    board->PutPiece(4, 4, std::move(board->squares[7][4].piece));
    board->PutPiece(2, 2, std::move(board->squares[0][1].piece));
    board->PutPiece(2, 5, std::move(board->squares[0][6].piece));
    board->RemovePiece(6, 4);
    return board;
}

void MarksFor(benchmark::State& state, CBoard& board, int row, int col) {
    for (auto _ : state) {
        CBoardMarks marks;
        MarkKingInCheck(board, 0, marks);
        MarkLegalDestinations(board, row, col, marks);
        benchmark::DoNotOptimize(marks);
    }
}

void StartKnight(benchmark::State& state) {
    CBoard board;
    board.SetUpPieces(1);
    MarksFor(state, board, 7, 1);
}
BENCHMARK(StartKnight);

void MiddleGameQueen(benchmark::State& state) {
    const auto board = MiddleGame();
    MarksFor(state, *board, 4, 4);
}
BENCHMARK(MiddleGameQueen);

}  // namespace

BENCHMARK_MAIN();
