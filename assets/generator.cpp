/*
 * Turns the picture table into canvases and writes every asset under the data folder. PaintPicture
 * picks a painter by art kind and gives it the table's size multiplied by its scale. Generate then
 * works in a fixed order: pictures first, then the raw logo, then the sounds. Each of these is
 * skipped unless its name contains `only`. Each picture is stored in studio.finished under its
 * name after being written.
 */
#include "assets/generator.h"

#include <cstdio>

#include "assets/files.h"

namespace assetgen {

Canvas PaintPicture(const assets::Picture& p, Studio& studio) {
    // A 32×16 entry with scale 2, for example, is painted at 64×32.
    const int w = p.width * p.scale, h = p.height * p.scale;
    using assets::Art;
    switch (p.art) {
        case Art::Piece: return PaintPiece(p.variant, p.alternate, w, h);
        case Art::Tile: return PaintTile(p.variant, w, h);
        case Art::SelectedTile: return PaintSelectedTile(w, h);
        case Art::MoveMark: return PaintMoveMark(p.variant, w, h);
        case Art::MistMountain: return PaintMistMountain(w, h);
        case Art::Clouds: return PaintClouds(w, h);
        case Art::Dungeon: return PaintDungeon(w, h);
        case Art::Sand: return PaintSand(w, h);
        case Art::Water: return PaintWater(w, h);
        case Art::RiverLand: return PaintRiverLand(w, h);
        case Art::Winner: return PaintWinner(w, h, studio);
        case Art::Loser: return PaintLoser(w, h, studio);
        case Art::MainBackground: return PaintMainBackground(w, h);
        case Art::Logo: return PaintLogo(w, h, studio);
        case Art::Banner: return PaintBanner(p.label, p.alternate, w, h, studio);
        case Art::StonePanel: return PaintStonePanel(w, h);
        case Art::MarbleButton: return PaintMarbleButton(p.label, p.alternate, w, h, studio);
        case Art::InputBox: return PaintInputBox(w, h);
        case Art::MapButton: return PaintMapButton(p.variant, p.alternate, w, h, studio);
        case Art::Slider: return PaintSlider(p.variant, p.alternate, w, h);
        case Art::IndexBox: return PaintIndexBox(w, h);
        case Art::IndexArrow: return PaintIndexArrow(p.alternate, w, h);
        case Art::Cursor: return PaintCursor(w, h);
        case Art::Cross: return PaintCross(w, h);
        case Art::Sword: return PaintSword(p.variant, w, h);
        // A solid canvas of the logo colour at full size.
        case Art::Pixel: {
            Canvas pixel(w, h);
            pixel.Fill(LogoColour());
            return pixel;
        }
    }
    // Reached only for an art value the switch does not list; it returns a blank canvas of the
    // requested size.
    return Canvas(w, h);
}

bool Generate(const std::string& dataFolder, const std::string& only, Studio& studio) {
    bool ok = true;
    // Creates the folders, writes the bytes and, on failure, reports to stderr and clears ok. It
    // does not stop, so one bad path does not block the remaining files.
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = assets::DiskPath(dataFolder, name);
        if (!MakeParentFolders(path) || !WriteFile(path, bytes)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    };
    for (const assets::Picture& p : assets::kPictures) {
        // Plain substring match: only = "btn" keeps every name that contains "btn" anywhere.
        if (!only.empty() && std::string(p.name).find(only) == std::string::npos) continue;
        Canvas picture = PaintPicture(p, studio);
        write(p.name, EncodeBmp(picture));
        // Moved into the studio only after EncodeBmp has read it.
        studio.finished[p.name] = std::move(picture);
    }
    if (only.empty() || std::string(assets::kRawLogoName).find(only) != std::string::npos)
        write(assets::kRawLogoName, PaintRawLogo(studio));
    for (const assets::Sound& s : assets::kSounds) {
        if (!only.empty() && std::string(s.name).find(only) == std::string::npos) continue;
        write(s.name, EncodeWav(Compose(s.tune), assets::kSampleRate));
    }
    // True only if every write in the run succeeded.
    return ok;
}

}  // namespace assetgen
