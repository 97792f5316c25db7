// Stadium 1 of the default data set on the GL backend (Mesa's software
// renderer on an X server of the test's own): built by the stadium manager
// over frames, drawn in display scene 1 and read back where the projection
// puts the pitch, the far stand, the roof and the boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjBalloon.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"

namespace {

using glscene::kHeight;
using glscene::kWidth;

constexpr std::uint32_t kSky = 0x2A4A80u;

class GlStadium : public glscene::GlStadiumFixture {
protected:
    // Stadium 1 as a match's loading has it made, through the draw-request
    // actor (made here): the set-up record, the build and the readiness
    // query; null when it never answers ready.
    stManager* buildThroughRouter()
    {
        dsRouterMake();
        routerMade = true;
        stadium = new stManager();
        sysActor* router = dsRouterGet();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, router);
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, router);
        const bool ready = klvtest::eventually([this, router] {
            stadium->update();
            gpuTexJobPump();
            stAnswerRequest question(kStCmdIsReady);
            sysActorPostMessage(&question, router);
            return question.answer == 1;
        });
        return ready ? stadium : nullptr;
    }
    // Its release, also through the actor, until it answers released.
    bool releaseThroughRouter()
    {
        sysActor* router = dsRouterGet();
        sysActorMessage release;
        release.code = kStCmdRelease;
        sysActorPostMessage(&release, router);
        const bool released = klvtest::eventually([this, router] {
            stadium->update();
            stAnswerRequest question(kStCmdIsReleased);
            sysActorPostMessage(&question, router);
            return question.answer == 1;
        });
        delete stadium;
        stadium = nullptr;
        return released;
    }
    void TearDown() override
    {
        GlStadiumFixture::TearDown();
        if (routerMade)
            dsRouterFree();
    }

private:
    bool routerMade = false;
};

}  // namespace

TEST_F(GlStadium, StadiumOneStandsAroundThePitch)
{
    ASSERT_NE(startScene(kSky), nullptr);
    // Above the near half of the pitch, looking over it at the far stand
    // (target first, then the eye).
    look({0.0f, 3.0f, 15.0f}, {0.0f, 18.0f, -35.0f}, 0.9f, 1.0f, 500.0f);
    ASSERT_TRUE(holdSymbols());
    const auto empty = draw(1);
    stManager* manager = buildStadium();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->refusedFiles, 0u);
    draw(1);
    const auto full = draw(1);
    ASSERT_EQ(full.size(), std::size_t(kWidth) * kHeight);
    keep({&full});
    // Before the build: sky everywhere.
    EXPECT_EQ(at(empty, pixel({0.0f, 0.0f, 0.0f})), kSky);
    // The pitch, the far stand's top step and the near boards, each where
    // the projection puts it; the sky above the roof.
    for (const zqVec3 p : {zqVec3{0.0f, 0.0f, 0.0f}, zqVec3{0.0f, 5.0f, 46.5f}, zqVec3{-10.0f, 0.5f, 36.9f}})
        EXPECT_NE(at(full, pixel(p)), kSky) << p.x << ", " << p.y << ", " << p.z;
    EXPECT_EQ(at(full, {int(kWidth) / 2, 0}), kSky);
    // The far boards show the banner strip: more than one colour along
    // them.
    std::set<std::uint32_t> boardColours;
    for (float x = -40.0f; x <= 40.0f; x += 1.0f)
        boardColours.insert(at(full, pixel({x, 0.5f, 36.9f})));
    EXPECT_GE(boardColours.size(), 2u);
    // The stand stands out from the pitch in front of it.
    EXPECT_NE(at(full, pixel({0.0f, 5.0f, 46.5f})), at(full, pixel({0.0f, 0.0f, 20.0f})));

    // The roof over the -z stand, 22 m up over its steps, seen from below
    // its front edge.
    look({0.0f, 21.75f, -44.5f}, {0.0f, 10.0f, -30.0f}, 0.9f, 1.0f, 500.0f);
    draw(1);
    const auto roof = draw(1);
    EXPECT_NE(at(roof, pixel({0.0f, 21.75f, -44.5f})), kSky);
    EXPECT_NE(at(roof, pixel({-30.0f, 21.75f, -43.0f})), kSky);

    // From the broadcast side (+z), over the pitch at the -z stand.
    look({0.0f, 3.0f, -15.0f}, {0.0f, 18.0f, 61.0f}, 0.9f, 1.0f, 500.0f);
    draw(1);
    const auto across = draw(1);
    keep({&across}, ".across");
    // The emblem banners behind the far stand: both teams wear emblem 0
    // here (no team file is read), a grey band and field inside a gold
    // ring (250, 220, 60), stretched along the banner so that the ring
    // runs along its top and bottom edges. Nothing else round them
    // is more red than blue: the sky, stands and roof are not.
    for (const float y : {15.0f, 19.5f}) {
        int redOverBlue = -255;
        for (float dy = -2.0f; dy <= 2.0f; dy += 0.125f)
            for (const float x : {-20.0f, 0.0f, 20.0f}) {
                const std::uint32_t v = at(across, pixel({x, y + dy, -71.95f}));
                redOverBlue = std::max(redOverBlue, int((v >> 16) & 255) - int(v & 255));
            }
        EXPECT_GT(redOverBlue, 20) << y;
    }
    EXPECT_TRUE(releaseStadium());
}

// What a match's loading does, through the draw-request actor: the set-up
// record, the build and the readiness query; then the per-frame draw
// setting 0x2040001 hides the stadium (flag 2: no stand pixels read back)
// and shows it again (flag 1).
TEST_F(GlStadium, TheStadiumCommandsBuildHideAndShowIt)
{
    ASSERT_NE(startScene(kSky), nullptr);
    look({0.0f, 3.0f, 15.0f}, {0.0f, 18.0f, -35.0f}, 0.9f, 1.0f, 500.0f);
    stManager* manager = buildThroughRouter();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->refusedFiles, 0u);
    sysActor* router = dsRouterGet();
    // A frame with the draw setting sent before it, as the match sends its
    // settings every frame.
    auto drawWith = [&](std::uint8_t flags) {
        if (flags != 0) {
            stDrawFlagsRequest r;
            r.flags = flags;
            sysActorPostMessage(&r, router);
        }
        return draw(1);
    };
    // The far stand's steps and the pitch in front of them.
    const zqVec3 stand[3] = {{0.0f, 5.0f, 46.5f}, {-20.0f, 3.0f, 43.5f}, {20.0f, 1.0f, 41.0f}};
    drawWith(0);
    const auto shown = drawWith(0);
    ASSERT_EQ(shown.size(), std::size_t(kWidth) * kHeight);
    for (const zqVec3& p : stand)
        EXPECT_NE(at(shown, pixel(p)), kSky) << p.x;
    drawWith(2);
    const auto hidden = drawWith(2);
    EXPECT_EQ(manager->scenesOn, 0);
    // Nothing of the stadium is drawn: where the stand was, the frame
    // is what it is where the sky was.
    const std::uint32_t empty = at(hidden, {int(kWidth) / 2, 0});
    EXPECT_EQ(at(shown, {int(kWidth) / 2, 0}), kSky);
    for (const zqVec3& p : stand)
        EXPECT_EQ(at(hidden, pixel(p)), empty) << p.x;
    EXPECT_EQ(at(hidden, pixel({0.0f, 0.0f, 20.0f})), empty);
    drawWith(1);
    const auto again = drawWith(1);
    EXPECT_EQ(manager->scenesOn, 1);
    for (const zqVec3& p : stand)
        EXPECT_NE(at(again, pixel(p)), kSky) << p.x;

    EXPECT_TRUE(releaseThroughRouter());
}

// The stadium objects' batches on GL: stadium 1 built through the
// draw-request actor, then the offside line switched on red over the pitch
// (seen from straight above) and corner flag 0 seen from a metre away. Each
// must reach the device drawn so that it shows: the corner flag changes the
// pixels where it projects, and nothing there once it is switched off.
TEST_F(GlStadium, TheOffsideLineAndACornerFlagGivePixels)
{
    ASSERT_NE(startScene(kSky), nullptr);
    auto aim = [this](zqVec3 target, zqVec3 eye, zqVec3 up) { look(target, eye, 0.9f, 0.1f, 500.0f, up); };
    aim({0.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 20.0f}, {0.0f, 1.0f, 0.0f});
    stManager* manager = buildThroughRouter();
    ASSERT_NE(manager, nullptr);
    sysActor* router = dsRouterGet();

    // The offside line at x = 10 m (2,560 in 1/256 m), pure red with the
    // line's alpha 120, seen from 0.6 m above it. Its band must reach the
    // device as a strip of two triangles of 12-byte vertices drawn in its
    // colour (vertex register 22: red 1.0, alpha 120/255), blended by its
    // alpha over the picture and tested less-or-equal against the depth:
    // then it shows wherever nothing nearer covers it.
    aim({10.0f, 0.0f, -0.001f}, {10.0f, 0.6f, 0.0f}, {0.0f, 0.0f, -1.0f});
    auto offside = [&](std::uint8_t flags) {
        stOffsideRequest r;
        r.flags = flags;
        r.colour = 0x0000FFu;
        r.position = 2560.0f;
        sysActorPostMessage(&r, router);
    };
    offside(4 | 8);
    offside(1);
    draw(1);
    gl.noted.clear();
    draw(1);
    const auto band = std::find(gl.noted.begin(), gl.noted.end(), "DrawPrimitiveUP 5 2 12");
    ASSERT_NE(band, gl.noted.end());
    auto lastBefore = [&](const std::string& head) {
        for (auto it = band; it != gl.noted.begin();) {
            --it;
            if (it->rfind(head, 0) == 0)
                return it->substr(head.size());
        }
        return std::string("(never)");
    };
    EXPECT_EQ(lastBefore("SetVertexShaderConstantF 22 "), "1 0 0 0.470588");
    EXPECT_EQ(lastBefore("SetRenderState 27 "), "1");  // blending on
    EXPECT_EQ(lastBefore("SetRenderState 19 "), "5");  // source alpha
    EXPECT_EQ(lastBefore("SetRenderState 20 "), "6");  // inverse source alpha
    EXPECT_EQ(lastBefore("SetRenderState 23 "), "4");  // less or equal
    offside(2);
    draw(1);
    gl.noted.clear();
    draw(1);
    EXPECT_EQ(std::find(gl.noted.begin(), gl.noted.end(), "DrawPrimitiveUP 5 2 12"), gl.noted.end());

    // Corner flag 0 at (-52.54, 0, -33.98): its pole rises 1.5625 m and
    // the flag (0.39 m square) hangs from the top towards -x. Seen from
    // 1.2 m in front; switched off by its valid byte (kind 0, corner 0).
    aim({-52.74f, 1.37f, -33.98f}, {-52.74f, 1.37f, -32.78f}, {0.0f, 1.0f, 0.0f});
    auto corner = [&](std::uint8_t value) {
        stCornerFlagRequest r;
        r.kind = 0;
        r.value = value;
        sysActorPostMessage(&r, router);
    };
    corner(0);
    draw(1);
    const auto without = draw(1);
    corner(1);
    draw(1);
    const auto with = draw(1);
    const zqVec3 flagPoints[2] = {{-52.74f, 1.37f, -33.98f}, {-52.64f, 1.45f, -33.98f}};
    for (const zqVec3& p : flagPoints)
        EXPECT_NE(at(with, pixel(p)), at(without, pixel(p))) << p.x << ", " << p.y;
    const zqVec3 pole{-52.5390625f, 1.0f, -33.984375f};
    EXPECT_NE(at(with, pixel(pole)), at(without, pixel(pole)));

    EXPECT_TRUE(releaseThroughRouter());
}

// Stadium 1 by day, looking up at the sun: its disc (texture 15001's
// upper-left quarter, added to the sky) makes the centre of the picture
// brighter than the sky in every channel, and the floodlights' glow shows
// at a lamp's place when looking at the tower.
TEST_F(GlStadium, TheSunAndAFloodlightShine)
{
    ASSERT_NE(startScene(kSky), nullptr);
    auto aim = [this](zqVec3 target, zqVec3 eye) { look(target, eye, 0.9f, 1.0f, 500.0f); };
    const zqVec3 eye{0.0f, 10.0f, 0.0f};
    aim({eye.x + 101.52f, eye.y + 173.52f, eye.z + 162.72f}, eye);
    stManager* manager = buildThroughRouter();
    ASSERT_NE(manager, nullptr);
    auto brighter = [](std::uint32_t v, std::uint32_t than, int by) {
        for (int shift : {16, 8, 0})
            if (int((v >> shift) & 255) < int((than >> shift) & 255) + by)
                return false;
        return true;
    };
    draw(1);
    const auto sky = draw(1);
    EXPECT_TRUE(brighter(at(sky, {int(kWidth) / 2, int(kHeight) / 2}), kSky, 40))
        << std::hex << at(sky, {int(kWidth) / 2, int(kHeight) / 2});
    // Hidden by its kind: the sky again.
    manager->core->objectSet->hide(kStObjSun | kStObjSunEffect);
    draw(1);
    EXPECT_EQ(at(draw(1), {int(kWidth) / 2, int(kHeight) / 2}), kSky);

    // The lamp at (62, 30, 43) seen from the pitch, the sun hidden.
    aim({62.0f, 30.0f, 43.0f}, {30.0f, 20.0f, 0.0f});
    draw(1);
    draw(1);
    const auto lit = draw(1);
    manager->core->objectSet->hide(kStObjStandLight);
    draw(1);
    const auto dark = draw(1);
    const auto lamp = pixel({62.0f, 30.0f, 43.0f});
    EXPECT_TRUE(brighter(at(lit, lamp), at(dark, lamp), 30)) << std::hex << at(lit, lamp) << " " << at(dark, lamp);

    EXPECT_TRUE(releaseThroughRouter());
}

// Stadium 1's balloons: shown once, they are released above the pitch;
// looking at a large one, its pixels are the balloon atlas' colours and go
// when the kind is hidden again.
TEST_F(GlStadium, BalloonsRiseOnceShown)
{
    ASSERT_NE(startScene(kSky), nullptr);
    auto aim = [this](zqVec3 target, zqVec3 eye) { look(target, eye, 0.9f, 1.0f, 500.0f); };
    aim({0.0f, 10.0f, 10.0f}, {0.0f, 5.0f, -25.0f});
    stManager* manager = buildThroughRouter();
    ASSERT_NE(manager, nullptr);
    stObjEntry* set = manager->core->objectSet;
    stObjBalloon* balloons = stObjBalloon::instance;
    ASSERT_NE(balloons, nullptr);
    // Everything else that moves or glows is hidden.
    set->hide(kStObjSun | kStObjSunEffect | kStObjStandLight | kStObjCornerFlag);
    set->show(kStObjBalloon);
    draw(1);
    ASSERT_EQ(balloons->launched, 1);
    // A large balloon of group 1, high above the pitch by now.
    const zqVec3 b = balloons->groups[1].balloons[190].position;
    EXPECT_GT(b.y, 3.0f);
    aim(b, {b.x, b.y - 2.0f, b.z - 12.0f});
    draw(1);
    const auto shown = draw(1);
    const zqVec3 now = balloons->groups[1].balloons[190].position;
    set->hide(kStObjBalloon);
    draw(1);
    const auto gone = draw(1);
    // Around the balloon's place: balloon colours (one channel well
    // above the others, as the atlas' red, yellow and blue) where there
    // were none.
    const auto centre = pixel(now);
    auto coloured = [](std::uint32_t v) {
        const int r = int((v >> 16) & 255), g = int((v >> 8) & 255), bl = int(v & 255);
        return std::max({r, g, bl}) - std::min({r, g, bl}) > 100;
    };
    int appeared = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            const std::array<int, 2> p{centre[0] + dx, centre[1] + dy};
            if (coloured(at(shown, p)) && !coloured(at(gone, p)))
                ++appeared;
        }
    EXPECT_GT(appeared, 40);

    EXPECT_TRUE(releaseThroughRouter());
}
