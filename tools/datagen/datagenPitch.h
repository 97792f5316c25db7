#pragma once
// The pitch of the default stadiums: grass mown in stripes across the
// length and the white lines of a 105 x 68 m field, as one stadium model
// piece.
#include <cstdint>
#include <vector>

#include "tools/lib/klvModelWriter.h"

namespace datagen {

// Where the pitch's parts lie (metres, x along the length, z across it):
// the grass covers |x| <= kPitchGrassHalfX, |z| <= kPitchGrassHalfZ at
// y = 0, the lines lie kPitchLineLift above it.
constexpr float kPitchGrassHalfX = 60.0f;
constexpr float kPitchGrassHalfZ = 42.0f;
constexpr float kPitchLineLift = 0.02f;
// The outer edges of the goal lines and touch lines: where the match puts
// them (13465 and 8729 in 1/256 m).
constexpr float kPitchGoalLineX = 13465.0f / 256.0f;
constexpr float kPitchTouchLineZ = 8729.0f / 256.0f;
constexpr float kPitchLineWidth = 0.12f;
// The stripes: kPitchStripeWidth wide along x, edges on multiples of it,
// the stripe from 0 to kPitchStripeWidth light.
constexpr float kPitchStripeWidth = 5.25f;
constexpr float kPitchLight[3] = {0.32f, 0.62f, 0.26f};
constexpr float kPitchDark[3] = {0.24f, 0.52f, 0.20f};
constexpr float kPitchLineColour[3] = {0.95f, 0.95f, 0.95f};

// Three meshes (light stripes, dark stripes, lines) on one bone, each face
// given in both windings so that it shows from above whichever winding a
// draw culls. The shading code is the stadium's unlit stable one (0x210):
// the grass keeps its colours whatever the lights do.
klvtools::ModelDesc pitchModel();

}  // namespace datagen
