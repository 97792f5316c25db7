#pragma once
// Menu 3D models and the display-object file that carries one: a flat
// panel facing +z on three bones (a root at the centre and a mirrored pair
// at its left and right edges) with one texture slot, and the pack of the
// model object's items (description, texture) followed by the model node's
// (model, motion archive, texture animation, texture image), as
// prg/mn/mnDispObj.h reads it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvStadiumWriter.h"

namespace klvtools {

struct MenuPanelDesc {
    std::string textureName = "panel.tex";
    // The slot's texture key (four words; numeric keys are {0, 0, low, high}).
    std::array<std::uint32_t, 4> textureKey{{0u, 0u, 1u, 0x40000000u}};
    float halfWidth = 1.0f;
    float halfHeight = 0.25f;
};
ModelDesc menuPanelModel(const MenuPanelDesc& d);

struct DisplayObjectFileDesc {
    ModelObjectDesc lights;
    std::vector<std::uint8_t> model;
    std::vector<std::uint8_t> motion;   // empty: none
    std::vector<std::uint8_t> uvAnime;  // empty: none
    std::vector<std::uint8_t> image;    // empty: none
};
std::vector<std::uint8_t> displayObjectFile(const DisplayObjectFileDesc& d);

}  // namespace klvtools
