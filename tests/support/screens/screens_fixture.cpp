#include "tests/support/screens/screens_fixture.h"

#include "core/tick.h"

void ScreensTest::SetUp() {
    HeadlessTest::SetUp();
    // These tests count playing sounds.
    UseDummySoundDriver();
    Tick::Set(kStartTick);
}
