// The substitution actors: each holds one person of the substitution scene
// (the fourth official, a squad player, a coach) in his scene motion at his
// place in the line at the touch line.
//
// The characters stand in scene action 75, but nothing dispatches their
// action while the scene runs: the demo manager steps no player during
// kind 14, the task steps only the players outside the scene, and each
// actor's own tick turns, loops and moves its character. So the walk to a
// restart place that action 75 plays elsewhere never runs for them.
#include <cmath>

#include "prg/demo/mem_change/demoMemChange.h"

#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

constexpr float kDegrees = 182.04444885253906f;
constexpr float kPi = 3.14159265358979323846f;

constexpr std::uint16_t kMotionOfKind[demoMemChangeActor::kKinds] = {
    2467, 2467, 2467, 2459, 2460, 2461, 2462, 2469, 2468, 2471, 2470, 2434, 3223, 3224,
    2354, 2355, 2356, 2372, 2373, 2374, 3225, 3226, 3228, 3227, 2368, 2370, 2369, 2371,
};

// The motion's key record: its first two values (30 Hz), or none.
bool keyRecord(std::int32_t motion, std::int32_t* first, std::int32_t* second)
{
    const anmMotion* m = motion > 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
    if (m == nullptr || m->boneListCount() <= 0)
        return false;
    *first = m->boneListValue(0) / 2;
    *second = m->boneListCount() > 1 ? m->boneListValue(1) / 2 : *first;
    return true;
}

void startDefault(game::Player* p, std::int32_t motion)
{
    gameAnime* ch = p->anime;
    if (ch == nullptr)
        return;
    const bool fromMatch = ch->f.motionId < 2230;
    ch->startMotionAt(motion, 0.0f, ch->f.mirror != 0, fromMatch ? 3.0f : 1.0f, fromMatch ? 2 : 0);
}

game::Player* fourthOfficialBody()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->referees != nullptr && m->referees->fourthOfficial != nullptr
               ? m->referees->fourthOfficial->body
               : nullptr;
}

// The fourth official: at the half-way line facing the pitch, his motion
// looping between its keys once (kind 1) or for good (kind 0).
class FourthOfficialActor : public demoMemChangeActor {
public:
    void prepare() override
    {
        game::Manager* m = game::Manager::current();
        if (m != nullptr && m->referees != nullptr && m->referees->fourthOfficial != nullptr) {
            sysActorMessage msg;
            msg.code = 0x3000007;
            zqNode::sendMessage(m->referees->fourthOfficial, msg.code, &msg);
        }
    }
    // The fourth official keeps his body and model for the match: there is
    // nothing of his own to let go here.
    bool releaseCharacter() override { return true; }
    void start() override
    {
        baseStart();
        if (character == nullptr || role == 0)
            return;
        if (kind == 1)
            loopCount = 1;
        else if (kind != 0)
            return;
        std::int32_t first = 0, second = 0;
        if (character->anime != nullptr && keyRecord(demoMemChangeMotion(kind), &first, &second))
            character->anime->setFrame(static_cast<float>(2 * first));
    }
    void place() override
    {
        placeAngle = 0x4000;
        placeZ = 89.9f;
    }
};

class SquadActor : public demoMemChangeActor {
public:
    void prepare() override
    {
        if (character != nullptr) {
            sysActorMessage msg;
            msg.code = 0x3000007;
            zqNode::sendMessage(character, msg.code, &msg);
        }
    }
};

class CoachActor : public demoMemChangeActor {
public:
    void prepare() override {}
    bool releaseCharacter() override
    {
        if (character != nullptr)
            character->setActive(0);
        return true;
    }
};

}  // namespace

// ------------------------------------------------------------ tables and helpers

std::uint16_t demoMemChangeMotion(std::int32_t kind)
{
    return kind >= 0 && kind < demoMemChangeActor::kKinds ? kMotionOfKind[kind] : 0;
}

bool demoMemChangeIsLineKind(std::int32_t kind)
{
    switch (kind) {
    case 3: case 5: case 7: case 9: case 11: case 14: case 17: case 20: case 24: return true;
    default: return false;
    }
}

float demoMemChangeLineOffset(std::int32_t kind, std::int32_t key, float previous)
{
    float x = (kind == 7 || kind == 9) ? 5.0f : 3.5f;
    if (key == 2 || key == 4)
        x += previous;
    if (key == 3 || key == 4)
        x = -x;
    return x;
}

std::uint16_t demoMemChangeTransform(demoMemChangeActor* a, const demoMemChangeActor* o)
{
    const std::uint16_t old = a->placeAngle;
    if (o == nullptr)
        return old;
    const float e = static_cast<float>(0x4000 - static_cast<std::int32_t>(o->placeAngle)) * 2.0f * kPi / 65536.0f;
    const float rx = a->placeX * std::cos(e) - a->placeZ * std::sin(e);
    const float rz = a->placeX * std::sin(e) + a->placeZ * std::cos(e);
    a->placeX = o->placeX - rx;
    a->placeZ = o->placeZ - rz;
    a->placeAngle = static_cast<std::uint16_t>(a->placeAngle + o->placeAngle);
    return old;
}

std::int32_t demoMemChangeRamp(std::int32_t v, std::int32_t t, std::int32_t b, std::int32_t timing, std::int32_t fps)
{
    // A rate of 0 or a count that rounds to no frame would divide by zero:
    // the ramp takes at least one frame.
    std::int32_t bb = fps > 0 ? b * timing / fps : b;
    if (bb < 1)
        bb = 1;
    const std::int32_t step = 6400 / bb;
    if (t < v)
        return step >= v ? 0 : std::max(v - step, t);
    return std::min(v + step, t);
}

demoMemChangeActor* demoMemChangeActorFind(const std::vector<demoMemChangeActor*>& list, std::int32_t key)
{
    for (demoMemChangeActor* a : list)
        if (a != nullptr && a->role >= 2 && a->role <= 5 && a->key == key)
            return a;
    return nullptr;
}

demoMemChangeActor* demoMemChangeActorLead(const std::vector<demoMemChangeActor*>& list)
{
    for (demoMemChangeActor* a : list)
        if (a != nullptr && a->lead == 255 && a->role == 1)
            return a;
    return nullptr;
}

demoMemChangeActor* demoMemChangeActorCreate(sysActor* owner, std::vector<demoMemChangeActor*>* list,
                                             const demoMemChangeDesc& d)
{
    // A kind outside the motion table has no motion to start: refused.
    if (d.kind < 0 || d.kind >= demoMemChangeActor::kKinds)
        return nullptr;
    demoMemChangeActor* a = nullptr;
    game::Player* character = nullptr;
    game::Manager* m = game::Manager::current();
    const int side = d.side == 1 ? 1 : 0;
    game::TeamManager* team = m != nullptr ? m->teams[side] : nullptr;
    switch (d.role) {
    case 1:
        a = new FourthOfficialActor();
        character = fourthOfficialBody();
        break;
    case 2: case 3: case 4:
        a = new SquadActor();
        if (team != nullptr)
            character = team->players[d.squadIndex < kGameSquadSize ? d.squadIndex : 0];
        break;
    case 5:
        // The coach figure has no body of its own in this match: the actor
        // is made (its place counts in the line) but binds nobody.
        a = new CoachActor();
        break;
    default: return nullptr;
    }
    a->kind = d.kind;
    a->role = d.role;
    a->key = d.key;
    a->side = d.side;
    a->lead = d.lead;
    a->squadIndex = d.squadIndex;
    a->character = character;
    a->list = list;
    if (list != nullptr)
        list->push_back(a);
    if (owner != nullptr)
        sysActor::attachTo(owner, a);
    return a;
}

// ------------------------------------------------------------ the actor

void demoMemChangeActor::prepare() {}

bool demoMemChangeActor::releaseCharacter() { return true; }

void demoMemChangeActor::start() { baseStart(); }

bool demoMemChangeActor::isBusy()
{
    // Nobody bound: nothing to wait for.
    if (character == nullptr)
        return true;
    // The character answers the readiness query in the match's answer
    // record (a plain message would take his answer past its end).
    gameMsgAnswer q;
    q.code = 0x3000009;
    q.param = 1;
    q.force = 1;
    q.answer = 1;
    zqNode::sendMessageEx(character, true, q.code, &q);
    return q.answer != 0;
}

void demoMemChangeActor::place() { basePlace(); }

void demoMemChangeActor::baseStart()
{
    if (role == 0 || character == nullptr)
        return;
    gameAnime* ch = character->anime;
    if (ch != nullptr) {
        ch->stopPlayer();
        ch->syncPlayer();
        ch->f.mirror = (key == 1 || key == 2) ? 1 : 0;
        startDefault(character, demoMemChangeMotion(kind));
    }
    place();
    character->st.pos[0] = placeX * 100.0f;
    character->st.pos[2] = placeZ * 100.0f;
    character->st.facing = character->st.moveDir = character->st.targetFacing = placeAngle;
    character->st.speed = 0;
    if (auto* d = dynamic_cast<game::DemoPlayer*>(character))
        d->noTargetByte = 255;
    character->setAction(75, 0);
    // Active, and the channel's visible byte with it: the model is drawn
    // from that byte (a bench player or an official hidden in play shows).
    character->setActive(1);
}

void demoMemChangeActor::basePlace()
{
    const gameAnime* ch = character != nullptr ? character->anime : nullptr;
    const float s = ch != nullptr && ch->f.mirror != 0 ? -1.0f : 1.0f;
    const std::int32_t motion = demoMemChangeMotion(kind);
    if (demoMemChangeIsLineKind(kind)) {
        const demoMemChangeActor* prev = list != nullptr && (key == 2 || key == 4) ? demoMemChangeActorFind(*list, key - 1)
                                                                                 : nullptr;
        placeX = demoMemChangeLineOffset(kind, key, prev != nullptr ? prev->placeX : 0.0f);
        placeZ = -0.2f;
        std::int32_t first = 0, second = 0;
        if (keyRecord(motion, &first, &second))
            placeAngle = static_cast<std::uint16_t>(
                static_cast<std::int32_t>(65536.0f - static_cast<float>(first) * kDegrees * s));
        if (list != nullptr)
            demoMemChangeTransform(this, demoMemChangeActorLead(*list));
        return;
    }
    game::DemoSyncRecord r;
    if (game::demoSyncRecordOf(character, motion, &r)) {
        placeX = r.x * s;
        placeZ = r.z;
        placeAngle = static_cast<std::uint16_t>(static_cast<std::int32_t>(s * static_cast<float>(r.angle) * kDegrees));
    }
    if (list != nullptr)
        demoMemChangeTransform(this, demoMemChangeActorFind(*list, key));
}

void demoMemChangeActor::tick()
{
    game::Player* c = character;
    if (c == nullptr)
        return;
    sysActorMessage pre;
    pre.code = 0x300000E;
    sysActorPostMessage(&pre, c);
    gameAnime* ch = c->anime;
    if (auto* d = dynamic_cast<game::DemoPlayer*>(c); d != nullptr && ch != nullptr) {
        if (ch->f.motionId >= 1934)
            game::demoActorTurnByMotionEx(d);
        else
            game::demoActorTurnByMotion(d);
    }
    if (ch != nullptr) {
        std::int32_t first = 0, second = 0;
        if (loopCount != 0) {
            if (keyRecord(ch->f.motionId, &first, &second) && ch->isAtFrame(static_cast<float>(2 * second))) {
                ch->setFrame(static_cast<float>(2 * first));
                --loopCount;
            }
        } else if (ch->isFinished()) {
            if (ch->player != nullptr && ch->player->motionLoops())
                ch->loopMotion();
            else
                plMotionReplay(ch);
        }
        const game::MatchState* s = game::gameMatch();
        const std::int32_t fps = s != nullptr ? s->clock.fps : 60;
        const std::int32_t timing = s != nullptr ? s->clock.fpsCopy : 60;
        switch (ch->f.motionId) {
        case 1334: case 1335: case 1336: case 851:
            c->st.speed = demoMemChangeRamp(c->st.speed, 4352, c->st.speedPenalty + 32, timing, fps);
            break;
        case 1333: c->st.speed = demoMemChangeRamp(c->st.speed, 3328, c->st.speedPenalty + 32, timing, fps); break;
        case 1466: c->st.speed = demoMemChangeRamp(c->st.speed, 1280, 32, timing, fps); break;
        default: break;
        }
    }
    c->setHeadLook(0);
    c->setEyeLook(0);
    sysActorMessage post;
    post.code = 0x3000003;
    sysActorPostMessage(&post, c);
}

bool demoMemChangeActor::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    case 0x6030000:
    case 0x3000007: prepare(); break;
    case 0x6030001: start(); break;
    case 0x6030002: tick(); break;
    case 0x6030004: releaseCharacter(); break;
    case 0x3000009:
        if (!isBusy())
            m->param = 0;
        break;
    default: break;
    }
    return true;
}
