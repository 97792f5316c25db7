// The ground pieces under a player on stadium 1's pitch, on the GL backend:
// the blob shadow with the player-model manager's shadow texture of kind 0
// and the light-pass model of the manager's light model, as the model
// assembly makes them. The pitch may only darken, inside the blob's round
// shape and by at most the blob's alpha (192 of 255): no white quad, no
// coloured rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/pm/plData.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSubModel.h"
#include "zq/gpuTex.h"

namespace {

using glscene::Picture;

class GlPlayerShadow : public glscene::GlStadiumFixture {};

int channel(std::uint32_t c, int k) { return int((c >> (8 * k)) & 255u); }

TEST_F(GlPlayerShadow, TheGroundPiecesUnderAPlayerOnlyDarkenThePitchInARoundBlob)
{
    dsScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    // The wide copy carries the ground pieces, as the draw router turns it
    // on for a match.
    scene->effects.enableEffect(kDsWideCopy, true);
    constexpr float kX = 6.0f, kZ = 4.0f;
    look({kX, 0.0f, kZ}, {kX, 9.0f, kZ - 9.0f}, 0.7f, 0.5f, 500.0f);
    ASSERT_NE(buildStadium(), nullptr);
    plManager* pm = plManager::instance();
    ASSERT_TRUE(klvtest::eventually([pm] {
        pm->step();
        plDataPump();
        gpuTexJobPump();
        return pm->state == 2;
    }));
    gpuTex* texture = pm->readyTexture(1);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(pm->model(6), nullptr);

    const Picture without = draw(2);
    auto* light = new pmModelKind4(pm->model(6));
    auto* blob = new dsBlobShadow(pm->model(6), &texture->deviceTexture, 1.0f, -1);
    zqMatrix place;
    zqMatrixIdentity(&place);
    place.m[3][0] = kX;
    place.m[3][2] = kZ;
    light->setWorld(place);
    light->position = {kX, 0.0f, kZ};
    blob->world = place;
    blob->position = {kX, 0.0f, kZ};
    const Picture with = draw(2);
    light->dead = 1;
    blob->dead = 1;
    draw(1);
    keep({&without, &with});
    ASSERT_EQ(with.size(), without.size());

    // The centre is clearly darker, still the pitch's hue, and no darker
    // than the blob's strongest alpha allows.
    const auto centre = pixel({kX, 0.0f, kZ});
    const std::uint32_t c = at(with, centre), w = at(without, centre);
    SCOPED_TRACE(testing::Message() << std::hex << "centre " << c << " pitch " << w);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(channel(c, k) * 10, channel(w, k) * 6 + 10) << "channel " << k;
        EXPECT_GE(channel(c, k) + 3, channel(w, k) * 63 / 255) << "channel " << k;
    }
    EXPECT_GT(channel(c, 1), channel(c, 2));
    EXPECT_GT(channel(c, 1), channel(c, 0));
    // Beyond the blob's circle (a corner of its square, and 1.5 m away)
    // the pitch is untouched.
    for (const zqVec3 p : {zqVec3{kX + 0.9f, 0.0f, kZ + 0.9f}, zqVec3{kX - 0.9f, 0.0f, kZ - 0.9f},
                           zqVec3{kX + 1.5f, 0.0f, kZ}, zqVec3{kX, 0.0f, kZ - 1.5f}}) {
        const auto q = pixel(p);
        EXPECT_EQ(at(with, q), at(without, q)) << p.x << " " << p.z;
    }
    // Nowhere does a piece brighten the picture or leave white.
    int brighter = 0, white = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            brighter += channel(with[i], k) > channel(without[i], k) + 2 ? 1 : 0;
        white += (with[i] & 0xFFFFFFu) == 0xFFFFFFu && (without[i] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    }
    EXPECT_EQ(brighter, 0);
    EXPECT_EQ(white, 0);

    plManager::destroy();
    plDataDropPreloads();
    klvtest::eventually([] {
        plDataPump();
        return plDataReleasedCount() == 0;
    });
}

}  // namespace
