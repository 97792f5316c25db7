// A goal's scene is seen: its stoppage lays no cover over the screen, the
// scene fades out at its end, and the kick-off takes the fade away again.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_game/match/wholeMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameScriptedGoal.h"

namespace {

// The stages of a stoppage's presentation the cut-scenes take over, by the
// incident types noted.
TEST(DemoStoppagePresentation, KindFilterByIncidentTypes)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* d = static_cast<demoManager*>(match.manager);
    struct Case {
        std::vector<unsigned> types;
        bool stage1, stage4, stage6;
    } cases[] = {
        {{}, false, false, true},
        {{0}, true, true, true},          // a goal
        {{1}, true, true, true},          // an own goal
        {{10}, true, true, true},
        {{2}, true, true, true},          // set pieces with a walk-in
        {{3}, true, true, true},
        {{5}, true, true, true},
        {{6}, true, true, true},
        {{8}, true, true, true},
        {{9}, true, true, true},
        {{45}, true, true, true},
        {{4}, false, false, false},       // a penalty keeps everything
        {{0, 4}, true, true, false},
        {{0, 13}, true, true, true},      // the first rule that applies wins
        {{7}, false, false, true},        // the offside
        {{7, 33}, false, false, true},
        {{11}, false, false, true},
        {{11, 33}, false, true, true},    // type 11 counts only for stage 1
        {{13, 35}, false, false, true},
        {{27}, false, false, true},       // a card type not in either list
        {{27, 33}, true, true, true},
        {{33}, true, true, true},         // the end of a period
        {{41}, true, true, true},
        {{42}, false, false, true},
        {{43}, true, true, true},
        {{44}, false, false, true},
    };
    for (const Case& c : cases) {
        d->state.events.mask[0] = d->state.events.mask[1] = 0;
        std::string name;
        for (unsigned t : c.types) {
            d->state.events.mask[t / 32] |= 1u << (t % 32);
            name += " " + std::to_string(t);
        }
        EXPECT_EQ(d->skipPresentation(1), c.stage1) << "types" << name;
        EXPECT_EQ(d->skipPresentation(4), c.stage4) << "types" << name;
        EXPECT_EQ(d->skipPresentation(6), c.stage6) << "types" << name;
        EXPECT_FALSE(d->skipPresentation(2)) << "types" << name;
    }
    d->state.events.mask[0] = d->state.events.mask[1] = 0;
}

// A transition manager that plays its transitions a frame at a time: in for
// the requested seconds (a frame at least), held until told to go on, out
// for the seconds given.
class FrameTransitions : public gameFadeTransitions {
public:
    std::uint32_t count() const override { return 32; }
    std::uint32_t currentId() const override { return current; }
    std::int32_t state(std::uint32_t id) const override
    {
        auto it = states.find(id);
        return it == states.end() ? kIdle : it->second;
    }
    float progress() const override { return done; }
    void setFlag(std::uint8_t) override {}
    void request(std::uint32_t id, float seconds) override
    {
        if (current < 32)
            states[current] = kIdle;
        current = id;
        states[id] = 3;
        frames = framesOf(seconds);
        done = 0.0f;
        ++requests;
    }
    void proceed(float seconds) override
    {
        if (current >= 32)
            return;
        states[current] = kClosing;
        frames = framesOf(seconds);
        done = 0.0f;
    }
    void prepare(std::uint32_t, sysActor*) override {}
    void stop(std::uint32_t id) override
    {
        if (id == current) {
            states[id] = kIdle;
            current = 32;
        }
    }
    sysActor* companion() const override { return nullptr; }

    void advance()
    {
        if (current >= 32)
            return;
        std::int32_t& s = states[current];
        done += 1.0f / float(frames);
        if (done < 1.0f)
            return;
        done = 0.0f;
        if (s == 3) {
            s = kHold;
        } else if (s == kClosing) {
            s = kIdle;
            current = 32;
        }
    }
    // The screen is covered, or is being covered.
    bool covering() const { return current < 32 && (state(current) == 3 || state(current) == kHold); }

    std::uint32_t current = 32;
    std::map<std::uint32_t, std::int32_t> states;
    int frames = 1;
    float done = 0.0f;
    int requests = 0;

private:
    static int framesOf(float seconds) { return seconds > 0.0f ? int(seconds * 60.0f) : 1; }
};

class GoalSceneCover : public gametest::WholeMatch {
protected:
    void TearDown() override
    {
        gameFadeSetTransitions(nullptr);
        gametest::WholeMatch::TearDown();
    }
    FrameTransitions transitions_;
};

TEST_F(GoalSceneCover, TheSceneIsSeenAndTheKickOffTakesItsFadeAway)
{
    gameFadeSetTransitions(&transitions_);
    gametest::WholeMatchOptions o;
    o.seed = 7;
    o.matchLength = 10;
    o.frameLimit = 2400;
    int shotFrame = -1, sceneFrames = 0, coveredFrames = -1, endFades = 0, playOnFrame = -1;
    bool coverAtTheEnd = false, clearAfter = false;
    std::vector<int> sceneStates;
    o.afterFrame = [&](game::Manager* m, int frame) {
        transitions_.advance();
        auto* d = dynamic_cast<demoManager*>(m);
        ASSERT_NE(d, nullptr);
        if (shotFrame < 0 && frame >= 300 && m->topState == 2 && m->phase == 0 && !transitions_.covering()) {
            shotFrame = frame;
            gameScriptGoal(m);
            return;
        }
        if (shotFrame < 0)
            return;
        const bool inScene = m->phase == 5 && d->currentKind == 0;
        if (inScene && playOnFrame < 0) {
            const int step = d->phaseWork[0];
            if (sceneStates.empty() || sceneStates.back() != step)
                sceneStates.push_back(step);
            if (step == 1 || step == 2) {
                ++sceneFrames;
                if (coveredFrames < 0)
                    coveredFrames = 0;
                coveredFrames += transitions_.covering() ? 1 : 0;
            }
            if (step >= 3) {
                endFades = transitions_.requests;
                coverAtTheEnd = coverAtTheEnd || transitions_.covering();
            }
        }
        if (sceneFrames > 0 && playOnFrame < 0 && m->topState == 2 && m->phase == 0)
            playOnFrame = frame;
        if (playOnFrame >= 0 && frame == playOnFrame + 120)
            clearAfter = !transitions_.covering();
    };
    const gametest::WholeMatchResult res = play(o);
    ASSERT_GE(shotFrame, 0) << res.where;
    ASSERT_GT(sceneFrames, 0) << "no goal scene\n" << res.where;
    // Nothing covers the screen while the scene plays (states 1 and 2).
    EXPECT_EQ(coveredFrames, 0) << "of " << sceneFrames << " frames of the scene";
    // Its end (state 3) fades the screen out before the players are put
    // back, and the kick-off lets the fade go.
    EXPECT_GT(endFades, 0);
    EXPECT_TRUE(coverAtTheEnd);
    ASSERT_GE(playOnFrame, 0) << "play never went on after the scene\n" << res.where;
    EXPECT_TRUE(clearAfter) << "the screen is still covered two seconds into play";
    EXPECT_TRUE(res.violation.empty()) << res.violation;
}

}  // namespace
