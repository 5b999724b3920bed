"""Saved games for the scenarios: the one reader of the game's saved-game files and saves lists,
and the one writer of the games a scenario sets up.

A scenario writes a position through corvane-analyze's `import` (a FEN line), which commits the
game and its line in the saves list with the game's own locked save protocol, as Save in the game
does. FEN cannot state every first-move flag (a knight back on its starting square reads as
unmoved, a king whose rooks have both moved as moved): save_position reads the import back and,
where the flags differ from the position's, writes the game file again whole from the position;
the list already names it.

A saved game, little-endian without padding: two players, White first, each a 32-byte name and a
32-bit skill (0 a person, 1 Initiate, 2 Disciple, 3 Corvane); the tournament flag (a byte), the
board (32 bits: 1 Mist Mountain, 2 Dungeon, 3 River Of Life) and the colour to move (a byte, 0
White); then one 14-byte record per piece: row and column (32 bits each), colour (a byte), kind
(32 bits) and whether it has not moved yet (a byte).
"""

import fcntl
import os
import struct
import subprocess
from collections import namedtuple

from e2e import CheckFailed

SAVES_LIST = "SavesList.csl"
SAVES_LOCK = "SavesList.csl.lock"
THEMES = {"Mist Mountain": 1, "Dungeon": 2, "River Of Life": 3}
KING, ROOK = 0, 2
LETTERS = "kqrbnp"                       # by kind, as in FEN; upper case is White
HOME_ROW, KING_COL = (7, 0), 3           # by colour; White's pawns advance toward row 0
# Rows are ranks from 8 down, columns files from h to a: the kings stand on column 3 (file e),
# and the rook on column 0 (file h) castles on the king's side.
CASTLING_ROOKS = {0: ((0, "K"), (7, "Q")), 1: ((0, "k"), (7, "q"))}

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


def encode(game):
    (white, white_skill), (black, black_skill) = game.players
    header = HEADER.pack(white.encode("latin-1"), white_skill, black.encode("latin-1"), black_skill,
                         game.tournament, game.theme, game.turn)
    return header + b"".join(PIECE.pack(*piece) for piece in game.pieces)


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


def pieces_from_squares(squares, unmoved=None):
    """Pieces from 64 letters in board order (row 0 first; "." an empty square, upper case White),
    with their first-move flags from as many "0" and "1" (every piece unmoved without them)."""
    return tuple(Piece(i // 8, i % 8, 0 if letter.isupper() else 1, LETTERS.index(letter.lower()),
                       1 if unmoved is None else int(unmoved[i]))
                 for i, letter in enumerate(squares) if letter != ".")


def fen_of(pieces, turn):
    """The position as FEN: castling from the kings' and rooks' first-move flags, no en-passant
    square, the counters "0 1"."""
    board = {(p.row, p.col): p for p in pieces}
    ranks = []
    for row in range(8):
        rank, empty = "", 0
        for col in range(7, -1, -1):
            piece = board.get((row, col))
            if not piece:
                empty += 1
                continue
            if empty:
                rank, empty = rank + str(empty), 0
            rank += LETTERS[piece.kind].upper() if piece.colour == 0 else LETTERS[piece.kind]
        ranks.append(rank + (str(empty) if empty else ""))

    def unmoved_at(colour, col, kind):
        piece = board.get((HOME_ROW[colour], col))
        return bool(piece and piece.colour == colour and piece.kind == kind and piece.unmoved)
    castling = "".join(letter for colour in (0, 1) if unmoved_at(colour, KING_COL, KING)
                       for col, letter in CASTLING_ROOKS[colour] if unmoved_at(colour, col, ROOK))
    return f"{'/'.join(ranks)} {'wb'[turn]} {castling or '-'} - 0 1"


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


def save_position(analyze, data_folder, name, pieces, turn, white, black, board):
    """Saves the pieces, first-move flags included, with `turn` to move, as `name`: imported from
    FEN, then the game file written again whole when FEN could not state its flags. Returns the
    game file's path."""
    path = import_fen(analyze, data_folder, name, fen_of(pieces, turn), white, black, board)
    imported = read_saved_game(path)
    if sorted(imported.pieces) != sorted(pieces):
        def placed(records):
            return sorted(piece[:4] for piece in records)
        if placed(imported.pieces) != placed(pieces):
            raise CheckFailed(f"corvane-analyze saved other pieces for {name!r} than its FEN line states")
        replace_game_file(path, encode(imported._replace(pieces=tuple(pieces))))
    return path


def replace_game_file(path, data):
    """Writes a listed game file whole, as the game does: a temporary named as the game names its
    own (so that a save after a crash clears it away), renamed over the file while the saves
    folder's lock is held, so that no other writer's commit comes in between."""
    folder = os.path.dirname(path)
    lock = os.open(os.path.join(folder, SAVES_LOCK), os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o644)
    temporary = f"{path}.{os.getpid()}-1.saving"
    try:
        fcntl.flock(lock, fcntl.LOCK_EX)
        with open(temporary, "wb") as f:
            f.write(data)
            os.fsync(f.fileno())
        os.chmod(temporary, os.stat(path).st_mode & 0o777)
        os.replace(temporary, path)
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)
        os.close(lock)
