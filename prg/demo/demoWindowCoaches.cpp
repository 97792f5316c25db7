// The head coaches' figures of the demo window and what the window does
// with them.
#include "prg/demo/demoWindowCoaches.h"

#include <cmath>
#include <new>

#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoWindow.h"
#include "prg/demo/demoWindowParts.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameAnime/gameAnimeCharacters.h"
#include "zq/zqNode.h"

namespace {

constexpr std::uint8_t kExtrasKind = 4;
constexpr std::uint16_t kBenchFacing = 0x4000;
// Motions above this id are the cut-scenes' own; their movement step is
// the extended one.
constexpr std::int32_t kLastMatchMotion = 1933;


demoWindowCoachFigure* figureOf(demoManager* m, int side)
{
    if (m == nullptr || (side != 0 && side != 1))
        return nullptr;
    auto* w = dynamic_cast<demoWindow*>(m->demoWindow);
    return w != nullptr ? w->coaches[side] : nullptr;
}

game::DemoPlayer* bodyOf(demoManager* m, int side)
{
    demoWindowCoachFigure* f = figureOf(m, side);
    return f != nullptr && f->body != nullptr && f->body->anime != nullptr ? f->body : nullptr;
}

}  // namespace

demoWindowCoachFigure* demoWindowCoachFigure::create(int side)
{
    if (side != 0 && side != 1)
        return nullptr;
    auto* body = new (std::nothrow)
        game::DemoPlayer(kExtrasKind, static_cast<std::uint8_t>(kDemoWindowCoachIndex + side), nullptr);
    if (body == nullptr)
        return nullptr;
    auto* f = new (std::nothrow) demoWindowCoachFigure();
    if (f == nullptr) {
        delete body;
        return nullptr;
    }
    f->body = body;
    f->side = side;
    // The database's default appearance: the teams carry no coach's looks.
    demoPlayerAttachCharacter(body, gameCharacterKind::HeadCoach, nullptr);
    if (body->anime == nullptr) {
        delete f;
        return nullptr;
    }
    // Shown only while the bench window makes him active.
    body->setActive(0);
    body->st.facing = body->st.moveDir = kBenchFacing;
    float b[3];
    if (demoWindowBenchPlace(side, b)) {
        body->st.pos[0] = b[0] * 256.0f;
        body->st.pos[1] = b[1] * 256.0f;
        body->st.pos[2] = b[2] * 256.0f;
    }
    body->anime->setAngle(body->st.facing);
    body->anime->setPosition(body->getPositionRef());
    return f;
}

demoWindowCoachFigure::~demoWindowCoachFigure()
{
    if (window != nullptr && window->coaches[side] == this)
        window->coaches[side] = nullptr;
    delete body;
    body = nullptr;
}

bool demoWindowCoachFigure::canEnd()
{
    // The channel lets go first; ask again while it cannot.
    return body == nullptr || body->release();
}

bool demoWindowCoachFigure::handleMessage(sysActorMessage*)
{
    // He takes no part in play, and the match does not wait for his model:
    // the bench window waits for its own scene instead.
    return true;
}

void demoWindowMakeCoaches(demoWindow* w)
{
    if (w == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        if (w->coaches[side] != nullptr)
            continue;
        demoWindowCoachFigure* f = demoWindowCoachFigure::create(side);
        if (f == nullptr)
            continue;
        f->window = w;
        w->coaches[side] = f;
        sysActor::attachTo(w, f);
    }
}

// ---- what the window does with them ---------------------------------------------------------

game::Player* demoWindowCoach(demoManager* m, int side) { return bodyOf(m, side); }

std::int32_t demoWindowCoachMotion(demoManager* m, int side)
{
    game::DemoPlayer* b = bodyOf(m, side);
    return b != nullptr ? b->anime->f.motionId : 0;
}

float demoWindowCoachFrame(demoManager* m, int side)
{
    game::DemoPlayer* b = bodyOf(m, side);
    return b != nullptr ? b->anime->f.time * 60.0f : 0.0f;
}

void demoWindowCoachStart(demoManager* m, int side, std::int32_t motion, float frame)
{
    if (game::DemoPlayer* b = bodyOf(m, side))
        b->anime->setMotionAt(motion, frame);
}

void demoWindowCoachHeadings(demoManager* m, int side, std::uint16_t angle)
{
    if (game::DemoPlayer* b = bodyOf(m, side)) {
        b->st.facing = angle;
        b->st.moveDir = angle;
    }
}

void demoWindowCoachActive(demoManager* m, int side, bool on)
{
    // The active flag, and the channel's shown byte with it.
    if (game::DemoPlayer* b = bodyOf(m, side))
        b->setActive(on ? 1 : 0);
}

void demoWindowCoachStep(demoManager* m, int side)
{
    if (game::DemoPlayer* b = bodyOf(m, side))
        b->anime->syncAndStep();
}

// The loop of the current motion is its record's first frame range: from
// its start to its end. -1 (never reached) for the end of a motion without
// one.
float demoWindowCoachLoopFrame(demoManager* m, int side, bool end)
{
    game::DemoPlayer* b = bodyOf(m, side);
    const anmMotion* r = b != nullptr ? anmArcEntry(static_cast<std::uint32_t>(b->anime->f.motionId)) : nullptr;
    if (r == nullptr)
        return end ? -1.0f : 0.0f;
    const std::int32_t start = r->startFrame();
    const std::int32_t last = r->rangeEnd();
    if (!end)
        return static_cast<float>(start);
    return last > start ? static_cast<float>(last) : -1.0f;
}

bool demoWindowCoachFinished(demoManager* m, int side)
{
    game::DemoPlayer* b = bodyOf(m, side);
    return b == nullptr || b->anime->isFinished();
}

void demoWindowCoachPlace(demoManager* m, int side, const float point[3])
{
    game::DemoPlayer* b = bodyOf(m, side);
    if (b == nullptr || point == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        b->st.pos[i] = point[i];
    b->st.speed = 0;
    b->anime->setPosition(b->getPositionRef());
}

void demoWindowCoachMove(demoManager* m, int side)
{
    game::DemoPlayer* b = bodyOf(m, side);
    if (b == nullptr)
        return;
    if (b->anime->f.motionId > kLastMatchMotion)
        game::demoActorTurnByMotionEx(b);
    else
        game::demoActorTurnByMotion(b);
}

void demoWindowCoachValidate(demoManager* m, int side)
{
    game::DemoPlayer* b = bodyOf(m, side);
    if (b == nullptr)
        return;
    b->validatePosition();
    b->anime->setAngle(b->st.facing);
    b->anime->setPosition(b->getPositionRef());
    b->anime->submit();
}

void demoWindowCoachVariant(demoManager* m, int side, std::int32_t variant)
{
    demoWindowCoachFigure* f = figureOf(m, side);
    if (f == nullptr || variant < 0)
        return;
    f->variant = variant;
    if (f->prop != nullptr)
        mdlSelectVariant(f->prop, static_cast<std::uint32_t>(variant));
}

bool demoWindowBenchPlace(int side, float out[3])
{
    sysActor* router = dsRouterGet();
    if (router == nullptr)
        return false;
    stPointRequest r;
    r.selector = side;
    r.index = -1;
    zqNode::sendMessageEx(router, true, r.code, &r);
    if (r.answer == 0)
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = r.point[i];
    return true;
}
