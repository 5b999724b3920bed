/*
 * Reads keys into the text field and draws it. KeyInput turns the polled key state into one
 * character through HeldCharacter, appends it or applies Backspace, and pushes nextKeyTime 200 ms
 * on. Draw paints the background and the text and, while focused, adds the caret. Draw also moves
 * caretTime forward itself, so the blink advances only while the box is being drawn.
 */
#include "gui/gui_input_box.h"

#include "core/tick.h"
#include "gui/widget_list.h"

namespace {

constexpr uint8_t kLetterKeys[26] = {kKeyA, kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI,
                                     kKeyJ, kKeyK, kKeyL, kKeyM, kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR,
                                     kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ};
constexpr uint8_t kDigitKeys[10] = {kKey0, kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9};

// The character the held keys type, or 0 for none.
char HeldCharacter(const CKeyboard& keyboard) {
    // Later matches overwrite earlier ones: with A and C held the result is 'c', or 'C' with
    // shift. The digit loop runs after the shift step, so a held 5 gives '5' whatever else is
    // held.
    char typed = 0;
    for (int i = 0; i < 26; ++i) {
        if (keyboard.IsKeyDown(kLetterKeys[i])) typed = static_cast<char>('a' + i);
    }
    if (typed && (keyboard.IsKeyDown(kKeyLeftShift) || keyboard.IsKeyDown(kKeyRightShift))) {
        typed = static_cast<char>(typed - 'a' + 'A');
    }
    for (int i = 0; i < 10; ++i) {
        if (keyboard.IsKeyDown(kDigitKeys[i])) typed = static_cast<char>('0' + i);
    }
    return typed;
}

}  // namespace

// An initial text keeps up to 15 characters while typing stops at 14, so a 15-character start
// takes no typed key until Backspace shortens it.
CGuiInputBox::CGuiInputBox(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom, int32_t newTextLeft,
                           int32_t newTextTop, int32_t newTextRight, int32_t newTextBottom,
                           std::unique_ptr<CSprite> newBackground, const char* initialText)
    : background(std::move(newBackground)),
      left(newLeft),
      top(newTop),
      right(newRight),
      bottom(newBottom),
      textLeft(newTextLeft),
      textTop(newTextTop),
      textRight(newTextRight),
      textBottom(newTextBottom),
      text(initialText ? std::string(initialText).substr(0, kMaxInitial) : std::string()),
      nextKeyTime(Tick::Now()),
      caretTime(Tick::Now()) {}

bool CGuiInputBox::Contains(int32_t x, int32_t y) const { return IsStrictlyInside(x, y, left, top, right, bottom); }

void CGuiInputBox::KeyInput(const CKeyboard* keyboard) {
    if (!keyboard) return;
    const uint32_t now = Tick::Now();
    if (!Tick::Reached(nextKeyTime, now)) return;
    if (const char typed = HeldCharacter(*keyboard)) {
        // A key that finds the text full is still used up.
        nextKeyTime = now + kKeyDelayMs;
        if (text.size() < kMaxTyped) text.push_back(typed);
    }
    // This is checked after the typed key, so with a letter and Backspace held together the letter
    // appended in this call is removed again.
    if (keyboard->IsKeyDown(kKeyBackspace)) {
        if (!text.empty()) text.pop_back();
        nextKeyTime = now + kKeyDelayMs;
    }
}

void CGuiInputBox::Draw(CDirectGraphics8* graphics, CFont* font, int32_t originX, int32_t originY) {
    if (background && graphics) {
        background->SetPosition(static_cast<float>(left + originX), static_cast<float>(top + originY));
        graphics->DrawSprite(*background);
    }
    std::string shown = text;
    if (focused) {
        const uint32_t now = Tick::Now();
        // caretTime ends a 1000 ms cycle. With caretTime 5000 the caret shows from 4500 on, and
        // once 5000 has passed the cycle restarts at now + 1000 without it.
        if (Tick::Passed(caretTime, now)) {
            caretTime = now + kCaretCycleMs;  // a new cycle starts without the caret
        } else if (Tick::Passed(caretTime - kCaretCycleMs / 2, now)) {
            shown.push_back('_');
        }
    }
    if (font) {
        font->DrawTextA(shown.c_str(), -1,
                        CRect{textLeft + originX, textTop + originY, textRight + originX, textBottom + originY}, 0,
                        0xFFFFFFFF);
    }
}
