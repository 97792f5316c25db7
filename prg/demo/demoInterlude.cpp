// Cut-scene kind 18, the interlude: every player's state is saved, the
// focus player plays scene action 76 while the pending team changes are
// announced, and after at most four seconds (or a skip) the screen fades
// and every player's state is put back as it was.
//
// The saved player states are each player's own retry image (the referee's
// body and the 22 team players), so that the end gives every byte back.
// The fields the interlude names by offset are, in this match: the
// cut-scene-done byte the demo manager's kind-finished flag; the focus
// player's team-player bytes 720, 721 and bit 0 of 764 his AI behaviour
// (55), its sub-step and its changed bit (plAiSetBehaviour); the stored
// wait point of action 163 (592, 594, 185) the player's own (setAction
// keeps it); a team's pending-change counts (14548, 14549) its pending and
// made substitution counts. The made-count mirror (14606) is no byte of
// this match: the match counts the changes when it makes them. The
// player's byte 130 that keeps action 48 from 163 and the match's
// presentation byte have no field here either: a player in action 48 takes
// 163 whenever the special mode runs.
#include <cstdio>
#include <cstring>
#include <vector>

#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

constexpr std::uint32_t kInterludeSet = 180;
constexpr std::int32_t kMaxWaitSeconds = 5;

std::int32_t fps()
{
    const std::uint8_t f = game::gameFps();
    return f != 0 ? f : 60;
}

}  // namespace

class demoInterlude : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override;
    // One frame while kind 18 is current.
    void step(demoManager* m);
    void setUp(demoManager* m);
    void end(demoManager* m);
    void clearSave();

    std::int32_t stepNo = 0;
    std::int32_t coin = 0;
    std::int32_t counter = 0;
    std::int32_t limit = 0;
    std::int32_t waitFrames = 0;
    // The referee's body, then side 0's and side 1's eleven.
    std::vector<std::uint8_t> saved[23];
    game::Player* savedWho[23] = {};
};

namespace {

void send(demoInterlude* o, std::int32_t code, sysActorMessage* msg = nullptr)
{
    sysActorMessage local;
    sysActorMessage* m = msg != nullptr ? msg : &local;
    m->code = code;
    o->handleMessage(m);
}

game::Player* interludePlayer(demoManager* m, std::uint32_t i)
{
    if (i == 0)
        return m->castList != nullptr ? m->castList->cast[0] : nullptr;
    const int side = i <= 11 ? 0 : 1;
    return game::gameTeamLineupTeamPlayerAt(m->teams[side], (i - 1) % 11);
}

void setCameraMode(demoManager* m, std::int32_t mode)
{
    if (m->camera != nullptr && m->camera->getMode() != mode)
        m->camera->setMode(mode);
}

void postKind25(std::uint8_t first, std::uint8_t side)
{
    gameEventNotify n;
    n.kind = 25;
    n.klass = 20;
    n.payload.assign(8, 0);
    n.payload[4] = first;
    n.payload[5] = side;
    gameMsgPostCopy28(n);
}

}  // namespace

void demoInterlude::clearSave()
{
    for (std::uint32_t i = 0; i < 23; ++i) {
        saved[i].clear();
        savedWho[i] = nullptr;
    }
}

void demoInterlude::setUp(demoManager* m)
{
    game::MatchState& s = m->state;
    coin = static_cast<std::int32_t>(sysRandomNext() & 1u);
    counter = static_cast<std::int32_t>(sysRandomNext() % 240u);
    limit = counter + 4 * fps();
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            plAiSetBehaviour(p, 2);
    game::DemoPlayer* focus = game::demoFocusPlayer();
    for (std::uint32_t i = 0; i < 23; ++i) {
        auto* a = dynamic_cast<game::DemoPlayer*>(m->castList != nullptr ? m->castList->cast[i] : nullptr);
        if (a == nullptr || a->st.active == 0 || a->st.action == 255)
            continue;
        a->restartX = a->st.pos[0];
        a->restartZ = a->st.pos[2];
        if (a->st.action == 48)
            a->setAction(s.specialMode != 0 ? 163 : 7, 0);
    }
    if (focus != nullptr)
        plAiSetBehaviour(focus, 55);
    for (std::uint32_t i = 0; i < 23; ++i) {
        game::Player* p = interludePlayer(m, i);
        savedWho[i] = p;
        if (p != nullptr) {
            saved[i].assign(p->size(), 0);
            p->save(saved[i].data());
        }
    }
    if (focus != nullptr)
        focus->setAction(76, 0);
    // The pending changes notice: only for one or two changes in all.
    const game::TeamManager* ta = m->teams[0];
    const game::TeamManager* tb = m->teams[1];
    const std::uint32_t a = ta != nullptr ? ta->subsPending : 0;
    const std::uint32_t b = tb != nullptr ? tb->subsPending : 0;
    if (a + b == 1 || a + b == 2) {
        const std::uint8_t focusId = focus != nullptr ? focus->st.playerId : 0;
        const int side = (a == 0 || (b != 0 && (focusId & 1u) != 0)) ? 1 : 0;
        const game::TeamManager* t = m->teams[side];
        gameEventNotify n;
        n.kind = 26;
        n.klass = 6;
        n.payload.assign(40, 0);
        gamePutLe32(&n.payload[0], 3);
        n.payload[4] = 1;
        std::size_t at = 8;
        for (std::uint32_t i = 0; t != nullptr && i < t->subsPending && t->subsDone + i < 7 && at + 1 < 40; ++i, at += 8) {
            n.payload[at] = t->subsList[t->subsDone + i].out;
            n.payload[at + 1] = t->subsList[t->subsDone + i].in;
        }
        gameMsgPostCopy60(n);
    }
    postKind25(0, focus != nullptr ? focus->st.side : 0);
    setCameraMode(m, 13);
}

void demoInterlude::end(demoManager* m)
{
    for (std::uint32_t i = 0; i < 23; ++i)
        if (savedWho[i] != nullptr && !saved[i].empty()) {
            // Loaded as a retry loads it: the load asks for the channel
            // again, and the restore step answers it.
            savedWho[i]->load(static_cast<std::uint32_t>(saved[i].size()), saved[i].data());
            savedWho[i]->onRestored();
        }
    clearSave();
    if (game::DemoPlayer* focus = game::demoFocusPlayer(); focus != nullptr && focus->anime != nullptr) {
        focus->anime->resetMotion();
        focus->anime->stopPlayer();
    }
    gameEventNotify none;
    none.kind = 26;
    none.klass = 6;
    none.payload.assign(40, 0);
    gamePutLe32(&none.payload[0], 3);
    gameMsgPostCopy60(none);
    m->kindFinished = 1;
    const game::DemoPlayer* focus = game::demoFocusPlayer();
    postKind25(1, focus != nullptr ? focus->st.side : 0);
    setCameraMode(m, 1);
}

bool demoInterlude::handleMessage(sysActorMessage* msg)
{
    demoManager* m = demoManager::instance();
    if (msg == nullptr || m == nullptr)
        return true;
    switch (msg->code) {
    case 0x6060000: anmArcRequire(5, kInterludeSet); break;
    // The set is asked for but not waited for: the file threads read it,
    // and an interlude held until they are done would last a different
    // number of frames in two runs of one match.
    case 0x6060001: msg->param = 1; break;
    case 0x6060002: setUp(m); break;
    case 0x6060003: end(m); break;
    default: break;
    }
    return true;
}

void demoInterlude::step(demoManager* m)
{
    switch (stepNo) {
    case 0:
        send(this, 0x6060000);
        stepNo = 1;
        waitFrames = 0;
        break;
    case 1: {
        sysActorMessage q;
        send(this, 0x6060001, &q);
        if (q.param != 0) {
            stepNo = 2;
        } else if (++waitFrames > kMaxWaitSeconds * fps()) {
            // A motion set that never arrives would hold the stoppage.
            std::fprintf(stderr, "interlude: motion set %u not loaded in %d s; played without it\n", kInterludeSet,
                         kMaxWaitSeconds);
            stepNo = 2;
        }
        break;
    }
    case 2:
        send(this, 0x6060002);
        stepNo = 3;
        break;
    case 3:
        if (gameFadeSetParam(0.5f))
            stepNo = 4;
        break;
    case 4: {
        bool over = counter >= limit;
        if (!over) {
            const game::DemoPlayer* focus = game::demoFocusPlayer();
            demoSkipMaskSet(focus != nullptr ? focus->st.slot : m->focusSlot);
            if ((demoSkipPressed() & 0x8000008u) != 0)
                over = true;
            else
                ++counter;
        }
        if (over)
            stepNo = 5;
        break;
    }
    case 5:
        if (gameFadeStart(1, m, 0.5f))
            stepNo = 6;
        break;
    default:
        // The end gives the states back once; the next interlude starts
        // over.
        send(this, 0x6060003);
        stepNo = 0;
        break;
    }
}

sysActor* demoInterludeCreate() { return new demoInterlude(); }

void demoInterludeStep(demoManager* m)
{
    if (m == nullptr)
        return;
    if (auto* o = dynamic_cast<demoInterlude*>(m->kind18Player)) {
        o->step(m);
        return;
    }
    m->kindFinished = 1;  // no interlude object: nothing to wait for
}

// The interlude's fields the tests read.
std::int32_t demoInterludeStepOf(const sysActor* o)
{
    const auto* i = dynamic_cast<const demoInterlude*>(o);
    return i != nullptr ? i->stepNo : -1;
}
void demoInterludeWait(const sysActor* o, std::int32_t* counter, std::int32_t* limit)
{
    const auto* i = dynamic_cast<const demoInterlude*>(o);
    *counter = i != nullptr ? i->counter : 0;
    *limit = i != nullptr ? i->limit : 0;
}
