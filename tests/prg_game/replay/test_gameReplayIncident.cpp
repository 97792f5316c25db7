// The replay that follows a cut-scene: the incident's replay type decides
// whether the match is asked for a replay at all, and a replay asked for
// this way chooses its controlling pad through the cursors when it begins.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"

namespace {

// One request and its expected outcome. The kind is compared only where starts is true; the
// refused rows leave it at 0, which is not looked at.
struct IncidentCase {
    const char* what;
    std::int32_t form;
    std::uint8_t type;
    bool starts;
    std::uint8_t kind;
};

TEST(ReplayIncident, OnlyAReplayTypeThatNamesAReplayWithItsFactsAtHandStartsOne)
{
    const IncidentCase cases[] = {
        {"a goal (type 0) replays the live recording", 1, 0, true, 0},
        {"an offside (type 1) with the referee's facts of it", 1, 1, true, 1},
        {"a foul (type 3), its replay within the ring", 1, 3, true, 3},
        {"a shot wide's last-stoppage replay (type 2)", 1, 2, true, 2},
        {"the user's type 4", 1, 4, true, 4},
        {"type 12, the last below 13", 1, 12, true, 12},
        {"13, a situation note's default, names no replay", 1, 13, false, 0},
        {"nor does anything above it", 1, 200, false, 0},
        {"a kept clip (form 2) without a clip to choose", 2, 9, false, 0},
        {"an unknown form", 3, 0, false, 0},
    };
    // Each row builds a match of its own, so the state, kind and pad left by one request cannot
    // colour the next.
    for (const IncidentCase& c : cases) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::Manager* m = match.manager;
        game::ReplayManager* r = m->recordStore;
        ASSERT_NE(r, nullptr);
        // No row expects 77: an accepted request must overwrite it, and a refused one must leave
        // it standing.
        r->kind = 77;
        game::gameReplayIncidentRequest(m, c.form, c.type, 0);
        if (c.starts) {
            EXPECT_EQ(r->state, game::ReplayManager::kInit) << c.what;
            EXPECT_EQ(r->kind, c.kind) << c.what;
            EXPECT_EQ(r->pad, 255) << c.what << ": the pad is chosen when the replay begins";
        } else {
            EXPECT_EQ(r->state, game::ReplayManager::kIdle) << c.what;
            EXPECT_EQ(r->kind, 77) << c.what << ": nothing recorded";
        }
        // An accepted request leaves the manager at kInit, so it is put back to idle before the
        // match ends.
        r->state = game::ReplayManager::kIdle;
        match.end();
    }
}

TEST(ReplayIncident, ANullMatchIsIgnored) { game::gameReplayIncidentRequest(nullptr, 1, 0, 0); }

// Controllers and sides run in parallel: entry i of both describes cursor i. A result of 16 means
// no pad.
struct PadCase {
    const char* what;
    std::uint8_t keyPad;                  // the focus player's side's assigned controller
    std::uint8_t controllers[4];          // cursors 0..3 (255 not in use)
    std::uint8_t sides[4];
    std::uint8_t controlKind;             // the focus player's
    std::uint8_t want;
};

TEST(ReplayIncident, ThePadOfAReplayAboutAPlayerIsTheOneOfHisSide)
{
    // Slot 3 plays for side 0.
    const PadCase cases[] = {
        {"the side's assigned controller first", 3, {1, 255, 255, 255}, {0, 255, 255, 255}, 0, 3},
        {"else the lowest-numbered cursor of his side", 255, {2, 5, 1, 255}, {1, 0, 0, 255}, 0, 5},
        {"a cursor of the computer (8) is not in use", 255, {8, 6, 255, 255}, {0, 0, 255, 255}, 0, 6},
        {"no cursor of his side: none", 255, {2, 4, 255, 255}, {1, 1, 255, 255}, 0, 16},
        {"nobody at a pad: none", 255, {255, 255, 255, 255}, {0, 0, 0, 0}, 0, 16},
        {"a player of control kind 1: none", 255, {2, 5, 255, 255}, {0, 0, 255, 255}, 1, 16},
    };
    gametest::Match match;
    ASSERT_TRUE(match.build());
    ASSERT_TRUE(match.setUp());
    game::Manager* m = match.manager;
    ASSERT_NE(m->cursors, nullptr);
    game::Player* p = m->getPlayerRef(3);
    ASSERT_NE(p, nullptr);
    // The rows write their assigned controller to entry 0 and count side 0 as his, so they hold
    // only if the player is on that side.
    ASSERT_EQ(p->st.side, 0);
    // The rows share one match, so each rewrites all the fields it varies. In the second row
    // cursor 0 is on side 1, and cursors 1 and 2 on side 0 hold controllers 5 and 1: the answer is
    // 5, as cursor order decides, not the controller number.
    for (const PadCase& c : cases) {
        game::CursorManager* cm = m->cursors;
        cm->keyPad[0] = c.keyPad;
        // No row expects 7, so reading the other side's entry would show up as a wrong pad.
        cm->keyPad[1] = 7;
        for (int i = 0; i < 8; ++i) {
            // Cursors 4 to 7 are marked not in use, leaving only the row's four to be found.
            cm->cursor[i].controller = i < 4 ? c.controllers[i] : 255;
            cm->cursor[i].side = i < 4 ? c.sides[i] : 255;
        }
        p->st.controlKind = c.controlKind;
        EXPECT_EQ(game::gameReplayChoosePad(m, 3), c.want) << c.what;
    }
    // The last row's cursors with controllers 2 and 5 are still set here, so 16 comes from the
    // slot, not from a lack of pads.
    EXPECT_EQ(game::gameReplayChoosePad(m, 0), 16) << "no focus player";
    EXPECT_EQ(game::gameReplayChoosePad(m, 23), 16) << "not a player's slot";
    match.end();
}

}  // namespace
