// Where the loading screen, the loading light and the demo logo of the
// default data set land on the display. The menus map the 1280 x 720
// layout around the display's middle; on a 4:3 display they also move
// every node placed by itself towards the middle (its x by 3/4) but keep
// its parts' size and offsets. The figures are worked by hand for a
// 1024 x 768 display (1 layout pixel = 768 / 720 display pixels, the
// visible layout running from -480 to 480) and a wide 1280 x 720 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnTextNode.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestMenuPlacement.h"

namespace {

using klvtest::Display;
using klvtest::kFourThree;
using klvtest::kWide;

struct Span {
    float left = 1e9f, right = -1e9f;
};

class LoadingPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        package = klvtest::defaultFile(sysFileIdMenuStage1Layouts);
        ASSERT_FALSE(package.empty()) << "the default data set's first menu stage";
        ASSERT_TRUE(mnPackageEntries(package.data(), package.size(),
                                     [this](const char* name, const std::uint8_t* data, std::size_t size) {
                                         std::string n(name);
                                         const std::size_t dot = n.rfind(".opd");
                                         if (dot == std::string::npos)
                                             return true;
                                         n.resize(dot);
                                         if (mnOpd* l = mnDataLoad(n.c_str(), data, size))
                                             layouts.push_back(l);
                                         return true;
                                     }));
    }
    void TearDown() override
    {
        nodes.clear();
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    // The screen record of the menus' list 1, as the display sets it.
    static void display(const Display& d) { klvtest::menuDisplay(d); }
    // A root node of a layout at a frame, placed.
    mnNode* placed(const char* layout, std::uint16_t id, float frame) { return nodes.place(mnDataFind(layout), id, frame, 2); }
    // Display columns of a node's own quads.
    static Span quads(const mnNode* n)
    {
        Span s;
        for (const mnVertex& v : n->vertices) {
            s.left = std::min(s.left, v.x);
            s.right = std::max(s.right, v.x);
        }
        return s;
    }
    // Display columns of a layout box that starts at layout x and is w wide.
    static Span columns(const Display& d, float x, float w)
    {
        const float sx = float(d.height) / 720.0f;
        return {float(d.width / 2) + x * sx, float(d.width / 2) + (x + w) * sx};
    }
    // Display columns of the box of text row i of a node: its record's
    // place from where the node stands (the glyphs themselves need a font).
    static Span textRow(const Display& d, const mnNode* n, std::size_t i)
    {
        if (i >= n->widgets[3].size())
            return {};
        const auto* t = dynamic_cast<const mnTextNode*>(n->widgets[3][i]);
        if (t == nullptr)
            return {};
        return columns(d, n->position[0] + t->record.x, t->record.width);
    }
    // Display columns of the box of a node's slot `id` (its place in the
    // node's key, from where the node stands).
    static Span slot(const Display& d, const mnNode* n, std::uint16_t id)
    {
        mnPlacement p;
        if (!n->lerpKey(id, &p))
            return {};
        return columns(d, n->position[0] + p.x, p.width);
    }

    klvtest::Bytes package;
    std::vector<mnOpd*> layouts;
    klvtest::PlacedNodes nodes;
};

void expectSpan(const Span& got, float left, float right, const std::string& what)
{
    EXPECT_NEAR(got.left, left, 0.05f) << what;
    EXPECT_NEAR(got.right, right, 0.05f) << what;
}

std::string at(const Display& d) { return " at " + std::to_string(d.width) + "x" + std::to_string(d.height); }

}  // namespace

// The corner pieces keep their place on a wide display and stay inside a
// 4:3 one at three quarters of their distance from its edge: the "Now
// loading" caption (layout x 420..620) and its light (544..576) stand at
// the caption's right edge, the lone light (568..592) and the demo logo
// (440..600) at their own. On a wide display a layout x is column 640 + x;
// on 1024 x 768 column 512 + 16/15 x, the root's x taken at 3/4.
TEST_F(LoadingPlacement, TheCornerPiecesStayOnTheScreen)
{
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        const bool w = d.wide;
        const mnNode* light = placed("loading", 0, 10);
        const mnNode* caption = placed("loading", 2, 0);
        const mnNode* lone = placed("loading_light", 0, 12);
        const mnNode* logo = placed("logo_demo", 0, 0);
        ASSERT_TRUE(light != nullptr && caption != nullptr && lone != nullptr && logo != nullptr) << at(d);
        // 4:3: the caption's root at 465, the light 389..421 (its middle
        // 60 to the left), the caption's row from 265 (-200) to 465.
        expectSpan(quads(light), w ? 1184 : 926.93f, w ? 1216 : 961.07f, "loading light" + at(d));
        expectSpan(textRow(d, caption, 0), w ? 1060 : 794.67f, w ? 1260 : 1008, "Now loading" + at(d));
        // 4:3: the lone light's root at 444, its quad 420..444.
        expectSpan(quads(lone), w ? 1208 : 960, w ? 1232 : 985.6f, "lone light" + at(d));
        // 4:3: the logo's root at 450, its quad 290..450.
        expectSpan(quads(logo), w ? 1080 : 821.33f, w ? 1240 : 992, "demo logo" + at(d));
    }
}

// The backdrop still covers the whole display on either shape.
TEST_F(LoadingPlacement, TheBackdropCoversTheDisplay)
{
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        const mnNode* backdrop = placed("loading", 1, 0);
        ASSERT_NE(backdrop, nullptr);
        const Span s = quads(backdrop);
        EXPECT_LE(s.left, 0.0f) << at(d);
        EXPECT_GE(s.right, float(d.width)) << at(d);
    }
}

// The two member panels (480 wide, 120 apart on a wide display) fill a 4:3
// display between them, the home panel from its left edge to the middle
// and the away panel from the middle to its right edge, their rows and
// emblems inside. On 1024 x 768 each panel's root stands at -180 and 180.
TEST_F(LoadingPlacement, TheMemberPanelsFillA43DisplayAndKeepTheirPlaceOnAWideOne)
{
    struct Expected {
        const char* what;
        float left43, right43, leftWide, rightWide;
    };
    // Away (node 0): the panel, the team name, the first shirt number, the
    // first player's name, the emblem.
    const Expected away[] = {{"away panel", 512, 1024, 700, 1180},
                             {"away team name", 533.33f, 917.33f, 720, 1080},
                             {"away shirt number", 533.33f, 576, 720, 760},
                             {"away player name", 629.33f, 949.33f, 810, 1110},
                             {"away emblem", 938.67f, 1006.93f, 1100, 1164}};
    const Expected home[] = {{"home panel", 0, 512, 100, 580},
                             {"home team name", 21.33f, 405.33f, 120, 480},
                             {"home shirt number", 21.33f, 64, 120, 160},
                             {"home player name", 117.33f, 437.33f, 210, 510},
                             {"home emblem", 426.67f, 494.93f, 500, 564}};
    for (const Display& d : {kFourThree, kWide}) {
        display(d);
        for (const auto& [id, e] : {std::pair{std::uint16_t(0), away}, std::pair{std::uint16_t(4), home}}) {
            const mnNode* panel = placed("loading_member", id, 0);
            ASSERT_NE(panel, nullptr) << at(d);
            ASSERT_EQ(panel->widgets[9].size(), 1u) << at(d);
            const Span got[] = {quads(panel), textRow(d, panel, 0), textRow(d, panel, 1), textRow(d, panel, 12),
                                slot(d, panel, panel->widgets[9][0]->id)};
            for (std::size_t i = 0; i < std::size(got); ++i)
                expectSpan(got[i], d.wide ? e[i].leftWide : e[i].left43, d.wide ? e[i].rightWide : e[i].right43,
                           e[i].what + at(d));
        }
    }
}
