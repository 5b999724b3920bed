// corvane-analyze: the computer's choice, perft counts and FEN for a saved game or a FEN line,
// FEN lines imported as saved games the game can continue, and games kept as PGN replayed.
//   corvane-analyze best SAVE|FEN [--skill N] [--literal]
//   corvane-analyze perft SAVE|FEN|start DEPTH [--divide]
//   corvane-analyze fen SAVE
//   corvane-analyze pgn FILE
//   corvane-analyze import FEN --name NAME [--white KIND] [--black KIND] [--board 1|2|3]
//                   [--data-folder DIR]
// `best` searches for the side to move (the file's turn byte; the first stored player is White,
// colour 0) at that player's stored skill unless --skill is given, and prints one line:
//   from=R,C to=R,C steps=D,D,... special=S value=V max=N min=N ms=T
// --literal uses the slow, literal search instead of the game's. `pgn` replays a PGN record under
// the game's rules and prints the last position as FEN. Exit code 2 on bad arguments or an
// unreadable file, FEN line or record; 1 when an import cannot be written.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/compact_perft.h"
#include "ai/computer_player.h"
#include "core/paths.h"
#include "core/tick.h"
#include "rules/board.h"
#include "rules/check.h"
#include "rules/perft.h"
#include "saves/fen.h"
#include "saves/pgn.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "tests/reference/reference_search.h"

namespace {

// Exit code of every Fail, including an unreadable file or FEN line and an imported position that
// cannot be played on.
constexpr int kBadUsage = 2;
// Exit code only when an import's save cannot be made or cannot be listed.
constexpr int kWriteFailed = 1;

// Printed after every error message, and alone on stdout for -h or --help.
const char kUsage[] =
    "usage: corvane-analyze best SAVE|FEN [--skill N] [--literal]\n"
    "       corvane-analyze perft SAVE|FEN|start DEPTH [--divide]\n"
    "       corvane-analyze fen SAVE\n"
    "       corvane-analyze pgn FILE\n"
    "       corvane-analyze import FEN --name NAME [--white KIND] [--black KIND] [--board 1|2|3]\n"
    "                       [--data-folder DIR]\n"
    "  best    the computer's move for the side to move, at skill N (1..3) or the stored skill of\n"
    "          that player; --literal uses the slow literal search\n"
    "  perft   leaf counts over the game's rules to DEPTH plies; --divide counts each first move\n"
    "  fen     the saved position as one FEN line\n"
    "  pgn     replays the game of a PGN file under the game's rules and prints its last position as\n"
    "          one FEN line; a move that cannot be replayed is refused with its number\n"
    "  import  the FEN position saved as NAME for the game to continue (Load Game lists it); KIND is\n"
    "          human:NAME, initiate, disciple or corvane (defaults: White human:Player, Black\n"
    "          initiate, board 2, the Dungeon); saved in the player's data folder unless DIR is given\n"
    "  SAVE is a saved-game file; a FEN line (quoted) goes wherever a saved game does.\n";

// Writes the message and the whole usage text to stderr and returns kBadUsage, so each command can
// simply return Fail(...).
int Fail(const std::string& message) {
    std::fprintf(stderr, "corvane-analyze: %s\n%s", message.c_str(), kUsage);
    return kBadUsage;
}

// Accepts only text that from_chars consumes whole: "3x", an empty string, a leading '+' or a
// value outside int give nullopt, while "12" gives 12 and "-1" gives -1, leaving range checks to
// the callers.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Options that take a value, and the commands they belong to.
const std::map<std::string, std::string, std::less<>> kValueOptions = {
    {"--skill", "best"},   {"--name", "import"},  {"--white", "import"},
    {"--black", "import"}, {"--board", "import"}, {"--data-folder", "import"},
};

// The words after the command: positionals in order, the bare flags as given (a repeat is kept
// twice), and each value option with its value, where a repeated option keeps the last one.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::string> flags;
    std::map<std::string, std::string, std::less<>> values;
};

// Splits the words after the command into positional ones and options; false on a stray option.
bool SplitArguments(int argc, char** argv, Arguments& args, std::string& error) {
    // Starts at 2 because argv[0] is the program and argv[1] the command, which main reads itself.
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (kValueOptions.contains(word)) {
            // A value option as the last word has nothing to take; the comma expression sets the
            // error and then returns false.
            if (i + 1 >= argc) return error = word + " needs a value", false;
            // The pre-increment consumes the value word, so a value that begins with '-' is still
            // taken as the value.
            args.values[word] = argv[++i];
        } else if (word == "--literal" || word == "--divide") {
            args.flags.push_back(word);
        } else if (word.size() > 1 && word[0] == '-' && !LooksLikeFen(word)) {
            return error = "unknown option " + word, false;
        } else {
            args.positional.push_back(word);
        }
    }
    return true;
}

// An option given to a command it does not belong to.
std::optional<std::string> StrayOption(const Arguments& args, std::string_view command) {
    // Only the first stray option in the map's sorted order is reported; for example --name given
    // to best yields "--name belongs to import".
    for (const auto& [option, value] : args.values) {
        if (kValueOptions.at(option) != command) return option + " belongs to " + kValueOptions.at(option);
    }
    return std::nullopt;
}

// The position named on the command line: a FEN line (the players then the defaults of an
// import) or a saved-game file. An en-passant square a FEN line gives is dropped with a note.
std::optional<SavedGame> LoadPosition(const std::string& word, std::string& error) {
    // An existing file of that name wins over FEN reading, so a save whose name looks like FEN
    // still loads as a file.
    if (!std::filesystem::exists(word) && LooksLikeFen(word)) {
        const FenRead fen = ReadFen(word);
        if (!fen) return error = "not a FEN position: " + fen.error, std::nullopt;
        if (!fen.note.empty()) std::fprintf(stderr, "corvane-analyze: %s\n", fen.note.c_str());
        // A FEN line names no players, so it gets White human "Player", Black Initiate and board
        // theme 2, the same defaults import uses.
        return SavedGameFromFen(*fen.position, {"Player", kPlayerHuman}, {"Initiate", kPlayerInitiate}, 2);
    }
    // A word that is neither an existing file nor FEN-like is still read as a saved game, and
    // fails with that reader's error.
    const SavedGameRead read = ReadSavedGame(word);
    if (!read) return error = read.error, std::nullopt;
    return *read.game;
}

bool Has(const Arguments& args, std::string_view flag) {
    for (const std::string& f : args.flags)
        if (f == flag) return true;
    return false;
}

// Joins the first stepCount steps with commas, so steps 3 and 5 give "3,5" and a move without
// steps gives an empty string.
std::string Steps(const CMove& move) {
    std::string text;
    for (int i = 0; i < move.stepCount; ++i) {
        if (i) text += ',';
        text += std::to_string(move.steps[i]);
    }
    return text;
}

// The move's part of an output line; best and perft --divide both use it, so their lines have the
// same fields in the same order.
std::string MoveFields(const CMove& move) {
    return "from=" + std::to_string(move.fromRow) + "," + std::to_string(move.fromCol) +
           " to=" + std::to_string(move.toRow) + "," + std::to_string(move.toCol) + " steps=" + Steps(move) +
           " special=" + std::to_string(move.special);
}

// Checks every argument before loading, then searches one of two ways and prints one line; a side
// with no legal move still gets a line and exit code 0.
int Best(const Arguments& args) {
    if (args.positional.size() != 1) return Fail("best takes one saved-game file or FEN line");
    if (Has(args, "--divide")) return Fail("--divide belongs to perft");
    // The flag and option checks run before the position is loaded, so a misplaced option is
    // reported without reading any file.
    if (auto stray = StrayOption(args, "best")) return Fail(*stray);
    std::string error;
    const std::optional<SavedGame> loaded = LoadPosition(args.positional[0], error);
    if (!loaded) return Fail(error);
    const SavedGame& game = *loaded;
    // The turn byte indexes players directly: 0 is White, the first stored player.
    const uint8_t colour = game.turn;
    const SavedPlayer& toMove = game.players[colour];
    // A stored skill of 0 marks a human; --skill overrides the stored skill, and without it a
    // human to move is refused.
    int skill = toMove.skill;
    if (auto chosen = args.values.find("--skill"); chosen != args.values.end()) {
        const auto given = ParseInt(chosen->second);
        // Values 0 or 4, or text that is not a number, are refused before anything is searched.
        if (!given || *given < 1 || *given > 3) return Fail("--skill must be 1, 2 or 3");
        skill = *given;
    } else if (skill == 0) {
        return Fail("the player to move is human; give --skill 1, 2 or 3");
    }

    CBoard board;
    PlaceSavedPieces(game, board);
    CAnimationClocks clocks;  // the search plays nothing out
    CComputerPlayer player(clocks, colour, colour, toMove.name.c_str(), skill);
    player.openingPending = false;
    // The clock starts before either branch, so ms also covers copying the board and everything
    // ChooseMove does around its search.
    const uint32_t start = Tick::Now();
    SearchResult result;
    CMove chosen;
    bool recorded = false;
    if (Has(args, "--literal")) {
        CSearchBoard copy;
        copy.CopyFrom(board);
        // The literal search gets the same depth the game's player has at this skill, and a
        // deadline kSearchTimeLimitMs from now.
        CReferenceSearch search(colour, player.depth, Tick::Now() + kSearchTimeLimitMs);
        result = search.Run(copy);
        // The literal result holds only squares, so the full CMove with its steps and special is
        // looked up among the generated moves; recorded stays false when nothing was found or
        // nothing matches.
        recorded = result.found && CComputerPlayer::FindGeneratedMove(board, result.fromRow, result.fromCol,
                                                                      result.toRow, result.toCol, chosen);
    } else {
        player.ChooseMove(board);
        result = player.LastSearch();
        // player.moving tells whether ChooseMove picked a move; the value and call counts come
        // from LastSearch either way.
        recorded = player.moving;
        chosen.CopyFrom(player.move);
    }
    const uint32_t ms = Tick::Since(start);
    // Without a move the same fields appear, holding none and an empty step list, so every output
    // line has one shape.
    const std::string move = recorded ? MoveFields(chosen) : "from=none to=none steps= special=0";
    // The counts are cast to unsigned long long to match %llu whatever type uint64_t is on the
    // platform.
    std::printf("%s value=%d max=%llu min=%llu ms=%u\n", move.c_str(), result.value,
                static_cast<unsigned long long>(result.maxCalls), static_cast<unsigned long long>(result.minCalls), ms);
    return 0;
}

int PerftCommand(const Arguments& args) {
    if (args.positional.size() != 2) return Fail("perft takes a saved-game file, a FEN line or start, and a depth");
    if (Has(args, "--literal")) return Fail("--literal belongs to best");
    if (auto stray = StrayOption(args, "perft")) return Fail(*stray);
    const auto depth = ParseInt(args.positional[1]);
    // A depth above 20, a negative one or text that is not a number is refused; 0 is allowed.
    if (!depth || *depth < 0 || *depth > 20) return Fail("the depth must be a number from 0 to 20");
    CBoard board;
    uint8_t colour = 0;
    // The word start uses the board's own set-up, and colour stays 0, so White moves first.
    if (args.positional[0] == "start") {
        board.SetUpPieces(1);
    } else {
        std::string error;
        const std::optional<SavedGame> loaded = LoadPosition(args.positional[0], error);
        if (!loaded) return Fail(error);
        PlaceSavedPieces(*loaded, board);
        colour = loaded->turn;
    }
    if (!Has(args, "--divide")) {
        std::printf("leaves=%llu\n", static_cast<unsigned long long>(CompactPerft(board, colour, *depth)));
        return 0;
    }
    uint64_t total = 0;
    // PerftDivide is handed CompactPerft to count the leaves below each first move; each entry
    // prints with the same fields as best.
    for (const PerftDivideEntry& entry : PerftDivide(board, colour, *depth, CompactPerft)) {
        std::printf("%s leaves=%llu\n", MoveFields(entry.move).c_str(), static_cast<unsigned long long>(entry.leaves));
        total += entry.leaves;
    }
    // At depth 0 there are no first moves to list, so the loop adds nothing and the total is set
    // to the one leaf the position itself is.
    if (*depth == 0) total = 1;
    std::printf("leaves=%llu\n", static_cast<unsigned long long>(total));
    return 0;
}

int FenCommand(const Arguments& args) {
    if (args.positional.size() != 1) return Fail("fen takes one saved-game file");
    // fen, pgn and import take no bare flags; the error names the first flag given.
    if (!args.flags.empty()) return Fail(args.flags[0] + " does not belong to fen");
    if (auto stray = StrayOption(args, "fen")) return Fail(*stray);
    std::string error;
    const std::optional<SavedGame> loaded = LoadPosition(args.positional[0], error);
    if (!loaded) return Fail(error);
    // A FEN line is accepted here too, so this prints how the tool took in that line.
    std::printf("%s\n", WriteFen(*loaded).c_str());
    return 0;
}

int PgnCommand(const Arguments& args) {
    if (args.positional.size() != 1) return Fail("pgn takes one PGN file");
    if (!args.flags.empty()) return Fail(args.flags[0] + " does not belong to pgn");
    if (auto stray = StrayOption(args, "pgn")) return Fail(*stray);
    const PgnRead read = ReadPgnFile(args.positional[0]);
    if (!read) return Fail(read.error);
    std::printf("%s\n", WriteFen(read.position).c_str());
    return 0;
}

// "human:NAME", "initiate", "disciple" or "corvane".
std::optional<SavedPlayer> ParsePlayerKind(const std::string& kind, std::string& error) {
    // Both tables are indexed by skill - 1, so the loop from kPlayerInitiate to kPlayerCorvane has
    // to cover exactly the values 1 to 3.
    static const char* const kSkills[] = {"initiate", "disciple", "corvane"};
    static const char* const kNames[] = {"Initiate", "Disciple", "Corvane"};
    for (int skill = kPlayerInitiate; skill <= kPlayerCorvane; ++skill) {
        // Kinds match case-sensitively: "Initiate" is refused, while "initiate" becomes the player
        // named "Initiate".
        if (kind == kSkills[skill - 1]) return SavedPlayer{kNames[skill - 1], static_cast<PlayerKind>(skill)};
    }
    // rfind from position 0 tests only for the "human:" prefix.
    if (kind.rfind("human:", 0) == 0) {
        const std::string name = kind.substr(6);
        // Printable here only means no byte below 0x20, so bytes from 0x80 up, as in UTF-8 names,
        // pass.
        const bool printable =
            std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
        // "human:" alone gives an empty name and is refused, as is a name whose length reaches
        // kSavedNameSize.
        if (!name.empty() && name.size() < kSavedNameSize && printable) return SavedPlayer{name, kPlayerHuman};
        return error = "a human's name has 1 to 31 printable characters: " + QuotedName(name), std::nullopt;
    }
    return error = "the player kind \"" + kind + "\" is none of human:NAME, initiate, disciple, corvane", std::nullopt;
}

// Why the game could not be played on from `game`, or nothing: the side that has just moved may
// not stand in check, or the side to move would simply take its king.
std::string ImpossiblePosition(const SavedGame& game) {
    CBoard board;
    PlaceSavedPieces(game, board);
    // Only the side that has just moved is tested; the side to move may stand in check.
    const uint8_t justMoved = game.turn == 0 ? 1 : 0;
    // An empty string means the position can be played on.
    if (!IsInCheck(justMoved, board)) return {};
    return std::string(justMoved == 0 ? "White" : "Black") + " is in check with " +
           (justMoved == 0 ? "Black" : "White") + " to move: not a position a game can reach";
}

std::string ImportFolder(const Arguments& args) {
    // --data-folder wins; otherwise XDG_DATA_HOME and HOME are passed as getenv gives them, which
    // is a null pointer for an unset variable.
    if (auto given = args.values.find("--data-folder"); given != args.values.end()) return given->second;
    return Paths::PlayerFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// Checks the FEN line, the name, the players and the board theme in that order, builds the game,
// refuses an impossible position, then writes the save and reports the outcome.
int Import(const Arguments& args) {
    if (args.positional.size() != 1) return Fail("import takes one FEN line (quoted)");
    if (!args.flags.empty()) return Fail(args.flags[0] + " does not belong to import");
    if (auto stray = StrayOption(args, "import")) return Fail(*stray);
    // The FEN line is read before --name is checked, so a bad FEN line is reported first.
    const FenRead fen = ReadFen(args.positional[0]);
    if (!fen) return Fail("not a FEN position: " + fen.error);
    const auto name = args.values.find("--name");
    if (name == args.values.end()) return Fail("import needs --name NAME");
    if (!IsUsableSaveName(name->second)) {
        return Fail(QuotedName(name->second) +
                    " cannot be a save's name: 1 to 31 printable characters, no / \\ or :, not the saves list's own "
                    "files");
    }
    std::string error;
    // These defaults match LoadPosition's, and --white and --black each replace only their own
    // side.
    SavedPlayer players[2] = {{"Player", kPlayerHuman}, {"Initiate", kPlayerInitiate}};
    for (int colour = 0; colour < 2; ++colour) {
        const auto kind = args.values.find(colour == 0 ? "--white" : "--black");
        if (kind == args.values.end()) continue;
        // The same error string serves both colours; it is only read when ParsePlayerKind fails.
        const std::optional<SavedPlayer> player = ParsePlayerKind(kind->second, error);
        if (!player) return Fail(error);
        players[colour] = *player;
    }
    int32_t theme = 2;
    if (auto board = args.values.find("--board"); board != args.values.end()) {
        const auto number = ParseInt(board->second);
        if (!number || *number < 1 || *number > 3) return Fail("--board must be 1, 2 or 3");
        theme = *number;
    }
    const std::string folder = ImportFolder(args);
    // An empty folder would make "Saves" relative to the working directory, so it is refused.
    if (folder.empty()) return Fail("no data folder: set HOME or XDG_DATA_HOME, or give --data-folder DIR");
    // The FEN note is printed only once the arguments have been accepted.
    if (!fen.note.empty()) std::fprintf(stderr, "corvane-analyze: %s\n", fen.note.c_str());
    const SavedGame game = SavedGameFromFen(*fen.position, players[0], players[1], theme);
    // This test needs the placed pieces and the turn, so it runs on the built game.
    if (const std::string problem = ImpossiblePosition(game); !problem.empty()) return Fail(problem);
    const std::filesystem::path saves = std::filesystem::path(folder) / "Saves";
    std::error_code made;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(saves, made);
    // A folder that cannot be made becomes a kNotSaved result holding the system error, so both
    // kinds of failure share the report below.
    const SaveResult saved = made ? SaveResult{SaveOutcome::kNotSaved, {made.value(), made.message()}}
                                  : SaveGameAs(RealSaveFiles(), saves, name->second, game);
    // Tested before Saved(): the file was written, so this case gets its own message whatever
    // Saved() says of it.
    if (saved.outcome == SaveOutcome::kSavedButNotListed) {
        std::fprintf(stderr, "corvane-analyze: %s was saved in %s but is not in its saves list: %s\n",
                     QuotedName(name->second).c_str(), saves.c_str(), saved.error.text.c_str());
        return kWriteFailed;
    }
    if (!saved.Saved()) {
        std::fprintf(stderr, "corvane-analyze: cannot save %s in %s: %s\n", QuotedName(name->second).c_str(),
                     saves.c_str(), saved.error.text.c_str());
        return kWriteFailed;
    }
    std::printf("saved \"%s\" in %s\n", name->second.c_str(), saves.c_str());
    return 0;
}

}  // namespace

// -h and --help are answered before the words are split, so help works whatever follows; a bad
// option is reported before an unknown command.
int main(int argc, char** argv) {
    if (argc < 2) return Fail("no command given");
    const std::string command = argv[1];
    if (command == "-h" || command == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Arguments args;
    std::string error;
    if (!SplitArguments(argc, argv, args, error)) return Fail(error);
    if (command == "best") return Best(args);
    if (command == "perft") return PerftCommand(args);
    if (command == "fen") return FenCommand(args);
    if (command == "pgn") return PgnCommand(args);
    if (command == "import") return Import(args);
    return Fail("unknown command " + command);
}
