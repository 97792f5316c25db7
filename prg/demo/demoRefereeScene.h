#pragma once
// The referee scenes: one object per incident type 1..9 (types 1-3 share a
// class) that chooses the staging pattern, loads its motion set, stages the
// players and the referee with cut-scene motions and scene actions, and
// hands them back at its end. The kind-1 controller drives it by messages
// (0x6040001 prepare, 0x6040002 start, 0x6040003 end, 0x6040004 ready,
// 0x6040008 pattern and duration).
#include <cstdint>

#include "prg/system/task/sysActor.h"

class demoRefereeScene : public sysActor {
public:
    explicit demoRefereeScene(std::uint8_t type) : type(type) {}
    bool handleMessage(sysActorMessage* message) override;

    // Loads the pattern's motion set into the cut-scene slot when another
    // is there.
    void prepare();
    // Returns every actor to the match.
    void end();
    // Stages the scene.
    virtual void start() = 0;
    // The motion archive's cut-scene slot has finished loading.
    bool isReady() const;
    virtual float duration() const;
    virtual std::uint32_t motionSetIndex() const;
    virtual std::uint8_t choosePattern() = 0;
    virtual void cameraCueA() {}
    virtual void cameraCueB() {}

    std::uint8_t type = 0;
    std::uint8_t pattern = 0;
    std::uint32_t extension = 0;
};

// The scene of an incident type under the owner (null for any type outside
// 1..9), initialised: pattern chosen, its cues sent, the focus player's
// scene kind set from the pattern.
demoRefereeScene* demoRefereeSceneCreate(sysActor* owner, std::uint8_t type);
// The camera switch that goes with each scene (camera type 12 while the
// scene plays, 1 afterwards).
sysActor* demoRefereeCameraSwitchCreate(sysActor* owner);

// The tables of the classes, on their own: the duration of a type's
// pattern in seconds (`viewNibble` the camera view's type nibble, read by
// type 6), the motion set index of a type and pattern under the match's
// first incident word, and the pattern lists of types 1-3.
float demoRefereeSceneDuration(std::uint8_t type, std::uint8_t pattern, std::uint8_t viewNibble);
std::uint32_t demoRefereeSceneSetIndex(std::uint8_t type, std::uint8_t pattern, std::uint32_t flagWord1);
// Types 1-3: 17 with the word's 0x4000; else from the whole list when the
// referee stands 1280..2560 from the focus player, from its first three
// otherwise (`draw` a fresh draw of the match generator).
std::uint8_t demoRefereeScenePatternOfFoul(std::uint8_t type, std::uint32_t flagWord1, float distance,
                                           std::uint32_t draw);
// The scene kind the focus player's reactions follow for a pattern (254:
// the pattern names none).
std::uint8_t demoRefereeSceneKindOfPattern(std::uint8_t pattern, std::uint8_t current, std::uint32_t draw);
