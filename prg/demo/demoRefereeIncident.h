#pragma once
// The referee's incident (cut-scene kind 1): the controller that chooses
// which referee scene an incident gets, creates it, runs the stoppage in
// five steps behind fades and puts the players back afterwards, and the
// camera switch that goes with each scene. The controller is a child of the
// demo manager and keeps a 20-byte retry image (entry 390).
#include <cstdint>
#include <vector>

#include "prg/game/gameSnapshot.h"
#include "prg/system/task/sysActor.h"

class demoManager;
struct demoSceneQuery;

// The scene option bits of the controller's flag word.
namespace demoIncidentFlag {
constexpr std::uint16_t kStepOneDone = 0x1;
constexpr std::uint16_t kNoticeSent = 0x2;
constexpr std::uint16_t kNoticeWanted = 0x8;
constexpr std::uint16_t kCameraA = 0x40;
constexpr std::uint16_t kCameraB = 0x80;
constexpr std::uint16_t kShortened = 0x100;
constexpr std::uint16_t kWaitBeforeFade = 0x200;
constexpr std::uint16_t kFadeAtOnce = 0x400;
constexpr std::uint16_t kTypeTwoSecond = 0x800;
constexpr std::uint16_t kClearCameras = 0x1000;
constexpr std::uint16_t kExtraNotice = 0x2000;
}  // namespace demoIncidentFlag

// What the type choice reads of the match, gathered once so that the
// table itself can be checked on its own. `f` and `g` are the match's
// first and second incident words.
struct demoIncidentFacts {
    std::uint32_t f = 0;
    std::uint32_t g = 0;
    bool focusReacts = false;      // the reaction rule passes for the focus player
    bool focusOutfield = false;    // the focus player's role byte is set: he is no goalkeeper
    bool takerTest = false;
    bool partnerGestures = false;  // the focus partner plays 826 or 1051
    bool sideTest = false;
    bool showQuery = false;
    bool refereeCheck = false;
    bool farOut = false;
    std::uint8_t scoreType = 0;
};

// The result of the choice: the type (0 none), the flags it sets and the
// mode byte.
struct demoIncidentChoice {
    std::uint8_t type = 0;
    std::uint16_t flags = 0;
    std::uint8_t mode = 0;
};

// The type choice by the incident words' branches, tested in order; each
// chance n asks `chance(n)` (a match percent draw below n).
demoIncidentChoice demoIncidentChooseType(const demoIncidentFacts& facts, bool (*chance)(std::uint16_t));
// The score type of the focus player: his role class r (0..3), his side's
// goals g, the other side's h, the match's alternative flag and F's bit
// 0x2000.
std::uint8_t demoIncidentScoreType(bool alternative, std::uint8_t roleClass, std::uint32_t g, std::uint32_t h,
                                   bool f2000);
// The score points of the focus partner before the additions of the
// alternative rules (r, g, h as above; pressed as the controller reads it).
std::uint32_t demoIncidentScorePoints(bool alternative, std::uint8_t roleClass, std::uint32_t g, std::uint32_t h,
                                      bool pressed);
// The referee check's window test: the referee's angle to the focus player
// (plus 0x4000, as a 32-bit value) against the window the side point (x, z)
// opens.
bool demoIncidentRefereeWindow(std::uint32_t angle, float x, float z);

class demoRefereeIncident : public sysActor, public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 20;
    static constexpr std::uint32_t kPackedSize = 44;
    static constexpr std::uint32_t kRetryEntry = 390;
    // Longest wait for a scene that does not get ready or a fade that does
    // not end: the stoppage goes on without it.
    static constexpr std::uint32_t kMaxWaitSeconds = 5;

    demoRefereeIncident();
    ~demoRefereeIncident() override;

    // ---- snapshot: the state block (offsets in the comments of the fields)
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // After a retry restore the choice stands when kind 1 is playing (its
    // type is in the image), and is made afresh otherwise.
    void onRestored() override;

    bool handleMessage(sysActorMessage* message) override;

    // Message 0x6040000: clears the block, draws a pattern, chooses the type
    // and creates its scene and camera switch.
    void resetAndChoose();
    // Message 0x6040005: one step by the match's sub-step byte.
    void step(demoManager* m);
    // Message 0x6040003: the restore after the stoppage.
    void restore(demoManager* m);
    // An incident is chosen or kind 1 is playing.
    bool playing() const;
    // Writes the flags, type and other-half byte into a query.
    void exportTo(demoSceneQuery* q) const;
    // The type choice from the match as it stands.
    void chooseType();
    void clearBlock();

    // ---- the state block
    std::uint16_t noticeCounter = 0;  // 0
    std::uint16_t flags = 0;          // 2
    std::uint8_t otherHalf = 0;       // 4
    std::uint8_t mode = 0;            // 5
    std::uint8_t incidentType = 0;    // 6
    std::uint8_t spare7 = 0;          // 7
    std::uint8_t skipFrames = 0;      // 8
    std::uint8_t pattern = 0;         // 9
    std::uint8_t spare10[2] = {};     // 10
    std::int32_t waitCounter = 0;     // 12
    std::int32_t lastWord = 0;        // 16
    // ---- beside the block
    std::uint8_t showing = 0;
    std::uint8_t replayOn = 0;
    std::vector<std::int32_t> idList;
    // The 0x200 hold's counter and the frames a step has waited (neither
    // part of the image: both restart with the step that uses them).
    std::uint32_t holdCounter = 0;
    std::uint32_t boundWait = 0;
    // The kind the last reset was made for is still being played.
    bool chosen = false;

protected:
    void takeImage(const std::uint8_t* img) override;
};

// The demo manager's kind-1 controller (null when there is none).
demoRefereeIncident* demoRefereeIncidentOf(const demoManager* m);
