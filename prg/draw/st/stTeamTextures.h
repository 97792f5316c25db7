#pragma once
// Textures in the colours of the two match teams: the crowd texture (512 x
// 512, built over several frames from a pack of paletted base images) and
// the team texture (a checker of the teams' colours).
#include <cstdint>
#include <vector>

class gpuImage;
class gpuTex;
class stCore;
class stManager;

struct stCrowdTexMake {
    std::vector<std::uint8_t> pack;
    gpuImage* target = nullptr;
    std::int32_t step = 0;
    stManager* manager = nullptr;
};

// Takes the base pack over and makes the 512 x 512 target (id 11200).
stCrowdTexMake* stCrowdTexMakeBegin(std::vector<std::uint8_t> pack, stManager* manager);
// One step; true after the last one.
bool stCrowdTexMakeStep(stCrowdTexMake* maker);
// Frees the pack, the target when still held, and the maker (null: nothing).
void stCrowdTexMakeEnd(stCrowdTexMake* maker);

// Composites a 512 x 256 paletted image (pixels and a 1024-byte palette of
// R, G, B, A) into rows row0 .. row0 + 255 of a 512 x 512 RGBA target: where
// the palette alpha a is not 0, each channel becomes (s a + t (255 - a)) /
// 255; the target's alpha is kept.
void stCrowdComposite(const std::uint8_t* pixels, const std::uint8_t* palette, gpuImage* target, int row0);
// The first 48 entries the colour, the rest from it down to black by 1/207.
void stGradientPalette(const std::uint8_t colour[4], std::uint8_t palette[1024]);

// The colour likeness test: alike when the kit colours' contrast measure
// (kitRgbContrast) finds no contrast, a Lab distance of 30 or less.
bool stColourLike(const std::uint8_t a[4], const std::uint8_t b[4]);

struct stTeamTexMake {
    std::uint8_t colours[2][3][4] = {};
    std::uint16_t width = 256;
    std::uint16_t height = 256;
    gpuImage* texture = nullptr;
    // Copies of the pack's entries 1 and 2 (null when missing).
    gpuImage* further[2] = {nullptr, nullptr};
};
// Copies the teams' colours from the core, paints entry 0 of the pack cell
// by cell in the matched colours and starts the upload.
gpuImage* stTeamTexMakeRun(stTeamTexMake* maker, const stCore* core, const std::uint8_t* pack, std::size_t size);
