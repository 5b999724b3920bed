#include "screens/options_screen.h"

#include "gui/widget_factory.h"
#include "platform/input.h"
#include "screens/run_state.h"

void COptionsScreen::CreateWidgets() {
    // The segments overlap by one pixel column; hit tests are strict, so no press reaches two.
    static constexpr CWidgetLayout kSegments[3] = {
        {160, 75, 224, 91, "Graphics\\Gui\\Blue Slider Left", 63, 15},
        {223, 75, 287, 91, "Graphics\\Gui\\Blue Slider Center", 63, 15},
        {286, 75, 350, 91, "Graphics\\Gui\\Blue Slider Right", 63, 15},
    };
    for (int i = 0; i < 3; ++i) segments[i] = AddBanner(MakeBanner(graphics, audio, kSegments[i]));
}

void COptionsScreen::ReleaseWidgets() {
    for (auto& segment : segments) segment = nullptr;
}

bool COptionsScreen::Update() {
    DrawBackground();
    DispatchInput();
    DrawWidgets();
    DrawLabel("Mouse Sensitivity ", {175, 40, 400, 70});

    for (int i = 0; i < 3; ++i) {
        const int32_t choice = i + 1;
        if (!segments[i] || !segments[i]->IsOn() || run.sensitivityChoice == choice) continue;
        if (mouse) mouse->sensitivity = kSensitivities[i];
        for (int j = 0; j < 3; ++j)
            if (j != i && segments[j]) segments[j]->SetOn(false);
        run.sensitivityChoice = choice;
    }
    // The segment of the value in force is shown on, even right after a press turned it off.
    if (mouse) {
        for (int i = 0; i < 3; ++i)
            if (mouse->sensitivity == kSensitivities[i] && segments[i]) segments[i]->SetOn(true);
    }
    return true;
}
