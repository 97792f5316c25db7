// The human motion channel's 12-byte retry snapshot and the replay display
// helper.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg/draw/anm/anmModel.h"
#include "prg/gameAnime/gameAnime.h"

// Checks that the snapshot saves its three words as little-endian bytes, that loading honours the
// given length, and that the replay display call reaches the channel's model.
TEST(GameAnimeChannelSnapshot, TwelveBytesInOrderAndShortRecordsCoverWhatTheyHold)
{
    gameAnime c;
    gameAnimeChannelSnapshot& s = c.retrySnapshot;
    EXPECT_EQ(s.size(), 12u);
    s.words[0] = 0x04030201;
    s.words[1] = 0x08070605;
    s.words[2] = 0xCCBBAA99;
    std::vector<std::uint8_t> img(12, 0xEE);
    s.save(img.data());
    EXPECT_EQ(img, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0x99, 0xAA, 0xBB, 0xCC}));

    gameAnimeChannelSnapshot t;
    t.words[1] = 7;
    t.words[2] = 9;
    const std::uint8_t four[4] = {0x10, 0x20, 0x30, 0x40};
    // Four bytes replace only word 0; words 1 and 2 keep 7 and 9.
    t.load(4, four);
    EXPECT_EQ(t.words[0], 0x40302010u);
    EXPECT_EQ(t.words[1], 7u);
    EXPECT_EQ(t.words[2], 9u);
    std::vector<std::uint8_t> longer(img);
    longer.resize(40, 0x55);
    // Of the 40 bytes only the first 12 matter, so the 0x55 tail must not reach word 2.
    t.load(40, longer.data());
    EXPECT_EQ(t.words[2], 0xCCBBAA99u);
}

TEST(GameAnimeChannelSnapshot, ReplayDisplaySetsTheModesWord)
{
    gameAnime c;
    gameAnimeReplayDisplay(0, &c, 3);  // no model: nothing happens
    // A null channel must be tolerated just like one without a model.
    gameAnimeReplayDisplay(0, nullptr, 3);
    c.attachModel(new anmSkeletonModel(false));
    gameAnimeReplayDisplay(0, &c, 3);
    EXPECT_EQ(c.model->displayMode, 192u);
    EXPECT_EQ(c.model->replayByte, 3);
}
