// The title replay show on clip files served through the file layer: the
// playlists, the clips played one after the other with their fades, the
// stop, damaged clips skipped, and the default data set's clips read with
// the game's own inflate and replay record parsers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "prg/demo/demoTitleShow.h"
#include "prg/draw/anm/anmHelpers.h"
#include "prg/game/gameScreenFade.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvTitleClipWriter.h"

namespace {

sysFileId clipId(std::uint32_t n) { return sysFileIdMake(sysFileKindCv0, 543 + n); }

// Records what the show asks of the screen transitions. A transition the
// test puts on screen (current) is in the state the test sets.
class Transitions : public gameFadeTransitions {
public:
    std::uint32_t count() const override { return 32; }
    std::uint32_t currentId() const override { return current; }
    std::int32_t state(std::uint32_t) const override { return now; }
    float progress() const override { return 1.0f; }
    void setFlag(std::uint8_t) override {}
    void request(std::uint32_t id, float duration) override
    {
        requests.push_back({id, duration, std::uint8_t(show != nullptr ? show->clipNumber : 255),
                            show != nullptr ? show->played() : -1, show != nullptr ? show->length() : -1});
    }
    void proceed(float) override { ++proceeds; }
    void prepare(std::uint32_t, sysActor*) override {}
    void stop(std::uint32_t) override {}
    sysActor* companion() const override { return nullptr; }

    struct Request {
        std::uint32_t id;
        float duration;
        std::uint8_t clip;
        std::int32_t played, length;
    };
    std::vector<Request> requests;
    std::uint32_t current = 32;  // none
    std::int32_t now = kIdle;
    int proceeds = 0;
    const demoReplayTitle* show = nullptr;
};

class Owner : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr)
            codes.push_back(m->code);
        // Every step of the play head is reported (0x3000042).
        if (m != nullptr && m->code == 0x3000042 && onStep)
            onStep();
        return true;
    }
    std::function<void()> onStep;
    int count(std::int32_t code) const
    {
        int n = 0;
        for (std::int32_t c : codes)
            n += c == code ? 1 : 0;
        return n;
    }
    std::vector<std::int32_t> codes;
};

class TitleShow : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        env = sysEnv::get();
        savedRefresh = env->refreshIndex;
        savedInterval = env->presentInterval;
        env->refreshIndex = 0;
        env->presentInterval = 1;
        sysFileStart(sysFileControlGet());
        gameFadeSetTransitions(&fades);
    }
    void TearDown() override
    {
        if (show != nullptr)
            show->kill();
        show = nullptr;
        gameFadeSetTransitions(nullptr);
        env->refreshIndex = savedRefresh;
        env->presentInterval = savedInterval;
        ImgFolderTest::TearDown();
    }

    static void serve(sysFileId id, const std::vector<std::uint8_t>& file)
    {
        auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(file.size()));
        std::memcpy(copy, file.data(), file.size());
        sysFileMemoryRegistryGet()->add(id, copy, static_cast<std::uint32_t>(file.size()));
    }
    // Clip files n .. n + 4 (playlist n / 5) from the writer.
    static void servePlaylist(std::uint32_t list)
    {
        for (std::uint32_t c = 0; c < 5; ++c)
            serve(clipId(list * 5 + c), klvtools::titleClipFile(klvtools::titleClipRecord(list * 5 + c)));
    }

    void make(std::uint8_t list)
    {
        owner.onStep = [this] { note(); };
        show = demoReplayTitleCreate(&owner);
        ASSERT_NE(show, nullptr);
        show->setPlaylist(list);
        fades.show = show;
    }

    // One update at a time (the reads run on the file threads) until the
    // owner has message 7; false after 60 seconds.
    bool runToEnd(const std::function<void()>& each = {})
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (owner.count(7) == 0) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            const std::int32_t before = show->showState;
            show->update();
            if (each)
                each();
            if (show->showState == before && before != 9)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // The clips the show played (the clip number at each frame of state
    // 9), and the furthest ring step each got to.
    struct Played {
        std::uint8_t clip;
        std::int32_t furthest;
        std::int32_t length;
    };
    std::vector<Played> played;
    void note()
    {
        if (show == nullptr || show->showState != 9)
            return;
        if (played.empty() || played.back().clip != show->clipNumber || show->played() < played.back().furthest - 10)
            played.push_back({show->clipNumber, 0, show->length()});
        played.back().furthest = std::max(played.back().furthest, show->played());
        played.back().length = show->length();
    }

    sysEnv* env = nullptr;
    std::int32_t savedRefresh = 0, savedInterval = 0;
    Transitions fades;
    Owner owner;
    demoReplayTitle* show = nullptr;
};

}  // namespace

TEST(TitleShowPlaylists, TheOwnersModeChoosesOneOfFourListsOfFiveClips)
{
    struct Case {
        std::uint8_t modeByte;
        std::int32_t mode;
        std::uint8_t list;
    };
    // ((mode byte >> 2) x 2 + (mode != 1)) & 3.
    const Case cases[] = {{0x01, 1, 0}, {0x03, 3, 1}, {0x05, 1, 2}, {0x07, 3, 3}, {0x0D, 1, 2}, {0x0F, 3, 3},
                          {0x00, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(demoTitlePlaylistIndex(c.modeByte, c.mode), c.list) << int(c.modeByte);
    const std::uint32_t first[4] = {543, 548, 553, 558};
    for (std::uint8_t i = 0; i < 4; ++i) {
        const demoTitlePlaylist* p = demoTitlePlaylistAt(i);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->count, 5);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(p->clips[c].file, sysFileIdMake(sysFileKindCv0, first[i] + std::uint32_t(c)));
            EXPECT_EQ(p->clips[c].start, 0);
            EXPECT_EQ(p->clips[c].length, 0);
        }
    }
    EXPECT_EQ(demoTitlePlaylistAt(4), nullptr);
}

// The five clips play one after the other, each from its first ring step
// to its last (599), in slow motion; the owner hears of every clip's first
// frame and, once, of the end.
TEST_F(TitleShow, PlaysItsFiveClipsInOrderAndEndsWithMessage7)
{
    servePlaylist(2);
    make(demoTitlePlaylistIndex(0x05, 1));
    ASSERT_EQ(show->playlistIndex, 2);
    EXPECT_EQ(show->showState, 0);
    show->update();
    EXPECT_EQ(show->showState, 0) << "waits for its owner";
    show->showState = 1;
    std::vector<sysFileId> bound;
    std::int32_t steps = 0;
    float refereeX = 0.0f, refereeZ = 0.0f;
    ASSERT_TRUE(runToEnd([&] {
        if (show->showState == 9)
            ++steps;
        if (bound.empty() || bound.back() != show->request->fileId)
            bound.push_back(show->request->fileId);
        // The recording played is the clip's: in the last clip (file 557,
        // clip 14: d = +1) the referee walks 2 d n.
        if (show->showState == 9 && show->clipNumber == 4 && show->headIndex() == 100) {
            const zqVec3 r = datmanReplayEntryPosition(show->frameAt(100), 22);
            refereeX = r.x;
            refereeZ = r.z;
        }
    }));
    ASSERT_EQ(played.size(), 5u);
    for (std::uint8_t c = 0; c < 5; ++c) {
        EXPECT_EQ(played[c].clip, c);
        EXPECT_EQ(played[c].length, 599);
        EXPECT_EQ(played[c].furthest, 599);
    }
    // At 0.75 of a step a frame: 599 / 0.75 frames a clip, and more.
    EXPECT_GE(steps, 5 * 798);
    EXPECT_EQ(owner.count(0x3000043) >= 5, true);
    EXPECT_EQ(owner.count(7), 1);
    EXPECT_EQ(owner.codes.back(), 7);
    EXPECT_EQ(show->showState, 11);
    // The files read: 553, then each next clip while the one before plays
    // (and, after the last, the first again).
    const std::vector<sysFileId> want = {clipId(10), clipId(11), clipId(12), clipId(13), clipId(14), clipId(10)};
    EXPECT_EQ(bound, want);
    EXPECT_FLOAT_EQ(refereeX, 200.0f);
    EXPECT_FLOAT_EQ(refereeZ, -1024.0f);
}

// Between clips the picture goes out over four steps before the end (kind
// 2); the last clip fades out 0.3 s before its end (kind 1, 0.3), also when
// the playlist loops; the first clip comes in through fade states 3 and 4.
TEST_F(TitleShow, FadesBetweenClipsAndBeforeTheLastClipsEnd)
{
    servePlaylist(0);
    make(0);
    // The screen is covered as the show begins: it waits for the cover to
    // hold, then lets it go.
    fades.current = 2;
    fades.now = 3;  // coming in
    show->showState = 1;
    std::vector<std::int32_t> fadeStates;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (show->showState != 9 && std::chrono::steady_clock::now() < end) {
        show->update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(show->showState, 9);
    EXPECT_EQ(show->fadeState, 3);
    show->update();
    EXPECT_EQ(show->fadeState, 3) << "the cover is still coming in";
    fades.now = gameFadeTransitions::kHold;
    show->update();
    EXPECT_EQ(show->fadeState, 4);
    while (show->fadeState == 4 && show->played() < 10) {
        show->update();
        // The fade-in lets the held cover go on, and it goes.
        if (fades.proceeds > 0)
            fades.current = 32;
    }
    EXPECT_EQ(show->fadeState, 0);
    EXPECT_GE(fades.proceeds, 1);

    // Loop the playlist at normal speed and play it to the start of its
    // second round.
    show->options = 1;
    show->flags |= demoReplayTitle::kLoop;
    bool looped = false;
    std::uint8_t last = 0;
    const auto end2 = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!looped && std::chrono::steady_clock::now() < end2) {
        show->update();
        if (last == 4 && show->clipNumber == 0)
            looped = true;
        last = show->clipNumber;
        if (show->showState != 9)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(looped);
    const std::int32_t m = 18;  // 0.3 s at 60 frames a second
    std::vector<std::uint8_t> outClips, lastClips;
    for (const Transitions::Request& r : fades.requests) {
        if (r.id == 3) {  // kind 2
            outClips.push_back(r.clip);
            EXPECT_EQ(r.played, r.length - 4) << int(r.clip);
        } else if (r.id == 2) {  // kind 1
            lastClips.push_back(r.clip);
            EXPECT_EQ(r.played, r.length - m);
            EXPECT_FLOAT_EQ(r.duration, 0.3f);
        }
    }
    EXPECT_EQ(outClips, (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(lastClips, (std::vector<std::uint8_t>{4}));
    EXPECT_EQ(owner.count(7), 0) << "a looping show goes on";
}

// The stop flag set in the middle of a clip cuts it to 0.3 s from there,
// fades out and ends the show after that clip.
TEST_F(TitleShow, TheStopFlagCutsTheClipToAFadeOf03Seconds)
{
    servePlaylist(1);
    make(1);
    show->showState = 1;
    bool stopped = false;
    std::int32_t at = -1;
    ASSERT_TRUE(runToEnd([&] {
        if (!stopped && show->showState == 9 && show->clipNumber == 1 && show->played() >= 100) {
            show->flags |= demoReplayTitle::kStop;
            stopped = true;
        }
        if (stopped && at < 0 && (show->flags & demoReplayTitle::kStopping) != 0)
            at = show->played();
    }));
    ASSERT_GE(at, 100);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].length, at + 18);
    EXPECT_EQ(played[1].furthest, at + 18);
    ASSERT_FALSE(fades.requests.empty());
    EXPECT_EQ(fades.requests.back().id, 2u);
    EXPECT_EQ(fades.requests.back().clip, 1);
    EXPECT_EQ(fades.requests.back().played, at);
    EXPECT_EQ(owner.count(7), 1);
}

// A clip that does not unpack to exactly a replay record, one recorded with
// the ring flag, a missing file: each is skipped, never played; the show
// goes on with the next clip and still ends.
TEST_F(TitleShow, DamagedClipsAreSkippedAndAShowOfNothingEnds)
{
    std::vector<std::uint8_t> shortRecord = klvtools::titleClipRecord(1);
    shortRecord.pop_back();
    std::vector<std::uint8_t> ringFlag = klvtools::titleClipRecord(3);
    ringFlag[7] |= 0x80;
    std::vector<std::uint8_t> badIndex = klvtools::titleClipRecord(2);
    badIndex[4] = 0x58;  // write index 600
    badIndex[5] = 0x02;
    serve(clipId(0), klvtools::titleClipFile(klvtools::titleClipRecord(0)));
    serve(clipId(1), klvtools::titleClipFile(shortRecord));
    serve(clipId(2), klvtools::titleClipFile(badIndex));
    serve(clipId(3), klvtools::titleClipFile(ringFlag));
    // Clip 4 is not there at all.
    make(0);
    show->showState = 1;
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, 0);
    EXPECT_EQ(played[0].furthest, 599);
    EXPECT_EQ(owner.count(7), 1);

    // Nothing playable: the show ends without a frame.
    show->kill();
    show = nullptr;
    owner.codes.clear();
    played.clear();
    serve(clipId(5), {1, 2, 3});
    make(1);
    show->showState = 1;
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(owner.count(0x3000043), 0);
    EXPECT_EQ(owner.count(7), 1);
}

TEST(TitleShowRecord, OnlyAWholeFullRateRecordIsUsable)
{
    std::vector<std::uint8_t> r = klvtools::titleClipRecord(0);
    EXPECT_TRUE(demoTitleRecordUsable(r));
    std::vector<std::uint8_t> flagged = r;
    flagged[7] = 0x81;
    EXPECT_FALSE(demoTitleRecordUsable(flagged));
    std::vector<std::uint8_t> index = r;
    index[4] = 0x57;  // 599: the last step is still inside
    index[5] = 0x02;
    EXPECT_TRUE(demoTitleRecordUsable(index));
    index[4] = 0x58;
    EXPECT_FALSE(demoTitleRecordUsable(index));
    std::vector<std::uint8_t> longer = r;
    longer.push_back(0);
    EXPECT_FALSE(demoTitleRecordUsable(longer));
}

// The default data set's clips 543-562, read from its archive with the
// game's inflate and replay record parsers: each is a whole record of 600
// frames whose positions decode to the recording's.
TEST(TitleShowData, TheDataSetsClipsAreWholeRecordingsOfTheirPassage)
{
    const std::vector<std::uint8_t>& image = klvtest::defaultArchive("cv_0.img");
    ASSERT_GT(image.size(), 8u);
    for (std::uint32_t c = 0; c < 20; ++c) {
        const std::uint32_t index = 543 + c;
        std::vector<std::uint8_t> file = klvtest::archiveEntry(image, index);
        ASSERT_FALSE(file.empty()) << index;
        std::vector<std::uint8_t> record;
        ASSERT_TRUE(bufferFromArchive(&file, &record)) << index;
        ASSERT_EQ(record.size(), 3636832u);
        ASSERT_TRUE(demoTitleRecordUsable(record)) << index;
        datmanReplayDataManager* store = datmanReplayAcquire();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(datmanReplayLoadRecord(store, record.data(), record.size()));
        datmanReplayRing* ring = &store->rings[0];
        EXPECT_EQ(datmanReplayPosSize(ring->next), 600u);
        EXPECT_EQ(datmanReplayPosIndex(ring->newest), 599u);
        datmanReplayRingDecode(ring);
        // Clip c: d = +1 for even c; squad position 3 of side 1 starts at
        // x = 1024 + 3072 = 4096 and walks 4 d a frame; z = 2048 x 3 - 3072
        // + 512 + 128 (c % 5). The ball walks 8 d a frame.
        const float d = c % 2 == 0 ? 1.0f : -1.0f;
        for (std::uint32_t n : {0u, 1u, 300u, 599u}) {
            const std::uint8_t* f = datmanReplayFrame(ring, n);
            ASSERT_NE(f, nullptr);
            const zqVec3 p = datmanReplayEntryPosition(f, 14);
            EXPECT_FLOAT_EQ(p.x, 4096.0f + 4.0f * d * float(n)) << c << " " << n;
            EXPECT_FLOAT_EQ(p.z, 3584.0f + 128.0f * float(c % 5)) << c << " " << n;
            EXPECT_FLOAT_EQ(datmanReplayBallPosition(f).x, 8.0f * d * float(n)) << c << " " << n;
            EXPECT_EQ(datmanReplayEntryPosition(f, 23).x, 32767.0f) << "the linesmen are absent";
            EXPECT_EQ(f[kDatmanReplayFrameHolder], 26);
        }
        datmanReplayRelease();
    }
}
