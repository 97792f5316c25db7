#pragma once
// The creator of each stadium object kind, reached by the object set.
#include <cstdint>

class stObj;
class gpuTex;

// Creates the object of one kind bit; null when the kind's creator refuses
// (its object exists, its data is missing) or the bit names no class. The
// offside line answers its existing object instead of refusing.
stObj* stObjCreateKind(std::uint32_t kindBit);
// The two team flag textures to the stand and small flags (when they
// exist).
void stObjTakeFlagTextures(gpuTex* first, gpuTex* second);
