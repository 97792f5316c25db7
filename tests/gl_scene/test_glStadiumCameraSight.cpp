// What the match camera's fixed positions see of stadium 1 on the GL
// backend: from each of the 43 points around the pitch, with the draw
// camera's near and far planes, a look at a spot of the pitch must show
// the grass there, not a board, a roof, a banner or the big screen that
// stands in the way. The spots lie off the pitch's lines, all over it and
// along its edges, where close shots of the players are taken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gl_scene/glStadiumFixture.h"
#include "prg/game/camera/gameCameraView.h"

namespace {

using glscene::kHeight;
using glscene::kWidth;

constexpr std::uint32_t kSky = 0x2A4A80u;

class GlStadiumCameraSight : public glscene::GlStadiumFixture {};

// The grass of the pitch, lit or in a stripe's shade: clearly green.
bool grass(std::uint32_t c)
{
    const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
    return g > r + 20 && g > b + 20;
}

// Whether the line from the eye to a point of the pitch passes through one
// of the goals (its frame and net, about 2 m deep behind the line, 7.32 m
// wide and 2.44 m high): a view through a goal is a view of the goal.
bool throughAGoal(const zqVec3& eye, const zqVec3& p)
{
    for (int k = 0; k <= 200; ++k) {
        const float t = float(k) / 200.0f;
        const float x = eye.x + (p.x - eye.x) * t, y = eye.y + (p.y - eye.y) * t, z = eye.z + (p.z - eye.z) * t;
        if (std::abs(x) >= 52.0f && std::abs(x) <= 55.5f && std::abs(z) <= 4.2f && y <= 2.8f)
            return true;
    }
    return false;
}

TEST_F(GlStadiumCameraSight, EveryFixedCameraSeesThePitchPastTheStadium)
{
    ASSERT_NE(startScene(kSky), nullptr);
    look({0.0f, 0.0f, 0.0f}, {0.0f, 18.0f, 61.0f}, 0.5f, 0.977f, 312.5f);
    ASSERT_TRUE(holdSymbols());
    ASSERT_NE(buildStadium(), nullptr);

    // Spots of the pitch (metres, on the ground), clear of its markings:
    // across it, a metre inside each touch line, and inside the goal lines
    // beside the penalty areas.
    std::vector<zqVec3> spots;
    for (const float x : {-44.0f, -12.0f, 12.0f, 44.0f})
        for (const float z : {-33.0f, 0.0f, 33.0f})
            spots.push_back({x, 0.0f, z});
    for (const float x : {-51.5f, 51.5f})
        for (const float z : {-28.0f, 28.0f})
            spots.push_back({x, 0.0f, z});

    std::string blocked;
    int looked = 0;
    for (int i = 0; i < gameCameraPosition::kCount; ++i) {
        const gameCameraPosition::Entry* e = gameCameraPosition::getEntry(i);
        ASSERT_NE(e, nullptr);
        // The table's point in metres, height upward.
        const zqVec3 eye{e->x / 256.0f, -e->y / 256.0f, e->z / 256.0f};
        int missed = 0;
        std::string first;
        for (const zqVec3& p : spots) {
            if (throughAGoal(eye, p))
                continue;
            look(p, eye, 0.5f, 0.977f, 312.5f);
            const auto picture = draw(1);
            ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
            const auto c = pixel(p);
            ++looked;
            if (!grass(at(picture, c))) {
                if (missed++ == 0) {
                    char buf[96];
                    std::snprintf(buf, sizeof buf, " (first at %.1f, %.1f: %06x)", double(p.x), double(p.z),
                                  unsigned(at(picture, c)));
                    first = buf;
                    keep({&picture}, ("." + std::to_string(i)).c_str());
                }
            }
        }
        if (missed > 0)
            blocked += " position " + std::to_string(i) + ": " + std::to_string(missed) + " spots" + first + ";";
    }
    EXPECT_TRUE(blocked.empty()) << "a stadium piece stands between these cameras and the pitch:" << blocked;
    // The goals hide few of the spots.
    EXPECT_GT(looked, gameCameraPosition::kCount * 14);
}

}  // namespace
