// The input box: typing from the held keys, focus by clicks, and the blinking caret.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/tick.h"
#include "gui/gui_input_box.h"
#include "tests/support/gui/widget_fixture.h"

namespace {

using Keys = std::vector<uint8_t>;

// Holds each set of keys in turn, 200 ms apart (one key delay), and returns the text.
std::string Type(const char* initial, std::initializer_list<Keys> presses) {
    // Each call uses a fresh box and keyboard. Each set of keys replaces all held keys, with 0x80
    // marking a key as held. The clock then moves exactly one key delay, which the next test shows
    // is enough for the following key to be taken.
    CGuiInputBox box(0, 0, 100, 30, 0, 0, 100, 30, nullptr, initial);
    CKeyboard keyboard;
    for (const Keys& held : presses) {
        std::fill(std::begin(keyboard.keyState), std::end(keyboard.keyState), 0);
        for (uint8_t key : held) keyboard.keyState[key] = 0x80;
        box.KeyInput(&keyboard);
        Tick::Advance(CGuiInputBox::kKeyDelayMs);
    }
    return box.text;
}

TEST(InputBox, TypesFromTheHeldKeys) {
    struct Case {
        const char* what;
        const char* initial;
        std::initializer_list<Keys> presses;
        const char* text;
    };
    // A call takes one character even with several keys held, and a letter held with Backspace
    // changes nothing. Typing stops at 14 characters, so fifteen presses give a to n, while an
    // initial text is cut to 15. The raw codes 57, 12 and 52 are keys the box ignores.
    const Case cases[] = {
        {"shift only during b", nullptr, {{kKeyA}, {kKeyLeftShift, kKeyB}, {kKeyC}}, "aBc"},
        {"right shift", "", {{kKeyRightShift, kKeyQ}}, "Q"},
        {"a and c together", nullptr, {{kKeyA, kKeyC}}, "c"},
        {"z and 5 together", nullptr, {{kKeyZ, kKey5}}, "5"},
        {"3 and 7 together", nullptr, {{kKey7, kKey3}}, "7"},
        {"shift does not change a digit", nullptr, {{kKeyLeftShift, kKey1}}, "1"},
        {"shift alone", nullptr, {{kKeyLeftShift}}, ""},
        {"no space or punctuation", nullptr, {{57}, {12}, {52}}, ""},
        {"backspace", "Player", {{kKeyBackspace}, {kKeyBackspace}}, "Play"},
        {"backspace on empty", nullptr, {{kKeyBackspace}}, ""},
        {"letter and backspace together", "ab", {{kKeyX, kKeyBackspace}}, "ab"},
        {"fifteen presses",
         nullptr,
         {{kKeyA},
          {kKeyB},
          {kKeyC},
          {kKeyD},
          {kKeyE},
          {kKeyF},
          {kKeyG},
          {kKeyH},
          {kKeyI},
          {kKeyJ},
          {kKeyK},
          {kKeyL},
          {kKeyM},
          {kKeyN},
          {kKeyO}},
         "abcdefghijklmn"},
        {"an initial text keeps at most 15", "ABCDEFGHIJKLMNOPQ", {}, "ABCDEFGHIJKLMNO"},
        {"nothing added to 15 initial", "ABCDEFGHIJKLMNO", {{kKeyA}}, "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) EXPECT_EQ(Type(c.initial, c.presses), c.text) << c.what;
}

TEST(InputBox, TakesOneKeyEvery200Milliseconds) {
    CGuiInputBox box(0, 0, 100, 30, 0, 0, 100, 30, nullptr, "abcdefghijklm");  // 13 characters
    CKeyboard keyboard;
    const uint32_t start = Tick::Now();
    keyboard.keyState[kKeyLeftShift] = 0x80;  // alone, takes nothing and starts no delay
    box.KeyInput(&keyboard);
    keyboard.keyState[kKeyZ] = 0x80;
    box.KeyInput(&keyboard);
    EXPECT_EQ(box.text, "abcdefghijklmZ");
    // Only 199 ms after Z, the key is refused.
    Tick::Set(start + 199);
    box.KeyInput(&keyboard);
    EXPECT_EQ(box.text.size(), 14u);
    // At 14 characters a key is still used up: Backspace must wait its turn.
    Tick::Set(start + 200);
    // At 200 ms Z is due again, but the text already holds 14, so nothing is added; the delay
    // still restarts here, so Backspace waits until 400.
    box.KeyInput(&keyboard);
    EXPECT_EQ(box.text, "abcdefghijklmZ");
    keyboard.keyState[kKeyZ] = 0;
    keyboard.keyState[kKeyBackspace] = 0x80;
    Tick::Set(start + 399);
    box.KeyInput(&keyboard);
    EXPECT_EQ(box.text.size(), 14u);
    Tick::Set(start + 400);
    box.KeyInput(&keyboard);
    EXPECT_EQ(box.text, "abcdefghijklm");
}

class InputBoxTest : public WidgetTest {
protected:
    // In the container at (150, 20), a box at (10, 10) covers window x 160 to 360 and y 30 to 70;
    // the caret test draws its references into that same rectangle.
    CGuiInputBox* AddBox(int32_t left, int32_t top, const char* text) {
        return container.AddInputBox(std::make_unique<CGuiInputBox>(left, top, left + 200, top + 40, left, top,
                                                                    left + 200, top + 40, nullptr, text));
    }
};

TEST_F(InputBoxTest, ClicksMoveTheFocusAndOnlyTheFocusedBoxTypes) {
    CGuiInputBox* first = AddBox(10, 10, "One");
    CGuiInputBox* second = AddBox(10, 100, "Two");
    struct Case {
        int32_t x, y;  // window position of the click
        uint8_t first, second;
    };
    // A click on a box focuses it and unfocuses the other. A click at x = 160, the left edge, or
    // one outside both boxes leaves neither focused.
    for (const Case& c :
         {Case{170, 40, 1, 0}, Case{170, 130, 0, 1}, Case{160, 130, 0, 0}, Case{170, 40, 1, 0}, Case{600, 500, 0, 0}}) {
        DispatchHeldAt(c.x, c.y);
        EXPECT_EQ(first->focused, c.first) << c.x << "," << c.y;
        EXPECT_EQ(second->focused, c.second) << c.x << "," << c.y;
        DispatchReleased();
    }

    DispatchHeldAt(170, 40);
    Engine().keyboard->keyState[kKeyK] = 0x80;
    // Moving the clock one key delay makes K due at its next offer.
    Tick::Advance(CGuiInputBox::kKeyDelayMs);
    // Held button: the focused box is offered the keys twice, and its delay takes one character.
    DispatchHeldAt(170, 40);
    EXPECT_EQ(first->text, "Onek");
    // Without a click the focused box still types; the other never does.
    ReleaseMouse();
    Tick::Advance(CGuiInputBox::kKeyDelayMs);
    // DispatchInput with no button held still passes the keys to the focused box.
    container.DispatchInput();
    EXPECT_EQ(first->text, "Onekk");
    EXPECT_EQ(second->text, "Two");
}

TEST_F(InputBoxTest, CaretShowsDuringTheSecondHalfOfEverySecond) {
    CFont* font = Engine().font.get();
    if (!font || !font->HasFace()) GTEST_SKIP() << "no font face on this machine";
    const uint32_t created = Tick::Now();
    CGuiInputBox* box = AddBox(10, 10, "Player");
    // Reference frames of the text alone and with a trailing underscore, drawn in white into the
    // box's window rectangle, to compare with what the box draws.
    auto drawnText = [&](const char* text) {
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        font->DrawTextA(text, -1, CRect{160, 30, 360, 70}, 0, 0xFFFFFFFF);
        return ReadFrame();
    };
    const auto bare = drawnText("Player");
    const auto withCaret = drawnText("Player_");
    ASSERT_NE(bare, withCaret);

    // The box is unfocused at 700 ms, so there is no caret; focus is then set directly, without a
    // click.
    Tick::Set(created + 700);
    EXPECT_EQ(DrawnWidgets(), bare) << "not focused";
    box->focused = true;
    struct Case {
        uint32_t at;
        bool caret;
    };
    // The first focused frame starts a cycle of 1000 ms without the caret.
    const Case cases[] = {{701, false}, {1000, false}, {1201, false}, {1202, true},
                          {1701, true}, {1702, false}, {2202, false}, {2203, true}};
    // The first focused frame, at 701, starts the cycle: the caret shows from 501 ms into it
    // (1202) through 1000 ms (1701). At 1702, 1001 ms in, a new cycle begins there, so the caret
    // returns at 2203, again 501 ms later.
    for (const Case& c : cases) {
        Tick::Set(created + c.at);
        EXPECT_EQ(DrawnWidgets(), c.caret ? withCaret : bare) << c.at;
    }
}

}  // namespace
