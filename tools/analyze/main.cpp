// corvane-analyze: the computer's choice and perft counts for a saved game, from the command line.
//   corvane-analyze best FILE [--skill N] [--literal]
//   corvane-analyze perft FILE|start DEPTH [--divide]
// `best` searches for the side to move (the file's turn byte; the first stored player is White,
// colour 0) at that player's stored skill unless --skill is given, and prints one line:
//   from=R,C to=R,C steps=D,D,... special=S value=V max=N min=N ms=T
// --literal uses the slow, literal search instead of the game's. Exit code 2 on bad arguments or
// an unreadable file.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/compact_perft.h"
#include "ai/computer_player.h"
#include "core/tick.h"
#include "rules/perft.h"
#include "saves/saved_game.h"
#include "tools/reference/reference_search.h"

namespace {

constexpr int kBadUsage = 2;

const char kUsage[] =
    "usage: corvane-analyze best FILE [--skill N] [--literal]\n"
    "       corvane-analyze perft FILE|start DEPTH [--divide]\n"
    "  best   the computer's move for the side to move in a saved game, at skill N (1..3) or the\n"
    "         stored skill of that player; --literal uses the slow literal search\n"
    "  perft  leaf counts over the game's rules to DEPTH plies; --divide counts each first move\n";

// Prints the message and then the usage text to stderr, and returns the bad-usage code, so every
// check can end with return Fail(...).
int Fail(const std::string& message) {
    std::fprintf(stderr, "corvane-analyze: %s\n%s", message.c_str(), kUsage);
    return kBadUsage;
}

// Accepts only text that is entirely a base-10 int. Empty text, "12x", a leading '+' or a value
// out of int range all give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The skill is kept as raw text so that perft can reject its presence and best can range-check it
// later.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::string> flags;
    std::optional<std::string> skill;
};

// Splits the words after the command into positional ones and options; false on a stray option.
bool SplitArguments(int argc, char** argv, Arguments& args, std::string& error) {
    // Starts at 2 because argv[1] is the command. A lone "-" counts as positional. A repeated
    // --skill keeps the last value.
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--skill") {
            // The comma expression sets the error text and then returns false.
            if (i + 1 >= argc) return error = "--skill needs a number", false;
            // The next word is taken as the skill even if it begins with '-'.
            args.skill = argv[++i];
        } else if (word == "--literal" || word == "--divide") {
            args.flags.push_back(word);
        } else if (word.size() > 1 && word[0] == '-') {
            return error = "unknown option " + word, false;
        } else {
            args.positional.push_back(word);
        }
    }
    return true;
}

bool Has(const Arguments& args, std::string_view flag) {
    for (const std::string& f : args.flags)
        if (f == flag) return true;
    return false;
}

// Joins the step values with commas, for example "3,4,5". It gives an empty string when stepCount
// is 0.
std::string Steps(const CMove& move) {
    std::string text;
    for (int i = 0; i < move.stepCount; ++i) {
        if (i) text += ',';
        text += std::to_string(move.steps[i]);
    }
    return text;
}

std::string MoveFields(const CMove& move) {
    return "from=" + std::to_string(move.fromRow) + "," + std::to_string(move.fromCol) +
           " to=" + std::to_string(move.toRow) + "," + std::to_string(move.toCol) + " steps=" + Steps(move) +
           " special=" + std::to_string(move.special);
}

// The turn byte indexes the stored players, and a stored skill of 0 means a human. A --skill in
// 1..3 overrides that stored skill even for a human, which is the only way to analyse a human's
// move.
int Best(const Arguments& args) {
    if (args.positional.size() != 1) return Fail("best takes one saved-game file");
    if (Has(args, "--divide")) return Fail("--divide belongs to perft");
    const SavedGameRead read = ReadSavedGame(args.positional[0]);
    if (!read) return Fail(read.error);
    const SavedGame& game = *read.game;
    const uint8_t colour = game.turn;
    const SavedPlayer& toMove = game.players[colour];
    int skill = toMove.skill;
    if (args.skill) {
        const auto given = ParseInt(*args.skill);
        if (!given || *given < 1 || *given > 3) return Fail("--skill must be 1, 2 or 3");
        skill = *given;
    } else if (skill == 0) {
        return Fail("the player to move is human; give --skill 1, 2 or 3");
    }

    CBoard board;
    PlaceSavedPieces(game, board);
    CAnimationClocks clocks;  // the search plays nothing out
    CComputerPlayer player(clocks, colour, colour, toMove.name.c_str(), skill);
    player.openingPending = 0;
    const uint32_t start = Tick::Now();
    SearchResult result;
    CMove chosen;
    bool recorded = false;
    // The literal search runs on a separate search board and reports only the from and to squares.
    // FindGeneratedMove then recovers the full move, with its steps and special, from the board's
    // generated moves. If no generated move matches, the line prints none.
    if (Has(args, "--literal")) {
        CSearchBoard copy;
        copy.CopyFrom(board);
        // The search is given the same time limit as the game, counted from now.
        CReferenceSearch search(colour, player.depth, Tick::Now() + kSearchTimeLimitMs);
        result = search.Run(copy);
        recorded = result.found && CComputerPlayer::FindGeneratedMove(board, result.fromRow, result.fromCol,
                                                                      result.toRow, result.toCol, chosen);
    } else {
        player.ChooseMove(board);
        result = player.LastSearch();
        // The player's moving flag tells whether ChooseMove settled on a move.
        recorded = player.moving;
        chosen.CopyFrom(player.move);
    }
    // Since stays correct even if the tick counter wraps during the search.
    const uint32_t ms = Tick::Since(start);
    const std::string move = recorded ? MoveFields(chosen) : "from=none to=none steps= special=0";
    std::printf("%s value=%d max=%llu min=%llu ms=%u\n", move.c_str(), result.value,
                static_cast<unsigned long long>(result.maxCalls), static_cast<unsigned long long>(result.minCalls), ms);
    return 0;
}

// The depth must lie in 0..20. "start" sets up the initial pieces with White (colour 0) to move. A
// saved file also takes its side to move from the turn byte.
int PerftCommand(const Arguments& args) {
    if (args.positional.size() != 2) return Fail("perft takes a saved-game file (or start) and a depth");
    if (Has(args, "--literal") || args.skill) return Fail("--literal and --skill belong to best");
    const auto depth = ParseInt(args.positional[1]);
    if (!depth || *depth < 0 || *depth > 20) return Fail("the depth must be a number from 0 to 20");
    CBoard board;
    uint8_t colour = 0;
    if (args.positional[0] == "start") {
        board.SetUpPieces(1);
    } else {
        const SavedGameRead read = ReadSavedGame(args.positional[0]);
        if (!read) return Fail(read.error);
        PlaceSavedPieces(*read.game, board);
        colour = read.game->turn;
    }
    if (!Has(args, "--divide")) {
        std::printf("leaves=%llu\n", static_cast<unsigned long long>(CompactPerft(board, colour, *depth)));
        return 0;
    }
    uint64_t total = 0;
    for (const PerftDivideEntry& entry : PerftDivide(board, colour, *depth, CompactPerft)) {
        std::printf("%s leaves=%llu\n", MoveFields(entry.move).c_str(), static_cast<unsigned long long>(entry.leaves));
        total += entry.leaves;
    }
    // At depth 0 the position itself is the one leaf, so the total is 1 whatever the divide loop
    // summed.
    if (*depth == 0) total = 1;
    std::printf("leaves=%llu\n", static_cast<unsigned long long>(total));
    return 0;
}

}  // namespace

// Help is checked before the options are split, so -h works alone. Option errors are reported
// before an unknown command.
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
    return Fail("unknown command " + command);
}
