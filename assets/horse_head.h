// The knight's head: a horse's head and mane carved from bevelled slabs, standing on the
// knight's turned plinth.
#pragma once

#include "assets/splatter.h"

namespace assetgen {

// Splats the head and mane, in the knight's model units.
void HorseHead(Splatter& s);

}  // namespace assetgen
