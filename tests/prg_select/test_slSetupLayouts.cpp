// Where the default data set's set-up pages stand on the 1280 x 720 layout
// screen (origin at its centre), as the game's own layout reader and nodes
// place them: the team selection window with both sides' choices and the
// home/away frame, the uniform page and its mirror pictures, the exhibition
// background, the stadium page with its conditions panel and the match
// environment page. A root stays at the centre with its quad set off; a
// child is placed from its parent's key; a grid steps by its cell.
#include "prg_select/slTestFixture.h"

#include <algorithm>
#include <vector>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnWidget.h"
#include "prg/mn/mnWindow.h"
#include "prg/select/slBgExhibition.h"
#include "prg/select/slStadiumPackages.h"
#include "prg/select/slUniformSelect.h"

namespace {

struct At {
    float x, y;
};

class SetupLayouts : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        for (sysFileId id : {sysFileIdMenuFlowLayouts, sysFileIdMenuSelectLayouts, kSlUniformPackLayouts[2],
                             kSlBgLayouts, kSlStadiumLayouts, kSlEnvLayoutPackage,
                             sysFileIdMenuPlayerSettingLayouts})
            load(id);
    }
    void TearDown() override
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            delete *it;
        MenuFixture::TearDown();
    }
    mnOpd* layout(const char* name)
    {
        mnOpd* l = mnDataFind(name);
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    mnNode* root(const char* name, std::uint32_t node)
    {
        mnOpd* l = layout(name);
        mnNode* n = l != nullptr ? mnNodeCreate(nullptr, l, node, 0xFFFF) : nullptr;
        if (n != nullptr)
            made.push_back(n);
        return n;
    }
    static mnNode* child(mnNode* n, std::size_t i)
    {
        return n != nullptr && i < n->childNodes.size() ? n->childNodes[i] : nullptr;
    }
    // The node's place and, for a root, where its first quad starts.
    static void expectAt(const mnAnime* n, At at, const char* what)
    {
        ASSERT_NE(n, nullptr) << what;
        EXPECT_FLOAT_EQ(n->position[0], at.x) << what;
        EXPECT_FLOAT_EQ(n->position[1], at.y) << what;
    }
    // What the nodes of a tree draw in every key they hold, each node's keys
    // placed from where the node stands now, in the box a 4:3 window shows:
    // 960 units across and 720 down, around the centre. A quad that shows
    // must lie inside, unless it reaches from edge to edge of the 1280-unit
    // screen (a backdrop or a band, which fills a wide window too and which
    // a 4:3 window cuts without loss); so must every text box, every emblem
    // picture and every place a child or a cursor is put.
    static void expectWithinA4To3Window(const mnNode* root, const char* page)
    {
        const auto inside = [&](float x0, float y0, float x1, float y1, const std::string& what) {
            EXPECT_TRUE(x0 >= -480.0f && x1 <= 480.0f && y0 >= -360.0f && y1 <= 360.0f)
                << page << ": " << what << " spans (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
        };
        std::vector<const mnNode*> todo = {root};
        while (!todo.empty()) {
            const mnNode* n = todo.back();
            todo.pop_back();
            for (const mnNode* c : n->childNodes)
                todo.push_back(c);
            ASSERT_TRUE(n->layout != nullptr && n->nodeRec != nullptr && n->currentKey != nullptr) << page;
            // Where the node's keys are placed from: its place less its own
            // key's share (between two keys while it moves).
            float keyX = float(n->currentKey->x) / 16.0f, keyY = float(n->currentKey->y) / 16.0f;
            if (n->blend != 0.0f && n->nextKey != nullptr) {
                keyX += (float(n->nextKey->x) / 16.0f - keyX) * n->blend;
                keyY += (float(n->nextKey->y) / 16.0f - keyY) * n->blend;
            }
            const float baseX = n->position[0] - keyX, baseY = n->position[1] - keyY;
            const std::size_t index = std::size_t(n->nodeRec - n->layout->nodes.data());
            for (const mnKeyEntry& e : n->nodeRec->keys) {
                const mnKeyRec* k = n->layout->key(e.key);
                ASSERT_NE(k, nullptr) << page;
                const float kx = baseX + float(k->x) / 16.0f, ky = baseY + float(k->y) / 16.0f;
                const std::string where = std::string(n->layout->name) + " node " + std::to_string(index) +
                                          " key " + std::to_string(e.key) + " ";
                for (const mnPartRec& p : k->parts) {
                    if (!p.visible || p.rgba[3] == 0 || p.shapes.empty())
                        continue;
                    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                    for (const mnPos& v : p.shapes) {
                        const float x = kx + float(p.x + v.x) / 16.0f, y = ky + float(p.y + v.y) / 16.0f;
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                    if (x0 <= -640.0f && x1 >= 640.0f)
                        continue;
                    inside(x0, y0, x1, y1, where + "quad");
                }
                for (const mnTextRec& t : k->texts) {
                    const float x = kx + float(t.x) / 16.0f, y = ky + float(t.y) / 16.0f;
                    inside(x, y, x + float(t.width) / 16.0f, y + float(t.height) / 16.0f, where + "text");
                }
                for (const mnSlotRec& sl : k->slots) {
                    float x = kx + float(sl.x) / 16.0f, y = ky + float(sl.y) / 16.0f;
                    const float w = float(sl.width) / 16.0f, h = float(sl.height) / 16.0f;
                    // A cursor is drawn around its place.
                    if (sl.kind == 4) {
                        x -= w / 2;
                        y -= h / 2;
                    } else if (sl.kind != 0 && sl.kind != 13) {
                        continue;
                    }
                    inside(x, y, x + w, y + h, where + "slot of kind " + std::to_string(sl.kind));
                }
            }
        }
    }
    static void expectRootQuadAt(const mnNode* n, At quad, const char* what)
    {
        expectAt(n, {0.0f, 0.0f}, what);
        ASSERT_NE(n->currentKey, nullptr) << what;
        ASSERT_FALSE(n->currentKey->parts.empty()) << what;
        EXPECT_EQ(n->currentKey->parts[0].x, std::int16_t(quad.x * 16)) << what;
        EXPECT_EQ(n->currentKey->parts[0].y, std::int16_t(quad.y * 16)) << what;
    }
    std::vector<mnNode*> made;
};

// Side 0 chooses in the left column from (-460, -290), side 1 in the right
// one from (130, -290); the grid starts 40 below its side's corner, its
// cells 82 apart across and 80 down, each set in by 2; the category lists
// stand one under the other.
TEST_F(SetupLayouts, TeamSelectionPlacesBothChoicesTheirCellsAndTheFrame)
{
    mnOpd* exhibition = layout("tmsl_exhibition");
    mnOpd* common = layout("tmsl_common");
    ASSERT_TRUE(exhibition != nullptr && common != nullptr);
    mnNode* window = mnWindowCreate(exhibition, 0);
    ASSERT_NE(window, nullptr);
    made.push_back(window);
    ASSERT_EQ(window->childNodes.size(), 2u);
    mnChoiceGroup* side0 = mnChoiceGroupCreate(window, common, 0, 0);
    mnChoiceGroup* side1 = mnChoiceGroupCreate(window->childNodes[1], common, 0, 0);
    ASSERT_TRUE(side0 != nullptr && side1 != nullptr);
    tick();

    expectRootQuadAt(window, {-640, -360}, "window");
    expectAt(child(window, 0), {-640, -360}, "heading band");
    expectAt(child(window, 1), {120, -300}, "side 1's place");
    // The groups are placed through their parents' slot 0, which shows
    // them.
    expectAt(side0, {-460, -290}, "side 0");
    expectAt(side1, {130, -290}, "side 1");
    EXPECT_EQ(side0->placement.visible, 1);
    EXPECT_EQ(side1->placement.visible, 1);

    const struct {
        mnChoiceGroup* group;
        float x;
    } sides[2] = {{side0, -460}, {side1, 130}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.x);
        ASSERT_EQ(s.group->choices.size(), 5u);
        mnChoice* grid = s.group->choices[0];
        expectAt(grid, {s.x, -250}, "grid");
        ASSERT_EQ(grid->items.size(), 20u);
        // Cells 0, 1 (next column), 4 (next row), 11 (row 2, column 3) and
        // 19 (the last).
        expectAt(grid->items[0], {s.x + 2, -248}, "cell 0");
        expectAt(grid->items[1], {s.x + 84, -248}, "cell 1");
        expectAt(grid->items[4], {s.x + 2, -168}, "cell 4");
        expectAt(grid->items[11], {s.x + 248, -88}, "cell 11");
        expectAt(grid->items[19], {s.x + 248, 72}, "cell 19");
        // The cursor is drawn around its place: the middle of cell 0.
        expectAt(grid->cursorWidget(), {s.x + 41, -210}, "cursor");
    }
    // The category lists: 5 across, 4 x 2, one item, one item.
    const mnChoice* const* lists = &side0->choices[1];
    expectAt(lists[0], {-460, -250}, "regions");
    expectAt(lists[1], {-460, -150}, "leagues");
    expectAt(lists[2], {-460, 10}, "own team");
    expectAt(lists[3], {-460, 80}, "fourth list");
    ASSERT_EQ(lists[0]->items.size(), 5u);
    expectAt(lists[0]->items[4], {-460 + 2 + 4 * 66, -248}, "region 4");
    ASSERT_EQ(lists[1]->items.size(), 8u);
    expectAt(lists[1]->items[5], {-460 + 2 + 82, -150 + 2 + 60}, "league 5");

    // The home/away frame between the columns: emblem and name of side 0
    // above those of side 1, the pentagons' centre below them.
    mnOpd* homeAway = layout("home_away");
    ASSERT_NE(homeAway, nullptr);
    mnNode* frame = mnWindowCreate(homeAway, 0);
    ASSERT_NE(frame, nullptr);
    made.push_back(frame);
    tick();
    mnNode* panel = child(frame, 0);
    expectAt(panel, {-120, -290}, "frame panel");
    expectAt(child(panel, 0), {-120, -274}, "side 0 marker");
    expectAt(child(panel, 1), {-120, -140}, "side 1 marker");
    expectAt(child(panel, 2), {-112, -166}, "side 0 band");
    expectAt(child(panel, 3), {-112, -32}, "side 1 band");
    expectAt(child(panel, 4), {0, 150}, "pentagon centre");
}

// The panel from (-470, -330); the figures of 440 x 440 above their side's
// list, their mirror pictures just under them and above the lists at 230.
TEST_F(SetupLayouts, UniformPageAndMirrorsStandUnderOneAnother)
{
    mnNode* page = root("uniform_select", 0);
    mnNode* mirror0 = root("uniform_mdltex", 0);
    mnNode* mirror1 = root("uniform_mdltex", 1);
    ASSERT_TRUE(page != nullptr && mirror0 != nullptr && mirror1 != nullptr);
    tick();
    expectRootQuadAt(page, {-470, -330}, "panel");
    ASSERT_EQ(page->childNodes.size(), 9u);
    expectAt(child(page, 0), {-220, 230}, "combined list");
    expectAt(child(page, 1), {-460, 230}, "side 0 list");
    expectAt(child(page, 2), {20, 230}, "side 1 list");
    expectAt(child(page, 3), {-460, -300}, "figure 0");
    expectAt(child(page, 8), {20, -300}, "figure 1");
    expectAt(child(page, 4), {-460, 290}, "swatch 0");
    expectAt(child(page, 7), {80, 290}, "swatch 3");
    // A list's arrows and cursor from the list.
    expectAt(child(child(page, 0), 0), {-214, 238}, "left arrow");
    expectAt(child(child(page, 0), 1), {190, 238}, "right arrow");
    expectAt(child(child(page, 0), 2), {-224, 226}, "cursor");
    expectRootQuadAt(mirror0, {-460, 140}, "mirror 0");
    expectRootQuadAt(mirror1, {20, 140}, "mirror 1");
}

// The background's band, strip and flash from its centre; the emblems in
// the top corners through the holder's slot 57, their frames 4 outside;
// the children drawn over the background.
TEST_F(SetupLayouts, ExhibitionBackgroundShowsItsEmblemsInTheTopCorners)
{
    mnNode* bg = root("bg_exhibition", kSlBgRootNode);
    mnNode* backdrop = root("bg_exhibition", 1);
    ASSERT_TRUE(bg != nullptr && backdrop != nullptr);
    ASSERT_EQ(bg->childNodes.size(), 4u);
    mnNode* holder = bg->childNodes[3];
    mnNode* emblem0 = mnNodeCreate(holder, layout("bg_exhibition"), kSlBgEmblemNode[0], kSlBgEmblemId);
    mnNode* emblem1 = mnNodeCreate(holder, layout("bg_exhibition"), kSlBgEmblemNode[1], kSlBgEmblemId);
    ASSERT_TRUE(emblem0 != nullptr && emblem1 != nullptr);
    tick();
    expectRootQuadAt(bg, {-640, -360}, "background");
    expectAt(child(bg, 0), {-640, 320}, "band");
    expectAt(child(bg, 1), {-465, 326}, "stadium strip at position 0");
    expectAt(child(bg, 2), {-640, -360}, "flash");
    expectAt(holder, {0, 0}, "holder");
    expectRootQuadAt(backdrop, {-640, -360}, "selection backdrop");
    EXPECT_EQ(emblem0->placement.visible, 1);
    EXPECT_EQ(emblem1->placement.visible, 1);
    expectAt(emblem0, {-470, -356}, "emblem 0");
    expectAt(emblem1, {418, -356}, "emblem 1");
    expectAt(child(emblem0, 0), {-474, -360}, "emblem 0's frame");
    expectAt(child(emblem1, 0), {414, -360}, "emblem 1's frame");
    // The deeper is drawn first: the background at 50 behind the pages,
    // its band and holder at 49 before it, the emblems at 48 before their
    // frames at 49.
    EXPECT_FLOAT_EQ(bg->position[2], 50.0f);
    EXPECT_FLOAT_EQ(child(bg, 0)->position[2], 49.0f);
    EXPECT_FLOAT_EQ(holder->position[2], 49.0f);
    EXPECT_FLOAT_EQ(emblem0->position[2], 48.0f);
    EXPECT_FLOAT_EQ(child(emblem0, 0)->position[2], 49.0f);
}

// The stadium page's heading and sky across the top; its conditions panel
// from (-320, -140) with its four rows 60 apart inside it.
TEST_F(SetupLayouts, StadiumPageAndItsConditionsPanel)
{
    mnNode* page = root("stadium_select", 0);
    mnNode* panel = root("stadium_select", 4);
    ASSERT_TRUE(page != nullptr && panel != nullptr);
    tick();
    expectRootQuadAt(page, {-640, -360}, "page");
    expectAt(child(page, 0), {0, 0}, "browser");
    expectAt(child(child(page, 0), 0), {-640, -300}, "sky");
    expectAt(child(page, 1), {-640, -360}, "heading");
    expectRootQuadAt(panel, {-320, -140}, "conditions panel");
    ASSERT_EQ(panel->childNodes.size(), 4u);
    for (int r = 0; r < 4; ++r)
        expectAt(child(panel, std::size_t(r)), {-310, float(-116 + 60 * r)}, "row");
}

// The environment page: seven rows from (-462, -292) and three from
// (-462, 128), 56 apart; the stadium counter on the seventh row; the leave
// button under the last row at the right; the rows' texts over the rows.
TEST_F(SetupLayouts, EnvironmentPageRowsCounterAndLeaveButton)
{
    mnNode* screen = root("env_setting_ex", 0);
    ASSERT_NE(screen, nullptr);
    tick();
    expectRootQuadAt(screen, {-640, -360}, "screen");
    mnNode* page = child(screen, 0);
    expectAt(page, {0, 0}, "page");
    expectAt(child(page, 0), {-470, -300}, "group 0");
    expectAt(child(page, 1), {-470, 120}, "group 1");
    expectAt(child(page, 2), {270, 310}, "leave button");
    expectAt(child(child(page, 0), 0), {-462, -292}, "row 0");
    expectAt(child(child(page, 0), 6), {-462, 44}, "stadium row");
    expectAt(child(child(child(page, 0), 6), 0), {338, 54}, "stadium counter");
    expectAt(child(child(page, 1), 2), {-462, 240}, "row 9");
    // A row's label and entry stand one step before the row's quad (a
    // text's depth adds to its node's), which is drawn first.
    mnNode* row = child(child(page, 0), 0);
    ASSERT_NE(row->currentKey, nullptr);
    ASSERT_EQ(row->currentKey->texts.size(), 2u);
    EXPECT_FLOAT_EQ(row->position[2], 0.0f);
    EXPECT_EQ(row->currentKey->texts[0].depth, -1);
    EXPECT_EQ(row->currentKey->texts[1].depth, -1);
}

// The controller sides' panel is drawn behind what it holds, and the
// page fits a 4:3 window. The deeper
// is drawn first, so the side headings and the four rows stand nearer
// than the panel, each row's parts nearer than the row, and every text
// one step before its quad. A panel drawn over them would leave a row at
// an eighth of its colour.
TEST_F(SetupLayouts, PlayerSettingPanelStandsBehindItsRowsAndHeadings)
{
    mnNode* page = root("player_setting", 0);
    ASSERT_NE(page, nullptr);
    page->setAnimeTree(4, true);
    tick();
    const float panel = page->position[2];
    ASSERT_NE(page->currentKey, nullptr);
    for (const auto& t : page->currentKey->texts)
        EXPECT_LT(t.depth, 0) << "the title";
    ASSERT_EQ(page->childNodes.size(), 6u);
    for (std::size_t r = 0; r < 4; ++r) {
        const mnNode* row = child(page, r);
        ASSERT_NE(row, nullptr);
        EXPECT_LT(row->position[2], panel) << "row " << r;
        ASSERT_EQ(row->childNodes.size(), 6u) << "row " << r;
        for (const mnNode* part : row->childNodes)
            EXPECT_LT(part->position[2], row->position[2]) << "row " << r;
    }
    // Everything keeps within the 960 units across that a 4:3 window
    // shows (the root's children are not squeezed towards the middle).
    std::vector<const mnNode*> todo = {page};
    while (!todo.empty()) {
        const mnNode* n = todo.back();
        todo.pop_back();
        if (n->currentKey != nullptr)
            for (const mnPartRec& p : n->currentKey->parts)
                for (const mnPos& v : p.shapes) {
                    const float x = n->position[0] + float(p.x + v.x) / 16.0f;
                    EXPECT_GE(x, -480.0f);
                    EXPECT_LE(x, 480.0f);
                }
        for (const mnNode* c : n->childNodes)
            todo.push_back(c);
    }
    for (std::size_t h = 4; h < 6; ++h) {
        const mnNode* heading = child(page, h);
        EXPECT_LT(heading->position[2], panel) << "heading " << h - 4;
        ASSERT_NE(heading->currentKey, nullptr);
        ASSERT_EQ(heading->currentKey->texts.size(), 1u);
        EXPECT_LT(heading->currentKey->texts[0].depth, 0) << "heading " << h - 4;
    }
}

// Every page of the exhibition's set-up keeps what it shows within the
// 960 x 720 units that a 4:3 window shows, in every key of its nodes: the
// team selection window with both sides' choices and the home/away frame,
// the kits with their mirror pictures, the background with its emblems,
// the stadium page with its conditions panel, the match conditions and the
// controller sides.
TEST_F(SetupLayouts, EveryExhibitionPageFitsA4To3Window)
{
    mnNode* teams = mnWindowCreate(layout("tmsl_exhibition"), 0);
    ASSERT_NE(teams, nullptr);
    made.push_back(teams);
    ASSERT_GE(teams->childNodes.size(), 2u);
    ASSERT_NE(mnChoiceGroupCreate(teams, layout("tmsl_common"), 0, 0), nullptr);
    ASSERT_NE(mnChoiceGroupCreate(teams->childNodes[1], layout("tmsl_common"), 0, 0), nullptr);
    mnNode* frame = mnWindowCreate(layout("home_away"), 0);
    ASSERT_NE(frame, nullptr);
    made.push_back(frame);
    ASSERT_GE(frame->childNodes.size(), 1u);
    ASSERT_GE(frame->childNodes[0]->childNodes.size(), 5u);
    ASSERT_NE(mnNodeCreate(frame->childNodes[0]->childNodes[4], layout("tmsl_teampara"), 0, 0xFFFF), nullptr);
    mnNode* bg = root("bg_exhibition", kSlBgRootNode);
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->childNodes.size(), 4u);
    for (std::uint32_t e : kSlBgEmblemNode)
        ASSERT_NE(mnNodeCreate(bg->childNodes[3], layout("bg_exhibition"), e, kSlBgEmblemId), nullptr);
    const struct {
        const char* name;
        mnNode* node;
    } pages[] = {
        {"team selection", teams},
        {"home/away frame", frame},
        {"kits", root("uniform_select", 0)},
        {"kit mirror 0", root("uniform_mdltex", 0)},
        {"kit mirror 1", root("uniform_mdltex", 1)},
        {"background", bg},
        {"selection backdrop", root("bg_exhibition", 1)},
        {"stadium", root("stadium_select", 0)},
        {"stadium conditions", root("stadium_select", 4)},
        {"match conditions", root("env_setting_ex", 0)},
        {"controller sides", root("player_setting", 0)},
    };
    tick();
    for (const auto& p : pages) {
        ASSERT_NE(p.node, nullptr) << p.name;
        expectWithinA4To3Window(p.node, p.name);
    }
}

// The home/away frame outlives the team page. The deeper is drawn first:
// the frame, its names and its markers stand in front of the team page's
// window but behind the pages that open after it (the kits, the stadium
// and the conditions, at the centre's depth), whose panels cover it: no
// team name of the frame shows through them.
TEST_F(SetupLayouts, TheHomeAwayFrameStandsBetweenTheTeamWindowAndTheLaterPages)
{
    mnNode* frame = mnWindowCreate(layout("home_away"), 0);
    ASSERT_NE(frame, nullptr);
    made.push_back(frame);
    mnNode* team = mnWindowCreate(layout("tmsl_exhibition"), 0);
    ASSERT_NE(team, nullptr);
    made.push_back(team);
    mnNode* later[3] = {root("uniform_select", 0), root("stadium_select", 0), root("env_setting_ex", 0)};
    for (mnNode* p : later)
        ASSERT_NE(p, nullptr);
    frame->setAnimeTree(4, true);
    team->setAnimeTree(4, true);
    tick();
    // The nearest and the deepest of what the frame draws: its nodes and
    // their texts (a text's depth adds to its node's).
    float nearest = 1e9f, deepest = -1e9f;
    int texts = 0;
    std::vector<const mnNode*> todo = {frame};
    while (!todo.empty()) {
        const mnNode* n = todo.back();
        todo.pop_back();
        nearest = std::min(nearest, n->position[2]);
        deepest = std::max(deepest, n->position[2]);
        if (n->currentKey != nullptr)
            for (const auto& t : n->currentKey->texts) {
                nearest = std::min(nearest, n->position[2] + float(t.depth));
                deepest = std::max(deepest, n->position[2] + float(t.depth));
                ++texts;
            }
        for (const mnNode* c : n->childNodes)
            todo.push_back(c);
    }
    EXPECT_EQ(texts, 2) << "the two team names";
    for (const mnNode* p : later)
        EXPECT_GT(nearest, p->position[2]);
    EXPECT_LT(deepest, team->position[2]);
}

}  // namespace
