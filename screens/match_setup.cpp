/*
 * Holds one optional match setup at namespace scope, empty at start.
 */
#include "screens/match_setup.h"

std::unique_ptr<CMatchSetup> g_currentMatchSetup;
