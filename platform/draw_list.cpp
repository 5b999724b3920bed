/*
 * Records a frame's draws as commands and sends them to the SDL renderer later, so a whole frame
 * can be compared with the last one presented. AddClear, AddQuad and AddCopy append to `frame`.
 * Issue sends only the commands not yet sent, so it may run more than once in a frame. FinishFrame
 * keeps a presented frame in `kept` while skipping is on, then starts an empty one. IsUnchanged
 * lets the caller leave out a frame equal to `kept`.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Field-by-field equality, since SDL_Color and SDL_Rect have no operator==.
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A sprite is an upright rectangle of one colour: a textured one goes as a copy, which renderers
// draw much faster than two triangles (the software one blits it), to the same pixels.
bool IssueQuad(SDL_Renderer* renderer, const DrawCommand& quad) {
    // Indices that split the four corners into the triangles 0-1-2 and 0-2-3.
    static const int kFan[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Vertex& topLeft = quad.corners[0];
    const SDL_Vertex& bottomRight = quad.corners[2];
    // Corners 0 and 2 are read as top-left and bottom-right: left 10, top 20, right 60 and bottom
    // 50 give the target {10, 20, 50, 30}.
    const SDL_FRect target{topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                           bottomRight.position.y - topLeft.position.y};
    SDL_Texture* texture = quad.texture ? quad.texture->Get() : nullptr;
    if (texture) quad.texture->UseBlending(quad.color.a);
    // A quad without a picture, or turned inside out by its edges, keeps the triangles.
    if (!texture || target.w <= 0 || target.h <= 0) {
        return SDL_RenderGeometry(renderer, texture, quad.corners, 4, kFan, 6) == 0;
    }
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    // A top-left v of 1 means the picture was mapped bottom up, so the copy is flipped vertically
    // to match it.
    const bool upsideDown = topLeft.tex_coord.y != 0.0f;
    return SDL_RenderCopyExF(renderer, texture, nullptr, &target, 0.0, nullptr,
                             upsideDown ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) == 0;
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& other) const {
    // Textures compare by pointer and corners by their bytes, so only bit-identical floats count
    // as equal.
    return kind == other.kind && texture == other.texture && SameColor(color, other.color) &&
           std::memcmp(corners, other.corners, sizeof corners) == 0 && SameRect(source, other.source) &&
           SameRect(target, other.target);
}

void CDrawList::AddClear(SDL_Color color) {
    DrawCommand clear;
    clear.kind = DrawCommand::Kind::kClear;
    clear.color = color;
    frame.push_back(std::move(clear));
}

void CDrawList::AddQuad(std::shared_ptr<CTexture> texture, SDL_Color color, const SDL_Vertex (&corners)[4]) {
    DrawCommand quad;
    quad.texture = std::move(texture);
    quad.color = color;
    std::copy(std::begin(corners), std::end(corners), quad.corners);
    frame.push_back(std::move(quad));
}

void CDrawList::AddCopy(std::shared_ptr<CTexture> texture, const SDL_Rect& source, const SDL_Rect& target,
                        SDL_Color color) {
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::kCopy;
    copy.texture = std::move(texture);
    copy.color = color;
    copy.source = source;
    copy.target = target;
    frame.push_back(std::move(copy));
}

void CDrawList::Issue(SDL_Renderer* renderer, CLogFile& log) {
    // `issued` persists between calls, so draws already sent earlier in the frame are not sent
    // twice.
    for (; issued < frame.size(); ++issued) {
        const DrawCommand& command = frame[issued];
        SDL_Texture* texture = command.texture ? command.texture->Get() : nullptr;
        bool drawn = true;
        switch (command.kind) {
            case DrawCommand::Kind::kClear:
                SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
                SDL_RenderClear(renderer);
                break;
            case DrawCommand::Kind::kQuad: drawn = IssueQuad(renderer, command); break;
            case DrawCommand::Kind::kCopy:
                SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
                SDL_SetTextureAlphaMod(texture, command.color.a);
                SDL_RenderCopy(renderer, texture, &command.source, &command.target);
                break;
        }
        // Only a failed quad is logged; clears and copies are not checked.
        if (!drawn) log.Write("FAILED - Draw Primitive\n");
    }
}

void CDrawList::SetSkipUnchanged(bool on) {
    skipUnchanged = on;
    kept.clear();
    redrawWanted = true;
}

// Once anything has been issued, the renderer already holds part of the frame, so the frame must
// be presented.
bool CDrawList::IsUnchanged() const { return skipUnchanged && !redrawWanted && issued == 0 && frame == kept; }

void CDrawList::FinishFrame(bool presented) {
    if (presented) redrawWanted = false;
    // The presented frame becomes the one the next frame is compared with. A skipped frame leaves
    // `kept` as it was, which equals that frame anyway.
    if (skipUnchanged && presented) kept.swap(frame);
    frame.clear();
    issued = 0;
}

// Drops both frames, so no recorded command still holds a texture.
void CDrawList::Clear() {
    frame.clear();
    kept.clear();
    issued = 0;
}
