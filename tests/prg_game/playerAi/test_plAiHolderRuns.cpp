// Seeded open-play runs, each starting with the ball at the feet of a
// computer player of side 0 with both sides in shape: over all runs the
// holders choose at least once each a pass, a through ball, a dribble, a
// shot from inside 25 m and, wide in the last third, a cross; and no holder
// is left in one action, as a player is whose action has no handler yet.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// Where the run starts: the player (side 0, attacking +x) and his spot.
struct Start {
    std::uint32_t slot;
    float x, z;
    bool counter = false;  // side 1's line pushed up, side 0's forwards level with it
    std::uint16_t facing = 0;
};
// Midfield, the edge of the box, both wings in the last third, a run
// through the middle, a full back in his own half, a counter through the
// middle against a high line, and both wings deep in the last third,
// shielding the ball with their backs half turned to the goal.
const Start kStarts[] = {
    {7, -1500.0f, 500.0f}, {10, 7500.0f, 800.0f}, {8, 8500.0f, 6800.0f},
    {9, 9000.0f, -6500.0f}, {11, 4000.0f, -1500.0f}, {3, -6000.0f, -4000.0f},
    {6, -500.0f, -800.0f, true},
    {8, 9500.0f, 7000.0f, false, 0xA000}, {9, 10000.0f, -6800.0f, false, 0x6000},
};

struct Seen {
    int pass = 0, through = 0, dribble = 0, shot = 0, cross = 0;
};

// Both sides in open-play shape around the holder: side 0 a 4-4-2 whose
// rows follow his place, side 1 a 4-4-2 block in front of its own goal.
void shape(gametest::SpreadMatch& spread, const Start& st, std::uint32_t seed)
{
    float mid = st.x;  // the x of side 0's midfield row
    if (st.slot >= 10)
        mid = st.x - 4000.0f;
    else if (st.slot <= 5)
        mid = st.x + 5000.0f;
    const auto cap = [](float x) { return x > 11000.0f ? 11000.0f : x; };
    const float across4[4] = {-5000.0f, -1700.0f, 1700.0f, 5000.0f};
    const float across4m[4] = {-5500.0f, -1800.0f, 1800.0f, 5500.0f};
    spread.at(1, -12000.0f, 0.0f);
    for (int k = 0; k < 4; ++k) {
        spread.at(2 + k, mid - 5000.0f, across4[k]);
        spread.at(6 + k, cap(mid), across4m[k]);
    }
    float line = mid + (st.counter ? 3000.0f : 5500.0f);
    line = line < 4000.0f ? 4000.0f : (line > 10500.0f ? 10500.0f : line);
    spread.at(10, cap(mid + 4000.0f), -1500.0f);
    spread.at(11, cap(mid + 4000.0f), 1500.0f);
    spread.at(12, 12800.0f, 0.0f);
    for (int k = 0; k < 4; ++k) {
        spread.at(13 + k, line, across4[k]);
        spread.at(17 + k, line - 3500.0f, across4m[k]);
    }
    spread.at(21, line - 8000.0f, -1500.0f);
    spread.at(22, line - 8000.0f, 1500.0f);
    // Each run moves the outfield players a little from these places, so
    // that the runs differ in more than their draws.
    std::mt19937 jitter(seed);
    std::uniform_real_distribution<float> by(-1200.0f, 1200.0f);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* q = spread.player(slot);
        if (slot != 1 && slot != 12) {
            q->st.pos[0] += by(jitter);
            q->st.pos[2] += by(jitter);
        }
        q->st.facing = q->st.moveDir = slot <= 11 ? 0 : 0x8000;
    }
    if (st.counter) {
        spread.at(10, line - 300.0f, -1500.0f + by(jitter) / 2.0f);
        spread.at(11, line - 300.0f, 1500.0f + by(jitter) / 2.0f);
    }
}

class HolderRuns : public anmtest::CatalogueArchives {
protected:
    void TearDown() override { CatalogueArchives::TearDown(); }
    // One run from a fresh match; adds what the holders chose to seen and
    // answers an empty text, or the first holder left five seconds in one
    // action (the run then stops).
    std::string run(std::uint32_t seed, int frames, Seen& seen, bool stopWhenStuck = true)
    {
        gametest::SpreadMatch spread;
        if (!spread.start())
            return "the match did not start";
        game::Manager* m = spread.match.manager;
        game::MatchState* s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        spread.match.screen->passUpdateDown = false;
        sysRandomSeed(&sysRandomProgram, seed);
        const Start& st = kStarts[seed % std::size(kStarts)];
        shape(spread, st, seed);
        game::Player* p = spread.at(st.slot, st.x, st.z);
        p->st.facing = p->st.moveDir = st.facing;
        p->st.speed = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* q = spread.player(slot);
            q->st.targetX = q->st.pos[0];
            q->st.targetZ = q->st.pos[2];
            q->st.controlKind = 2;
        }
        spread.ballAt(st.x + 40.0f, st.z);
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(0, 0);

        std::string problem;
        std::uint8_t lastAction = 255;
        const game::Player* lastHolder = nullptr;
        int since = 0;
        game::Player* last = nullptr;  // the holder of the frame before
        gameAiTeam* t = gameAiTeamOf(0);
        for (int f = 0; f < frames && (problem.empty() || !stopWhenStuck); ++f) {
            const std::uint8_t before = last != nullptr ? last->st.action : 255;
            spread.match.frame();
            // What the holder of the frame before started: a pass (actions 5
            // and 6, or 8, the kick to a chosen receiver the computer's pass
            // input asks for), a shot (4) or a cross (9).
            if (last != nullptr && last->st.action != before) {
                const float x = last->st.pos[0] * static_cast<float>(last->st.attackDir), z = last->st.pos[2];
                switch (last->st.action) {
                case 5: case 6: case 8: ++seen.pass; break;
                case 4:
                    if (last->st.goalDistSq < 6400 * 6400)
                        ++seen.shot;
                    break;
                case 9:
                    if (x > 4488.0f && (z > 5160.0f || z < -5160.0f))
                        ++seen.cross;
                    break;
                default: break;
                }
            }
            game::Player* h = gameIsPlayerId(&s->ballControllerId) ? gameGetPlayerById(&s->ballControllerId) : nullptr;
            last = h != nullptr && h->st.slot <= 11 && s->restartKind == 0 ? h : nullptr;
            if (last == nullptr) {
                // A holder who lost the ball and wins it back later starts
                // his count again: he was not held in one action meanwhile.
                lastAction = 255;
                continue;
            }
            // The holder's own entries made this frame: a through ball is a
            // pass entry of sub-kind 1, 2 or 3, a cross one of sub-kind 4 or
            // 11 (counted out wide in the last third), any other pass entry
            // a pass; a shot entry inside 25 m a shot; stick, hold and run
            // entries carry the ball on.
            const float hx = h->st.pos[0], hz = h->st.pos[2];
            const bool wide = hx > 4488.0f && (hz > 5160.0f || hz < -5160.0f);
            for (const gameAiTacticEntry& e : t->tacticEntries) {
                if (e.type == 0 || e.ownerSlot != h->st.slot || e.age != 0)
                    continue;
                if (e.type == 2 && e.subKind >= 1 && e.subKind <= 3)
                    ++seen.through;
                else if (e.type == 2 && (e.subKind == 4 || e.subKind == 11)) {
                    if (wide)
                        ++seen.cross;
                } else if (e.type == 2)
                    ++seen.pass;
                else if (e.type == 3 && h->st.goalDistSq < 6400 * 6400)
                    ++seen.shot;
                else if (e.type == 1 || e.type == 4 || e.type == 5)
                    ++seen.dribble;
            }
            if (h->st.action == 19)
                ++seen.dribble;
            // A holder stuck in one action for five seconds (standing or
            // running apart) waits on an action no handler moves on.
            if (h->st.action != lastAction || h != lastHolder) {
                lastAction = h->st.action;
                lastHolder = h;
                since = f;
            } else if (h->st.action != 0 && h->st.action != 7 && f - since > 300) {
                std::ostringstream o;
                o << "seed " << seed << ": slot " << int(h->st.slot) << " stuck in action " << int(h->st.action) << "/" << int(h->st.subState) << " frame " << f;
                problem = o.str();
            }
        }
        spread.match.end();
        return problem;
    }
};

// Two runs from each start: the holders pass, dribble and shoot from inside
// 25 m, and no holder is left five seconds in one action (standing and
// running apart), as one is whose action nothing moves on.
TEST_F(HolderRuns, HoldersPassDribbleAndShoot)
{
    Seen seen;
    for (std::uint32_t seed = 1; seed <= 2 * std::size(kStarts); ++seed) {
        const std::string problem = run(seed, 600, seen);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    EXPECT_GT(seen.pass, 0);
    EXPECT_GT(seen.dribble, 0);
    EXPECT_GT(seen.shot, 0);
}

// A hundred and fifty runs of ten seconds: the holders' choices include
// each kind of play, through balls and crosses from wide in the last third
// as well. A cross is the rarest choice (some five in these runs), since a
// holder must first carry the ball out wide in the last third.
TEST_F(HolderRuns, HoldersChooseEveryKindOfPlay)
{
    Seen seen;
    for (std::uint32_t seed = 1; seed <= 150; ++seed)
        run(seed, 600, seen, false);
    EXPECT_GT(seen.pass, 0);
    EXPECT_GT(seen.through, 0);
    EXPECT_GT(seen.dribble, 0);
    EXPECT_GT(seen.shot, 0);
    EXPECT_GT(seen.cross, 0);
}

// The fifty runs again: no holder is left five seconds in one action.
TEST_F(HolderRuns, NoHolderLeftInOneActionOverFiftyRuns)
{
    Seen seen;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        const std::string problem = run(seed, 600, seen);
        EXPECT_TRUE(problem.empty()) << problem;
    }
}

}  // namespace
