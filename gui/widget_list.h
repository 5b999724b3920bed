// What the container's four widget lists share: a list that owns its widgets and visits the newest
// first, and the strict hit test every widget uses.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>

// True when (x, y) lies inside the rectangle; a point on any edge is outside.
inline bool IsStrictlyInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return left < x && x < right && top < y && y < bottom;
}

// One widget kind's list. New widgets go in at the head, so every walk visits the newest first;
// a walk ends at the end of the list or at the first empty entry.
template <class Widget>
class CWidgetList {
public:
    // Takes the widget over and returns it, so the screen can keep a non-owning pointer. Null is
    // accepted, and hides every widget added before it from the walks.
    Widget* Add(std::unique_ptr<Widget> widget) {
        Widget* added = widget.get();
        nodes.push_front(std::move(widget));
        ++count;
        return added;
    }

    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const std::unique_ptr<Widget>& widget : nodes) {
            if (!widget) return;
            visit(*widget);
        }
    }

    void Clear() {
        nodes.clear();
        count = 0;
    }

    uint32_t Count() const { return count; }

private:
    std::forward_list<std::unique_ptr<Widget>> nodes;
    uint32_t count = 0;
};
