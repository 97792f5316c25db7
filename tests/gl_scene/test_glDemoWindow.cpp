// The demo window over a match's view on the GL backend (Mesa's software
// renderer on an X server of the test's own): a match set up with the two
// sides in their kits, the side information board of the default data set
// making display scene 513, and the demo window's close-up on a player of
// side 0 (red shirts). The match's own view looks away at empty grass and
// sky; in the board's panel at the bottom right the close-up shows the
// player in his red shirt, and nowhere else on the screen is red. The
// close-up is a full-length shot (a frame 2.3 to 3 m high at the player),
// seen from the far side of the pitch with the sun behind the window's
// camera: the whole player stands in the panel, lit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "gl_scene/glMatchKits.h"
#include "gl_scene/glSceneDevice.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoWindow.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/system/env/sysFeatureWords.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvOverlayLayouts.h"
#include "zq/zqCameraStack.h"
#include "zq/zqLight.h"

namespace {

using namespace glscene;

// The close-up's player: an outfield player of side 0.
constexpr std::uint32_t kSlot = 2;

// A red shirt, also in the shade: red well above green and blue.
bool red(std::uint32_t c)
{
    const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
    return r >= 32 && r > 2 * g && r > 2 * b;
}

// The sunlit side of the shirt; its side in the shade stays below this.
bool litRed(std::uint32_t c) { return red(c) && int((c >> 16) & 255) >= 96; }

// Anything drawn over the window's empty (black) picture.
bool drawn(std::uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) > 24; }

}  // namespace

class GlDemoWindow : public glscene::GlMatchKits {
protected:
    void TearDown() override
    {
        delete board;
        board = nullptr;
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        for (mnTexHandle* t : textures)
            mnTexRelease(t);
        if (menusUp) {
            mnGameTexDestroy();
            mnTexManagerDestroy();
            mnDataManagerDestroy();
            mnSceneObjectsRemove();
            mnRootDelete();
            mnRenderListsFree();
            mnEnvDestroy();
        }
        if (sunAdded) {
            zqLightRegistryGet()->remove(&sun);
            zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        }
        if (scenesUp) {
            dsSceneManagerDestroy();
            dsShadowProjectorDestroy();
        }
        if (plUp) {
            plManager::destroy();
            plDataDropPreloads();
            klvtest::eventually([] {
                plDataPump();
                return plDataReleasedCount() == 0;
            });
        }
        if (deviceIsUp)
            deviceDown();
        sysEnvFeatureWords() = keptWords;
        glscene::GlMatchKits::TearDown();
    }

    // Registers every entry of a package of the default data set.
    void loadPackage(sysFileId id)
    {
        packages.push_back(klvtest::defaultFile(id));
        const std::vector<std::uint8_t>& block = packages.back();
        ASSERT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            if (n >= 4 && std::memcmp(d, "DPOK", 4) == 0) {
                mnOpd* l = mnDataLoad(name, d, n);
                if (l != nullptr)
                    layouts.push_back(l);
                return l != nullptr;
            }
            mnTexHandle* t = mnTexAcquire(d, n, name);
            if (t != nullptr) {
                textures.push_back(t);
                mnTexUpload(t);
            }
            return t != nullptr;
        }));
    }

    std::vector<std::uint32_t> draw(int frames)
    {
        dsSceneManager* m = dsSceneManagerGet();
        for (int i = 0; i < frames; ++i) {
            if (board != nullptr)
                board->update();
            mnTexFlushUploads();
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            gpuTexJobPump();
        }
        return backBufferPixels(gl);
    }

    int count(const std::vector<std::uint32_t>& f, int left, int top, int w, int h, bool (*is)(std::uint32_t) = red) const
    {
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += is(f[std::size_t(y) * kWidth + std::size_t(x)]) ? 1 : 0;
        return n;
    }

    sysFeatureWords keptWords = sysEnvFeatureWords();
    bool deviceIsUp = false, scenesUp = false, sunAdded = false, menusUp = false, plUp = false;
    cameraView camera;
    zqLight sun;
    std::vector<std::vector<std::uint8_t>> packages;
    std::vector<mnOpd*> layouts;
    std::vector<mnTexHandle*> textures;
    mnInfoWindow* board = nullptr;
};

TEST_F(GlDemoWindow, TheCloseUpShowsItsPlayerInThePanelOverTheMatchView)
{
    ASSERT_NE(info, nullptr);
    dressSides(false);
    sysEnvFeatureWords().qualityMask = sysEnvFeatureWords().enabled = 0xFFFFFFFFu;
    ASSERT_TRUE(deviceIsUp = deviceUp(&gl));
    dsSceneManagerCreate();
    scenesUp = true;
    dsScene* one = dsDisplayFrameStart();
    ASSERT_NE(one, nullptr);
    dsSceneSetClear(&one->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                    float(kSky & 255) / 255.0f, 1.0f);
    // The match's view: from the centre spot along the half-way line, away
    // from where the player stands.
    camera.setEyeTargetUp({0.0f, 1.5f, -30.0f}, {0.0f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
    camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
    camera.setNear(0.5f);
    camera.setFar(100.0f);
    sun.setKind(zqLightKindParallel);
    sun.setDirection({-0.3f, -0.6f, 0.75f});
    sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    zqLightRegistryGet()->add(&sun);
    sunAdded = true;
    zqLightRegistryGet()->setWorldMatrix(camera.getView());
    dsCopyView(cameraStackGet()->view(), camera);

    // The menus and the information board, which makes scene 513.
    mnEnvGet();
    mnRenderListsGet();
    mnRootGet();
    mnDataManagerCreate();
    mnTexManagerCreate();
    menusUp = true;
    ASSERT_TRUE(mnSceneObjectsAdd());
    loadPackage(sysFileIdMenuGameLayouts);
    loadPackage(sysFileIdMenuHudTextures);
    board = new mnInfoWindow();
    for (int i = 0; i < 8 && board->state != 3; ++i)
        board->update();
    ASSERT_TRUE(board->active);
    dsScene* window = dsSceneFind(kDemoWindowScene);
    ASSERT_NE(window, nullptr);

    plManager* pm = plManager::instance();
    plUp = true;
    ASSERT_TRUE(klvtest::eventually([pm] {
        pm->step();
        plDataPump();
        gpuTexJobPump();
        return pm->state == 2;
    }));
    std::vector<std::uint32_t> shut, open;
    float bodyHeight = 0.0f;
    {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        ASSERT_TRUE(match.setUp());
        game::Player* p = match.manager->getPlayerRef(kSlot);
        ASSERT_NE(p, nullptr);
        const auto work = [](game::Player* q) -> plWork* {
            return q != nullptr && q->anime != nullptr ? dynamic_cast<plWork*>(q->anime->model) : nullptr;
        };
        EXPECT_TRUE(klvtest::eventually([&] {
            plManager::instance()->step();
            plDataPump();
            plStrJobPump();
            gpuTexJobPump();
            plWork* w = work(p);
            return w != nullptr && p->anime->isReady() && w->isLoaded();
        }));
        // Only the close-up's player is drawn, 20 m to the side of the
        // match view, facing it.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* q = match.manager->getPlayerRef(slot);
            if (q != nullptr && q->anime != nullptr && q->anime->model != nullptr)
                q->anime->model->visible = 0;
        }
        if (game::RefereeManager* r = match.manager->referees)
            for (game::Official* o : std::initializer_list<game::Official*>{r->referee, r->linesmen[0], r->linesmen[1], r->fourthOfficial})
                if (o != nullptr && o->body != nullptr && o->body->anime != nullptr && o->body->anime->model != nullptr)
                    o->body->anime->model->visible = 0;
        plWork* w = work(p);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->sceneModel(), nullptr);
        ASSERT_NE(w->data, nullptr);
        bodyHeight = float(w->data->height);
        p->st.pos[0] = 20.0f * 256.0f;
        p->st.pos[1] = 0.0f;
        p->st.pos[2] = -10.0f * 256.0f;
        w->visible = 1;
        mdlSetPosition(w, {p->st.pos[0], 0.0f, p->st.pos[2], 1.0f});
        mdlSetFacing(w, 0xC000);
        if (anmSkeleton* k = w->bodySkeleton())
            k->updateAll();

        shut = draw(3);
        // The close-up on him, stepped until its camera work has framed him.
        auto* dm = dynamic_cast<demoManager*>(match.manager);
        ASSERT_NE(dm, nullptr);
        auto* dw = dynamic_cast<demoWindow*>(dm->demoWindow);
        ASSERT_NE(dw, nullptr);
        dw->subject = std::uint8_t(kSlot);
        sysActorMessage m;
        m.code = 0x300002B;
        dw->handleMessage(&m);
        ASSERT_EQ(window->enabled, 1);
        for (int i = 0; i < 10; ++i) {
            m.code = 0x300002C;
            dw->handleMessage(&m);
        }
        open = draw(3);
        m.code = 0x300002D;
        dw->handleMessage(&m);
        match.end();
    }
    ASSERT_EQ(open.size(), std::size_t(kWidth) * kHeight);
    // The frame with the window open for a person to look at (binary PPM).
    glscene::keepFrames({&open});
    ASSERT_EQ(shut.size(), open.size());
    // The panel on this 4:3 screen of 256 x 192: its layout rectangle (x
    // 300..620, y 140..320 of 1280 x 720 from the middle) with its right
    // edge moved in to 3/4 as a 4:3 display does (x 145..465), a layout
    // pixel 192 / 720 screen pixels.
    const float k = float(kHeight) / 720.0f;
    const float right = float(klvtools::kOverlayScenePanelRight) * 3.0f / 4.0f;
    const int left = int(float(kWidth) / 2.0f + (right - float(klvtools::kOverlayScenePanelWidth)) * k);
    const int top = int(float(kHeight) / 2.0f + float(klvtools::kOverlayScenePanelTop) * k);
    const int w = int(float(klvtools::kOverlayScenePanelWidth) * k), h = int(float(klvtools::kOverlayScenePanelHeight) * k);
    ASSERT_EQ(left, 166);
    ASSERT_EQ(top, 133);
    // Shut: no red anywhere. Open: his shirt in the panel, and only there.
    EXPECT_EQ(count(shut, 0, 0, int(kWidth), int(kHeight)), 0);
    EXPECT_GT(count(open, left + 1, top + 1, w - 2, h - 2), 12);
    EXPECT_EQ(count(open, 0, 0, int(kWidth), top - 1), 0);
    EXPECT_EQ(count(open, 0, 0, left - 1, int(kHeight)), 0);
    // Lit from the sun as the window's camera sees it: most of his shirt is
    // on its sunlit side.
    EXPECT_GT(2 * count(open, left + 1, top + 1, w - 2, h - 2, litRed), count(open, left + 1, top + 1, w - 2, h - 2));
    // Head to feet inside the panel, with empty rows above and below him,
    // and as tall as his body height makes him in a frame of 230 to 300 cm
    // (the panel's 48 rows are the picture's; two rows of give for the edges).
    int first = -1, last = -1;
    for (int y = top + 1; y < top + h - 1; ++y)
        if (count(open, left + 1, y, w - 2, 1, drawn) > 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    ASSERT_GE(first, 0);
    EXPECT_GT(first, top + 1) << "his head is cut off";
    EXPECT_LT(last, top + h - 2) << "his feet are cut off";
    ASSERT_GT(bodyHeight, 0.0f);
    EXPECT_GE(float(last - first + 1), float(h) * bodyHeight / 300.0f - 2.0f);
    EXPECT_LE(float(last - first + 1), float(h) * bodyHeight / 230.0f + 2.0f);
}
