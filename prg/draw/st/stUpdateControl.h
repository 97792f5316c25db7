#pragma once
// The stadium's per-frame update object and the draw settings it applies.
// The 0x0204xxxx stadium commands write the settings during a frame; once
// a frame, while the stadium is ready, the update control applies them,
// applies the effect preset of the cameras' key, steps the stadium's
// shared time and resets the settings for the next frame. Settings sent
// while the stadium is not ready are dropped, so senders send them every
// frame.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/draw/st/stScreen.h"

// An effect preset entry (command 0x2040003): key, a word left unset, flag
// words A and B, values A and B.
struct stPresetEntry {
    std::uint32_t key = 0;
    std::uint32_t word = 0;
    std::uint32_t flagsA = 0;
    std::uint32_t flagsB = 0;
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
};

struct stDrawSettings {
    std::uint8_t applied = 0;
    std::uint8_t scenes = 255;
    std::uint8_t loadedFlag = 255;
    std::uint8_t sceneFlag = 255;
    std::uint8_t controlSwitch = 255;
    std::uint8_t staffPlacement = 255;
    std::uint8_t staffMotionA = 255;
    std::uint8_t staffMotionB = 255;
    std::uint8_t showPending = 255;
    std::uint8_t hidePending = 255;
    std::uint32_t showMask = 0;
    std::uint32_t hideMask = 0;
    // Groups 0, 1, 2 (objects 2 and 3), 4 and 5.
    std::uint8_t demoActive[5] = {255, 255, 255, 255, 255};
    std::uint8_t demoMove1 = 255;
    std::uint8_t demoMove4 = 255;
    float move1Pos[3] = {0.0f, 0.0f, 0.0f};
    float move4Pos[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t staffScene = 255;
    // Kept across frames.
    std::vector<stPresetEntry> keyList;

    // Every per-frame value back to its reset value; the key list is kept.
    void resetFrame();
    // The entry of the key, appended (all zero but the key) when missing.
    stPresetEntry& entry(std::uint32_t key);
    // The entry of the key, or null.
    const stPresetEntry* find(std::uint32_t key) const;
};

class stUpdateControl : public dsSceneObj {
public:
    // The preset the update control applies every frame: the cameras'
    // per-frame entry (they post key 0, which the command takes as 1).
    static constexpr std::uint32_t kFrameKey = 1;
    // The step value: the shared time advances by one sixtieth a frame and
    // wraps at 1, so the animated shader values cycle once a second.
    static constexpr float kStepValue = 1.0f / 60.0f;

    stUpdateControl();

    // Once a frame while the stadium is ready: the draw settings are
    // applied (stApplyDrawSettings), then the frame key's preset; the step
    // record and the shared time advance by the step value; the settings are
    // reset for the next frame.
    void update() override;
    // The stadium's parts back to their resting flags (while ready).
    void release();
    // Ignored while the stadium options have 0x20; 0 on a step record of
    // kind 4 also clears its first value.
    void setStepFlag(std::uint8_t value);
    float sharedValue() const { return sharedTime; }
    std::int32_t stepKind() const { return stepRecord.kind; }
    // Clears the settings and empties the key list (the record's clear).
    void clearData();
    // Enters it into the stadium scene (scene 1) with the settings reset.
    void start();

    stDrawSettings settings;
    // The stadium's lighting index (the render objects' part masks).
    std::int32_t lightingIndex = 2;
    // The step record: kind, two values, the flag byte (the control
    // switch) and a model.
    struct StepRecord {
        std::int32_t kind = 2;
        float value[2] = {0.0f, 0.0f};
        std::uint8_t flag = 0;
        void* model = nullptr;
    } stepRecord;
    // The flags record: a flag word and the stadium's shared time.
    std::uint32_t flagWord = 0;
    float sharedTime = 0.0f;
    // Frames the update control has applied settings in (for the tests).
    std::uint32_t framesApplied = 0;
    // The big screen's content and the boards' scroll, stepped every frame.
    stUpdateWorkTv screen;
    stBoardScroll boardScroll;
};

// The per-frame application of the draw settings.
void stApplyDrawSettings(stDrawSettings& settings);
// The effect preset of the key (nothing for a key not in the list) and the
// entry itself.
void stApplyPreset(std::uint32_t key);
void stApplyPresetEntry(const stPresetEntry& entry);
// The motion kind of a 0x2040001 motion value: 2..9 give 1, 2, 3, 8, 5, 6,
// 7, 4; anything else 0.
std::uint8_t stStaffMotionKind(std::int32_t value);
// The staff placement mode of a settings value 0..6: 0, 1, 2, 3, 5, 4, 6.
std::int32_t stStaffPlacementMode(std::uint8_t value);
// The update control's start in the set-up's final wiring: entered into
// the stadium scene with the settings reset.
class stCore;
void stUpdateControlStart(stCore* core);
