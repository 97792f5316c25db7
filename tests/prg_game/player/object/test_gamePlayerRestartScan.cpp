// Whom the control scan hands to a controller at a free kick of the foul
// decision (restart kind 5).
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

class RestartScan : public gametest::StartedMatch {};

// A person's cursor (pad 2, pad record 6) holds slot 5. The cursors are
// scanned for every player but the side's two named restart players, and
// for those too once the match option byte is set; a scanned player takes
// the cursor's pad record and the mode pad + 1 = 3, one left alone keeps
// pad index 8 and, with no cursor noted, mode 10.
TEST_F(RestartScan, NamedRestartPlayersStayWithTheirRestart)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->cursors, nullptr);
    game::Player* p = s.player(5);
    ASSERT_NE(p, nullptr);
    const std::uint8_t side = p->st.slot > 11 ? 1 : 0;
    for (gameCursor& c : m->cursors->cursor) {
        c.controller = 255;
        c.held = 0;
    }
    gameCursor& c = m->cursors->cursor[0];
    c.controller = 2;
    c.side = side;
    c.mode = 0;
    c.held = 5;
    c.padRecord = 6;
    ms->restartKind = 5;
    p->st.action = 0;
    plMatchShared& sh = plShared();
    struct Case {
        bool named;
        std::uint8_t option;
        std::int32_t mode;
        std::uint8_t pad;
    } cases[] = {
        {false, 0, 3, 6},
        {true, 0, 10, 8},
        {true, 1, 3, 6},
        {false, 1, 3, 6},
    };
    for (const Case& k : cases) {
        sh.closeSupport[side][0] = k.named ? 5 : 255;
        sh.closeSupport[side][1] = 255;
        sh.optionByte = k.option;
        p->st.padIndex = 0;
        EXPECT_EQ(p->controlMode(), k.mode) << k.named << " " << int(k.option);
        EXPECT_EQ(p->st.padIndex, k.pad) << k.named << " " << int(k.option);
    }
    sh.optionByte = 0;
    sh.closeSupport[side][0] = 255;
    ms->restartKind = 0;
}

}  // namespace
