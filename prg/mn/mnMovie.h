#pragma once
// The movie primitive: a menu primitive (layout slot kind 14) that shows the
// frames of a movie (prg/system/movie/sysMovie.h) on its units with the
// texture coordinates of the frame's valid area, drawn without blending.
// With the reopen flag set a finished movie starts again from its file, so
// the display loops.
#include <cstdint>

#include "prg/mn/mnPrim.h"

class gpuImage;
class gpuTex;
class sysMovie;
namespace pf {
class GpuTexture;
}

class mnMovie : public mnPrim {
public:
    mnMovie(mnObject* parent, std::uint16_t id);
    // Releases the frame texture and the movie.
    ~mnMovie() override;

    void update() override;
    void draw() override;
    void init() override;

    // False for a null or empty name, one of 256 characters or more, or one
    // that would leave the movie folders (absolute, ".."), leaving the
    // stored name as it was; false when the movie does not open.
    bool open(const char* name);
    // Puts the movie's current frame on every unit; false without a frame.
    bool syncFrame();
    // Every unit draws `picture` with the frame's valid area (left, top,
    // right, bottom in texture coordinates) on corners 0 to 3.
    void placeFrame(gpuTex* picture, const float rect[4]);

    char fileName[256] = {};
    sysMovie* movie = nullptr;
    // The current frame (one reference) and the picture the units draw,
    // refreshed from it whenever the player wrote a new frame.
    pf::GpuTexture* frameTexture = nullptr;
    gpuImage* frameImage = nullptr;
    std::uint64_t frameUpdates = ~std::uint64_t{0};
    std::uint8_t reopen = 0;
};

mnMovie* mnMovieCreate(mnObject* parent, std::uint16_t id);
