#include "tests/support/screens/run_fixture.h"

#include "core/file_warning.h"
#include "core/paths.h"
#include "core/tick.h"

namespace {

void StartFromNothing(uint32_t tick) {
    Tick::Set(tick);
    Paths::SetDataFolder("");
    Paths::SetWorkingFolder("");
    // A file damaged in one test is told about again in the next.
    ForgetFileWarnings();
}

}  // namespace

void FreshRunTest::SetUp() { StartFromNothing(kRunStartTick); }

void FreshRunTest::TearDown() { StartFromNothing(kRunStartTick); }
