#pragma once
// The hints' pointing hand: a cartoon hand with the index finger up, white with a plum outline and
// a lilac cuff, its fingertip at the top middle of the picture (where the hint points).

#include "tools/artgen/image.h"

namespace kurlos::artgen {

Image PaintTutorialHand();

}  // namespace kurlos::artgen
