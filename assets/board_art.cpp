// The chess men, the board's tiles and the highlight of the selected square.
#include "assets/art.h"
#include "assets/noise.h"
#include "assets/pieces.h"

namespace assetgen {

namespace {
// Where a piece stands in its picture, in drawn pixels: the centre of its base.
constexpr float kBaseX = 34, kBaseY = 76;
// The selected square's gold frame, in drawn pixels from the tile's edge.
constexpr float kFrameWidth = 3.6f;
}  // namespace

Canvas PaintPiece(int type, bool black, int width, int height) {
    const float scale = width / 63.0f;  // model units are pixels of the twice-size file
    PieceView view;
    view.scale = scale * 0.5f;
    view.baseX = kBaseX * width / 63.0f;
    view.baseY = kBaseY * height / 127.0f;
    view.forBoard = true;
    // Knights look across the board toward the other side: White's to the left, Black's right.
    if (type == 4) view.yaw = black ? 3.1415927f - 0.35f : 0.35f;
    return RenderPiece(type, black ? Finish::Ebony : Finish::Ivory, width, height, view);
}

}  // namespace assetgen

namespace assetgen {

namespace {

// The top face of a tile in drawn pixels: its four corners tessellate the board exactly.
const Vec2 kTileLeft{0, 23}, kTileTop{47, 0}, kTileRight{92, 22}, kTileBottom{45, 45};

struct TileLook {
    Color lit, shade, edge;  // top face from its lit corner to its far one; the rim's sides
    float thickness;         // drawn pixels of the sides below the top face
    bool glass;
};

TileLook LookOf(int kind) {
    switch (kind) {
        case assets::kBlueGlass: return {Rgb(120, 185, 255), Rgb(18, 62, 190), Rgb(10, 40, 130), 2.5f, true};
        case assets::kWhiteGlass: return {Rgb(255, 255, 255), Rgb(200, 218, 240), Rgb(150, 170, 200), 2.5f, true};
        case assets::kGreyGlass: return {Rgb(150, 158, 172), Rgb(72, 78, 92), Rgb(45, 48, 58), 2.5f, true};
        case assets::kMoonRock: return {Rgb(214, 218, 226), Rgb(150, 156, 170), Rgb(92, 96, 108), 6, false};
        default: return {Rgb(176, 134, 96), Rgb(112, 78, 54), Rgb(68, 46, 32), 6, false};
    }
}

// Pits with raised rims, for the moon rock: a height field in tile pixels.
float CraterHeight(Vec2 p, float scale) {
    float h = 0;
    for (int layer = 0; layer < 2; ++layer) {
        const float size = layer == 0 ? 26 * scale : 11 * scale;
        const Cells cells = Worley(p.x / size, p.y / size, 71u + layer);
        const float radius = 0.22f + 0.2f * float(cells.id & 0xFF) / 255.0f;
        const float d = cells.f1 / radius;
        if ((cells.id >> 8) % 3 == 0) continue;  // not every cell has a crater
        const float bowl = d < 1 ? -(1 - d * d) : 0;
        const float rim = std::exp(-(d - 1) * (d - 1) * 18) * 0.35f;
        h += (layer == 0 ? 1.0f : 0.5f) * (bowl + rim);
    }
    return h + 0.18f * Fbm(p.x / (8 * scale), p.y / (8 * scale), 5u, 4);
}

}  // namespace

Canvas PaintTile(int kind, int width, int height) {
    const float s = width / 127.0f;  // file pixels per drawn pixel
    const TileLook look = LookOf(kind);
    const std::vector<Vec2> top{kTileLeft * s, kTileTop * s, kTileRight * s, kTileBottom * s};
    const Vec2 down{0, look.thickness * s};
    const std::vector<Vec2> leftSide{kTileLeft * s, kTileBottom * s, kTileBottom * s + down, kTileLeft * s + down};
    const std::vector<Vec2> rightSide{kTileBottom * s, kTileRight * s, kTileRight * s + down, kTileBottom * s + down};

    // Across the top face: u from the left corner toward the top corner, v toward the bottom one.
    const Vec2 eu = (kTileTop - kTileLeft) * s, ev = (kTileBottom - kTileLeft) * s;
    const float det = eu.x * ev.y - eu.y * ev.x;
    auto faceUv = [&](Vec2 p) {
        const Vec2 d = p - kTileLeft * s;
        return Vec2{(d.x * ev.y - d.y * ev.x) / det, (eu.x * d.y - eu.y * d.x) / det};
    };

    // The rim: a bevel sloping down toward the edges, lit from the upper left.
    const Mask face = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, top); });
    Mask relief = face.DistanceInside(100);
    const float bevel = (look.glass ? 3.5f : 2.5f) * s;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float h = Smoothstep(0, bevel, relief.At(x, y));
            if (kind == assets::kMoonRock) h += 0.10f * CraterHeight({float(x), float(y)}, s);
            if (kind == assets::kSmoothRock) h += 0.015f * Fbm(x / (14 * s), y / (14 * s), 9u, 3);
            relief.At(x, y) = h;
        }
    Mask light = ReliefLight(relief, 3.5f * s, -0.6f, -0.75f, 0.9f);
    // Keep the shaded rims well above black so the joints read as edges, not gaps.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) light.At(x, y) = 0.5f + 0.5f * std::max(light.At(x, y), 0.2f);

    Canvas tile(width, height);
    auto shadeSide = [&](float k) {
        return [&, k](int x, int y) {
            const float grain = kind >= assets::kMoonRock ? 0.08f * Fbm(x / (3 * s), y / (3 * s), 17u, 3) : 0;
            const float fade = Smoothstep(0, look.thickness * s, float(y) - (kTileBottom.y * s)) * 0.15f;
            return look.edge * (k + grain - fade);
        };
    };
    tile.PaintSdf([&](Vec2 p) { return SdPolygon(p, leftSide); }, shadeSide(1.15f));
    tile.PaintSdf([&](Vec2 p) { return SdPolygon(p, rightSide); }, shadeSide(0.8f));

    tile.PaintSdf([&](Vec2 p) { return SdPolygon(p, top); },
                  [&](int x, int y) {
                      const Vec2 p{x + 0.5f, y + 0.5f};
                      const Vec2 uv = faceUv(p);
                      // Brightest toward the top corner, where the light comes from.
                      const float t = std::clamp(0.55f * (1 - uv.x) + 0.55f * uv.y, 0.0f, 1.0f);
                      Color c = Mix(look.lit, look.shade, Smoothstep(0.0f, 1.0f, t));
                      const float lit = light.At(x, y);
                      if (look.glass) {
                          // A band of reflected sky across the glass, and ripples inside it.
                          const float band = std::exp(-std::pow((uv.x - uv.y * 0.6f - 0.38f) * 5.0f, 2.0f));
                          const float ripple = Fbm(uv.x * 5, uv.y * 5, 33u + kind, 3);
                          c = c * (0.92f + 0.1f * ripple) + Color{1, 1, 1} * (0.22f * band);
                          c = c * (0.3f + 0.7f * lit) + Color{1, 1, 1} * std::max(0.0f, lit - 1.02f);
                      } else if (kind == assets::kMoonRock) {
                          const float speckle = Fbm(x / (1.5f * s), y / (1.5f * s), 41u, 2);
                          const float dust = Fbm(x / (20 * s), y / (20 * s), 43u, 3);
                          c = c * (0.95f + 0.07f * speckle + 0.08f * dust) * lit;
                      } else {
                          // Polished stone: soft veins and a broad sheen.
                          const float vein = Ridged(x / (30 * s) + 0.3f * Fbm(x / (20 * s), y / (20 * s), 51u, 3),
                                                    y / (18 * s), 53u, 4);
                          c = Mix(c, c * 1.35f, 0.55f * Smoothstep(0.72f, 0.95f, vein));
                          const float sheen = std::exp(-std::pow((uv.x - uv.y - 0.1f) * 2.2f, 2.0f));
                          c = c * lit + Color{1, 0.95f, 0.85f} * (0.12f * sheen);
                      }
                      return Clamp01(c);
                  });
    return tile;
}

Canvas PaintSelectedTile(int width, int height) {
    const float s = width / 127.0f;
    const std::vector<Vec2> top{kTileLeft * s, kTileTop * s, kTileRight * s, kTileBottom * s};
    const Mask face = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, top); });
    const Mask inside = face.DistanceInside(100);
    Canvas c(width, height);
    c.PaintMask(face, 0, 0, [&](int x, int y) {
        // A glowing frame of gold light around a square of dark amber glass. The game draws it
        // faintly over pale and dark tiles alike (alpha 63 in the Dungeon), so it needs both: the
        // bright frame shows on dark stone, the dark middle on pale stone and glass.
        const float d = inside.At(x, y) / s;
        const Color frame = Mix(Rgb(255, 214, 100), Rgb(255, 252, 225), std::exp(-d * 0.45f));
        // The frame's light spills a little way into the glass before it goes dark.
        const Color middle = Mix(Rgb(24, 10, 1), Rgb(150, 70, 10), std::exp(-(d - kFrameWidth) * 2.0f));
        return Mix(frame, middle, Smoothstep(kFrameWidth - 0.6f, kFrameWidth + 0.6f, d));
    });
    return c;
}

}  // namespace assetgen

namespace assetgen {

namespace {

// Each board's marks: the last move in the board's cool light, destinations in a colour of its
// own, check in red; the glass boards get a double line like their glass, the Dungeon one rough
// carved line that reads on dark stone.
struct MarkLook {
    Color lastMove, destination, check;
    bool doubleLine;
};

MarkLook MarkLookOf(int board) {
    switch (board) {
        case assets::kMistMountainMarks: return {Rgb(150, 205, 255), Rgb(110, 255, 210), Rgb(255, 70, 70), true};
        case assets::kDungeonMarks: return {Rgb(130, 175, 255), Rgb(140, 255, 110), Rgb(240, 40, 25), false};
        default: return {Rgb(120, 195, 255), Rgb(190, 255, 120), Rgb(255, 85, 60), true};
    }
}

// A frame along the tile's edge, `width` drawn pixels wide, brightest at the edge.
void PaintEdgeFrame(Canvas& c, const Mask& inside, float s, Color colour, float from, float width) {
    c.PaintMask(Mask::FromSdf(c.Width(), c.Height(),
                              [&](Vec2 p) {
                                  const float d = inside.Sample(p.x, p.y) / s;
                                  return (std::abs(d - from - width / 2) - width / 2) * s;
                              }),
                0, 0, [&](int x, int y) {
                    const float d = inside.At(x, y) / s - from;
                    return Mix(Mix(colour, Rgb(255, 255, 255), 0.45f), colour, std::clamp(d / width, 0.0f, 1.0f));
                });
}

}  // namespace

Canvas PaintMoveMark(int variant, int width, int height) {
    const int board = variant / assets::kMarkKinds, mark = variant % assets::kMarkKinds;
    const MarkLook look = MarkLookOf(board);
    const float s = width / 127.0f;
    const std::vector<Vec2> top{kTileLeft * s, kTileTop * s, kTileRight * s, kTileBottom * s};
    const Mask inside = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, top); }).DistanceInside(100);
    Canvas c(width, height);
    switch (mark) {
        case assets::kLastMoveMark:
            PaintEdgeFrame(c, inside, s, look.lastMove, 0.5f, 3.2f);
            if (look.doubleLine) PaintEdgeFrame(c, inside, s, look.lastMove, 5.0f, 1.5f);
            break;
        case assets::kDestinationMark: {
            // A ring round the tile's middle, wide enough to show round the foot of a piece
            // standing there (a capture), and a bead in the middle for an empty square.
            const Vec2 centre{46 * s, 22.5f * s};
            c.PaintSdf(
                [&](Vec2 p) {
                    return std::abs(SdEllipse(p, centre, Vec2{23 * s, 11.5f * s})) - 1.6f * s;
                },
                [&](int, int) { return look.destination; });
            c.PaintSdf(
                [&](Vec2 p) {
                    return SdEllipse(p, centre, Vec2{5 * s, 2.6f * s});
                },
                [&](int, int) { return Mix(look.destination, Rgb(255, 255, 255), 0.5f); });
            break;
        }
        default:
            // A wide red frame and a thin inner one: the king's square burns.
            PaintEdgeFrame(c, inside, s, look.check, 0.3f, 5.0f);
            PaintEdgeFrame(c, inside, s, look.check, 8.0f, 1.5f);
            break;
    }
    return c;
}

}  // namespace assetgen
