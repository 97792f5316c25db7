// The medical staff and the stretcher of the lying treatment.
//
// The staff are extra characters (match players of side 4, posed by the
// scene, never updated by the match), so their motions only loop here: the
// scene players' turn-by-motion step needs a scene player's move record,
// which an extra character does not have, and the staff's motions stand
// still on their spot.
#include "prg/demo/injury/demoInjuryStaff.h"

#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoExtraCharacter.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"

namespace {

constexpr std::uint32_t kStaff = 4;
constexpr std::uint32_t kStretcherSlot = 5;
// The prop type of the stretcher among the scene props.
constexpr std::uint8_t kStretcherType = 1;
const std::uint32_t kStretcherModel = sysFileIdIndex(sysFileIdInjuryStretcher);

demoExtraCharacter* staff(const demoExtras* x, std::uint32_t i)
{
    return x != nullptr ? dynamic_cast<demoExtraCharacter*>(x->characters[i]) : nullptr;
}

demoProp* stretcher(const demoExtras* x)
{
    return x != nullptr ? dynamic_cast<demoProp*>(x->props[kStretcherSlot]) : nullptr;
}

// The staff's motions come with the treatment's motion set, which the
// scene asks for but does not wait for: staff placed before it arrived are
// placed again once it has.
struct Pending {
    game::DemoPlayer* focus = nullptr;
    bool lyingRight = false;
    bool waiting = false;
};
Pending gPending;

void show(game::Player* p, bool on)
{
    p->setActive(on ? 1 : 0);
    if (p->anime != nullptr && p->anime->model != nullptr)
        p->anime->model->visible = on ? 1 : 0;
}

}  // namespace

std::int32_t demoInjuryStaffMotion(std::uint32_t slot, bool lyingRight)
{
    static const std::int32_t kMotions[2][kStaff] = {{3195, 3196, 3194, 3193}, {3190, 3191, 3189, 3188}};
    return kMotions[lyingRight ? 1 : 0][slot < kStaff ? slot : 0];
}

void demoInjuryStaffPrepare()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    for (std::uint32_t i = 0; i < kStaff; ++i)
        if (staff(x, i) == nullptr)
            x->makeCharacter(i, 1);
    demoProp* s = stretcher(x);
    if (s == nullptr)
        s = x->makeProp(kStretcherSlot, kStretcherType);
    if (s != nullptr && s->model.modelFile != kStretcherModel)
        s->setModel(kStretcherModel);
}

void demoInjuryStaffPlace(game::DemoPlayer* f, bool lyingRight)
{
    demoExtras* x = demoExtras::instance();
    gPending = Pending{};
    if (x == nullptr || f == nullptr)
        return;
    gPending.focus = f;
    gPending.lyingRight = lyingRight;
    for (std::uint32_t i = 0; i < kStaff; ++i) {
        demoExtraCharacter* c = staff(x, i);
        game::Player* p = c != nullptr ? c->player : nullptr;
        if (p == nullptr || p->anime == nullptr)
            continue;
        const std::int32_t motion = demoInjuryStaffMotion(i, lyingRight);
        p->anime->startMotionAt(motion, 0.0f, false, 1.0f, 0);
        game::DemoSyncRecord r;
        const bool placed = game::demoSyncRecordOf(p, motion, &r);
        if (!placed)
            gPending.waiting = true;
        p->st.pos[0] = f->st.pos[0] + (placed ? r.x * 100.0f : 0.0f);
        p->st.pos[1] = f->st.pos[1];
        p->st.pos[2] = f->st.pos[2] + (placed ? r.z * 100.0f : 0.0f);
        for (int k = 0; k < 3; ++k)
            p->st.prevPos[k] = p->st.pos[k];
        p->st.facing = p->st.moveDir = 0xC000;
        if (p->anime->player != nullptr)
            p->anime->player->resetTrack();
        show(p, true);
        c->stepOnce();
    }
    if (demoProp* s = stretcher(x)) {
        s->attach(f);
        // The other set-up lies the player the other way round.
        s->mirror = lyingRight ? 0 : 1;
        s->animating = 1;
        s->place();
    }
}

void demoInjuryStaffStep()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    if (gPending.waiting && gPending.focus != nullptr) {
        game::DemoSyncRecord r;
        const demoExtraCharacter* c = staff(x, 0);
        if (c != nullptr && c->player != nullptr &&
            game::demoSyncRecordOf(c->player, demoInjuryStaffMotion(0, gPending.lyingRight), &r))
            demoInjuryStaffPlace(gPending.focus, gPending.lyingRight);
    }
    for (std::uint32_t i = 0; i < kStaff; ++i) {
        demoExtraCharacter* c = staff(x, i);
        if (c == nullptr || c->player == nullptr || c->player->anime == nullptr || c->player->st.active == 0)
            continue;
        c->player->anime->loopMotion();
        c->stepOnce();
    }
    if (demoProp* s = stretcher(x); s != nullptr && s->attached != nullptr && s->animating != 0) {
        s->step();
        s->place();
    }
}

void demoInjuryStaffHide()
{
    gPending = Pending{};
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    for (std::uint32_t i = 0; i < kStaff; ++i)
        if (demoExtraCharacter* c = staff(x, i); c != nullptr && c->player != nullptr)
            show(c->player, false);
    if (demoProp* s = stretcher(x); s != nullptr && s->animating != 0) {
        s->animating = 0;
        s->attached = nullptr;
        s->clearFlags();
        s->setVisible(false);
    }
}
