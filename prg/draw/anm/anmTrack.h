#pragma once
// One motion slot of an animation player: the motion, its time, the motion
// it blends from and the blend clocks. Blend intervals count in 1/2400 s as
// signed 16-bit values; times are seconds.
#include <cstdint>

class anmMotion;

class anmTrack {
public:
    static constexpr std::uint16_t kPrevMirrored = 0x0001;
    static constexpr std::uint16_t kMirrored = 0x0002;
    static constexpr std::uint16_t kKeptActive = 0x0010;
    static constexpr std::uint16_t kStarted = 0x0020;
    static constexpr std::uint16_t kEnded = 0x0040;
    static constexpr std::uint16_t kNewMotion = 0x0080;
    static constexpr std::uint16_t kUseSpare = 0x0100;
    static constexpr std::uint16_t kWasEnded = 0x0200;
    static constexpr std::uint16_t kHold = 0x0400;
    static constexpr std::uint16_t kEvalMirrored = 0x0800;

    // Blend modes.
    static constexpr std::int16_t kBlendNone = 0;
    static constexpr std::int16_t kBlendHoldNew = 1;
    static constexpr std::int16_t kBlendFrozen = 2;
    static constexpr std::int16_t kBlendBothPlay = 3;

    void start(const anmMotion* motion, float startTime, bool mirrored, float blend, std::int16_t mode, bool force,
               float elapsed);
    // Mode 0 follows the motion's loop flag, 1 forces looping, 2 holds.
    void advance(float dt, int mode);
    bool isFinished() const;
    float length() const;
    float clampedTime() const;
    float wrappedTime() const;
    void reset();
    // Keeps the motion and its time, drops the blend.
    void resetLight();

    bool mirrored() const { return (flags & kMirrored) != 0; }
    bool previousMirrored() const { return (flags & kPrevMirrored) != 0; }

    const anmMotion* previousMotion = nullptr;
    const anmMotion* motion = nullptr;
    float previousTime = 0.0f;
    float time = 0.0f;
    std::uint16_t flags = 0;
    std::int16_t blendLeft = 0;
    std::int16_t blendLength = 2;
    std::int16_t blendMode = 0;
    std::int16_t secondLeft = 0;
    std::int16_t secondLength = 1;
};

// A motion's length in seconds (its 60 Hz frame count / 60); 0 without one.
float anmMotionLength(const anmMotion* m);
