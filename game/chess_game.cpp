#include "game/chess_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ai/computer_player.h"
#include "core/paths.h"
#include "core/tick.h"
#include "game/human_player.h"
#include "gui/widget_factory.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "rules/apply_move.h"
#include "rules/check.h"
#include "saves/fen.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "scenes/board_scene.h"

namespace {

constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kLeaveDelayMs = 500;
constexpr CRect kStatusRect{25, 560, 300, 600};
constexpr CRect kPromptRect{25, 500, 775, 550};
// Above the board's farthest pieces and clear of the Save and Leave controls.
constexpr CRect kSaveNoticeRect{25, 10, 775, 50};
constexpr uint32_t kSaveNoticeMs = 3000;
constexpr const char* kUnusableNameNotice = "Not saved: choose another name";
// The game file is in place but Load Game may not show it: the one outcome that is neither.
constexpr const char* kNotListedNotice = "Saved, but the saves list could not be updated";
constexpr const char* kPromptText = "Press number to change pawn to...(1)Queen (2)Rook (3)Bishop (4)Horseman.";

// What the player is told about a failed save, by the errno of the step that failed.
const char* SaveNoticeFor(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT: return "Not saved: the disk is full";
        case EACCES:
        case EROFS:
        case EPERM: return "Not saved: the folder cannot be written";
        case EWOULDBLOCK: return "Not saved: the saves are busy, try again";
        default: return "Not saved: the file could not be written";
    }
}

}  // namespace

std::unique_ptr<CPlayer> MakePlayer(CAnimationClocks& clocks, uint8_t colour, const char* name, PlayerKind kind) {
    if (kind == 0) return std::make_unique<CHumanPlayer>(clocks, colour, colour, name);
    return std::make_unique<CComputerPlayer>(clocks, colour, colour, name, kind);
}

CChessGame::CChessGame(CEngine* gameEngine, CGameRunState& gameRunState) : engine(gameEngine), runState(gameRunState) {}

CChessGame::~CChessGame() {
    // The hosting screen calls EndGame first; whatever is still held goes with the object.
    leave = true;
    ClearWidgets();
}

bool CChessGame::Unload() {
    ClearWidgets();
    saveNameBox = nullptr;
    saveButton = nullptr;
    leaveButton = nullptr;
    return true;
}

void CChessGame::Register() {
    SetRect(0, 0, 800, 600);
    // A game started again holds one place, the first free one.
    listEntry.Reset();
    if (engine) listEntry = CRenderListEntry(*engine, *this);
    if (audio) audio->StopAllSounds();
    Activate();
    layer = 1;
}

void CChessGame::CreateSaveControls() {
    saveNameBox = AddInputBox(
        std::make_unique<CGuiInputBox>(350, 560, 477, 591, 353, 563, 474, 588,
                                       LoadPicture(graphics, 127, 31, "Graphics\\Gui\\Blue Input Box.bmp"), "Save"));
    saveButton =
        AddBanner(MakeBanner(graphics, audio, {500, 560, 627, 591, "Graphics\\Gui\\Blue Marble Button Save", 127, 31}));
    leaveButton = AddButton(
        MakeButton(graphics, audio, {652, 560, 779, 591, "Graphics\\Gui\\Blue Marble Button Leave", 127, 31}));
}

void CChessGame::Start(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black,
                       std::unique_ptr<CBoardScene> boardScene, bool isTournamentGame, int32_t boardTheme,
                       uint8_t side) {
    Register();
    player1 = std::move(white);
    player2 = std::move(black);
    scene = std::move(boardScene);
    board = std::make_unique<CBoard>();
    board->SetUpPieces(side);
    turn = 0;
    leave = false;
    moveRecord.clear();
    recordStart.clear();
    tournamentGame = isTournamentGame;
    theme = boardTheme;
    CreateSaveControls();
}

void CChessGame::EndGame() {
    player1.reset();
    player2.reset();
    board.reset();
    if (scene) scene->Unload();
    scene.reset();
    Unload();
    turn = 0;
    leave = true;
    tournamentGame = false;
    theme = 0;
}

bool CChessGame::IsInCheck(uint8_t colour) { return board && ::IsInCheck(colour, *board); }

bool CChessGame::IsCheckmated(uint8_t colour) { return board && ::IsCheckmated(colour, *board); }

bool CChessGame::HasLost(uint8_t colour) {
    // A side whose move is under way had a legal move when it set off. The board between the
    // frames of that move is no position to judge: the piece has already lost its first-move
    // flag, so a pawn's double step that is the only escape from check would read as mate.
    const CPlayer* side = colour == 0 ? player1.get() : player2.get();
    if (side && side->moving) return false;
    return IsCheckmated(colour);
}

const CPlayer* CChessGame::Winner() {
    if (!player1 || !player2) return nullptr;
    if (HasLost(0)) return player2.get();
    if (HasLost(1)) return player1.get();
    return nullptr;
}

const char* CChessGame::WinnerName() {
    const CPlayer* winner = Winner();
    return winner ? winner->name.c_str() : nullptr;
}

bool CChessGame::FindPromotingPawn(int& row, int& col, CPlayer*& owner) {
    if (!board) return false;
    struct LastRow {
        int row;
        uint8_t forwardIsUp;
    };
    for (const LastRow last : {LastRow{0, 0}, LastRow{7, 1}}) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = board->PieceAt(last.row, c);
            if (!piece || piece->type != kPawn || piece->forwardIsUp != last.forwardIsUp) continue;
            CPlayer* candidate = nullptr;
            if (player1 && player1->side == last.forwardIsUp) candidate = player1.get();
            else if (player2 && player2->side == last.forwardIsUp) candidate = player2.get();
            if (!candidate) continue;
            row = last.row;
            col = c;
            owner = candidate;
            return true;
        }
    }
    return false;
}

bool CChessGame::CheckPromotion() {
    int row = 0, col = 0;
    CPlayer* owner = nullptr;
    if (!FindPromotingPawn(row, col, owner)) return false;
    if (owner->skill == 0) return true;
    // A computer's pawn becomes a queen at once, where its sprite stands.
    const CPiece& pawn = *board->PieceAt(row, col);
    auto queen = CreatePiece(kQueen);
    queen->colour = pawn.colour;
    queen->forwardIsUp = pawn.forwardIsUp;
    queen->x = pawn.x;
    queen->y = pawn.y;
    board->squares[row][col].piece = std::move(queen);
    RecordPromotion(kQueen);
    return false;
}

void CChessGame::RecordPromotion(int32_t type) {
    if (!moveRecord.empty()) moveRecord.back().promotion = type;
}

void CChessGame::RunPromotionPrompt() {
    if (CFont* textFont = Font()) textFont->DrawTextA(kPromptText, -1, kPromptRect, 0, kYellow);
    if (!keyboard) return;
    keyboard->Update();
    // Keys 1 to 4; of several held in the same frame the highest number wins.
    static constexpr struct {
        int key;
        int32_t type;
    } kChoices[] = {{kKey1, kQueen}, {kKey2, kRook}, {kKey3, kBishop}, {kKey4, kKnight}};
    int32_t chosen = -1;
    for (const auto& choice : kChoices)
        if (keyboard->IsKeyDown(choice.key)) chosen = choice.type;
    if (chosen < 0) return;

    int row = 0, col = 0;
    CPlayer* owner = nullptr;
    if (FindPromotingPawn(row, col, owner) && PromotePawn(*board, row, col, chosen)) RecordPromotion(chosen);
}

void CChessGame::DrawStatus(const std::string& text) {
    if (CFont* textFont = Font()) textFont->DrawTextA(text.c_str(), -1, kStatusRect, 0, kYellow);
}

void CChessGame::DrawSaveNotice() {
    if (saveNotice.empty()) return;
    if (Tick::Passed(saveNoticeUntil)) {
        saveNotice.clear();
        return;
    }
    if (CFont* textFont = Font()) textFont->DrawTextA(saveNotice.c_str(), -1, kSaveNoticeRect, 0, kYellow);
}

bool CChessGame::MoveInProgress() const { return (player1 && player1->moving) || (player2 && player2->moving); }

// One frame of the side to move. True when the frame ends here (a pause frame or a completed
// move); false when the Save and Leave controls are to be served.
bool CChessGame::PlayTurn(CPlayer& mover, uint8_t nextTurn) {
    DrawStatus(std::string(mover.name) + "'s Turn");
    if (runState.justMoved) {
        runState.justMoved = false;
        return true;
    }
    const bool wasMoving = mover.moving;
    const bool done = mover.MakeMove(*board, mouse);
    // A move is recorded as it starts, before its path is walked off; one abandoned on the way
    // (its piece gone) never happened.
    if (!wasMoving && mover.moving) moveRecord.push_back({mover.move, kNoPromotion});
    if (wasMoving && !mover.moving && !done && !moveRecord.empty()) moveRecord.pop_back();
    if (!done) return false;
    turn = nextTurn;
    runState.justMoved = true;
    return true;
}

bool CChessGame::Update() {
    if (!board || !player1 || !player2) return true;
    if (scene) scene->Render(graphics, audio, mouse, keyboard, *board);
    DispatchInput();
    DrawWidgets();
    if (keyboard) keyboard->Update();

    DrawSaveNotice();

    if (CheckPromotion()) {
        RunPromotionPrompt();
        return true;
    }

    CPlayer& mover = turn == 0 ? *player1 : *player2;
    CPlayer& other = turn == 0 ? *player2 : *player1;
    if (HasLost(turn == 0 ? 0 : 1)) {
        // The game is decided: the winner is announced every frame and Save is no longer served.
        DrawStatus(std::string(other.name) + " WINS!");
    } else {
        if (PlayTurn(mover, turn == 0 ? 1 : 0)) return true;
        // A save taken mid-animation would record a piece stranded between squares with the same
        // player to move again; the banner stays on and the save waits for the move to finish.
        if (saveButton && saveButton->pressed && !MoveInProgress()) {
            SaveGame();
            saveButton->pressed = false;
        }
    }
    if (leaveButton && leaveButton->pressed) {
        // Long enough for the click to be heard before the sounds stop.
        Tick::Sleep(kLeaveDelayMs);
        if (audio) audio->StopAllSounds();
        leave = true;
    }
    return true;
}

bool CChessGame::LoadGame(const std::string& name) {
    const std::string file = Paths::Resolve("Saves\\" + name);
    SavedGameRead read =
        IsUsableSaveName(name) ? ReadSavedGame(file) : SavedGameRead{std::nullopt, "not a saved game's name"};
    if (read) {
        RestoreGame(*read.game);
        return true;
    }
    // Nothing is started from unread data: the hosting screen sees `leave` and ends the match.
    Register();
    board = std::make_unique<CBoard>();
    board->ClearPieces();
    loadError = "cannot restore saved game \"" + name + "\": " + read.error;
    std::fprintf(stderr, "Corvane Chess: %s\n", loadError.c_str());
    leave = true;
    return false;
}

void CChessGame::RestoreGame(const SavedGame& saved) {
    Register();
    board = std::make_unique<CBoard>();
    board->ClearPieces();
    player1 = MakePlayer(runState.animationClocks, 0, saved.players[0].name.c_str(), saved.players[0].skill);
    player2 = MakePlayer(runState.animationClocks, 1, saved.players[1].name.c_str(), saved.players[1].skill);
    // A restored computer searches from its first turn instead of playing a book move.
    player1->openingPending = false;
    player2->openingPending = false;
    tournamentGame = saved.tournamentGame;
    theme = saved.theme;
    scene = CreateBoardScene(theme, runState.soundTimers);
    scene->Load(graphics, audio);
    turn = saved.turn;
    PlaceSavedPieces(saved, *board);
    moveRecord.clear();
    recordStart = WriteFen(saved);
    leave = false;
    CreateSaveControls();
}

bool CChessGame::SaveGame() {
    if (!saveNameBox || !board || !player1 || !player2) return false;
    const std::string name = saveNameBox->text;
    if (name.empty()) return false;
    // The Save box takes "SavesList.csl" or "x.saving" as readily as any other name.
    if (!IsUsableSaveName(name)) {
        std::fprintf(stderr, "Corvane Chess: cannot save under %s: not a saved game's name\n",
                     QuotedName(name).c_str());
        return TellSaveProblem(kUnusableNameNotice);
    }
    const std::filesystem::path list = Paths::Resolve("Saves\\SavesList.csl");
    // The folder may be missing on a first save; without it the save would be silently lost.
    Paths::CreateParentFolders(list.string());
    const SavedGame saved = SavedGameFromBoard(*board, *player1, *player2, tournamentGame, theme, turn);
    const SaveResult result = SaveGameAs(*runState.saveFiles, list.parent_path(), name, saved);
    switch (result.outcome) {
        case SaveOutcome::kSaved: saveNotice.clear(); return true;
        case SaveOutcome::kNotSaved:
            std::fprintf(stderr, "Corvane Chess: saving \"%s\" failed: %s\n", name.c_str(), result.error.text.c_str());
            return TellSaveProblem(SaveNoticeFor(result.error.code));
        case SaveOutcome::kSavedButNotListed:
            std::fprintf(stderr, "Corvane Chess: \"%s\" was saved, but the saves list was not updated: %s\n",
                         name.c_str(), result.error.text.c_str());
            TellSaveProblem(kNotListedNotice);
            return true;
    }
    return false;
}

bool CChessGame::TellSaveProblem(const char* notice) {
    saveNotice = notice;
    saveNoticeUntil = Tick::Now() + kSaveNoticeMs;
    return false;
}
