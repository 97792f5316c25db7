// Fixed-answer windows answer on their second update (or pass on a 7 or 8
// that came first) and end; the select flow's package set.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnAnswerWindow.h"

namespace {

// Steps fixed-answer windows by hand through update() and checks what they send to a recording
// parent actor. The windows go away inside their own update(), so each is made with new inside a
// wrapper whose destructor raises a flag in the test, and the test reads that flag instead of the
// window. The last test is separate and checks the package set.
struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        params.push_back(m->param);
        return true;
    }
    std::vector<std::int32_t> codes;
    std::vector<std::uintptr_t> params;
};

template <class Base>
struct Watched : Base {
    using Base::Base;
    // There is no null check, so gone must be set before the window can end.
    ~Watched() override { *gone = true; }
    bool* gone = nullptr;
};

// Runs updates until the window is gone (at most n); answers how many ran.
template <class W>
int runToEnd(W* w, bool* gone, int n = 5)
{
    int i = 0;
    // The flag is read before each update, so a window that has gone is never touched again. The
    // cap n stops one that never ends from hanging the test.
    while (!*gone && i < n) {
        w->update();
        ++i;
    }
    return i;
}

TEST(AnswerWindows, EachAnswersOnItsSecondUpdateAndEnds)
{
    struct Case {
        int kind;
        std::int32_t answer;
    } cases[] = {{0, 8}, {1, 8}, {2, 7}};
    for (const Case& c : cases) {
        Catcher parent;
        bool gone = false;
        mnAnswerWindowBase* w = nullptr;
        if (c.kind == 0) {
            auto* x = new Watched<mnAnswerNoWindow>(1u);
            x->gone = &gone;
            w = x;
        } else if (c.kind == 1) {
            const std::uint32_t team[1] = {11};
            auto* x = new Watched<mnTeamAnswerNoWindow>(team, 5, 0);
            EXPECT_EQ(x->invertedMode, 1u);
            EXPECT_EQ(x->side, 1u);
            EXPECT_EQ(x->count, 11u);
            x->gone = &gone;
            w = x;
        } else {
            auto* x = new Watched<mnAnswerYesTask>();
            x->gone = &gone;
            w = x;
        }
        sysActor::attachTo(&parent, w);
        // The first update must neither send nor end anything. The single further update counted
        // by runToEnd is therefore the second.
        w->update();
        EXPECT_FALSE(gone) << c.kind;
        EXPECT_TRUE(parent.codes.empty()) << c.kind;
        EXPECT_EQ(runToEnd(w, &gone), 1) << c.kind;
        ASSERT_FALSE(parent.codes.empty()) << c.kind;
        EXPECT_EQ(parent.codes[0], c.answer) << c.kind;
        // The window is already gone here, so w serves only as a number to compare.
        EXPECT_EQ(parent.params[0], reinterpret_cast<std::uintptr_t>(w)) << c.kind;
    }
}

TEST(AnswerWindows, AnEarlierMessageIsPassedOnAtTheFirstUpdate)
{
    // A yes task told 8 before its first update sends 8, not 7.
    Catcher parent;
    bool gone = false;
    auto* w = new Watched<mnAnswerYesTask>();
    w->gone = &gone;
    sysActor::attachTo(&parent, w);
    sysActorMessage m;
    m.code = 8;
    // The 8 is stored as state 3 although the handler returns false. One update is then enough,
    // where an untold window needs two.
    EXPECT_FALSE(w->handleMessage(&m));
    EXPECT_EQ(w->answerState, 3u);
    EXPECT_EQ(runToEnd(w, &gone), 1);
    ASSERT_FALSE(parent.codes.empty());
    EXPECT_EQ(parent.codes[0], 8);

    // Other codes change nothing; a window in state 1 never answers.
    mnAnswerNoWindow idle(0);
    m.code = 3;
    EXPECT_FALSE(idle.handleMessage(&m));
    EXPECT_EQ(idle.answerState, 0u);
    // This window is on the stack, so it must not end itself. Four updates are twice what an
    // answering window needs.
    idle.answerState = 1;
    for (int i = 0; i < 4; ++i)
        idle.update();
    EXPECT_EQ(idle.answerState, 1u);
    EXPECT_EQ(idle.killed, 0);
}

TEST(AnswerWindows, WithoutAParentTheWindowStillEnds)
{
    bool gone = false;
    auto* w = new Watched<mnAnswerNoWindow>(0u);
    w->gone = &gone;
    EXPECT_EQ(runToEnd(w, &gone), 2);
    EXPECT_TRUE(gone);
}

TEST(FlowPackageSet, TheSameSetOnEveryCall)
{
    // The second round would show counts that pile up between calls.
    for (int round = 0; round < 2; ++round) {
        mnPackageSet s;
        ASSERT_EQ(mnFileSetBuildFlow(&s), &s);
        ASSERT_EQ(s.textureCount, 3);
        ASSERT_EQ(s.layoutCount, 3);
        EXPECT_EQ(s.textCount, 0);
        EXPECT_EQ(std::vector<std::uint32_t>(s.textures, s.textures + 3), (std::vector<std::uint32_t>{729, 1009, 872}));
        EXPECT_EQ(std::vector<std::uint32_t>(s.layouts, s.layouts + 3), (std::vector<std::uint32_t>{728, 1008, 871}));
    }
}

}  // namespace
