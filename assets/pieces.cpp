// The six chess men, each a turned profile with its crown: a cross, a coronet, battlements, a
// slit mitre, a horse's head (horse_head.cpp) or a ball.
#include "assets/pieces.h"

#include <cmath>

#include "assets/horse_head.h"
#include "assets/solids.h"
#include "assets/splatter.h"

namespace assetgen {

namespace {

// Each Profile point is (radius, height) from the foot upward. The outline starts at radius 38 on
// the ground and closes on the axis at height 146, so revolving it gives a solid with no hole at
// the top.
void King(Splatter& s) {
    Profile p;
    p.Line(38, 0)
        .Line(38, 5)
        .Curve(39, 11, 33, 12)
        .Line(30, 13)
        .Curve(33, 17, 28, 21)
        .Curve(22, 22, 21, 27)
        .Curve(15, 56, 13, 86)
        .Line(21, 88)
        .Curve(23, 90, 21, 92)
        .Line(15, 94)
        .Line(19, 96)
        .Curve(20, 98, 18, 99)
        .Line(14, 100)
        .Curve(15, 114, 25, 126)
        .Line(25, 130)
        .Curve(24, 132, 20, 132)
        .Curve(18, 142, 8, 145)
        .Curve(4, 146, 0, 146);
    Revolve(s, p);
    // The two boxes form the cross: a tall shaft at 153.5 and a wider, shallower bar at 157.5.
    Box(s, {0, 153.5f, 0}, {3.6f, 12.5f, 3.6f});  // sunk into the dome, so it never floats
    Box(s, {0, 157.5f, 0}, {10.5f, 3.3f, 3.6f});
}

void Queen(Splatter& s) {
    Profile p;
    p.Line(36, 0)
        .Line(36, 5)
        .Curve(37, 10, 31, 11)
        .Line(28, 12)
        .Curve(31, 16, 26, 20)
        .Curve(20, 21, 19, 26)
        .Curve(13, 54, 12, 82)
        .Line(19, 84)
        .Curve(21, 86, 19, 88)
        .Line(13, 90)
        .Line(17, 92)
        .Curve(18, 94, 16, 95)
        .Line(12, 96)
        .Curve(13, 112, 24, 127)
        .Line(24, 130)
        .Line(18, 131)
        .Curve(11, 133, 11, 137)
        .Curve(10, 144, 0, 145);
    Revolve(s, p);
    for (int i = 0; i < 9; ++i) {
        // The nine balls of the coronet sit on a ring of radius 22.5 at height 133. The
        // quarter-step offset turns the ring, e.g. i = 0 is at one thirty-sixth of a full turn.
        const float a = kTau * (i + 0.25f) / 9;
        Sphere(s, {22.5f * std::cos(a), 133, 22.5f * std::sin(a)}, 4.3f);
    }
    // The top ball is centred at 150 with radius 6.2, which puts the top near the 156 listed for
    // this piece in PieceHeight.
    Sphere(s, {0, 150, 0}, 6.2f);
}

void Rook(Splatter& s) {
    constexpr int kNotches = 5;
    constexpr float kNotchHalf = 0.26f, kNotchFloor = 104, kTop = 114, kOuter = 28, kInner = 19;
    auto notchAngle = [](int k) { return kTau * (k + 0.25f) / kNotches; };
    // Returns -1 for points above the notch floor that fall within kNotchHalf radians of a notch's
    // centre angle, and 0 otherwise. The 0.01 margin keeps the floor ring itself out of the notch.
    auto inNotch = [&](Vec3 p) {
        if (p.y <= kNotchFloor + 0.01f) return 0.0f;
        const float a = std::atan2(p.z, p.x);
        for (int k = 0; k < kNotches; ++k)
            if (std::fabs(std::remainder(a - notchAngle(k), kTau)) < kNotchHalf) return -1.0f;
        return 0.0f;
    };
    Profile p;
    // The outline climbs the outer wall to kTop, steps in to kInner, and drops inside to height
    // 100 before closing on the axis. The result is a hollow-topped tower whose walls are 9 units
    // thick.
    p.Line(38, 0)
        .Line(38, 5)
        .Curve(39, 11, 33, 12)
        .Line(30, 13)
        .Curve(33, 17, 28, 21)
        .Curve(24, 23, 24, 28)
        .Curve(21, 60, 21, 78)
        .Line(26, 80)
        .Curve(kOuter, 82, kOuter, 86)
        .Line(kOuter, kTop)
        .Line(kInner, kTop)
        .Line(kInner, 100)
        .Line(0, 100);
    Revolve(s, p, inNotch);
    // The walls and floors of the gaps between the merlons.
    for (int k = 0; k < kNotches; ++k)
        for (float side : {-1.0f, 1.0f}) {
            const float a = notchAngle(k) + side * kNotchHalf;
            const Vec3 radial{std::cos(a), 0, std::sin(a)};
            // The tangent direction is flipped by side, so the wall at each end of a gap faces
            // into that gap.
            const Vec3 facing = Vec3{-std::sin(a), 0, std::cos(a)} * -side;
            // Each wall patch starts at the inner radius on the notch floor and spans 9 units
            // outward and 10 units up to kTop.
            Patch(s, radial * kInner + Vec3{0, kNotchFloor, 0}, radial * (kOuter - kInner), {0, kTop - kNotchFloor, 0},
                  facing);
        }
    for (int k = 0; k < kNotches; ++k)
        for (float r = kInner; r <= kOuter; r += s.Step()) {
            // Point spacing along each ring follows the splatter step. For example, at r = 28 with
            // step 1, the arc of 0.52 * 28 = 14.56 needs 15 steps, which is 16 points. At least 2
            // steps are always used.
            const int steps = std::max(2, int(std::ceil(2 * kNotchHalf * r / s.Step())));
            for (int i = 0; i <= steps; ++i) {
                const float a = notchAngle(k) - kNotchHalf + 2 * kNotchHalf * i / steps;
                // The gap floors face straight up.
                s.Emit({r * std::cos(a), kNotchFloor, r * std::sin(a)}, {0, 1, 0}, 0.8f);
            }
        }
}

void Bishop(Splatter& s) {
    const Vec3 slitCentre{0, 113, 0};
    const Vec3 slitNormal = Normalize({0.72f, 0.69f, 0});
    // The slit is a dark groove across the mitre, soft at its lips.
    auto slit = [&](Vec3 p) {
        if (p.y < 97 || p.y > 128) return 0.0f;
        // Full darkness lies within 1.1 units of the tilted plane through (0, 113, 0), fading out
        // by 2.3. The y bounds of 97 to 128 keep the groove on the mitre only.
        return 1 - Smoothstep(1.1f, 2.3f, std::fabs(Dot(p - slitCentre, slitNormal)));
    };
    Profile p;
    p.Line(34, 0)
        .Line(34, 5)
        .Curve(35, 10, 29, 11)
        .Line(26, 12)
        .Curve(29, 16, 24, 19)
        .Curve(18, 20, 17, 25)
        .Curve(12, 50, 11, 72)
        .Line(18, 74)
        .Curve(20, 76, 18, 78)
        .Line(12, 80)
        .Line(16, 82)
        .Curve(17, 84, 15, 85)
        .Line(10, 86)
        .Curve(23, 92, 22, 106)
        .Curve(21, 122, 8, 130)
        .Curve(4, 132, 0, 132);
    Revolve(s, p, slit);
    Sphere(s, {0, 135.5f, 0}, 4.8f);
}

void Knight(Splatter& s) {
    Profile p;
    // Only the base is turned, closing on the axis at height 30. The head is added by HorseHead.
    p.Line(37, 0)
        .Line(37, 5)
        .Curve(38, 10, 32, 11)
        .Line(29, 12)
        .Curve(32, 16, 27, 20)
        .Curve(25, 23, 27, 26)
        .Line(27, 30)
        .Line(0, 30);
    Revolve(s, p);
    HorseHead(s);
}

void Pawn(Splatter& s) {
    Profile p;
    p.Line(30, 0)
        .Line(30, 5)
        .Curve(31, 9, 26, 10)
        .Line(23, 11)
        .Curve(26, 15, 21, 18)
        .Curve(16, 19, 15, 23)
        .Curve(10, 40, 9, 52)
        .Line(17, 54)
        .Curve(19, 56, 17, 58)
        .Line(9, 60)
        .Line(8, 64)
        .Line(0, 64);
    Revolve(s, p);
    // The ball is centred at 74 with radius 15, above a collar that ends at 64. Its top at 89 is
    // the pawn's entry in PieceHeight.
    Sphere(s, {0, 74, 0}, 15);
}

}  // namespace

float PieceHeight(int type) {
    // Indexed by the same type numbers as RenderPiece, 0 for king through 5 for pawn. Out-of-range
    // types are clamped to 0 or 5.
    static constexpr float kHeights[6] = {166, 156, 114, 140, 142, 89};
    return kHeights[std::clamp(type, 0, 5)];
}

Canvas RenderPiece(int type, Finish finish, int width, int height, const PieceView& view) {
    Splatter s(width, height, view);
    switch (type) {
        case 0: King(s); break;
        case 1: Queen(s); break;
        case 2: Rook(s); break;
        case 3: Bishop(s); break;
        case 4: Knight(s); break;
        // Type 5 and every value not listed above render a pawn.
        default: Pawn(s); break;
    }
    return s.Shade(finish);
}

}  // namespace assetgen
