// The formation editor's sound button actor: the pause on creation, the
// resume and the end on the confirming messages, the silent end on the
// closing ones.
#include <gtest/gtest.h>

#include "prg/gameSound/sndButtonActor.h"
#include "sndTestSupport.h"

using ButtonActor = sndtest::SoundFixture;

namespace {

bool deliver(sysActor* actor, std::int32_t code)
{
    sysActorMessage message;
    message.code = code;
    message.force = 1;
    return actor->handleMessage(&message);
}

}  // namespace

TEST_F(ButtonActor, PausesOnCreationAndResumesOnConfirm)
{
    for (std::int32_t code : {7, 0x0400001D}) {
        sysActor owner;
        sndButtonActor* actor = sndButtonActorCreate(&owner);
        ASSERT_NE(actor, nullptr);
        ASSERT_EQ(owner.children.size(), 1u);
        EXPECT_TRUE(sndShared().paused) << code;
        // Other messages leave it alone.
        EXPECT_TRUE(deliver(actor, 0x04000016));
        EXPECT_EQ(owner.children.size(), 1u);
        EXPECT_TRUE(deliver(actor, code));  // outside a task group: deleted at once
        EXPECT_TRUE(owner.children.empty()) << code;
        EXPECT_FALSE(sndShared().paused) << code;
    }
}

TEST_F(ButtonActor, ClosingMessagesEndWithoutResume)
{
    for (std::int32_t code : {0x04000014, 0x04000015}) {
        sysActor owner;
        sndButtonActor* actor = sndButtonActorCreate(&owner);
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(deliver(actor, code));
        EXPECT_TRUE(owner.children.empty()) << code;
        EXPECT_TRUE(sndShared().paused) << code;
        sndButtonResume();
        EXPECT_FALSE(sndShared().paused);
    }
    EXPECT_EQ(sndButtonActorCreate(nullptr), nullptr);
    EXPECT_FALSE(sndShared().paused);
}
