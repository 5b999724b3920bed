// Contact sheets: the written files read back and shown as the game will show them, so the art
// can be judged without running the game.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "assets/compose.h"
#include "assets/files.h"
#include "assets/generator.h"

namespace assetgen {

namespace {

// Writes the canvas as an opaque 24-bit PNG, returning false if the surface cannot be made or the
// file cannot be written; only the write failure prints a message.
bool SavePng(const Canvas& picture, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < picture.Height(); ++y) {
        // Rows are addressed through the surface pitch rather than Width()*3, because SDL may pad
        // each row beyond its pixel bytes.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            // Colour is multiplied by alpha, which flattens the picture onto black: white at alpha
            // 0.5 becomes lround(0.5*255) = 128 in each channel.
            const Color c = Clamp01(picture.ColorAt(x, y) * picture.AlphaAt(x, y));
            row[x * 3] = uint8_t(std::lround(c.r * 255));
            row[x * 3 + 1] = uint8_t(std::lround(c.g * 255));
            row[x * 3 + 2] = uint8_t(std::lround(c.b * 255));
        }
    }
    SDL_UnlockSurface(surface);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // The surface is freed whether or not the save succeeded, and the error text is read
    // afterwards from SDL_image's own error state.
    SDL_FreeSurface(surface);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

// With its alpha channel: the desktop's icon shows through where the picture is see-through.
bool SaveRgbaPng(const Canvas& picture, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            // Unlike SavePng, colour is not multiplied by alpha; alpha goes to its own fourth
            // byte, clamped to 0..1 first so out-of-range values still fit in a byte.
            const Color c = Clamp01(picture.ColorAt(x, y));
            const float alpha = std::clamp(picture.AlphaAt(x, y), 0.0f, 1.0f);
            row[x * 4] = uint8_t(std::lround(c.r * 255));
            row[x * 4 + 1] = uint8_t(std::lround(c.g * 255));
            row[x * 4 + 2] = uint8_t(std::lround(c.b * 255));
            row[x * 4 + 3] = uint8_t(std::lround(alpha * 255));
        }
    }
    SDL_UnlockSurface(surface);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

// Paints 8-pixel squares over a w by h area at full strength, so wherever a picture drawn on top
// lets it through, the checker shows.
void Checkerboard(Canvas& c, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Squares alternate by the sum of the 8-pixel cell indices: (0,0) to (7,7) is the
            // first colour, x = 8 on the same rows is the second.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            c.Blend(x0 + x, y0 + y, light ? Rgb(200, 60, 200) : Rgb(120, 200, 120), 1);
        }
}

// Small 12-point sans caption in light grey unless another colour is given; x and y are where the
// lettering mask's corner lands.
void Label(Canvas& c, Studio& studio, const std::string& text, int x, int y, Color colour = Rgb(235, 235, 235)) {
    const Mask m = studio.lettering.Text(Face::Sans, 12, text);
    c.PaintMask(m, x, y, colour);
}

// The pictures as the game loads them: read back from the folder, keyed and scaled.
class LoadedPictures {
public:
    // Reads every listed picture back from the folder once; a picture that fails to decode is
    // reported and left out of the map, so later lookups for it return null.
    explicit LoadedPictures(const std::string& folder) {
        for (const assets::Picture& p : assets::kPictures) {
            const Canvas file = DecodeBmp(ReadFile(assets::DiskPath(folder, p.name)));
            // A decoded width of zero is taken as an unreadable or missing file.
            if (file.Width() == 0) {
                std::fprintf(stderr, "assetgen: cannot read %s back\n", p.name);
                continue;
            }
            // Keyed by the full listed name, backslashes included, so lookups elsewhere must use
            // that exact form.
            pictures[p.name] = AsLoaded(file, p.width, p.height);
        }
    }
    // The returned pointer stays valid while this object lives, since the map is filled only in
    // the constructor and map elements never move.
    const Canvas* Find(const char* name) const {
        auto found = pictures.find(name);
        return found == pictures.end() ? nullptr : &found->second;
    }
    // The lambda captures this, so the PictureSource must not be used after the LoadedPictures is
    // gone; in this file it lives through the whole of WriteSheets.
    PictureSource Source() const {
        return [this](const char* name) { return Find(name); };
    }

private:
    std::map<std::string, Canvas> pictures;
};

// Every picture of one folder at its drawn size on a checkerboard, labelled.
Canvas PictureSheet(const LoadedPictures& loaded, Studio& studio, const std::string& folder) {
    // kLabel is the band left under each row for captions; kGap is the margin both between items
    // and at the sheet's edges.
    constexpr int kWidth = 1680, kGap = 14, kLabel = 18;
    struct Item {
        const assets::Picture* p;
        int x, y;
    };
    std::vector<Item> items;
    // A single pass lays items out left to right, wrapping rows, before the sheet's height is
    // known.
    int x = kGap, y = kGap, rowHeight = 0;
    for (const assets::Picture& p : assets::kPictures) {
        // rfind with position 0 only matches at the start, so this keeps just the names that begin
        // with the folder prefix.
        if (std::string(p.name).rfind(folder, 0) != 0) continue;
        std::string shortName = p.name;
        // With no backslash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        shortName = shortName.substr(shortName.rfind('\\') + 1);
        // The slot takes the wider of picture and caption, so a long caption under a narrow
        // picture does not run into its neighbour.
        const int w = std::max(p.width, studio.lettering.Width(Face::Sans, 12, shortName));
        if (x + w > kWidth - kGap) {
            x = kGap;
            // The next row starts below the tallest picture of this one plus its caption band and
            // a gap.
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        items.push_back({&p, x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, p.height);
    }
    // The height is only fixed now: the last row's top plus its tallest picture, caption band and
    // bottom gap.
    Canvas sheet(kWidth, y + rowHeight + kLabel + kGap);
    sheet.Fill(Rgb(40, 40, 46));
    for (const Item& item : items) {
        Checkerboard(sheet, item.x, item.y, item.p->width, item.p->height);
        // A picture that could not be read back leaves its slot as bare checker with its caption.
        if (const Canvas* picture = loaded.Find(item.p->name)) sheet.Draw(*picture, item.x, item.y);
        std::string name = item.p->name;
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
    // Each row pairs a background with one tile kind and the alpha the tile is drawn at.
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
    // Twelve cells across (six white pieces, then six black) by five rows: 1200 by 600 before
    // enlarging.
    Canvas small(12 * kCell, 5 * kRow);
    for (int r = 0; r < 5; ++r) {
        // The background is sampled as an 800 by 600 screen: a 120-row band starting at its row
        // 300, repeated across the wider canvas.
        if (const Canvas* bg = loaded.Find(rows[r].background))
            for (int y = 0; y < kRow; ++y)
                for (int x = 0; x < small.Width(); ++x)
                    small.Blend(x, r * kRow + y, bg->ColorAt(x % 800, (y + 300) % 600), 1);
        for (int i = 0; i < 12; ++i) {
            // The tile sits 64 pixels down the row; the piece goes 12 right and 54 up from it, at
            // alpha 180.
            const int tx = i * kCell + 4, ty = r * kRow + 64;
            if (const Canvas* tile = loaded.Find(rows[r].tile)) DrawSprite(small, *tile, tx, ty, rows[r].tileAlpha);
            // i / 6 picks the colour and i % 6 the type: i = 7 gives "Black Queen".
            const std::string name = std::string("Graphics\\Game\\") + colours[i / 6] + " " + types[i % 6] + ".bmp";
            if (const Canvas* piece = loaded.Find(name.c_str())) DrawSprite(small, *piece, tx + 12, ty - 54, 180);
        }
    }
    // Enlarged by copying each pixel into a 2 by 2 block, giving 2400 by 1200 with no smoothing.
    Canvas big(small.Width() * 2, small.Height() * 2);
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) {
            big.ColorAt(x, y) = small.ColorAt(x / 2, y / 2);
            big.AlphaAt(x, y) = small.AlphaAt(x / 2, y / 2);
        }
    return big;
}

// The game's own lettering stands in for its handwriting font: yellow labels, white entries.
constexpr Color kLabelYellow{1, 1, 0};

// Larger 22-point lettering in the chancery face, yellow unless another colour is given.
void GameText(Canvas& c, Studio& studio, const std::string& text, int x, int y, Color colour = kLabelYellow) {
    c.PaintMask(studio.lettering.Text(Face::Chancery, 22, text), x, y, colour);
}

// Draws a picture by name and silently does nothing if it was not loaded; flipped draws it upside
// down.
void Put(Canvas& c, const LoadedPictures& loaded, const char* name, int x, int y, bool flipped = false) {
    const Canvas* picture = loaded.Find(name);
    if (!picture) return;
    if (!flipped) {
        c.Draw(*picture, x, y);
        return;
    }
    Canvas turned(picture->Width(), picture->Height());
    for (int py = 0; py < picture->Height(); ++py)
        for (int px = 0; px < picture->Width(); ++px) {
            // Row py of the copy takes source row Height-1-py, mirroring top to bottom while
            // columns stay put.
            turned.ColorAt(px, py) = picture->ColorAt(px, picture->Height() - 1 - py);
            turned.AlphaAt(px, py) = picture->AlphaAt(px, picture->Height() - 1 - py);
        }
    c.Draw(turned, x, y);
}

// The main menu with one banner on, and optionally a panel (1 free play, 2 two player, 3 load,
// 4 options) open in front of it.
Canvas MenuScreen(const LoadedPictures& loaded, Studio& studio, int panel) {
    Canvas c(800, 600);
    c.Fill(Color{});
    Put(c, loaded, "Graphics\\Gui\\Main Background.bmp", 0, 0);
    Put(c, loaded, "Graphics\\Gui\\Logo.bmp", 261, 25);
    const char* banners[6] = {"Tournament", "Free Play", "Two Player", "Load Game", "Options", "Exit"};
    const int bx[6] = {80, 300, 520, 115, 330, 545}, by[6] = {314, 314, 314, 461, 461, 461};
    // Only panels 1 to 4 light a banner, each the one at the same index; any other value gives -1
    // and every banner stays blue.
    const int on = panel == 1 ? 1 : panel == 2 ? 2 : panel == 3 ? 3 : panel == 4 ? 4 : -1;
    for (int i = 0; i < 6; ++i) {
        const std::string name =
            std::string("Graphics\\Gui\\Banner ") + (i == on ? "Green " : "Blue ") + banners[i] + ".bmp";
        Put(c, loaded, name.c_str(), bx[i], by[i]);
    }
    // Panel 0 is the bare menu: cursor placed and no stone panel drawn.
    if (panel == 0) {
        Put(c, loaded, "Graphics\\Gui\\Cursor.bmp", 372, 372);
        return c;
    }
    // Every panel element below is placed relative to this corner of the stone background.
    const int px = 150, py = 20;
    Put(c, loaded, "Graphics\\Gui\\Stone Background.bmp", px, py);
    // An input box with its white entry text inset 3 pixels from the box corner.
    auto box = [&](int x, int y, const char* text) {
        Put(c, loaded, "Graphics\\Gui\\Blue Input Box.bmp", px + x, py + y);
        GameText(c, studio, text, px + x + 3, py + y + 3, Color{1, 1, 1});
    };
    // Three board buttons 144 pixels apart from px+80; the chosen index uses its pushed picture.
    auto maps = [&](int chosen) {
        const char* boards[3] = {"Mist Mountain", "Dungeon", "River Of Life"};
        for (int i = 0; i < 3; ++i) {
            const std::string name =
                std::string("Graphics\\Gui\\Map ") + boards[i] + " Button" + (i == chosen ? " Pushed" : "") + ".bmp";
            Put(c, loaded, name.c_str(), px + 80 + 144 * i, py + 100);
        }
    };
    // Any panel value other than 0 to 3 reaches the last branch and draws the options contents.
    if (panel == 1) {
        GameText(c, studio, "Name:", px + 160, py + 30);
        box(224, 25, "Player_");
        GameText(c, studio, "Choose where to challenge...", px + 106, py + 75);
        maps(1);
        GameText(c, studio, "... at what skill level? ", px + 136, py + 170);
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Initiate.bmp", px + 32, py + 200);
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Disciple Pushed.bmp", px + 191, py + 200);
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Corvane.bmp", px + 350, py + 200);
    } else if (panel == 2) {
        GameText(c, studio, "Name ", px + 42, py + 30);
        GameText(c, studio, "Name ", px + 276, py + 30);
        box(106, 25, "Player1");
        box(339, 25, "Player2");
        GameText(c, studio, "Choose where to challenge...", px + 106, py + 75);
        maps(2);
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Play.bmp", px + 350, py + 200);
    } else if (panel == 3) {
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Index Box.bmp", px + 32, py + 39);
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Index Box Button.bmp", px + 256, py + 39);
        // The lower index button reuses the pushed picture turned upside down.
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Index Box Button Pushed.bmp", px + 256, py + 200, true);
        const char* rows[4] = {"Evening game", "Dungeon duel", "Tournament 2", "Save"};
        // The first saved-game row is yellow to mark it, the rest white.
        for (int i = 0; i < 4; ++i)
            GameText(c, studio, rows[i], px + 63, py + 70 + 31 * i, i == 0 ? kLabelYellow : Color{1, 1, 1});
        Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Play Pushed.bmp", px + 350, py + 200);
    } else {
        GameText(c, studio, "Mouse Sensitivity ", px + 175, py + 40);
        Put(c, loaded, "Graphics\\Gui\\Blue Slider Left.bmp", px + 160, py + 75);
        Put(c, loaded, "Graphics\\Gui\\Blue Slider Center Pushed.bmp", px + 223, py + 75);
        Put(c, loaded, "Graphics\\Gui\\Blue Slider Right.bmp", px + 286, py + 75);
    }
    Put(c, loaded, "Graphics\\Gui\\Cursor.bmp", px + 250, py + 215);
    return c;
}

// A game in progress: the board with its save and leave controls and the turn text.
Canvas GameScreen(const LoadedPictures& loaded, Studio& studio, int theme) {
    // The board itself comes from ComposeBoard, fed pictures by name through the loaded set.
    Canvas c = ComposeBoard(theme, loaded.Source());
    Put(c, loaded, "Graphics\\Gui\\Blue Input Box.bmp", 350, 560);
    GameText(c, studio, "Save", 353, 563, Color{1, 1, 1});
    Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Save.bmp", 500, 560);
    Put(c, loaded, "Graphics\\Gui\\Blue Marble Button Leave.bmp", 652, 560);
    GameText(c, studio, "Player's Turn", 25, 560);
    Put(c, loaded, "Graphics\\Gui\\Cursor.bmp", 470, 420);
    return c;
}

Canvas ResultScreen(const LoadedPictures& loaded, Studio& studio, bool won) {
    Canvas c(800, 600);
    c.Fill(Color{});
    // The won flag chooses both the background and the message, drawn over black.
    Put(c, loaded, won ? "Graphics\\Game\\Winner.bmp" : "Graphics\\Game\\Loser.bmp", 0, 0);
    GameText(c, studio, won ? "You are VICTOURIOUS! " : "You are DEFEATED! ", 300, 200);
    return c;
}

// The title: the emblem while it fades, and the logo of points with the last sword frame.
Canvas TitleScreen(const LoadedPictures& loaded, const std::string& folder, int swordFrame, int crossAlpha) {
    Canvas c(800, 600);
    c.Fill(Color{});
    // Frame 0 is the emblem alone at the given alpha; nothing else is drawn.
    if (swordFrame == 0) {
        if (const Canvas* cross = loaded.Find("Graphics\\Title\\Xing.bmp")) DrawSprite(c, *cross, 272, 172, crossAlpha);
        return c;
    }
    // The logo is raw bytes read straight from the folder, not a picture from the loaded set.
    const std::vector<uint8_t> logo = ReadFile(assets::DiskPath(folder, assets::kRawLogoName));
    const Canvas* pixel = loaded.Find("Graphics\\Title\\Pixel.bmp");
    // The dots take the colour of the top-left pixel of the Pixel picture, or white if it was not
    // loaded.
    const Color colour = pixel ? pixel->ColorAt(0, 0) : Color{1, 1, 1};
    for (int r = 0; r < assets::kRawLogoHeight; ++r)
        for (int col = 0; col < assets::kRawLogoWidth; ++col) {
            // Three bytes per logo pixel in row order; only the first of each three is tested.
            const size_t at = (size_t(r) * assets::kRawLogoWidth + col) * 3;
            // Offsets past the end of a short file are skipped, leaving those dots black.
            if (at < logo.size() && logo[at] != 0) c.Blend(col + 100, r + 200, colour, 1);
        }
    // Frame numbers map straight to picture names, so frame 10 reads "Sword10.bmp".
    const std::string name = "Graphics\\Title\\Sword" + std::to_string(swordFrame) + ".bmp";
    Put(c, loaded, name.c_str(), 125, 300);
    return c;
}

// Several screens side by side, halved, in one picture.
Canvas Gallery(const std::vector<Canvas>& screens, int across) {
    const int w = 400, h = 300, gap = 8;
    // Rows round up: 10 screens at 4 across gives 3 rows, a sheet of 1640 by 932.
    const int rows = int((screens.size() + across - 1) / across);
    Canvas sheet(across * (w + gap) + gap, rows * (h + gap) + gap);
    sheet.Fill(Rgb(40, 40, 46));
    // Each screen is resampled to 400 by 300, half of an 800 by 600 screen.
    for (size_t i = 0; i < screens.size(); ++i)
        sheet.Draw(screens[i].Resampled(w, h), gap + int(i % across) * (w + gap), gap + int(i / across) * (h + gap));
    return sheet;
}

}  // namespace

// Returns false if any folder or sheet could not be written, but still tries every sheet.
bool WriteSheets(const std::string& dataFolder, const std::string& sheetFolder, Studio& studio) {
    // IMG_Init returns the loaders it started, so 0 means PNG support is unavailable.
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: cannot start SDL2_image: %s\n", IMG_GetError());
        return false;
    }
    const LoadedPictures loaded(dataFolder);
    // Asking for the parents of a dummy name inside the sheet folder creates the sheet folder
    // itself.
    bool ok = MakeParentFolders(sheetFolder + "/x");
    // SavePng is called before ok is tested, so a failed sheet does not stop the ones after it.
    auto save = [&](const Canvas& c, const char* name) { ok = SavePng(c, sheetFolder + "/" + name) && ok; };
    save(PictureSheet(loaded, studio, "Graphics\\Game\\"), "pictures-game.png");
    save(PictureSheet(loaded, studio, "Graphics\\Gui\\"), "pictures-gui.png");
    save(PictureSheet(loaded, studio, "Graphics\\Title\\"), "pictures-title.png");
    save(PieceCloseup(loaded), "pieces-closeup.png");
    const char* boards[3] = {"board-1-mist-mountain.png", "board-2-dungeon.png", "board-3-river-of-life.png"};
    // Board themes run 1 to 3, so the file name is taken at theme - 1.
    for (int theme = 1; theme <= 3; ++theme) save(ComposeBoard(theme, loaded.Source()), boards[theme - 1]);
    const char* menus[5] = {"screen-menu.png", "screen-free-play.png", "screen-two-player.png", "screen-load-game.png",
                            "screen-options.png"};
    // Panel indices line up with the names: 0 is the bare menu, 1 to 4 the opened panels.
    for (int panel = 0; panel < 5; ++panel) save(MenuScreen(loaded, studio, panel), menus[panel]);
    save(GameScreen(loaded, studio, 2), "screen-game-dungeon.png");
    save(ResultScreen(loaded, studio, true), "screen-winner.png");
    save(ResultScreen(loaded, studio, false), "screen-loser.png");
    save(TitleScreen(loaded, dataFolder, 0, 255), "screen-title-emblem.png");
    save(TitleScreen(loaded, dataFolder, 10, 255), "screen-title-logo.png");
    std::vector<Canvas> swords;
    // Frames 1 to 10 with the logo, laid four across in one gallery.
    for (int frame = 1; frame <= 10; ++frame) swords.push_back(TitleScreen(loaded, dataFolder, frame, 255));
    save(Gallery(swords, 4), "title-frames.png");
    // Pairs with the IMG_Init at the start; the successful path shuts SDL_image down before
    // returning.
    IMG_Quit();
    return ok;
}

}  // namespace assetgen

namespace assetgen {

// Writes one emblem PNG with transparency per listed icon size, each in a folder named by its
// size.
bool WriteIcons(const std::string& iconFolder, Studio& studio) {
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: cannot start SDL2_image: %s\n", IMG_GetError());
        return false;
    }
    // The game's emblem, painted at each icon's own size rather than scaled down from a larger one,
    // so the small ones keep sharp rings.
    bool ok = true;
    for (const int size : kIconSizes) {
        const std::string side = std::to_string(size);
        // For a size of 48 this would be iconFolder/48x48/apps/ followed by the file name.
        const std::string path = iconFolder + "/" + side + "x" + side + "/apps/corvane-chess.png";
        // Because ok is tested first, once one icon fails no later sizes are painted or written.
        ok = ok && MakeParentFolders(path) && SaveRgbaPng(PaintLogo(size, size, studio), path);
    }
    IMG_Quit();
    return ok;
}

}  // namespace assetgen
