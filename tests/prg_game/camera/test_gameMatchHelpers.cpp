// The cut-scenes' event request, the team entry word and the team-side prop
// actor's messages.
#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"

#include "prg/game/camera/gameMatchHelpers.h"
#include "prg/draw/pm/mdlPropKit.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/env/sysFeatureWords.h"

namespace {

TEST(GameEventRequestMake, FillsTheSceneRequestAndPostsACopy)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // The player and the origin are not arguments of the make call; it takes them from the match
    // and the manager, so both get recognisable values here.
    game::gameMatch()->eventPlayerId = 14;
    m->localPeer = 2;
    // An empty queue lets the pending counts below stand for this test's posts alone.
    m->eventQueue->clear();

    gameEventSceneRequest r;
    gameEventRequestMake(&r, -7, 3, 250);
    EXPECT_EQ(r.code, 0x3000010);
    EXPECT_EQ(r.type, 27u);
    EXPECT_EQ(r.value, -7);
    EXPECT_EQ(r.player, 14);
    EXPECT_EQ(r.a, 3);
    EXPECT_EQ(r.b, 250);
    EXPECT_EQ(r.origin, 2);
    EXPECT_EQ(r.handled, 0);

    gameEventRequestPost(r);
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    // The queue hands out a base pointer, and the cast also proves that the copy kept its full
    // request type.
    const auto* copy = dynamic_cast<const gameEventSceneRequest*>(m->eventQueue->front());
    ASSERT_NE(copy, nullptr);
    // The request lives on the stack, so the queue must hold an object of its own.
    EXPECT_NE(copy, &r);
    EXPECT_EQ(copy->value, -7);
    EXPECT_EQ(copy->player, 14);
    EXPECT_EQ(copy->b, 250);

    // Another code is not posted.
    gameEventSceneRequest other = r;
    other.code = gameMsg::kNotify;
    gameEventRequestPost(other);
    EXPECT_EQ(m->eventQueue->pending(), 1u);
}

// The four bytes from 372 are read with the lowest first, so 78 05 34 12 becomes 0x12340578.
// Shifting that right by 8 leaves 0x123405, whose low three bits are 5. An index of 32 and the
// sides 2 and -1 give 0.
TEST(GameTeamEntryWord, ReadsEntryWord372OfTheSidesSquadIndex)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::TeamManager* t = match.manager->teams[1];
    auto& image = t->squad[31].image;
    image[372] = 0x78;
    image[373] = 0x05;  // grade 5 in bits 8..10
    image[374] = 0x34;
    image[375] = 0x12;
    EXPECT_EQ(gameTeamEntryWord(1, 31), 0x12340578u);
    EXPECT_EQ((gameTeamEntryWord(1, 31) >> 8) & 7u, 5u);
    EXPECT_EQ(gameTeamEntryWord(1, 32), 0u);
    EXPECT_EQ(gameTeamEntryWord(2, 0), 0u);
    EXPECT_EQ(gameTeamEntryWord(-1, 0), 0u);
}

TEST(GameTeamProp, CountIsHalfTheValueUpToElevenAndNeverNegative)
{
    struct Case {
        std::int8_t value;
        std::uint8_t count;
    };
    // Halving drops the remainder, so 21 gives 10; 22 is the first value to reach 11, and 127
    // would give 63 but stays at 11. Negative values end at 0 instead of wrapping in the unsigned
    // count.
    const Case cases[] = {{0, 0}, {1, 0}, {5, 2}, {21, 10}, {22, 11}, {23, 11}, {127, 11}, {-1, 0}, {-6, 0}, {-128, 0}};
    // The overrides do nothing, which leaves just the base class's count arithmetic under test.
    class Bare : public gameTeamProp {
    public:
        void refreshAppearance() override {}
        void setShown(bool) override {}
        void requestFiles() override {}
        bool isReady() override { return true; }
        void build() override {}
        bool release() override { return true; }
    } prop;
    for (const Case& c : cases) {
        prop.setCount(c.value);
        EXPECT_EQ(prop.count, c.count) << int(c.value);
    }
    prop.count = 3;
    // With a side set, the value is twice the count less one: 3 gives 5 and 0 gives -1. This is
    // not the inverse of setCount, which turns 5 into 2.
    EXPECT_EQ(prop.countValue(), 0) << "no side byte";
    prop.side = 1;
    EXPECT_EQ(prop.countValue(), 5);
    prop.count = 0;
    EXPECT_EQ(prop.countValue(), -1);
}

// Stands in for a real prop: the calls that act on it are logged by name, while the two flags let
// a test choose what isReady and release answer. isReady leaves no log entry.
class Recording : public gameTeamProp {
public:
    void refreshAppearance() override { log.push_back("refresh"); }
    void setShown(bool on) override { log.push_back(on ? "show" : "hide"); }
    void requestFiles() override { log.push_back("request"); }
    bool isReady() override { return ready; }
    void build() override { log.push_back("build"); }
    bool release() override
    {
        log.push_back("release");
        return released;
    }
    std::vector<std::string> log;
    bool ready = false;
    bool released = false;
};

TEST(GameTeamPropActor, MessagesReachTheProp)
{
    // The raw pointer is kept so that the test can read the log and set the flags while the actor
    // uses the prop.
    auto* prop = new Recording;
    gameTeamPropActor actor(prop);
    struct Case {
        std::int32_t code;
        const char* call;
    };
    const Case cases[] = {
        {0x3000005, "refresh"}, {0x3000029, "refresh"}, {0x3000007, "request"}, {0x300000A, "build"},
        {0x3000013, "hide"},    {0x300001D, "hide"},    {0x3000020, "hide"},    {0x3000006, "hide"},
    };
    for (const Case& c : cases) {
        prop->log.clear();
        sysActorMessage msg;
        msg.code = c.code;
        EXPECT_TRUE(actor.handleMessage(&msg));
        // Comparing the whole log also catches an extra call, not just a missing one.
        EXPECT_EQ(prop->log, std::vector<std::string>{c.call}) << std::hex << c.code;
    }
    prop->log.clear();
    sysActorMessage unrelated;
    unrelated.code = 0x3000008;
    actor.handleMessage(&unrelated);
    EXPECT_TRUE(prop->log.empty());

    // The handler replies by writing into the message. A second message is used once the prop is
    // ready, so the 1 cannot be left over from the first.
    gameMsgAnswer ask;
    ask.code = 0x3000009;
    actor.handleMessage(&ask);
    EXPECT_EQ(ask.answer, 0) << "not loaded";
    prop->ready = true;
    gameMsgAnswer again;
    again.code = 0x3000009;
    actor.handleMessage(&again);
    EXPECT_EQ(again.answer, 1);

    // canEnd passes on the result of release, so the actor has to stay until the prop reports that
    // it has let go.
    EXPECT_FALSE(actor.canEnd());
    prop->released = true;
    EXPECT_TRUE(actor.canEnd());
}

// A show message shows the prop only while both display words hold bit
// 27: every bit before the start-up, the middle quality's 0x1DFF41FB, not
// the lowest quality's 0x60 nor a device word without it. Hiding needs no
// bit.
TEST(GameTeamPropActor, ShowsOnlyWhenBothDisplayWordsHoldThePropBit)
{
    // The feature words are shared by the whole program, so they are saved here and put back at
    // the end.
    const sysFeatureWords kept = sysEnvFeatureWords();
    auto* prop = new Recording;
    gameTeamPropActor actor(prop);
    struct Case {
        std::uint32_t qualityMask, enabled;
        const char* shown;
    };
    // Bit 27 is 0x8000000. The top byte 0x1D contains it (0x10 + 0x08 + 0x04 + 0x01), while 0x15
    // and 0xF7 lack the 0x08. 0xFFFFFFEF drops only bit 4, which has no influence.
    const Case cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, "show"}, {0x1DFF41FBu, 0xFFFFFFFFu, "show"}, {0xFFFFFFFFu, 0xFFFFFFEFu, "show"},
        {0x60u, 0xFFFFFFFFu, "hide"},       {0xFFFFFFFFu, 0xF7FFFFFFu, "hide"}, {0x1DFF41FBu, 0x8000000u, "show"},
        {0x15FF41FBu, 0xFFFFFFFFu, "hide"},  // the middle mask without bit 27
    };
    for (const Case& c : cases) {
        sysEnvFeatureWords() = sysFeatureWords{c.qualityMask, c.enabled};
        // The first two codes are show messages in their own right; 0x3000006 shows or hides
        // according to its param.
        for (const std::int32_t code : {0x3000012, 0x300001E, 0x3000006}) {
            prop->log.clear();
            sysActorMessage msg;
            msg.code = code;
            msg.param = 0x201;  // the show message's byte is 1
            actor.handleMessage(&msg);
            // A refused show still reaches the prop as a hide, so a prop that was visible does not
            // stay on screen.
            EXPECT_EQ(prop->log, std::vector<std::string>{c.shown}) << std::hex << code << " " << c.qualityMask << " "
                                                                     << c.enabled;
        }
        prop->log.clear();
        sysActorMessage hide;
        hide.code = 0x3000006;
        // The param as a whole is not zero, but its low byte is, and that byte alone decides. In
        // the same way 0x201 above counts as 1.
        hide.param = 0x100;  // byte 0
        actor.handleMessage(&hide);
        EXPECT_EQ(prop->log, std::vector<std::string>{"hide"});
    }
    sysEnvFeatureWords() = kept;
}

}  // namespace

namespace {

// Uses the real factory instead of the recording prop. The kit gets the side passed to create and
// 11 slots, the same number at which setCount stops. It holds no resources until files are
// requested, so the actor may end at once.
TEST(GameTeamPropActor, MakesAKitColouredPropForItsSide)
{
    gameTeamPropActor* actor = gameTeamPropActor::create(nullptr, 1);
    ASSERT_NE(actor, nullptr);
    mdlPropKit* kit = gameTeamPropKitOf(actor->prop());
    // The kit is reached through a helper that can return null, so this must hold before its
    // fields are read.
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->side, 1);
    EXPECT_EQ(kit->slotCount, 11);
    EXPECT_EQ(kit->resourcesHeld, 0);
    EXPECT_TRUE(actor->canEnd());  // nothing held yet
    delete actor;
}

}  // namespace
