"""The end-to-end checks: the real corvane-chess driven in a private virtual X display, as a
person would drive it. driver holds the session, the screenshots and their probes and the walk
through the menus; saved_games reads the game's saved games and writes the ones a scenario sets
up; each scenario is a module run from the repository's root with tests/ on the Python path:

    PYTHONPATH=tests python3 -m e2e.play_check build/corvane-chess [folder]
    PYTHONPATH=tests python3 -m e2e.window_mode_check build/corvane-chess [folder]
    PYTHONPATH=tests python3 -m e2e.assist_check build/corvane-chess [folder]
    PYTHONPATH=tests python3 -m e2e.package_check build/package/corvane-chess_1.1_<arch>.deb
    bash tests/e2e/window_check.sh build/corvane-chess [folder]

Given a folder, a scenario keeps its screenshots and logs there; without one they go to a
temporary folder, kept only when the check fails.
"""


class CheckFailed(Exception):
    """A step of a scenario went wrong; the message says which, and names the screenshot kept."""
