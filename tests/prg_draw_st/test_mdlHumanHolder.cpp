// The holder of a menu figure: made with its figure and player or not at
// all, forwarding only while shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/draw/pm/mdlHumanHolder.h"

namespace {

// Shared by both fakes, which append in call order, so a comparison checks the sequence as well as
// the calls. Being global, it outlives the fakes and still holds what a destructor wrote.
std::vector<std::string> gCalls;
// Read each time the player maker runs, so a test can clear it after SetUp and before create().
bool gMakePlayer = true;

class FakeView : public mdlHumanView {
public:
    ~FakeView() override { gCalls.push_back("deleted"); }
    void setHands(std::uint8_t v, std::int32_t a, std::int32_t b) override
    {
        gCalls.push_back("hands " + std::to_string(v) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void rebuild(std::int32_t v) override { gCalls.push_back("rebuild " + std::to_string(v)); }
    void setWords(std::uint32_t a, std::uint32_t b) override
    {
        gCalls.push_back("words " + std::to_string(a) + " " + std::to_string(b));
    }
    void setDetail(std::uint8_t d) override { gCalls.push_back("detail " + std::to_string(d)); }
    void apply() override { gCalls.push_back("apply"); }
    void update(float, float, float) override { gCalls.push_back("update"); }
};

class FakePlayer : public mdlHumanViewPlayer {
public:
    void applyTo(mdlHumanView*) override { gCalls.push_back("pose"); }
};

class HumanHolder : public ::testing::Test {
protected:
    // The makers are globals, so the old ones are saved before they are replaced; otherwise
    // TearDown could not put them back for tests that need the defaults.
    void SetUp() override
    {
        gCalls.clear();
        gMakePlayer = true;
        savedView = gMdlHumanViewMaker;
        savedPlayer = gMdlHumanViewPlayerMaker;
        gMdlHumanViewMaker = [] { return static_cast<mdlHumanView*>(new FakeView()); };
        gMdlHumanViewPlayerMaker = [](mdlHumanView*) {
            return gMakePlayer ? static_cast<mdlHumanViewPlayer*>(new FakePlayer()) : nullptr;
        };
    }
    void TearDown() override
    {
        gMdlHumanViewMaker = savedView;
        gMdlHumanViewPlayerMaker = savedPlayer;
    }
    mdlHumanViewMaker savedView;
    mdlHumanViewPlayerMaker savedPlayer;
};

TEST_F(HumanHolder, AHolderWhoseSetupFailsIsDeletedAndNotAnswered)
{
    gMakePlayer = false;
    EXPECT_EQ(mdlHumanHolder::create(), nullptr);
    // The player maker takes the view, so a view already exists when the player fails. The single
    // entry shows it was deleted once and received no other call.
    EXPECT_EQ(gCalls, std::vector<std::string>{"deleted"});
}

TEST_F(HumanHolder, ForwardsOnlyWhileShown)
{
    mdlHumanHolder* h = mdlHumanHolder::create();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->settings.scale, 0.001f);
    EXPECT_EQ(h->settings.shown, 0);
    h->update(1, 2, 3);
    h->setDetail(2);
    EXPECT_TRUE(gCalls.empty());
    h->settings.shown = 1;
    h->update(1, 2, 3);
    h->setDetail(2);
    // The figure is updated before the player poses it, and setDetail is followed by apply. The
    // two calls made while shown was 0 left no trace.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update", "pose", "detail 2", "apply"}));
    delete h;
}

TEST_F(HumanHolder, ConfigureForwardsTheNonZeroValues)
{
    mdlHumanHolder* h = mdlHumanHolder::create();
    ASSERT_NE(h, nullptr);
    struct Case {
        std::int32_t rebuild;
        std::uint32_t first;
        std::vector<std::string> calls;
    } cases[] = {
        {0, 0, {"hands 1 5 6", "detail 3"}},
        {7, 0, {"hands 1 5 6", "rebuild 7", "detail 3"}},
        {0, 9, {"hands 1 5 6", "words 9 4", "detail 3"}},
    };
    for (const Case& c : cases) {
        gCalls.clear();
        // Shown is still 0 here, yet the calls arrive: configure does not depend on it, and it
        // sends the detail without apply. The second word, 4, goes out only when the first is
        // non-zero, as in "words 9 4".
        mdlHumanHolder::configure(h, 1, 5, 6, c.rebuild, c.first, 4, 3);
        EXPECT_EQ(gCalls, c.calls);
    }
    gCalls.clear();
    // Every value is non-zero, so only the null holder can explain the empty log.
    mdlHumanHolder::configure(nullptr, 1, 5, 6, 7, 9, 4, 3);
    EXPECT_TRUE(gCalls.empty());
    delete h;
}

// A plain TEST, without the fixture, so the fakes are not installed.
TEST(HumanHolderDefault, TheDefaultMakersGiveATrainingFigureWithItsPlayer)
{
    mdlHumanHolder* h = mdlHumanHolder::create();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->model, nullptr);
    EXPECT_NE(h->player, nullptr);
    // Shown, the calls reach the figure; it has no scene model before it is
    // built, so nothing is placed.
    h->settings.shown = 1;
    mdlHumanHolder::configure(h, 1, 1, 0, 0, 3, 4, 1);
    h->update(1.0f, 0.0f, 2.0f);
    h->setDetail(2);
    delete h;
}

}  // namespace
