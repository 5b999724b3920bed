/*
 * Builds the devices, keeps a fixed table of borrowed screens, and drives each frame in this
 * order: a black clear, one input poll, the screens from layer 25 down to 0, the frame-rate text,
 * the cursor, then EndFrame. A screen gets the device pointers from AddToRenderList. It is updated
 * only while a slot holds it and it is active. When no display mode can be made, the constructor
 * stops after the graphics device and leaves the other devices null, which the input paths check
 * for.
 */
#include "platform/engine.h"

#include <SDL.h>

#include <cstdio>

#include "core/tick.h"
#include "platform/media_factory.h"
#include "platform/render_layer.h"
#include "platform/sdl/engine.h"
#include "platform/sdl/input.h"

namespace {

constexpr int kAudioChannels = 64;
constexpr uint32_t kCloseDelayMs = 100;
constexpr uint32_t kCounterHeadStartMs = 1001;

// Falls back to standard error when the message box cannot be shown.
void ShowVideoCardError() {
    const char* text = "Your video card is not compadible";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ERROR", text, nullptr) != 0) {
        std::fprintf(stderr, "ERROR: %s\n", text);
    }
}

}  // namespace

CEngine::CEngine(const CNativeWindow* window, int32_t width, int32_t height, uint32_t secondFormat) {
    graphics = std::make_unique<CDirectGraphics8>(window);
    // The first format that yields a display mode is kept; the later ones are not tried.
    for (uint32_t format : {uint32_t{kFormatA8R8G8B8}, secondFormat, uint32_t{kFormatX1R5G5B5}}) {
        if (graphics->CreateFullScreenDisplayMode(0, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                  format)) {
            break;
        }
    }
    if (!graphics->HasDisplayMode()) {
        // Nothing can be drawn: start-up ends here and the game exits.
        ShowVideoCardError();
        return;
    }
    audio = std::make_unique<CDirectAudio8>(kAudioChannels);
    input = std::make_unique<CDirectInput8>(window);
    mouse = input->CreateMouse(width, height);
    keyboard = input->CreateKeyboard();
    font = std::make_unique<CFont>(*graphics);
    cursor = LoadPicture(graphics.get(), 15, 15, "Graphics\\Gui\\Cursor.bmp");
}

// The font and the cursor hold textures of the graphics device, so both are released before it.
CEngine::~CEngine() {
    font.reset();
    cursor.reset();
    graphics.reset();
    audio.reset();
    keyboard.reset();
    mouse.reset();
    input.reset();
}

bool CEngine::AddToRenderList(CRenderLayer* screen) {
    if (!screen) return false;
    screen->graphics = graphics.get();
    screen->audio = audio.get();
    screen->keyboard = keyboard.get();
    screen->mouse = mouse.get();
    // This is a pointer to the owning field, not to the font, so screens see whatever the field
    // holds.
    screen->font = &font;
    for (CRenderLayer*& slot : renderSlots) {
        if (!slot) {
            slot = screen;
            ++slotCount;
            return true;
        }
    }
    return false;
}

bool CEngine::RemoveFromRenderList(CRenderLayer* screen) {
    if (!screen) return false;
    for (CRenderLayer*& slot : renderSlots) {
        if (slot == screen) {
            slot = nullptr;
            --slotCount;
            return true;
        }
    }
    return false;
}

bool CEngine::RenderFrame() {
    graphics->BeginFrame();
    graphics->ClearScreen(0, 0, 0, 255);
    // One poll for the whole frame, so every screen sees the same state.
    if (mouse) mouse->Update();
    if (keyboard) keyboard->Update();
    // Layer 25 is drawn first and layer 0 last, so lower numbers end up in front; within a layer,
    // slot order decides. A screen whose layer lies outside 0 to 25 is never updated.
    for (int32_t layer = kTopLayer; layer >= 0; --layer) {
        for (CRenderLayer* screen : renderSlots) {
            if (!screen || screen->layer != layer || !screen->active) continue;
            if (!screen->Update()) {
                SDL_Delay(kCloseDelayMs);
                graphics->EndFrame();
                return false;
            }
        }
    }
    DrawFrameRate();
    DrawCursor();
    graphics->EndFrame();
    return true;
}

void CEngine::DrawFrameRate() {
    const uint32_t now = Tick::Now();
    if (!counterStarted) {
        // On the first frame, 1001 ms have elapsed and one frame is shown, which gives "FPS: 1".
        // If 539 frames are presented over the next 9000 ms, the next frame reads 10001 ms, or 10
        // seconds, and 540 frames, which gives "FPS: 54".
        counterStart = now - kCounterHeadStartMs;
        presentedBeforeCounter = graphics->PresentedFrames();
        counterStarted = true;
    }
    // Level-triggered: while F1 is held the text flips every frame.
    if (keyboard && keyboard->IsKeyDown(kKeyF1)) fpsShown = !fpsShown;
    if (!fpsShown || !font) return;
    // The head start keeps this at least 1 unless the clock was set back.
    uint32_t seconds = Tick::Since(counterStart, now) / 1000;
    if (seconds == 0) seconds = 1;
    char text[32];
    // Frames that reached the screen (a window leaves unchanged ones unsent), this one included:
    // the text is part of it.
    const uint64_t shown = graphics->PresentedFrames() - presentedBeforeCounter + 1;
    std::snprintf(text, sizeof text, "FPS: %d", static_cast<int>(shown / seconds));
    // White, fully opaque text in a 200 x 50 box at the top-left corner.
    font->DrawTextA(text, -1, CRect{0, 0, 200, 50}, 0, 0xFFFFFFFF);
}

void CEngine::DrawCursor() {
    // The sprite is moved to the mouse each frame; DrawSprite skips it when it lies wholly off
    // screen.
    if (!cursorVisible || !cursor || !mouse) return;
    cursor->SetPosition(static_cast<float>(mouse->x), static_cast<float>(mouse->y));
    graphics->DrawSprite(*cursor);
}

void CEngine::BeginInputEvents() {
    if (keyboard) keyboard->BeginEvents();
    if (mouse) mouse->BeginEvents();
}

void HandleEvent(CEngine& engine, const SDL_Event& event) {
    // Each event goes to both devices; the null checks cover an engine whose start-up stopped
    // before input was created.
    if (engine.keyboard) HandleEvent(*engine.keyboard, event);
    if (engine.mouse) HandleEvent(*engine.mouse, event);
}
