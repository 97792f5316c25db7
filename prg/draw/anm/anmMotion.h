#pragma once
// One motion: a view of a motion data block inside a loaded archive, with
// its decoded key-frame object. Three generations of the block exist,
// chosen by the format byte at 11: 17/18, 19/20 and 21/22. They share the
// header and differ in which tables exist and in two entry sizes.
//
// Every table offset, count and entry is checked against the block when the
// block is bound: a table that does not fit counts as absent, so no
// accessor reads outside the block. Frame values are stored at 30 Hz and
// answered doubled.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/anm/anmPartSet.h"
#include "zq/zqAnimData.h"

class anmMotion {
public:
    // A motion without data for a block of a known format, else null.
    static anmMotion* create(const std::uint8_t* block, std::size_t size);
    // A motion without a data block over borrowed key frames (a face or hand
    // pose of a part set): it does not loop and answers 0 to every header
    // question.
    static anmMotion* createForKeyFrames(const zqAnimData* keyFrames);
    ~anmMotion();
    anmMotion(const anmMotion&) = delete;
    anmMotion& operator=(const anmMotion&) = delete;

    // Binds the block (`size` bytes are readable). 0, or -1 when the key-frame
    // block is malformed. May convert units in place (see the source).
    int setData(std::uint8_t* block, std::size_t size);

    bool hasData() const { return data_ != nullptr; }
    std::uint8_t formatGeneration() const { return gen_; }  // 0: 17/18, 1: 19/20, 2: 21/22
    const zqAnimData* keyFrames() const { return anim_; }

    // Header values (0 without data).
    bool isFlagged() const;
    std::uint8_t kind() const;
    std::uint8_t blendFrames() const;     // byte 4
    std::uint8_t supportDefault() const;  // byte 7
    std::int32_t startFrame() const;      // frame-range entry 0, a x 2
    std::int32_t recoverFrame() const;    // 24 x 2
    std::int32_t releaseFrame() const;    // 26 x 2
    std::int32_t rangeEnd() const;        // frame-range entry 0, b x 2
    std::int32_t rangeLimit() const;      // frame-range entry 0, c x 2
    std::uint16_t subSecondDefault() const;  // 34
    std::uint16_t subFirstDefault() const;   // 32
    std::int32_t keyFrame() const;           // 36 x 2
    std::uint16_t contactFlags() const;      // 18
    std::uint8_t kickFlags() const;          // byte 5
    std::uint8_t flags() const;              // byte 1
    std::uint8_t classByte() const;          // byte 3
    std::int32_t windowFirst() const;        // 28 x 2
    std::int32_t windowLast() const;         // 30 x 2
    std::int8_t swing() const;               // byte 6
    std::uint8_t byte8() const;
    std::uint16_t baseSpeed() const;         // 38
    std::uint8_t turnKind() const;           // byte 9
    std::int16_t turnDegrees() const;        // 16
    std::uint16_t nextMotion() const;        // 20
    std::uint16_t nextTime() const;          // 22
    std::uint16_t trackedBone() const;       // 12
    std::uint16_t motionId() const;          // 14, 0xFFFF without data

    // Tables: count and a pointer to entry a (null when absent or a is not
    // below the count).
    const std::uint8_t* timeline() const;
    std::size_t timelineBytes() const;  // readable bytes from timeline()
    // The timeline's own part motions (empty without a timeline).
    const std::vector<anmPartItem>& timelineParts() const { return ownParts_; }
    const std::uint8_t* frameTable() const;  // the table start (its count first)
    std::size_t frameTableBytes() const;     // readable bytes from frameTable()
    std::int32_t frameRangeCount() const;
    const std::uint8_t* frameRange(std::int32_t a) const;
    std::int32_t rangeCount() const;
    const std::uint8_t* range(std::int32_t a) const;
    std::int32_t contactCount() const;
    const std::uint8_t* contact(std::int32_t a) const;
    std::int32_t tableACount() const;
    const std::uint8_t* tableA(std::int32_t a) const;
    std::int32_t tableAEntrySize() const;
    std::int32_t pointCount() const;
    const std::uint8_t* point(std::int32_t a) const;
    // A point entry's four s16 values doubled and its two bytes sign-extended
    // (formats 17 and 18); false when there is no such entry.
    bool pointFields(std::int32_t a, std::int32_t frames[4], std::int32_t bytes[2]) const;
    std::int32_t effectCount() const;
    float effectFloat(std::int32_t a, int k) const;         // k 0..2
    std::uint8_t effectByte22(std::int32_t a) const;
    std::int32_t effectFrame(std::int32_t a, int k) const;  // k 0..3, doubled
    std::uint8_t effectByte(std::int32_t a, int k) const;   // k 0..1: bytes 20, 21
    std::uint8_t effectFlag(std::int32_t a) const;
    std::int32_t subRangeCount() const;
    std::uint16_t subRangeFirst(std::int32_t a) const;
    std::uint16_t subRangeSecond(std::int32_t a) const;
    std::uint8_t subRangeThird(std::int32_t a) const;
    std::int32_t tableBCount() const;
    const std::uint8_t* tableB(std::int32_t a) const;
    std::int32_t boneListCount() const;
    std::int32_t boneListValue(std::int32_t a) const;  // doubled, 0xFFFF when absent
    const std::uint8_t* extra() const;
    std::size_t extraBytes() const;
    bool isPlain() const;

private:
    struct Table {
        std::uint32_t start = 0;  // entries' offset in the block, 0 = absent
        std::int32_t count = 0;
        std::uint32_t entrySize = 0;
    };
    explicit anmMotion(std::uint8_t gen) : gen_(gen) {}
    Table readTable(std::uint32_t headerOffset, std::uint32_t entriesAt, std::uint32_t entrySize) const;
    const std::uint8_t* entry(const Table& t, std::int32_t a) const;
    std::uint8_t u8(std::uint32_t off) const { return data_ ? data_[off] : 0; }
    std::uint16_t u16(std::uint32_t off) const;
    std::int32_t rangeField(int field) const;
    void convertUnits();

    std::uint8_t gen_;
    bool ownsKeyFrames_ = true;
    std::vector<anmPartItem> ownParts_;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    zqAnimData* anim_ = nullptr;
    const std::uint8_t* keyBlock_ = nullptr;
    Table tableA_, frameRanges_, ranges_, contacts_, effects_, points_, tableB_, subRanges_, boneList_;
    std::uint32_t extra_ = 0, timeline_ = 0, frameTable_ = 0;
};
