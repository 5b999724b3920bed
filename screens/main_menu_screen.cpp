/*
 * Runs the main menu. On load it builds the background, logo, drums and six banners, and on the
 * run's first load it plays the title instead of the menu until the title times out or Escape is
 * pressed. Each Update refreshes the keyboard and closes the game on Exit. It then either renders
 * the title or draws the menu and turns the banner states into a menu request, which the screen
 * manager reads. The last chosen banner lives in the run state, so it outlasts the menu's
 * destruction during matches.
 */
#include "screens/main_menu_screen.h"

#include <string>

#include "core/tick.h"
#include "platform/engine.h"
#include "platform/media_factory.h"
#include "screens/run_state.h"

namespace {

constexpr int32_t kBannerWidth = 180;  // the hit rectangle; the pictures are 255 x 127
constexpr int32_t kBannerHeight = 127;
constexpr float kLogoX = 261, kLogoY = 25;
constexpr const char* kBannerSound = "Sounds\\check.wav";

}  // namespace

CMainMenuScreen::CMainMenuScreen(CEngine* gameEngine, CRunState& runState)
    : CScreen(gameEngine, {0, 0, 800, 600, kLayer}), run(runState) {}

// Pictures are found by name: "Free Play" loads the Banner Blue and Banner Green files of that
// name, for off and on. The hit box is 180 x 127 from the given corner, so a banner at 80, 314
// reacts over 80-260 and 314-441.
CGuiBanner* CMainMenuScreen::AddMenuBanner(const char* name, int32_t bannerLeft, int32_t bannerTop) {
    const std::string off = std::string("Graphics\\Gui\\Banner Blue ") + name + ".bmp";
    const std::string on = std::string("Graphics\\Gui\\Banner Green ") + name + ".bmp";
    std::unique_ptr<CSprite> offPicture = LoadPicture(graphics, 255, 127, off.c_str());
    std::unique_ptr<CSprite> onPicture = LoadPicture(graphics, 255, 127, on.c_str());
    // Each banner has a click sound of its own.
    return AddBanner(std::make_unique<CGuiBanner>(bannerLeft, bannerTop, bannerLeft + kBannerWidth,
                                                  bannerTop + kBannerHeight, std::move(offPicture),
                                                  std::move(onPicture), LoadPreparedSound(audio, kBannerSound)));
}

void CMainMenuScreen::LoadContents() {
    menuRequest = kScreenNone;

    background = LoadPicture(graphics, 800, 600, "Graphics\\Gui\\Main Background.bmp");
    logo = LoadPicture(graphics, 255, 255, "Graphics\\Gui\\Logo.bmp");
    drums = LoadPreparedSound(audio, "Sounds\\Drums.wav");
    // The drums start at once; when the title is to play they are stopped below and started again
    // by EndTitle.
    if (audio) audio->PlaySound(*drums);

    tournamentBanner = AddMenuBanner("Tournament", 80, 314);
    freePlayBanner = AddMenuBanner("Free Play", 300, 314);
    twoPlayerBanner = AddMenuBanner("Two Player", 520, 314);
    loadGameBanner = AddMenuBanner("Load Game", 115, 461);
    optionsBanner = AddMenuBanner("Options", 330, 461);
    exitBanner = AddMenuBanner("Exit", 545, 461);

    if (!run.menu.titlePlayed) {
        // The drums wait until the title is over.
        if (audio) audio->StopAllSounds();
        title = std::make_unique<CTitleSequence>(run.title);
        title->Load(graphics, audio);
        run.menu.titlePlayed = true;
        if (engine) engine->HideCursor();
    }
    // The deadline is set on every load, title or not; PlayTitle reads it only while a title
    // exists.
    titleEnd = Tick::Now() + kTitleMs;
}

void CMainMenuScreen::UnloadContents() {
    background.reset();
    logo.reset();
    drums.reset();
    freePlayBanner = tournamentBanner = twoPlayerBanner = loadGameBanner = optionsBanner = exitBanner = nullptr;
}

bool CMainMenuScreen::Update() {
    if (keyboard) keyboard->Update();
    if (exitBanner && exitBanner->IsOn()) return false;
    // No banner can be used while the title plays: input is not dispatched.
    if (PlayTitle()) return true;

    if (graphics) {
        if (background) graphics->DrawSprite(*background);
        if (logo) {
            logo->SetPosition(kLogoX, kLogoY);
            graphics->DrawSprite(*logo);
        }
    }
    DispatchInput();
    DrawWidgets();
    ChooseBanner();
    return true;
}

bool CMainMenuScreen::PlayTitle() {
    if (!title) return false;
    // Escape silences every sound first; EndTitle then restarts only the drums.
    if (keyboard && keyboard->IsKeyDown(kKeyEscape)) {
        if (audio) audio->StopAllSounds();
        EndTitle();
    } else if (!Tick::Reached(titleEnd)) {
        if (graphics) graphics->ClearScreen(0, 0, 0, 255);
        title->Render(graphics);
    } else {
        EndTitle();
    }
    return true;
}

void CMainMenuScreen::EndTitle() {
    title->Unload();
    title.reset();
    if (audio && drums) audio->PlaySound(*drums);
    if (engine) engine->ShowCursor();
}

// Trace: the selection is Free Play with its banner on, and the player turns Options on. Free Play
// is skipped because it is already chosen, and Options turns the other banners off and becomes the
// request and the selection. Turning the only lit banner off leaves none on, so the request
// becomes none and the manager closes the panel.
void CMainMenuScreen::ChooseBanner() {
    struct Choice {
        CGuiBanner* banner;
        int32_t number;
        int32_t request;
    };
    // The order decides which banner wins when two are on in the same frame.
    const Choice choices[] = {
        {freePlayBanner, kChoiceFreePlay, kScreenFreePlaySetup},
        {tournamentBanner, kChoiceTournament, kScreenTournamentSetup},
        {optionsBanner, kChoiceOptions, kScreenOptions},
        {twoPlayerBanner, kChoiceTwoPlayer, kScreenTwoPlayerSetup},
        {loadGameBanner, kChoiceLoadGame, kScreenLoadGame},
    };
    bool anyOn = false;
    for (const Choice& choice : choices) {
        if (!choice.banner || !choice.banner->IsOn()) continue;
        anyOn = true;
        if (run.menu.menuSelection == choice.number) continue;
        for (const Choice& other : choices) {
            if (other.banner && other.banner != choice.banner) other.banner->SetOn(false);
        }
        menuRequest = choice.request;
        run.menu.menuSelection = choice.number;
    }
    if (!anyOn) {
        menuRequest = kScreenNone;
        run.menu.menuSelection = kChoiceNone;
    }
}
