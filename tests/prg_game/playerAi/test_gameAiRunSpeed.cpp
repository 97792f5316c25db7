// The wanted speed of a computer runner: walking pace for the low
// urgencies, the average toward top speed for the high ones, top speed at
// once with the dash bit, and never below the walking pace.
#include <gtest/gtest.h>

#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"

TEST(AiRunSpeed, WantedSpeedByUrgencyDashAndSlowdown)
{
    struct Case {
        std::uint8_t urgency, reduction;
        bool dash;
        std::int32_t before, after;
    } cases[] = {
        {0, 10, false, 6000, 4864},  // walking: the floor at once
        {1, 10, false, 6000, 4864},
        {6, 10, false, 4864, 5572},  // halfway toward 6400 - 120
        {6, 10, false, 5572, 5926},
        {7, 10, true, 4864, 6280},   // the dash goes straight to top speed
        {6, 200, true, 6000, 4864},  // a top speed of 4000 still walks at 4864
        {4, 0, false, 4864, 5632},   // 20 m away on x: 20 * 256 / 22 * 100 capped at 6400, averaged
    };
    for (const Case& c : cases) {
        game::TeamPlayer p(0, 0, nullptr);
        p.st.action = 7;
        p.st.speedPenalty = c.reduction;
        p.st.pos[0] = 0.0f;
        p.st.pos[2] = 0.0f;
        p.st.targetX = 5120.0f;
        p.st.targetZ = 0.0f;
        p.st.stickInput = c.dash ? 0x800u : 0u;
        p.aiRecord.urgency() = c.urgency;
        plrun::targetSpeed(p) = c.before;
        plAiSetRunSpeed(&p, p.st.targetX, p.st.targetZ);
        EXPECT_EQ(plrun::targetSpeed(p), c.after) << int(c.urgency) << " " << int(c.reduction) << " " << c.dash;
        // 20 m at the wanted speed, 256 units a frame per unit of speed.
        EXPECT_EQ(p.aiFramesToTarget, static_cast<std::int32_t>(5120.0f / (static_cast<float>(c.after) / 256.0f)));
    }
    // Any other action: nothing.
    game::TeamPlayer q(0, 0, nullptr);
    q.st.action = 0;
    plrun::targetSpeed(q) = 1234;
    plAiSetRunSpeed(&q, 100.0f, 100.0f);
    EXPECT_EQ(plrun::targetSpeed(q), 1234);
}
