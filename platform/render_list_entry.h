// A layer's place in the engine's render list, held for as long as the entry lives. Made with an
// engine and a layer, it lends the layer the engine's devices and puts it in the first free slot;
// destroyed, reset or assigned over, it takes the layer out again. Screens and the game object
// hold one instead of joining and leaving the list by hand, so a layer destroyed while shown can
// never stay behind in the list.
#pragma once

class CEngine;
class CRenderLayer;

class CRenderListEntry {
public:
    CRenderListEntry() = default;  // holds no place
    // Joins the list. The devices are lent even when all the slots are taken; the entry then
    // holds no place (IsListed() is false).
    CRenderListEntry(CEngine& engine, CRenderLayer& layer);
    ~CRenderListEntry() { Reset(); }
    CRenderListEntry(const CRenderListEntry&) = delete;
    CRenderListEntry& operator=(const CRenderListEntry&) = delete;
    // The place moves with the entry; the moved-from entry holds none.
    CRenderListEntry(CRenderListEntry&& other) noexcept;
    CRenderListEntry& operator=(CRenderListEntry&& other) noexcept;

    // Leaves the list; the lent devices stay with the layer. Nothing happens when no place is held.
    void Reset();
    bool IsListed() const { return engine != nullptr; }

private:
    CEngine* engine = nullptr;  // null when no place is held
    CRenderLayer* layer = nullptr;
};
