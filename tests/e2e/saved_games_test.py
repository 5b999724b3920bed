"""The scenarios' saved games against the game's own, through corvane-analyze: the reader and the
byte layout against what `import` writes, the FEN that save_position hands it against `fen` of the
file, and positions whose first-move flags FEN cannot state. No display needed.

    PYTHONPATH=tests python3 -m e2e.saved_games_test build/analyze/corvane-analyze
"""

import os
import subprocess
import sys
import tempfile
import unittest

from e2e import CheckFailed, saved_games

ANALYZE = None
POSITIONS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "search_positions.txt")
START = "rnbkqbnr" + "p" * 8 + "." * 32 + "P" * 8 + "RNBKQBNR"   # the game's board order, row 0 first


def position(name):
    """(pieces, colour to move) of a named line of the positions file."""
    with open(POSITIONS_FILE) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == name:
                return saved_games.pieces_from_squares(fields[2], fields[3]), int(fields[1])
    raise AssertionError(f"no position {name} in {POSITIONS_FILE}")


def fen_of_file(path):
    return subprocess.run([ANALYZE, "fen", path], stdout=subprocess.PIPE, text=True, check=True).stdout.strip()


class SavedGamesTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="corvane-saved-games-")
        self.addCleanup(folder.cleanup)
        self.data = folder.name

    def test_reader_reads_what_the_game_writes_and_writes_it_back_byte_for_byte(self):
        # (FEN, White, Black, board, what the reader must read: players, board, colour to move)
        cases = [
            ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "human:Jo7", "initiate", 2,
             (("Jo7", 0), ("Initiate", 1)), 2, 0),
            ("r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1", "corvane", "disciple", 3,
             (("Corvane", 3), ("Disciple", 2)), 3, 1),
            ("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "initiate", "human:Back rank", 1,
             (("Initiate", 1), ("Back rank", 0)), 1, 0),
        ]
        for i, (fen, white, black, board, players, theme, turn) in enumerate(cases):
            with self.subTest(fen=fen):
                path = saved_games.import_fen(ANALYZE, self.data, f"case {i}", fen, white, black, board)
                with open(path, "rb") as f:
                    data = f.read()
                game = saved_games.decode(data)
                self.assertEqual((game.players, game.tournament, game.theme, game.turn), (players, 0, theme, turn))
                self.assertEqual(saved_games.encode(game), data)
                self.assertEqual(saved_games.fen_of(game.pieces, game.turn), fen)
        start = saved_games.read_saved_game(os.path.join(saved_games.saves_folder(self.data), "case 0"))
        self.assertEqual(sorted(start.pieces), sorted(saved_games.pieces_from_squares(START)))

    def test_a_damaged_file_is_refused(self):
        path = saved_games.import_fen(ANALYZE, self.data, "whole", "4k3/8/8/8/8/8/8/4K3 w - - 0 1")
        with open(path, "rb") as f:
            data = f.read()
        for damaged in (data[:-1], data[:saved_games.HEADER.size - 1], data + b"\0"):
            with self.subTest(length=len(damaged)), self.assertRaises(CheckFailed):
                saved_games.decode(damaged)

    def test_save_position_keeps_every_first_move_flag(self):
        # (position, whether FEN states all its flags): g1's knight on g1 has moved and come back,
        # which FEN would read as unmoved.
        cases = [("g3-ply22-castling-middlegame", True), ("g1-ply22-castling-middlegame", False),
                 ("g2-ply22-castling-middlegame", False)]
        for name, fen_states_flags in cases:
            with self.subTest(position=name):
                pieces, turn = position(name)
                fen = saved_games.fen_of(pieces, turn)
                by_fen = saved_games.read_saved_game(
                    saved_games.import_fen(ANALYZE, self.data, f"{name[:20]} fen", fen, "corvane", "corvane", 3))
                self.assertEqual(sorted(by_fen.pieces) == sorted(pieces), fen_states_flags)

                path = saved_games.save_position(ANALYZE, self.data, name, pieces, turn, "corvane", "corvane", 3)
                game = saved_games.read_saved_game(path)
                self.assertEqual(sorted(game.pieces), sorted(pieces))
                self.assertEqual((game.players, game.theme, game.turn), (by_fen.players, 3, turn))
                self.assertEqual(fen_of_file(path), fen)   # the game's reader takes the file written again

    def test_saves_list_names_each_save_once_in_order_with_no_temporaries_left(self):
        pieces, turn = position("g1-ply22-castling-middlegame")
        saved_games.import_fen(ANALYZE, self.data, "First", "4k3/8/8/8/8/8/8/4K3 w - - 0 1")
        saved_games.save_position(ANALYZE, self.data, "Second", pieces, turn, "human:Jo7", "initiate", 2)
        saved_games.import_fen(ANALYZE, self.data, "Third", "4k3/8/8/8/8/8/8/4K3 b - - 0 1")
        folder = saved_games.saves_folder(self.data)
        self.assertEqual(saved_games.read_saves_list(folder), ["First", "Second", "Third"])
        with open(os.path.join(folder, saved_games.SAVES_LIST), "rb") as f:
            self.assertEqual(f.read(), b"First\r\nSecond\r\nThird\r\n")
        self.assertEqual([name for name in os.listdir(folder) if name.endswith(".saving")], [])

    def test_a_refused_import_fails_the_step_with_corvane_analyzes_reason(self):
        # The side not to move in check: no game reaches that position.
        with self.assertRaisesRegex(CheckFailed, "in check"):
            saved_games.import_fen(ANALYZE, self.data, "Impossible", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1")
        self.assertEqual(saved_games.read_saves_list(saved_games.saves_folder(self.data)), [])


if __name__ == "__main__":
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: PYTHONPATH=tests python3 -m e2e.saved_games_test <path to corvane-analyze> [unittest options]",
              file=sys.stderr)
        sys.exit(2)
    ANALYZE = os.path.realpath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]])
