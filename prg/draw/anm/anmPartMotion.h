#pragma once
// Face and hand part motions. A body motion may carry a part-motion
// timeline that says, frame range by frame range, which face or hand pose
// plays on each of up to five layers and how strongly; without one the
// face and hands play their default poses. The player owns one
// `anmPartInfo` with a track, a pose set and a skeleton per part.
//
// Timeline (little-endian, inside the motion data block): u32 version at 0,
// u32 offset of the timeline's own part set at 4, u16 offsets of the face,
// left-hand and right-hand sections at 12, 14 and 16. A section: u16 offset
// of its entries, u16 layer count, one u16 entry count per layer; the
// entries of all layers follow one another. Entry fields are u16 frames at
// 30 a second:
//   type 1 (8 B):  start, end, number, fade
//   type 2 (16 B): number, start, end, lead, end cap, mode, fade, unused
//   type 3 (18 B): number, start, end, lead, end cap, unused, peak x 10000,
//                  fade-in, fade-out
// An entry covers body frames start <= f < end.
#include <cstddef>
#include <cstdint>

class anmMotion;
class anmPoseSet;
class anmSkeleton;
class anmTrack;

constexpr std::uint32_t anmTimelineOld = 0x20060301u;  // type 1 in every layer
constexpr std::uint32_t anmTimelineNew = 0x20070306u;  // type 2 in layer 0, type 3 further
constexpr std::uint32_t anmPartLayers = 5;

// Old-version timelines: each layer's entries sorted by start frame, each
// end made the next entry's start, the last end 10000. Timelines of other
// versions are left alone; a section that does not fit is skipped.
void anmSortTimeline(std::uint8_t* timeline, std::size_t size);

class anmPartInfo;

struct anmPartLayer {
    anmPartInfo* owner = nullptr;
    std::uint32_t part = 0;   // 0 face, 1 left hand, 2 right hand
    std::uint32_t level = 0;  // the layer's index in its record
    const std::uint8_t* entries = nullptr;
    std::uint32_t type = 1;
    std::int32_t count = 0;
    const std::uint8_t* entry = nullptr;
    std::int32_t index = -1;
    const anmMotion* motion = nullptr;
    std::int32_t motionNumber = 0;
    std::uint8_t mirrorToggle = 0;
    float speed = 0.0f;
    std::int32_t defaultNumber = 2;
    float weightLimit = 1.0f;

    void reset();
    void bind(const anmTrack& main, const std::uint8_t* list, std::int32_t n, std::uint32_t entryType);
    void select(std::int32_t i);
    bool advance(const anmTrack& main, float dt);
    // The part motion of a number for this layer: on layer 0, 0 is none, 1
    // the timeline's own pose, n the pose n - 2 of the layer's part set (a
    // hand falls back to the other hand's pose, mirrored); on further
    // layers 0 is the own pose and n the pose n - 1 (1: pose 0). Flips
    // *toggle when it had to take the other hand's pose.
    const anmMotion* lookup(std::int32_t number, std::uint8_t* toggle) const;

    std::uint16_t field(std::uint32_t k) const;
    std::int32_t start() const;
    std::int32_t end() const;
    std::int32_t number() const;
    float motionTime(float t) const;
    float leadTime() const;
    float capTime() const;
    float fadeTime() const;
    std::int16_t blendMode() const;
    float weight(float t, bool capped) const;
    const std::uint8_t* entryAt(std::int32_t i) const;
};

struct anmPartRecord {
    const std::uint8_t* section = nullptr;
    std::uint32_t layerCount = 0;
    anmPartLayer layers[anmPartLayers];
    std::int32_t lastNumber = -1;
};

class anmPartInfo {
public:
    anmPartInfo();
    anmPartInfo(const anmPartInfo&) = delete;
    anmPartInfo& operator=(const anmPartInfo&) = delete;

    // Forgets the timeline and the records' sections.
    void clear();
    // Applies a body motion's timeline (null: none) to the three part
    // tracks; nothing unless the manager holds all three part sets.
    void setPartMotions(anmTrack* parts, const anmMotion* timelineOwner, const anmTrack& main, bool keep);
    void step(anmTrack* parts, const anmTrack& main, float dt);
    // Part k's pose: its track evaluated into its pose set, the further
    // layers laid over it, slot 1 written into the part skeleton (through
    // `map` and the subset when both exist).
    void evaluatePart(std::uint32_t k, anmPoseSet& set, anmTrack& part, const anmTrack& main,
                      anmSkeleton* skeleton, anmSkeleton* subset, const std::int32_t* map, std::uint32_t mapCount);
    // Part k's motion sampled into a slot of a pose set, the further layers
    // laid over it uncapped.
    void overlayBody(std::uint32_t k, anmPoseSet& set, std::uint32_t slot, const anmTrack& part,
                     const anmTrack& main, const anmSkeleton* skeleton);

    const anmMotion* timelineOwner() const { return owner_; }
    std::uint32_t version() const { return version_; }
    anmPartRecord records[3];
    float rate = 30.0f;

private:
    friend struct anmPartLayer;
    // Record k takes section `from` (the other hand's for a mirrored body).
    void bindRecord(std::uint32_t k, std::uint32_t from, anmTrack& part, const anmTrack& main, bool keep);
    void stepRecord(std::uint32_t k, anmTrack& part, const anmTrack& main, float dt);
    void startDefault(std::uint32_t k, anmTrack& part, const anmTrack& main, float blend);

    const anmMotion* owner_ = nullptr;
    const std::uint8_t* timeline_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t version_ = 0;
};

// The manager holds all three part sets.
bool anmPartSetsReady();
