/*
 * A scrolling list widget. Rows are added at the front and are identified by age rather than by
 * index, so an older row keeps its identity as newer ones arrive. Click, called while the button
 * is held, runs Select on the row area and Scroll on the two arrow cells, each behind its own
 * repeat time. Draw clears the arrows' held look, defaults the top and selected rows to the newest
 * row, and draws the visible rows as pictures or as text.
 */
#include "gui/gui_index_box.h"

#include <cstring>

#include "core/tick.h"
#include "gui/widget_list.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kYellow = 0xFFFFFF00;

}  // namespace

CGuiIndexBox::CGuiIndexBox(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom, int32_t newListLeft,
                           int32_t newListTop, int32_t newListRight, int32_t newListBottom, int32_t newRowHeight,
                           std::unique_ptr<CSprite> newBackground, std::unique_ptr<CSprite> newArrow,
                           std::unique_ptr<CSprite> newArrowPushed, std::unique_ptr<CSound> newScrollSound,
                           std::unique_ptr<CSound> newSelectSound)
    : left(newLeft),
      top(newTop),
      right(newRight),
      bottom(newBottom),
      listLeft(newListLeft),
      listTop(newListTop),
      listRight(newListRight),
      listBottom(newListBottom),
      rowHeight(newRowHeight),
      background(std::move(newBackground)),
      arrow(std::move(newArrow)),
      arrowPushed(std::move(newArrowPushed)),
      scrollSound(std::move(newScrollSound)),
      selectSound(std::move(newSelectSound)) {}

void CGuiIndexBox::AddItem(std::unique_ptr<CSprite> normalPicture, std::unique_ptr<CSprite> selectedPicture,
                           const char* text) {
    // The new row takes index 0, so every older row moves one place down. Text beyond kMaxRowText
    // characters is cut, and null text leaves the row empty.
    CIndexRow& row = rows.emplace_front();
    if (text) row.text.assign(text, strnlen(text, kMaxRowText));
    row.normalPicture = std::move(normalPicture);
    row.selectedPicture = std::move(selectedPicture);
}

const char* CGuiIndexBox::GetSelectedText() const {
    // Null when nothing is selected; otherwise a pointer into the selected row's own string.
    return selectedRow ? rows[static_cast<size_t>(IndexOf(selectedRow))].text.c_str() : nullptr;
}

bool CGuiIndexBox::Contains(int32_t x, int32_t y) const { return IsStrictlyInside(x, y, left, top, right, bottom); }

int CGuiIndexBox::IndexOf(RowAge row) const {
    // Age a maps to index size - 1 - a. With three rows, age 0 is index 2; after one more AddItem
    // it is index 3, still the same row. No age, or an age past the end, gives -1.
    if (!row || *row >= rows.size()) return -1;
    return static_cast<int>(rows.size() - 1 - *row);
}

void CGuiIndexBox::Play(CDirectAudio8* audio, CSound* sound) {
    if (audio && sound) audio->PlaySound(*sound);
}

void CGuiIndexBox::Click(CDirectAudio8* audio, int32_t x, int32_t y) {
    // A click may come before the first Draw, while the top row is still unset.
    if (!topRow && !rows.empty()) topRow = AgeOf(0);
    const uint32_t now = Tick::Now();
    // Select and Scroll keep separate repeat times, so one call may both pick a row and scroll.
    if (!selectTime || Tick::Passed(*selectTime, now)) Select(audio, x, y, now);
    if (!arrowTime || Tick::Passed(*arrowTime, now)) Scroll(audio, x, y, now);
}

void CGuiIndexBox::Select(CDirectAudio8* audio, int32_t x, int32_t y, uint32_t now) {
    if (rows.empty()) return;
    if (x < listLeft || x > listRight) return;
    // The repeat time starts once the click lies in the row columns, whether or not it hits a row.
    selectTime = now + kRepeatMs;
    const int first = IndexOf(topRow);
    for (int32_t i = 0; i < VisibleRows(); ++i) {
        // With listTop 40 and rowHeight 20, row 1 spans 60 < y < 80.
        const int32_t rowTop = listTop + i * rowHeight;
        // A click exactly on the line between two rows selects neither.
        if (!(rowTop < y && y < rowTop + rowHeight)) continue;
        const size_t index = static_cast<size_t>(first + i);
        if (index < rows.size()) {
            selectedRow = AgeOf(index);
            Play(audio, selectSound.get());
        }
    }
}

void CGuiIndexBox::Scroll(CDirectAudio8* audio, int32_t x, int32_t y, uint32_t now) {
    if (rows.empty()) return;
    const int first = IndexOf(topRow);
    const bool inArrowColumn = listRight < x && x < right;
    // The up arrow cell lies between top and listTop, right of the row area. It moves topRow one
    // index toward the newest row and stops at index 0.
    if (inArrowColumn && top < y && y < listTop) {
        if (first > 0) {
            topRow = AgeOf(static_cast<size_t>(first - 1));
            Play(audio, scrollSound.get());
        }
        // The held look and the repeat time are set even at the end of the list, so the pushed
        // arrow still shows.
        upArrowHeld = 1;
        arrowTime = now + kRepeatMs;
        return;
    }
    if (inArrowColumn && listBottom < y && y < bottom) {
        // The list scrolls down until its last row is the top row.
        if (static_cast<size_t>(first + 1) < rows.size()) {
            topRow = AgeOf(static_cast<size_t>(first + 1));
            Play(audio, scrollSound.get());
        }
        downArrowHeld = 1;
        arrowTime = now + kRepeatMs;
    }
}

void CGuiIndexBox::Draw(CDirectGraphics8* graphics, CFont* font, int32_t originX, int32_t originY) {
    // An arrow looks pushed only until the repeat time of its last scroll has passed.
    if (!arrowTime || Tick::Passed(*arrowTime)) upArrowHeld = downArrowHeld = 0;
    if (!graphics) return;
    if (background) {
        background->SetPosition(static_cast<float>(left + originX), static_cast<float>(top + originY));
        graphics->DrawSprite(*background);
    }
    DrawArrows(*graphics, originX, originY);
    if (!rows.empty()) {
        // While there are rows, an unset top or selected row becomes the newest row, index 0.
        if (!topRow) topRow = AgeOf(0);
        if (!selectedRow) selectedRow = AgeOf(0);
    }
    DrawRows(*graphics, font, originX, originY);
}

void CGuiIndexBox::DrawArrows(CDirectGraphics8& graphics, int32_t originX, int32_t originY) {
    const float x = static_cast<float>(listRight + originX);
    CSprite* up = upArrowHeld ? arrowPushed.get() : arrow.get();
    if (up) {
        up->SetPosition(x, static_cast<float>(top + originY));
        graphics.DrawSprite(*up);
    }
    // One picture serves both arrows: the down arrow is the up arrow turned upside down.
    if (arrow) arrow->SetFlipped(0);
    if (arrowPushed) arrowPushed->SetFlipped(0);
    CSprite* down = downArrowHeld ? arrowPushed.get() : arrow.get();
    if (down) {
        down->SetPosition(x, static_cast<float>(listBottom + originY));
        graphics.DrawSprite(*down);
    }
    // Flag 1 is set back afterwards, the state the up arrow is drawn in on the next frame.
    if (arrow) arrow->SetFlipped(1);
    if (arrowPushed) arrowPushed->SetFlipped(1);
}

void CGuiIndexBox::DrawRows(CDirectGraphics8& graphics, CFont* font, int32_t originX, int32_t originY) {
    const int first = IndexOf(topRow);
    if (first < 0) return;
    for (int32_t i = 0; i < VisibleRows() && static_cast<size_t>(first + i) < rows.size(); ++i) {
        const size_t index = static_cast<size_t>(first + i);
        CIndexRow& row = rows[index];
        const bool selected = AgeOf(index) == selectedRow;
        const int32_t rowTop = listTop + i * rowHeight + originY;
        for (CSprite* picture : {row.normalPicture.get(), row.selectedPicture.get()}) {
            if (picture) picture->SetPosition(static_cast<float>(listLeft + originX), static_cast<float>(rowTop));
        }
        // A row shows pictures only when it has both. Otherwise its text is drawn, yellow when
        // selected and white when not, and nothing is drawn without a font.
        if (row.normalPicture && row.selectedPicture) {
            graphics.DrawSprite(selected ? *row.selectedPicture : *row.normalPicture);
        } else if (font) {
            // The text rectangle reaches down by the row's offset below the row area's bottom;
            // only its top-left matters for one line of text.
            font->DrawTextA(
                row.text.c_str(), -1,
                CRect{listLeft + originX, rowTop, listRight + originX, listBottom + i * rowHeight + originY}, 0,
                selected ? kYellow : kWhite);
        }
    }
}
