// The manager's motion-flag query over a player's channel.
#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "tools/lib/klvMotionWriter.h"

namespace {

// A one-bone motion block with the given flag byte.
std::vector<std::uint8_t> motionBytes(std::uint8_t flag)
{
    // The flag byte goes into the block's loop field, which is the value the query is later
    // checked against. The single channel has two equal keys at frames 0 and 20, so the bone holds
    // one pose and only the flag differs between runs.
    klvtools::MotionBlock b;
    b.id = 901;
    b.loop = flag;
    klvtools::KeyChannel k;
    k.format = 1;
    k.frames = {0, 20};
    klvtools::putQuaternionKey(k.keys, 0, 0, 0, 1);
    klvtools::putQuaternionKey(k.keys, 0, 0, 0, 1);
    b.keyFrames = klvtools::keyFrameBlock(20, {k});
    return klvtools::motionBlock(b);
}

}  // namespace

TEST(GameManagerQueries, MotionFlagIsTheFlagOfThePlayingMotion)
{
    // The manager's query needs no match: it reads the player only.
    struct Probe : game::Manager {} ;
    // The value 7 is there beside 0 and 1 because the query answers a bool: any non-zero flag must
    // give true, not just 1.
    for (std::uint8_t flag : {0, 1, 7}) {
        std::vector<std::uint8_t> bytes = motionBytes(flag);
        anmMotion* m = anmMotion::create(bytes.data(), bytes.size());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->setData(bytes.data(), bytes.size()), 0);
        {
            // The manager and the player live in an inner block so that both are gone before the
            // motion is deleted below.
            Probe manager;
            game::Player p{0, 0, nullptr};
            // Each check up to play() adds one link of the chain the query follows: player,
            // channel, animation player, playing motion. A gap at any link must answer false.
            EXPECT_FALSE(manager.hasMotionFlag(nullptr));
            EXPECT_FALSE(manager.hasMotionFlag(&p)) << "no channel";
            p.anime = gameAnimeChannelNew(nullptr);
            EXPECT_FALSE(manager.hasMotionFlag(&p)) << "no animation player";
            anmPlayer* player = new anmPlayer();
            p.anime->bindPlayer(player);
            EXPECT_FALSE(manager.hasMotionFlag(&p)) << "nothing playing";
            player->play(m, 0.0f, false, 0.0f, 0, 1.0f / 60.0f);
            EXPECT_EQ(manager.hasMotionFlag(&p), flag != 0) << int(flag);
            // The motion is deleted after this block, so the player first stops it and then
            // forgets it, which leaves no use of a deleted motion.
            player->stop();
            player->forgetMotion(m);
        }
        delete m;
    }
}
