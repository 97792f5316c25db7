#pragma once
// Menu vertex builders: layout points (sixteenths of a pixel, or floats)
// become pre-transformed display vertices: optionally blended between two
// key frames, scaled and rotated about the drawable's origin (scale first,
// then z, y, x rotation; no matrix at all for unit scale and zero
// rotation), translated and mapped by a screen record. They write x, y, z, w
// at the start of each output vertex.
#include <cstddef>
#include <cstdint>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"

// The 28-byte vertex of the menu nodes.
struct mnVertex {
    float x, y, z, w;
    std::uint32_t colour;  // A8R8G8B8
    float u, v;
};
static_assert(sizeof(mnVertex) == 28);

struct mnXform {
    float translate[3] = {0.0f, 0.0f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rotate[3] = {0.0f, 0.0f, 0.0f};
};

// Mappings of a layout point.
void mnMapPixel(const mnScreen& s, float x, float y, float out[4]);
void mnMapPlane(const mnScreen& s, float x, float y, float out[4]);
void mnMapDepth(const mnScreen& s, float x, float y, float depth, float out[4]);
// p x M for M = S x Rz x Ry x Rx (unchanged on the fast path).
void mnTransform(const mnXform& t, float p[3]);

// `next` null: the plain builder; otherwise blended by t.
void mnBuildPixel(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& x, const mnScreen& s,
                  void* out, std::size_t stride);
void mnBuildPlane(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& x, const mnScreen& s,
                  void* out, std::size_t stride);
void mnBuildDepth(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& x, const mnScreen& s,
                  void* out, std::size_t stride);
// Float vectors (x, y, depth, fourth) with the plane mapping.
void mnBuildVector(const float (*points)[4], std::size_t n, const mnXform& x, const mnScreen& s, void* out,
                   std::size_t stride);
void mnBuildQuad(const float (&points)[4][4], const mnXform& x, const mnScreen& s, void* out, std::size_t stride);
// Texture coordinates (1/4096) into 28-byte vertices.
void mnBuildUv(const mnUv* cur, const mnUv* next, float t, std::size_t n, mnVertex* out);
