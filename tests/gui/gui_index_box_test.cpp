// The index box: rows newest first, arrows that scroll within the rows, selection by clicks, the
// selected row drawn in yellow.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tick.h"
#include "gui/gui_index_box.h"
#include "tests/support/gui/widget_fixture.h"

namespace {

// Colours as 0xRRGGBB; each test paints its pictures in them, so a sampled pixel tells which
// picture, and which half of it, was drawn.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00;

// The load screen's geometry: box (32, 39)-(287, 231), rows (63, 70)-(256, 200), 31 pixels a row
// (four visible), 31 x 31 arrows; in a container at (150, 20).
class IndexBoxTest : public WidgetTest {
protected:
    // Window coordinates are the container's offset plus the row rectangle, so row r starts at y =
    // 90 + 31r, and y = 121 is the line between rows 0 and 1.
    static constexpr int32_t kRowsLeft = 150 + 63, kRowsTop = 20 + 70, kRowHeight = 31;
    // Window x 420 lies right of the rows, which end at 150 + 256 = 406, and left of the box's
    // right edge at 150 + 287 = 437.
    static constexpr int32_t kArrowX = 150 + 270;
    // 75 falls in the up arrow's 31 pixels from the box top (59 to 89), and 235 falls in the down
    // arrow's, from 20 + 200 = 220 to 250.
    static constexpr int32_t kUpArrowY = 20 + 55, kDownArrowY = 20 + 215;

    void SetUp() override {
        WidgetTest::SetUp();
        // The arrow points up: red above, blue below; the pushed one green above, yellow below.
        WritePicture("Graphics\\Test\\Arrow.bmp", 31, 31, [](int, int y) { return y < 15 ? kRed : kBlue; });
        // Pixel rows 0 to 14 take the first colour and 15 to 30 the second, so pixels 3 and 27
        // below a drawn arrow's top land in different halves and show whether it was flipped.
        WritePicture("Graphics\\Test\\Pushed.bmp", 31, 31, [](int, int y) { return y < 15 ? kGreen : kYellow; });
        WriteSound("Sounds\\Scroll.wav");
        WriteSound("Sounds\\Select.wav");
        // The arguments are the box rectangle, the row rectangle, the row height of 31, then the
        // arrow, the pushed arrow, and the scroll and select sounds; box only points at the widget
        // handed to the container.
        box = container.AddIndexBox(std::make_unique<CGuiIndexBox>(
            32, 39, 287, 231, 63, 70, 256, 200, 31, nullptr, Picture("Graphics\\Test\\Arrow.bmp", 31, 31),
            Picture("Graphics\\Test\\Pushed.bmp", 31, 31), LoadSound("Sounds\\Scroll.wav"),
            LoadSound("Sounds\\Select.wav")));
    }
    void AddRows(int count) {
        // Save1 goes in first, so with the newest row on top Save<count> is row 0 and Save1 is the
        // last row.
        for (int n = 1; n <= count; ++n) box->AddItem(nullptr, nullptr, ("Save" + std::to_string(n)).c_str());
    }
    // A click, then the clock moved past the 200 ms repeat.
    void ClickAt(int32_t x, int32_t y) {
        DispatchHeldAt(x, y);
        DispatchReleased();
        // Without the extra millisecond the next click would still fall inside the repeat interval
        // and be ignored.
        Tick::Advance(CGuiIndexBox::kRepeatMs + 1);
    }
    // Row 2, for example, gives 90 + 62 + 15 = 167.
    int32_t RowMiddle(int row) const { return kRowsTop + row * kRowHeight + kRowHeight / 2; }
    // GetSelectedText is null before any row is selected; the placeholder keeps the comparisons on
    // std::string.
    std::string Selected() const { return box->GetSelectedText() ? box->GetSelectedText() : "(none)"; }
    // Each accepted scroll or selection adds one playing instance of its sound.
    int ScrollSounds() { return PlayingCount(box->scrollSound.get()); }
    int SelectSounds() { return PlayingCount(box->selectSound.get()); }

    CGuiIndexBox* box = nullptr;
};

TEST_F(IndexBoxTest, ArrowsScrollOneRowAtATimeUntilTheLastRowIsOnTop) {
    AddRows(5);
    ASSERT_EQ(box->VisibleRows(), 4);
    ClickAt(kArrowX, kUpArrowY);  // already at the first row: pushed, silent
    EXPECT_EQ(box->TopRowIndex(), 0);
    EXPECT_EQ(box->upArrowHeld, 1);
    EXPECT_EQ(ScrollSounds(), 0);

    // With five rows the top stops at index 4, the last row, not at 1, where the last row would
    // first be fully visible. Clicks at the limit still push the arrow but play nothing, hence
    // four sounds.
    const int expectedTop[] = {1, 2, 3, 4, 4, 4};
    for (int click = 0; click < 6; ++click) {
        ClickAt(kArrowX, kDownArrowY);
        EXPECT_EQ(box->TopRowIndex(), expectedTop[click]) << click;
        EXPECT_EQ(box->downArrowHeld, 1);
    }
    EXPECT_EQ(ScrollSounds(), 4);
    ClickAt(kArrowX, kUpArrowY);
    EXPECT_EQ(box->TopRowIndex(), 3);
    EXPECT_EQ(ScrollSounds(), 5);
}

TEST_F(IndexBoxTest, HeldArrowRepeatsEvery200Milliseconds) {
    AddRows(10);
    const uint32_t start = Tick::Now();
    // A repeat needs strictly more than 200 ms since the last scroll: after the scroll at 0, 200
    // is too early and 201 scrolls, and 402 is the first time past 201 + 200.
    const std::pair<uint32_t, int> steps[] = {{0, 1}, {100, 1}, {200, 1}, {201, 2}, {350, 2}, {402, 3}};
    for (auto [at, top] : steps) {
        Tick::Set(start + at);
        DispatchHeldAt(kArrowX, kDownArrowY);
        EXPECT_EQ(box->TopRowIndex(), top) << at;
    }
}

TEST_F(IndexBoxTest, HeldArrowRepeatsLateInTheTickCountAndAcrossItsWrap) {
    AddRows(10);
    // First a box never clicked, with the count past 2^31; then a repeat that runs over 2^32.
    for (const uint32_t start : {0x80000000u, 0xFFFFFF80u}) {
        // On the second start the top is already 2 from the first pass, so that pass expects 3, 3,
        // 3 and 4; 0xFFFFFF80 + 201 wraps to 0x49, and the elapsed time must still read as 201.
        const int first = std::max(box->TopRowIndex(), 0);  // none yet counts as the first row
        const std::pair<uint32_t, int> steps[] = {{0, 1}, {100, 1}, {200, 1}, {201, 2}};
        for (auto [at, scrolled] : steps) {
            Tick::Set(start + at);
            DispatchHeldAt(kArrowX, kDownArrowY);
            EXPECT_EQ(box->TopRowIndex(), first + scrolled) << std::hex << start << " + " << std::dec << at;
        }
    }
}

TEST_F(IndexBoxTest, ArrowsShowPushedFor200MillisecondsAndTheDownArrowIsUpsideDown) {
    AddRows(5);
    auto arrowColours = [&](int32_t arrowTop) {
        const auto frame = DrawnWidgets();
        // Samples 3 and 27 pixels below the arrow's top, one in each half of the picture.
        return std::pair{PixelAt(frame, kArrowX, arrowTop + 3), PixelAt(frame, kArrowX, arrowTop + 27)};
    };
    auto [upTop, upBottom] = arrowColours(20 + 39);
    EXPECT_TRUE(ColorNear(upTop, kRed));
    EXPECT_TRUE(ColorNear(upBottom, kBlue));
    // The down arrow sits at 20 + 200, the box bottom less 31, and shows blue over red: the same
    // picture drawn flipped.
    auto [downTop, downBottom] = arrowColours(20 + 200);
    EXPECT_TRUE(ColorNear(downTop, kBlue));
    EXPECT_TRUE(ColorNear(downBottom, kRed));

    DispatchHeldAt(kArrowX, kDownArrowY);
    DispatchReleased();
    // Exactly kRepeatMs after the click the arrow still shows pushed, and the pushed picture is
    // flipped too, so yellow is on top.
    Tick::Advance(CGuiIndexBox::kRepeatMs);
    std::tie(downTop, downBottom) = arrowColours(20 + 200);
    EXPECT_TRUE(ColorNear(downTop, kYellow));
    EXPECT_TRUE(ColorNear(downBottom, kGreen));
    EXPECT_TRUE(ColorNear(arrowColours(20 + 39).first, kRed)) << "the up arrow was not pushed";
    // One millisecond later the arrow is drawn unpushed again.
    Tick::Advance(1);
    EXPECT_TRUE(ColorNear(arrowColours(20 + 200).first, kBlue));
    // Once drawn upright again, the picture stays the up arrow.
    EXPECT_TRUE(ColorNear(arrowColours(20 + 39).first, kRed));
}

TEST_F(IndexBoxTest, ClicksSelectTheRowUnderThemAndNothingOnABoundary) {
    AddRows(5);  // shown Save5, Save4, Save3, Save2, (Save1 below)
    EXPECT_EQ(Selected(), "(none)");
    // Drawing with no selection selects row 0, the newest row.
    DrawnWidgets();
    EXPECT_EQ(Selected(), "Save5");

    struct Case {
        const char* what;
        int32_t x, y;
        const char* selected;
        int sounds;
    };
    // Rows 0 to 3 show Save5 down to Save2. The boundary at y = 121, x = 212 left of the rows, and
    // the arrow column select nothing and play no sound, while x = 406, the rows' right edge,
    // still counts.
    const Case cases[] = {
        {"third row", kRowsLeft + 50, RowMiddle(2), "Save3", 1},
        {"the line between rows 0 and 1", kRowsLeft + 50, kRowsTop + kRowHeight, "Save3", 1},
        {"first row", kRowsLeft + 50, RowMiddle(0), "Save5", 2},
        {"the rows' right edge still counts", 150 + 256, RowMiddle(1), "Save4", 3},
        {"left of the rows", kRowsLeft - 1, RowMiddle(2), "Save4", 3},
        {"under the arrows", kArrowX, RowMiddle(3), "Save4", 3},
    };
    for (const Case& c : cases) {
        ClickAt(c.x, c.y);
        EXPECT_EQ(Selected(), c.selected) << c.what;
        EXPECT_EQ(SelectSounds(), c.sounds) << c.what;
    }

    // A second click within 200 ms changes nothing.
    DispatchHeldAt(kRowsLeft + 50, RowMiddle(0));
    // Held again without the clock moving, this second click on row 3 is ignored.
    DispatchHeldAt(kRowsLeft + 50, RowMiddle(3));
    EXPECT_EQ(Selected(), "Save5");

    // After scrolling, rows count from the top row; a position without a row selects nothing.
    Tick::Advance(CGuiIndexBox::kRepeatMs + 1);
    // The advance above lets the first of these clicks through. After four scrolls the top is 4,
    // so row 0 shows Save1 and row 1 has no item; clicking row 1 keeps Save5.
    for (int i = 0; i < 4; ++i) ClickAt(kArrowX, kDownArrowY);
    ASSERT_EQ(box->TopRowIndex(), 4);
    ClickAt(kRowsLeft + 50, RowMiddle(1));
    EXPECT_EQ(Selected(), "Save5");
    ClickAt(kRowsLeft + 50, RowMiddle(0));
    EXPECT_EQ(Selected(), "Save1");
}

TEST_F(IndexBoxTest, SelectedTextRowIsYellowAndTheOthersWhite) {
    CFont* font = Engine().font.get();
    if (!font || !font->HasFace()) GTEST_SKIP() << "no font face on this machine";
    AddRows(3);
    // Yellow and white pixels in each visible row's band.
    auto rowColours = [&]() {
        // Each band runs from a row's top + 1 up to the next row's top, skipping the boundary
        // line, and covers only the row rectangle, so the arrows are not counted.
        const auto frame = DrawnWidgets();
        std::vector<std::pair<int, int>> counts;
        for (int row = 0; row < 4; ++row) {
            int yellow = 0, white = 0;
            for (int y = kRowsTop + row * kRowHeight + 1; y < kRowsTop + (row + 1) * kRowHeight; ++y) {
                for (int x = kRowsLeft; x < 150 + 256; ++x) {
                    const uint32_t pixel = PixelAt(frame, x, y);
                    yellow += IsYellow(pixel);
                    white += IsBright(pixel, 230);
                }
            }
            counts.emplace_back(yellow, white);
        }
        return counts;
    };
    auto counts = rowColours();
    // Row 0 holds Save3, selected by the first draw; more than 20 pixels counts as text being
    // present.
    EXPECT_GT(counts[0].first, 20);
    EXPECT_EQ(counts[0].second, 0);
    EXPECT_EQ(counts[1].first, 0);
    EXPECT_GT(counts[1].second, 20);
    EXPECT_EQ(counts[3], (std::pair{0, 0}));  // no fourth row

    // Row 2 holds Save1; selecting it moves the yellow there and turns row 0 white.
    ClickAt(kRowsLeft + 50, RowMiddle(2));
    counts = rowColours();
    EXPECT_EQ(counts[0].first, 0);
    EXPECT_GT(counts[0].second, 20);
    EXPECT_GT(counts[2].first, 20);
    EXPECT_EQ(counts[2].second, 0);
}

TEST_F(IndexBoxTest, RowsWithBothPicturesShowTheSelectedPictureInsteadOfText) {
    WriteSolidPicture("Graphics\\Test\\Row.bmp", 100, 31, kBlue);
    WriteSolidPicture("Graphics\\Test\\Chosen.bmp", 100, 31, kGreen);
    // b is added first, so a is row 0 and the first draw selects it, showing green. The sampled x
    // of 263 lies inside the 100-pixel picture that starts at 213.
    box->AddItem(Picture("Graphics\\Test\\Row.bmp", 100, 31), Picture("Graphics\\Test\\Chosen.bmp", 100, 31), "b");
    box->AddItem(Picture("Graphics\\Test\\Row.bmp", 100, 31), Picture("Graphics\\Test\\Chosen.bmp", 100, 31), "a");
    auto frame = DrawnWidgets();
    EXPECT_TRUE(ColorNear(PixelAt(frame, kRowsLeft + 50, RowMiddle(0)), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(frame, kRowsLeft + 50, RowMiddle(1)), kBlue));
    ClickAt(kRowsLeft + 50, RowMiddle(1));
    EXPECT_EQ(Selected(), "b");
    frame = DrawnWidgets();
    EXPECT_TRUE(ColorNear(PixelAt(frame, kRowsLeft + 50, RowMiddle(0)), kBlue));
    EXPECT_TRUE(ColorNear(PixelAt(frame, kRowsLeft + 50, RowMiddle(1)), kGreen));
}

TEST_F(IndexBoxTest, EmptyBoxIgnoresClicksAndHasNoSelection) {
    // Unlike the up arrow at the top of a filled box, the down arrow is not even pushed when there
    // are no rows, and drawing selects nothing.
    ClickAt(kArrowX, kDownArrowY);
    ClickAt(kRowsLeft + 50, RowMiddle(0));
    DrawnWidgets();
    EXPECT_EQ(box->GetSelectedText(), nullptr);
    EXPECT_EQ(box->downArrowHeld, 0);
    EXPECT_EQ(ScrollSounds() + SelectSounds(), 0);
}

}  // namespace
