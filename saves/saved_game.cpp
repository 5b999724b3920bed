#include "saves/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "players/player.h"
#include "rules/board.h"

namespace {

// Little-endian reading from a span whose length the caller has checked.
struct ByteReader {
    std::span<const uint8_t> bytes;
    size_t offset = 0;

    uint8_t U8() { return bytes[offset++]; }
    int32_t I32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[offset++]) << (8 * i);
        return static_cast<int32_t>(value);
    }
    // A name field: up to its NUL, and never more than a player's name holds.
    std::string Name() {
        const auto field = bytes.subspan(offset, kSavedNameSize);
        offset += kSavedNameSize;
        const auto end = std::find(field.begin(), field.end(), uint8_t{0});
        std::string name(field.begin(), end);
        if (name.size() > kSavedNameSize - 1) name.resize(kSavedNameSize - 1);
        return name;
    }
};

void PutU8(std::vector<uint8_t>& out, uint8_t value) { out.push_back(value); }
void PutI32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
void PutName(std::vector<uint8_t>& out, const std::string& name) {
    const size_t length = std::min(name.size(), kSavedNameSize - 1);
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    out.insert(out.end(), kSavedNameSize - length, 0);  // the terminator and zero fill
}

SavedGameRead Refuse(std::string error) { return SavedGameRead{std::nullopt, std::move(error)}; }

const char* Ordinal(int player) { return player == 0 ? "first" : "second"; }

// A piece record as the file holds it, before its fields are known to be good.
struct PieceRecord {
    int32_t row = 0;
    int32_t col = 0;
    uint8_t colour = 0;
    int32_t type = 0;
    uint8_t hasNotMoved = 0;
};

// Why piece record `index` cannot be placed, or an empty string.
std::string CheckPiece(const PieceRecord& piece, size_t index, const bool (&taken)[8][8]) {
    const std::string where = "piece record " + std::to_string(index + 1) + ": ";
    if (!IsOnBoard(piece.row, piece.col))
        return where + "square (" + std::to_string(piece.row) + ", " + std::to_string(piece.col) + ") is off the board";
    if (piece.type < 0 || piece.type > 5) return where + "type " + std::to_string(piece.type) + " is not 0..5";
    if (piece.colour > 1) return where + "colour " + std::to_string(piece.colour) + " is not 0 or 1";
    if (piece.hasNotMoved > 1) return where + "moved flag " + std::to_string(piece.hasNotMoved) + " is not 0 or 1";
    if (taken[piece.row][piece.col])
        return where + "a second piece on square (" + std::to_string(piece.row) + ", " + std::to_string(piece.col) +
               ")";
    return {};
}

}  // namespace

SavedGameRead DecodeSavedGame(std::span<const uint8_t> bytes) {
    if (bytes.size() < kSavedGameHeaderSize)
        return Refuse("shorter than its header (" + std::to_string(bytes.size()) + " of " +
                      std::to_string(kSavedGameHeaderSize) + " bytes)");
    const size_t recordBytes = bytes.size() - kSavedGameHeaderSize;
    if (recordBytes % kSavedPieceSize != 0)
        return Refuse("ends inside piece record " + std::to_string(recordBytes / kSavedPieceSize + 1) + " (" +
                      std::to_string(recordBytes % kSavedPieceSize) + " of " + std::to_string(kSavedPieceSize) +
                      " bytes)");
    if (recordBytes / kSavedPieceSize > kMaxSavedPieces)
        return Refuse("holds more than " + std::to_string(kMaxSavedPieces) + " piece records");

    ByteReader in{bytes};
    SavedGame game;
    for (int p = 0; p < 2; ++p) {
        game.players[p].name = in.Name();
        const int32_t skill = in.I32();
        if (skill < kPlayerHuman || skill > kPlayerCorvane)
            return Refuse(std::string(Ordinal(p)) + " player's skill " + std::to_string(skill) + " is not 0..3");
        game.players[p].skill = static_cast<PlayerKind>(skill);
    }
    game.tournamentGame = in.U8() == 1;
    game.theme = in.I32();
    game.turn = in.U8();
    if (game.turn > 1) return Refuse("turn " + std::to_string(game.turn) + " is not 0 or 1");

    bool taken[8][8] = {};
    while (in.offset < bytes.size()) {
        PieceRecord piece;
        piece.row = in.I32();
        piece.col = in.I32();
        piece.colour = in.U8();
        piece.type = in.I32();
        piece.hasNotMoved = in.U8();
        const std::string problem = CheckPiece(piece, game.pieces.size(), taken);
        if (!problem.empty()) return Refuse(problem);
        taken[piece.row][piece.col] = true;
        game.pieces.push_back(
            {piece.row, piece.col, piece.colour, static_cast<PieceType>(piece.type), piece.hasNotMoved == 1});
    }
    return SavedGameRead{std::move(game), {}};
}

SavedGameRead ReadSavedGame(const std::filesystem::path& file) {
    const std::string name = file.string() + ": ";
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return Refuse(name + "is a folder, not a saved game");
    // Opening a FIFO would wait for a writer and reading a device might never end: only a regular
    // file (or a link to one) is opened.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return Refuse(name + "is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse(name + "cannot be opened");
    // One byte more than the largest valid file, so a longer one is told apart without reading it all.
    constexpr size_t kLimit = kSavedGameHeaderSize + kMaxSavedPieces * kSavedPieceSize + 1;
    std::vector<uint8_t> bytes(kLimit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(kLimit));
    if (in.bad()) return Refuse(name + "cannot be read");
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() == kLimit)
        return Refuse(name + "holds more than " + std::to_string(kMaxSavedPieces) + " piece records");
    SavedGameRead read = DecodeSavedGame(bytes);
    if (!read) read.error = name + read.error;
    return read;
}

std::vector<uint8_t> EncodeSavedGame(const SavedGame& game) {
    std::vector<uint8_t> out;
    out.reserve(kSavedGameHeaderSize + game.pieces.size() * kSavedPieceSize);
    for (const SavedPlayer& player : game.players) {
        PutName(out, player.name);
        PutI32(out, player.skill);
    }
    PutU8(out, game.tournamentGame);
    PutI32(out, game.theme);
    PutU8(out, game.turn);
    for (const SavedPiece& piece : game.pieces) {
        PutI32(out, piece.row);
        PutI32(out, piece.col);
        PutU8(out, piece.colour);
        PutI32(out, piece.type);
        PutU8(out, piece.hasNotMoved);
    }
    return out;
}

bool WriteSavedGame(const std::filesystem::path& file, const SavedGame& game, std::string& error) {
    SaveError failure;
    if (WriteSavedGame(RealSaveFiles(), file, game, failure)) return true;
    error = failure.text;
    return false;
}

bool WriteSavedGame(CSaveFiles& files, const std::filesystem::path& file, const SavedGame& game, SaveError& error) {
    return WriteFileWhole(files, file, EncodeSavedGame(game), error);
}

SavedGame SavedGameFromBoard(const CBoard& board, const CPlayer& first, const CPlayer& second, bool tournamentGame,
                             int32_t theme, uint8_t turn) {
    SavedGame game;
    game.players[0] = {first.name, first.skill};
    game.players[1] = {second.name, second.skill};
    game.tournamentGame = tournamentGame;
    game.theme = theme;
    game.turn = turn;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = board.PieceAt(r, c);
            if (piece) game.pieces.push_back({r, c, piece->colour, piece->type, piece->hasNotMoved});
        }
    }
    return game;
}

void PlaceSavedPieces(const SavedGame& game, CBoard& board) {
    board.ClearPieces();
    for (const SavedPiece& saved : game.pieces) {
        auto piece = CreatePiece(saved.type);
        if (!piece || !IsOnBoard(saved.row, saved.col)) continue;
        piece->colour = saved.colour;
        piece->hasNotMoved = saved.hasNotMoved;
        piece->forwardIsUp = saved.colour ? 1 : 0;
        board.PutPiece(saved.row, saved.col, std::move(piece));
    }
}

std::vector<std::string> DecodeSavesList(std::string_view text) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The name ends at the first CR or NUL. A CR before the LF belongs to the line end (so does
        // one cut off from its LF at the end of the file); one inside a line, like a NUL, cannot be
        // part of a name that the game writes, and would break the list if the name were saved again.
        line = line.substr(0, line.find_first_of(std::string_view("\r\0", 2)));
        if (line.size() > kMaxListedNameLength) line = line.substr(0, kMaxListedNameLength);
        if (!line.empty()) names.emplace_back(line);
    }
    return names;
}

SavesListRead ReadSavesList(const std::filesystem::path& file) {
    // Read as a save reads it under the lock: whole, and never waiting on a FIFO.
    std::string text;
    switch (RealSaveFiles().Read(file, text)) {
        case 0: return {DecodeSavesList(text), {}};
        case ENOENT: return {};
        case EISDIR: return {{}, file.string() + ": is a folder, not a saves list"};
        case EINVAL: return {{}, file.string() + ": is not a regular file"};
        case EACCES:
        case EPERM: return {{}, file.string() + ": cannot be opened"};
        default: return {{}, file.string() + ": cannot be read"};
    }
}
