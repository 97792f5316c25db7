// The still-ball rule the whole matches are held to: a spell counts the
// frames the ball lies still in open play while nobody comes closer to it.
#include <gtest/gtest.h>

#include "support/klvStillBallWatch.h"

namespace {

TEST(StillBallWatch, ASpellCountsWhileNobodyComesCloser)
{
    struct Case {
        const char* what;
        float (*nearest)(long frame);  // the nearest player's distance
        long longest;                  // of 700 still frames
    };
    const Case cases[] = {
        {"nobody moves", [](long) { return 1000.0f; }, 700},
        // Stepping to and fro where he stands never gets half a metre (128)
        // closer than at the spell's start.
        {"a player a metre off, shuffling", [](long f) { return f % 2 == 0 ? 256.0f : 140.0f; }, 700},
        // Running in at 4 a frame until frame 150, then standing 400 off:
        // 128 closer at frames 33, 66, 99 and 132, each followed by 60
        // frames of going to it, so frames 0..32 and 192..699 count.
        {"a player running in until frame 150", [](long f) { return 1000.0f - 4.0f * float(f < 150 ? f : 150); },
         508},
    };
    for (const Case& c : cases) {
        klvtest::StillBallWatch w;
        for (long f = 0; f < 700; ++f)
            w.observe(f, true, c.nearest(f));
        EXPECT_EQ(w.longest, c.longest) << c.what;
    }
}

TEST(StillBallWatch, PlayGoingOnEndsTheSpell)
{
    klvtest::StillBallWatch w;
    for (long f = 0; f < 300; ++f)
        w.observe(f, true, 1000.0f);
    w.observe(300, false, 1000.0f);
    EXPECT_EQ(w.run, 0);
    for (long f = 301; f < 551; ++f)
        w.observe(f, true, 1000.0f);
    EXPECT_EQ(w.longest, 300);
    EXPECT_EQ(w.run, 250);
    EXPECT_EQ(w.total, 550);
}

}  // namespace
