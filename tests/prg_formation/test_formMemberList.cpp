// The member list: numbers, icons, captain colour, row colours, the rows
// of the list kinds, display modes and taker markers.
#include <cstring>
#include <memory>
#include <string>

#include "formWindowFixture.h"
#include "prg/formation/formMemberList.h"
#include "prg/mn/mnChoice.h"

namespace {

using formtest::textOf;

// Builds the list on a made-up display record and compares what its rows hold with what the record
// calls for. The fixture gives every member plain values; a test changes some and calls make,
// which creates the window and binds it to the record. The window reads the fixture's record
// through a pointer, so later changes show at the next redraw. Arrays such as iconCell go by
// widget row, not by member, so after setTop the tests call drawRows before reading them.
class MemberList : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        // Fourteen members are three more than the eleven rows, so the list can scroll. With a
        // squad of 12, member 11 is a substitute inside the squad and members 12 and 13 are
        // outside it.
        d.memberCount = 14;
        d.squadSize = 12;
        for (int i = 0; i < 32; ++i) {
            // Place and member have the same number, so with the list at its top, row r shows
            // member r.
            d.order[i] = std::uint8_t(i);
            d.members[i].shirt = std::uint8_t(i + 1);
            d.members[i].name = "Player " + std::to_string(i);
            // Registered position 2 in bits 12 to 15 of the first word.
            std::memset(entries[i], 0, 48);
            entries[i][1] = 2 << 4;
            d.members[i].entry = entries[i];
        }
        // Slots: the keeper (code 0), a defender (4), a midfielder (12), a
        // forward (38); the rest 33.
        const std::uint8_t codes[11] = {0, 4, 12, 38, 33, 33, 33, 33, 33, 33, 33};
        std::memcpy(d.slotPosition, codes, 11);
        d.captain = 2;
    }
    // The kind has to be set before bind, which uses it to choose the frame and the rows.
    std::unique_ptr<formMemberListWindow> make(std::uint8_t variant, std::uint8_t kind = 0)
    {
        std::unique_ptr<formMemberListWindow> w(formMemberListCreate(variant));
        // This check does not end the function, so the pointer is tested again before use, and a
        // failed creation returns null.
        EXPECT_NE(w, nullptr);
        if (w != nullptr) {
            w->listKind = kind;
            w->bind(&d);
        }
        return w;
    }
    std::string number(const formMemberListWindow& w, int widgetRow)
    {
        // Child 0 of a row is the shirt number; the name is child 2.
        return textOf(formNodeText(formChild(w.row(widgetRow), 0)));
    }
    formMemberDisplay d;
    std::uint8_t entries[32][48];
};

TEST_F(MemberList, ShirtNumbersAndTheirDashes)
{
    // Only 1 to 99 are shown as numbers, and a withdrawn player gets a dash whatever his shirt.
    const struct {
        int shirt, withdrawn;
        const char* text;
    } cases[] = {{0, 0, "-"}, {1, 0, "1"}, {99, 0, "99"}, {100, 0, "-"}, {255, 0, "-"}, {7, 1, "-"}};
    for (const auto& c : cases)
        EXPECT_EQ(formShirtText(std::uint8_t(c.shirt), std::uint8_t(c.withdrawn)), c.text) << c.shirt;
    d.members[0].shirt = 0;
    d.members[1].shirt = 100;
    d.members[2].shirt = 99;
    auto w = make(0);
    EXPECT_EQ(number(*w, 0), "-");
    EXPECT_EQ(number(*w, 1), "-");
    EXPECT_EQ(number(*w, 2), "99");
    EXPECT_EQ(textOf(formNodeText(formChild(w->row(3), 2))), "Player 3");
}

TEST_F(MemberList, IconsOfSlotsAndOfRegisteredPositions)
{
    d.members[3].withdrawn = 1;   // a starter withdrawn: keeps his slot's icon
    d.members[12].withdrawn = 1;  // a substitute withdrawn: no icon
    entries[11][1] = 13 << 4;
    auto w = make(0);
    // Slot codes choose these cells: 0 gives 0, 4 gives 2, 12 gives 8, 38 gives 22 and 33 gives
    // 21.
    const int expected[11] = {0, 2, 8, 22, 21, 21, 21, 21, 21, 21, 21};
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(w->iconCell[r], expected[r]) << r;
    EXPECT_EQ(number(*w, 3), "-");
    // Row r now shows member r + 3, so rows 8 to 10 hold members 11 to 13. They have no slot, and
    // their icons come from the registered position.
    w->setTop(3);
    w->drawRows();
    EXPECT_EQ(w->iconCell[8], 27);   // member 11: registered 13
    EXPECT_EQ(w->iconCell[9], -1);   // member 12 withdrawn
    EXPECT_EQ(w->iconCell[10], 2);   // member 13: registered 2
    EXPECT_EQ(number(*w, 9), "-");
}

TEST_F(MemberList, TheCaptainsColourAndTheInMatchOtherSide)
{
    // The captain loses his colour only when both hold: variant 1 and in a match.
    const struct {
        std::uint8_t variant, inMatch;
        bool captainColour;
    } cases[] = {{0, 0, true}, {1, 0, true}, {0, 1, true}, {1, 1, false}};
    for (const auto& c : cases) {
        d.inMatch = c.inMatch;
        auto w = make(c.variant);
        // The captain is member 2, so his colour is on row 2; row 1 is checked below as a plain
        // one.
        const std::uint8_t* col = w->colour[2];
        const std::uint8_t want[4] = {std::uint8_t(c.captainColour ? 255 : 248),
                                      std::uint8_t(c.captainColour ? 192 : 248),
                                      std::uint8_t(c.captainColour ? 0 : 248), 255};
        EXPECT_EQ(std::memcmp(col, want, 4), 0) << int(c.variant) << int(c.inMatch);
        EXPECT_EQ(w->colour[1][1], 248);
    }
}

TEST_F(MemberList, RowsDrawnByCountAndListKind)
{
    auto w = make(0);
    EXPECT_EQ(w->frame->nodeIndex, 146u);
    EXPECT_EQ(w->drawnRows(), 11);
    EXPECT_EQ(w->scrollCount, 14);
    EXPECT_EQ(w->scrollVisible, 11);
    EXPECT_EQ(w->listWidget()->count, 11);
    auto other = make(1);
    EXPECT_EQ(other->frame->nodeIndex, 150u);
    // With kind 1 the heading takes one of the eleven widget rows, which leaves ten for members.
    auto heading = make(1, 1);
    EXPECT_EQ(heading->frame->nodeIndex, 161u);
    EXPECT_EQ(heading->drawnRows(), 10);
    // The first widget row is the heading: member 0 is drawn on row 1.
    EXPECT_EQ(number(*heading, 1), "1");
    EXPECT_EQ(number(*heading, 10), "10");
    d.memberCount = 4;
    auto few = make(0);
    EXPECT_EQ(few->drawnRows(), 4);
}

TEST_F(MemberList, RowColoursOfAvailabilityAndPlace)
{
    d.members[5].available = 0;
    d.members[12].mayPlay = 0;
    d.slotFlag[6] = 0;
    auto w = make(0);
    w->cursorShown = 1;
    // Puts the cursor on the unavailable member 5, to show that it does not change his faded
    // colour.
    w->cursor = 5;
    // Scrolled by 3 so that starters and substitutes are in view together: row 2 is member 5 and
    // row 10 is member 13.
    w->setTop(3);
    w->drawRows();
    w->refreshColours();
    const struct {
        int row;
        std::uint8_t rgba[4];
    } cases[] = {
        {2, {248, 248, 248, 77}},   // member 5: unavailable among the eleven, cursor or not
        {3, {248, 248, 248, 77}},   // slot 6's flag clear
        {7, {248, 248, 248, 255}},  // member 10: on the pitch
        {8, {54, 127, 200, 255}},   // member 11: in the squad
        {9, {55, 97, 71, 255}},     // member 12: unavailable below the eleven
        {10, {49, 151, 57, 255}},   // member 13: outside the squad
    };
    for (const auto& c : cases) {
        std::uint8_t got[4];
        w->rowColour(c.row, got);
        EXPECT_EQ(std::memcmp(got, c.rgba, 4), 0)
            << c.row << ": " << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << "," << int(got[3]);
    }
}

TEST_F(MemberList, ConditionClassesAndNumberPlates)
{
    // The classes do not follow the order of the codes: 4 and 9 share class 4, while 0, 5 and 16
    // all give 0.
    const std::uint8_t codes[11] = {0, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16};
    const int classes[11] = {0, 4, 0, 4, 8, 7, 6, 12, 10, 11, 0};
    for (int i = 0; i < 11; ++i)
        d.members[i].condition = codes[i];
    auto w = make(0);
    w->setDisplay(1);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(w->conditionClass[r], classes[r]) << r;
    d.members[0] = {};
    d.members[0].stateCode = 1;
    d.members[1].stateCode = 2;
    d.members[2].further = 1;
    d.members[3].value = 0;
    // A value of 50 over its limit of 40 gets plate 19, the same as a value of 0; 50 under a limit
    // of 60 gets 10.
    d.members[4].value = 50, d.members[4].limit = 40;
    d.members[5].value = 50, d.members[5].limit = 60;
    d.members[6].activeSet = 1, d.members[6].stateCode = 0;
    d.members[7].activeSet = 1, d.members[7].stateCode = 1;
    d.members[8].activeSet = 1, d.members[8].stateCode = 2;
    // The members were changed after bind; setDisplay redraws from the bound record, so no new
    // bind is needed.
    w->setDisplay(2);
    const int plates[9] = {13, 15, 11, 19, 19, 10, 14, 16, 18};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(w->plateCode[r], plates[r]) << r;
}

TEST_F(MemberList, MarkingLeavesTheFirstRowWithoutAnIcon)
{
    // Rows 0 and 2 have the same type, yet only row 2 gets a cell, because the first row never
    // shows one.
    d.markType[0] = 1;
    d.markType[1] = 0;
    d.markType[2] = 1;
    d.markType[3] = 2, d.markTarget[3] = 7;
    // Target 11 lies past the eleven slots, 0 to 10, so this row gets no cell, while target 9 on
    // row 5 does.
    d.markType[4] = 3, d.markTarget[4] = 11;
    d.markType[5] = 3, d.markTarget[5] = 9;
    auto w = make(0);
    w->setDisplay(4);
    EXPECT_EQ(w->markCell[0], -1);
    EXPECT_EQ(w->markCell[1], 23);
    EXPECT_EQ(w->markCell[2], 24);
    EXPECT_EQ(w->markCell[3], 25);
    // The text is one more than the target index: 7 shows as 8 and 9 as 10.
    EXPECT_EQ(w->markText[3], "8");
    EXPECT_EQ(w->markCell[4], -1);
    EXPECT_EQ(w->markCell[5], 26);
    EXPECT_EQ(w->markText[5], "10");
}

TEST_F(MemberList, TakerMarkers)
{
    d.takers[0] = 4;
    d.takers[3] = 9;
    d.takerLabels[0] = "FK";
    d.takerLabels[3] = "CK";
    auto w = make(0);
    w->showTakers(3);
    // Takers go in pairs, two to a number: 3 / 2 gives pair 1, and 6 / 2 gives pair 3 below.
    EXPECT_EQ(w->takerPair, 1);
    ASSERT_NE(w->currentTaker, nullptr);
    EXPECT_EQ(w->currentTaker->visible, 1);
    EXPECT_EQ(textOf(formFirstChildText(w->currentTaker)), "CK");
    // The test sets no taker for index 6, so there is no current marker, but the pair still moves
    // on.
    w->showTaker(6);
    EXPECT_EQ(w->currentTaker, nullptr);
    EXPECT_EQ(w->takerPair, 3);
    // Closing hides the markers and the caption.
    EXPECT_TRUE(w->message(kFormMsgDecide, nullptr));
    // Entries of takerMarkers may be null, so each is tested before its visibility is read.
    for (mnNode* m : w->takerMarkers) {
        if (m != nullptr) {
            EXPECT_EQ(m->visible, 0);
        }
    }
    EXPECT_EQ(w->pollResult(), kFormDecide);
}

TEST_F(MemberList, AShowMessageOfItsSideHidesTheList)
{
    auto w = make(1);
    // The record carries 0 for hiding and 1 for the side, which matches the variant this list was
    // made with.
    formShowRecord mine{0, 1};
    EXPECT_TRUE(w->message(kFormMsgShow, &mine));
    EXPECT_EQ(w->list->visible, 0);
    EXPECT_EQ(w->listVisible, 0);
}

}  // namespace
