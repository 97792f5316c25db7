#pragma once
// The big screen of stadium 1: a panel high behind the goal at x = -52.5,
// facing the pitch, wearing the live picture (texture 11241, bound to its
// numeric key) that the stadium publishes while the screen shows it.
#include "tools/lib/klvStadiumWriter.h"

namespace datagen {

klvtools::StadiumPackItem screenPiece();

}  // namespace datagen
