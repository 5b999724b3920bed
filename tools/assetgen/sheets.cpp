// Contact sheets: the written files read back and shown as the game will show them, so the art
// can be judged without running the game.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <map>

#include "tools/assetgen/compose.h"
#include "tools/assetgen/files.h"
#include "tools/assetgen/generator.h"

namespace assetgen {

namespace {

// Colour is multiplied by alpha, so transparent parts come out black. It is then clamped and
// rounded to 0..255, so colour 0.8 at alpha 0.5 gives 0.4, which writes as 102. The PNG has no
// alpha channel.
bool SavePng(const Canvas& picture, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < picture.Height(); ++y) {
        // The row start uses pitch because a surface row can be padded past width times 3 bytes.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            const Color c = Clamp01(picture.ColorAt(x, y) * picture.AlphaAt(x, y));
            row[x * 3] = uint8_t(std::lround(c.r * 255));
            row[x * 3 + 1] = uint8_t(std::lround(c.g * 255));
            row[x * 3 + 2] = uint8_t(std::lround(c.b * 255));
        }
    }
    SDL_UnlockSurface(surface);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

// The squares are 8 pixels on a side and alternate with (x/8 + y/8) parity. For example, x=9, y=3
// gives 1, which is odd, so it is the green square. The checkerboard shows through any transparent
// part of a picture drawn over it.
void Checkerboard(Canvas& c, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            c.Blend(x0 + x, y0 + y, light ? Rgb(200, 60, 200) : Rgb(120, 200, 120), 1);
        }
}

void Label(Canvas& c, Studio& studio, const std::string& text, int x, int y, Color colour = Rgb(235, 235, 235)) {
    const Mask m = studio.lettering.Text(Face::Sans, 12, text);
    c.PaintMask(m, x, y, colour);
}

// The pictures as the game loads them: read back from the folder, keyed and scaled.
class LoadedPictures {
public:
    // A file that reads back with width 0 is reported and left out, so Find returns null for it
    // and the sheets show only its checkerboard.
    explicit LoadedPictures(const std::string& folder) {
        for (const assets::Picture& p : assets::kPictures) {
            const Canvas file = DecodeBmp(ReadFile(assets::DiskPath(folder, p.name)));
            if (file.Width() == 0) {
                std::fprintf(stderr, "assetgen: cannot read %s back\n", p.name);
                continue;
            }
            pictures[p.name] = AsLoaded(file, p.width, p.height);
        }
    }
    const Canvas* Find(const char* name) const {
        auto found = pictures.find(name);
        return found == pictures.end() ? nullptr : &found->second;
    }
    PictureSource Source() const {
        // The lambda captures this, so the source is usable only while this object lives, as it
        // does through WriteSheets.
        return [this](const char* name) { return Find(name); };
    }

private:
    std::map<std::string, Canvas> pictures;
};

// Every picture of one folder at its drawn size on a checkerboard, labelled.
Canvas PictureSheet(const LoadedPictures& loaded, Studio& studio, const std::string& folder) {
    constexpr int kWidth = 1680, kGap = 14, kLabel = 18;
    struct Item {
        const assets::Picture* p;
        int x, y;
    };
    std::vector<Item> items;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const assets::Picture& p : assets::kPictures) {
        // rfind at position 0 is a prefix test: only pictures whose name starts with the folder
        // are placed.
        if (std::string(p.name).rfind(folder, 0) != 0) continue;
        // Each slot is at least 90 pixels wide, even for narrower pictures.
        const int w = std::max(p.width, 90);
        // A slot that would cross the right margin starts a new row. That row sits below the
        // tallest picture of the previous row, plus the label band and the gap.
        if (x + w > kWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        items.push_back({&p, x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, p.height);
    }
    // The height is fixed only after placement, so it covers the last row and its label.
    Canvas sheet(kWidth, y + rowHeight + kLabel + kGap);
    sheet.Fill(Rgb(40, 40, 46));
    for (const Item& item : items) {
        Checkerboard(sheet, item.x, item.y, item.p->width, item.p->height);
        if (const Canvas* picture = loaded.Find(item.p->name)) sheet.Draw(*picture, item.x, item.y);
        std::string name = item.p->name;
        // The label keeps what follows the last backslash. With no backslash, npos + 1 wraps to 0
        // and the whole name is kept.
        name = name.substr(name.rfind('\\') + 1);
        Label(sheet, studio, name, item.x, item.y + item.p->height + 2);
    }
    return sheet;
}

// Each piece over each tile kind at the game's alpha values, then enlarged three times.
Canvas PieceCloseup(const LoadedPictures& loaded) {
    struct Row {
        const char* background;
        const char* tile;
        int tileAlpha;
    };
    const Row rows[5] = {
        {"Graphics\\Game\\Mist Mountain Screen.bmp", "Graphics\\Game\\Blue Glass Tile.bmp", 100},
        {"Graphics\\Game\\Mist Mountain Screen.bmp", "Graphics\\Game\\White Glass Tile.bmp", 100},
        {"Graphics\\Game\\Dungeon Screen.bmp", "Graphics\\Game\\Moon Rock Tile.bmp", 255},
        {"Graphics\\Game\\Dungeon Screen.bmp", "Graphics\\Game\\Smooth Rock Tile.bmp", 255},
        {"Graphics\\Game\\Sand.bmp", "Graphics\\Game\\Grey Glass Tile.bmp", 150},
    };
    const char* colours[2] = {"White", "Black"};
    const char* types[6] = {"King", "Queen", "Rook", "Bishop", "Knight", "Pawn"};
    constexpr int kCell = 100, kRow = 120;
    // There are 12 cells, 6 piece types in each of 2 colours, and one 120-pixel row per tile kind.
    Canvas small(12 * kCell, 5 * kRow);
    for (int r = 0; r < 5; ++r) {
        if (const Canvas* bg = loaded.Find(rows[r].background))
            for (int y = 0; y < kRow; ++y)
                for (int x = 0; x < small.Width(); ++x)
                    small.Blend(x, r * kRow + y, bg->ColorAt(x % 800, (y + 300) % 600), 1);
        for (int i = 0; i < 12; ++i) {
            const int tx = i * kCell + 4, ty = r * kRow + 64;
            if (const Canvas* tile = loaded.Find(rows[r].tile)) DrawSprite(small, *tile, tx, ty, rows[r].tileAlpha);
            // i/6 picks the colour and i%6 the type, so i = 7 gives "Black Queen".
            const std::string name = std::string("Graphics\\Game\\") + colours[i / 6] + " " + types[i % 6] + ".bmp";
            // Each piece is drawn 12 pixels right of and 54 above its tile, at alpha 180.
            if (const Canvas* piece = loaded.Find(name.c_str())) DrawSprite(small, *piece, tx + 12, ty - 54, 180);
        }
    }
    // Each small pixel becomes a 2-by-2 block in the result.
    Canvas big(small.Width() * 2, small.Height() * 2);
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) {
            big.ColorAt(x, y) = small.ColorAt(x / 2, y / 2);
            big.AlphaAt(x, y) = small.AlphaAt(x / 2, y / 2);
        }
    return big;
}

}  // namespace

// Making the parents of sheetFolder + "/x" creates sheetFolder itself. The early return after a
// failed IMG_Init skips IMG_Quit.
bool WriteSheets(const std::string& dataFolder, const std::string& sheetFolder, Studio& studio) {
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: cannot start SDL2_image: %s\n", IMG_GetError());
        return false;
    }
    const LoadedPictures loaded(dataFolder);
    bool ok = MakeParentFolders(sheetFolder + "/x");
    // SavePng runs before && ok, so every sheet is still written after an earlier failure, and any
    // failure leaves ok false.
    auto save = [&](const Canvas& c, const char* name) { ok = SavePng(c, sheetFolder + "/" + name) && ok; };
    save(PictureSheet(loaded, studio, "Graphics\\Game\\"), "pictures-game.png");
    save(PictureSheet(loaded, studio, "Graphics\\Gui\\"), "pictures-gui.png");
    save(PictureSheet(loaded, studio, "Graphics\\Title\\"), "pictures-title.png");
    save(PieceCloseup(loaded), "pieces-closeup.png");
    const char* boards[3] = {"board-1-mist-mountain.png", "board-2-dungeon.png", "board-3-river-of-life.png"};
    // Themes 1..3 map to the board file names through theme - 1.
    for (int theme = 1; theme <= 3; ++theme) save(ComposeBoard(theme, loaded.Source()), boards[theme - 1]);
    IMG_Quit();
    return ok;
}

}  // namespace assetgen
