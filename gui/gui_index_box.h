// A scrolling list of rows (the saved games on the load screen). Rows are text or a pair of
// pictures; the newest row shows first. An up and a down arrow at the right of the row area
// scroll by one row, a click on a row selects it, and the screen asks for the selected row's
// text. Arrows and selection repeat every 200 ms while the mouse button is held.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/font.h"
#include "platform/graphics.h"

struct CIndexRow {
    std::string text;                          // at most 255 characters
    std::unique_ptr<CSprite> normalPicture;    // may be none
    std::unique_ptr<CSprite> selectedPicture;  // may be none
};

class CGuiIndexBox {
public:
    static constexpr size_t kMaxRowText = 255;
    static constexpr uint32_t kRepeatMs = 200;

    // The whole box (hit rectangle, background position) and the row area, container-local; the
    // arrows stand at the row area's right edge, the up arrow above the rows and the down arrow
    // below. The sounds may be null.
    CGuiIndexBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t listLeft, int32_t listTop,
                 int32_t listRight, int32_t listBottom, int32_t rowHeight, std::unique_ptr<CSprite> background,
                 std::unique_ptr<CSprite> arrow, std::unique_ptr<CSprite> arrowPushed,
                 std::unique_ptr<CSound> scrollSound, std::unique_ptr<CSound> selectSound);

    // Adds a row at the head, so rows show in the reverse order of adding. Pictures may be null.
    void AddItem(std::unique_ptr<CSprite> normalPicture, std::unique_ptr<CSprite> selectedPicture, const char* text);
    // The selected row's text; null while no row is selected (before the first draw with rows).
    const char* GetSelectedText() const;

    bool Contains(int32_t x, int32_t y) const;  // the whole box, strict on all four sides
    // Called while the left button is held inside the box, with container-local coordinates.
    void Click(CDirectAudio8* audio, int32_t x, int32_t y);
    void Draw(CDirectGraphics8* graphics, CFont* font, int32_t originX, int32_t originY);

    int32_t VisibleRows() const { return rowHeight > 0 ? (listBottom - listTop) / rowHeight : 0; }
    uint32_t RowCount() const { return static_cast<uint32_t>(rows.size()); }
    const std::string& RowText(size_t index) const { return rows.at(index).text; }  // 0 = newest
    // Place in the list (0 = newest) of the first visible row and of the selected row; -1 = none.
    int TopRowIndex() const { return IndexOf(topRow); }
    int SelectedRowIndex() const { return IndexOf(selectedRow); }

    int32_t left, top, right, bottom;
    int32_t listLeft, listTop, listRight, listBottom;
    int32_t rowHeight;
    uint8_t upArrowHeld = 0, downArrowHeld = 0;
    std::unique_ptr<CSprite> background;
    std::unique_ptr<CSprite> arrow;  // upright as the up arrow, upside down as the down arrow
    std::unique_ptr<CSprite> arrowPushed;
    std::unique_ptr<CSound> scrollSound;
    std::unique_ptr<CSound> selectSound;
    // Arrows show pushed and refuse to scroll until arrowTime has passed; rows refuse a new
    // selection until selectTime has. Neither is set before its first use.
    std::optional<uint32_t> arrowTime;
    std::optional<uint32_t> selectTime;

private:
    // A row is kept by its place in the order of adding (0 = the oldest), which adding rows at the
    // head never changes, so the selected and the top row stay put as the list grows and their
    // place in the list is found without a search.
    using RowAge = std::optional<size_t>;
    int IndexOf(RowAge row) const;
    RowAge AgeOf(size_t index) const { return rows.size() - 1 - index; }
    void Select(CDirectAudio8* audio, int32_t x, int32_t y, uint32_t now);
    void Scroll(CDirectAudio8* audio, int32_t x, int32_t y, uint32_t now);
    void DrawArrows(CDirectGraphics8& graphics, int32_t originX, int32_t originY);
    void DrawRows(CDirectGraphics8& graphics, CFont* font, int32_t originX, int32_t originY);
    static void Play(CDirectAudio8* audio, CSound* sound);

    std::deque<CIndexRow> rows;  // newest first: added at the front
    RowAge selectedRow;          // none is treated as the first row
    RowAge topRow;               // none is treated as the first row
};
