// Stadium presets: entries of the key list (command 0x2040003) that hold
// groups of the stadium's render objects, switch off groups of stand
// lights, hold crowd blocks and pass values to the crowd and the staff.
#include "prg/draw/st/stPresets.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stUpdateControl.h"

namespace {

// Null without a stadium core, which turns the group operations below into no-ops.
std::vector<stRenderObj*>* objects() { return gStCore != nullptr ? &gStCore->boards : nullptr; }

}  // namespace

// Sets only `shown`; an object whose `hold` is 1 stays hidden, because stRenderObj::update tests
// both.
void stGroupShowAll()
{
    if (auto* list = objects())
        for (stRenderObj* o : *list)
            o->shown = 1;
}

void stGroupShowThird3()
{
    if (auto* list = objects())
        for (stRenderObj* o : *list)
            if (o->thirdValue == 3)
                o->shown = 1;
}

// A third value of 0 hides the object and 1 shows it. Larger values are passed over, so objects
// with the value 3 are left to stGroupShowThird3.
void stGroupShowByThird(std::uint32_t kindMask, bool allKinds)
{
    if (auto* list = objects())
        for (stRenderObj* o : *list)
            if ((allKinds || (o->kindBit & kindMask) != 0) && o->thirdValue <= 1)
                o->shown = std::uint8_t(o->thirdValue);
}

// Both masks must match. stRenderObj::setup gives kinds from 16 up a kind bit of 0, so this call
// cannot reach them; stGroupHoldByGroup still can.
void stGroupHoldByGroupAndKind(std::uint32_t groupMask, std::uint32_t kindMask)
{
    if (auto* list = objects())
        for (stRenderObj* o : *list)
            if ((o->groupMask & groupMask) != 0 && (o->kindBit & kindMask) != 0)
                o->hold = 1;
}

void stGroupHoldByGroup(std::uint32_t groupMask)
{
    if (auto* list = objects())
        for (stRenderObj* o : *list)
            if ((o->groupMask & groupMask) != 0)
                o->hold = 1;
}

void stGroupAnisotropy16()
{
    if (auto* list = objects())
        for (stRenderObj* o : *list)
            o->anisotropy[0] = 16;
}

void stGoalnetsHoldByKind(std::uint32_t kindMask)
{
    if (gStCore == nullptr)
        return;
    // A slot of the goal-net list may be empty, hence the test before the kind bit is read.
    for (stModelGoalnet* net : gStCore->goalnetModel)
        if (net != nullptr && (stGoalnetKindBit(net) & kindMask) != 0)
            stGoalnetHold(net, true);
}

void stGoalnetsRelease()
{
    if (gStCore == nullptr)
        return;
    for (stModelGoalnet* net : gStCore->goalnetModel)
        if (net != nullptr)
            stGoalnetHold(net, false);
}

// A key without an entry changes nothing.
void stApplyPreset(std::uint32_t key)
{
    const stCore* c = gStCore;
    if (c == nullptr || c->updateControl == nullptr)
        return;
    if (const stPresetEntry* e = c->updateControl->settings.find(key))
        stApplyPresetEntry(*e);
}

// Applies one entry in a fixed sequence. Holds and cleared lights are only added here, never taken
// back, so a second entry applied later builds on the state the first one left. Parts whose
// manager or set is absent are skipped while the rest still takes effect.
void stApplyPresetEntry(const stPresetEntry& e)
{
    stCore* c = gStCore;
    stManager* m = stManagerGet();
    if (c == nullptr)
        return;
    const bool crowd = c->crowdManager != nullptr && stAudiActive(c->crowdManager);
    // 1. Values for the crowd object and the staff set.
    if (e.valueA != 0 && crowd)
        stAudiSetWord(c->crowdManager, e.valueA);
    if (e.valueB != 0 && c->staffSet != nullptr)
        stStaffSetKind(c->staffSet, e.valueB);
    // 2. Flag word B.
    const std::uint32_t b = e.flagsB;
    if (b & 0x400)
        if (dsScene* s = dsSceneFind(1))
            s->effects.enableEffect(kDsShadow, false);
    if (b & 0x1)
        stGroupAnisotropy16();
    if (b & 0x2)
        stGroupShowThird3();
    // Bit 0x40 covers objects of any kind and so overrides the four selective bits.
    if (b & 0x40) {
        stGroupShowByThird(0, true);
    } else {
        // Neighbouring masks share a kind bit, so they are joined before use: 0x4 with 0x8 gives
        // 0x1C6, kinds 1, 2, 6, 7 and 8.
        const std::uint32_t mask =
            (b & 0x4 ? 0x106u : 0u) | (b & 0x8 ? 0x1C0u : 0u) | (b & 0x10 ? 0x70u : 0u) | (b & 0x20 ? 0x1Cu : 0u);
        if (mask != 0)
            stGroupShowByThird(mask, false);
    }
    if ((b & 0x800) && m != nullptr)
        m->presetFlag = 1;
    // 3. Stand lights and the render objects of group mask 0x10300.
    const std::uint32_t a = e.flagsA;
    stObjEntry* objectSet = c->objectSet;
    // Without an object set the lights are skipped, but the kinds gathered below are still held.
    const auto lightOff = [objectSet](std::uint32_t bit) {
        if (objectSet != nullptr)
            stObjStandLightClear(objectSet, bit);
    };
    // Collected first and held in one pass. The group mask 0x10300 used for it stands for second
    // values 8, 9 and 16 in stRenderObj::setup.
    std::uint32_t kinds = 0;
    if (a & 0x1) {
        lightOff(0x1);
        kinds |= 0x106;
    }
    if (a & 0x2) {
        lightOff(0x4);
        kinds |= 0x1C0;
    }
    if (a & 0x4) {
        lightOff(0x10);
        kinds |= 0x70;
    }
    if (a & 0x8) {
        lightOff(0x40);
        kinds |= 0x1C;
    }
    // This bit adds kind 0 and has no light of its own.
    if (a & 0x10)
        kinds |= 0x1;
    if (kinds != 0)
        stGroupHoldByGroupAndKind(0x10300, kinds);
    // 4. Crowd blocks and the render objects of group mask 0x40.
    struct CrowdHold {
        std::uint32_t flag, kinds;
        std::int32_t blocks[2];
    };
    // Each row gives the flag bit, the kinds to hold and up to two crowd blocks; -1 marks an
    // unused block slot. Flags 0x20 and 0x200 together hold kinds 0x106 and blocks 0, 1 and 7.
    static constexpr CrowdHold kCrowd[8] = {{0x20, 0x2, {0, -1}},    {0x200, 0x104, {1, 7}}, {0x40, 0x80, {2, -1}},
                                            {0x400, 0x140, {1, 3}},  {0x80, 0x20, {4, -1}},  {0x800, 0x50, {3, 5}},
                                            {0x100, 0x8, {6, -1}},   {0x1000, 0x14, {5, 7}}};
    kinds = 0;
    for (const CrowdHold& h : kCrowd)
        if (a & h.flag) {
            kinds |= h.kinds;
            // The kinds are gathered even when no crowd is active, so the render objects are held
            // either way.
            if (crowd)
                for (std::int32_t block : h.blocks)
                    if (block >= 0)
                        stAudiHoldBlock(c->crowdManager, std::uint32_t(block));
        }
    if (kinds != 0)
        stGroupHoldByGroupAndKind(0x40, kinds);
    // 5. Further holds, the staff renderer's flag and stand lights.
    const std::uint32_t groups = (a & 0x2000 ? 0xC00u : 0u) | (a & 0x4000 ? 0x80020u : 0u);
    // The test is on group bits alone: 0xC00 is second values 10 and 11, 0x80020 is 5 and 19.
    if (groups != 0)
        stGroupHoldByGroup(groups);
    if (a & 0x8000)
        stGoalnetsHoldByKind(1u << 1);
    if (a & 0x10000)
        stGoalnetsHoldByKind(1u << 5);
    if ((a & 0x20000) && c->staffSet != nullptr)
        stStaffRendererFlag(c->staffSet, 1);
    // These four bits clear the same light bits as 0x1, 0x4, 0x8 and 0x2 above, but hold no render
    // objects.
    if (a & 0x40000)
        lightOff(0x1);
    if (a & 0x80000)
        lightOff(0x10);
    if (a & 0x100000)
        lightOff(0x40);
    if (a & 0x200000)
        lightOff(0x4);
}
