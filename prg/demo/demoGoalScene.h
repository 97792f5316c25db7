#pragma once
// The goal scene (cut-scene kind 0): it chooses the celebration, brings the
// 22 players into scene action 51 as they come free, sends the goal's
// notifications, ends after a fixed time, at the centre line or on the skip
// button, fades and puts everybody back for the kick-off. Its record is
// embedded in the demo manager and shared with the celebration handlers.
#include <cstdint>

#include "prg/demo/demoCelebrationChoice.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/records/gameRetryExtra.h"

class demoManager;
namespace game {
class DemoPlayer;
}

// The shared record of the celebration group: where the joining team-mates
// stand relative to the scorer and who has joined.
//
// Its 288-byte image (offsets in bytes; the in-memory arrays are larger
// where noted, their extra entries never written):
//     0  cue byte (1: the partner of patterns 43, 36, 72, 76, 85 and 86 is
//        in place), then three unused bytes; this word survives clear()
//     4  hugX[8], 36 hugY[8], 68 hugZ[8]
//   100  slotA[6], then 12 bytes of per-pattern values no handler reads
//   136  slotB[6], then 12 bytes likewise
//   172  slotAngle[6], then 64 bytes likewise
//   248  slotStart[6]
//   260  slotFrames[6]
//   272  capacity, 273 hug state, 274 join count (the set-up's byte behind
//        the hug state), 275 members[8], 283 choreography count,
//   284  approach class, 285 group count, 286 side flag, 287 pad
// clear() zeroes bytes 4..287 (the 284 bytes after the cue word).
constexpr std::uint8_t kDemoCelebrationMembers = 8;
struct demoCelebrationGroupRecord {
    std::uint8_t cueByte = 0;
    std::uint8_t firstWordRest[3] = {};
    float hugX[8] = {}, hugY[8] = {}, hugZ[8] = {};
    float slotA[8] = {};
    float slotB[8] = {};
    std::uint16_t slotAngle[8] = {};
    std::uint16_t slotStart[8] = {};
    std::uint16_t slotFrames[8] = {};
    std::uint8_t capacity = 0;
    std::uint8_t hugState = 0;
    std::uint8_t joinCount = 0;  // the byte behind the hug state
    std::uint8_t members[kDemoCelebrationMembers] = {};
    std::uint8_t choreographyCount = 0;
    std::uint8_t approachClass = 0;
    std::uint8_t groupCount = 0;
    std::uint8_t sideFlag = 0;

    // Everything but the first word back to zero.
    void clear();
    // Appends a member; false when the list is full.
    bool append(std::uint8_t slot);
};
demoCelebrationGroupRecord& demoCelebrationGroup();
// The record's 288-byte image and back (the counts kept within the members).
void demoCelebrationGroupImage(const demoCelebrationGroupRecord& g, std::uint8_t* dst);
void demoCelebrationGroupFromImage(demoCelebrationGroupRecord& g, const std::uint8_t* src);
// The retry record of the group and the choreography: entry 399, the one
// after the four group slots (395-398) that no other record takes; 406 is
// the referee's time-up record.
constexpr std::uint32_t kDemoCelebrationRetrySlot = 399;
snapshotBase* demoCelebrationStateRecord();
class demoGoalScene;
// Once at the start of every step of the goal scene: asks again for the
// pattern's motion set while slot 5 does not hold it, and settles whether
// the celebration handlers may count it as there for the whole step.
void demoCelebrationSceneStep(const demoGoalScene& scene, bool starting);
// What the last scene step settled.
bool demoCelebrationSetReady();
// A handler asked for another pattern's set: not there for the rest of the
// step.
void demoCelebrationSetAsked();

class demoGoalScene : public snapshotBase, public gameRetryExtra {
public:
    static constexpr std::uint32_t kSize = 72;
    static constexpr std::uint32_t kPackedSize = 104;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // One frame of kind 0 (the state is the match's step byte).
    void run(demoManager* m);
    void reset(demoManager* m);
    // The pattern's motion archive and the scene's models are loaded.
    bool ready() const;

    // ---- the 72 bytes of the snapshot
    std::uint32_t flags = 0;  // bit 0 countdown runs, 0x02 early end, 0x08 and 0x10 the handlers'
    std::uint32_t frameCount = 0;
    std::uint32_t endFrame = 0;
    std::uint32_t cameraHandle = 6;
    std::uint16_t countdown = 0;
    std::uint8_t variantBit = 0;
    std::uint8_t spareA = 0;
    std::uint8_t pattern = 0;
    std::uint8_t nextPattern = 0;
    std::uint8_t spareB = 0;
    std::uint8_t phase = 0;
    std::uint8_t spareC = 0;
    float targetX = 0.0f, targetZ = 0.0f;
    std::uint32_t archiveIndex = kDemoNoArchive;
    std::uint32_t spareWord = 0;
    float hugX = 0.0f, hugZ = 0.0f;
    std::uint16_t hugFacing[2] = {};
    float hugOriginX = 0.0f, hugOriginZ = 0.0f;
    std::uint8_t patternCopy = kDemoNoPattern;
    std::uint8_t teamSlots[3] = {};
    std::uint8_t randomByte = 0;

    // ---- beside the snapshot
    // The choice's lasting fields (the previous pattern lives for the match).
    demoCelebrationChoice choice;
    // Frames state 4 has waited for the assets.
    std::uint32_t readyWait = 0;
    // F's drawn key frame of the replay mark (0 none yet).
    std::int32_t markFrame = -1;

    // A retry frame keeps the fields beside the snapshot with it: the
    // previous pattern is left out of the next goal's choice, so a goal
    // scored in the seconds a retry plays on would otherwise change the
    // celebration of the same goal played again.
    static constexpr std::uint32_t kExtraSize = 20;
    void saveExtra(std::vector<std::uint8_t>& out) const override;
    bool loadExtra(const std::uint8_t* image, std::uint32_t n) override;

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The goal scene of the current demo manager (null without one).
demoGoalScene* demoGoalSceneOf();

// Pattern set-up: capacity, group slots and join count for the scene's
// pattern; the celebration target point of the scorer.
void demoPatternSetUp(demoGoalScene& scene, std::uint8_t joinCount);
void demoCelebrationTarget(demoGoalScene& scene);
// The target point of pattern p for a scorer at (x, z) with his target
// point (tx, tz) and facing, by the rules above (closing: the scorer's
// demo action id is 154 or 155). The draws come from the program's
// generator and the match's.
struct demoTargetInput {
    float x = 0.0f, z = 0.0f;
    float tx = 0.0f, tz = 0.0f;
    std::uint16_t facing = 0;
    std::uint16_t toHome = 0;  // angle from the scorer to his formation place
    std::uint8_t side = 0;
    bool footBit = false;
    bool closing = false;
    float ballX = 0.0f, ballZ = 0.0f;
    float secondX = 0.0f, secondZ = 0.0f;
};
void demoCelebrationTargetFor(std::uint8_t pattern, const demoTargetInput& in, float* outX, float* outZ);

// The skip mask of the pads that may end the running cut-scene, and the
// skip button's answer (8 pressed, else 0).
void demoSkipMaskSet(std::uint8_t slot);
std::uint8_t demoSkipPressed();
std::uint8_t demoSkipMask();
