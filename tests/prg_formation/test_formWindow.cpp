// The editor windows' base: frames, captions and the shared protocol.
#include <cstdint>
#include <string>

#include "formWindowFixture.h"

namespace {

using formtest::textOf;

// A window of the base that counts the show messages it acts on.
class ProbeWindow : public formEditorWindow {
public:
    // Stands in for a real window's drawing: it changes no node, so the tests see just whether the
    // base passed the message on and with what flag.
    void showNodes(std::uint8_t visible) override
    {
        ++shows;
        lastVisible = visible;
    }
    int shows = 0;
    // Starts at a value that is neither 0 nor 1, so a call that never came can't look like a hide
    // or a show.
    std::uint8_t lastVisible = 255;
};

// The windows are locals of the test bodies, so they are destroyed before the fixture's TearDown
// runs.
class FormWindowBase : public formtest::EditorWindows {};

TEST_F(FormWindowBase, FrameWithAListKeepsTheListAndNoBody)
{
    ProbeWindow w;
    ASSERT_TRUE(formWindowSetup(&w, &w, 146));
    ASSERT_NE(w.frame, nullptr);
    EXPECT_NE(w.list, nullptr);
    EXPECT_EQ(w.body, nullptr);
    // Set-up makes the frame the window's root as well. Both pointers name one node, which matters
    // when either is released.
    EXPECT_EQ(w.root, w.frame);
    EXPECT_EQ(w.openKind, 4);
    EXPECT_EQ(w.hideKind, 4);
    EXPECT_FLOAT_EQ(w.frame->time, 38.0f);
    // The list belongs to the frame: releasing deletes the frame alone.
    w.releaseNodes();
    EXPECT_EQ(w.frame, nullptr);
    EXPECT_EQ(w.list, nullptr);
    EXPECT_EQ(w.value32, 4);
}

TEST_F(FormWindowBase, FrameWithoutAListTakesItsFirstChildAsBody)
{
    ProbeWindow w;
    ASSERT_TRUE(w.createFrame(26));
    EXPECT_EQ(w.list, nullptr);
    ASSERT_NE(w.body, nullptr);
    // The body is a pointer into the frame's own children, not a node of its own, so it can't
    // outlive the frame.
    EXPECT_EQ(w.body, w.frame->childNodes.at(0));
}

TEST_F(FormWindowBase, AnEntryTheLayoutLacksLeavesTheWindowOutAndSaysWhich)
{
    ProbeWindow w;
    // The capture has to begin before the call, and it is read out before the checks so that their
    // own output isn't swallowed.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(formWindowSetup(&w, &w, 5000));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("entry 5000"), std::string::npos) << log;
    EXPECT_EQ(w.frame, nullptr);
    EXPECT_EQ(w.root, nullptr);
}

TEST_F(FormWindowBase, WithoutTheLayoutNoFrameIsMade)
{
    mnDataRelease(layout);
    // The fixture's pointer is cleared along with the release, so nothing later in the test or in
    // TearDown can reach the released data through it.
    layout = nullptr;
    ProbeWindow w;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.createFrame(26));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"formation\""), std::string::npos);
}

TEST_F(FormWindowBase, CaptionTextsOfIdZeroOrBelowAreASpace)
{
    texts(0x3C, {{5, "Heading"}});
    ProbeWindow w;
    // The arguments are the text id, the plate's time and its visible flag: time 2 and hidden
    // here.
    w.createCaption(0, 2, 0);
    ASSERT_NE(w.plate(), nullptr);
    // The same text node is reused for each later caption, so this pointer stays good through the
    // calls below.
    mnTextNode* t = formFirstChildText(w.plate());
    EXPECT_EQ(textOf(t), " ");
    EXPECT_EQ(w.plate()->visible, 0);
    EXPECT_FLOAT_EQ(w.plate()->time, 2.0f);
    EXPECT_FLOAT_EQ(w.caption->time, 38.0f);
    w.setCaptionText(0x3C0005);
    EXPECT_EQ(textOf(t), "Heading");
    w.setCaptionText(-7);
    EXPECT_EQ(textOf(t), " ");
    w.setCaptionText(0);
    EXPECT_EQ(textOf(t), " ");
    // An id no loaded unit holds shows what the text look-up answers.
    w.setCaptionText(0x3C0099);
    EXPECT_EQ(textOf(t), "No String");
}

TEST_F(FormWindowBase, SetCaptionHidesForANegativeIdAndShowsAgain)
{
    texts(0x3C, {{5, "Heading"}});
    ProbeWindow w;
    w.createCaption(0x3C0005, 0, 1);
    mnTextNode* t = formFirstChildText(w.plate());
    EXPECT_EQ(textOf(t), "Heading");
    w.setCaption(-1);
    EXPECT_EQ(w.plate()->visible, 0);
    EXPECT_EQ(textOf(t), " ");
    // setCaption also sets the plate's time to 4 plus the variant: 4 here with variant 0, and 5
    // below once the variant is 1.
    EXPECT_FLOAT_EQ(w.plate()->time, 4.0f);
    w.variant = 1;
    w.setCaption(0x3C0005);
    EXPECT_EQ(w.plate()->visible, 1);
    EXPECT_EQ(textOf(t), "Heading");
    EXPECT_FLOAT_EQ(w.plate()->time, 5.0f);
    // show() sets the plate's flag.
    w.show(0);
    EXPECT_EQ(w.plate()->visible, 0);
}

TEST_F(FormWindowBase, ASecondCaptionKeepsTheFirst)
{
    texts(0x3C, {{5, "First"}, {6, "Second"}});
    ProbeWindow w;
    w.createCaption(0x3C0005, 1, 1);
    mnNode* first = w.caption;
    // A second call is ignored as a whole: node, text and visible flag all stay as the first call
    // left them.
    w.createCaption(0x3C0006, 3, 0);
    EXPECT_EQ(w.caption, first);
    EXPECT_EQ(textOf(formFirstChildText(w.plate())), "First");
    EXPECT_EQ(w.plate()->visible, 1);
}

TEST_F(FormWindowBase, SharedMessagesSetTheResultAndShowOnlyTheirSide)
{
    ProbeWindow w;
    w.variant = 1;
    EXPECT_EQ(w.pollResult(), kFormOpen);
    // The record holds the visible flag and then the side, which is compared with the window's
    // variant. A show for the other side still returns true, so the answer means that the code is
    // known, not that anything was shown.
    formShowRecord other{0, 0}, mine{0, 1};
    EXPECT_TRUE(w.message(kFormMsgShow, &other));
    EXPECT_EQ(w.shows, 0);
    EXPECT_TRUE(w.message(kFormMsgShow, &mine));
    EXPECT_EQ(w.shows, 1);
    EXPECT_EQ(w.lastVisible, 0);
    EXPECT_FALSE(w.message(0x8000007, nullptr));
    EXPECT_TRUE(w.message(kFormMsgCancel, nullptr));
    EXPECT_EQ(w.pollResult(), kFormCancel);
    // The latest message wins: a decide after a cancel replaces the result.
    EXPECT_TRUE(w.message(kFormMsgDecide, nullptr));
    EXPECT_EQ(w.pollResult(), kFormDecide);
    // Through the actor's message path, the record behind the parameter.
    sysActorMessage m;
    m.code = kFormMsgShow;
    mine.visible = 1;
    // The parameter carries the record's address, not a copy, so the record must live until
    // handleMessage returns. The count checked right after shows that the call is handled at once.
    m.param = reinterpret_cast<std::uintptr_t>(&mine);
    w.handleMessage(&m);
    EXPECT_EQ(w.shows, 2);
    EXPECT_EQ(w.lastVisible, 1);
}

TEST_F(FormWindowBase, ReleaseClearsTheRootAndTransitions)
{
    ProbeWindow w;
    ASSERT_TRUE(formWindowSetup(&w, &w, 26));
    // Ending drops the root and the open transition but leaves the frame, so a test for a null
    // root says nothing about whether the nodes are gone.
    EXPECT_TRUE(w.canEndStep());
    EXPECT_EQ(w.root, nullptr);
    EXPECT_EQ(w.openKind, 0);
    EXPECT_EQ(w.mnWindow::flags, 1);
    // The frame stays the base's until its nodes are released.
    EXPECT_NE(w.frame, nullptr);
}

}  // namespace
