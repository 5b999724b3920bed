"""Plays the real game from end to end, as a person would, on a private virtual X display.

Starts corvane-chess under Xvfb (800 x 600) and drives it with xdotool: skips the title with
Escape, opens Free Play, types a name, chooses the Dungeon and Initiate, plays two moves by
clicking squares, saves under a typed name, leaves, finds the game in Load Game, continues it
from the same position and plays one more move, leaves again, starts a game on each of the
other two boards and leaves it, imports a mate in one from FEN with corvane-analyze, continues
it from Load Game and plays the mate, and ends with the Exit banner. Every step is checked on
screenshots with pixel probes (with a tolerance) and waited for by polling; at the end the exit
code, the saved files and the log files are checked.

    PYTHONPATH=tests python3 -m e2e.play_check <path to corvane-chess> [folder to keep the screenshots and logs in]

Without a folder they go to a temporary one, kept only when the check fails. The screenshots
menu.png, dungeon.png, mist-mountain.png and river-of-life.png are the pictures of README.md and
docs/playing.md (tools/screenshots copies them into docs/).
"""

import os
import sys
import time

from e2e import saved_games
from e2e.driver import (BOARD_RECT, FALLBACK_MOVES, LIST_ROWS, MOVES, PLAY_BUTTON, PLAYER_NAME, SAVE_BOX,
                        SAVE_BUTTON, CheckFailed, Session, Walk, centre, check_tile_colours, copy_logs, is_white_text,
                        is_yellow, run_scenario, status_width)

SAVE_NAME = "Keep42"


class PlayWalk(Walk):
    """The shared walk, with Save, Load Game, the boards that never hold still and the logs."""

    def save(self, colour, moves):
        """Types the save name into the box at the bottom, presses Save and reads the files."""
        s = self.s
        s.click(*centre(SAVE_BOX))
        s.type_into(SAVE_BOX, len("Save"), SAVE_NAME)
        s.click(*centre(SAVE_BUTTON))
        folder = saved_games.saves_folder(s.data_folder())
        game_file = os.path.join(folder, SAVE_NAME)
        deadline = time.monotonic() + 10
        while not (os.path.exists(game_file) and SAVE_NAME in saved_games.read_saves_list(folder)):
            if time.monotonic() > deadline:
                self.s.keep(self.s.shot(), "save.png")
                raise CheckFailed(f"Save wrote no {game_file} or no line in the saves list: "
                                  f"{saved_games.read_saves_list(folder)} (save.png)")
            time.sleep(0.1)
        s.park()
        listed = saved_games.read_saves_list(folder)
        if listed != [SAVE_NAME]:
            raise CheckFailed(f"the saves list holds {listed}, not just {SAVE_NAME}")
        time.sleep(0.2)   # both files are renamed into place under the lock; let the writer finish
        check_saved_game(game_file, colour, moves)
        s.note(f"saved as {SAVE_NAME}: the file has {PLAYER_NAME} as {colour} and the moves played")

    def load_saved_game(self):
        """Opens Load Game, checks that the saved game is its only row, selected (yellow),
        and presses Play."""
        s = self.s
        shot = self.open_panel("Load Game", lambda sh: sh.count(*LIST_ROWS[0], is_yellow) > 30,
                               "the load-game panel with the saved game selected on its first row")
        s.keep(shot, "load-game.png")
        others = [shot.count(*row, lambda p: is_yellow(p) or is_white_text(p)) for row in LIST_ROWS[1:]]
        if any(others):
            raise CheckFailed(f"the load-game panel lists more than the one saved game: {others} (load-game.png)")
        s.note("Load Game lists the saved game")
        s.click(*centre(PLAY_BUTTON))
        s.wait_for("the loaded game", lambda sh: status_width(sh) > 0)
        s.park()

    def settle(self):
        """The clouds and the water never hold still: a second after the turn text appeared,
        the board's first frames are long past."""
        time.sleep(1.0)
        shot = self.s.shot()
        if status_width(shot) == 0:
            raise CheckFailed("the turn text went away")
        return shot

    def check_logs(self):
        """A normal run leaves the display-mode lines and "END" in the graphics log and the
        input and sound logs empty (the dummy sound driver is a working device)."""
        s = self.s
        copy_logs(s.home, s.out)
        logs = {}
        for name in ("CDirectGraphics8 Log.txt", "CDirectInput8 Log.txt", "CDirectAudio8 Log.txt"):
            path = os.path.join(s.out, name)
            if not os.path.exists(path):
                raise CheckFailed(f"no {name} in the player's data folder")
            with open(path, encoding="latin-1") as log:
                logs[name] = log.read()
        graphics = logs["CDirectGraphics8 Log.txt"]
        if "Obtained screen mode!" not in graphics or not graphics.rstrip().endswith("END"):
            raise CheckFailed(f"the graphics log is not that of a whole run: {graphics!r}")
        if "FAIL" in graphics:
            raise CheckFailed(f"the graphics log reports a failure: {graphics!r}")
        for name in ("CDirectInput8 Log.txt", "CDirectAudio8 Log.txt"):
            if logs[name]:
                raise CheckFailed(f"the {name} reports {logs[name]!r}")
        s.note("the logs are those of a clean run")


def check_saved_game(path, colour, moves):
    """The saved game names the players White first, with their skills (the person 0, the
    computer Initiate, 1), the Dungeon and the person's turn; the first move's pawn and the
    second move's rook stand on their destinations, and the squares they left are empty unless
    a later move came onto them."""
    game = saved_games.read_saved_game(path)
    ours = 0 if colour == "white" else 1
    if game.players[ours] != (PLAYER_NAME, 0) or game.players[1 - ours][1] != 1:
        raise CheckFailed(f"the saved game's players are {game.players}")
    if (game.tournament, game.theme, game.turn) != (0, saved_games.THEMES["Dungeon"], ours):
        raise CheckFailed(f"the saved game's tournament flag, board and turn are {game.tournament}, {game.theme}, "
                          f"{game.turn}")
    pieces = {(p.row, p.col): (p.colour, p.kind, p.unmoved) for p in game.pieces}
    pawn, rook = 5, 2
    for (start, end), kind in zip(moves, (pawn, rook)):
        if pieces.get(end) != (ours, kind, 0):
            raise CheckFailed(f"the saved game has {pieces.get(end)} on {end}, not the moved piece")
        if start not in [to for _, to in moves] and start in pieces:
            raise CheckFailed(f"the saved game still has a piece on {start}")


def run(s):
    s.start_xvfb()
    s.start_game()
    walk = PlayWalk(s)
    walk.title_and_menu()
    s.park()
    s.keep(walk.wait_for_menu(), "menu.png")

    # A game on the Dungeon, whose board holds still (no clouds, no water).
    board, first = walk.free_play("Dungeon", PLAYER_NAME)
    colour, shot = walk.find_our_colour(board, first)
    moves = MOVES[colour]
    for move in moves[:2]:
        shot = walk.play(board, colour, move, shot)
        if not shot:
            raise CheckFailed(f"the move {move} could not be played")
    s.keep(shot, "dungeon.png")
    saved_position = shot
    walk.save(colour, moves[:2])
    walk.leave()

    # The saved game is listed in Load Game and continues where it was left.
    walk.load_saved_game()
    shot = walk.wait_for_our_turn()
    changed = shot.differing(saved_position, *BOARD_RECT)
    if changed > 50:
        s.keep(shot, "loaded.png")
        raise CheckFailed(f"the loaded board differs from the saved one in {changed} pixels (loaded.png)")
    s.note(f"the loaded game shows the saved position ({changed} pixels differ)")
    walk.play_one_of(board, colour, moves[2:] + FALLBACK_MOVES[colour], shot)
    walk.leave()

    # The other two boards: their tiles where they must be, and a picture of each.
    for theme, picture in (("Mist Mountain", "mist-mountain.png"), ("River Of Life", "river-of-life.png")):
        walk.free_play(theme)
        shot = walk.settle()
        check_tile_colours(theme, shot)
        s.keep(shot, picture)
        s.note(f"the {theme} tiles are where they must be")
        walk.leave()

    # A position from elsewhere, imported as FEN, continued and won.
    walk.play_imported_mate()
    walk.exit()
    walk.check_logs()


if __name__ == "__main__":
    sys.exit(run_scenario("play_check", Session, run, tools=("Xvfb", "xdotool", "import", "convert")))
