// The retry data object: the slot lists of the registration, the input
// ring's window and re-arming, the ring record's bytes, refusal of damaged
// records and its packed form, the retry header and the hang prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pfMessageBox.h"
#include "prg/game/records/gameRetryData.h"
#include "prg_game/gameMatchFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Checks the retry data object, from plain slot numbers up to the ring record of a started match.
// The ring tests fill a gameRetryData of their own, while the fixture tests use the shared object
// that the match's recorders point to, so the byte test copies it first and puts it back at the
// end. inputRecord stamps a number into a record's first word and firstWord reads it back, which
// tells a test which record a ring place holds. at cuts a slice out for comparison, and its range
// must lie inside the vector.
Bytes at(const Bytes& v, std::size_t off, std::size_t n) { return Bytes(v.begin() + off, v.begin() + off + n); }

// The number goes in low byte first and the rest stays zero, so 0x01020304 starts the record with
// 4, 3, 2, 1.
Bytes inputRecord(std::uint32_t first)
{
    Bytes r(kRetryInputSize, 0);
    for (int i = 0; i < 4; ++i)
        r[i] = std::uint8_t(first >> (8 * i));
    return r;
}

// The top byte is cast before its shift, because a value of 0x80 or more moved up 24 bits as an
// int would reach the sign bit.
std::uint32_t firstWord(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

TEST(RetrySlots, OnlyTheListedSlotsAreTaken)
{
    struct Case {
        std::uint32_t slot;
        bool taken;
    };
    // The cases sit on both sides of the range edges, such as 286 taken and 287 not, or 413 taken
    // and 414 not, so a limit that is off by one fails here.
    const Case cases[] = {{0, false},   {1, false},   {2, true},    {19, true},   {20, false},  {21, true},
                          {88, true},   {89, false},  {221, false}, {222, true},  {286, true},  {287, false},
                          {288, true},  {294, true},  {295, false}, {296, true},  {297, false}, {300, false},
                          {301, true},  {304, true},  {305, false}, {306, true},  {370, true},  {371, false},
                          {372, true},  {388, true},  {389, false}, {390, true},  {399, true},  {400, false},
                          {401, false}, {402, true},  {408, true},  {409, false}, {410, true},  {413, true},
                          {414, false}};
    for (const Case& c : cases)
        EXPECT_EQ(gameRetrySlotAccepted(c.slot), c.taken) << c.slot;
}

TEST(RetryInputRing, PlaysBackInsideTheWindowAndReArmsOutsideIt)
{
    gameRetryData d;
    d.capacity = 780;
    // Twenty records more than the ring holds: 780 to 799 overwrite places 0 to 19, and records 20
    // to 779 remain. Record 0 shares its place with record 780.
    for (std::uint32_t i = 0; i < 800; ++i)
        d.recordInput(inputRecord(i).data());
    EXPECT_EQ(d.inputWrite, 800u);
    EXPECT_EQ(d.inputLast, 799u);
    EXPECT_EQ(firstWord(d.inputAt(0)), 780u) << "the ring wrapped";

    // Record 100 lies within the last 780: it is copied out.
    d.state = gameRetryData::kInput;
    // In playback the write index serves as the read position and moves on by one with each record
    // copied out.
    d.inputWrite = 100;
    Bytes out(kRetryInputSize, 0);
    EXPECT_TRUE(d.playInput(out.data()));
    EXPECT_EQ(firstWord(out.data()), 100u);
    EXPECT_EQ(d.inputWrite, 101u);

    // Record 0, after 800 writes, does not: the read goes back to the last
    // record, the object is armed and the record given is recorded.
    d.inputWrite = 0;
    const Bytes given = inputRecord(0xABCD);
    Bytes io = given;
    // The buffer works both ways: a successful read fills it, a refused one takes its content as
    // new input. The read position goes back to 799, the given record replaces that one, and the
    // index ends at 800.
    EXPECT_FALSE(d.playInput(io.data()));
    EXPECT_EQ(d.state, gameRetryData::kArmed);
    EXPECT_EQ(d.inputLast, 799u);
    EXPECT_EQ(d.inputWrite, 800u);
    EXPECT_EQ(firstWord(d.inputAt(799)), 0xABCDu);
}

TEST(RetrySyncRing, AReadOutsideTheWindowOnlyMovesTheIndex)
{
    gameRetryData d;
    d.capacity = 4;
    Bytes f(kRetryFrameSize, 0);
    // Four places hold frames 2 to 5 after six writes. Frame 1 has been overwritten by frame 5,
    // since 5 modulo 4 is 1.
    for (std::uint8_t i = 0; i < 6; ++i) {
        f[100] = i;
        d.recordSync(f.data());
    }
    d.state = gameRetryData::kInputAndSync;
    d.syncWrite = 2;  // last is 5: 1 < 2 <= 5
    Bytes out(kRetryFrameSize, 0);
    EXPECT_TRUE(d.playSync(out.data()));
    EXPECT_EQ(out[100], 2);
    d.syncWrite = 1;
    // Unlike the input ring, the sync ring records nothing here and leaves the state alone; only
    // the index jumps to the last frame, 5.
    EXPECT_FALSE(d.playSync(out.data()));
    EXPECT_EQ(d.syncWrite, 5u);
    EXPECT_EQ(d.state, gameRetryData::kInputAndSync);
}

TEST(RetryMessages, ArmedByOneMessageAndClearsAWordOfTheOtherWhileIdle)
{
    gameRetryData d;
    std::uint32_t word = 7;
    d.onMatchMessage(0x03000009, &word);
    EXPECT_EQ(word, 0u);
    // Arming needs no word, so null is passed; from here on the object is no longer idle.
    d.onMatchMessage(0x03000007, nullptr);
    EXPECT_EQ(d.state, gameRetryData::kArmed);
    word = 7;
    d.onMatchMessage(0x03000009, &word);
    EXPECT_EQ(word, 7u) << "only while idle";
}

class RetryRecord : public gametest::StartedMatch {};

TEST_F(RetryRecord, TheLinkHoldsTheDataObjectAndRegistrationFollowsTheLists)
{
    gameRetryLink* link = s.match.manager->retryLink;
    ASSERT_NE(link, nullptr);
    gameRetryData& d = gameRetryDataObject();
    for (gameRetryRecorder* r : link->recorders) {
        EXPECT_EQ(r->slots[kRetryDataSlot], &d.index);
        EXPECT_EQ(r->special[1], &d.ring);
    }
    struct Dummy : snapshotBase {
        std::uint32_t size() const override { return 1; }
        void save(std::uint8_t* p) const override { p[0] = 5; }
        void load(std::uint32_t, const std::uint8_t*) override {}
    } a, b, c;
    // Registration with a slot outside the lists is dropped without an error, so a and b never
    // enter a recorder and only c does.
    gameRetryRegister(&a, 20);
    gameRetryRegister(&b, 300);
    gameRetryRegister(&c, 296);
    for (gameRetryRecorder* r : link->recorders) {
        EXPECT_EQ(r->slots[20], nullptr);
        EXPECT_EQ(r->slots[300], nullptr);
        EXPECT_EQ(r->slots[296], &c);
    }
    EXPECT_EQ(c.retryId, 296u);
    // The default packed form of a one-byte record of value 5.
    std::uint8_t raw[1], packed[4] = {9, 9, 9, 9};
    c.save(raw);
    std::memset(packed, 0, 4);
    c.packBigEndian(packed, raw);
    EXPECT_EQ(Bytes(packed, packed + 4), (Bytes{5, 0, 0, 0}));
    // The recorders keep plain pointers, and c lives on this test's stack, so it must leave the
    // slots before the test returns.
    gameRetryUnregisterObject(&c);
    for (gameRetryRecorder* r : link->recorders)
        EXPECT_EQ(r->slots[296], nullptr);
}

TEST_F(RetryRecord, RingRecordBytesRoundTripAndRefusals)
{
    gameRetryData& d = gameRetryDataObject();
    // The object is shared with the running match; its rings and counters are emptied below so
    // that the first record lands at place 0.
    const gameRetryData kept = d;
    d.freeRings();
    d.inputWrite = d.inputLast = 0;
    d.syncWrite = d.syncLast = 0;
    ASSERT_EQ(d.capacity, 780u);
    Bytes rec = inputRecord(0x01020304);
    rec[8] = 0xAB;
    rec[207] = 0xCD;  // entry 7, its last byte
    d.recordInput(rec.data());
    d.state = gameRetryData::kArmed;

    // Raw form: 40 bytes of header and 208 for each of 780 records, 162280 in all. Packed form: 28
    // and 432 for each, 336988 in all. Both follow the capacity, which is why it is asserted
    // first.
    ASSERT_EQ(d.ring.size(), 40u + 208u * 780u);
    ASSERT_EQ(d.ring.packedSize(), 28u + 432u * 780u);
    Bytes raw(d.ring.size()), packed(d.ring.packedSize(), 0xEE);
    d.ring.save(raw.data());
    // The second word is the capacity, 780 or 0x030C, stored low byte first; the packed header
    // below holds the same words high byte first.
    EXPECT_EQ(at(raw, 0, 20), (Bytes{32, 0, 0, 0, 0x0C, 3, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(raw, 40, 4), (Bytes{4, 3, 2, 1}));
    d.ring.packBigEndian(packed.data(), raw.data());
    EXPECT_EQ(at(packed, 0, 28), (Bytes{0, 0, 0, 32, 0, 0, 3, 0x0C, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0}));
    EXPECT_EQ(at(packed, 28, 4), (Bytes{1, 2, 3, 4}));
    // Single bytes widen to a word of their own with the value leading, so raw byte 8 becomes AB
    // 00 00 00 rather than a number at the word's end.
    EXPECT_EQ(at(packed, 28 + 8, 4), (Bytes{0xAB, 0, 0, 0}));
    // The offset inside the packed record is 40 + 48 * 7 + 44 = 420, the last word before the zero
    // tail at 424.
    EXPECT_EQ(at(packed, 28 + 40 + 48 * 7 + 16 + 28, 4), (Bytes{0xCD, 0, 0, 0}));
    EXPECT_EQ(at(packed, 28 + 424, 8), Bytes(8, 0));
    Bytes back(raw.size(), 0);
    d.ring.unpackBigEndian(back.data(), packed.data());
    // The round trip is compared from byte 40 on, the record area; the header is left out.
    EXPECT_EQ(at(back, 40, 208 * 780), at(raw, 40, 208 * 780));

    // Damaged records change nothing.
    Bytes bad = raw;
    bad[4] = 0, bad[5] = 0;  // capacity 0
    // Each of the three loads must be refused before anything is written: capacity 0, capacity
    // 5000 (0x1388), and a length one byte short of what the capacity asks for.
    d.ring.load(static_cast<std::uint32_t>(bad.size()), bad.data());
    bad = raw;
    bad[4] = 0x88, bad[5] = 0x13;  // 5000, above the bound
    d.ring.load(static_cast<std::uint32_t>(bad.size()), bad.data());
    d.ring.load(static_cast<std::uint32_t>(raw.size() - 1), raw.data());
    EXPECT_EQ(d.capacity, 780u);
    EXPECT_EQ(firstWord(d.inputAt(0)), 0x01020304u);

    // A sound record is taken back whole; the state stays.
    d.recordInput(inputRecord(77).data());
    d.state = gameRetryData::kInput;
    d.ring.load(static_cast<std::uint32_t>(raw.size()), raw.data());
    EXPECT_EQ(d.inputWrite, 1u);
    EXPECT_EQ(firstWord(d.inputAt(1)), 0u);
    EXPECT_EQ(d.state, gameRetryData::kInput);

    // The index snapshot of a local match: the input write index alone.
    std::uint8_t idx[4], be[4];
    ASSERT_EQ(d.index.size(), 4u);
    d.index.save(idx);
    d.index.packBigEndian(be, idx);
    EXPECT_EQ(Bytes(be, be + 4), (Bytes{0, 0, 0, 1}));
    // Gives the shared object back its earlier rings, counters and state, since the match's
    // recorders still point to it.
    d = kept;
}

TEST(RetryHeader, StampAndModeBytes)
{
    std::uint8_t h[kRetryHeaderSize];
    // The filler makes any header byte that the call fails to write visible in the comparisons.
    std::memset(h, 0xEE, sizeof h);
    // Without mode bytes, places 12 to 15 get the default 0, 0, 1, 0; the second call below
    // replaces them with the four given.
    gameRetryHeaderFill(h, 12, 15, 2, 9, nullptr);
    EXPECT_EQ(Bytes(h, h + 16), (Bytes{0, 0, 0, 0, 12, 15, 2, 9, 0x01, 0x17, 0x08, 0x07, 0, 0, 1, 0}));
    EXPECT_EQ(Bytes(h + 16, h + kRetryHeaderSize), Bytes(kRetryHeaderSize - 16, 0));
    const std::uint8_t modes[4] = {1, 2, 3, 4};
    gameRetryHeaderFill(h, 12, 15, 2, 9, modes);
    EXPECT_EQ(Bytes(h + 12, h + 16), (Bytes{1, 2, 3, 4}));
}

TEST(RetryHangPrompt, AsksWithItsTextsAndAnswersYesOrNo)
{
    std::string text, title;
    for (std::int32_t answer : {pf::IdOk, pf::IdCancel}) {
        // The hook stands in for the real message box, so the test needs no user; it notes both
        // texts and returns the chosen answer.
        pf::setMessageBoxHook([&](const std::string& t, const std::string& c, std::uint32_t) {
            text = t;
            title = c;
            return answer;
        });
        EXPECT_EQ(gameRetryHangPrompt(), answer == pf::IdOk);
    }
    // The hook refers to this test's local strings and must be removed before they go out of
    // scope.
    pf::setMessageBoxHook(nullptr);
    EXPECT_EQ(title, "ハングしました！");
    EXPECT_EQ(text, "リトライファイルを保存しますか？");
}

}  // namespace
