// A choreographed goal celebration on the GL backend (Mesa's software
// renderer on an X server of the test's own): the standing match's goal
// scene with pattern 48 forced in, its players' models loaded in the two
// sides' kits; once the four performers have taken their places, each
// stands at the offset his motion's placement record gives around the
// scorer, and the frame read back at each one's chest shows the scorer's
// side's kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gl_scene/glMatchKits.h"
#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqLight.h"

namespace {

using namespace glscene;

constexpr std::uint32_t kScorer = 5;
constexpr std::uint8_t kPattern = 48;

// What one performer was found doing once the group stood.
struct Performer {
    std::uint32_t slot = 0;
    float x = 0.0f, z = 0.0f;          // where he stands
    float wantX = 0.0f, wantZ = 0.0f;  // his record's offset around the scorer
    std::uint16_t facing = 0, wantFacing = 0;
    int red = 0;                       // red kit pixels around his chest
};

}  // namespace

class GlChoreography : public glscene::GlMatchKits {
protected:
    void TearDown() override
    {
        if (opened)
            gametest::setFrameRate(60);
        GlMatchKits::TearDown();
    }

    cameraView camera;
};

TEST_F(GlChoreography, PatternFortyEightsFourPerformersStandAtTheirRecordOffsetsAroundTheScorer)
{
    ASSERT_NE(info, nullptr);
    dressSides(false);
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    glscene::clearTo(scene, kSky);
    zqLight sun;
    // Everything the picture needed goes again however the test ends.
    struct Cleanup {
        zqLight* sun;
        ~Cleanup()
        {
            glscene::takeDownDrawing(sun);
        }
    } cleanup{&sun};
    // From above, toward the camera's side of the group.
    glscene::addSun(&sun, {0.4f, -0.8f, 0.2f});

    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pm->step();
        plDataPump();
        gpuTexJobPump();
        return pm->state == 2;
    }));

    std::vector<Performer> performers;
    std::vector<std::uint32_t> picture;
    std::string trace;
    std::uint8_t members = 0;
    int redAside = 0;
    {
        gametest::setFrameRate(30);
        gametest::SpreadMatch m;
        ASSERT_TRUE(m.start());
        auto* d = static_cast<demoManager*>(m.match.manager);
        const auto work = [&m](std::uint32_t slot) -> plWork* {
            game::Player* p = m.player(slot);
            return p != nullptr && p->anime != nullptr ? dynamic_cast<plWork*>(p->anime->model) : nullptr;
        };
        // Every player's model in.
        EXPECT_TRUE(klvtest::eventually([&] {
            plManager::instance()->step();
            plDataPump();
            plStrJobPump();
            gpuTexJobPump();
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                plWork* w = work(slot);
                if (w == nullptr || !m.player(slot)->anime->isReady() || !w->isLoaded())
                    return false;
            }
            return true;
        }));
        if (game::RefereeManager* r = m.match.manager->referees) {
            for (game::Official* o : std::initializer_list<game::Official*>{r->referee, r->linesmen[0], r->linesmen[1], r->fourthOfficial})
                if (o != nullptr && o->body != nullptr && o->body->anime != nullptr && o->body->anime->model != nullptr)
                    o->body->anime->model->visible = 0;
        }

        // The goal scene with the scorer before the goal, pattern 48 put in
        // once the scene has chosen its own.
        m.at(kScorer, 9000.0f, 0.0f);
        // His team-mates near enough to run in and join him.
        const float near[6][2] = {{7000.0f, -1500.0f}, {7200.0f, 1500.0f}, {6500.0f, 0.0f},
                                  {6000.0f, -2500.0f}, {6000.0f, 2500.0f}, {5500.0f, 1000.0f}};
        for (std::uint32_t i = 0; i < 6; ++i)
            m.at(6 + i, near[i][0], near[i][1]);
        gameSetPhase(d, 5);
        d->state.events.mask[0] = 1u;
        d->state.events.mask[1] = 0;
        d->subPhase = 0;
        d->mayJudge();
        ASSERT_EQ(d->currentKind, 0);
        d->focusSlot = kScorer;
        bool forced = false, started = false, standing = false;
        for (int frame = 0; frame < 900 && !standing; ++frame) {
            if (!forced && d->phaseWork[0] >= 1) {
                demoGoalScene& g = d->goalScene;
                g.pattern = g.patternCopy = kPattern;
                g.archiveIndex = kDemoNoArchive;
                demoCelebrationGroup().clear();
                demoPatternSetUp(g, 3);
                demoCelebrationTarget(g);
                for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                    game::Player* pl = d->getPlayerRef(slot);
                    if (pl != nullptr && pl->st.action == 51)
                        pl->st.subState = 0;
                }
                forced = true;
            }
            // Once the scorer is at his place: three team-mates came in
            // (approach class 3, whose performers all start in place), and
            // he goes straight to the choreography's start.
            if (forced && !started && m.player(kScorer)->st.action == 51 && m.player(kScorer)->st.subState == 79) {
                demoCelebrationGroup().approachClass = 3;
                m.player(kScorer)->st.subState = 118;
                started = true;
            }
            m.match.frame();
            if (d->currentKind != 0 || d->phaseWork[0] >= 3)
                break;
            // The group stands once every performer plays his own motion
            // (sub-state 120) after his start.
            const game::demoChoreographyRecord& c = game::demoChoreography();
            if (c.state != 1 || d->goalScene.pattern != kPattern)
                continue;
            members = 0;
            bool all = true;
            for (std::uint8_t k = 1; k < 7; ++k) {
                if (c.members[k] == 0)
                    continue;
                ++members;
                game::Player* p = d->teams[0] != nullptr && c.members[k] < kGameSquadSize ? d->teams[0]->players[c.members[k]] : nullptr;
                all = all && p != nullptr && p->st.action == 51 && p->st.subState == 120;
            }
            standing = members > 0 && all;
        }
        ASSERT_TRUE(forced);
        ASSERT_TRUE(standing) << "the choreography never stood: state " << int(game::demoChoreography().state)
                              << ", pattern " << int(d->goalScene.pattern) << ", members " << int(members);

        const game::Player* f = m.player(kScorer);
        const game::demoChoreographyRecord& c = game::demoChoreography();
        std::uint8_t cls = 0;
        for (std::uint8_t k = 1; k < 7; ++k) {
            if (c.members[k] == 0)
                continue;
            game::Player* p = d->teams[0]->players[c.members[k]];
            Performer one;
            one.slot = p->st.playerId;
            one.x = p->st.pos[0];
            one.z = p->st.pos[2];
            // His motion is the member table's k-th of the approach class
            // the scene chose: find the class whose k-th motion he plays.
            for (std::uint8_t a = 1; a <= 3; ++a)
                if (game::demoChoreographyMotion(kPattern, a, k, nullptr) == p->anime->f.motionId)
                    cls = a;
            game::demoPlacement r;
            const std::int32_t motion = game::demoChoreographyMotion(kPattern, cls, k, nullptr);
            EXPECT_TRUE(game::demoPlacementRecord(motion, 0, &r)) << "motion " << motion;
            // The record's offset, metres x 100 to the side (negated for a
            // mirrored group) and forward, turned with the scorer's facing:
            // facing a points along (cos a, -sin a), his side a quarter
            // turn on.
            const float a = float(f->st.facing) * 6.2831853f / 65536.0f;
            const float side = (c.mirror != 0 ? -r.x : r.x) * 100.0f, forward = r.z * 100.0f;
            one.wantX = f->st.pos[0] + forward * std::cos(a) - side * std::sin(a);
            one.wantZ = f->st.pos[2] - forward * std::sin(a) - side * std::cos(a);
            // Facing the record's angle off the group's leader.
            const std::int32_t turn = std::int32_t(float(r.angle) * 65536.0f / 360.0f);
            one.facing = p->st.facing;
            one.wantFacing = std::uint16_t(c.mirror != 0 ? c.leaderFacing - turn : c.leaderFacing + turn);
            performers.push_back(one);
        }
        trace = "class " + std::to_string(cls) + ", scorer at " + std::to_string(f->st.pos[0]) + ", " +
                std::to_string(f->st.pos[2]);

        // Seen from above and behind the goal line the group faces, the
        // camera over the scorer's shoulder.
        const float fx = f->st.pos[0] / 256.0f, fz = f->st.pos[2] / 256.0f;
        camera.setEyeTargetUp({fx, 1.0f, fz}, {fx - 6.0f, 4.0f, fz}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.5f);
        camera.setFar(200.0f);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (plWork* w = work(slot))
                if (anmSkeleton* k = w->bodySkeleton())
                    k->updateAll();
        dsSceneManager* sm = dsSceneManagerGet();
        for (int i = 0; i < 2; ++i) {
            sm->beginFrame();
            sm->drawFrame(false);
            sm->updatedThisFrame = 0;
            gpuTexJobPump();
        }
        picture = backBufferPixels(gl);
        glscene::keepFrames({&picture});
        Performer lead;
        lead.slot = kScorer;
        lead.x = lead.wantX = f->st.pos[0];
        lead.z = lead.wantZ = f->st.pos[2];
        lead.facing = lead.wantFacing = f->st.facing;
        performers.push_back(lead);
        for (Performer& one : performers) {
            const std::array<int, 2> chest = pixelOf(camera, {one.x / 256.0f, 1.2f, one.z / 256.0f});
            for (int y = chest[1] - 3; y <= chest[1] + 3; ++y)
                for (int x = chest[0] - 3; x <= chest[0] + 3; ++x) {
                    if (x < 0 || y < 0 || x >= int(kWidth) || y >= int(kHeight))
                        continue;
                    const std::uint32_t c = picture[std::size_t(y) * kWidth + std::size_t(x)];
                    const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), bl = int(c & 255);
                    one.red += r >= 60 && r > 2 * g && r > 2 * bl ? 1 : 0;
                }
        }
        // Beside the group, 3 m to the scorer's side, nobody stands.
        const std::array<int, 2> aside = pixelOf(camera, {fx, 1.2f, fz - 3.0f});
        for (int y = aside[1] - 3; y <= aside[1] + 3; ++y)
            for (int x = aside[0] - 3; x <= aside[0] + 3; ++x)
                if (x >= 0 && y >= 0 && x < int(kWidth) && y < int(kHeight)) {
                    const std::uint32_t c = picture[std::size_t(y) * kWidth + std::size_t(x)];
                    const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), bl = int(c & 255);
                    redAside += r >= 60 && r > 2 * g && r > 2 * bl ? 1 : 0;
                }
        m.match.end();
    }
    // The scorer and his three performers, each at his record's offset (to
    // the centimetre) and drawn in the scorer's side's red.
    ASSERT_EQ(performers.size(), 4u) << trace;
    for (const Performer& one : performers) {
        SCOPED_TRACE(testing::Message() << "slot " << one.slot << " " << trace);
        EXPECT_NEAR(one.x, one.wantX, 2.56f);
        EXPECT_NEAR(one.z, one.wantZ, 2.56f);
        EXPECT_NEAR(int(std::int16_t(one.facing - one.wantFacing)), 0, 2);
        EXPECT_GE(one.red, 6) << "of the 49 pixels around his chest";
    }
    EXPECT_EQ(redAside, 0);
}
