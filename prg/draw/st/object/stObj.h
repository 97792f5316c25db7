#pragma once
// The base of every decorative object of the stadium (flags, balloons, sun,
// lights, weather, the offside line and the like). An object is made hidden
// by the object set (stObjEntry.h), enters display scene 1 under a name and
// works only while `active`: its update runs once a frame, re-armed by
// beginFrame. At most one object of a class exists at a time.
#include <cstdint>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/system/utility/sysRandom.h"

// The kind bits (one per class).
constexpr std::uint32_t kStObjStandFlag = 0x1;
constexpr std::uint32_t kStObjSmallFlag = 0x2;
constexpr std::uint32_t kStObjConfetti = 0x4;
constexpr std::uint32_t kStObjSmokeBomb = 0x8;
constexpr std::uint32_t kStObjFlash = 0x10;
constexpr std::uint32_t kStObjPaperJet = 0x20;
constexpr std::uint32_t kStObjJetSmoke = 0x40;
constexpr std::uint32_t kStObjTapeA = 0x80;
constexpr std::uint32_t kStObjGateFlag = 0x400;
constexpr std::uint32_t kStObjBalloon = 0x800;
constexpr std::uint32_t kStObjTapeB = 0x1000;
constexpr std::uint32_t kStObjFlashScreen = 0x4000;
constexpr std::uint32_t kStObjLensFlare = 0x8000;
constexpr std::uint32_t kStObjRain = 0x10000;
constexpr std::uint32_t kStObjStandLight = 0x40000;
constexpr std::uint32_t kStObjOffsideLine = 0x200000;
constexpr std::uint32_t kStObjCornerFlag = 0x400000;
constexpr std::uint32_t kStObjSun = 0x800000;
constexpr std::uint32_t kStObjSunEffect = 0x1000000;
constexpr std::uint32_t kStObjSplash = 0x2000000;

class stObj : public dsSceneObj {
public:
    explicit stObj(std::uint32_t kindBit) : kind(kindBit) {}
    ~stObj() override;

    // Ends the object: what it owns, its device callbacks, the scene, then
    // the object itself (the pointer is invalid afterwards).
    virtual void dispose();
    // A hook no class needs yet.
    virtual void hook(std::uint32_t) {}

    // True once per frame while active: the caller does its update and the
    // object counts as updated.
    bool takeUpdate();
    // Into scene 1 with a mode (1 back to front, 2 front to back) and a name.
    void enterScene(std::int32_t mode, const char* registeredName);

    std::uint8_t updated = 0;
    std::uint8_t active = 0;
    std::int32_t layer = 0;
    std::uint32_t kind = 0;
    const char* name = nullptr;
};

// Out of scene 1's object list; nothing without the scene.
void dsSceneObjRemoveFromMainScene(dsSceneObj* object);

// Builds a singleton object: refuses while `instance` is set, runs `build`
// on the new object (false: the half-built object is disposed of) and then
// stores it. Answers the new object or null.
template <class T, class Build>
T* stObjCreate(T*& instance, Build build)
{
    if (instance != nullptr)
        return nullptr;
    T* o = new T();
    if (!build(o)) {
        o->dispose();
        return nullptr;
    }
    instance = o;
    return o;
}

// ---- random numbers of the stadium objects
//
// The objects draw from a generator of their own, not from the program's:
// the ball and the players draw from the program's generator, so a seeded
// match plays the same whether a stadium is built (objects drawing every
// frame) or not (headless). It is seeded with kStObjRandomSeed when the
// object set is made, so a stadium's look repeats too.
constexpr std::uint32_t kStObjRandomSeed = 5489;
extern sysRandomState gStObjRandom;
void stObjRandomSeed(std::uint32_t seed);
// 0 to n - 1 (0 for n = 0).
std::uint32_t stObjRandomBelow(std::uint32_t n);
// True with p percent.
bool stObjRandomPercent(std::uint32_t p);
// 0.0 to 1.0.
float stObjRandomFloat();
// 0.0 up to but not including 1.0 (the top 24 bits of a draw).
float stObjRandomUnit();
// The frames a second the objects are stepped at.
constexpr float kStObjFramesPerSecond = 60.0f;
