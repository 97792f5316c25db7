/*
 * Carries the stadium from request to release, one update at a time. setup stores the choice of
 * files and requestBuild raises a flag; update then moves the state from 0 (idle) to 1 (building),
 * calls initStep once per update until it answers true, and goes to 2 (ready). requestRelease
 * hides the scene and leaves a mark, and a later update does the clearing once neither a build nor
 * the cut-scene set is busy. canEnd clears at once, without that wait.
 */
#include "prg/draw/st/stManager.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stInit.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/system/env/sysEnv.h"

stManager* gStManager = nullptr;

stManager* stManagerGet() { return gStManager; }

// The fourth byte is not read. For example 100, 159, 255 counts two low channels and is dark,
// while 100, 160, 255 counts one and is not.
bool stColourIsDark(const std::uint8_t c[4])
{
    return (c[0] < 160 ? 1 : 0) + (c[1] < 160 ? 1 : 0) + (c[2] < 160 ? 1 : 0) >= 2;
}

bool stStadiumParamsRead(stStadiumParams* p, const std::uint8_t* e, std::uint32_t size, bool altFiles)
{
    // This one size check covers the reads below: the furthest is scaleA, bytes 100 to 103 of the
    // 104.
    if (p == nullptr || e == nullptr || size < kStDescEntrySize)
        return false;
    p->halfLength = stReadFloat(e + 0);
    p->halfWidth = stReadFloat(e + 4);
    p->value8 = stRead16(e + 8);
    p->value10 = stRead16(e + 10);
    p->modelNo = stRead16(e + (altFiles ? 26 : 24));
    p->kind19Switch = stRead16(e + 32);
    p->sideSwitch = stRead16(e + 14);
    p->modelSetIndex = stRead16(e + 16);
    p->scaleA = stReadFloat(e + 100);
    p->scaleB = stReadFloat(e + 20);
    p->value28 = stRead16(e + 18);
    p->rainSwitch = stRead16(e + 34);
    for (int i = 0; i < 4; ++i)
        p->four[i] = stRead16(e + 36 + 2 * i);
    for (int i = 0; i < 7; ++i) {
        p->sevenA[i] = stRead16(e + (altFiles ? 58 : 44) + 2 * i);
        p->sevenB[i] = stRead16(e + 72 + 2 * i);
    }
    for (int i = 0; i < 5; ++i)
        p->five[i] = stRead16(e + 90 + 2 * i);
    return true;
}

std::uint32_t stOptionsWordFor(std::uint32_t q, bool highest)
{
    std::uint32_t w = 0;
    // True when one or more of the asked bits is missing from the mask; a missing quality bit sets
    // the matching off bit in w.
    const auto lacks = [q](std::uint32_t bits) { return (q & bits) != bits; };
    if (lacks(0x400000))
        w |= 0x1;
    if (lacks(0x80000))
        w |= 0x2;
    if (lacks(0x10))
        w |= 0x4;
    if (lacks(0x200000))
        w |= 0x8;
    if (lacks(0x100000))
        w |= 0x10;
    if (lacks(0x40000))
        w |= 0x20;
    if (!highest)
        w |= 0x40;
    if (lacks(0x4000))
        w |= 0x400;
    if (lacks(0x10000))
        w |= 0x800;
    if (lacks(0x8000))
        w |= 0x1000 | 0x2000;
    // This feature needs both bits: a mask with 0x20000 but without 0x10 still switches it off.
    if (lacks(0x20000) || lacks(0x10))
        w |= 0x100000;
    return w;
}

stManager::stManager()
{
    // Set before the core is created, so stManagerGet already answers this object during that
    // call, while core is still null.
    gStManager = this;
    stCommandsInstall();
    options = new stOptions();
    core = stCore::create();
}

stManager::~stManager()
{
    stInitAbandon(this);
    stCore::destroy(core);
    core = nullptr;
    delete options;
    options = nullptr;
    // Cleared only if it still names this object, so a manager made later stays registered.
    if (gStManager == this)
        gStManager = nullptr;
}

void stManager::setup(const stSetupRecord& r)
{
    // Stadium numbers name one of sixteen file sets.
    stadiumNo = r.bytes[0] < kStStadiumCount ? r.bytes[0] : 0;
    // Values out of range fall back to 0, which keeps the file set index inside the stadium's own
    // six sets.
    setIndex = r.bytes[1] == 1 || r.bytes[1] == 2 ? r.bytes[1] : 0;
    setVariant = r.bytes[2] != 0 ? 1 : 0;
    altFiles = r.bytes[3] != 0 ? 1 : 0;
    sceneKind = r.bytes[4] <= 3 ? r.bytes[4] : 4;
    sideBytes[0] = r.bytes[6];
    sideBytes[1] = r.bytes[7];
    // Low byte first and signed: 0xFF, 0xFF gives -1.
    crowdColourTeam = std::int16_t(r.bytes[8] | r.bytes[9] << 8);
    sideBytes[2] = sideBytes[2] != 0 && stEnvTeamFlagSwitch() ? 1 : 0;
}

void stManager::requestRelease()
{
    // A standing stadium's parts go back to their resting flags first.
    if (state == 2 && releaseRequested == 0 && core != nullptr && core->updateControl != nullptr)
        core->updateControl->release();
    if (releaseRequested == 1 || state == 1 || state == 2) {
        scenesOn = 0;
        showScene(false);
        loaded = 0;
        releaseRequested = 1;
    }
}

std::uint8_t stManager::status() const
{
    if (releaseRequested != 0)
        return 3;
    return state == 1 ? 1 : state == 2 ? 2 : 0;
}

void stManager::showScene(bool on)
{
    if (dsScene* s = dsSceneFind(1))
        s->fade = on ? 1.0f : 0.0f;
}

// Example: stadium 2, set index 1 and variant 1 give 1 + 12 + 2 = 15, so fileSetBase lies 7 * 15 =
// 105 past the first stadium file.
std::uint32_t stManager::fileSetIndex() const { return setVariant + stadiumNo * 6u + setIndex * 2u; }

std::uint32_t stManager::fileSetBase() const { return stFileSetBase(stadiumNo, setIndex, setVariant); }

std::uint32_t stManager::modelSetIndex() const
{
    std::uint32_t i = sceneKind != 4 ? sceneKind : (core != nullptr && core->params ? core->params->modelSetIndex : 0u);
    return i <= 3 ? i : 0u;
}

void stManager::clearStadium()
{
    stInitAbandon(this);
    if (core != nullptr)
        core->clear();
}

void stManager::update()
{
    // A build under way is run to its end before the release, and a busy cut-scene set is waited
    // for. Clearing requested here keeps the next branch from starting a build in the same call.
    if (releaseRequested == 1 && state != 1 && demoBusy != 1) {
        state = 0;
        requested = 0;
        releaseRequested = 0;
        // A build that ended after the release was asked for set it again.
        loaded = 0;
        clearStadium();
    }
    if (state == 0) {
        if (requested != 0) {
            state = 1;
            loadStep = 0;
        }
    } else if (state == 1) {
        if (initStep()) {
            state = 2;
            loadStep = 0;
            // With a release pending the finished stadium stays hidden; a following update clears
            // it.
            if (releaseRequested == 0) {
                scenesOn = 1;
                showScene(true);
            }
            loaded = 1;
        }
    } else if (state == 2) {
        stSDemoManager* set = core != nullptr ? core->demoSet : nullptr;
        if (set != nullptr) {
            if (releaseRequested == 1)
                set->requestFinish();
            set->step();
        }
        // Kept for the release test at the top of the next update, so the set is not destroyed
        // while it is loading or finishing.
        demoBusy = set != nullptr && (set->finishRequest == 1 || set->loadState == 1 || set->loadState == 2) ? 1 : 0;
    }
}

// Answers false on the call that clears the stadium; the next call answers true unless a new build
// or release has begun in between.
bool stManager::canEnd()
{
    if (state == 1 || state == 2 || releaseRequested != 0) {
        showScene(false);
        loaded = 0;
        state = 0;
        requested = 0;
        releaseRequested = 0;
        clearStadium();
        return false;
    }
    return true;
}

bool stEnvTeamFlagSwitch()
{
    const sysEnv* env = sysEnv::get();
    return env != nullptr && env->teamFlagSwitch != 0;
}
