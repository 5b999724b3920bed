// A screen: a widget container the screen manager can register under an identifier, load, unload
// and switch away from. A screen asks for another one by setting its requested next identifier
// during its Update; the manager acts on it in the same idle pass.
//
// A concrete screen keeps the engine it was made with. Its Load clears the request, sets its
// rectangle and layer, joins the engine's render list, activates itself and then creates its
// pictures, sounds and widgets; its Unload leaves the render list and destroys them. A screen
// destroyed while loaded (the manager's shutdown destroys the active screen without unloading it)
// releases the same in its destructor and leaves the render list there too.
#pragma once

#include <cstdint>

#include "gui/gui_container.h"
#include "screens/screen_ids.h"

class CScreen : public CGuiContainer {
public:
    CScreen() = default;

    virtual void SetId(int32_t newId) { id = newId; }
    virtual int32_t GetId() const { return id; }
    virtual void SetNextId(int32_t newNextId) { nextId = newNextId; }
    virtual int32_t GetNextId() const { return nextId; }
    virtual bool HasSameId(const CScreen& other) const { return other.GetId() == id; }

    int32_t id = kScreenNone;
    int32_t nextId = kScreenNone;   // the screen asked for; 0 = no request. Cleared by its own Load.
};

// The panel rectangle and layer every menu panel loads with: in front of the main menu.
constexpr int32_t kPanelLeft = 150;
constexpr int32_t kPanelTop = 20;
constexpr int32_t kPanelRight = 662;
constexpr int32_t kPanelBottom = 275;
constexpr int32_t kPanelLayer = 0;
