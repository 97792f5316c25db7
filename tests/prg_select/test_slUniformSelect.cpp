// The uniform page on the default data set's layouts: one person's four
// kit combinations, two people's own lists, the kit bytes the teams get,
// the poses of the two figures, the way back in mode 1, the flow's
// entries, and a layout that lacks a node.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanUniform.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnModelDisp.h"
#include "prg/select/slBgExhibition.h"
#include "prg/select/slTeamModel.h"
#include "prg/select/slUniformSelect.h"
#include "prg/system/utility/sysRandom.h"
#include "slTestFixture.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// A scene whose figures are loaded at once and that records the motions.
struct LoadedScene : mnModelScene {
    bool resizeTarget(std::uint32_t w, std::uint32_t h) override
    {
        const bool changed = w != width || h != height;
        width = w;
        height = h;
        return changed;
    }
    gpuTex* target() override { return nullptr; }
    std::int32_t appendModel() override { return count++; }
    std::int32_t modelCount() const override { return count; }
    void setDescription(std::int32_t, const mnModelDesc&) override {}
    void setAppearance(std::int32_t, const std::uint32_t (&)[15]) override {}
    void markDirty(std::int32_t) override {}
    bool dirty(std::int32_t) const override { return false; }
    std::int32_t loadState(std::int32_t) const override { return 3; }
    void setRotation(std::int32_t, const float (&)[4]) override {}
    void startMotion(std::int32_t model, std::int32_t motion, std::int32_t frame) override
    {
        motions.push_back({model, motion, frame});
    }
    void setFloat(std::int32_t, std::int32_t, float) override {}
    void setInt(std::int32_t, std::int32_t, std::int32_t) override {}
    void setVisible(std::int32_t, bool) override {}
    void setView(const cameraLookAt&) override {}

    struct Motion {
        std::int32_t model, motion, frame;
    };
    std::vector<Motion> motions;
    std::int32_t count = 0;
    std::uint32_t width = 0, height = 0;
};

std::vector<LoadedScene*> gScenes;
mnModelScene* makeScene()
{
    gScenes.push_back(new LoadedScene());
    return gScenes.back();
}

class UniformPage : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        load(sysFileIdMenuUniformALayouts);
        gScenes.clear();
        mnModelDispSetSceneFactory(&makeScene);
        record = datmanOptionCurrentCreate();
        info = datmanTeamInfoCreate();
        datmanTeamInfoSet(info);
        setLeads(255, 255);
        for (int s = 0; s < 2; ++s) {
            views[s] = slTeamModelCreate(nullptr);
            ASSERT_NE(views[s], nullptr);
            // No model object file takes part here.
            delete views[s]->disp->shared;
            views[s]->disp->shared = nullptr;
        }
    }
    void TearDown() override
    {
        delete page;
        for (slTeamModel* v : views) {
            if (v != nullptr && v->disp != nullptr)
                delete v->disp;
            delete v;
        }
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        datmanOptionCurrentDestroy(record);
        mnModelDispSetSceneFactory(nullptr);
        MenuFixture::TearDown();
    }
    void setLeads(std::uint8_t a, std::uint8_t b)
    {
        *slOptionLive(kSlRecControllingPorts) = a;
        *slOptionLive(kSlRecControllingPorts + 1) = b;
    }
    void open(std::int32_t mode = 0)
    {
        page = slUniformSelectCreate(mode, views[0], views[1]);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isReadyToOpen());
        ASSERT_EQ(page->built, 1);
    }
    std::uint8_t kitByte(int side) { return datmanSideRecordOf(side)->kitChoice; }

    datmanOptionRecord* record = nullptr;
    datmanTeamInfo* info = nullptr;
    slTeamModel* views[2] = {nullptr, nullptr};
    slUniformSelect* page = nullptr;
};

}  // namespace

TEST_F(UniformPage, OnePersonStepsThroughTheFourKitCombinations)
{
    open();
    EXPECT_EQ(page->twoPeople, 0);
    ASSERT_NE(page->widgets[0], nullptr);
    EXPECT_EQ(page->widgets[1], nullptr);
    slUniformChoice* w = page->widgets[0];
    EXPECT_EQ(w->kind, 0);
    EXPECT_EQ(w->count(), 4);
    EXPECT_EQ(w->mayCancel, 1);
    // Entry -> (first team's kit, second team's kit) and the kit bytes
    // (bits 0-5 all set for the second kit).
    const struct {
        std::uint8_t k0, k1, b0, b1;
    } want[4] = {{0, 0, 0x00, 0x00}, {0, 1, 0x00, 0x3F}, {1, 0, 0x3F, 0x00}, {1, 1, 0x3F, 0x3F}};
    page->frame();
    for (int e = 0; e < 4; ++e) {
        if (e > 0)
            w->onRight();
        page->frame();
        EXPECT_EQ(w->entry, e);
        EXPECT_EQ(page->kit[0], want[e].k0) << e;
        EXPECT_EQ(page->kit[1], want[e].k1) << e;
        EXPECT_EQ(kitByte(0), want[e].b0) << e;
        EXPECT_EQ(kitByte(1), want[e].b1) << e;
    }
    w->onRight();  // past the last: stays
    EXPECT_EQ(w->entry, 3);
    // The combined list's text: both kit names joined by "/".
    EXPECT_EQ(page->texts[0].find('/') != std::string::npos, true);
    EXPECT_TRUE(page->texts[1].empty());
}

// The kit bytes a choice writes change the shirt colours the match set-up
// gives each side: side 0 wears red at home and blue away, side 1 green.
TEST_F(UniformPage, AChosenKitGivesItsSideItsShirtColour)
{
    const std::uint32_t red = 0x801F, blue = 0xFC00, green = 0x83E0;
    for (int s = 0; s < 2; ++s) {
        datmanSideRecord* r = datmanSideRecordOf(s);
        r->givenTeamId = std::int16_t(298 + s);
        datmanUniformSetColour(r->uniforms[1], 0, s == 0 ? red : green);
        datmanUniformSetColour(r->uniforms[3], 0, s == 0 ? blue : green);
        r->shirtColour[0] = r->shirtColour[1] = r->shirtColour[2] = 7;
    }
    // The shown colours are the kit palette's nearest, so the test reads
    // which primary leads.
    const std::uint8_t away[2] = {1, 0}, home[2] = {0, 0};
    const datmanSideRecord* r = datmanSideRecordOf(0);
    slUniformApply(away);
    EXPECT_GT(r->shirtColour[2], r->shirtColour[0] + 50);
    EXPECT_GT(r->shirtColour[2], r->shirtColour[1] + 50);
    slUniformApply(home);
    EXPECT_GT(r->shirtColour[0], r->shirtColour[1] + 50);
    EXPECT_GT(r->shirtColour[0], r->shirtColour[2] + 50);
    const std::uint8_t* other = datmanSideRecordOf(1)->shirtColour;
    EXPECT_GT(other[1], other[0] + 50);
    EXPECT_GT(other[1], other[2] + 50);
}

TEST_F(UniformPage, ThePadMovesTheListAndADecisionTellsTheOwner)
{
    // The pad's right and decide, as the menu pad answers them.
    constexpr std::int32_t kRight = 3, kDecide = 8;
    open();
    sltest::Owner owner;
    sysActor::attachTo(&owner, page);
    page->state = 3;
    page->onOpened();
    slUniformChoice* w = page->widgets[0];
    // The tests have no current device (port 16): the first port.
    if (w->port == nullptr)
        w->port = mnPadPortAcquire(0);
    const auto frame = [&](std::int32_t mode, std::int32_t button) {
        sltest::gMenuPad = {{mode, button}};
        const std::int32_t r = page->pollResult();
        sltest::gMenuPad.clear();
        page->frame();
        return r;
    };
    EXPECT_EQ(frame(mnControl::kRepeat, kRight), 0);
    EXPECT_EQ(w->entry, 1);
    EXPECT_EQ(page->kit[1], 1);
    EXPECT_EQ(kitByte(1), 0x3F);
    EXPECT_EQ(frame(mnControl::kPress, kDecide), 1);
    ASSERT_FALSE(owner.codes.empty());
    EXPECT_EQ(owner.codes.back(), 0x4000000);
    sysActor::detach(&owner, page);
}

TEST_F(UniformPage, TwoPeopleEachChangeOnlyTheirOwnTeamsKit)
{
    setLeads(0, 1);
    open();
    EXPECT_EQ(page->twoPeople, 1);
    ASSERT_NE(page->widgets[0], nullptr);
    ASSERT_NE(page->widgets[1], nullptr);
    EXPECT_EQ(page->widgets[0]->kind, 1);
    EXPECT_EQ(page->widgets[1]->kind, 2);
    EXPECT_EQ(page->widgets[0]->count(), 2);
    // Exactly one of the two may cancel.
    EXPECT_EQ(page->widgets[0]->mayCancel + page->widgets[1]->mayCancel, 1);
    page->frame();
    page->widgets[1]->onRight();
    page->frame();
    EXPECT_EQ(page->kit[0], 0);
    EXPECT_EQ(page->kit[1], 1);
    EXPECT_EQ(kitByte(0), 0x00);
    EXPECT_EQ(kitByte(1), 0x3F);
    page->widgets[0]->onRight();
    page->widgets[1]->onLeft();
    page->frame();
    EXPECT_EQ(page->kit[0], 1);
    EXPECT_EQ(page->kit[1], 0);
    // One decision is not enough; both decide, the page answers 1.
    page->widgets[0]->onDecide();
    EXPECT_EQ(page->resultFromCode(253), 0);
    page->widgets[0]->onRight();  // a decided list does not move
    EXPECT_EQ(page->widgets[0]->entry, 1);
    page->widgets[1]->onDecide();
    EXPECT_EQ(page->resultFromCode(253), 1);
}

TEST_F(UniformPage, ASavedLeadThatNamesNoPortCountsAsNone)
{
    setLeads(0, 7);
    EXPECT_EQ(slUniformLead(0), 0);
    EXPECT_EQ(slUniformLead(1), 255);
    open();
    EXPECT_EQ(page->twoPeople, 0);
}

TEST_F(UniformPage, CancellingTakesBackADecisionFirstAndOnlyTheCancellingWidgetLeaves)
{
    setLeads(0, 1);
    open();
    slUniformChoice* cancels = page->widgets[0]->mayCancel != 0 ? page->widgets[0] : page->widgets[1];
    slUniformChoice* other = cancels == page->widgets[0] ? page->widgets[1] : page->widgets[0];
    other->onCancel();
    EXPECT_EQ(page->resultFromCode(253), 0);
    other->onDecide();
    other->onCancel();  // takes the decision back
    EXPECT_EQ(other->choiceState, 0);
    EXPECT_EQ(other->result, mnControl::kStay);
    cancels->onCancel();
    EXPECT_EQ(page->resultFromCode(253), 2);
    EXPECT_EQ(other->result, mnControl::kHide);
}

TEST_F(UniformPage, TheTwoFiguresNeverShareAPoseAndPlayItOnEveryPart)
{
    std::set<std::int32_t> firstPoses;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        delete page;
        page = nullptr;
        for (LoadedScene* s : gScenes)
            s->motions.clear();
        open();
        page->frame();
        ASSERT_EQ(page->poseChosen, 1) << seed;
        EXPECT_NE(page->pose[0], page->pose[1]) << seed;
        ASSERT_GE(page->pose[0], 0);
        ASSERT_LT(page->pose[1], kSlUniformPoseCount);
        firstPoses.insert(page->pose[0]);
        // Each part of each figure starts its side's motion at twice the
        // table's start value.
        for (int s = 0; s < 2; ++s) {
            LoadedScene* scene = static_cast<LoadedScene*>(views[s]->disp->scene);
            ASSERT_EQ(scene->motions.size(), views[s]->disp->slots.size()) << seed;
            for (const LoadedScene::Motion& m : scene->motions) {
                EXPECT_EQ(m.motion, kSlUniformPose[page->pose[s]][0]);
                EXPECT_EQ(m.frame, 2 * kSlUniformPose[page->pose[s]][1]);
            }
        }
        // Drawn once only.
        const std::int32_t kept[2] = {page->pose[0], page->pose[1]};
        page->frame();
        EXPECT_EQ(page->pose[0], kept[0]);
        EXPECT_EQ(page->pose[1], kept[1]);
    }
    EXPECT_GT(firstPoses.size(), 5u);
}

TEST_F(UniformPage, TheViewsTargetsAre400By400)
{
    open();
    for (slTeamModel* v : views) {
        const LoadedScene* scene = static_cast<const LoadedScene*>(v->disp->scene);
        EXPECT_EQ(scene->width, 400u);
        EXPECT_EQ(scene->height, 400u);
    }
}

TEST_F(UniformPage, InMode1LeavingBackwardsPutsTheKitsBackAsTheyWereAtBuild)
{
    datmanSideRecordOf(0)->kitChoice = 0x3F;
    datmanSideRecordOf(1)->kitChoice = 0x00;
    open(1);
    EXPECT_EQ(page->widgets[0]->entry, 2);  // (1, 0)
    page->widgets[0]->onRight();
    page->frame();
    EXPECT_EQ(kitByte(0), 0x3F);
    EXPECT_EQ(kitByte(1), 0x3F);
    page->onHidden();
    EXPECT_EQ(kitByte(0), 0x3F);
    EXPECT_EQ(kitByte(1), 0x00);
}

TEST_F(UniformPage, AnEndedPageGivesBackItsNodesAndPicturesOnce)
{
    open();
    mnOpd* mdlTex = mnDataFind("uniform_mdltex");
    ASSERT_NE(mdlTex, nullptr);
    EXPECT_TRUE(page->canEnd());
    EXPECT_EQ(page->mdlNodes[0], nullptr);
    EXPECT_EQ(page->mdlNodes[1], nullptr);
    EXPECT_EQ(mdlTex->texture(0), nullptr);
    // The page's own tree goes with the page (TearDown deletes it).
    EXPECT_NE(page->pageRoot, nullptr);
    EXPECT_EQ(page->root, nullptr);
}

TEST_F(UniformPage, TheFlowsEntriesTakeSetAAndTheBackdropsModels)
{
    mnSceneScreens s;
    slUniformInstall(s);
    ASSERT_NE(s.uniformPage, nullptr);
    ASSERT_NE(s.uniformSetB, nullptr);
    ASSERT_NE(s.destroySelectionBackground, nullptr);
    EXPECT_FALSE(s.uniformSetB());
    sltest::Owner flow;
    slSelectBackdrop* b = slSelectBackdropCreate(nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(slSelectBackdropCreate(nullptr), b);
    ASSERT_NE(slBgExhibitionGet(), nullptr);
    b->teamModel(0, 4, true);
    b->teamModel(1, 6, true);
    ASSERT_NE(b->models[0], nullptr);
    mnWindow* w = s.uniformPage(0, 0, 0);
    auto* p = dynamic_cast<slUniformSelect*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->views[0], b->models[0]);
    EXPECT_EQ(p->views[1], b->models[1]);
    delete p;
    // Outside a task group the ends are at once.
    s.destroySelectionBackground();
    EXPECT_EQ(slSelectBackdropGet(), nullptr);
    EXPECT_EQ(slBgExhibitionGet(), nullptr);
}

namespace {

class UniformPageBadLayout : public sltest::MenuFixture {
protected:
    void TearDown() override
    {
        for (mnOpd* e : own)
            mnDataRelease(e);
        MenuFixture::TearDown();
    }
    void add(const std::string& source)
    {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(source, &list, &why)) << why;
        for (const klvtools::MenuLayout& l : list) {
            const std::vector<std::uint8_t> bytes = klvtools::menuLayoutFile(l);
            mnOpd* e = mnDataLoad((l.name + ".opd").c_str(), bytes.data(), bytes.size());
            ASSERT_NE(e, nullptr);
            own.push_back(e);
        }
    }
    std::vector<mnOpd*> own;
};

}  // namespace

TEST_F(UniformPageBadLayout, ALayoutWithoutANodeThePageMakesIsRefusedByNameNotAHang)
{
    // "uniform_select" with its root only.
    add("layout uniform_select\nversion 0x1001\ntexture plain\nfont wkm\nkey 0 0 0\nnode 0 0\nat 0 0\n");
    add("layout uniform_mdltex\nversion 0x1001\ntexture plain\nfont wkm\nkey 0 0 0\nnode 0 0\nat 0 0\n"
        "node 0 0\nat 0 0\n");
    slUniformSelect page(0, nullptr, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(page.isReadyToOpen());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"uniform_select\" has no node 1"), std::string::npos) << err;
    EXPECT_EQ(page.refused, 1);
    EXPECT_EQ(page.built, 0);
    // It still answers a cancel, so the flow can go back.
    ASSERT_NE(page.widgets[0], nullptr);
    page.widgets[0]->onCancel();
    EXPECT_EQ(page.resultFromCode(253), 2);
}

// The lists nobody uses fade out with their pose (their bars and texts),
// and neither their arrows nor their cursors, which are nodes of their
// own, are drawn. One person uses the combined list (node 1), two people
// the side lists (nodes 2 and 3).
TEST_F(UniformPage, TheListsNobodyUsesDrawNeitherArrowsNorCursor)
{
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two ? "two people" : "one person");
        if (two)
            setLeads(0, 1);
        open();
        for (int i = 0; i < 30; ++i) {
            page->frame();
            tick();
        }
        for (std::size_t l = 0; l < 3; ++l) {
            const bool used = (l == 0) != two;
            mnNode* list = page->pageRoot->childNodes[l];
            ASSERT_EQ(list->childNodes.size(), 3u) << "list " << l;
            ASSERT_NE(list->currentKey, nullptr);
            ASSERT_FALSE(list->currentKey->parts.empty());
            EXPECT_EQ(list->currentKey->parts[0].rgba[3] != 0, used) << "list " << l;
            if (!used) {
                for (std::size_t c = 0; c < 2; ++c)
                    EXPECT_EQ(list->childNodes[c]->drawn, 0) << "list " << l << " arrow " << c;
            }
            EXPECT_EQ(list->childNodes[2]->drawn, 0) << "list " << l << " cursor";
        }
        delete page;
        page = nullptr;
    }
}

// One person uses the combined list only: the two side lists are hidden
// with their texts, which the page never writes (an unwritten text would
// read "No String"); the combined list's text shows.
TEST_F(UniformPage, OnePersonSeesNoTextOfTheSideLists)
{
    open();
    for (int i = 0; i < 30; ++i) {
        page->frame();
        tick();
    }
    for (std::size_t c = 0; c < 3; ++c) {
        mnNode* list = page->pageRoot->childNodes[c];
        ASSERT_NE(mnNodeTextOf(list), nullptr) << c;
        // The list's text node takes its record from the list's current
        // key; a key without it would leave the shown key's record.
        ASSERT_NE(list->currentKey, nullptr) << c;
        ASSERT_EQ(list->currentKey->texts.size(), 1u) << "list " << c;
        const mnTextRec& r = list->currentKey->texts[0];
        EXPECT_EQ(r.visible != 0 && r.alpha > 0, c == 0) << "list " << c;
    }
}
