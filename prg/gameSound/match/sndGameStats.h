#pragma once
// The match sound status: one actor that listens to the match's messages and
// keeps the compact record every match sound decision reads (the ball in or
// out of play, the restart being prepared and for whom, the last actor, card,
// goal and phase flags, the touches of the ball and snapshots of the teams
// and the ball). It owns the match effects manager and the crowd sound
// manager (or, in mode 7, the music stop task) and stops every sound when it
// ends.
#include <cstdint>

#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/system/task/sysActor.h"

// Flag word bits.
namespace sndStat {
constexpr std::uint32_t kRunning = 0x1;
constexpr std::uint32_t kToggle = 0x2;
constexpr std::uint32_t kCompare = 0x4;
constexpr std::uint32_t kCompareBit0 = 0x8;
constexpr std::uint32_t kCompareSide0 = 0x10;
constexpr std::uint32_t kCompareSide1 = 0x20;
constexpr std::uint32_t kMarked = 0x40;
constexpr std::uint32_t kHalfTime = 0x80;
constexpr std::uint32_t kKind30 = 0x100;
constexpr std::uint32_t kKind10 = 0x200;
constexpr std::uint32_t kKind9 = 0x400;
constexpr std::uint32_t kStart800 = 0x800;
constexpr std::uint32_t kStart1000 = 0x1000;
constexpr std::uint32_t kPrepared = 0x2000;
constexpr std::uint32_t kInPlay = 0x4000;
constexpr std::uint32_t kPrepared2 = 0x8000;
constexpr std::uint32_t kFoulRestart = 0x10000;
constexpr std::uint32_t kAdvantageRestart = 0x20000;
constexpr std::uint32_t kKind5 = 0x40000;
constexpr std::uint32_t kKind6 = 0x80000;
constexpr std::uint32_t kGoalSide = 0x100000;
constexpr std::uint32_t kReplay = 0x200000;
constexpr std::uint32_t kEntrance = 0x400000;
constexpr std::uint32_t kEndCeremony = 0x800000;
constexpr std::uint32_t kKind37 = 0x1000000;
constexpr std::uint32_t kOverlayOff = 0x2000000;
constexpr std::uint32_t kOverlay2 = 0x4000000;
constexpr std::uint32_t kOverlay11 = 0x8000000;
constexpr std::uint32_t kOverlay14 = 0x10000000;
constexpr std::uint32_t kOverlay3 = 0x20000000;
constexpr std::uint32_t kOverlay15 = 0x40000004;
constexpr std::uint32_t kOverlay16 = 0x80000000;
}  // namespace sndStat

// The restart being announced, prepared or taken.
struct sndRestartRecord {
    std::uint8_t state = 0;  // 0 none, 1 announced, 2 prepared, 3 taken
    std::uint8_t type = 0;   // 0..5
    std::uint8_t side = 0;
    std::uint8_t player = 0xFF;
    std::uint32_t packed = 0;  // side << 8 | player
    float pos[3] = {};
    float scale = 1.0f;
    std::uint8_t subKind = 0;
};

struct sndFoulRecord {
    std::uint8_t actor = 0xFF;
    std::uint8_t side = 0;
    std::uint8_t subKind = 0;  // 1, 3 or 4
    float pos[3] = {};
    float scale = 1.0f;
};

// One touch of the ball (kind-12 notification), newest first in the
// history.
struct sndTouchRecord {
    std::uint8_t type = 0;       // the touch type 1..15, 0 empty
    std::uint8_t touchKind = 0;
    std::uint8_t actor = 0xFF;
    std::uint8_t side = 0;
    std::uint8_t flagBits = 0;
    std::uint8_t flag = 0;
    std::uint32_t kickKind = 0;
    std::uint32_t stamp = 0;     // the status's frame count when it came
    float x = 0.0f;
    float z = 0.0f;
};

class sndGameStats : public sysActor {
public:
    static constexpr int kHistory = 8;

    // sndGameStatsCreate: made once, registered as the current status and
    // attached to the owner (none without an owner or when one exists).
    static sndGameStats* create(sysActor* owner);
    static sndGameStats* current();
    ~sndGameStats() override;

    // sndGameStatsStart: the record reset, the mode and timer stored, the
    // children made by mode.
    void start(std::int32_t mode);
    void update() override;
    // sndGameStatsCanEnd: stop all, then true once every child can end.
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    // Restart tests of the scripts: prepared with type t, and the variants
    // that also need one flag.
    bool restartPrepared(std::uint8_t t) const;
    bool restartPreparedWith(std::uint8_t t, std::uint32_t flag) const;
    bool has(std::uint32_t bits) const { return (flags & bits) != 0; }
    const sndTouchRecord& latestTouch() const { return history[0]; }
    // Frames since the touch record came.
    std::uint32_t age(const sndTouchRecord& r) const { return frames - r.stamp; }

    sysActor* childSlots[3] = {nullptr, nullptr, nullptr};
    std::uint32_t flags = 0;
    sndRestartRecord restart;
    sndFoulRecord foul;
    std::uint8_t lastActor = 0xFF;
    std::uint8_t bookedActor = 0xFF;
    std::uint32_t cardValue = 0;
    std::uint32_t cardCount = 0;
    std::uint8_t setPieceKind = 0;
    std::uint8_t setPieceCount = 255;
    std::uint8_t situation = 0;     // 1 or 2 (kind 25, overlay 1)
    std::uint8_t pauseByte = 0;     // 2 paused or replayed, 1 by kinds 25/36
    std::uint8_t restartSubPhase = 0;
    std::uint8_t subPhaseByte = 0;  // kind 19
    std::uint8_t markedPlayer = 0;
    std::uint8_t playerByte = 0xFF; // kind 17
    std::uint8_t teamByte = 0;      // kind 32
    // The last cut-scene step.
    std::uint32_t stepSituation = 0;
    std::uint32_t stepValue = 0;
    std::uint32_t stepProgramme = 0;
    std::uint8_t step = 0;
    std::uint8_t ceremonyVariant = 0;
    std::uint8_t cutSceneBytes[2] = {0, 0};
    std::uint32_t cutSceneCounter = 0;
    std::int32_t mode = 0;
    std::uint8_t timer = 59;
    // What the crowd scripts read beside the record: the side that scored
    // the latest goal (kinds 5 and 6) and the period end seen since the ball
    // was last in play (1 a period, 2 the match, by kinds 8 and 9).
    std::uint8_t goalSide = 0;
    std::uint8_t periodEnd = 0;
    // Kind 20's per-side counts and limits.
    std::uint8_t compareCount[2] = {0, 0};
    std::uint16_t compareLimit[2] = {0, 0};
    sndTouchRecord history[kHistory];
    // Snapshots: the players' state bytes and raw player records (kind 33),
    // the ball and the match clock.
    bool teamSnapshotFilled = false;
    std::uint8_t playerState[2][32] = {};
    std::uint8_t playerRecord[2][32][56] = {};
    float ballPos[3] = {0.0f, -28.0f, 0.0f};
    float ballVel[3] = {};
    std::uint8_t ballState = 0;
    // Frames the status has run (the touch stamps count in it).
    std::uint32_t frames = 0;

private:
    sndGameStats() = default;
    void reset();
    void notify(const gameEventNotify& n);
    void refreshBall();
    void fillTeams();
    void makeChildren();
};

// The music stop task of mode 7: stops the music playlist with a 1,000 ms
// fade.
class sndMusicStopTask : public sysActor {
public:
    void update() override;
    bool done = false;
};
