// The music title bar: the track table and the bar's life.
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "prg/gameSound/sndStream.h"
#include "prg/mn/mnBgmName.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnTextNode.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// Checks the music track table, then runs the title bar in a real menu environment against a small
// hand-written layout. The fixture turns the layout text into file bytes, loads them under the
// name cmn_bgmbar and replaces the clock with a counter that frames() moves on. The bar's entry,
// stay and exit advance only through frames(), so each test decides how much time passes. The
// counter is shared by all tests and is never reset; it only grows.
std::uint32_t gNow = 1000;
std::uint32_t fakeClock() { return gNow; }

// Node 4: the bar (6 and 7 in, 3 out over 10 frames) with child node 5
// (5 a 20-frame stay, 0 a looping one).
const char* const kBar =
    "layout cmn_bgmbar\n"
    "font wkm\n"
    "key 0 0 0\n"
    "key 0 0 0\n"
    "text 0 0 0 0 0 300 24\n"
    "text 0 0 0 30 0 300 24\n"
    "node 0 0\nat 0 0\nnode 0 0\nat 0 0\nnode 0 0\nat 0 0\nnode 0 0\nat 0 0\n"
    "node 0 0\nat 1 0\nat 1 10\nat 1 20\nanim 6 0 10\nanim 7 0 10\nanim 3 10 20\nchild 5 65535\n"
    "node 0 0\nat 0 0\nat 0 20\nanim 5 0 20\nanim 0 0 20 loop\n";

class BgmBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake clock goes in before the environment is created, so the environment starts on
        // test time.
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        sndPlaylistCreate();
        std::vector<klvtools::MenuLayout> parsed;
        std::string error;
        ASSERT_TRUE(klvtools::menuLayoutParse(kBar, &parsed, &error)) << error;
        // The bytes are kept in a member, so they outlive the layout loaded from them, which
        // TearDown releases.
        file = klvtools::menuLayoutFile(parsed.at(0));
        layout = mnDataLoad("cmn_bgmbar", file.data(), file.size());
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        // The bar goes first, while the layout, managers and root it was built on still exist. The
        // rest is taken down after it, and the clock is reset last so that later tests don't run
        // on the counter.
        mnBgmNameDestroy(mnBgmNamePeek());
        mnDataRelease(layout);
        sndPlaylistFree();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    // Frames of about 1/60 s: the nodes advance, then the hooks tick.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            gNow += 17;
            // Both loops walk a copy of the node list, since a node may leave the root's own list
            // during its call. The second copy is taken afresh, so nodes removed by the refresh
            // pass are not visited.
            for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
                o->refresh();
            mnEnvTick();
            for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
                o->update();
            mnRootPeek()->tickHooks();
        }
    }
    std::vector<std::uint8_t> file;
    mnOpd* layout = nullptr;
};

TEST(mnBgmTable, FiftyNineDistinctMusicTracks)
{
    const mnBgmTrack* t = mnBgmTable();
    std::set<std::uint32_t> ids;
    for (std::int32_t i = 0; i < kMnBgmTracks; ++i) {
        EXPECT_GE(t[i].requestId, kSndMusicFirstKey) << i;
        EXPECT_LE(t[i].requestId, kSndMusicLastKey) << i;
        ASSERT_NE(t[i].title, nullptr);
        EXPECT_NE(std::string(t[i].title), "") << i;
        ids.insert(t[i].requestId);
    }
    // A set drops duplicates, so equal sizes mean that no request id occurs twice.
    EXPECT_EQ(ids.size(), std::size_t(kMnBgmTracks));
    EXPECT_STREQ(mnBgmTitle(t[3].requestId), t[3].title);
    EXPECT_STREQ(mnBgmGenre(t[3].requestId), t[3].genre);
    EXPECT_EQ(mnBgmTitle(0x1000081), nullptr);
    EXPECT_EQ(mnBgmGenre(0), nullptr);
}

TEST_F(BgmBar, AnUnknownTrackShowsNothing)
{
    mnBgmName* b = mnBgmNameGet();
    ASSERT_NE(b, nullptr);
    mnBgmNameShowTrack(b, 0x1000081, true);
    EXPECT_EQ(b->bar, nullptr);
    // A genre alone is not enough; without a title no bar is made.
    mnBgmNameShow(b, nullptr, "Rock", true);
    EXPECT_EQ(b->bar, nullptr);
    // This call has a valid title, so only the cleared flag can keep the bar away.
    b->enabled = 0;
    mnBgmNameShow(b, "Title", nullptr, true);
    EXPECT_EQ(b->bar, nullptr);
}

TEST_F(BgmBar, AStartingTrackShowsItsTitleUntilTheStayEnds)
{
    mnBgmName* b = mnBgmNameGet();
    ASSERT_NE(b, nullptr);
    const mnBgmTrack& track = mnBgmTable()[7];
    mnBgmNameOnTrack(track.requestId);
    ASSERT_NE(b->bar, nullptr);
    EXPECT_EQ(b->stay, 1);
    EXPECT_EQ(b->bar->visible, 1);
    EXPECT_EQ(b->bar->currentAnim, 7);  // no screen owns the pad: the staying look
    // The two texts follow the order of the layout's text lines, title at 0 and genre at 1. They
    // belong to the bar, so they are read before any frames run.
    const auto* title = dynamic_cast<mnTextNode*>(b->bar->widgets[3].at(0));
    const auto* genre = dynamic_cast<mnTextNode*>(b->bar->widgets[3].at(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->str.text, track.title);
    EXPECT_EQ(genre->str.text, track.genre);
    frames(10);
    EXPECT_NE(b->bar, nullptr);
    // That makes 50 frames in all, more than the 10-frame entry and the 20-frame stay together
    // (30).
    frames(40);  // the stay (20 frames) is over
    EXPECT_EQ(b->bar, nullptr);
    EXPECT_EQ(b->stay, 0);
}

TEST_F(BgmBar, HidingLetsTheBarGoOnceItsAnimationEnds)
{
    mnBgmName* b = mnBgmNameGet();
    ASSERT_NE(b, nullptr);
    // With false as the last argument the bar enters with animation 6 instead of 7. The null genre
    // is accepted beside a title and gives an empty text.
    mnBgmNameShow(b, "Title", nullptr, false);
    ASSERT_NE(b->bar, nullptr);
    EXPECT_EQ(b->bar->currentAnim, 6);
    const auto* genre = dynamic_cast<mnTextNode*>(b->bar->widgets[3].at(1));
    EXPECT_EQ(genre->str.text, "");
    // Sixty frames are well past the point where a staying bar would have gone.
    frames(60);
    EXPECT_NE(b->bar, nullptr);  // stays until hidden
    // Hiding only starts the exit: the bar still exists right after the call, playing animation 3.
    // That lasts 10 frames, so the 30 run below are enough for it to be removed and the hiding
    // flag cleared.
    mnBgmNameHide();
    EXPECT_EQ(b->hiding, 1);
    EXPECT_EQ(b->bar->currentAnim, 3);
    frames(30);
    EXPECT_EQ(b->bar, nullptr);
    EXPECT_EQ(b->hiding, 0);
}

}  // namespace
