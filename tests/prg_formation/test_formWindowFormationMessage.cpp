// The editor's message box: layouts by type and sub-type, line breaking,
// arrows, scroll bar and messages.
#include <memory>
#include <string>

#include "formWindowFixture.h"
#include "prg/formation/formFormationMessage.h"

namespace {

using formtest::textOf;

// Runs the message box from the line breaker up to the finished window. formBreakLines cuts a text
// by pixel width; setText and measure rest on the same kind of breaking, with the width set by the
// box, and the window then shows or hides its boxes by the result. The type and sub-type given at
// creation decide the layout entry, the title and whether answers can be set. The expected line
// counts depend on the font's fixed character width.
class FormationMessage : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        texts(0x6C, {{0x06, "Yes"}, {0x07, "No"}, {0x78, "Notice"}});
    }
};

// Font 0 is 10 pixels a character.
TEST_F(FormationMessage, LinesBreakAtSpacesWithoutKeepingThem)
{
    std::string out;
    // "hello world" is 11 characters, 110 pixels, and misses the limit of 100, so each word gets
    // its own line. The third argument is the first line to keep and the fourth the most lines to
    // return; the result counts the lines kept, not those in the whole text.
    EXPECT_EQ(formBreakLines("hello world again", 100.0f, 0, 100, &out), 3);
    EXPECT_EQ(out, "hello\nworld\nagain");
    EXPECT_EQ(formBreakLines("hello world again", 100.0f, 0, 2, &out), 2);
    EXPECT_EQ(out, "hello\nworld");
    EXPECT_EQ(formBreakLines("hello world again", 100.0f, 1, 100, &out), 2);
    EXPECT_EQ(out, "world\nagain");
    // A line of fewer than two bytes ends the breaking.
    EXPECT_EQ(formBreakLines("one\n\nthree", 100.0f, 0, 100, &out), 1);
    EXPECT_EQ(out, "one");
}

TEST_F(FormationMessage, LayoutsByTypeAndSubType)
{
    // Types and sub-types share two entries, and the body's time then picks the look within an
    // entry: 229 appears with times 0, 1 and 2. Hence both are checked for each case.
    const struct {
        int type, subType;
        unsigned entry;
        float bodyTime;
        bool title;
    } cases[] = {
        {3, 0, 229, 0.0f, true}, {5, 1, 229, 2.0f, true},  {0, 2, 229, 1.0f, false}, {0, 3, 229, 1.0f, false},
        {0, 8, 229, 2.0f, false}, {0, 7, 236, 0.0f, false}, {0, 9, 236, 0.0f, false}, {4, 0, 236, 0.0f, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<formMessageWindow> w(formMessageWindowCreate(0, std::uint8_t(c.type), std::uint8_t(c.subType)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->group->nodeIndex, c.entry) << c.type << "/" << c.subType;
        EXPECT_FLOAT_EQ(formChild(w->group, 0)->time, c.bodyTime) << c.type << "/" << c.subType;
        ASSERT_NE(w->title, nullptr);
        EXPECT_EQ(w->title->visible, c.title ? 1 : 0) << c.type << "/" << c.subType;
        if (c.title) {
            EXPECT_EQ(textOf(formNodeText(w->title)), "Notice");
        }
    }
    std::unique_ptr<formMessageWindow> other(formMessageWindowCreate(1, 0, 0));
    // The other variant has its own entries, so none of the numbers in the table hold for it.
    EXPECT_EQ(other->group->nodeIndex, 232u);
}

TEST_F(FormationMessage, QuestionSimpleAndBlankAnswerBoxes)
{
    // Four kinds of answer box: type 4 starts with Yes and No in its own layout, type 1 adds entry
    // 227 with its first box hidden, type 6 adds a box whose answers stay blank, and type 2 takes
    // the answers it is given.
    std::unique_ptr<formMessageWindow> q(formMessageWindowCreate(0, 4, 0));
    EXPECT_EQ(q->extra, nullptr);
    EXPECT_EQ(textOf(formNodeText(q->answers[0])), "Yes");
    EXPECT_EQ(textOf(formNodeText(q->answers[1])), "No");
    std::unique_ptr<formMessageWindow> simple(formMessageWindowCreate(1, 1, 0));
    ASSERT_NE(simple->extra, nullptr);
    EXPECT_EQ(simple->extra->nodeIndex, 227u);
    EXPECT_EQ(simple->boxes[0]->visible, 0);
    EXPECT_EQ(textOf(formNodeText(simple->boxes[0])), " ");
    std::unique_ptr<formMessageWindow> blank(formMessageWindowCreate(0, 6, 3));
    ASSERT_NE(blank->extra, nullptr);
    EXPECT_EQ(blank->extra->nodeIndex, 236u);
    EXPECT_FLOAT_EQ(formChild(blank->extra, 0)->time, 1.0f);
    EXPECT_EQ(textOf(formNodeText(blank->answers[0])), " ");
    // A blank box ignores setAnswers, so a caller can't turn it into a question this way.
    blank->setAnswers("A", "B");
    EXPECT_EQ(textOf(formNodeText(blank->answers[0])), " ");
    std::unique_ptr<formMessageWindow> asked(formMessageWindowCreate(0, 2, 0));
    asked->setAnswers("Keep", "Drop");
    EXPECT_EQ(textOf(formNodeText(asked->answers[1])), "Drop");
}

TEST_F(FormationMessage, TextsShowTheirLinesAndAMissingOneHidesTheBox)
{
    std::unique_ptr<formMessageWindow> w(formMessageWindowCreate(0, 0, 0));
    // The normal box is 520 pixels wide: 49 characters a line.
    const std::string word(30, 'w');
    const std::string text = word + " " + word + " " + word + " " + word;
    EXPECT_EQ(w->setFirstText(text.c_str(), 0, 2), 2);
    EXPECT_EQ(textOf(formNodeText(w->boxes[0])), word + "\n" + word);
    EXPECT_EQ(w->boxes[0]->visible, 1);
    EXPECT_EQ(w->setFirstTextAll(text.c_str()), 4);
    // A null text counts as no lines and hides the box together with its frame. The total height
    // then comes to 28 for each of the four lines still shown.
    EXPECT_EQ(w->setText(1, nullptr, 0, 100), 0);
    EXPECT_EQ(w->boxes[1]->visible, 0);
    EXPECT_EQ(w->boxFrames[1]->visible, 0);
    EXPECT_FLOAT_EQ(w->textHeight(), 112.0f);
}

TEST_F(FormationMessage, MeasureUsesTheBoxOfTheKind)
{
    // 45 characters: one line in the normal box (49), two in the question
    // box (400 pixels less 30: 37).
    const std::string text = std::string(20, 'x') + " " + std::string(24, 'y');
    // The two lists together cover kinds 0 to 10, so a kind that moves from one box width to the
    // other fails here. No window is needed, as measure is static.
    for (int kind : {0, 1, 2, 3, 5, 8, 10})
        EXPECT_EQ(formMessageWindow::measure(kind, text.c_str()), 1) << kind;
    for (int kind : {4, 6, 7, 9})
        EXPECT_EQ(formMessageWindow::measure(kind, text.c_str()), 2) << kind;
}

TEST_F(FormationMessage, ArrowsScrollAndMessages)
{
    std::unique_ptr<formMessageWindow> w(formMessageWindowCreate(0, 0, 0));
    w->showArrows(1, 0);
    // The time runs against the flag: an arrow switched on sits at time 0, one switched off at
    // time 1.
    EXPECT_FLOAT_EQ(w->arrows[0]->time, 0.0f);
    EXPECT_FLOAT_EQ(w->arrows[1]->time, 1.0f);
    w->setScrollBar(5);
    w->setScroll(2);
    // The position is a fraction of the bar's range: 2 of 5 gives 0.4.
    EXPECT_FLOAT_EQ(w->scrollPosition, 0.4f);
    // This box doesn't take the show message, unlike the windows on the shared base, which return
    // true for it.
    EXPECT_FALSE(w->message(kFormMsgShow));
    EXPECT_EQ(w->pollResult(), kFormOpen);
    EXPECT_TRUE(w->message(kFormMsgCancel));
    EXPECT_EQ(w->pollResult(), kFormCancel);
    EXPECT_TRUE(w->message(kFormMsgDecide));
    EXPECT_EQ(w->pollResult(), kFormDecide);
}

}  // namespace
