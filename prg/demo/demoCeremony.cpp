// The ceremony figure's props, switched at the frames of the ceremony.
#include "prg/demo/demoCeremony.h"

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoPredict.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Null while no scene manager exists; setProp and the timing step then do nothing.
DemoCeremony* ceremony()
{
    demoManager* m = demoManager::instance();
    return m != nullptr ? &m->ceremony : nullptr;
}

void setProp(std::uint32_t n, bool on)
{
    // A number of 32 or more is refused because shifting a 32-bit value that far is undefined.
    DemoCeremony* c = ceremony();
    if (c == nullptr || n >= 32)
        return;
    if (on)
        c->propBits |= 1u << n;
    else
        c->propBits &= ~(1u << n);
}

// Accepts a null actor or one without a channel, so the At functions need no check of their own.
bool atFrame(const DemoPlayer* a, float frame) { return a != nullptr && a->anime != nullptr && a->anime->isAtFrame(frame); }

// The side's medal and pair at the side's four frames.
void sideProps(const DemoPlayer* a, const DemoCeremony& c, std::uint8_t side)
{
    // On comes before off, so a prop whose two frames are equal ends that frame hidden.
    demoPropMedalAt(a, c.medalOn[side], true, side);
    demoPropMedalAt(a, c.medalOff[side], false, side);
    demoPropPairAt(a, c.pairOn[side], true, side);
    demoPropPairAt(a, c.pairOff[side], false, side);
}

}  // namespace

void demoPropTrophy(bool on) { setProp(kDemoPropTrophy, on); }

void demoPropPair(bool on, std::uint32_t which)
{
    if (which <= 1)
        setProp(which == 0 ? kDemoPropPair0 : kDemoPropPair1, on);
}

void demoPropMedal(bool on, std::uint32_t n)
{
    // Medals count down from prop 18: n = 3 gives 18 - 3 = 15.
    if (n <= 3)
        setProp(kDemoPropMedal0 - n, on);
}

void demoPropsClear()
{
    for (std::uint32_t n = 0; n < 4; ++n)
        demoPropMedal(false, n);
    // The trophy and the pair go hidden with their mesh groups.
    setProp(kDemoPropPair0, false);
    setProp(kDemoPropPair1, false);
    setProp(kDemoPropTrophy, false);
}

void demoPropTrophyAt(const DemoPlayer* a, float frame, bool on)
{
    if (atFrame(a, frame))
        demoPropTrophy(on);
}

void demoPropPairAt(const DemoPlayer* a, float frame, bool on, std::uint32_t which)
{
    if (atFrame(a, frame))
        demoPropPair(on, which);
}

void demoPropMedalAt(const DemoPlayer* a, float frame, bool on, std::uint32_t n)
{
    if (atFrame(a, frame))
        demoPropMedal(on, n);
}

void demoCeremonyPropTiming(DemoPlayer* a)
{
    DemoCeremony* c = ceremony();
    if (a == nullptr || a->anime == nullptr || c == nullptr)
        return;
    const std::int32_t motion = a->anime->f.motionId;
    // The side indexes two-element arrays, so a value above 1 falls back to 0.
    const std::uint8_t side = c->side <= 1 ? c->side : 0;
    // Motions up to 1934 only put the side's medal on; pair, trophy and every removal belong to
    // the higher ones.
    if (motion > 1934) {
        if (motion == 2453) {
            // Both sides are handed their props.
            sideProps(a, *c, 0);
            sideProps(a, *c, 1);
        } else {
            sideProps(a, *c, side);
        }
        demoPropTrophyAt(a, c->trophyOn, true);
        demoPropTrophyAt(a, c->trophyOff, false);
    } else {
        demoPropMedalAt(a, c->medalOn[side], true, side);
    }
    // Runs for either kind of motion, after the props, so those due in this frame are switched
    // before the end cue.
    demoEndAtMotionFrame(a);
}

}  // namespace game
