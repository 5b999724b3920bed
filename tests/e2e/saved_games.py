"""Saved games for the scenarios: the one reader of the game's saved-game files and saves lists,
and the import of a FEN position through corvane-analyze, which commits the game and its line in
the saves list with the game's own locked save protocol, as Save in the game does.

A saved game, little-endian without padding: two players, White first, each a 32-byte name and a
32-bit skill (0 a person, 1 Initiate, 2 Disciple, 3 Corvane); the tournament flag (a byte), the
board (32 bits: 1 Mist Mountain, 2 Dungeon, 3 River Of Life) and the colour to move (a byte, 0
White); then one 14-byte record per piece: row and column (32 bits each), colour (a byte), kind
(32 bits) and whether it has not moved yet (a byte).
"""

import os
import struct
import subprocess
from collections import namedtuple

from e2e import CheckFailed

SAVES_LIST = "SavesList.csl"
THEMES = {"Mist Mountain": 1, "Dungeon": 2, "River Of Life": 3}

HEADER = struct.Struct("<32si32siBiB")
PIECE = struct.Struct("<iiBiB")

Piece = namedtuple("Piece", "row col colour kind unmoved")
# players: ((name, skill) of White, (name, skill) of Black); pieces: Piece records in file order.
SavedGame = namedtuple("SavedGame", "players tournament theme turn pieces")


def decode(data):
    if len(data) < HEADER.size or (len(data) - HEADER.size) % PIECE.size:
        raise CheckFailed(f"the saved game is {len(data)} bytes long: no header and whole piece records")
    white, white_skill, black, black_skill, tournament, theme, turn = HEADER.unpack_from(data)

    def name(raw):
        return raw.split(b"\0")[0].decode("latin-1")
    pieces = tuple(Piece(*PIECE.unpack_from(data, at)) for at in range(HEADER.size, len(data), PIECE.size))
    return SavedGame(((name(white), white_skill), (name(black), black_skill)), tournament, theme, turn, pieces)


def read_saved_game(path):
    with open(path, "rb") as f:
        return decode(f.read())


def saves_folder(data_folder):
    return os.path.join(data_folder, "Saves")


def read_saves_list(folder):
    """The names in the saves list of a Saves folder, in file order (the newest last); none when
    there is no list yet."""
    try:
        with open(os.path.join(folder, SAVES_LIST), "rb") as f:
            return [line.rstrip(b"\r").decode("latin-1") for line in f.read().split(b"\n") if line.strip()]
    except FileNotFoundError:
        return []


def import_fen(analyze, data_folder, name, fen, white="human:Player", black="initiate", board=2):
    """Saves the FEN position as `name` in the data folder's Saves/ with corvane-analyze (the
    players as its --white and --black kinds: human:NAME, initiate, disciple or corvane) and
    returns the game file's path."""
    result = subprocess.run([analyze, "import", fen, "--name", name, "--white", white, "--black", black,
                             "--board", str(board), "--data-folder", data_folder],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise CheckFailed(f"corvane-analyze could not import {name!r} ({fen}): exit code {result.returncode}, "
                          f"{result.stdout.splitlines()[0] if result.stdout else 'no message'}")
    return os.path.join(saves_folder(data_folder), name)
