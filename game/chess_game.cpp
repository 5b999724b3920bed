#include "game/chess_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "ai/computer_player.h"
#include "core/paths.h"
#include "core/tick.h"
#include "game/human_player.h"
#include "game/move_help.h"
#include "gui/widget_factory.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "rules/apply_move.h"
#include "rules/check.h"
#include "saves/fen.h"
#include "saves/game_records.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "saves/settings_file.h"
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
// Move help's words: the person's colour and check above the turn text, a refusal above the Save
// box and buttons; all clear of the board, the turn and win texts and the Save controls.
constexpr CRect kColourRect{25, 530, 185, 556};
constexpr CRect kCheckRect{190, 530, 330, 556};
constexpr CRect kRefusalRect{350, 530, 775, 556};
constexpr uint32_t kCheckRed = 0xFFFF5040;
constexpr uint32_t kShadow = 0xFF000000;
constexpr uint32_t kRefusalMs = 2000;
constexpr const char* kRecordNotKeptNotice = "The game's moves could not be kept";
constexpr const char* kChoiceNotKeptNotice = "Not kept for next time: the settings could not be written";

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
    ForgetMoveHelpState();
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
    // The position this turn's move starts from, before the mover touches the board.
    if (!wasMoving && !turnStart) turnStart = TakeUndoPoint();
    const bool done = mover.MakeMove(*board, mouse);
    // A move is recorded as it starts, before its path is walked off; one abandoned on the way
    // (its piece gone) never happened.
    if (!wasMoving && mover.moving) {
        moveRecord.push_back({mover.move, kNoPromotion});
        undoPoints.push_back(std::move(*turnStart));  // taken above, on this very call at the latest
        turnStart.reset();
    }
    if (wasMoving && !mover.moving && !done && !moveRecord.empty()) {
        moveRecord.pop_back();
        undoPoints.pop_back();
    }
    if (!done) return false;
    turn = nextTurn;
    runState.justMoved = true;
    return true;
}

bool CChessGame::Update() {
    if (!board || !player1 || !player2) return true;
    RefreshMarks();
    if (scene) scene->Render(graphics, audio, mouse, keyboard, *board);
    DispatchInput();
    DrawWidgets();
    if (keyboard) keyboard->Update();
    ServeMoveHelpKeys();

    DrawSaveNotice();

    if (CheckPromotion()) {
        RunPromotionPrompt();
        return true;
    }
    DrawMoveHelpTexts();

    CPlayer& mover = turn == 0 ? *player1 : *player2;
    CPlayer& other = turn == 0 ? *player2 : *player1;
    if (HasLost(turn == 0 ? 0 : 1)) {
        // The game is decided: the winner is announced every frame and Save is no longer served.
        DrawStatus(std::string(other.name) + " WINS!");
        if (runState.assist) KeepRecord();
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
        if (runState.assist) KeepRecord();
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
    ForgetMoveHelpState();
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

// ---- Move help ----

void CChessGame::ForgetMoveHelpState() {
    undoPoints.clear();
    turnStart.reset();
    refusalText.clear();
    refusalUntil = 0;
    switchNotice.clear();
    recordKept = false;
    seenRefusals[0] = seenRefusals[1] = 0;
    if (scene) scene->marks.Clear();
}

void CChessGame::PositionReplaced() {
    if (!board || !player1 || !player2) return;
    moveRecord.clear();
    recordStart = WriteFen(SavedGameFromBoard(*board, *player1, *player2, tournamentGame, theme, turn));
    ForgetMoveHelpState();
}

const CPlayer* CChessGame::PersonAgainstComputer() const {
    if (!player1 || !player2) return nullptr;
    if (player1->skill == kPlayerHuman && player2->skill != kPlayerHuman) return player1.get();
    if (player2->skill == kPlayerHuman && player1->skill != kPlayerHuman) return player2.get();
    return nullptr;
}

void CChessGame::NoteRefusals() {
    CPlayer* players[2] = {player1.get(), player2.get()};
    for (int i = 0; i < 2; ++i) {
        const auto* person = dynamic_cast<const CHumanPlayer*>(players[i]);
        if (!person || person->refused.count == seenRefusals[i]) continue;
        seenRefusals[i] = person->refused.count;
        refusalText = RefusalText(person->refused, IsInCheck(person->colour));
        refusalUntil = Tick::Now() + kRefusalMs;
    }
}

void CChessGame::RefreshMarks() {
    if (!scene) return;
    CBoardMarks marks;
    if (runState.assist) {
        NoteRefusals();
        if (MoveInProgress()) {
            // The move under way answers any refusal before it; its marks come when it ends.
            refusalText.clear();
        } else {
            const uint8_t toMove = turn == 0 ? 0 : 1;
            MarkLastMove(moveRecord, marks);
            MarkKingInCheck(*board, toMove, marks);
            // The selection shows its destinations for as long as its highlight shows.
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col) {
                    const CPiece* piece = board->PieceAt(row, col);
                    if (board->squares[row][col].highlighted && piece && piece->colour == toMove)
                        MarkLegalDestinations(*board, row, col, marks);
                }
        }
    }
    scene->marks = marks;
}

// Move help's words sit on the board's picture, not on a panel: a dark copy a pixel down and to
// the right keeps them readable over pale mist and glittering water alike.
void CChessGame::DrawHelpText(const char* text, const CRect& rect, uint32_t colour) {
    CFont* textFont = Font();
    if (!textFont) return;
    const CRect shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    textFont->DrawTextA(text, -1, shadow, 0, kShadow);
    textFont->DrawTextA(text, -1, rect, 0, colour);
}

void CChessGame::DrawMoveHelpTexts() {
    // The answer to H, whichever way it went: a key that seems to do nothing gets pressed again.
    if (!switchNotice.empty() && Tick::Passed(switchNoticeUntil)) switchNotice.clear();
    if (!switchNotice.empty()) DrawHelpText(switchNotice.c_str(), kRefusalRect, kYellow);
    if (!runState.assist) return;
    if (const CPlayer* person = PersonAgainstComputer()) DrawHelpText(ColourText(person->colour), kColourRect, kYellow);
    const uint8_t toMove = turn == 0 ? 0 : 1;
    if (!MoveInProgress() && IsInCheck(toMove))
        DrawHelpText(IsCheckmated(toMove) ? "Checkmate" : "Check", kCheckRect, kCheckRed);
    if (refusalText.empty()) return;
    if (Tick::Passed(refusalUntil)) {
        refusalText.clear();
        return;
    }
    if (switchNotice.empty()) DrawHelpText(refusalText.c_str(), kRefusalRect, kYellow);
}

void CChessGame::ServeMoveHelpKeys() {
    const bool typing = saveNameBox && saveNameBox->focused;
    const bool control = keyboard && (keyboard->IsKeyDown(kKeyLeftControl) || keyboard->IsKeyDown(kKeyRightControl));
    const bool held[3] = {keyboard && keyboard->IsKeyDown(kKeyH), control && keyboard->IsKeyDown(kKeyZ),
                          keyboard && keyboard->IsKeyDown(kKeyBackspace)};
    bool pressed[3];
    for (int i = 0; i < 3; ++i) {
        // A key acts once when it goes down, however many frames it is held.
        pressed[i] = held[i] && !keysHeld[i] && !typing;
        keysHeld[i] = held[i];
    }
    if (pressed[0]) SwitchMoveHelp();
    if (pressed[1] || pressed[2]) Undo();
}

void CChessGame::SwitchMoveHelp() {
    runState.assist = !runState.assist;
    switchNotice = runState.assist ? "Move help on (H to switch off)" : "Move help off (H to switch on)";
    switchNoticeUntil = Tick::Now() + kRefusalMs;
    if (!runState.assist) {
        refusalText.clear();
        if (scene) scene->marks.Clear();
    }
    // The choice holds for this run whatever happens to the file; only the next run may not know it.
    SaveError error;
    if (!KeepMoveHelpChoice(*runState.saveFiles, runState.assist, error)) {
        std::fprintf(stderr, "Corvane Chess: move help's choice was not kept: %s\n", error.text.c_str());
        TellSaveProblem(kChoiceNotKeptNotice);
    }
}

CChessGame::UndoPoint CChessGame::TakeUndoPoint() const {
    UndoPoint point;
    point.board = std::make_unique<CBoard>();
    point.board->CopyFrom(*board);
    point.turn = turn;
    point.openingPending[0] = player1->openingPending;
    point.openingPending[1] = player2->openingPending;
    return point;
}

void CChessGame::RestoreUndoPoint(const UndoPoint& point) {
    board->CopyFrom(*point.board);
    turn = point.turn;
    player1->openingPending = point.openingPending[0];
    player2->openingPending = point.openingPending[1];
    for (CPlayer* player : {player1.get(), player2.get()})
        if (auto* person = dynamic_cast<CHumanPlayer*>(player)) person->ClearSelection(*board);
    turnStart.reset();
    refusalText.clear();
}

bool CChessGame::CanUndo() {
    if (!runState.assist || tournamentGame || !board || !player1 || !player2) return false;
    if (MoveInProgress() || Winner()) return false;
    int row = 0, col = 0;
    CPlayer* owner = nullptr;
    if (FindPromotingPawn(row, col, owner) && owner->skill == kPlayerHuman) return false;
    return !undoPoints.empty();
}

bool CChessGame::Undo() {
    if (!CanUndo()) return false;
    // Against the computer the person gets their own move back: the computer's reply goes with it.
    size_t back = undoPoints.size();
    while (back > 0) {
        --back;
        const CPlayer& toMove = undoPoints[back].turn == 0 ? *player1 : *player2;
        if (toMove.skill == kPlayerHuman) {
            RestoreUndoPoint(undoPoints[back]);
            undoPoints.resize(back);
            moveRecord.resize(back);
            return true;
        }
    }
    return false;
}

PgnGame CChessGame::RecordOfGame() {
    const char* event = tournamentGame            ? "Corvane Chess tournament"
                        : PersonAgainstComputer() ? "Corvane Chess free play"
                                                  : "Corvane Chess two players";
    const char* site = theme == 1 ? "Mist Mountain" : theme == 2 ? "Dungeon" : "River Of Life";
    const CPlayer* winner = Winner();
    const char* result = !winner ? "*" : winner == player1.get() ? "1-0" : "0-1";
    return PgnGame{
        event, site,      PgnDate(std::time(nullptr)), "-", player1->name, player2->name, result, recordStart,
        {},    moveRecord};
}

void CChessGame::KeepRecord() {
    // A game left before its first move has nothing to keep.
    if (recordKept || moveRecord.empty()) return;
    recordKept = true;
    const GameRecordKept kept =
        KeepGameRecord(*runState.saveFiles, Paths::Resolve("Games"), RecordOfGame(), std::time(nullptr));
    if (kept) return;
    std::fprintf(stderr, "Corvane Chess: the game's moves were not kept: %s\n", kept.error.text.c_str());
    TellSaveProblem(kRecordNotKeptNotice);
}
