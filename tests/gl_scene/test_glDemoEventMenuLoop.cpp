// The menu background loop (demo event kind 8) on the GL backend: it has no
// cast, so what its first scene shows is the scene package's own models.
// The package below places a red and a blue panel and sets its camera; the
// event plays it through the scene's camera and the main display scene
// draws both panels where the script put them.
//
// A second scene carries the competition title: a panel whose texture
// ("vt_title99.tex") the event replaces by the competition's name, laid
// out in the menu font.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glDemoEventWorld.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileName.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demo_event/demoEventFixture.h"
#include "prg/datman/core/datmanCore.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnNamedEntry.h"
#include "tools/lib/klvMenuWriter.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDemoSceneWriter.h"
#include "tools/lib/klvMenuModelWriter.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvTexturePackWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqLight.h"

namespace {

using namespace glscene;

// The loop's first entry plays this scene.
constexpr std::uint32_t kFirstScene = 366;

// A 2 x 2 picture of one colour: every pixel is palette entry 0.
std::vector<std::uint8_t> solid(std::uint16_t id, std::uint32_t rgb)
{
    std::vector<std::uint8_t> palette(1024, 0);
    palette[0] = std::uint8_t(rgb >> 16);
    palette[1] = std::uint8_t(rgb >> 8);
    palette[2] = std::uint8_t(rgb);
    palette[3] = 255;
    return klvtools::writeImageRecord(id, 8, 2, 2, palette, std::vector<std::uint8_t>(4, 0));
}

std::vector<std::uint8_t> panel(const char* texture, float halfWidth = 1.0f, float halfHeight = 1.0f)
{
    klvtools::MenuPanelDesc d;
    d.textureName = texture;
    d.halfWidth = halfWidth;
    d.halfHeight = halfHeight;
    return klvtools::writeModel(klvtools::menuPanelModel(d));
}

// Entries: 0 the script, 1 and 2 the panels, 3 and 4 their textures.
// The camera stands 20 m out on +z at height 0 and looks at the origin;
// the red panel stands at the origin, the blue one 3 m along x, both
// facing the camera. Positions of 279 are metres; those of 263 are
// 1/256 m.
std::vector<std::uint8_t> firstScene()
{
    klvtools::PackScript s;
    s.op(264).b(-1).b(-1).b(1);
    s.op(264).b(0).b(1).b(2);
    s.op(265).b(0).z("any").b(0);
    s.op(265).b(1).z("any").b(0);
    s.op(279).b(0).f(0.0f).f(0.0f).f(0.0f);
    s.op(279).b(1).f(3.0f).f(0.0f).f(0.0f);
    s.op(263).b(-1).f(0.0f).f(0.0f).f(5120.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f);
    s.op(8).w(0x600002D).w(0);
    s.op(5).op(7);
    s.op(3).f(0.0f);
    s.op(6).f(600.0f);
    s.op(0);
    return klvtools::writeTexturePackFile({
        {"script", s.bytes()},
        {"red.mdl", panel("red.tex")},
        {"blue.mdl", panel("blue.tex")},
        {"red.tex", solid(0x3A1, 0xE81818)},
        {"blue.tex", solid(0x3A2, 0x1818E8)},
    });
}

// The same scene with the competition title: a 4 m x 0.25 m panel (the
// 512 x 32 texture's shape) 1.5 m up over the red one. The scene asks for
// the title in white and for the textures to be applied before it starts;
// the title panel takes its texture once the event has started the scene.
std::vector<std::uint8_t> titleScene()
{
    klvtools::PackScript s;
    s.op(264).b(-1).b(-1).b(1);
    s.op(264).b(0).b(1).b(3);
    s.op(265).b(0).z("any").b(0);
    s.op(265).b(1).z("any").b(0);
    s.op(279).b(0).f(0.0f).f(0.0f).f(0.0f);
    s.op(279).b(1).f(3.0f).f(0.0f).f(0.0f);
    s.op(279).b(2).f(0.0f).f(1.5f).f(0.0f);
    s.op(263).b(-1).f(0.0f).f(0.0f).f(5120.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f);
    s.op(8).w(0x6000019).w(1);
    s.op(8).w(0x600002C).w(0);
    s.op(5).op(7);
    s.op(265).b(2).z("any").b(0);
    s.op(3).f(0.0f);
    s.op(6).f(600.0f);
    s.op(0);
    return klvtools::writeTexturePackFile({
        {"script", s.bytes()},
        {"red.mdl", panel("red.tex")},
        {"blue.mdl", panel("blue.tex")},
        {"title.mdl", panel("vt_title99.tex", 2.0f, 0.125f)},
        {"red.tex", solid(0x3A1, 0xE81818)},
        {"blue.tex", solid(0x3A2, 0x1818E8)},
    });
}

struct Owner : sysActor {
    bool handleMessage(sysActorMessage*) override { return true; }
};

class GlDemoEventMenuLoop : public GlDemoEventWorld {
protected:
    static void serve(std::uint32_t scene, const std::vector<std::uint8_t>& file)
    {
        auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(file.size()));
        std::memcpy(copy, file.data(), file.size());
        sysFileMemoryRegistryGet()->add(sysFileIdMake(sysFileKindCv0, scene), copy, std::uint32_t(file.size()));
    }
};

TEST_F(GlDemoEventMenuLoop, ItsFirstSceneDrawsThePackagesModelsWhereItsScriptPlacesThem)
{
    serve(kFirstScene, firstScene());
    // The scenes the loop preloads next keep the default data's form.
    for (std::uint32_t id : klvtools::demoSceneIds())
        if (id != kFirstScene)
            serve(id, klvtools::demoScenePackageFile(klvtools::demoSceneForId(id)));
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    glscene::clearTo(scene, kSky);
    // From behind the camera, onto the panels' faces.
    zqLight sun;
    glscene::addSun(&sun, {0.0f, -0.6f, -0.8f});
    dsRouterMake();
    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pump();
        return pm->state == 2;
    }));

    std::vector<std::uint32_t> picture;
    std::array<int, 2> blueAt{};
    std::size_t characters = 99;
    sysFileId playing = 0;
    std::int32_t phase = 0;
    std::uint8_t cameraOnTop = 0;
    {
        Owner owner;
        demoEventManager* event = demoTaskCreate(&owner, 8, 0);
        ASSERT_NE(event, nullptr);
        const auto frame = [&] { frameOf(event); };
        EXPECT_TRUE(toTheFirstScene(event));
        ASSERT_EQ(event->phase, 4) << "step " << event->step;
        event->start = 1;
        for (int i = 0; i < 6; ++i)
            frame();
        phase = event->phase;
        characters = event->characters.size();
        demoEventScript* first = event->currentScene;
        ASSERT_NE(first, nullptr);
        playing = first->fileId;
        cameraOnTop = cameraStackGet()->top() == &first->camera ? 1 : 0;
        // The frame is seen through the camera on top of the stack: the
        // scene's.
        cameraView& view = drawThroughTheTopCamera();
        picture = glscene::backBufferPixels(gl);
        blueAt = pixelOf(view, {3.0f, 0.0f, 0.0f});
        sysActor::killTree(event, true);
    }
    takeDown(&sun);

    EXPECT_EQ(characters, 0u);
    EXPECT_EQ(playing, sysFileIdMake(sysFileKindCv0, kFirstScene));
    EXPECT_GE(phase, 5);
    EXPECT_EQ(cameraOnTop, 1);
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    glscene::keepFrames({&picture}, ".ppm");
    const auto at = [&picture](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= int(kWidth) || y >= int(kHeight))
            return kSky;
        return picture[std::size_t(y) * kWidth + std::size_t(x)];
    };
    const auto red = [](std::uint32_t c) { return int((c >> 16) & 255); };
    const auto blue = [](std::uint32_t c) { return int(c & 255); };
    // The camera looks straight at the red panel: it fills the middle of
    // the picture.
    const std::uint32_t middle = at(int(kWidth) / 2, int(kHeight) / 2);
    EXPECT_GT(red(middle), 2 * blue(middle) + 20) << std::hex << middle;
    // The blue one stands 3 m to the side, 1 m of gap between the two.
    const std::uint32_t side = at(blueAt[0], blueAt[1]);
    EXPECT_GT(blue(side), 2 * red(side) + 20) << std::hex << side << " at " << std::dec << blueAt[0] << ", "
                                              << blueAt[1];
    const int gapX = (int(kWidth) / 2 + blueAt[0]) / 2;
    EXPECT_EQ(at(gapX, int(kHeight) / 2), kSky);
    // Above both, 2 m up at the panels' depth (1 m above their tops),
    // nothing stands.
    EXPECT_EQ(at(int(kWidth) / 2, int(kHeight) / 2 - (blueAt[0] - int(kWidth) / 2) * 2 / 3), kSky);
}

TEST_F(GlDemoEventMenuLoop, TheCompetitionsNameStandsOnTheScenesTitlePanel)
{
    serve(kFirstScene, titleScene());
    for (std::uint32_t id : klvtools::demoSceneIds())
        if (id != kFirstScene)
            serve(id, klvtools::demoScenePackageFile(klvtools::demoSceneForId(id)));
    // Competition 0 (named entry 0) under the name its user gave it, and
    // the menu font to lay it out in.
    auto core = std::make_unique<datmanCore>();
    datmanCoreSet(core.get());
    competitionBytes()[466] = 0;
    std::memcpy(core->records77[0], "NORTHERN SHIELD OF THE COASTS", 30);
    core->records77[0][kNamedEntryNameSize] = 1;
    mnFontDataManager* fonts = mnFontDataManagerGet();
    ASSERT_NE(fonts, nullptr);
    const std::vector<std::uint8_t> fontFile = klvtools::menuFontFile(klvtools::menuGeneratedFont(24, true));
    auto* font = new mnFontData(fonts->names[0].file, 0, 1);
    ASSERT_TRUE(font->bind(fontFile.data(), fontFile.size()));
    font->refCount = 1;
    fonts->slots[0].font = font;

    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    dsSceneSetClear(&scene->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                    float(kSky & 255) / 255.0f, 1.0f);
    zqLight sun;
    sun.setKind(zqLightKindParallel);
    sun.setDirection({0.0f, -0.6f, -0.8f});
    sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    zqLightRegistryGet()->add(&sun);
    dsRouterMake();
    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pump();
        return pm->state == 2;
    }));

    std::vector<std::uint32_t> picture;
    std::array<int, 2> titleLeft{}, titleRight{}, titleTop{}, titleFoot{};
    std::uint16_t titleWidth = 0;
    {
        Owner owner;
        demoEventManager* event = demoTaskCreate(&owner, 8, 0);
        ASSERT_NE(event, nullptr);
        EXPECT_TRUE(toTheFirstScene(event));
        ASSERT_EQ(event->phase, 4) << "step " << event->step;
        event->start = 1;
        for (int i = 0; i < 6; ++i)
            frameOf(event);
        demoEventScript* first = event->currentScene;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->titleTexture, nullptr);
        titleWidth = first->titleTexture->width;
        cameraView& view = drawThroughTheTopCamera();
        picture = glscene::backBufferPixels(gl);
        titleLeft = pixelOf(view, {-2.0f, 1.5f, 0.0f});
        titleRight = pixelOf(view, {2.0f, 1.5f, 0.0f});
        titleTop = pixelOf(view, {0.0f, 1.625f, 0.0f});
        titleFoot = pixelOf(view, {0.0f, 1.375f, 0.0f});
        sysActor::killTree(event, true);
    }
    takeDown(&sun);
    mnFontDataManagerDestroy();
    datmanCoreSet(nullptr);

    // Twenty-nine characters: the wide texture.
    EXPECT_EQ(titleWidth, 512);
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    glscene::keepFrames({&picture}, "-title.ppm");
    // The title texture stands on the panel in the asked colour, white; a
    // title without the name is clear, drawn black here. (The letters
    // differ from their clear ground only by alpha, which this panel's
    // material does not blend; the letters are read from the texture in
    // the scene tests.) Nothing else in the picture is white.
    const auto white = [](std::uint32_t c) {
        return std::min({int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)}) > 140;
    };
    const int x0 = std::min(titleLeft[0], titleRight[0]), x1 = std::max(titleLeft[0], titleRight[0]);
    const int y0 = std::min(titleTop[1], titleFoot[1]), y1 = std::max(titleTop[1], titleFoot[1]);
    ASSERT_LT(x0 + 4, x1);
    ASSERT_LE(y0, y1);
    int inside = 0, insideAll = 0, outside = 0;
    for (int y = 0; y < int(kHeight); ++y)
        for (int x = 0; x < int(kWidth); ++x) {
            const bool in = x >= x0 + 1 && x <= x1 - 1 && y >= y0 + 1 && y <= y1 - 1;
            const bool near = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
            const bool b = white(picture[std::size_t(y) * kWidth + std::size_t(x)]);
            if (in) {
                ++insideAll;
                inside += b ? 1 : 0;
            } else if (!near && b) {
                ++outside;
            }
        }
    EXPECT_GT(insideAll, 0);
    EXPECT_EQ(inside, insideAll) << "the panel spans " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
    EXPECT_EQ(outside, 0);
}

}  // namespace
