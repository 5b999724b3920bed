#include "tests/support/core/fresh_start.h"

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

void FreshStartTest::SetUp() { StartFromNothing(kRunStartTick); }

void FreshStartTest::TearDown() { StartFromNothing(kRunStartTick); }
