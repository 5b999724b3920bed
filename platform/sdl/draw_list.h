// The draws of a frame, for platform/ only (and its tests): recorded in order and sent to the
// renderer at the end of the frame (or when the frame is read back), so that a frame identical to
// the one on screen can be left unsent.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/log_file.h"
#include "platform/sdl/texture.h"

// One draw of a frame, kept until the frame is issued to the renderer: a textured quad (the
// sprites), a copy of part of a texture (the font's lines) or the clear.
struct DrawCommand {
    enum class Kind : uint8_t { kClear, kQuad, kCopy };
    Kind kind = Kind::kQuad;
    std::shared_ptr<CTexture> texture;  // kept alive so that no other picture can take its address
    SDL_Color color{};
    SDL_Vertex corners[4]{};
    SDL_Rect source{}, target{};

    bool operator==(const DrawCommand& other) const;
};

class CDrawList {
public:
    void AddClear(SDL_Color color);
    // Corners clockwise from the top-left, each with its colour and texture coordinates.
    void AddQuad(std::shared_ptr<CTexture> texture, SDL_Color color, const SDL_Vertex (&corners)[4]);
    void AddCopy(std::shared_ptr<CTexture> texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color color);

    // Sends the draws recorded since the last issue to `renderer`, in order; each draw the
    // renderer refuses is logged.
    void Issue(SDL_Renderer* renderer, CLogFile& log);

    // While on, a presented frame is kept to compare the next one with. Switching either way
    // forgets the kept frame and asks for the next one to be presented.
    void SetSkipUnchanged(bool on);
    // The next frame is presented even if unchanged (what the window shows may be gone).
    void RedrawNext() { redrawWanted = true; }
    // Whether the frame recorded so far may be left unsent: skipping is on, no redraw is asked
    // for, none of it has reached the renderer, and it repeats the kept frame draw for draw.
    bool IsUnchanged() const;
    // Starts the next frame. The finished one is kept for the comparison when it was presented
    // while skipping is on; otherwise its pictures are let go now.
    void FinishFrame(bool presented);
    // Forgets the recorded and the kept frame, as the renderer they were drawn with goes.
    void Clear();

private:
    std::vector<DrawCommand> frame;
    size_t issued = 0;              // commands of `frame` already sent to the renderer
    std::vector<DrawCommand> kept;  // the last presented frame, while skipping is on
    bool skipUnchanged = false;
    bool redrawWanted = false;
};
