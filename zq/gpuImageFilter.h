#pragma once
// The colour and transform filter of the software images: a float RGBA
// picture goes through a colour stage (level stretch and per-channel gamma,
// or a caller's channel mapping, then a hue rotation) and a transform stage
// (nearest-pixel resampling through the inverse of a 4 x 4 matrix, with edge
// clamping or a border colour) into a new 8-bit RGBA picture.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

// Maps one channel value; the colour stage takes the matching channel of the
// answer (red of the mapping of R, and so on).
class mnImageChannelMapper {
public:
    virtual ~mnImageChannelMapper() = default;
    virtual void map(float value, float rgbaOut[4]) const = 0;
};

struct mnImageFilterSettings {
    // Identity gammas (1.0) and their tables, no change flags set.
    mnImageFilterSettings();

    zqMatrix transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // identity: none
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // R, G, B, A in border mode
    const mnImageChannelMapper* mapper = nullptr;
    const float* source = nullptr;  // width x height pixels of 4 floats, 0..1
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t outWidth = 0;   // 0: the source's
    std::int32_t outHeight = 0;  // 0: the source's
    float hue = 0.0f;            // radians
    float low = 0.0f;
    float high = 1.0f;
    float gammaR = 1.0f, gammaG = 1.0f, gammaB = 1.0f;
    std::int32_t borderMode = 0;  // 1: the border colour outside the source; else clamp
    std::uint8_t colourChanged = 0;
    std::uint8_t resultChanged = 0;
    float gammaTable[3][256];
};

// The filtered picture: 4 bytes a pixel, R, G, B, A, rows packed.
struct mnImageFilterResult {
    std::vector<std::uint8_t> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t potWidth = 0;   // the next power of two of width
    std::int32_t potHeight = 0;  // of height
};

// Rebuilds the tables of the gammas that changed (a channel equal to the red
// gamma copies the red table) and sets both change flags; nothing when all
// three are the stored ones.
void mnImageSetGamma(mnImageFilterSettings* settings, float r, float g, float b);
// The filtered picture; false (and `out` untouched) without a source, with a
// size below 1, or with a transform that has no inverse.
bool mnImageFilter(const mnImageFilterSettings& settings, mnImageFilterResult* out);
// Hue in degrees, saturation and value 0..1; alpha passed through.
void mnImageRgbToHsv(const float rgba[4], float hsva[4]);
void mnImageHsvToRgb(const float hsva[4], float rgba[4]);
