// Where the overlays' panels land on the display. The menus map the 1280 x
// 720 layout around the display's middle; on a 4:3 display they also move
// every node placed by itself towards the middle (its x by 3/4) but keep its
// quad's size, so a panel must stand at the point that is to keep its place.
// The figures below are worked by hand for a 1024 x 768 display (1 layout
// pixel = 768 / 720 display pixels, squeeze 0.75) and a wide 1280 x 720 one.
#include "overlayFixture.h"

#include <algorithm>
#include <vector>

#include "prg/mn/mnNode.h"
#include "support/klvTestMenuPlacement.h"

using namespace overlaytest;

namespace {

struct Box {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};

Box boxOf(const mnNode* n)
{
    Box b;
    for (const mnVertex& v : n->vertices) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

using klvtest::Display;
using klvtest::kFourThree;
using klvtest::kWide;

class OverlayPlacement : public MenuSystem {
protected:
    // The menus' screen record of the overlays' render list, as the game's
    // hook sets it for the display.
    static void display(const Display& d) { klvtest::menuDisplay(d); }
    // A root node of the layout at a frame of its shown key, placed.
    mnNode* placed(const char* layout, std::uint16_t id, float frame)
    {
        mnOpd* l = mnDataFind(layout);
        return nodes.place(l != nullptr ? l : load(layout), id, frame, 1);
    }
    void TearDown() override
    {
        nodes.clear();
        MenuSystem::TearDown();
    }
    klvtest::PlacedNodes nodes;
};

struct Expected {
    const char* layout;
    std::uint16_t id;
    float frame;
    float left43, right43, leftWide, rightWide;
};

// Centred panels: their middle on the display's middle at both sizes. A
// 600-wide caption is 640 display pixels wide at 1024 x 768 (192..832), a
// 240-wide board 256 (384..640), a 400-wide shoot-out panel 426.67.
constexpr Expected kCentred[] = {
    {"game_00", 6, 1, 384, 640, 520, 760},
    {"game_01", 1, 120, 192, 832, 340, 940},
    {"game_01", 6, 120, 192, 832, 340, 940},
    {"game_01", 9, 120, 192, 832, 340, 940},
    {"game_01", 12, 120, 192, 832, 340, 940},
    {"game_01", 21, 120, 192, 832, 340, 940},
    {"game_01", 24, 120, 192, 832, 340, 940},
    {"game_01", 27, 120, 192, 832, 340, 940},
    // The team header: 480 wide (512 display pixels at 1024).
    {"game_01", 28, 120, 256, 768, 400, 880},
    {"game_02", 2, 120, 192, 832, 340, 940},
    {"game_02", 15, 120, 192, 832, 340, 940},
    {"enter", 0, 120, 192, 832, 340, 940},
    {"enter", 3, 120, 192, 832, 340, 940},
    {"enter", 7, 120, 192, 832, 340, 940},
    {"enter", 11, 120, 192, 832, 340, 940},
    {"pk_score", 0, 1, 298.67f, 725.33f, 440, 840},
    {"pk_score", 5, 1, 298.67f, 725.33f, 440, 840},
};

// The HUD's panels keep to the display's edges: the clock 40 layout pixels
// from the left edge (30 once squeezed: 32 display pixels at 1024), the
// side panels and the radar 20 from their edge (16 display pixels).
constexpr Expected kEdges[] = {
    {"game_00", 4, 1, 32, 160, 40, 160},
    // The replay banner and the strip under it keep to the left edge as the
    // clock does, 160 wide (170.67 display pixels at 1024).
    {"game_01", 29, 120, 32, 202.67f, 40, 200},
    {"game_01", 31, 120, 32, 202.67f, 40, 200},
    {"game_00", 8, 1, 16, 190.93f, 20, 184},
    {"game_00", 10, 1, 16, 190.93f, 20, 184},
    {"game_00", 14, 3, 16, 190.93f, 20, 184},
    {"game_00", 18, 1, 833.07f, 1008, 1096, 1260},
    {"game_00", 22, 1, 833.07f, 1008, 1096, 1260},
    {"game_00", 26, 3, 833.07f, 1008, 1096, 1260},
    {"game_00", 28, 1, 837.33f, 1008, 1100, 1260},
    // The information board's scene picture keeps to the right edge, a
    // quarter of the screen wide (320, 341.33 display pixels at 1024).
    {"game_02", 32, 1, 666.67f, 1008, 940, 1260},
    {"game_00", 34, 1, 837.33f, 1008, 1100, 1260},
};

}  // namespace

TEST_F(OverlayPlacement, CentredPanelsStayInTheMiddleAndEdgePanelsOnTheScreen)
{
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        std::vector<Expected> all(std::begin(kCentred), std::end(kCentred));
        all.insert(all.end(), std::begin(kEdges), std::end(kEdges));
        for (const Expected& e : all) {
            const mnNode* n = placed(e.layout, e.id, e.frame);
            ASSERT_NE(n, nullptr) << e.layout << " " << e.id;
            const Box b = boxOf(n);
            const std::string what = std::string(e.layout) + " node " + std::to_string(e.id) + " at " +
                                     std::to_string(d.width) + "x" + std::to_string(d.height);
            EXPECT_NEAR(b.left, d.wide ? e.leftWide : e.left43, 0.05f) << what;
            EXPECT_NEAR(b.right, d.wide ? e.rightWide : e.right43, 0.05f) << what;
        }
    }
}

// The replay banner, its strip and the team header stand at the top of the
// picture (layout y -340: display row 21.33 at 1024 x 768, 20 at 1280 x
// 720), the strip 4 layout pixels under the 36-high banner, and the banner
// clear of the header on either display.
TEST_F(OverlayPlacement, TheReplayBannerAndTheTeamHeaderStandAtTheTopApart)
{
    struct Rows {
        std::uint16_t id;
        float top43, bottom43, topWide, bottomWide;
    } rows[] = {{29, 21.33f, 59.73f, 20, 56}, {31, 64, 70.4f, 60, 66}, {28, 21.33f, 68.27f, 20, 64}};
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        for (const Rows& r : rows) {
            const mnNode* n = placed("game_01", r.id, 120);
            ASSERT_NE(n, nullptr) << r.id;
            const Box b = boxOf(n);
            EXPECT_NEAR(b.top, d.wide ? r.topWide : r.top43, 0.05f) << r.id << " wide " << d.wide;
            EXPECT_NEAR(b.bottom, d.wide ? r.bottomWide : r.bottom43, 0.05f) << r.id << " wide " << d.wide;
        }
        EXPECT_LT(boxOf(placed("game_01", 29, 120)).right, boxOf(placed("game_01", 28, 120)).left) << d.wide;
    }
}

// The replay title in the board's strip: 240 wide in the middle, and as
// low as the strip (layout y 120: display row 512 at 1024 x 768).
TEST_F(OverlayPlacement, TheReplayTitleStandsInTheMiddleOfTheBoardsStrip)
{
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        mnNode* board = placed("game_01", 1, 0);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->childNodes.size(), 1u);
        mnNode* title = board->childNodes[0];
        title->setFrame(120);
        board->update();
        const Box b = boxOf(title);
        EXPECT_NEAR((b.left + b.right) / 2, float(d.width / 2), 0.05f) << d.width;
        EXPECT_NEAR(b.right - b.left, d.wide ? 240.0f : 256.0f, 0.05f) << d.width;
        EXPECT_NEAR(b.top, d.wide ? 480.0f : 512.0f, 0.05f) << d.width;
        // The board's own strip stays in the middle too.
        const Box strip = boxOf(board);
        EXPECT_NEAR((strip.left + strip.right) / 2, float(d.width / 2), 0.05f) << d.width;
    }
}

// The radar's sprites are placed in the frame's own coordinates: a dot at
// the middle of the frame (80, 52) is drawn on the frame's middle, and one
// at its origin on its top left corner.
TEST_F(OverlayPlacement, RadarDotsStandWhereTheFrameSaysOnEitherDisplay)
{
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        mnNode* frame = placed("game_00", 28, 1);
        ASSERT_NE(frame, nullptr);
        mnNode* middle = mnNodeCreate(frame, frame->layout, 1, 0xFFFF);
        mnNode* corner = mnNodeCreate(frame, frame->layout, 3, 0xFFFF);
        ASSERT_TRUE(middle != nullptr && corner != nullptr);
        middle->setOffset(80.0f, 52.0f, 1.0f, 0.0f);
        corner->setOffset(0.0f, 0.0f, 1.0f, 0.0f);
        frame->update();
        frame->update();
        const Box f = boxOf(frame), m = boxOf(middle), c = boxOf(corner);
        EXPECT_NEAR((m.left + m.right) / 2, (f.left + f.right) / 2, 0.05f) << d.width;
        EXPECT_NEAR((m.top + m.bottom) / 2, (f.top + f.bottom) / 2, 0.05f) << d.width;
        EXPECT_NEAR((c.left + c.right) / 2, f.left, 0.05f) << d.width;
        EXPECT_NEAR((c.top + c.bottom) / 2, f.top, 0.05f) << d.width;
    }
}

// A panel's text rows and its slots move with it: each row starts 4 pixels
// inside the panel's left edge, a side panel's icon 100 pixels in, the
// kicker's position icon 330, in the layout records themselves.
TEST_F(OverlayPlacement, TextRowsStartInsideTheirPanel)
{
    struct Row {
        const char* layout;
        std::uint16_t id;
    };
    for (const Row& r : {Row{"game_01", 6}, Row{"game_01", 12}, Row{"game_02", 2}, Row{"enter", 3}, Row{"game_00", 8},
                         Row{"game_00", 18}, Row{"pk_score", 5}}) {
        mnNode* n = placed(r.layout, r.id, 120);
        ASSERT_NE(n, nullptr);
        const mnKeyRec* k = n->currentKey;
        ASSERT_TRUE(k != nullptr && !k->parts.empty() && !k->texts.empty()) << r.layout << " " << r.id;
        const int partLeft = k->parts[0].x / 16;
        for (const mnTextRec& t : k->texts)
            EXPECT_EQ(t.x / 16, partLeft + 4) << r.layout << " " << r.id;
        for (const mnSlotRec& sl : k->slots)
            if (sl.kind == 9) {
                EXPECT_EQ(sl.x / 16, partLeft + (r.id == 5 ? 330 : 100)) << r.layout << " " << r.id;
            }
    }
}
