// The offset of a drifting layer (clouds, water): it grows at a steady speed from a start tick,
// and the scene starts it over once the layer has drifted as far as its enlarged quad allows.
#pragma once

#include <cstdint>

#include "core/tick.h"

class CDrift {
public:
    void Start(float pixelsPerSecond) {
        speed = pixelsPerSecond;
        Restart();
    }
    void Restart() {
        startTick = Tick::Now();
        offset = 0;
    }
    // The offset now. When no time has passed since the start the last value stands.
    float Advance() {
        const uint32_t now = Tick::Now();
        if (now != startTick) offset = static_cast<float>(Tick::Since(startTick, now)) * speed * 0.001f;
        return offset;
    }

private:
    float offset = 0;
    float speed = 0;
    uint32_t startTick = 0;
};
