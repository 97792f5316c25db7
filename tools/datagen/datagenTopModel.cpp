#include "tools/datagen/datagenTopModel.h"

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuModelWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "tools/lib/klvUvAnimeWriter.h"
#include "zq/zqTexKey.h"

namespace datagen {

namespace {

// The surface the top menu draws its 2D menu onto.
constexpr const char* kSurface = "top3d_tex04.tex";

// Until the menu's picture replaces it: a dark blue panel with a lighter
// band across its middle, 64 x 16.
std::vector<std::uint8_t> surfaceImage()
{
    const std::uint16_t w = 64, h = 16;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::uint16_t y = 0; y < h; ++y)
        for (std::uint16_t x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            const bool band = y >= 6 && y < 10;
            p[0] = band ? 60 : 20;
            p[1] = band ? 90 : 30;
            p[2] = band ? 170 : 80;
            p[3] = 255;
        }
    return klvtools::writeImageRecord(0, 32, w, h, {}, px);
}

}  // namespace

std::vector<std::uint8_t> topModelFileBytes()
{
    klvtools::DisplayObjectFileDesc d;
    // Lights: one soft parallel light from the front and above.
    const klvtools::LightState lit{{100, 100, 100}, {30, 30, 30}, {0, 8000, 16000}};
    d.lights.parts[0].kind = 3;
    d.lights.parts[0].payload = klvtools::lightRecordPayload(lit, lit);
    d.lights.colour = {255, 255, 255};
    d.lights.scalar1 = 0.6f;
    d.lights.scalar2 = 1;

    klvtools::MenuPanelDesc panel;
    panel.textureName = kSurface;
    panel.textureKey = {{0u, 0u, 593u, 0x40000000u}};
    panel.halfWidth = 1.6f;
    panel.halfHeight = 0.4f;
    d.model = klvtools::writeModel(klvtools::menuPanelModel(panel));

    // The surface's texture slides slowly to and fro along v: two seconds
    // at the global rate, looping.
    klvtools::UvAnimeDesc uv;
    uv.frameCount = 60;
    uv.materialIds = {zqMakeNameId(kSurface)};
    klvtools::UvCurve slide;
    slide.target = 1;
    slide.frames = {0, 30, 60};
    slide.values = {0.0f, 0.02f, 0.0f};
    klvtools::UvCurve su, sv;
    su.target = 2;
    sv.target = 3;
    su.frames = sv.frames = {0};
    su.values = sv.values = {1.0f};
    uv.curves = {slide, su, sv};
    d.uvAnime = klvtools::writeUvAnime(uv);
    d.image = surfaceImage();
    return klvtools::displayObjectFile(d);
}

void addTopModelFiles(const TopModelFileSink& add)
{
    add(sysFileIdModelObjectTop, "model/place593.bin", klvtools::compressedBlockDeflate(topModelFileBytes()));
}

}  // namespace datagen
