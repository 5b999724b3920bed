// A fresh start with the clocks the players of one run walk their moves on.
#pragma once

#include "players/player.h"
#include "tests/support/core/fresh_start.h"

class FreshClocksTest : public FreshStartTest {
protected:
    CAnimationClocks& Clocks() { return clocks; }

    CAnimationClocks clocks;
};
