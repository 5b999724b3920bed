"""Plays the real game in its window mode, as a person at a desktop would.

Starts Xvfb (1280 x 1024) with the openbox window manager and `corvane-chess --window`, then
drives it with xdotool's absolute pointer motion (`mousemove --window`): skips the title, opens
Free Play on the Dungeon, plays a move by clicking its squares, switches to full screen with
Alt+Enter (the window must cover the screen) and back (an 800 x 600 window again, the game where
it was), plays another move and leaves; then continues a mate in one imported from FEN from Load
Game and plays it to the win, and closes the window through the window manager (Alt+F4): exit
code 0 and "END" in the graphics log.

The screenshots are of the game's window alone, so their pixels are the scene's; the probes, the
board and the walk through the menus are the driver's.

    PYTHONPATH=tests python3 -m e2e.window_mode_check <path to corvane-chess> [folder to keep the screenshots in]
"""

import os
import subprocess
import sys
import time

from e2e import driver
from e2e.driver import CheckFailed

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024


class WindowSession(driver.Session):
    """The driver's session with a window manager, the game in a window and the pointer absolute."""

    screen = (SCREEN_WIDTH, SCREEN_HEIGHT)

    def __init__(self, game, out, home, tag):
        super().__init__(game, out, home, tag)
        self.window = None
        self.openbox = None

    def start_xvfb(self):
        super().start_xvfb()
        with open(os.path.join(self.out, "openbox.log"), "wb") as log:
            self.openbox = subprocess.Popen(["openbox"], env=self.env(), stdout=log, stderr=subprocess.STDOUT)
        time.sleep(1.0)
        if self.openbox.poll() is not None:
            raise CheckFailed("the openbox window manager did not start")

    def start_game(self, arguments=()):
        with open(os.path.join(self.out, "game.log"), "wb") as log:
            self.process = subprocess.Popen([self.game, "--window", *arguments], cwd=self.home, env=self.env(), stdout=log,
                                            stderr=subprocess.STDOUT)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", self.window_title],
                                   env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20,
                                   check=True)
        except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
            raise CheckFailed("no game window appeared")
        self.window = found.stdout.split()[0].decode()

    def stop(self):
        super().stop()
        if self.openbox and self.openbox.poll() is None:
            self.openbox.terminate()
            self.openbox.wait()

    def geometry(self):
        """The game window's size on the screen, from the window system."""
        text = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window], env=self.env(),
                              stdout=subprocess.PIPE, check=True).stdout.decode()
        values = dict(line.split("=", 1) for line in text.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def shot(self):
        if self.process.poll() is not None:
            raise CheckFailed(f"the game ended unexpectedly with {self.process.returncode}")
        ppm = subprocess.run(["import", "-silent", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        shot = driver.Shot(ppm)
        if shot.width != driver.WIDTH:
            raise CheckFailed(f"the window is {shot.width} pixels wide, not the scene's {driver.WIDTH}")
        return shot

    def screen_shot(self):
        ppm = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        return driver.Shot(ppm)

    def move_to(self, x, y):
        """The pointer goes straight to the window point: the scene point, in an 800 x 600 window."""
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        self.x, self.y = x, y

    def park(self):
        """Off the window beyond its bottom-right corner: the game's cursor waits at the scene's
        corner, drawn all but wholly off it."""
        self.move_to(driver.WIDTH + 60, driver.HEIGHT + 60)


def wait_for_size(s, size, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while s.geometry() != size:
        if time.monotonic() > deadline:
            raise CheckFailed(f"{what}: the window is {s.geometry()}, not {size}")
        time.sleep(0.1)


def toggle_full_screen_both_ways(s, board, before):
    s.xdotool("key", "alt+Return")
    wait_for_size(s, (SCREEN_WIDTH, SCREEN_HEIGHT), "Alt+Enter to full screen")
    time.sleep(0.5)
    # 1280 x 1024 holds the scene at 1280 x 960 between two bars of 32 rows.
    screen = s.screen_shot()
    s.keep(screen, "full-screen.png")
    if not (driver.is_black(screen.pixel(640, 10)) and not driver.is_black(screen.mean(640, 512, 6))):
        raise CheckFailed("full screen does not show the letterboxed scene (full-screen.png)")
    s.note("Alt+Enter: full screen, the scene letterboxed")
    s.xdotool("key", "alt+Return")
    wait_for_size(s, (driver.WIDTH, driver.HEIGHT), "Alt+Enter back to the window")
    time.sleep(0.5)
    shot = s.shot()
    changed = shot.differing(before, *driver.BOARD_RECT)
    if changed > 50:
        s.keep(shot, "back-in-window.png")
        raise CheckFailed(f"back in the window the board differs in {changed} pixels (back-in-window.png)")
    s.note("Alt+Enter again: an 800 x 600 window, the game as it was")
    return shot


def close_window(s):
    s.move_to(400, 300)
    s.xdotool("key", "alt+F4")   # openbox asks the window to close, as its close button does
    code = s.wait_for_exit(20)
    if code != 0:
        raise CheckFailed(f"the game ended with {code} when its window was closed")
    driver.copy_logs(s.home, s.out)
    with open(os.path.join(s.out, "CDirectGraphics8 Log.txt"), encoding="latin-1") as log:
        if not log.read().rstrip().endswith("END"):
            raise CheckFailed("the graphics log has no closing line after the window was closed")
    s.note("closing the window ended the game with exit code 0 and END in the graphics log")


def run(s):
    s.start_xvfb()
    s.start_game()
    if s.geometry() != (driver.WIDTH, driver.HEIGHT):
        raise CheckFailed(f"the first window is {s.geometry()}, not 800 x 600 on a 1280 x 1024 screen")
    walk = driver.Walk(s)
    walk.title_and_menu()
    s.park()
    s.keep(walk.wait_for_menu(), "menu.png")
    board, first = walk.free_play("Dungeon", driver.PLAYER_NAME)
    colour, shot = walk.find_our_colour(board, first)
    moves = driver.MOVES[colour]
    shot = walk.play(board, colour, moves[0], shot)
    if not shot:
        raise CheckFailed(f"the move {moves[0]} could not be played by absolute pointer motion")
    s.keep(shot, "dungeon.png")
    shot = toggle_full_screen_both_ways(s, board, shot)
    walk.play_one_of(board, colour, moves[1:] + driver.FALLBACK_MOVES[colour], shot)
    walk.leave()
    # A game to its end in the window: a mate in one imported from FEN, continued and played.
    walk.play_imported_mate(earlier_saves=0)
    close_window(s)


if __name__ == "__main__":
    sys.exit(driver.run_scenario("window_mode_check", WindowSession, run,
                                 tools=("Xvfb", "xdotool", "import", "openbox")))
