// Scene action 226: a player stops where he is and settles into one of six
// standing motions that turn him toward the play, chosen by his pace and by
// the way he faces against the side of the restart's player.
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Settles a player in three sub-states: one picks a variant from his speed, his facing and the
// reference side, one starts its motion, and one turns him until it ends and passes him to action
// 224. `sceneKind` carries the variant between the calls and indexes this table: 0 to 2 serve the
// slow player, 3 to 5 the fast one in the same order. A negative speed picks nothing, so the
// choice is tried again on the next call.
constexpr std::uint16_t kSettleMotions[6] = {1310, 1311, 1312, 1308, 1307, 1309};

// 0 fast, 1 walking or standing, 2 no settle.
std::uint8_t speedClass(std::int32_t speed) { return speed >= 4352 ? 0 : speed >= 0 ? 1 : 2; }

std::uint8_t referenceSide()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return 0;
    std::uint32_t slot = gameRestartTakerSlot();
    // A slot outside the cast falls back to player 1, and with no manager or no such player the
    // side is 0, so the choice below has a side to work with in each case.
    if (slot >= kGameSlots)
        slot = 1;
    const Player* p = m->getPlayerRef(slot);
    return p != nullptr ? p->st.side : 0;
}

void setMirror(DemoPlayer* a, bool on)
{
    if (a->anime != nullptr)
        a->anime->f.mirror = on ? 1 : 0;
}

void choose(DemoPlayer* a)
{
    const std::uint8_t cls = speedClass(a->st.speed);
    if (cls == 2)
        return;
    const bool fast = cls == 0;
    const std::uint16_t f = a->st.facing;
    std::uint8_t& variant = a->demo.sceneKind;
    if (referenceSide() == 0) {
        // Facings are 16-bit angles with 0x10000 to the full circle, so this range is 67.5 degrees
        // either way of 0, both ends included: he faces away and has to turn round to 0x8000.
        if (f <= 0x3000 || f >= 0xD000) {
            a->st.targetFacing = 0x8000;
            variant = fast ? 3 : 0;
        } else if (f < 0x5000 || f > 0xB000) {
            variant = fast ? 5 : 2;
            // The mirror depends on both flank and pace: at 0x4000 a fast player is mirrored and a
            // slow one is not, and at 0xC000 it is the reverse. The other side's branch uses the
            // opposite test.
            setMirror(a, (f < 0x5000) == fast);
        } else {
            variant = fast ? 4 : 1;
        }
    } else {
        if (f <= 0x3000 || f >= 0xC000) {
            variant = fast ? 4 : 1;
        } else if (f < 0x5000 || f > 0xB000) {
            variant = fast ? 5 : 2;
            setMirror(a, (f < 0x5000) != fast);
        } else {
            a->st.targetFacing = 0;
            variant = fast ? 3 : 0;
        }
    }
    if (variant <= 5)
        a->st.subState = 1;
}

void start(DemoPlayer* a)
{
    const std::uint8_t variant = a->demo.sceneKind;
    // Variants 2 and 5 keep the mirror that choose set. For the rest the shorter turn decides:
    // from 0x1000 to 0x8000 the difference is 0x7000 and the motion is mirrored, from 0xF000 it
    // wraps to 0x9000 and is not.
    if (a->st.targetFacing != a->st.facing && variant != 2 && variant != 5)
        setMirror(a, static_cast<std::uint16_t>(a->st.targetFacing - a->st.facing) <= 0x8000);
    if (variant <= 5 && a->anime != nullptr)
        a->anime->startMotionAt(kSettleMotions[variant], 0.0f, a->anime->f.mirror != 0, 8.0f, 2);
    a->st.subState = 2;
}

void play(DemoPlayer* a)
{
    demoActorTurnByMotionCapped(a);
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    const anmMotion* rec = ch->f.motionId >= 0 ? anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId)) : nullptr;
    std::uint8_t& loops = a->loopCount;
    // At the end of the record's range the motion jumps back to its start frame while loops
    // remain. A count of 2 gives two jumps; 255 is never counted down and loops without end.
    if (loops != 0 && rec != nullptr && rec->rangeEnd() > 0 && ch->currentFrame() >= static_cast<float>(rec->rangeEnd())) {
        ch->setFrame(static_cast<float>(rec->startFrame()));
        if (loops != 255)
            --loops;
    }
    if (!ch->isFinished())
        return;
    // The last frame holds; the player then stands for the restart.
    if (a->st.action != 224)
        a->st.actionStep = 0;
    a->setAction(224, 16);
}

}  // namespace

}  // namespace game

void demoSceneSettle(game::DemoPlayer* a)
{
    switch (a->st.subState) {
    case 0: game::choose(a); break;
    case 1: game::start(a); break;
    case 2: game::play(a); break;
    default: break;
    }
}
