/*
 * Applies the draw settings collected during a frame to the stadium's scenes, staff, object set
 * and cut-scene objects. update() drives this: it runs stApplyDrawSettings and the frame key's
 * preset, steps the clocks and screens, then resets the settings, so a request lasts one applied
 * frame. Byte settings use 255 for "not requested", which is why they are tested against ranges
 * such as <= 1 and not against zero. Preset entries outlive the reset and go only with
 * clearData(). release() puts boards, nets and staff back to rest.
 */
#include "prg/draw/st/stUpdateControl.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/draw/st/stUnbuilt.h"

namespace {

// A requested release already stops the per-frame work while the state is still 2. release() tests
// the state alone, so it can still run then.
bool ready(const stManager* m) { return m != nullptr && m->releaseRequested == 0 && m->state == 2; }

std::uint32_t optionsWord()
{
    // Without a manager or options the word is 0, so every option bit reads as off.
    const stManager* m = stManagerGet();
    return m != nullptr && m->options != nullptr ? m->options->word : 0u;
}

}  // namespace

// move1Pos and move4Pos keep their old values: they are read only when demoMove1 or demoMove4 is
// 1, and both go to 255 here.
void stDrawSettings::resetFrame()
{
    applied = 0;
    scenes = loadedFlag = sceneFlag = controlSwitch = staffPlacement = staffMotionA = staffMotionB = showPending =
        hidePending = 255;
    showMask = hideMask = 0;
    staffScene = 255;
    for (std::uint8_t& b : demoActive)
        b = 255;
    demoMove1 = demoMove4 = 255;
}

// The reference points into keyList, so a later call that appends an entry can invalidate it.
// Finish with one entry before asking for another key.
stPresetEntry& stDrawSettings::entry(std::uint32_t key)
{
    for (stPresetEntry& e : keyList)
        if (e.key == key)
            return e;
    stPresetEntry e;
    e.key = key;
    keyList.push_back(e);
    return keyList.back();
}

const stPresetEntry* stDrawSettings::find(std::uint32_t key) const
{
    for (const stPresetEntry& e : keyList)
        if (e.key == key)
            return &e;
    return nullptr;
}

std::uint8_t stStaffMotionKind(std::int32_t value)
{
    // Indexed by value - 2: 5 gives kKinds[3] = 8, and 9 gives kKinds[7] = 4.
    static constexpr std::uint8_t kKinds[8] = {1, 2, 3, 8, 5, 6, 7, 4};
    return value >= 2 && value <= 9 ? kKinds[value - 2] : 0;
}

std::int32_t stStaffPlacementMode(std::uint8_t value)
{
    static constexpr std::int32_t kModes[7] = {0, 1, 2, 3, 5, 4, 6};
    // The unset value 255 would give -1 here, so stApplyDrawSettings tests for <= 6 before it
    // asks.
    return value <= 6 ? kModes[value] : -1;
}

stUpdateControl::stUpdateControl() { settings.resetFrame(); }

void stUpdateControl::clearData()
{
    settings.resetFrame();
    settings.keyList.clear();
    stepRecord = StepRecord{};
    flagWord = 0;
    sharedTime = 0.0f;
    screen.release();
}

void stUpdateControl::start()
{
    settings.resetFrame();
    // The inScene test keeps a second start() from adding the object again.
    if (dsScene* s = dsSceneFind(1))
        if (inScene == 0)
            s->addObject(this);
}

void stUpdateControl::setStepFlag(std::uint8_t value)
{
    if ((optionsWord() & 0x20u) != 0)
        return;
    stepRecord.flag = value;
    if (value == 0 && stepRecord.kind == 4)
        stepRecord.value[0] = 0.0f;
}

void stUpdateControl::update()
{
    if (!ready(stManagerGet()))
        return;
    // The settings come first because they can switch the step record: a switch sent this frame
    // already decides whether the record steps below.
    stApplyDrawSettings(settings);
    stApplyPreset(kFrameKey);
    // The step record runs while its switch is on; kind 4 has a second step.
    if (stepRecord.flag != 0) {
        stepRecord.value[0] += kStepValue;
        if (stepRecord.kind == 4)
            stepRecord.value[1] += kStepValue;
    }
    sharedTime += kStepValue;
    // Subtracting 1 keeps any overshoot, where setting 0 would lose it. The step record's values
    // have no such wrap and grow while the flag is on.
    if (sharedTime >= 1.0f)
        sharedTime -= 1.0f;
    screen.step();
    boardScroll.step();
    ++framesApplied;
    settings.resetFrame();
}

void stUpdateControl::release()
{
    stManager* m = stManagerGet();
    stCore* c = gStCore;
    if (m == nullptr || m->state != 2 || c == nullptr)
        return;
    // Boards of kinds 0 to 3 get their resting show byte.
    const std::uint8_t rest[4] = {1, std::uint8_t((optionsWord() & 1u) != 0 ? 1 : 0), 1, 0};
    for (stRenderObj* o : c->boards)
        if (o->boardKind < 4) {
            // Kinds 0 and 2 rest at 1, kind 3 at 0, and kind 1 follows option bit 0x1.
            o->shown = rest[o->boardKind];
            o->hold = 0;
            o->visible = 1;
        }
    for (stModelGoalnet* net : c->goalnetModel)
        if (net != nullptr)
            stGoalnetSecondShow(net, 0);
    if (c->staffSet != nullptr)
        stStaffRendererDeactivate(c->staffSet);
    lightingIndex = 2;
    void* blocks[8] = {};
    if (c->crowdManager != nullptr)
        stAudiBlockModels(c->crowdManager, blocks, true);
    // Clears bits 13 to 18 only when bit 18 is the one bit set among them: 0x40001 becomes 0x1,
    // while 0x42000 stays as it is.
    if ((flagWord & 0x7E000u) == 0x40000u)
        flagWord &= ~0x7E000u;
    if (c->objectSet != nullptr) {
        // With no crowd manager nothing has filled the array, so each entry gets the non-null mark
        // 1. It is not an address and must not be dereferenced.
        if (c->crowdManager == nullptr)
            for (void*& b : blocks)
                b = reinterpret_cast<void*>(std::uintptr_t(1));
        stObjCrowdBlocksTake(c->objectSet, blocks);
    }
}

void stApplyDrawSettings(stDrawSettings& s)
{
    stManager* m = stManagerGet();
    stCore* c = gStCore;
    if (m == nullptr || c == nullptr)
        return;
    // 1. Scene, loaded and scene flags.
    if (s.scenes <= 1) {
        m->scenesOn = s.scenes;
        m->showScene(s.scenes == 1);
    }
    if (s.loadedFlag <= 1)
        m->loaded = s.loadedFlag;
    if (s.sceneFlag <= 1)
        m->sceneFlag = s.sceneFlag;
    // 2. The control switch and the staff scene.
    if (stUpdateControl* u = c->updateControl) {
        if (s.controlSwitch == 1)
            u->setStepFlag(1);
        else if (s.controlSwitch == 0)
            u->setStepFlag(0);
    }
    if (s.staffScene != 255 && c->staffSet != nullptr)
        stStaffRendererScene(c->staffSet, s.staffScene);
    // 3. The staff placement (modes 4 and 5 exchanged).
    if (s.staffPlacement <= 6 && c->staffSet != nullptr)
        stStaffRendererPlacement(c->staffSet, stStaffPlacementMode(s.staffPlacement));
    // 4. The staff motions, from the pair or the staff-scene table.
    if (c->crowdManager != nullptr && stAudiActive(c->crowdManager)) {
        std::uint8_t a = s.staffMotionA, b = s.staffMotionB;
        // A staff scene replaces the pair with its table entry: scene 2 reads bytes 4 and 5. A
        // scene past the table's end keeps the pair that was sent.
        if (s.staffScene != 255) {
            const std::uint8_t* table = nullptr;
            if (s.staffScene < stStaffSceneTable(&table) && table != nullptr) {
                a = table[2 * s.staffScene];
                b = table[2 * s.staffScene + 1];
            }
        }
        stStaffPersonsSelect(a, b, s.staffScene);
    }
    // 5. Hide first, then show: a kind both hidden and shown ends shown.
    if (c->objectSet != nullptr) {
        if (s.hidePending == 1)
            stObjHideKinds(c->objectSet, s.hideMask);
        if (s.showPending == 1)
            stObjShowKinds(c->objectSet, s.showMask);
    }
    // 6. The cut-scene object groups: group 0 object 0, 1 object 1, 2
    // objects 2 and 3, 4 object 4, 5 object 5.
    if (stSDemoManager* d = c->demoSet) {
        // The active byte is inverted into a hold: 0 for group 2 holds objects 2 and 3, 1 frees
        // both, and 255 leaves them alone.
        static constexpr std::int32_t kFirst[5] = {0, 1, 2, 4, 5};
        static constexpr std::int32_t kLast[5] = {0, 1, 3, 4, 5};
        for (int g = 0; g < 5; ++g)
            if (s.demoActive[g] <= 1)
                for (std::int32_t o = kFirst[g]; o <= kLast[g]; ++o)
                    d->setHold(std::uint32_t(o), s.demoActive[g] == 0);
        // 7. The moves of objects 1 and 4.
        if (s.demoMove1 == 1)
            d->moveSlot(1, s.move1Pos[0], s.move1Pos[1], s.move1Pos[2]);
        if (s.demoMove4 == 1)
            d->moveSlot(4, s.move4Pos[0], s.move4Pos[1], s.move4Pos[2]);
    }
    s.applied = 1;
}

void stUpdateControlStart(stCore* core)
{
    if (core != nullptr && core->updateControl != nullptr)
        core->updateControl->start();
}
