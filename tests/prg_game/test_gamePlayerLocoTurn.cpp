// Turning in place and from standing on the generated motion catalogue:
// the 45 and 65 degree thresholds, the 135 degree cap of the turn rate,
// the mirror flag of the turn's sense, and a player told to face a
// direction who comes round within the turn's frames at 60 and 30 frames
// a second; the arrival test's special motions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"

namespace {

const datagen::MotionCatalogue& catalogue()
{
    static const datagen::MotionCatalogue c = datagen::makeMotionCatalogue();
    return c;
}

// The default catalogue loaded through the real archives (slots 0-3, the
// parts, set 223 in slot 4).
class LocoMotions : public anmtest::Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        klvtools::AfsSharedArchiveBuilder b;
        const auto& c = catalogue();
        std::set<std::uint32_t> sets(std::begin(sysFileMotionSets), std::end(sysFileMotionSets));
        std::uint32_t firstSet = 0;
        for (std::uint32_t index = 1; index <= 229; ++index) {
            if (c.common.count(index))
                b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.common.at(index), 1));
            else if (c.parts.count(index))
                b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.parts.at(index), 1));
            else if (sets.count(index) && firstSet == 0)
                firstSet = b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.sets, 1));
            else if (sets.count(index))
                b.addShared("m/" + std::to_string(index), firstSet);
            else
                b.addUnnamed({});
        }
        ASSERT_TRUE(b.save("img/cv_0.img"));
        sysFileStart(sysFileControlGet());
        anmManager* m = anmManager::instance();
        m->createTables();
        m->createArchive(0, sysFileIdMotionSlot0);
        m->createArchive(1, sysFileIdMotionSlot1);
        m->createArchive(2, sysFileIdMotionSlot2);
        m->createArchive(3, sysFileIdMotionSlot3);
        m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
        anmArcAddUser();
        ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
        ASSERT_TRUE(anmArcRequire(4, 223));
        ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
    }

    // A loaded player (kind 0) on its own channel, playing `motion` from
    // `frame`.
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
            ASSERT_TRUE(p.isLoaded());
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};


// Calls startTurn once a frame, playing the channel on, until it answers 0
// or the frame budget runs out; answers the frames used.
int turnUntilDone(game::Player& p, std::uint16_t angle, bool standing, int budget)
{
    int frames = 0;
    while (frames < budget) {
        const std::int32_t r = standing ? p.startStandingTurn(angle) : p.startTurn(angle);
        // A standing turn ends below 65 degrees; a turn in place goes on
        // in steps of 512 until the facing is there.
        if ((standing && r == 0) || p.st.facing == angle)
            break;
        p.anime->syncAndStep();
        ++frames;
    }
    return frames;
}

TEST_F(LocoMotions, TurnInPlaceThresholdsAndCap)
{
    game::Player p(0, 3, nullptr);
    p.st.role = 4;
    // 30 degrees from motion 0: 512 a call, no turn motion.
    play(p, 0, 0);
    p.st.facing = 0;
    p.st.speed = 900;
    EXPECT_EQ(p.startTurn(5461), 0);
    EXPECT_EQ(p.st.facing, 512);
    EXPECT_EQ(p.st.speed, 0);
    EXPECT_EQ(p.st.heldFacing, 0) << "taken only when the speed was already 0";
    EXPECT_EQ(plMotionId(p.anime), 0);
    // A goalkeeper keeps his facing.
    p.st.role = 0;
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(5461), 0);
    EXPECT_EQ(p.st.facing, 0);
    p.st.role = 4;
    // Exactly 45 degrees starts motion 1049, mirrored for the positive way.
    play(p, 0, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(8192), 1);
    EXPECT_EQ(plMotionId(p.anime), 1049);
    EXPECT_EQ(p.anime->f.mirror, 1);
    const std::int32_t len = anmArcEntryFrames(1049);
    ASSERT_GT(len, 2);
    EXPECT_EQ(p.st.turnRate, 8192 / (len - 2));
    // 170 degrees the negative way: the rate from 135 degrees.
    play(p, 0, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(static_cast<std::uint16_t>(65536 - 30947)), 1);
    EXPECT_EQ(p.anime->f.mirror, 0);
    EXPECT_EQ(p.st.turnRate, 24576 / (len - 2));
    // A running motion first gives way to motion 0 (then the turn).
    play(p, 1, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(100), 0);
    EXPECT_EQ(plMotionId(p.anime), 0);
}

TEST_F(LocoMotions, StandingTurnThreshold)
{
    game::Player p(0, 3, nullptr);
    play(p, 0, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startStandingTurn(10923), 0) << "60 degrees";
    EXPECT_EQ(plMotionId(p.anime), 447);
    EXPECT_EQ(p.startStandingTurn(12743), 1) << "70 degrees";
    EXPECT_EQ(plMotionId(p.anime), 1050);
    EXPECT_EQ(p.anime->f.mirror, 1);
}

// Told to face a direction, the player comes round within the frames of
// the turn motion (it loops while the caller keeps calling).
TEST_F(LocoMotions, FacesTheDirectionAtSixtyAndThirtyFrames)
{
    for (std::uint8_t fps : {60, 30}) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::gameMatch()->clock.setRate(fps);
        for (std::uint16_t target : {std::uint16_t(20000), std::uint16_t(50000), std::uint16_t(32768)}) {
            for (bool standing : {false, true}) {
                game::Player p(0, 3, nullptr);
                p.st.role = 4;
                play(p, 447, 0);
                p.st.facing = 0;
                const std::int32_t len = anmArcEntryFrames(standing ? 1050 : 1049);
                const int budget = 2 * len * fps / 60 + 16;
                turnUntilDone(p, target, standing, budget);
                if (standing)
                    EXPECT_LT(plAngleDiff(p.st.facing, target), 11833)
                        << int(fps) << " fps, target " << target << " standing";
                else
                    EXPECT_EQ(p.st.facing, target) << int(fps) << " fps, target " << target << " in place";
            }
        }
    }
}

TEST_F(LocoMotions, ArrivalSpecialMotions)
{
    game::Player p(0, 3, nullptr);
    for (std::int32_t m : {192, 849}) {
        play(p, m, 0);
        EXPECT_FALSE(p.hasArrived(0, 100)) << m;
    }
    play(p, 188, 0);
    p.st.speed = 0;
    EXPECT_TRUE(p.hasArrived(356, 100));
    EXPECT_FALSE(p.hasArrived(357, 100));
    // Standing: within the radius; a countdown holds it off.
    play(p, 0, 0);
    EXPECT_TRUE(p.hasArrived(100, 100));
    EXPECT_FALSE(p.hasArrived(201, 100));
    p.st.countD = 3;
    EXPECT_FALSE(p.hasArrived(10, 100));
    p.st.countD = 0;
    // Any other motion: only the speed-widened radius.
    play(p, 5, 0);
    p.st.speed = 2560;
    EXPECT_TRUE(p.hasArrived(101, 100));
    EXPECT_FALSE(p.hasArrived(102, 100));
}

}  // namespace
