// Every file the game loads from its data folder, in one table: the name exactly as the game asks
// for it, the size the picture is drawn at, and what the generator paints into it. The tests read
// the same table to check that the build's data folder holds all of them.
#pragma once

#include <string>

namespace assets {

// What a picture shows; `variant` and `alternate` pick the exact look within a kind.
enum class Art {
    Piece,  // variant: piece type 0 king .. 5 pawn; alternate: Black
    Tile,   // variant: TileKind
    SelectedTile,
    MoveMark,  // variant: MarkVariant(board, mark)
    MistMountain,
    Clouds,
    Dungeon,
    Sand,
    Water,
    RiverLand,
    Winner,
    Loser,
    MainBackground,
    Logo,
    Banner,  // alternate: the green (on) version
    StonePanel,
    MarbleButton,  // alternate: pushed
    InputBox,
    MapButton,  // variant: board 1..3; alternate: pushed
    Slider,     // variant: 0 left, 1 centre, 2 right; alternate: pushed
    IndexBox,
    IndexArrow,  // alternate: pushed
    Cursor,
    Cross,
    Sword,  // variant: frame 1..10
    Pixel,
};

enum TileKind { kBlueGlass, kWhiteGlass, kGreyGlass, kMoonRock, kSmoothRock };

// The marks of move help, drawn over a tile: the last move's two squares, the selected piece's
// destinations and the king in check, each in the colours of one board.
enum MarkKind { kLastMoveMark, kDestinationMark, kCheckMark, kMarkKinds };
enum MarkBoard { kMistMountainMarks, kDungeonMarks, kRiverOfLifeMarks };
constexpr int MarkVariant(MarkBoard board, MarkKind mark) { return int(board) * int(kMarkKinds) + int(mark); }

struct Picture {
    const char* name;  // relative to the data folder, with backslashes, as the game asks
    int width;         // drawn size in the game
    int height;
    int scale;  // the file holds scale x the drawn size; the loader smooths it down
    Art art;
    int variant;
    bool alternate;
    const char* label;  // lettering on banners and buttons
};

inline constexpr Picture kPictures[] = {
    // Pieces (all drawn at alpha 180)
    {"Graphics\\Game\\White King.bmp", 63, 127, 2, Art::Piece, 0, false, nullptr},
    {"Graphics\\Game\\White Queen.bmp", 63, 127, 2, Art::Piece, 1, false, nullptr},
    {"Graphics\\Game\\White Rook.bmp", 63, 127, 2, Art::Piece, 2, false, nullptr},
    {"Graphics\\Game\\White Bishop.bmp", 63, 127, 2, Art::Piece, 3, false, nullptr},
    {"Graphics\\Game\\White Knight.bmp", 63, 127, 2, Art::Piece, 4, false, nullptr},
    {"Graphics\\Game\\White Pawn.bmp", 63, 127, 2, Art::Piece, 5, false, nullptr},
    {"Graphics\\Game\\Black King.bmp", 63, 127, 2, Art::Piece, 0, true, nullptr},
    {"Graphics\\Game\\Black Queen.bmp", 63, 127, 2, Art::Piece, 1, true, nullptr},
    {"Graphics\\Game\\Black Rook.bmp", 63, 127, 2, Art::Piece, 2, true, nullptr},
    {"Graphics\\Game\\Black Bishop.bmp", 63, 127, 2, Art::Piece, 3, true, nullptr},
    {"Graphics\\Game\\Black Knight.bmp", 63, 127, 2, Art::Piece, 4, true, nullptr},
    {"Graphics\\Game\\Black Pawn.bmp", 63, 127, 2, Art::Piece, 5, true, nullptr},
    // Board scenes
    {"Graphics\\Game\\Selected Tile.bmp", 127, 63, 2, Art::SelectedTile, 0, false, nullptr},
    {"Graphics\\Game\\Mist Mountain Last Move.bmp", 127, 63, 2, Art::MoveMark,
     MarkVariant(kMistMountainMarks, kLastMoveMark), false, nullptr},
    {"Graphics\\Game\\Mist Mountain Destination.bmp", 127, 63, 2, Art::MoveMark,
     MarkVariant(kMistMountainMarks, kDestinationMark), false, nullptr},
    {"Graphics\\Game\\Mist Mountain Check.bmp", 127, 63, 2, Art::MoveMark, MarkVariant(kMistMountainMarks, kCheckMark),
     false, nullptr},
    {"Graphics\\Game\\Dungeon Last Move.bmp", 127, 63, 2, Art::MoveMark, MarkVariant(kDungeonMarks, kLastMoveMark),
     false, nullptr},
    {"Graphics\\Game\\Dungeon Destination.bmp", 127, 63, 2, Art::MoveMark, MarkVariant(kDungeonMarks, kDestinationMark),
     false, nullptr},
    {"Graphics\\Game\\Dungeon Check.bmp", 127, 63, 2, Art::MoveMark, MarkVariant(kDungeonMarks, kCheckMark), false,
     nullptr},
    {"Graphics\\Game\\River Of Life Last Move.bmp", 127, 63, 2, Art::MoveMark,
     MarkVariant(kRiverOfLifeMarks, kLastMoveMark), false, nullptr},
    {"Graphics\\Game\\River Of Life Destination.bmp", 127, 63, 2, Art::MoveMark,
     MarkVariant(kRiverOfLifeMarks, kDestinationMark), false, nullptr},
    {"Graphics\\Game\\River Of Life Check.bmp", 127, 63, 2, Art::MoveMark, MarkVariant(kRiverOfLifeMarks, kCheckMark),
     false, nullptr},
    {"Graphics\\Game\\Blue Glass Tile.bmp", 127, 63, 2, Art::Tile, kBlueGlass, false, nullptr},
    {"Graphics\\Game\\White Glass Tile.bmp", 127, 63, 2, Art::Tile, kWhiteGlass, false, nullptr},
    {"Graphics\\Game\\Grey Glass Tile.bmp", 127, 63, 2, Art::Tile, kGreyGlass, false, nullptr},
    {"Graphics\\Game\\Moon Rock Tile.bmp", 127, 63, 2, Art::Tile, kMoonRock, false, nullptr},
    {"Graphics\\Game\\Smooth Rock Tile.bmp", 127, 63, 2, Art::Tile, kSmoothRock, false, nullptr},
    {"Graphics\\Game\\Mist Mountain Screen.bmp", 800, 600, 1, Art::MistMountain, 0, false, nullptr},
    {"Graphics\\Game\\Clouds1.bmp", 800, 600, 2, Art::Clouds, 0, false, nullptr},
    {"Graphics\\Game\\Dungeon Screen.bmp", 800, 600, 1, Art::Dungeon, 0, false, nullptr},
    {"Graphics\\Game\\Sand.bmp", 800, 600, 1, Art::Sand, 0, false, nullptr},
    {"Graphics\\Game\\Water.bmp", 800, 600, 1, Art::Water, 0, false, nullptr},
    {"Graphics\\Game\\River Of Life Land.bmp", 800, 600, 2, Art::RiverLand, 0, false, nullptr},
    // Tournament results
    {"Graphics\\Game\\Winner.bmp", 800, 600, 1, Art::Winner, 0, false, nullptr},
    {"Graphics\\Game\\Loser.bmp", 800, 600, 1, Art::Loser, 0, false, nullptr},
    // Main menu
    {"Graphics\\Gui\\Main Background.bmp", 800, 600, 1, Art::MainBackground, 0, false, nullptr},
    {"Graphics\\Gui\\Logo.bmp", 255, 255, 2, Art::Logo, 0, false, nullptr},
    {"Graphics\\Gui\\Banner Blue Tournament.bmp", 255, 127, 2, Art::Banner, 0, false, "Tournament"},
    {"Graphics\\Gui\\Banner Green Tournament.bmp", 255, 127, 2, Art::Banner, 0, true, "Tournament"},
    {"Graphics\\Gui\\Banner Blue Free Play.bmp", 255, 127, 2, Art::Banner, 1, false, "Free Play"},
    {"Graphics\\Gui\\Banner Green Free Play.bmp", 255, 127, 2, Art::Banner, 1, true, "Free Play"},
    {"Graphics\\Gui\\Banner Blue Two Player.bmp", 255, 127, 2, Art::Banner, 2, false, "Two Player"},
    {"Graphics\\Gui\\Banner Green Two Player.bmp", 255, 127, 2, Art::Banner, 2, true, "Two Player"},
    {"Graphics\\Gui\\Banner Blue Load Game.bmp", 255, 127, 2, Art::Banner, 3, false, "Load Game"},
    {"Graphics\\Gui\\Banner Green Load Game.bmp", 255, 127, 2, Art::Banner, 3, true, "Load Game"},
    {"Graphics\\Gui\\Banner Blue Options.bmp", 255, 127, 2, Art::Banner, 4, false, "Options"},
    {"Graphics\\Gui\\Banner Green Options.bmp", 255, 127, 2, Art::Banner, 4, true, "Options"},
    {"Graphics\\Gui\\Banner Blue Exit.bmp", 255, 127, 2, Art::Banner, 5, false, "Exit"},
    {"Graphics\\Gui\\Banner Green Exit.bmp", 255, 127, 2, Art::Banner, 5, true, "Exit"},
    // Menu panels
    {"Graphics\\Gui\\Stone Background.bmp", 511, 255, 2, Art::StonePanel, 0, false, nullptr},
    {"Graphics\\Gui\\Blue Marble Button Initiate.bmp", 127, 31, 2, Art::MarbleButton, 0, false, "Initiate"},
    {"Graphics\\Gui\\Blue Marble Button Initiate Pushed.bmp", 127, 31, 2, Art::MarbleButton, 0, true, "Initiate"},
    {"Graphics\\Gui\\Blue Marble Button Disciple.bmp", 127, 31, 2, Art::MarbleButton, 0, false, "Disciple"},
    {"Graphics\\Gui\\Blue Marble Button Disciple Pushed.bmp", 127, 31, 2, Art::MarbleButton, 0, true, "Disciple"},
    {"Graphics\\Gui\\Blue Marble Button Corvane.bmp", 127, 31, 2, Art::MarbleButton, 0, false, "Corvane"},
    {"Graphics\\Gui\\Blue Marble Button Corvane Pushed.bmp", 127, 31, 2, Art::MarbleButton, 0, true, "Corvane"},
    {"Graphics\\Gui\\Blue Marble Button Play.bmp", 127, 31, 2, Art::MarbleButton, 0, false, "Play"},
    {"Graphics\\Gui\\Blue Marble Button Play Pushed.bmp", 127, 31, 2, Art::MarbleButton, 0, true, "Play"},
    {"Graphics\\Gui\\Blue Marble Button Save.bmp", 127, 31, 2, Art::MarbleButton, 0, false, "Save"},
    {"Graphics\\Gui\\Blue Marble Button Save Pushed.bmp", 127, 31, 2, Art::MarbleButton, 0, true, "Save"},
    {"Graphics\\Gui\\Blue Marble Button Leave.bmp", 127, 31, 2, Art::MarbleButton, 0, false, "Leave"},
    {"Graphics\\Gui\\Blue Marble Button Leave Pushed.bmp", 127, 31, 2, Art::MarbleButton, 0, true, "Leave"},
    {"Graphics\\Gui\\Blue Input Box.bmp", 127, 31, 2, Art::InputBox, 0, false, nullptr},
    {"Graphics\\Gui\\Map Mist Mountain Button.bmp", 63, 63, 2, Art::MapButton, 1, false, nullptr},
    {"Graphics\\Gui\\Map Mist Mountain Button Pushed.bmp", 63, 63, 2, Art::MapButton, 1, true, nullptr},
    {"Graphics\\Gui\\Map Dungeon Button.bmp", 63, 63, 2, Art::MapButton, 2, false, nullptr},
    {"Graphics\\Gui\\Map Dungeon Button Pushed.bmp", 63, 63, 2, Art::MapButton, 2, true, nullptr},
    {"Graphics\\Gui\\Map River Of Life Button.bmp", 63, 63, 2, Art::MapButton, 3, false, nullptr},
    {"Graphics\\Gui\\Map River Of Life Button Pushed.bmp", 63, 63, 2, Art::MapButton, 3, true, nullptr},
    {"Graphics\\Gui\\Blue Slider Left.bmp", 63, 15, 2, Art::Slider, 0, false, nullptr},
    {"Graphics\\Gui\\Blue Slider Left Pushed.bmp", 63, 15, 2, Art::Slider, 0, true, nullptr},
    {"Graphics\\Gui\\Blue Slider Center.bmp", 63, 15, 2, Art::Slider, 1, false, nullptr},
    {"Graphics\\Gui\\Blue Slider Center Pushed.bmp", 63, 15, 2, Art::Slider, 1, true, nullptr},
    {"Graphics\\Gui\\Blue Slider Right.bmp", 63, 15, 2, Art::Slider, 2, false, nullptr},
    {"Graphics\\Gui\\Blue Slider Right Pushed.bmp", 63, 15, 2, Art::Slider, 2, true, nullptr},
    {"Graphics\\Gui\\Blue Marble Index Box.bmp", 255, 255, 2, Art::IndexBox, 0, false, nullptr},
    {"Graphics\\Gui\\Blue Marble Index Box Button.bmp", 31, 31, 2, Art::IndexArrow, 0, false, nullptr},
    {"Graphics\\Gui\\Blue Marble Index Box Button Pushed.bmp", 31, 31, 2, Art::IndexArrow, 0, true, nullptr},
    {"Graphics\\Gui\\Cursor.bmp", 15, 15, 2, Art::Cursor, 0, false, nullptr},
    // Title sequence
    {"Graphics\\Title\\Xing.bmp", 255, 255, 2, Art::Cross, 0, false, nullptr},
    {"Graphics\\Title\\Sword1.bmp", 511, 127, 2, Art::Sword, 1, false, nullptr},
    {"Graphics\\Title\\Sword2.bmp", 511, 127, 2, Art::Sword, 2, false, nullptr},
    {"Graphics\\Title\\Sword3.bmp", 511, 127, 2, Art::Sword, 3, false, nullptr},
    {"Graphics\\Title\\Sword4.bmp", 511, 127, 2, Art::Sword, 4, false, nullptr},
    {"Graphics\\Title\\Sword5.bmp", 511, 127, 2, Art::Sword, 5, false, nullptr},
    {"Graphics\\Title\\Sword6.bmp", 511, 127, 2, Art::Sword, 6, false, nullptr},
    {"Graphics\\Title\\Sword7.bmp", 511, 127, 2, Art::Sword, 7, false, nullptr},
    {"Graphics\\Title\\Sword8.bmp", 511, 127, 2, Art::Sword, 8, false, nullptr},
    {"Graphics\\Title\\Sword9.bmp", 511, 127, 2, Art::Sword, 9, false, nullptr},
    {"Graphics\\Title\\Sword10.bmp", 511, 127, 2, Art::Sword, 10, false, nullptr},
    {"Graphics\\Title\\Pixel.bmp", 1, 1, 1, Art::Pixel, 0, false, nullptr},
};

enum class Tune { Click, Chime, Drums, Incoming, Wind, Scream, Water, Win, Lose };

struct Sound {
    const char* name;
    Tune tune;
};

inline constexpr Sound kSounds[] = {
    {"Sounds\\Click.wav", Tune::Click},     {"Sounds\\check.wav", Tune::Chime},
    {"Sounds\\Drums.wav", Tune::Drums},     {"Sounds\\Incoming.wav", Tune::Incoming},
    {"Sounds\\Wind.wav", Tune::Wind},       {"Sounds\\Scream.wav", Tune::Scream},
    {"Sounds\\Water.wav", Tune::Water},     {"Sounds\\Win Sound.wav", Tune::Win},
    {"Sounds\\Lose Sound.wav", Tune::Lose},
};

inline constexpr int kSampleRate = 22050;

// The studio logo read point by point by the title sequence: 128 rows of 512 pixels, 3 bytes
// each, no header; a point is drawn where a pixel's first byte is not 0.
inline constexpr const char* kRawLogoName = "Graphics\\Title\\Quillfen";
inline constexpr int kRawLogoWidth = 512;
inline constexpr int kRawLogoHeight = 128;

// The game writes names with backslashes; on disk they are folders.
inline std::string DiskPath(const std::string& dataFolder, const char* gameName) {
    std::string path = dataFolder + "/" + gameName;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace assets
