#include "prg_game/restart/restartMatchFixture.h"

#include <cstring>

#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvSquadShape.h"

namespace gametest {

// A four-four-two in the side's first formation block and the set-piece
// takers the default data set names for it (the generated squads carry no
// formation of their own).
void giveFourFourTwo(game::TeamManager* t)
{
    klvtools::fourFourTwo(&t->teamSettings[game::kGameFormationBlocksAt], t->setPieceTakers);
}

namespace {
void computerAtEveryPad(game::Manager* m)
{
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
}
}  // namespace

void RestartMatch::SetUp()
{
    anmtest::CatalogueArchives::SetUp();
    // Every generator the match draws from starts from the stream's seed,
    // whatever the tests run before in this program left behind: the
    // stand-in for the C library's generator would go on from where they
    // left it, and numbered generators a test made are seeded by the clock
    // (they are dropped, as when this test runs alone).
    sysRandomShutdown();
    gameMatchSeedAll(streamSeed());
    ASSERT_TRUE(match.build());
    // Each player steps once a frame, as in the game: a turn timed over a
    // motion's frames then ends where it was aimed.
    match.screen->passUpdateDown = false;
    m = match.manager;
    for (game::TeamManager* t : m->teams)
        shapeTeam(t);
    ASSERT_TRUE(match.setUp());
    // The set-up gave each side its formation's places.
    for (game::TeamManager* t : m->teams)
        for (int p = 1; p <= 10; ++p)
            ASSERT_EQ(m->teamWork[t->side]->formationGrid[0][p - 1],
                      t->teamSettings[game::kGameFormationBlocksAt + 2 * p - 1]);
    // The designated set-piece takers a team's data names, by squad index
    // (the line-up is in squad order, so index i plays in the side's slot
    // i + 1): the two forwards take free kicks and penalties, the wide
    // midfielders the corners on their side; the second free-kick taker is
    // left to the choice.
    for (game::TeamManager* t : m->teams) {
        static const std::uint8_t kTakers[6] = {9, 10, 255, 4, 7, 9};
        std::memcpy(t->setPieceTakers, kTakers, sizeof kTakers);
    }
    computerAtEveryPad(m);
    // The match's random stream; a fixture may play the same restart on
    // other streams.
    sysRandomSeed(&sysRandomProgram, streamSeed());
    s = game::gameMatch();
    ASSERT_NE(s, nullptr);
}

bool RestartMatch::runUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        if (demoManager* demo = demoManager::instance(); demo != nullptr && demo->currentKind != demoManager::kNoKind)
            demo->kindFinished = 1;
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        match.frame();
        ++frames;
        if (m->recordStore != nullptr && m->recordStore->state != game::ReplayManager::kIdle)
            ++replayFrames;
        if (padsOff)
            computerAtEveryPad(m);
    }
    return done();
}

bool RestartMatch::runUntilPlayed(const std::function<bool()>& done, int limit)
{
    constexpr int kReplayMost = 3600;
    const int frames0 = frames, replay0 = replayFrames;
    for (;;) {
        const int left = limit - ((frames - frames0) - (replayFrames - replay0));
        if (left <= 0 || replayFrames - replay0 > kReplayMost)
            return done();
        if (runUntil(done, left))
            return true;
    }
}

bool RestartMatch::openPlay() const { return m->topState == 2 && m->phase == 0; }

game::Player* RestartMatch::taker() const
{
    const std::uint8_t n = gameRestartSlotOfId(gameRestartTaker(0));
    return n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

void RestartMatch::roll(float x, float z, std::uint16_t dir, std::uint32_t toucher)
{
    game::Ball& b = *m->ball;
    b.pos[0] = x;
    b.pos[1] = -28.0f;
    b.pos[2] = z;
    b.dir = dir;
    b.speed = 3000;
    b.vspeed = 0.0f;
    b.state = 2;
    b.spin = 3000;
    b.touchKind = 0;
    s->ballControllerId = s->ballHolderId = 0xFF;
    b.touchHistoryPush(static_cast<std::uint8_t>(toucher));
}

void RestartMatch::foul(std::uint32_t attacker, std::uint32_t defender, float x, float z)
{
    std::uint8_t* b = m->referees->foulRecord.bytes;
    b[game::refrec::kFoulKind] = 2;
    b[game::refrec::kCardLevel] = 2;  // a first warning, no card
    b[game::refrec::kOffenderId] = m->getPlayerRef(defender)->st.playerId;
    b[game::refrec::kVictimId] = m->getPlayerRef(attacker)->st.playerId;
    s->restart.foulClass = 0;
    s->stoppageSpot[0] = x;
    s->stoppageSpot[2] = z;
    gameDecideStoppage(m, kStoppageFoul);
}

}  // namespace gametest
