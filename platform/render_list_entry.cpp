/*
 * Holds a layer's render-list slot for as long as the entry lives: a move hands the engine and
 * layer pointers over and nulls the source, and Reset returns the slot once.
 */
#include "platform/render_list_entry.h"

#include <utility>

#include "platform/engine.h"

CRenderListEntry::CRenderListEntry(CEngine& listEngine, CRenderLayer& listedLayer) {
    // When the list refuses the layer, both pointers stay null, so Reset and the destructor later
    // remove nothing.
    if (!listEngine.AddToRenderList(&listedLayer)) return;
    engine = &listEngine;
    layer = &listedLayer;
}

CRenderListEntry::CRenderListEntry(CRenderListEntry&& other) noexcept
    : engine(std::exchange(other.engine, nullptr)), layer(std::exchange(other.layer, nullptr)) {}

CRenderListEntry& CRenderListEntry::operator=(CRenderListEntry&& other) noexcept {
    if (&other == this) return *this;
    // An entry holds one place: the one it held so far is given up.
    Reset();
    engine = std::exchange(other.engine, nullptr);
    layer = std::exchange(other.layer, nullptr);
    return *this;
}

void CRenderListEntry::Reset() {
    if (!engine) return;
    engine->RemoveFromRenderList(layer);
    engine = nullptr;
    layer = nullptr;
}
