// The editor's one-line message box, the team name plate and the
// editor-wide flags reset beside the message box.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/formation/formMessage.h"
#include "prg/formation/formTeamName.h"

namespace {

using formtest::textOf;

// Covers two small windows and a reset function. Both windows are followed from creation to their
// result: the message box attaches its frame either at creation or on its first poll, and the name
// plate builds its nodes in a separate set-up step after creation. The name plate tests put their
// own team list in the place of the program's current one, so their fixture must put the old one
// back.
class MenuMessage : public formtest::EditorWindows {};

TEST_F(MenuMessage, ImmediateAttachesAtOnceOnTheVariantsEntry)
{
    // The last argument attaches the window at creation. The first picks the entry: 28 for variant
    // 1 and 26 for variant 0.
    std::unique_ptr<formMenuMessage> w(formMenuMessageCreate(1, "Choose a player.", 1));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->frame, nullptr);
    EXPECT_EQ(w->frame->nodeIndex, 28);
    EXPECT_EQ(w->root, w->frame);
    EXPECT_EQ(w->openKind, 4);
    EXPECT_EQ(textOf(formFirstChildText(w->body)), "Choose a player.");
}

TEST_F(MenuMessage, LateWindowAttachesOnItsFirstFrameStep)
{
    std::unique_ptr<formMenuMessage> w(formMenuMessageCreate(0, nullptr, 0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frame->nodeIndex, 26);
    EXPECT_EQ(w->root, nullptr);
    EXPECT_FLOAT_EQ(w->frame->time, 38.0f);
    // A missing text shows a single space.
    EXPECT_EQ(textOf(formFirstChildText(w->body)), " ");
    // Polling isn't a plain read here: the first call attaches the frame as root. Until then the
    // window exists but has no root to draw or end.
    EXPECT_EQ(w->pollResult(), kFormOpen);
    EXPECT_EQ(w->root, w->frame);
    EXPECT_EQ(w->attached, 1);
    EXPECT_TRUE(w->message(kFormMsgCancel, nullptr));
    EXPECT_EQ(w->pollResult(), kFormCancel);
}

TEST_F(MenuMessage, WithoutItsEntryNoWindowIsMade)
{
    mnDataRelease(layout);
    layout = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(formMenuMessageCreate(0, "x", 1), nullptr);
    // The text is dropped, but the capture still has to be closed, or stderr would stay redirected
    // for the tests after this one.
    testing::internal::GetCapturedStderr();
}

TEST(EditorFlags, ResetClearsOnlyWhilePending)
{
    // A reference to state shared by the whole program, so writes here outlast the test.
    formEditorFlags& f = formEditorFlagsGet();
    f.pending = 0;
    // Any value other than 0 would do: it shows whether the reset wrote to the bytes. A reset that
    // isn't pending must leave them alone, and one that is clears its own pending mark, so it
    // works once.
    std::memset(f.flags, 7, sizeof f.flags);
    formTeamListSettingReset();
    for (std::uint8_t b : f.flags)
        EXPECT_EQ(b, 7);
    f.pending = 1;
    formTeamListSettingReset();
    EXPECT_EQ(f.pending, 0);
    for (std::uint8_t b : f.flags)
        EXPECT_EQ(b, 0);
}

// The team list with one named team (id 5).
class TeamName : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        list = std::make_unique<datmanTeamList>();
        datmanTeamListReset(list.get());
        // One flat block with a fixed size per team: id 5 starts at byte 5 *
        // kDatmanTeamRecordSize. The zero fill makes the other rows empty names.
        records.assign(std::size_t(kDatmanTeamRows) * kDatmanTeamRecordSize, 0);
        std::strcpy(reinterpret_cast<char*>(&records[5 * kDatmanTeamRecordSize]), "Harbour Rovers");
        std::strcpy(reinterpret_cast<char*>(&records[6 * kDatmanTeamRecordSize]), "Valley Town");
        // The list points into the vector without owning it, so records mustn't be resized after
        // this.
        list->records = records.data();
        list->highestId = 298;
        // The current list has to be read before the next line replaces it, or TearDown would have
        // nothing to restore.
        saved = datmanTeamListGet();
        datmanTeamListSet(list.get());
    }
    void TearDown() override
    {
        // Without this the program's list pointer would dangle once the fixture frees its own
        // list.
        datmanTeamListSet(saved);
        formtest::EditorWindows::TearDown();
    }
    std::unique_ptr<datmanTeamList> list;
    std::vector<std::uint8_t> records;
    datmanTeamList* saved = nullptr;
};

TEST_F(TeamName, ShowsTheTeamReadOnceAtSetUp)
{
    std::uint16_t team = 5;
    // The window gets the address of the id, so changing team below shows that the name isn't read
    // again.
    std::unique_ptr<formTeamNameWindow> w(formTeamNameWindowCreate(&team, 1));
    // The ready check also does the set-up; the second call further down finds it done and keeps
    // the first name.
    ASSERT_TRUE(w->isReadyToOpen());
    ASSERT_NE(w->container, nullptr);
    EXPECT_EQ(w->container->nodeIndex, 2);
    EXPECT_EQ(w->root, w->container);
    EXPECT_EQ(textOf(formFirstChildText(w->plate)), "Harbour Rovers");
    team = 6;
    w->isReadyToOpen();
    EXPECT_EQ(textOf(formFirstChildText(w->plate)), "Harbour Rovers");
}

TEST_F(TeamName, NoTeamHidesTheWindowAndAShowTouchesOnlyThePlate)
{
    std::uint16_t team = 0xFFFF;
    std::unique_ptr<formTeamNameWindow> w(formTeamNameWindowCreate(&team, 0));
    w->setup();
    ASSERT_NE(w->container, nullptr);
    EXPECT_EQ(w->container->nodeIndex, 0);
    EXPECT_EQ(w->container->visible, 0);
    formShowRecord show{1, 0};
    // The show is accepted and sets the plate's flag, but the container above it stays hidden, so
    // a window without a team can't be brought up by a show message.
    EXPECT_TRUE(w->message(kFormMsgShow, &show));
    EXPECT_EQ(w->container->visible, 0);
    EXPECT_EQ(w->plate->visible, 1);
}

TEST_F(TeamName, AShowForTheOtherSideChangesNothing)
{
    std::uint16_t team = 5;
    std::unique_ptr<formTeamNameWindow> w(formTeamNameWindowCreate(&team, 0));
    w->setup();
    // The second field is the side. This window was made for side 0, so the first record passes it
    // by and the second hides the plate.
    formShowRecord other{0, 1}, mine{0, 0};
    EXPECT_TRUE(w->message(kFormMsgShow, &other));
    EXPECT_EQ(w->plate->visible, 1);
    EXPECT_TRUE(w->message(kFormMsgShow, &mine));
    EXPECT_EQ(w->plate->visible, 0);
    EXPECT_FALSE(w->message(0x8000001, nullptr));
    EXPECT_TRUE(w->message(kFormMsgDecide, nullptr));
    EXPECT_EQ(w->pollResult(), kFormDecide);
    // Ending releases the container here, whereas a window on the shared base keeps its frame
    // until its nodes are released.
    EXPECT_TRUE(w->canEndStep());
    EXPECT_EQ(w->container, nullptr);
}

}  // namespace
