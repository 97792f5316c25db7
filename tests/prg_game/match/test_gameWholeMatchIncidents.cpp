// The seeded whole match with incidents scripted into it: a booked foul, an
// injured player who must be replaced and a substitution made at a stoppage.
// Every stoppage goes back to play: the cut-scenes that the referee's
// incident, the card, the injury and the substitution queue end, and the
// booked foul gets its foul replay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "prg_game/match/highlightWatch.h"
#include "prg_game/match/wholeMatchFixture.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/demo/demoManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace {

using gametest::WholeMatchOptions;
using gametest::WholeMatchResult;

bool openPlay(const game::Manager* m) { return m->topState == 2 && m->phase == 0; }

// A scripted incident: the frame it was made and the frame play went on.
struct Incident {
    int made = -1;
    int resumed = -1;
};

struct Script {
    Incident card, injury, substitution;
    int out = -1;                   // the frame the ball was put out for the substitution
    std::uint8_t booked = 0;        // the booked player's id
    std::uint8_t injuredSlot = 20;  // side 1
    std::set<int> kinds;            // cut-scene kinds played
    std::map<int, int> kindFrames;  // frames each kind played
    int cautions = -1;              // the booked player's cautions once play went on
};

void scriptedCard(game::Manager* m, Script& sc, int frame)
{
    game::Player* offender = m->getPlayerRef(16);
    game::Player* victim = m->getPlayerRef(8);
    game::MatchState& s = m->state;
    std::uint8_t* b = m->referees->foulRecord.bytes;
    b[game::refrec::kFoulKind] = 3;  // a foul worth a caution
    b[game::refrec::kCardLevel] = 3;
    b[game::refrec::kOffenderId] = offender->st.playerId;
    b[game::refrec::kVictimId] = victim->st.playerId;
    s.start.card.present = 1;
    s.start.card.id = offender->st.playerId;
    s.restart.foulClass = 0;
    // In the middle of the pitch: a direct free kick.
    s.stoppageSpot[0] = 0.0f;
    s.stoppageSpot[2] = 2048.0f;
    sc.booked = offender->st.playerId;
    gameDecideStoppage(m, kStoppageFoul);
    sc.card.made = frame;
}

// The ball on its way out over the touch line, last touched by side 0.
void putTheBallOut(game::Manager* m)
{
    game::Ball& ball = *m->ball;
    ball.pos[0] = 1000.0f;
    ball.pos[1] = -28.0f;
    ball.pos[2] = 8600.0f;
    ball.dir = 0xC000;  // toward +z
    ball.speed = 4000;
    ball.vspeed = 0.0f;
    ball.spin = 0;
    ball.curl = 0;
    ball.state = 2;
    ball.touchKind = 0;
    m->state.ballControllerId = m->state.ballHolderId = 0xFF;
    ball.touchHistoryPush(7);
}

void scriptedInjury(game::Manager* m, Script& sc, int frame)
{
    using namespace game::injuryData;
    game::Player* p = m->getPlayerRef(sc.injuredSlot);
    game::SquadEntry* e = p->data;
    std::uint8_t* r = &e->image[kRecord];
    r[kDatmanImpairKind] = 8;
    r[kDatmanImpairGrade] = 2;
    r[kDatmanImpairLength] = 4;  // fifteen days left: a light injury
    r[kDatmanImpairElapsed] = 0;
    e->setByte(kOnPitch, 1);
    e->setByte(kClassSecondary, 10);
    e->setWord(kInjuryTime, 0);  // hurt at the kick-off, long enough ago to be replaced
    putTheBallOut(m);
    // The replacement is looked for at an open-play stoppage.
    m->state.restartType = kRestartThrowIn;
    sc.injury.made = frame;
}

void scriptedSubstitution(game::Manager* m, Script& sc, int frame)
{
    // Entered while the ball is dead, as from the pause menu: the restart is
    // ordered at once and the change is made before it.
    game::TeamManager* t = m->teams[0];
    t->subsPending = 1;
    t->subsList[t->subsDone] = {6, 14, 255, 255, {}};
    gameSetRestartTypeAndPhase4(m, m->state.restartType);
    sc.substitution.made = frame;
}

class WholeMatchIncidents : public gametest::WholeMatch {};

TEST_F(WholeMatchIncidents, EveryStoppageGoesBackToPlay)
{
    Script sc;
    WholeMatchOptions o;
    o.seed = 20261216;
    o.matchLength = 10;
    // A hang guard, not a length: the match scores six goals with seven
    // replays and ends some 54200 frames out of replay.
    o.frameLimit = 57000;
    o.diagnose = std::getenv("KLV_WHOLE_MATCH_DIAGNOSE") != nullptr;
    if (const char* slot = std::getenv("KLV_WHOLE_MATCH_TRACE"))
        o.traceSlot = std::atoi(slot);
    if (const char* at = std::getenv("KLV_WHOLE_MATCH_FRAME"))
        o.traceFrame = std::atoi(at);
    std::uint8_t lastPhase = 0;
    gametest::HighlightWatch sel;
    o.afterFrame = [&](game::Manager* m, int frame) {
        sel.look(m);
        game::MatchState& s = m->state;
        if (demoManager* d = demoManager::instance(); d != nullptr && m->phase == 5 && d->currentKind <= 18) {
            sc.kinds.insert(d->currentKind);
            ++sc.kindFrames[d->currentKind];
        }
        const bool play = openPlay(m);
        const bool backInPlay = play && lastPhase != 0;
        lastPhase = m->topState == 2 ? m->phase : 0xFF;
        for (Incident* i : {&sc.card, &sc.injury, &sc.substitution})
            if (i->made >= 0 && i->resumed < 0 && backInPlay && frame > i->made + 1)
                i->resumed = frame;
        if (sc.card.resumed == frame) {
            std::uint8_t id = sc.booked;
            sc.cautions = gameCautions(gameGetPlayerById(&id));
        }
        const std::int8_t period = s.status.timer.period;
        if (!play || period > 0)
            return;
        if (sc.card.made < 0 && frame >= 1800 && period == 0)
            scriptedCard(m, sc, frame);
        else if (sc.card.resumed >= 0 && sc.injury.made < 0 && frame >= sc.card.resumed + 1200)
            scriptedInjury(m, sc, frame);
        // Whether the play brings an out, a foul or an offside of its own
        // before half time is the course's to decide: one is made when none
        // came within ten seconds.
        else if (sc.injury.resumed >= 0 && sc.substitution.made < 0 && sc.out < 0 && frame >= sc.injury.resumed + 600) {
            putTheBallOut(m);
            sc.out = frame;
        }
    };
    // The substitution is made while the ball is dead after the injury.
    auto inner = o.afterFrame;
    o.afterFrame = [&, inner](game::Manager* m, int frame) {
        inner(m, frame);
        const std::uint8_t reason = m->state.status.byte(game::MatchStatus::kStoppageReason);
        if (sc.injury.resumed >= 0 && sc.substitution.made < 0 && m->topState == 2 && m->phase == 3 &&
            m->subPhase == 4 && m->state.status.timer.period == 0 &&
            (reason == kStoppageOut || reason == kStoppageFoul || reason == kStoppageOffside))
            scriptedSubstitution(m, sc, frame);
    };

    const WholeMatchResult r = play(o);
    ASSERT_TRUE(r.fullTime) << "stopped after " << r.frames << " frames: " << r.where;
    // The per-frame rules are the unscripted match's to keep (WholeMatchTest);
    // here the broken one, if any, is only shown.
    if (!r.violation.empty())
        std::printf("[incidents] first broken rule: %s\n", r.violation.c_str());
    EXPECT_EQ(r.restarts, r.stoppages) << "every stoppage ends in a restart taken";

    // Each incident was made and play went on within a minute.
    const struct {
        const char* name;
        const Incident& i;
    } incidents[] = {{"card", sc.card}, {"injury", sc.injury}, {"substitution", sc.substitution}};
    for (const auto& k : incidents) {
        ASSERT_GE(k.i.made, 0) << "the " << k.name << " was never made";
        ASSERT_GE(k.i.resumed, 0) << "no play after the " << k.name;
        EXPECT_LE(k.i.resumed - k.i.made, 3600) << "the " << k.name << "'s stoppage";
    }
    // The cut-scenes of the referee's incident, the card, the injury and the
    // substitution were queued and ended.
    for (int kind : {1, 10, 12, 14})
        EXPECT_EQ(sc.kinds.count(kind), 1u) << "kind " << kind;
    EXPECT_EQ(sc.cautions, 1) << "the booked player has his caution";
    // A booked foul is worth a foul replay after its scene (replay type 3,
    // kind 3), which offers the foul to the highlight selection; a caution
    // in midfield weighs too little to be kept (only a sending-off or a
    // foul in the box is).
    sel.print("incidents");
    EXPECT_GE(sel.replaysByKind[3], 1) << "the booked foul is replayed";
    EXPECT_EQ(sel.madeOf(6), 0) << "a caution in midfield is no highlight";
    // The injury's follow-ups and the substitution are shown for their
    // seconds: at least four for the assistants and the closing scene, the
    // five of the substitution's motions.
    EXPECT_GE(sc.kindFrames[10], 4 * 60);
    EXPECT_GE(sc.kindFrames[12], 4 * 60);
    EXPECT_GE(sc.kindFrames[14], 5 * 60);

}

}  // namespace
