#pragma once
// Decals on a composed kit: a picture from the decal store, masked by one
// bit of the shared mask image and laid over the kit around its place.
#include <cstdint>
#include <vector>

class gpuTex;

constexpr std::uint32_t kPlDecalSize = 256;
// Centres of decal places 0 and 1.
constexpr std::uint32_t kPlDecalCentre[2][2] = {{154, 93}, {394, 93}};

// The decal store's picture of a decal number as 256 x 256 R, G, B, A rows;
// empty when the store holds none.
std::vector<std::uint8_t> plDecalPicture(std::uint8_t decalNumber);

// The mask entry's alpha: 0 (transparent) when bit (maskBit AND 31) of the
// palette index is 1, else 255.
std::uint8_t plDecalMaskAlpha(std::uint8_t index, std::uint8_t maskBit);
// Masks the picture (256 x 256 R, G, B, A) by the mask image's indices (or
// none: all opaque) and lays it with its alpha over the 32-bit kit texture
// centred on place 0 or 1. A picture of the wrong size is ignored.
void plKitApplyDecal(gpuTex* kit, std::vector<std::uint8_t> picture, const std::uint8_t* maskIndices,
                     std::uint8_t maskBit, std::uint32_t place);
