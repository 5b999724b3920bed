// A bare widget container at the panel position (150, 20) in the headless engine's render list,
// driven by the mouse as a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_container.h"
#include "platform/render_list_entry.h"
#include "tests/support/platform/platform_fixture.h"

class WidgetTest : public HeadlessTest {
protected:
    static constexpr uint32_t kStartTick = 50000;

    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CSprite> Picture(const std::string& gameName, int width, int height);
    // The left button held at a window position, or let go, for one dispatch.
    void DispatchHeldAt(int32_t x, int32_t y);
    void DispatchReleased();
    // A frame with only the container's widgets drawn on black.
    std::vector<uint32_t> DrawnWidgets();

    CGuiContainer container;
    CRenderListEntry containerEntry;
};
