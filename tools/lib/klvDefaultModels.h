#pragma once
// The first models of the free default data set, built from simple solids:
// a player body of boxes and capsules rigidly skinned to the 71-bone body
// skeleton, a ball, a goal frame and a flat pitch. Every mesh has one colour
// layer on the engine's white texture, so its colour is its shading
// record's; a rigid mesh's palette is the root bone. Outward faces turn
// counter-clockwise on screen (the draw culls clockwise ones).
#include <cstdint>
#include <vector>

#include "tools/lib/klvModelWriter.h"

namespace klvtools {

// One colour layer on the engine's white texture, so that a model's colour
// is its shading records': every mesh samples it in its first stage.
void whiteLayer(ModelDesc& d);

// The body: 71 bones at their rest pose (local matrices are translations,
// inverse bind matrices undo the rest position), one mesh whose bone
// palette is the 23 body bones 0-22; each vertex has one blend index into
// that palette with weight 1.
ModelDesc defaultBodyModel();
// The same body with its limbs and trunk `girth` times as thick (1: the
// body above).
ModelDesc defaultBodyModelBuild(float girth);
// The body of the appearance packs: the same solids in two meshes, the
// bare parts on texture slot 0 keyed by the number kBodySkinParam, the
// dressed parts on slot 1 keyed kBodyCostumeParam (numeric texture keys),
// so that the material parameters a figure sets colour them. White
// shading; a slot nobody binds draws with no texture.
constexpr std::uint32_t kBodySkinParam = 120;
constexpr std::uint32_t kBodyCostumeParam = 105;
// The player's name and number pieces on the back (slots 2 and 3).
constexpr std::uint32_t kBodyNameParam = 902;
constexpr std::uint32_t kBodyNumberParam = 903;
ModelDesc appearanceBodyModel(float girth);
// A sphere of radius 0.11 m.
ModelDesc defaultBallModel();
// Two posts and a crossbar around a 7.32 m x 2.44 m mouth, in the x-y plane
// at z = 0, posts standing on y = 0.
ModelDesc defaultGoalModel();
// A 105 m x 68 m playing area plus a 5 m run-off, flat at y = 0, centred on
// the origin, the long side along z.
ModelDesc defaultPitchModel();
// Axis-aligned boxes (centre, half extents) on one root bone in one colour:
// the stadium's simple pieces.
struct ModelBox {
    float centre[3];
    float half[3];
};
ModelDesc defaultBoxesModel(const std::vector<ModelBox>& boxes, float r, float g, float b);
// The substitution board: a dark plate of 50 x 40 cm centred `height` above
// its origin with a lit bar across both faces (two meshes on the white
// layer), and on either face the two numbers' digits, each drawn from a
// cell of the digit atlas (the image with that draw id) through one of the
// texture slots "in_01", "in_10", "out_01", "out_10".
ModelDesc substitutionBoardModel(float height, std::uint16_t digitAtlas);

}  // namespace klvtools
