// The camera extras: the five extra characters of the demo extras actor
// placed in front of the match camera.
#include "prg/demo/demoCameraExtras.h"

#include <cmath>

#include "prg/demo/demoExtraCharacter.h"
#include "prg/demo/demoExtras.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Stands five characters in a row across the match camera's view and gives each an idle motion.
// Placement turns the current view's eye and target into a unit direction, builds one row from it,
// and puts character i at the point given by pair i of this table. Start fills empty character
// slots and then resets; reset marks the characters and places them; the step advances them
// without working out a new row. All of this does nothing while the demo extras instance is
// absent.
const demoExtrasPair demoExtrasPoint[5] = {{0.75f, 0.0f}, {-0.4f, 0.0f}, {-1.0f, 0.5f}, {0.2f, 1.0f}, {1.0f, 1.0f}};
float demoExtrasSideLength = 200.0f;

namespace {

constexpr std::int32_t kIdleMotions[5] = {1613, 1684, 1722, 1614, 1616};

// Camera work is presentation: its draws come from generator 0 and leave
// the match's sequence alone.
std::uint32_t draw() { return sysRandomNext(sysRandomGenerator(0)); }

demoExtraCharacter* extra(demoExtras* x, std::uint32_t i)
{
    // An empty slot also gives null. The cast is unchecked, so each filled slot must hold a
    // demoExtraCharacter, and i must be below kCharacters.
    return x != nullptr ? static_cast<demoExtraCharacter*>(x->characters[i]) : nullptr;
}

bool holdsAll(demoExtras* x)
{
    if (x == nullptr)
        return false;
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i)
        if (x->characters[i] == nullptr)
            return false;
    return true;
}

}  // namespace

// For a view along +x from P, d is (800, 0, 0), base is (P.x + 800, P.y + 500, P.z), side is (0,
// 0, 200) and facing is 0.
demoExtrasRow demoExtrasRowFor(const float position[3], const float direction[3])
{
    demoExtrasRow r{};
    for (int k = 0; k < 3; ++k)
        r.d[k] = direction[k] * 800.0f;
    r.base[0] = position[0] + r.d[0];
    r.base[1] = position[1] + r.d[1] + 500.0f;
    r.base[2] = position[2] + r.d[2];
    r.verticalStep = r.d[1] + 120.0f;
    // The sideways axis is snapped to x or z, whichever lies more across the view, so facing takes
    // one of four values; a tie takes the x axis.
    if (std::fabs(r.d[2]) < std::fabs(r.d[0])) {
        r.side[0] = 0.0f;
        r.side[1] = 0.0f;
        r.side[2] = demoExtrasSideLength;
        r.facing = r.d[0] > 0.0f ? 0 : 0x8000;
    } else {
        r.side[0] = demoExtrasSideLength;
        r.side[1] = 0.0f;
        r.side[2] = 0.0f;
        r.facing = r.d[2] > 0.0f ? 0xC000 : 0x4000;
    }
    return r;
}

void demoExtrasRowPoint(const demoExtrasRow& row, std::uint32_t i, float out[3])
{
    // An index of 5 or more uses pair 0 instead of reading past the table. In the +x view above, i
    // = 3 has the pair (0.2, 1.0) and stands at (P.x + 1600, P.y + 620, P.z + 40).
    const demoExtrasPair& p = demoExtrasPoint[i < 5 ? i : 0];
    out[0] = row.base[0] + p.a * row.side[0] + p.b * row.d[0];
    out[1] = row.base[1] + p.a * row.side[1] + p.b * row.verticalStep;
    out[2] = row.base[2] + p.a * row.side[2] + p.b * row.d[2];
}

bool demoExtrasPlace()
{
    demoExtras* x = demoExtras::instance();
    const gameCameraView* v = gameCameraView::current;
    // holdsAll must come first: it rejects a null instance before ready() is called on it.
    if (!holdsAll(x) || !x->ready() || v == nullptr)
        return false;
    // The view's direction: from its eye toward its target.
    const float position[3] = {v->eye.x, v->eye.y, v->eye.z};
    float direction[3] = {v->target.x - v->eye.x, v->target.y - v->eye.y, v->target.z - v->eye.z};
    const float length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    // An eye lying on its target gives no direction; the negated test also stops a NaN length
    // before the division.
    if (!(length > 0.0f))
        return false;
    for (float& c : direction)
        c /= length;
    const demoExtrasRow row = demoExtrasRowFor(position, direction);
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i) {
        demoExtraCharacter* c = extra(x, i);
        game::Player* p = c->player;
        if (p == nullptr || p->anime == nullptr)
            continue;
        const std::int32_t motion = kIdleMotions[draw() % 5];
        // The remainder 0..2999 plus 1000 gives a start between 0.1 and 0.3999.
        const float fraction = static_cast<float>(draw() % 3000 + 1000) / 10000.0f;
        float at[3];
        demoExtrasRowPoint(row, i, at);
        // Both positions are written, so the jump to the row leaves no difference between the
        // current and the previous place.
        for (int k = 0; k < 3; ++k)
            p->st.pos[k] = p->st.prevPos[k] = at[k];
        p->st.facing = p->st.moveDir = row.facing;
        p->setActive(1);
        if (p->anime->model != nullptr)
            p->anime->model->visible = 1;
        const float frame = anmArcFrameAt(static_cast<std::uint32_t>(motion), fraction, true);
        if (motion < 2230)
            p->anime->startMotionAt(motion, frame, false, 3.0f, 2);
        else
            p->anime->startMotionAt(motion, frame, false, 1.0f, 0);
        c->stepOnce();
    }
    return true;
}

bool demoExtrasReset()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return false;
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i)
        if (demoExtraCharacter* c = extra(x, i); c != nullptr)
            c->state = 2;
    return demoExtrasPlace();
}

void demoExtrasStep()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i)
        if (demoExtraCharacter* c = extra(x, i); c != nullptr)
            c->stepOnce();
}

void demoCameraActorsStart()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    // Only empty slots are filled, so a repeated start keeps the characters already there and
    // places them again.
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i)
        if (x->characters[i] == nullptr)
            x->makeCharacter(i, 1);
    demoExtrasReset();
}

void demoCameraActorsStep() { demoExtrasStep(); }

void demoCameraActorsRelease()
{
    demoExtras* x = demoExtras::instance();
    if (x != nullptr)
        x->releaseCharacters();
}
