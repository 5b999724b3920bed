// A one-line text field for player and save names. A click inside gives it the keyboard focus
// (the container decides); while focused it takes letters, digits and Backspace from the polled
// key state, at most one key every 200 ms, up to 14 characters, and shows a blinking "_" caret
// during the second half of every second.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"

class CGuiInputBox {
public:
    static constexpr size_t kMaxTyped = 14;    // typing stops here
    static constexpr size_t kMaxInitial = 15;  // the most an initial text keeps
    static constexpr uint32_t kKeyDelayMs = 200;
    static constexpr uint32_t kCaretCycleMs = 1000;

    // Rectangles are container-local: the focus rectangle (also where the background is drawn) and
    // the rectangle the text is drawn in. A null initial text means empty.
    CGuiInputBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t textLeft, int32_t textTop,
                 int32_t textRight, int32_t textBottom, std::unique_ptr<CSprite> background, const char* initialText);

    bool Contains(int32_t x, int32_t y) const;  // strict on all four sides
    // Takes one key from the keyboard's state unless the last one was taken less than 200 ms ago.
    // Of held letters the last in the alphabet wins, a held digit wins over letters (the highest
    // digit over the others), shift makes the letter upper case; Backspace removes one character.
    void KeyInput(const CKeyboard* keyboard);
    void Draw(CDirectGraphics8* graphics, CFont* font, int32_t originX, int32_t originY);

    std::unique_ptr<CSprite> background;
    int32_t left, top, right, bottom;
    int32_t textLeft, textTop, textRight, textBottom;
    std::string text;      // the screen reads it directly
    bool focused = false;  // set and cleared by the container
    uint32_t nextKeyTime;  // keys are ignored before this tick
    uint32_t caretTime;    // end of the current caret cycle
};
