// One game of chess on one themed board, drawn as a layer of its own: each frame it draws the
// scene, the board and the pieces, the Save and Leave controls and the turn or win text, and lets
// the player to move play one frame of its move. The hosting match screen starts or restores it
// (which puts it in the engine's render list), watches `leave`, and tears it down with EndGame;
// destroying it takes it out of the render list.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_run_state.h"
#include "gui/gui_container.h"
#include "platform/render_list_entry.h"
#include "players/player.h"
#include "rules/board.h"
#include "saves/pgn.h"

class CEngine;
struct CRect;
class CBoardScene;
struct SavedGame;

// A player of a kind: 0 human, 1 to 3 a computer at that skill; its side is its colour. It walks
// its moves on the run's clocks.
std::unique_ptr<CPlayer> MakePlayer(CAnimationClocks& clocks, uint8_t colour, const char* name, PlayerKind kind);

class CChessGame : public CGuiContainer {
public:
    CChessGame(CEngine* engine, CGameRunState& runState);
    ~CChessGame() override;

    bool Update() override;  // one frame; always true
    bool Load() override { return true; }
    bool Unload() override;  // destroys the widgets

    // A new game: the players and the loaded scene are handed over. Every caller passes side 1
    // (Black on rows 0-1, White on rows 6-7, White to move).
    void Start(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black, std::unique_ptr<CBoardScene> scene,
               bool tournamentGame, int32_t theme, uint8_t side);
    // Restores the game saved as "Saves\<name>". False when the file is missing or damaged: then
    // nothing is started, `leave` is 1 and the reason is in `loadError`.
    bool LoadGame(const std::string& name);
    // Restores a game from its record, already read and checked (the Load Game panel's).
    void RestoreGame(const SavedGame& saved);
    // Writes the game under the Save box's name; false when nothing was written. A save that fails
    // leaves the earlier one and the list as they were, and tells the player for a few seconds; so
    // does the rare save whose game file was written but whose list line was not.
    bool SaveGame();
    void EndGame();

    bool IsInCheck(uint8_t colour);
    bool IsCheckmated(uint8_t colour);
    // Checkmated, unless that side's move is already under way.
    bool HasLost(uint8_t colour);
    // The winner's name, or null while neither side is mated.
    const char* WinnerName();
    // The player who mated, or null while neither side is mated.
    const CPlayer* Winner();
    // True when a human's pawn waits on its last row; a computer's pawn becomes a queen at once.
    bool CheckPromotion();

    // Move help's undo: takes back the last move (against the computer, its reply and the person's
    // move before it), restoring everything the move changed. Only with move help on, in a game
    // that is not a tournament's, between moves, with no promotion waiting and no winner; false
    // when nothing was taken back.
    bool Undo();
    // The position on `board` was put there from outside the game (a test, a puzzle): the move
    // record starts again from it, and nothing before it can be undone.
    void PositionReplaced();
    bool CanUndo();
    // Move help on or off for this and the run's later games, kept in the player's settings.
    void SwitchMoveHelp();

    CEngine* engine = nullptr;
    // What this game shares with the run's other games; its players and scene are made with it.
    CGameRunState& runState;
    std::unique_ptr<CPlayer> player1;  // White, colour 0, side 0
    std::unique_ptr<CPlayer> player2;  // Black, colour 1, side 1
    std::unique_ptr<CBoardScene> scene;
    std::unique_ptr<CBoard> board;
    uint8_t turn = 0;
    bool tournamentGame = false;
    int32_t theme = 0;
    bool leave = false;
    std::string loadError;
    // The moves of this game as they were played, each with the piece its promotion chose, from
    // `recordStart`: empty for the game's starting position, else the loaded position as a FEN
    // line. What a PGN record of the game holds (saves/pgn.h).
    std::vector<PgnMove> moveRecord;
    std::string recordStart;
    // Why the last Save did not work, shown until `saveNoticeUntil` (on the tick clock); empty after a
    // save that worked.
    std::string saveNotice;
    uint32_t saveNoticeUntil = 0;

    // Move help: why the last click was refused, shown until `refusalUntil`; whether this game's
    // moves have been kept as PGN.
    std::string refusalText;
    uint32_t refusalUntil = 0;
    // What H just did, shown for as long as a refusal.
    std::string switchNotice;
    uint32_t switchNoticeUntil = 0;
    bool recordKept = false;

    CGuiInputBox* saveNameBox = nullptr;
    CGuiBanner* saveButton = nullptr;
    CGuiButton* leaveButton = nullptr;

private:
    void Register();
    void CreateSaveControls();
    void DrawStatus(const std::string& text);
    void DrawSaveNotice();
    // Shows `notice` for a few seconds; answers false, for a save that did not work.
    bool TellSaveProblem(const char* notice);
    void RunPromotionPrompt();
    // The pawn waiting on its last row: row 0 for a pawn advancing toward row 0, else row 7.
    bool FindPromotingPawn(int& row, int& col, CPlayer*& owner);
    bool PlayTurn(CPlayer& mover, uint8_t nextTurn);
    bool MoveInProgress() const;
    // The piece the last recorded move's pawn became.
    void RecordPromotion(int32_t type);

    // Move help, each frame: the marks handed to the scene before it draws, the words after the
    // turn text, and the H and undo keys.
    void RefreshMarks();
    void ForgetMoveHelpState();
    void NoteRefusals();
    void DrawMoveHelpTexts();
    void DrawHelpText(const char* text, const CRect& rect, uint32_t colour);
    void ServeMoveHelpKeys();
    // Writes the game's moves as PGN into the data folder's Games, once per game.
    void KeepRecord();
    PgnGame RecordOfGame();
    // The person against the computer: null in a game of two people (or of two computers).
    const CPlayer* PersonAgainstComputer() const;

    // The position before a move, for undo: the board with every flag, the side to move and the
    // computers' opening state. Points and the move record grow and shrink together: point i was
    // taken before move i, so undoing to it leaves the record's first i moves.
    struct UndoPoint {
        std::unique_ptr<CBoard> board;
        uint8_t turn = 0;
        bool openingPending[2] = {true, true};
    };
    UndoPoint TakeUndoPoint() const;
    void RestoreUndoPoint(const UndoPoint& point);
    std::vector<UndoPoint> undoPoints;
    // Taken on the first frame of a turn, kept when the move starts.
    std::optional<UndoPoint> turnStart;
    uint32_t seenRefusals[2] = {0, 0};
    bool keysHeld[3] = {false, false, false};  // H, Ctrl+Z, Backspace on the last frame

    // The game's place in the render list, from Start or LoadGame until it is destroyed. Declared
    // last, so the game leaves the list before its players, board and scene go.
    CRenderListEntry listEntry;
};
