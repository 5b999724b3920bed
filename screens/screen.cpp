#include "screens/screen.h"

bool CScreen::Load() {
    SetNextId(kScreenNone);
    SetRect(place.left, place.top, place.right, place.bottom);
    layer = place.layer;
    // A place still held is given up first, so the screen takes the first free slot, as after an
    // Unload.
    listEntry.Reset();
    if (engine) listEntry = CRenderListEntry(*engine, *this);
    Activate();
    LoadContents();
    return true;
}

bool CScreen::Unload() {
    UnloadContents();
    CGuiContainer::Unload();
    listEntry.Reset();
    return true;
}
