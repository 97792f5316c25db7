// Motion data blocks: one hand-made block per header format pins the
// header binding, the table layouts, unit conversion and the checks that
// keep every read inside the block.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "test_anmFixture.h"

using klvtools::MotionBlock;
using klvtools::MotionBytes;

namespace {

// Keeps a block's bytes together with the motion bound to them. The destructor deletes the motion
// before the bytes member goes away, so the motion never outlives its data. When create gives
// null, answer stays 0, so a test has to check m before it trusts answer.
struct Bound {
    MotionBytes bytes;
    anmMotion* m = nullptr;
    int answer = 0;
    explicit Bound(const MotionBlock& b) : bytes(klvtools::motionBlock(b))
    {
        m = anmMotion::create(bytes.data(), bytes.size());
        if (m)
            answer = m->setData(bytes.data(), bytes.size());
    }
    ~Bound() { delete m; }
};

// Builds the value from single bytes, low byte first, so the pointer needs no alignment and the
// host's byte order plays no part; memcpy then moves the bits into the float.
float floatAt(const std::uint8_t* p)
{
    float f;
    std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    std::memcpy(&f, &v, 4);
    return f;
}

// A format 22 block with nearly every field and table set to its own value, so that a reader using
// the wrong offset gives a wrong number. Frame fields hold stored frames, and the motion answers
// many of them doubled: recover 30 reads as 60. Negative values such as swing -7 and turn -90 also
// pin the signed reads.
MotionBlock full22()
{
    MotionBlock m = anmtest::motion(447, 40);
    m.loop = 1;
    m.flags = 0x03;
    m.kindCode = 18;
    m.classByte = 5;
    m.blend = 12;
    m.kick = 1;
    m.swing = -7;
    m.support = 18;
    m.byte8 = 9;
    m.turnKind = 1;
    m.trackedBone = 8;
    m.turnDegrees = -90;
    m.contactFlags = 2;
    m.nextMotion = 2;
    m.nextTime = 5000;
    m.recover = 30;
    m.release = 25;
    m.windowFirst = 8;
    m.windowLast = 14;
    m.subFirst = 3;
    m.subSecond = 4;
    m.key = 12;
    m.baseSpeed = 4352;
    m.tableA = std::vector<std::array<std::int16_t, 3>>{{1, 2, 3}, {4, 5, 6}};
    m.frameRanges = std::vector<std::array<std::int16_t, 3>>{{0, 30, 33}};
    m.ranges = std::vector<std::array<std::int16_t, 3>>{{2, 10, 45}};
    m.contacts = std::vector<MotionBytes>{klvtools::motionContact(1.5f, -2.0f, 3.0f)};
    m.extra = MotionBytes{1, 0, 8, 0, 7, 0, 0, 0};
    m.frameTable = klvtools::compactFrameTable({{0, 255}, {0, 128}});
    klvtools::MotionEffect e;
    e.f[0] = 0.25f;
    e.v[0] = 4;
    e.v[1] = 12;
    e.v[2] = 14;
    e.v[3] = 22;
    e.b[0] = 7;
    e.b[1] = 8;
    e.b[2] = 200;
    // Stored as 3 but read back as 1 by effectFlag, so the raw byte is not what the caller gets.
    e.flag = 3;
    m.effects = std::vector<klvtools::MotionEffect>{e};
    m.tableB = std::vector<std::array<std::int16_t, 2>>{{2, 6}};
    m.subRanges = std::vector<klvtools::MotionSubRange>{{1, 9, 18}, {10, 20, 17}};
    m.boneList = std::vector<std::int16_t>{5, -3};
    return m;
}

}  // namespace

TEST(AnmMotion, Format22AnswersEveryHeaderFieldAndTable)
{
    Bound b(full22());
    ASSERT_NE(b.m, nullptr);
    EXPECT_EQ(b.answer, 0);
    const anmMotion& m = *b.m;
    ASSERT_TRUE(m.hasData());
    EXPECT_TRUE(m.isFlagged());
    EXPECT_EQ(m.flags(), 0x03);
    EXPECT_EQ(m.kind(), 20);  // code 18 maps to 20
    EXPECT_EQ(m.classByte(), 5);
    EXPECT_EQ(m.blendFrames(), 12);
    EXPECT_EQ(m.kickFlags(), 1);
    EXPECT_EQ(m.swing(), -7);
    EXPECT_EQ(m.supportDefault(), 18);
    EXPECT_EQ(m.byte8(), 9);
    EXPECT_EQ(m.turnKind(), 1);
    EXPECT_EQ(m.trackedBone(), 8);
    EXPECT_EQ(m.motionId(), 447);
    EXPECT_EQ(m.turnDegrees(), -90);
    EXPECT_EQ(m.contactFlags(), 2);
    EXPECT_EQ(m.nextMotion(), 2);
    EXPECT_EQ(m.nextTime(), 5000);
    // From here the stored header frames come back doubled: 30 to 60, 25 to 50, 8 to 16, 14 to 28
    // and the key 12 to 24. The two sub-range defaults between them, 3 and 4, are answered as
    // stored.
    EXPECT_EQ(m.recoverFrame(), 60);
    EXPECT_EQ(m.releaseFrame(), 50);
    EXPECT_EQ(m.windowFirst(), 16);
    EXPECT_EQ(m.windowLast(), 28);
    EXPECT_EQ(m.subFirstDefault(), 3);
    EXPECT_EQ(m.subSecondDefault(), 4);
    EXPECT_EQ(m.keyFrame(), 24);
    EXPECT_EQ(m.baseSpeed(), 4352);
    EXPECT_EQ(m.startFrame(), 0);
    // End and limit come from the frame-range entry {0, 30, 33}, doubled to 60 and 66.
    EXPECT_EQ(m.rangeEnd(), 60);
    EXPECT_EQ(m.rangeLimit(), 66);
    ASSERT_EQ(m.tableACount(), 2);
    EXPECT_EQ(m.tableAEntrySize(), 6);
    // An entry is three 16-bit values, so byte 4 is the low byte of the third one, 6 in the second
    // entry. An index past the end or below zero gives null.
    EXPECT_EQ(m.tableA(1)[4], 6);
    EXPECT_EQ(m.tableA(2), nullptr);
    EXPECT_EQ(m.tableA(-1), nullptr);
    ASSERT_EQ(m.rangeCount(), 1);
    // The raw entry pointer shows stored values: the third value is still 45, not 90.
    EXPECT_EQ(m.range(0)[4], 45);
    ASSERT_EQ(m.contactCount(), 1);
    EXPECT_FLOAT_EQ(floatAt(m.contact(0)), 1.5f);
    // The third float of a contact lies at byte 16, not directly after the second.
    EXPECT_FLOAT_EQ(floatAt(m.contact(0) + 16), 3.0f);
    ASSERT_NE(m.extra(), nullptr);
    EXPECT_EQ(m.extra()[4], 7);
    ASSERT_NE(m.frameTable(), nullptr);
    EXPECT_EQ(m.frameTable()[0], 2);
    EXPECT_EQ(m.effectCount(), 1);
    EXPECT_FLOAT_EQ(m.effectFloat(0, 0), 0.25f);
    // Effect frames are doubled, 4 to 8 and 22 to 44, while the effect bytes come back unchanged;
    // 200 shows that effectByte22 is not read as a signed value.
    EXPECT_EQ(m.effectFrame(0, 0), 8);
    EXPECT_EQ(m.effectFrame(0, 3), 44);
    EXPECT_EQ(m.effectByte(0, 0), 7);
    EXPECT_EQ(m.effectByte(0, 1), 8);
    EXPECT_EQ(m.effectByte22(0), 200);
    EXPECT_EQ(m.effectFlag(0), 1);
    EXPECT_EQ(m.tableBCount(), 1);
    EXPECT_EQ(m.tableB(0)[2], 6);
    ASSERT_EQ(m.subRangeCount(), 2);
    // Sub-range values are not doubled: the stored 20 stays 20.
    EXPECT_EQ(m.subRangeSecond(1), 20);
    EXPECT_EQ(m.subRangeThird(0), 18);
    EXPECT_EQ(m.boneListCount(), 2);
    // Bone list values are signed and doubled, so -3 gives -6. An index past the end answers
    // 0xFFFF instead of reading on.
    EXPECT_EQ(m.boneListValue(1), -6);
    EXPECT_EQ(m.boneListValue(2), 0xFFFF);
    EXPECT_EQ(m.pointCount(), 0);
    ASSERT_NE(m.keyFrames(), nullptr);
    // The key-frame block keeps its own stored count, 40, with no conversion to 60 Hz.
    EXPECT_EQ(m.keyFrames()->frameValue, 40u);
    EXPECT_TRUE(m.isPlain());
}

TEST(AnmMotion, Format17And18EntrySizesAndPointTable)
{
    MotionBlock m17 = anmtest::motion(1, 10);
    m17.format = 17;
    // Format 17 entries hold two 16-bit values, hence the step of 4 bytes below; format 18 keeps
    // the third and steps by 6.
    m17.tableA = std::vector<std::array<std::int16_t, 3>>{{1, 2, 0}, {3, 4, 0}};
    m17.contacts = std::vector<MotionBytes>{klvtools::motionContact(1, 2, 0, {}, true), klvtools::motionContact(5, 6, 0, {}, true)};
    // The point table stands in for the effect table in this format, so the effect readers answer
    // from this entry: v[0] = 3 gives frame 6 and v[3] = 9 gives frame 18.
    klvtools::MotionPoint p;
    p.v[0] = 3;
    p.v[3] = 9;
    p.b[0] = 11;
    p.b[1] = 12;
    m17.points = std::vector<klvtools::MotionPoint>{p};
    // Without a sub-range table, the header's values serve as the one sub-range: first 7, second
    // 8, and the support value 4 as third.
    m17.subFirst = 7;
    m17.subSecond = 8;
    m17.support = 4;
    Bound a(m17);
    ASSERT_NE(a.m, nullptr);
    EXPECT_EQ(a.m->formatGeneration(), 0);
    EXPECT_EQ(a.m->tableA(1) - a.m->tableA(0), 4);
    EXPECT_EQ(a.m->contact(1) - a.m->contact(0), 16);
    EXPECT_FLOAT_EQ(floatAt(a.m->contact(1)), 5.0f);
    EXPECT_EQ(a.m->effectCount(), 1);  // the point table's count
    EXPECT_EQ(a.m->effectFrame(0, 0), 6);
    EXPECT_EQ(a.m->effectFrame(0, 3), 18);
    EXPECT_EQ(a.m->effectByte(0, 1), 12);
    // A point entry has no counterpart for this byte or for the effect floats, so the readers give
    // fixed answers, 255 and 0.
    EXPECT_EQ(a.m->effectByte22(0), 255);
    EXPECT_FLOAT_EQ(a.m->effectFloat(0, 0), 0.0f);
    EXPECT_EQ(a.m->subRangeCount(), 1);
    EXPECT_EQ(a.m->subRangeFirst(0), 7);
    EXPECT_EQ(a.m->subRangeSecond(0), 8);
    EXPECT_EQ(a.m->subRangeThird(0), 4);
    EXPECT_EQ(a.m->boneListValue(0), 0xFFFF);

    // Only the format and the contacts differ from the block above, so the new steps, 6 and 20
    // bytes, follow from the format byte. The contacts are rebuilt because their entries grow from
    // 16 to 20 bytes.
    MotionBlock m18 = m17;
    m18.format = 18;
    m18.contacts = std::vector<MotionBytes>{klvtools::motionContact(1, 2, 3), klvtools::motionContact(5, 6, 7)};
    Bound b(m18);
    ASSERT_NE(b.m, nullptr);
    EXPECT_EQ(b.m->tableA(1) - b.m->tableA(0), 6);
    EXPECT_EQ(b.m->contact(1) - b.m->contact(0), 20);
}

// Binding rewrites lengths inside the caller's bytes for key frames of kind 21, dividing them by
// 38.5: 77 becomes 2, 38.5 becomes 1 and 385 becomes 10. The format byte goes from 19 to 20 at the
// same time and marks the block as done. Without that mark, a second motion on the same bytes
// would divide again and turn 77 into about 0.05.
TEST(AnmMotion, Format19OfKind21ConvertsOnceThroughTwoMotions)
{
    MotionBlock m = anmtest::motion(5, 10);
    m.format = 19;
    klvtools::KeyChannel c;
    c.frames = {0};
    klvtools::putQuaternionKey(c.keys, 0, 0, 0, 1);
    m.keyFrames = klvtools::keyFrameBlock(10, {c}, 21);
    m.contacts = std::vector<MotionBytes>{klvtools::motionContact(77.0f, 38.5f, 385.0f)};
    klvtools::MotionEffect e;
    e.f[2] = 77.0f;
    m.effects = std::vector<klvtools::MotionEffect>{e};
    m.subRanges = std::vector<klvtools::MotionSubRange>{};
    MotionBytes bytes = klvtools::motionBlock(m);
    anmMotion* first = anmMotion::create(bytes.data(), bytes.size());
    anmMotion* second = anmMotion::create(bytes.data(), bytes.size());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->setData(bytes.data(), bytes.size()), 0);
    // Both motions are bound before anything is read, so the values checked through the first one
    // have been through two bindings.
    EXPECT_EQ(second->setData(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(bytes[11], 20);
    EXPECT_FLOAT_EQ(floatAt(first->contact(0)), 2.0f);
    EXPECT_FLOAT_EQ(floatAt(first->contact(0) + 4), 1.0f);
    EXPECT_FLOAT_EQ(floatAt(first->contact(0) + 16), 10.0f);
    EXPECT_FLOAT_EQ(first->effectFloat(0, 2), 2.0f);
    // With no sub-ranges the header's defaults answer.
    EXPECT_EQ(first->subRangeCount(), 0);
    EXPECT_EQ(first->subRangeFirst(0), 0);
    delete first;
    delete second;
}

TEST(AnmMotion, FactoryBindingAndPlainness)
{
    MotionBlock m = anmtest::motion(9, 10);
    m.format = 23;
    MotionBytes bad = klvtools::motionBlock(m);
    // The factory picks the motion from the format byte and gives null for a format it does not
    // know.
    EXPECT_EQ(anmMotion::create(bad.data(), bad.size()), nullptr);

    // A block of another generation is not bound.
    m.format = 22;
    MotionBytes good = klvtools::motionBlock(m);
    anmMotion* old = anmMotion::create(good.data(), good.size());
    // Byte 11 is the format. The motion was created for format 22, so changing the byte to 18
    // makes the block belong to another generation.
    good[11] = 18;
    // The answer is 0 although nothing was bound, so a caller has to ask hasData; an unbound
    // motion gives 0xFFFF as its id.
    EXPECT_EQ(old->setData(good.data(), good.size()), 0);
    EXPECT_FALSE(old->hasData());
    EXPECT_EQ(old->motionId(), 0xFFFF);
    delete old;

    // A key-frame block without its mark: -1, the data stays, no key frames.
    m.kindCode = 0;
    MotionBytes marked = klvtools::motionBlock(m);
    // Header bytes 52 and 53 hold the offset of the key-frame block, low byte first. Clearing the
    // first byte there destroys the mark that setData looks for.
    const std::uint16_t keys = std::uint16_t(marked[52] | marked[53] << 8);
    marked[keys] = 0;
    anmMotion* k = anmMotion::create(marked.data(), marked.size());
    EXPECT_EQ(k->setData(marked.data(), marked.size()), -1);
    EXPECT_TRUE(k->hasData());
    EXPECT_EQ(k->keyFrames(), nullptr);
    EXPECT_EQ(k->kind(), 3);  // code 0 maps to 3
    delete k;

    // The rows change one condition at a time. A start frame of 2 spoils plainness only when the
    // motion loops. Class 6 needs a key: 0 fails and 5 passes. Class 7 with key 10 needs a recover
    // frame: 0 fails and 3 passes. Class 5 fails with key 4 and no recover frame, while the full
    // block above, class 5 with key 12 and recover 30, is plain.
    struct Case {
        std::uint8_t loop;
        std::int16_t start;
        std::uint8_t cls;
        std::uint16_t key, recover;
        bool plain;
    } cases[] = {
        {1, 0, 0, 0, 0, true},  {1, 2, 0, 0, 0, false}, {0, 2, 0, 0, 0, true},   {0, 0, 5, 4, 0, false},
        {0, 0, 6, 0, 0, false}, {0, 0, 6, 5, 0, true},  {0, 0, 7, 10, 0, false}, {0, 0, 7, 10, 3, true},
    };
    for (const Case& c : cases) {
        MotionBlock p = anmtest::motion(9, 40);
        p.loop = c.loop;
        p.frameRanges = std::vector<std::array<std::int16_t, 3>>{{c.start, 0, 0}};
        p.classByte = c.cls;
        p.key = c.key;
        p.recover = c.recover;
        Bound b(p);
        EXPECT_EQ(b.m->isPlain(), c.plain) << int(c.loop) << " " << c.start << " " << int(c.cls);
    }
}

TEST(AnmMotion, TablesThatDoNotFitCountAsAbsent)
{
    MotionBlock m = full22();
    MotionBytes bytes = klvtools::motionBlock(m);
    // Table A's count far beyond the block; the range list's offset beyond
    // it; a negative count for table B.
    const auto off = [&](int field) { return std::uint16_t(bytes[field] | bytes[field + 1] << 8); };
    // The header field at 40 leads to table A, whose first two bytes are its count. It becomes
    // 0x70FF, or 28927 entries of 6 bytes, far more than the block holds.
    bytes[off(40)] = 0xFF;
    bytes[off(40) + 1] = 0x70;
    // Here the header field itself changes: the range list's offset becomes 0xFFF0, or 65520, past
    // the end of the block.
    bytes[44] = 0xF0;
    bytes[45] = 0xFF;
    // 0xFFFE read as a signed 16-bit count is -2, which must count as no entries and not as 65534.
    bytes[off(58)] = 0xFE;
    bytes[off(58) + 1] = 0xFF;
    anmMotion* a = anmMotion::create(bytes.data(), bytes.size());
    ASSERT_EQ(a->setData(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(a->tableACount(), 0);
    EXPECT_EQ(a->tableA(0), nullptr);
    EXPECT_EQ(a->rangeCount(), 0);
    EXPECT_EQ(a->tableBCount(), 0);
    EXPECT_EQ(a->contactCount(), 1);  // the rest still reads
    delete a;

    // A block shorter than its header binds nothing.
    anmMotion* s = anmMotion::create(bytes.data(), 40);
    // The format byte at 11 lies within the 40 bytes, so the factory can still choose a motion.
    // Binding needs the whole 64-byte header and answers -1, this time leaving no data, unlike the
    // block with the missing mark.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->setData(bytes.data(), 40), -1);
    EXPECT_FALSE(s->hasData());
    delete s;
}

TEST(AnmMotionWriter, ArchiveAndBlockBytesAreExact)
{
    MotionBlock m;
    m.id = 1;
    m.classByte = 5;
    m.key = 12;
    m.baseSpeed = 0x1234;
    m.frameRanges = std::vector<std::array<std::int16_t, 3>>{{0, 20, -1}};
    const MotionBytes block = klvtools::motionBlock(m);
    // Unset fields and the offsets of absent tables are written as zero, so only the bytes that
    // differ are filled in below.
    MotionBytes expect(64, 0);
    expect[3] = 5;
    expect[6] = 0x9C;  // swing -100: none
    expect[11] = 22;
    expect[14] = 1;
    expect[36] = 12;
    expect[38] = 0x34;
    expect[39] = 0x12;
    expect[42] = 64;  // the frame-range table right after the header
    // A 16-bit count of 1, then the values 0, 20 and -1, each low byte first. These 8 bytes bring
    // the block to 72, the size the archive entry states below.
    const std::uint8_t table[] = {1, 0, 0, 0, 20, 0, 0xFF, 0xFF};
    expect.insert(expect.end(), std::begin(table), std::end(table));
    EXPECT_EQ(block, expect);

    const MotionBytes archive = klvtools::motionArchive({std::nullopt, block}, {"", "M0001"});
    // The offsets follow from the layout: two 12-byte entries after the 8-byte head end at 32,
    // where the name starts. The name with its zero padding takes 8 bytes, so the data starts at
    // 40. The missing block keeps its place as an entry of zeros, so later indices do not shift.
    MotionBytes head = {2, 0, 0, 0, 8, 0, 0, 0,            // count, table offset
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // an empty entry
                        40, 0, 0, 0, 72, 0, 0, 0, 32, 0, 0, 0,  // data, size, name
                        'M', '0', '0', '0', '1', 0, 0, 0};
    head.insert(head.end(), block.begin(), block.end());
    EXPECT_EQ(archive, head);

    const MotionBytes set = klvtools::partSet({{"FAC", {7, 7, 7, 7}}});
    // One entry: the count takes 4 bytes, and the offset and the four-character name 8 more, so
    // the data starts at 12.
    const MotionBytes expectSet = {1, 0, 0, 0, 12, 0, 0, 0, 'F', 'A', 'C', 0, 7, 7, 7, 7};
    EXPECT_EQ(set, expectSet);
}

TEST(AnmMotion, EveryFormatByteBindsToItsGeneration)
{
    // Formats pair up into three generations. Sub-ranges are read from generation 1 on and the
    // bone list only in generation 2. With kind 21 keys, 19 and 21 are rewritten as 20 and 22,
    // while the other formats keep their byte.
    struct Case {
        std::uint8_t format;
        int generation;
        int tableAStep;
        bool subRanges;
        bool boneList;
        std::uint8_t formatAfterKind21;
    } cases[] = {
        {17, 0, 4, false, false, 17}, {18, 0, 6, false, false, 18}, {19, 1, 6, true, false, 20},
        {20, 1, 6, true, false, 20},  {21, 2, 6, true, true, 22},   {22, 2, 6, true, true, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        MotionBlock m = anmtest::motion(3, 10);
        klvtools::KeyChannel ch;
        ch.frames = {0};
        klvtools::putQuaternionKey(ch.keys, 0, 0, 0, 1);
        m.keyFrames = klvtools::keyFrameBlock(10, {ch}, 21);
        m.format = c.format;
        m.tableA = std::vector<std::array<std::int16_t, 3>>{{1, 2, 3}, {4, 5, 6}};
        // Every block is given the same tables whatever its format, so the expected answers show
        // which of them a generation reads.
        m.subRanges = std::vector<klvtools::MotionSubRange>{{5, 6, 7}};
        m.boneList = std::vector<std::int16_t>{4};
        klvtools::MotionPoint p;
        p.v[1] = -2;
        p.b[0] = 0xFF;
        m.points = std::vector<klvtools::MotionPoint>{p};
        MotionBytes bytes = klvtools::motionBlock(m);
        anmMotion* a = anmMotion::create(bytes.data(), bytes.size());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->setData(bytes.data(), bytes.size()), 0);
        EXPECT_EQ(a->formatGeneration(), c.generation);
        EXPECT_EQ(a->tableA(1) - a->tableA(0), c.tableAStep);
        EXPECT_EQ(a->subRangeFirst(0), c.subRanges ? 5 : 0);
        EXPECT_EQ(a->boneListValue(0), c.boneList ? 8 : 0xFFFF);
        EXPECT_EQ(bytes[11], c.formatAfterKind21);
        std::int32_t frames[4], signedBytes[2];
        // pointFields succeeds only in generation 0. The output arrays start uninitialised, so
        // they are looked at only in that case; -2 then gives frame -4, and the byte 0xFF gives -1
        // because it is read as signed.
        EXPECT_EQ(a->pointFields(0, frames, signedBytes), c.generation == 0);
        if (c.generation == 0) {
            EXPECT_EQ(frames[1], -4);
            EXPECT_EQ(signedBytes[0], -1);
        }
        delete a;
    }
}

TEST(ZqAnimData, FindsTheFirstTrackGroup)
{
    klvtools::KeyChannel ch;
    ch.frames = {0};
    klvtools::putQuaternionKey(ch.keys, 0, 0, 0, 1);
    const MotionBytes plain = klvtools::keyFrameBlock(4, {ch});
    EXPECT_EQ(zqPackFindTrackGroup(plain.data(), plain.size()), 24u);
    const MotionBytes withItem = klvtools::keyFrameBlock(4, {ch}, 21);
    // The block built with the extra argument 21 has its first track group 4 bytes later, at 28
    // instead of 24, so the offset must be searched for and not assumed.
    EXPECT_EQ(zqPackFindTrackGroup(withItem.data(), withItem.size()), 28u);
    // Ten bytes are too few to reach a group, and 0 is the answer for none found.
    EXPECT_EQ(zqPackFindTrackGroup(plain.data(), 10), 0u);
}
