"""The driver every end-to-end scenario shares: the virtual X display, the game process, the
mouse and the keyboard (Session), screenshots and their pixel probes (Shot), where things are
on the screen, the probes of a themed board (Board), and the walk through the menus and a game
(Walk).

The game draws its own cursor from relative motion, starting at (0, 0) and clamped to the
screen, and reads the mouse once per frame: motion and clicks that arrive between two frames
count as if they came at once, the motion first. So the session keeps the cursor's position
itself, moves it by exact differences without ever pushing it past an edge, and after a click
moves it again only once the click's effect is on the screen. Every step is waited for by
polling screenshots, with a timeout that keeps the last screenshot.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from e2e import CheckFailed
from e2e import saved_games

WIDTH, HEIGHT = 800, 600
PLAYER_NAME = "Jo7"        # short, so that its turn text is narrower than any opponent's
IMPORT_NAME = "Back rank"
# White to move mates with the rook from a1 to a8; ranks 6 and 5 stay empty for the tile probes.
MATE_FEN = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"


# ---------------------------------------------------------------------------------------------
# Screenshots and pixel probes

class Shot:
    """One screenshot of the root window, read from ImageMagick's binary PPM output."""

    def __init__(self, ppm: bytes):
        fields, pos = [], 0
        while len(fields) < 4:   # magic, width, height, maximum value
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise CheckFailed("a screenshot is not an 8-bit PPM")
        self.width = int(fields[1])
        self.pixels = ppm[pos + 1:]
        self.ppm = ppm

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def mean(self, x, y, radius=2):
        """Average colour of the square patch of side 2 * radius + 1 centred on (x, y)."""
        total, count = [0, 0, 0], 0
        for py in range(y - radius, y + radius + 1):
            for px in range(x - radius, x + radius + 1):
                for k, value in enumerate(self.pixel(px, py)):
                    total[k] += value
                count += 1
        return tuple(t // count for t in total)

    def count(self, left, top, right, bottom, test):
        """How many pixels of the rectangle (right and bottom excluded) pass the test."""
        return sum(1 for y in range(top, bottom) for x in range(left, right) if test(self.pixel(x, y)))

    def columns(self, left, top, right, bottom, test):
        """The x of every column of the rectangle that holds a pixel passing the test."""
        return [x for x in range(left, right) if any(test(self.pixel(x, y)) for y in range(top, bottom))]

    def differing(self, other, left, top, right, bottom, tolerance=24):
        """How many pixels of the rectangle differ from the other shot's by more than the
        tolerance in some channel."""
        n = 0
        for y in range(top, bottom):
            for x in range(left, right):
                a, b = self.pixel(x, y), other.pixel(x, y)
                if max(abs(a[k] - b[k]) for k in range(3)) > tolerance:
                    n += 1
        return n

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", path], input=self.ppm, check=True)


def distance(a, b):
    return sum(abs(a[k] - b[k]) for k in range(3))


def luminance(p):
    return sum(p) // 3


def is_black(p):
    return max(p) < 16


def is_yellow(p):       # the game's text colour 0xFFFFFF00, anti-aliased on any background
    return p[0] > 170 and p[1] > 170 and p[2] < 110


def is_white_text(p):   # input boxes write in white on a dark blue box
    return min(p) > 170


def is_blue(p):         # a main-menu banner that is off; the Leave button
    return p[2] > p[1] + 40 and p[2] > p[0] + 60


def is_green(p):        # a main-menu banner that is on
    return p[1] > p[0] + 40 and p[1] > p[2] + 30


def is_stone(p):        # the grey stone of a menu panel, unlike the blue night sky behind it
    return abs(p[0] - p[2]) < 25 and luminance(p) > 40


# ---------------------------------------------------------------------------------------------
# Where things are on the screen (window pixels)

MENU_BANNERS = {          # top-left corner of each 180 x 127 banner
    "Tournament": (80, 314), "Free Play": (300, 314), "Two Player": (520, 314),
    "Load Game": (115, 461), "Options": (330, 461), "Exit": (545, 461),
}
PANEL_LEFT, PANEL_TOP = 150, 20   # every menu panel's top-left corner
NAME_BOX = (PANEL_LEFT + 224, PANEL_TOP + 25, PANEL_LEFT + 351, PANEL_TOP + 56)
BOARD_BANNERS = {"Mist Mountain": 80, "Dungeon": 224, "River Of Life": 368}   # panel x, at y 100
BOARD_OFFSETS = {"Mist Mountain": 0, "Dungeon": 60, "River Of Life": -60}
INITIATE_BUTTON = (PANEL_LEFT + 32, PANEL_TOP + 200, PANEL_LEFT + 159, PANEL_TOP + 231)
LIST_ROWS = [(PANEL_LEFT + 63, PANEL_TOP + 70 + 31 * i, PANEL_LEFT + 256, PANEL_TOP + 101 + 31 * i)
             for i in range(4)]
PLAY_BUTTON = (PANEL_LEFT + 350, PANEL_TOP + 200, PANEL_LEFT + 477, PANEL_TOP + 231)
STATUS_RECT = (25, 560, 300, 600)
SAVE_BOX = (350, 560, 477, 591)
SAVE_BUTTON = (500, 560, 627, 591)
LEAVE_BUTTON = (652, 560, 779, 591)
BOARD_RECT = (40, 120, 790, 555)  # the Dungeon's board with its pieces, above the bottom controls


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def panel_shows(shot):
    """The panel's stone frame, at two places where the night sky shows without a panel."""
    return is_stone(shot.mean(640, 60)) and is_stone(shot.mean(630, 150))


def title_shows(shot):
    """The title's emblem in the middle of a black screen."""
    return is_black(shot.pixel(100, 100)) and is_black(shot.pixel(700, 500)) and not is_black(shot.mean(400, 300))


def menu_shows(shot):
    return all(is_blue(shot.mean(*banner_probe(name))) for name in MENU_BANNERS) and not panel_shows(shot)


def banner_centre(name):
    left, top = MENU_BANNERS[name]
    return left + 90, top + 63


def banner_probe(name):   # plain cloth below the lettering, away from the cursor at the centre
    left, top = MENU_BANNERS[name]
    return left + 40, top + 80


def tile_corner(row, col, offset):
    """A square's tile is drawn at (45 + 45 row + 47 col, 292 + 22 row - 23 col), moved down by
    the board's offset; its top face is a diamond 92 pixels wide and 44 high."""
    return 45 + 45 * row + 47 * col, 292 + 22 * row - 23 * col + offset


def square_centre(row, col, offset):
    """The middle of a square's top face: where a click picks it and where its piece stands."""
    x, y = tile_corner(row, col, offset)
    return x + 46, y + 22


# ---------------------------------------------------------------------------------------------
# The virtual display, the game process and the input devices

def start_xvfb(out, width, height):
    """A private Xvfb of the size, its log in the folder out. Xvfb picks a free display number
    and writes it to the pipe. Returns the process and the display's name (":N")."""
    read_end, write_end = os.pipe()
    with open(os.path.join(out, "xvfb.log"), "wb") as log:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=log, stderr=subprocess.STDOUT)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        xvfb.wait()
        raise CheckFailed("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def window_title(game):
    """The game's window is titled as its --version line says ("Corvane Chess" and the build's
    version), so the drivers never keep a copy of the version."""
    answer = subprocess.run([game, "--version"], capture_output=True, text=True, timeout=20,
                            env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    title = answer.stdout.strip()
    if answer.returncode != 0 or not title.startswith("Corvane Chess "):
        raise CheckFailed(f"{game} --version answered {answer.returncode}: {title!r}")
    return title


class Session:
    """One game on its own Xvfb. `tag` starts every line it prints: the scenario's name."""

    screen = (WIDTH, HEIGHT)          # the virtual display's size

    def __init__(self, game, out, home, tag):
        self.game, self.out, self.home, self.tag = game, out, home, tag
        self.window_title = window_title(game)
        self.xvfb = None
        self.process = None
        self.display = None
        self.x, self.y = 0, 0          # where the game's cursor is: it starts at (0, 0)
        self.started = time.monotonic()

    # -- processes --

    def start_xvfb(self):
        self.xvfb, self.display = start_xvfb(self.out, *self.screen)

    def env(self):
        env = dict(os.environ, DISPLAY=self.display, XDG_DATA_HOME=self.home, SDL_AUDIODRIVER="dummy")
        # In a sanitizer build the system's GL driver reports leaks of its own at exit; the
        # game's own code is leak-checked by the unit tests.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        return env

    def data_folder(self):
        """The player's data folder of this session's game: its saves and logs."""
        return os.path.join(self.home, "corvane-chess")

    def start_game(self, arguments=()):
        """Starts the game with the command-line arguments (none: as a player's launcher does)."""
        with open(os.path.join(self.out, "game.log"), "wb") as log:
            self.process = subprocess.Popen([self.game, *arguments], cwd=self.home, env=self.env(), stdout=log,
                                            stderr=subprocess.STDOUT)
        try:
            subprocess.run(["xdotool", "search", "--sync", "--name", self.window_title], env=self.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20, check=True)
        except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
            raise CheckFailed("no game window appeared")

    def wait_for_exit(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the game did not close")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            self.xvfb.wait()

    def note(self, text):
        print(f"{self.tag}: {time.monotonic() - self.started:5.1f} s  {text}", flush=True)

    # -- the screen --

    def shot(self):
        if self.process.poll() is not None:
            raise CheckFailed(f"the game ended unexpectedly with {self.process.returncode}")
        ppm = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        return Shot(ppm)

    def wait_for(self, what, test, timeout=30.0):
        """Takes screenshots until test(shot) holds and returns that shot. On timeout the last
        screenshot is kept and the check fails."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.shot()
            if test(shot):
                return shot
            if time.monotonic() > deadline:
                name = "timeout-" + "".join(ch if ch.isalnum() else "-" for ch in what) + ".png"
                self.keep(shot, name)
                raise CheckFailed(f"timed out waiting for {what} (screenshot {name})")
            time.sleep(0.1)

    def keep(self, shot, name):
        shot.save_png(os.path.join(self.out, name))

    # -- mouse and keyboard --

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), check=True)

    def move_to(self, x, y):
        if not (0 <= x <= WIDTH and 0 <= y <= HEIGHT):
            raise CheckFailed(f"cursor target ({x}, {y}) is off the screen")
        dx, dy = x - self.x, y - self.y
        if dx or dy:
            self.xdotool("mousemove_relative", "--", str(dx), str(dy))
        self.x, self.y = x, y

    def click(self, x, y):
        """Only motion before a click is safe: the caller waits for the click's effect before
        the cursor moves again."""
        self.move_to(x, y)
        self.xdotool("click", "1")

    def park(self):
        """At the bottom-right limit the cursor is drawn wholly off the screen."""
        self.move_to(WIDTH, HEIGHT)

    def tap(self, key, shift=False):
        """Presses and releases the key in one go: the game still sees it, for one frame, and a
        key held for 200 ms would be typed again. Shift is held around it, across frames."""
        if shift:
            self.xdotool("keydown", "Shift_L")
            time.sleep(0.1)
        self.xdotool("keydown", key, "keyup", key)
        if shift:
            time.sleep(0.1)
            self.xdotool("keyup", "Shift_L")

    def type_into(self, box, old_length, text):
        """Clears an input box holding old_length characters with Backspace and types the text
        (letters and digits). The box takes a key at most every 200 ms, so each key waits until
        the box's lettering has changed."""
        for _ in range(old_length):
            self.key_that_changes(box, "BackSpace")
        for ch in text:
            self.key_that_changes(box, ch.lower(), shift=ch.isupper())

    def key_that_changes(self, box, key, shift=False, tries=4):
        def lettering(shot):   # white letters in the upper part; the blinking caret sits lower
            return shot.count(box[0] + 3, box[1] + 3, box[2] - 3, box[1] + 18, is_white_text)
        before = lettering(self.shot())
        for _ in range(tries):
            time.sleep(0.25)   # past the box's 200 ms key delay
            self.tap(key, shift)
            deadline = time.monotonic() + 3
            while time.monotonic() < deadline:
                if lettering(self.shot()) != before:
                    return
                time.sleep(0.05)
        self.keep(self.shot(), "key.png")
        raise CheckFailed(f"the input box did not take the key {key} (key.png)")


# ---------------------------------------------------------------------------------------------
# The board

class Board:
    """Probes of one themed board. Tiles alternate by the parity of row + column. A square is
    empty when the middle of its top face shows its tile's colour, learnt from the middle rows
    at the first turn; it is selected when the left corner of its face shows the highlight."""

    def __init__(self, theme):
        self.theme = theme
        self.offset = BOARD_OFFSETS[theme]
        self.tiles = None      # per parity: the colour at the middle of the face
        self.corners = None    # per parity: the colour at the left corner of the face

    def middle(self, shot, row, col):
        x, y = square_centre(row, col, self.offset)
        return shot.mean(x, y - 4)

    def corner(self, shot, row, col):
        x, y = tile_corner(row, col, self.offset)
        return shot.mean(x + 14, y + 22)

    def learn_tiles(self, shot):
        """Rows 2 and 3 are empty until each side has made its second move. Returns the colours
        of the two kinds of tile."""
        self.tiles, self.corners = [], []
        for parity in (0, 1):
            squares = [(r, c) for r in (2, 3) for c in range(8) if (r + c) % 2 == parity]
            for probe, learnt in ((self.middle, self.tiles), (self.corner, self.corners)):
                samples = [probe(shot, r, c) for r, c in squares]
                if any(distance(p, samples[0]) > 20 for p in samples):
                    raise CheckFailed(f"the {self.theme} tiles of parity {parity} are not all alike: {samples}")
                learnt.append(samples[0])
        return self.tiles

    def empty(self, shot, row, col):
        return distance(self.middle(shot, row, col), self.tiles[(row + col) % 2]) < 30

    def piece(self, shot, row, col):
        """'white', 'black' or None for the square's contents."""
        if self.empty(shot, row, col):
            return None
        return "black" if luminance(self.middle(shot, row, col)) < 100 else "white"

    def selected(self, shot, row, col):
        return distance(self.corner(shot, row, col), self.corners[(row + col) % 2]) > 25

    def describe(self, shot, squares):
        return ", ".join(f"({r},{c}) {self.piece(shot, r, c)}" for r, c in squares)


def check_tile_colours(theme, shot):
    """Each board's two kinds of tile, told apart where they show unobstructed (rows 2 and 3)
    under the moving clouds and water: the Dungeon's pale moon rock and brown rock, Mist
    Mountain's blue and white glass, the River Of Life's white and grey glass."""
    offset = BOARD_OFFSETS[theme]
    colours = [[], []]
    for r in (2, 3):
        for c in range(8):
            x, y = square_centre(r, c, offset)
            colours[(r + c) % 2].append(shot.mean(x, y - 4))

    def average(values):
        return sum(values) / len(values)
    even, odd = colours
    if theme == "Dungeon":
        right = all(p[2] >= p[0] for p in even) and all(p[0] - p[2] > 40 for p in odd)
    elif theme == "Mist Mountain":
        right = average([p[2] - p[0] for p in even]) > average([p[2] - p[0] for p in odd]) + 30
    else:
        right = average([luminance(p) for p in even]) > average([luminance(p) for p in odd]) + 25
    if not right:
        raise CheckFailed(f"the {theme} tiles have the wrong colours: even {even}, odd {odd}")


def status_width(shot):
    """Width of the yellow turn text at the bottom left (0 when there is none)."""
    columns = shot.columns(*STATUS_RECT, is_yellow)
    return columns[-1] - columns[0] + 1 if columns else 0


# "Jo7's Turn" is about 95 pixels wide; the shortest opponent's, "Zoun's Turn", about 113.
OUR_TURN_MAX_WIDTH = 104
# "Jo7 WINS!" is about 107.
WIN_TEXT_MAX_WIDTH = 112


def our_turn(shot):
    return 0 < status_width(shot) <= OUR_TURN_MAX_WIDTH


# The person's moves for either colour, as (from, to). Every square is on column 0, where no
# piece stands in front to hide it, and none can be reached by the computer in its first
# replies; the third move comes after the game is loaded again.
MOVES = {
    "white": [((6, 0), (4, 0)), ((7, 0), (6, 0)), ((6, 0), (5, 0))],
    "black": [((1, 0), (3, 0)), ((0, 0), (1, 0)), ((1, 0), (2, 0))],
}
# Should the computer have checked the black king with a knight by then, one of these takes it.
FALLBACK_MOVES = {"white": [], "black": [((1, 1), (2, 2)), ((1, 3), (2, 4))]}


# ---------------------------------------------------------------------------------------------
# The walk through the game

class Walk:
    def __init__(self, session):
        self.s = session

    def title_and_menu(self):
        """Escape skips the title (on a slow machine it may be over before the first look)."""
        s = self.s
        shot = s.wait_for("the title sequence or the main menu", lambda sh: title_shows(sh) or menu_shows(sh))
        if title_shows(shot):
            s.note("the title shows")
            s.keep(shot, "title.png")
            s.xdotool("key", "Escape")
            self.wait_for_menu()
            s.note("Escape skipped the title; the main menu shows")
        else:
            s.note("the title had ended by itself; the main menu shows")

    def wait_for_menu(self):
        return self.s.wait_for("the main menu with six blue banners and no panel", menu_shows)

    def open_panel(self, banner, ready, what):
        """Clicks a main-menu banner, waits for it to turn green and its panel to show."""
        s = self.s
        s.click(*banner_centre(banner))
        shot = s.wait_for(what, lambda sh: is_green(sh.mean(*banner_probe(banner))) and panel_shows(sh) and ready(sh))
        s.park()
        return shot

    def free_play(self, theme, name=None):
        """Opens Free Play, types the name when one is given, chooses the board and Initiate,
        and waits for the board. Returns its Board and the first screenshot of it."""
        s = self.s
        self.open_panel("Free Play", lambda sh: sh.count(*NAME_BOX, is_white_text) > 20,
                        "the free-play panel with its name box")
        if name:
            s.click(*centre(NAME_BOX))
            s.type_into(NAME_BOX, len("Player"), name)
            s.note(f"typed the name {name}")
        # The board's banner lights up when pushed; its top-left quarter is clear of the cursor.
        left, top = PANEL_LEFT + BOARD_BANNERS[theme], PANEL_TOP + 100
        quarter = (left + 4, top + 4, left + 28, top + 28)
        s.move_to(left + 31, top + 31)
        before = s.shot()
        s.click(left + 31, top + 31)
        s.wait_for(f"the {theme} banner pushed", lambda sh: sh.differing(before, *quarter) > 100)
        s.click(*centre(INITIATE_BUTTON))
        board = Board(theme)

        def board_shows(sh):   # the turn text, and the blue Leave button beside it
            return status_width(sh) > 0 and is_blue(sh.mean(LEAVE_BUTTON[0] + 13, LEAVE_BUTTON[1] + 15))
        shot = s.wait_for(f"the {theme} board", board_shows)
        s.park()
        s.note(f"the {theme} board shows")
        return board, shot

    def leave(self):
        s = self.s
        s.click(*centre(LEAVE_BUTTON))
        self.wait_for_menu()
        s.park()
        s.note("Leave went back to the main menu")

    def wait_for_our_turn(self, timeout=90):
        """The turn text must stay ours for a second: the frame that completes a move still
        shows the mover's turn, for that one frame."""
        s = self.s
        since = None
        deadline = time.monotonic() + timeout
        while True:
            shot = s.shot()
            if our_turn(shot):
                since = since or time.monotonic()
                if time.monotonic() - since >= 1.0:
                    return shot
            else:
                since = None
            if time.monotonic() > deadline:
                s.keep(shot, "timeout-our-turn.png")
                raise CheckFailed("timed out waiting for the person's turn (timeout-our-turn.png)")
            time.sleep(0.1)

    def find_our_colour(self, board, first):
        """Who plays White is drawn at random, and White moves first: when the person is Black,
        the computer's first move has put a white piece on row 4 or 5 by the person's turn."""
        s = self.s
        shot = self.wait_for_our_turn()
        check_tile_colours(board.theme, shot)
        board.learn_tiles(shot)
        moved = [(r, c) for r in (4, 5) for c in range(8) if not board.empty(shot, r, c)]
        if not moved:
            if not our_turn(first):
                raise CheckFailed("the computer's turn was shown but it moved nothing")
            colour = "white"
        elif len(moved) == 1 and board.piece(shot, *moved[0]) == "white":
            colour = "black"
        else:
            s.keep(shot, "first-turn.png")
            raise CheckFailed(f"unexpected pieces on rows 4 and 5 at the first turn: {board.describe(shot, moved)}")
        s.note(f"{PLAYER_NAME} plays {colour}")
        return colour, shot

    def select(self, board, row, col):
        """Clicks the piece until its square shows the highlight. A click highlights the piece
        chosen by the click before, so this takes two clicks, or one when it was chosen already.
        Returns False when the square holds none of the person's pieces."""
        s = self.s
        for _ in range(4):
            s.click(*square_centre(row, col, board.offset))
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                if board.selected(s.shot(), row, col):
                    return True
                time.sleep(0.1)
        return False

    def play(self, board, colour, move, before):
        """Plays the move (as `move_piece` does) and waits for the computer's reply. Returns the
        screenshot of the person's next turn, or None when the move is not possible."""
        if not self.move_piece(board, colour, move, before):
            return None
        return self.wait_for_our_turn()

    def move_piece(self, board, colour, move, before):
        """Selects the piece, clicks its destination and waits for the piece to arrive. Returns
        the screenshot of its arrival, or None when the move is not possible."""
        s = self.s
        (fr, fc), (tr, tc) = move
        if board.piece(before, fr, fc) != colour or not self.select(board, fr, fc):
            return None
        s.click(*square_centre(tr, tc, board.offset))
        deadline = time.monotonic() + 5
        while True:
            shot = s.shot()
            # By now the destination may hold the computer's piece, if it took the mover.
            if board.empty(shot, fr, fc) and not board.empty(shot, tr, tc):
                break
            if time.monotonic() > deadline:
                if board.piece(shot, fr, fc) == colour:
                    s.park()
                    return None
                s.keep(shot, "move.png")
                raise CheckFailed(f"the move {move} left its square but did not arrive (move.png)")
            time.sleep(0.1)
        s.park()
        s.note(f"{colour} played {move}")
        return shot

    def play_one_of(self, board, colour, moves, before):
        """Plays the first of the moves that is possible."""
        for move in moves:
            shot = self.play(board, colour, move, before)
            if shot:
                return shot
            self.s.note(f"the move {move} is not possible here")
        self.s.keep(before, "no-move.png")
        raise CheckFailed(f"none of the moves {moves} could be played (no-move.png)")

    def play_imported_mate(self, earlier_saves=1):
        """A mate in one imported from FEN by corvane-analyze while the game runs: Load Game lists
        it above the earlier saves (the newest first), Play continues it on the Dungeon, and the
        rook's move from a1 to a8 (row 7 to row 0 on column 7) ends the game with the person's win."""
        s = self.s
        saved_games.import_fen(find_analyze(s.game), s.data_folder(), IMPORT_NAME, MATE_FEN,
                               white=f"human:{PLAYER_NAME}", black="initiate", board=saved_games.THEMES["Dungeon"])
        # The newest save is listed first: the import above the earlier ones.
        last_row = LIST_ROWS[min(earlier_saves, len(LIST_ROWS) - 1)]
        self.open_panel("Load Game", lambda sh: sh.count(*last_row, lambda p: is_yellow(p) or is_white_text(p)) > 30,
                        "the load-game panel listing the imported game and the earlier saves")
        s.click(*centre(LIST_ROWS[0]))
        shot = s.wait_for("the imported game selected", lambda sh: sh.count(*LIST_ROWS[0], is_yellow) > 30
                          and all(sh.count(*row, is_yellow) == 0 for row in LIST_ROWS[1:]))
        s.keep(shot, "load-imported.png")
        s.click(*centre(PLAY_BUTTON))
        s.park()
        before = self.wait_for_our_turn()
        board = Board("Dungeon")
        board.learn_tiles(before)
        # The FEN's pieces where its ranks and files put them (a tall piece may also cover the
        # probe of the square behind it, so only these squares and the mate's are looked at).
        expected = {(0, 1): "black", (1, 0): "black", (1, 1): "black", (1, 2): "black", (7, 1): "white",
                    (7, 7): "white", (0, 7): None}
        pieces = {square: board.piece(before, *square) for square in expected}
        if pieces != expected:
            s.keep(before, "imported.png")
            raise CheckFailed(f"the imported position shows {pieces}, not {expected} (imported.png)")
        s.note("Load Game continued the imported position")
        if not self.select(board, 7, 7):
            raise CheckFailed("the rook on a1 could not be selected")
        s.click(*square_centre(0, 7, board.offset))
        s.park()
        # "Jo7 WINS!" where "Jo7's Turn" was: a different text, narrower than any opponent's turn.
        def person_won(sh):
            return 0 < status_width(sh) < WIN_TEXT_MAX_WIDTH and sh.differing(before, *STATUS_RECT) > 40

        shot = s.wait_for("the person's win", lambda sh: not board.empty(sh, 0, 7) and board.empty(sh, 7, 7)
                          and person_won(sh), timeout=15)
        time.sleep(2.0)   # the computer has no move: nothing changes any more
        after = s.shot()
        if after.differing(shot, *BOARD_RECT) > 50 or not person_won(after):
            s.keep(after, "after-mate.png")
            raise CheckFailed("the game went on after the mate (after-mate.png)")
        s.keep(after, "imported-mate.png")
        s.note("the rook mated on a8: the person's win shows and the game stands still")
        self.leave()

    def exit(self):
        s = self.s
        s.click(*banner_centre("Exit"))
        code = s.wait_for_exit(20)
        if code != 0:
            raise CheckFailed(f"the game ended with {code} after Exit")
        s.note("Exit closed the game with exit code 0")


def find_analyze(game):
    """corvane-analyze of the same build (analyze/ in a build tree) or installation."""
    here = os.path.dirname(game)
    for candidate in (os.path.join(here, "analyze", "corvane-analyze"), os.path.join(here, "corvane-analyze")):
        if os.access(candidate, os.X_OK):
            return candidate
    raise CheckFailed(f"no corvane-analyze beside {game}")


def copy_logs(home, out):
    """The log files of the player's data folder under `home` (XDG_DATA_HOME), into `out`."""
    folder = os.path.join(home, "corvane-chess")
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.endswith(".txt"):
                shutil.copy(os.path.join(folder, name), out)


def run_scenario(tag, session_class, run, tools):
    """The command line every scenario shares: the game, then a folder to keep the screenshots
    and logs in (without it they go to a temporary folder, kept only when the check fails).
    Starts a session of the class in a fresh home for the game's data, runs the scenario on it
    and stops it; the exit code is 0 when it passed, 1 when it failed and 2 on a bad command line."""
    if len(sys.argv) not in (2, 3):
        print(f"usage: PYTHONPATH=tests python3 -m e2e.{tag} <path to corvane-chess> "
              "[folder to keep the screenshots and logs in]", file=sys.stderr)
        return 2
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print(f"{tag}: FAILED: {', '.join(missing)} not installed (tools/bootstrap installs them)", file=sys.stderr)
        return 1
    game = os.path.realpath(sys.argv[1])
    keep = sys.argv[2] if len(sys.argv) == 3 else None
    prefix = "corvane-" + tag.replace("_", "-")
    out = keep or tempfile.mkdtemp(prefix=prefix + "-")
    os.makedirs(out, exist_ok=True)
    home = tempfile.mkdtemp(prefix=prefix + "-home-")
    session = session_class(game, out, home, tag)
    try:
        run(session)
    except CheckFailed as failure:
        print(f"{tag}: FAILED: {failure}", file=sys.stderr)
        print(f"{tag}: screenshots and logs in {out}", file=sys.stderr)
        copy_logs(home, out)
        return 1
    finally:
        session.stop()
        shutil.rmtree(home, ignore_errors=True)
    session.note("passed")
    if keep:
        print(f"{tag}: screenshots and logs in {out}")
    else:
        shutil.rmtree(out, ignore_errors=True)
    return 0
