#include "core/tick.h"

#include <chrono>
#include <thread>

namespace Tick {
namespace {

bool manual = false;
uint32_t manualNow = 0;

uint32_t RealNow() {
    // Milliseconds of the monotonic clock (time since boot on Linux), like the system tick count
    // the timers were designed around: it is practically never 0, which several clocks use as
    // "not running".
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());
}

}  // namespace

uint32_t Now() { return manual ? manualNow : RealNow(); }

void Set(uint32_t ms) {
    manual = true;
    manualNow = ms;
}

void Advance(uint32_t ms) {
    if (!manual) Set(RealNow());
    manualNow += ms;
}

void UseRealClock() { manual = false; }

bool IsManual() { return manual; }

void Sleep(uint32_t ms) {
    if (manual) {
        manualNow += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace Tick
