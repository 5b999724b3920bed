"""Plays with move help on, as a person learning the game would, in full screen and in a window.

Full screen (Xvfb 800 x 600) with `corvane-chess --assist`: skips the title, opens Free Play on
the Dungeon with a typed name and finds the person's colour; "You play White" or "You play Black"
shows above the turn text, the one of the colour found; a selected pawn shows rings on the two
squares it may go to and on no other; after a move and the computer's reply the reply's two
squares are framed and no other; Backspace takes back the move and the reply (the board as it was
before the move); the move again, the reply, and Leave keeps the game as PGN in Games/ of the
player's data folder, named with the players, which corvane-analyze replays to the position left.

Then in a window (Xvfb 1280 x 1024 with openbox, `--window --assist`, absolute pointer motion) on
Mist Mountain: the colour text, rings on a selection, and Leave after one move keeps a PGN.

    PYTHONPATH=tests python3 -m e2e.assist_check <path to corvane-chess> [folder to keep the screenshots in]

The window's screenshots go to window/ in the folder.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from e2e import driver
from e2e.driver import (BOARD_RECT, MOVES, PLAYER_NAME, CheckFailed, Session, Walk, find_analyze, square_centre,
                        tile_corner)
from e2e.window_mode_check import WindowSession

# Move help's words, above the turn text: the person's colour (yellow) and check (red).
COLOUR_TEXT_RECT = (25, 530, 185, 556)
CHECK_TEXT_RECT = (190, 530, 330, 556)
# Below the line of the colour text's last word ("White" or "Black"), right of "You play".
COLOUR_WORD_TAIL = (110, 547, 185, 556)
# The rings on a selected piece's destinations and the frame of the last move, by board.
RING_COLOURS = {"Dungeon": (140, 255, 110), "Mist Mountain": (110, 255, 210), "River Of Life": (190, 255, 120)}
# A tile's top face from its tile corner: left, top, right and bottom corners.
FACE = ((0, 23), (47, 0), (92, 22), (45, 45))
PGN_NAME = re.compile(r"^\d{4}-\d\d-\d\d \d\d-\d\d-\d\d (.+) - (.+)\.pgn$")


def is_red(p):
    return p[0] > 170 and p[1] < 120 and p[2] < 110


def ring_test(theme):
    colour = RING_COLOURS[theme]
    return lambda p: driver.distance(p, colour) < 90


def is_frame(p):
    """The Dungeon's last-move frame: its cool light, (130, 175, 255) to white at the edge."""
    return p[2] > 235 and p[2] - p[0] > 45


def ring_area(board, row, col):
    """The pixels of a square's top face where its ring lies: within 27 x 14.5 of its middle
    (the ring's own ellipse is 23 x 11.5), none of a neighbour's ring."""
    x, y = square_centre(row, col, board.offset)
    return [(px, py) for py in range(y - 15, y + 17) for px in range(x - 27, x + 28)
            if ((px - x) / 27) ** 2 + ((py - y - 0.5) / 14.5) ** 2 <= 1]


def new_ring_pixels(board, before, after, row, col):
    """Pixels of the ring colour round the square's middle in `after` that were not in `before`."""
    test = ring_test(board.theme)
    return sum(1 for x, y in ring_area(board, row, col) if test(after.pixel(x, y)) and not test(before.pixel(x, y)))


def edge_points(board, row, col, inset=1.8, per_edge=10):
    """Points just inside the edge of a square's top face, where the frame lies."""
    x0, y0 = tile_corner(row, col, board.offset)
    cx, cy = 46, 22.5
    points = []
    for i in range(4):
        (ax, ay), (bx, by) = FACE[i], FACE[(i + 1) % 4]
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -(by - ay) / length, (bx - ax) / length
        if nx * (cx - ax) + ny * (cy - ay) < 0:
            nx, ny = -nx, -ny
        for k in range(1, per_edge + 1):
            t = k / (per_edge + 1)
            points.append((round(x0 + ax + t * (bx - ax) + inset * nx), round(y0 + ay + t * (by - ay) + inset * ny)))
    return points


def framed_share(board, shot, row, col):
    points = edge_points(board, row, col)
    return sum(1 for x, y in points if is_frame(shot.pixel(x, y))) / len(points)


def framed_squares(board, shot):
    return {(r, c) for r in range(8) for c in range(8) if framed_share(board, shot, r, c) >= 0.25}


def check_colour_text(s, shot, colour, name):
    """"You play White" or "You play Black" in yellow, the one of the person's colour: the two
    are as wide, but of the last word only Black's k reaches below the line (where "play" does)."""
    pixels = shot.count(*COLOUR_TEXT_RECT, driver.is_yellow)
    columns = shot.columns(*COLOUR_TEXT_RECT, driver.is_yellow)
    width = columns[-1] - columns[0] + 1 if columns else 0
    tail = shot.count(*COLOUR_WORD_TAIL, driver.is_yellow)
    s.note(f"colour text: {pixels} yellow pixels, {width} wide, {tail} below the line in its last word")
    if pixels < 300 or not 120 <= width <= 160:
        s.keep(shot, name)
        raise CheckFailed(f"no \"You play ...\" above the turn text: {pixels} yellow pixels, {width} wide ({name})")
    shown = "black" if tail >= 4 else "white"
    if shown != colour:
        s.keep(shot, name)
        raise CheckFailed(f"the colour text says {shown} for the person playing {colour} ({name})")
    red = shot.count(*CHECK_TEXT_RECT, is_red)
    if red:
        s.keep(shot, name)
        raise CheckFailed(f"{red} red pixels where \"Check\" would be, with no king in check ({name})")


def pawn_squares(colour):
    """The pawn on column 0, its two destinations, and two squares it cannot go to (three ahead
    and diagonally ahead, both empty at the first turn)."""
    (fr, fc), _ = MOVES[colour][0]
    step = -1 if colour == "white" else 1
    return (fr, fc), [(fr + step, fc), (fr + 2 * step, fc)], [(fr + 3 * step, fc), (fr + step, fc + 1)]


def colour_by_selection(s, board, before):
    """Who the person plays, found as a person finds out: their pawn on column 0 shows its two
    squares when clicked, the other side's pawn does nothing."""
    for colour in ("white", "black"):
        start, targets, _ = pawn_squares(colour)
        s.click(*square_centre(*start, board.offset))
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            shot = s.shot()
            if all(new_ring_pixels(board, before, shot, *square) >= 60 for square in targets):
                s.park()
                return colour
            time.sleep(0.1)
    s.park()
    s.keep(s.shot(), "no-selection.png")
    raise CheckFailed("neither side's pawn on column 0 showed its squares when clicked (no-selection.png)")


def check_rings(s, board, colour, before, name):
    """Clicks the pawn on column 0 until rings show on its two squares ahead (a click selects the
    piece chosen by the click before), then checks that no other square of it got one."""
    start, targets, others = pawn_squares(colour)

    def ringed(shot):
        return all(new_ring_pixels(board, before, shot, *square) >= 60 for square in targets)
    for _ in range(4):
        s.click(*square_centre(*start, board.offset))
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline and not ringed(s.shot()):
            time.sleep(0.1)
        if time.monotonic() < deadline:
            break
    s.park()
    time.sleep(0.3)
    shot = s.shot()
    s.keep(shot, name)
    rings = {square: new_ring_pixels(board, before, shot, *square) for square in targets + others}
    s.note(f"ring pixels after selecting {start}: {rings}")
    if any(rings[square] < 60 for square in targets) or any(rings[square] > 10 for square in others):
        raise CheckFailed(f"the selected pawn's rings are wrong: {rings}, rings on {targets} only expected ({name})")
    return shot


def new_record(s, colour):
    """The one PGN in Games/ of the player's data folder, named with the person as the colour."""
    folder = os.path.join(s.data_folder(), "Games")
    deadline = time.monotonic() + 10
    while not (os.path.isdir(folder) and os.listdir(folder)):
        if time.monotonic() > deadline:
            raise CheckFailed(f"Leave kept no game in {folder}")
        time.sleep(0.1)
    time.sleep(0.3)
    names = os.listdir(folder)
    if len(names) != 1:
        raise CheckFailed(f"Games/ holds {names}, not one game")
    match = PGN_NAME.match(names[0])
    if not match:
        raise CheckFailed(f"the kept game is named {names[0]!r}, not \"<date> <time> <White> - <Black>.pgn\"")
    ours, theirs = match.groups() if colour == "white" else reversed(match.groups())
    if ours != PLAYER_NAME or theirs == PLAYER_NAME:
        raise CheckFailed(f"the kept game {names[0]!r} does not have {PLAYER_NAME} as {colour}")
    s.note(f"Leave kept the game as Games/{names[0]}")
    return os.path.join(folder, names[0])


def replay(s, path):
    """corvane-analyze pgn: exit 0 and a FEN line of the last position. Returns its fields."""
    answer = subprocess.run([find_analyze(s.game), "pgn", path], capture_output=True, text=True, timeout=60)
    lines = answer.stdout.strip().splitlines()
    if answer.returncode != 0 or len(lines) != 1:
        shutil.copy(path, s.out)
        raise CheckFailed(f"corvane-analyze pgn answered {answer.returncode}: {answer.stdout!r} {answer.stderr!r}")
    fields = lines[0].split()
    ranks = fields[0].split("/") if fields else []
    if len(fields) != 6 or len(ranks) != 8 or fields[1] not in ("w", "b"):
        raise CheckFailed(f"corvane-analyze pgn printed {lines[0]!r}, not a FEN line")
    s.note(f"corvane-analyze replays it to {lines[0]}")
    board = []
    for rank in ranks:
        row = "".join("." * int(ch) if ch.isdigit() else ch for ch in rank)
        board.append(row[::-1])   # by column: the files from h to a
    return board, fields


def recorded_moves(path):
    """The moves of a PGN file's one game: its move text without move numbers and result."""
    with open(path, encoding="utf-8") as record:
        text = "\n".join(line for line in record.read().splitlines() if not line.startswith("["))
    return [word for word in re.sub(r"\d+\.(\.\.)?", " ", text).split() if word not in ("*", "1-0", "0-1", "1/2-1/2")]


def check_replayed(path, board, fields, colour, move, plies):
    """The person's pawn where the move put it and the person to move, after `plies` moves: the
    computer's first when the person plays Black, the person's and the reply."""
    letter = "P" if colour == "white" else "p"
    (fr, fc), (tr, tc) = move
    if board[tr][tc] != letter or board[fr][fc] != ".":
        raise CheckFailed(f"the replayed position does not have the move {move}: {' '.join(fields)}")
    if fields[1] != colour[0]:
        raise CheckFailed(f"the replayed position does not have {colour} to move: {' '.join(fields)}")
    moves = recorded_moves(path)
    if len(moves) != plies:
        raise CheckFailed(f"the kept game holds the moves {moves}, not {plies}")


def full_screen(s):
    s.start_xvfb()
    s.start_game(["--assist"])
    walk = Walk(s)
    walk.title_and_menu()
    board, first = walk.free_play("Dungeon", PLAYER_NAME)
    colour, before = walk.find_our_colour(board, first)
    s.keep(before, "first-turn.png")
    check_colour_text(s, before, colour, "first-turn.png")

    check_rings(s, board, colour, before, "selected.png")
    move = MOVES[colour][0]
    if not walk.move_piece(board, colour, move, before):
        raise CheckFailed(f"the move {move} could not be played")
    reply = walk.wait_for_our_turn()
    s.keep(reply, "reply.png")
    # The square the reply left: full before the person's move, empty now, and not the pawn's.
    vacated = [(r, c) for r in range(8) for c in range(8)
               if (r, c) != move[0] and not board.empty(before, r, c) and board.empty(reply, r, c)]
    framed = framed_squares(board, reply)
    s.note(f"after the reply: vacated {vacated}, framed {sorted(framed)}")
    if len(vacated) != 1 or vacated[0] not in framed or len(framed) != 2:
        raise CheckFailed(f"the reply's squares are not framed: vacated {vacated}, framed {sorted(framed)} (reply.png)")
    (other,) = framed - set(vacated)
    if board.piece(reply, *other) != ("black" if colour == "white" else "white"):
        raise CheckFailed(f"the framed square {other} does not hold the computer's piece (reply.png)")

    s.xdotool("key", "BackSpace")
    undone = s.wait_for("the board as before the move", lambda sh: sh.differing(before, *BOARD_RECT) <= 50)
    s.keep(undone, "taken-back.png")
    s.note(f"Backspace took back the move and the reply ({undone.differing(before, *BOARD_RECT)} pixels differ)")
    time.sleep(1.0)
    settled = s.shot()
    if settled.differing(before, *BOARD_RECT) > 50 or not driver.our_turn(settled):
        s.keep(settled, "after-taking-back.png")
        raise CheckFailed("the position taken back did not hold with the person to move (after-taking-back.png)")

    shot = walk.play(board, colour, move, settled)
    if not shot:
        raise CheckFailed(f"the move {move} could not be played again after taking it back")
    s.keep(shot, "played-again.png")
    walk.leave()
    path = new_record(s, colour)
    shutil.copy(path, os.path.join(s.out, "full-screen.pgn"))
    position, fields = replay(s, path)
    # The moves taken back are not in it.
    check_replayed(path, position, fields, colour, move, 2 if colour == "white" else 3)
    s.note("the kept game is the one on the board, without the moves taken back")


def in_a_window(game, out, tag):
    """Mist Mountain's glass shades from one tile to the next and its clouds pass over: the
    driver's board probes do not hold there. The person's colour is told by which pawn shows its
    squares when clicked (the computer's first move may come before any screenshot), and the move
    by the turn text and the kept game."""
    home = tempfile.mkdtemp(prefix="corvane-assist-check-window-home-")
    folder = os.path.join(out, "window")
    os.makedirs(folder, exist_ok=True)
    s = WindowSession(game, folder, home, tag + " (window)")
    try:
        s.start_xvfb()
        s.start_game(["--assist"])
        walk = Walk(s)
        walk.title_and_menu()
        s.park()
        board, _ = walk.free_play("Mist Mountain", PLAYER_NAME)
        before = walk.wait_for_our_turn()
        s.keep(before, "first-turn.png")
        colour = colour_by_selection(s, board, before)
        s.note(f"{PLAYER_NAME} plays {colour}")
        check_colour_text(s, before, colour, "first-turn.png")
        check_rings(s, board, colour, before, "selected.png")
        move = MOVES[colour][0]
        s.click(*square_centre(*move[1], board.offset))
        _, targets, _ = pawn_squares(colour)

        def moved(sh):   # the computer's turn, or already past it: the selection's rings are gone
            return (driver.status_width(sh) > driver.OUR_TURN_MAX_WIDTH or
                    all(new_ring_pixels(board, before, sh, *square) < 10 for square in targets))
        s.wait_for("the pawn's move", moved)
        s.park()
        shot = walk.wait_for_our_turn()
        s.keep(shot, "reply.png")
        s.note(f"{colour} played {move} and the computer replied")
        walk.leave()
        path = new_record(s, colour)
        shutil.copy(path, os.path.join(folder, "window.pgn"))
        position, fields = replay(s, path)
        check_replayed(path, position, fields, colour, move, 2 if colour == "white" else 3)
    except CheckFailed:
        driver.copy_logs(home, folder)
        raise
    finally:
        s.stop()
        shutil.rmtree(home, ignore_errors=True)


def run(s):
    full_screen(s)
    s.stop()
    in_a_window(s.game, s.out, s.tag)


if __name__ == "__main__":
    sys.exit(driver.run_scenario("assist_check", Session, run,
                                 tools=("Xvfb", "xdotool", "import", "convert", "openbox")))
