// A screen: a widget container the screen manager can register under an identifier, load, unload
// and switch away from. A screen asks for another one by setting its requested next identifier
// during its Update; the manager acts on it in the same idle pass.
//
// A screen keeps the engine it was made with. Load clears the request, sets the screen's rectangle
// and layer, joins the engine's render list (which lends it the devices), activates it and then
// has the concrete screen create its pictures, sounds and widgets (LoadContents); Unload has them
// destroyed (UnloadContents), destroys the widgets and leaves the render list. The place in the
// list is held by an entry the screen owns, so a screen destroyed while loaded (the manager's
// shutdown destroys the active screen without unloading it) leaves the list all the same; its
// pictures and sounds go with its members.
#pragma once

#include <cstdint>

#include "gui/gui_container.h"
#include "platform/render_list_entry.h"
#include "screens/screen_ids.h"

class CEngine;

// Where a screen is shown while loaded: its window rectangle and its layer.
struct CScreenPlace {
    int32_t left, top, right, bottom;
    int32_t layer;
};

// The panel rectangle and layer every menu panel loads with: in front of the main menu.
constexpr int32_t kPanelLeft = 150;
constexpr int32_t kPanelTop = 20;
constexpr int32_t kPanelRight = 662;
constexpr int32_t kPanelBottom = 275;
constexpr int32_t kPanelLayer = 0;
inline constexpr CScreenPlace kPanelPlace{kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelLayer};

class CScreen : public CGuiContainer {
public:
    // A key for the registry's searches: no engine, never loaded.
    CScreen() = default;
    // A screen shown at `place` while loaded. Without an engine it joins no render list.
    CScreen(CEngine* screenEngine, const CScreenPlace& screenPlace) : engine(screenEngine), place(screenPlace) {}

    bool Load() override;    // true
    bool Unload() override;  // true

    virtual void SetId(int32_t newId) { id = newId; }
    virtual int32_t GetId() const { return id; }
    virtual void SetNextId(int32_t newNextId) { nextId = newNextId; }
    virtual int32_t GetNextId() const { return nextId; }
    virtual bool HasSameId(const CScreen& other) const { return other.GetId() == id; }

    int32_t id = kScreenNone;
    int32_t nextId = kScreenNone;  // the screen asked for; 0 = no request. Cleared by its own Load.

protected:
    // The concrete screen's part of Load, once it is in the render list with the devices; and of
    // Unload, before its widgets are destroyed. A screen destroyed while loaded gets no
    // UnloadContents: whatever must happen then is its destructor's to do.
    virtual void LoadContents() {}
    virtual void UnloadContents() {}

    CEngine* engine = nullptr;

private:
    CScreenPlace place{};
    CRenderListEntry listEntry;  // the place in the render list while loaded
};
