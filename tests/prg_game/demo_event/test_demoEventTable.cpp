// The scene table of a demo event: the fixed lists by kind and variant,
// the answers past a list, and the entry handlers that choose scenes from
// the teams, the competition, the options and the presentation draws.
#include "demoEventFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "prg/demo/event/demoEventInfo.h"
#include "prg/demo/event/demoEventTable.h"

namespace {

using demoeventtest::kTeam0;
using demoeventtest::kTeam1;

class DemoEventTable : public demoeventtest::World {
protected:
    void TearDown() override
    {
        for (const auto& [list, entries] : lists)
            std::copy(entries.begin(), entries.end(), list);
        for (sysActor* t : made)
            sysActor::killTree(t, true);
        demoeventtest::World::TearDown();
    }
    // A table's list is the event code's own: a handler run here on an entry
    // without one (kind 2's, for instance) would stay in it for the tests
    // after. Each list goes back as the first table of the test found it.
    demoEventTable* table(std::int32_t kind, std::int32_t variant, const demoEventInfo* info = nullptr,
                          std::int32_t mode = 0)
    {
        auto* owner = new sysActor();
        made.push_back(owner);
        demoEventTable* t = demoEventTable::create(owner, kind, variant, info, mode);
        if (t != nullptr && t->table != nullptr && t->length > 0 &&
            std::none_of(lists.begin(), lists.end(), [t](const auto& l) { return l.first == t->table; }))
            lists.emplace_back(t->table, std::vector<demoEventEntry>(t->table, t->table + t->length));
        return t;
    }
    std::vector<std::int32_t> scenes(const demoEventTable* t)
    {
        std::vector<std::int32_t> v;
        for (std::uint8_t i = 0; t->sceneId(i) != 0; ++i)
            v.push_back(t->sceneId(i));
        return v;
    }
    std::vector<sysActor*> made;
    std::vector<std::pair<demoEventEntry*, std::vector<demoEventEntry>>> lists;
};

TEST_F(DemoEventTable, KindsWithoutHandlersKeepTheirListsAndEndWithTheTerminator)
{
    struct Row {
        std::int32_t kind;
        std::vector<std::int32_t> scenes;
        std::vector<std::int32_t> transitions;
    };
    const Row rows[] = {
        {2, {290, 339, 337, 336}, {0, 3, 3, 3}},
        {3, {290, 343, 347, 345, 344}, {0, 0, 0, 3, 0}},
        {4, {335, 346, 348}, {0, 3, 0}},
        {5, {321, 322}, {0, 3}},
        {9, {366, 367, 365, 366, 367, 365}, {3, 3, 3, 3, 3, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const demoEventTable* t = table(r.kind, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(scenes(t), r.scenes);
        for (std::size_t i = 0; i < r.transitions.size(); ++i) {
            EXPECT_EQ(t->fadeTransition(static_cast<std::uint8_t>(i)), r.transitions[i]);
            EXPECT_EQ(t->modelId(static_cast<std::uint8_t>(i)), -1);
        }
        // The terminator: no scene, no model, no fade, the half-second fade.
        const auto end = static_cast<std::uint8_t>(r.scenes.size());
        EXPECT_EQ(t->entry(end), nullptr);
        EXPECT_EQ(t->sceneId(end), 0);
        EXPECT_EQ(t->modelId(end), -1);
        EXPECT_EQ(t->fadeTransition(end), 0);
        EXPECT_FLOAT_EQ(t->fadeParam(end), 0.5f);
    }
    // Kind 9's first fade is of kind 4 (transition 3 at once); kind 3's
    // fourth of kind 3 (half a second).
    EXPECT_FLOAT_EQ(table(9, 0)->fadeParam(0), 0.0f);
    EXPECT_FLOAT_EQ(table(3, 0)->fadeParam(3), 0.5f);
    // Kind 1 variant 0 starts with fade kind 0, then kind 4.
    const demoEventTable* k1 = table(1, 0);
    EXPECT_EQ(k1->fadeTransition(0), 0);
    EXPECT_EQ(k1->fadeTransition(1), 3);
    EXPECT_FLOAT_EQ(k1->fadeParam(1), 0.0f);
}

TEST_F(DemoEventTable, ShowcaseEntriesAndTheStadiumKind)
{
    struct Row {
        std::int32_t variant, scene, model;
    };
    const Row rows[] = {{0, 475, 573}, {4, 479, 607}, {19, 494, 595}, {38, 513, 592}, {55, 530, 589}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.variant);
        const demoEventTable* t = table(7, r.variant);
        EXPECT_EQ(t->sceneId(0), r.scene);
        EXPECT_EQ(t->modelId(0), r.model);
        EXPECT_EQ(t->fadeTransition(0), 0);
        // One scene only: index 1 has no entry.
        EXPECT_EQ(t->entry(1), nullptr);
        EXPECT_EQ(t->sceneId(1), 0);
        EXPECT_EQ(t->modelId(1), -1);
        EXPECT_FLOAT_EQ(t->fadeParam(1), 0.5f);
    }
    // Kind 10 plays the scene whose number is its variant, over the
    // stadium's model.
    const demoEventTable* s = table(10, 402);
    EXPECT_EQ(s->sceneId(0), 402);
    EXPECT_EQ(s->sceneId(1), 0);
    EXPECT_EQ(s->modelId(0), 725);
    EXPECT_EQ(s->modelId(5), 725);
    EXPECT_EQ(s->entry(0), nullptr);
    EXPECT_EQ(table(11, 0)->sceneId(0), 0);
}

TEST_F(DemoEventTable, TheCompetitionChoosesTheCeremonyScenes)
{
    // Without a record the id is 59: every handler takes its "any other".
    {
        const demoEventTable* t = table(1, 0);
        EXPECT_EQ(t->sceneId(6), 354);
        EXPECT_EQ(t->sceneId(7), 329);
        EXPECT_EQ(t->sceneId(8), 296);
        const demoEventTable* v3 = table(0, 3);
        EXPECT_EQ(v3->sceneId(0), 396);
        EXPECT_EQ(v3->sceneId(1), 379);
        EXPECT_EQ(v3->modelId(0), 725);
    }
    struct Row {
        int id;
        std::int32_t h13, h11, h12, h7, h6;
    };
    const Row rows[] = {
        {2, 349, 324, 303, 391, 374},  {3, 350, 325, 304, 392, 375},  {4, 351, 326, 305, 393, 376},
        {9, 353, 328, 297, 395, 378},  {10, 352, 327, 306, 394, 377}, {13, 355, 329, 298, 396, 379},
        {14, 361, 329, 301, 396, 379}, {28, 359, 294, 307, 396, 379}, {33, 356, 330, 309, 396, 379},
        {38, 360, 295, 300, 397, 380}, {39, 362, 333, 310, 396, 379}, {5, 354, 329, 302, 396, 379},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        competitionBytes()[466] = static_cast<std::uint8_t>(r.id);
        const demoEventTable* t = table(1, 0);
        EXPECT_EQ(t->sceneId(6), r.h13);
        EXPECT_EQ(t->sceneId(7), r.h11);
        EXPECT_EQ(t->sceneId(8), r.h12);
        const demoEventTable* v3 = table(0, 3);
        EXPECT_EQ(v3->sceneId(0), r.h7);
        EXPECT_EQ(v3->sceneId(1), r.h6);
        // Variants other than 3 keep handler 6 at 373.
        EXPECT_EQ(table(0, 0)->sceneId(2), 373);
    }
}

TEST_F(DemoEventTable, HandlersOfOtherKindsLeaveCeremonyEntriesAlone)
{
    competitionBytes()[466] = 2;
    demoEventTable* t = table(0, 0);
    // Handlers 11 to 13 act for kind 1 only.
    const std::int32_t before = t->sceneId(3);
    t->runHandler(11, 3);
    t->runHandler(12, 3);
    t->runHandler(13, 3);
    EXPECT_EQ(t->sceneId(3), before);
}

TEST_F(DemoEventTable, TheHomeSideClassChoosesTheArrivalScene)
{
    struct Row {
        bool flag;
        int klass;
        std::int32_t scene;
    };
    const Row rows[] = {{true, 3, 382}, {false, 1, 383}, {false, 2, 384}, {false, 3, 385},
                        {false, 4, 386}, {false, 7, 387}, {false, 5, 382}, {false, 0, 382}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.klass);
        setTeamFlag(kTeam0, r.flag);
        setTeamClass(kTeam0, r.klass);
        demoEventTable* t = table(2, 0);
        t->runHandler(4, 1);
        EXPECT_EQ(t->sceneId(1), r.scene);
    }
}

TEST_F(DemoEventTable, TheFirstMembersHeightAndPlaceChooseHandlerFive)
{
    // The orders are identity (no info): member 0 then member 1 of side 0.
    // Side 0's team has the team flag, so no draw and no special scene.
    setTeamFlag(kTeam0, true);
    struct Row {
        int memberByte;
        int firstCm, secondCm;
        std::int32_t scene;
    };
    const Row rows[] = {
        {0, 195, 195, 406},  {0, 185, 185, 407},  {0, 150, 150, 407},  {5, 191, 191, 413},
        {1, 190, 190, 411},  {9, 175, 175, 404},  {10, 191, 191, 410}, {28, 185, 170, 409},
        {20, 185, 160, 415}, {12, 172, 172, 405}, {29, 191, 191, 412}, {40, 185, 180, 408},
        {30, 181, 161, 415}, {29, 171, 171, 403}, {29, 170, 170, 414}, {60, 160, 160, 414},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.memberByte << " " << r.firstCm << " " << r.secondCm);
        memberByte(0, 0) = static_cast<std::uint8_t>(r.memberByte);
        setHeight(0, 0, r.firstCm);
        setHeight(0, 1, r.secondCm);
        demoEventTable* t = table(2, 0);
        t->runHandler(5, 1);
        EXPECT_EQ(t->sceneId(1), r.scene);
    }
}

TEST_F(DemoEventTable, AStyledTeamTakesTheSpecialScenesOnFourDrawsInFive)
{
    setTeamFlag(kTeam0, false);
    setTeamStyle(kTeam0, 2);
    memberByte(0, 0) = 12;  // count class 2
    for (std::uint32_t s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        seed(s);
        const bool special = next() % 5 != 0;
        demoEventTable* t = table(2, 0);
        t->runHandler(5, 1);
        EXPECT_EQ(t->sceneId(1), special ? 400 : 405);
    }
    // Variant 2 never takes them.
    seed(1);
    demoEventTable* t = table(2, 2);
    t->runHandler(5, 1);
    EXPECT_EQ(t->sceneId(1), 405);
}

TEST_F(DemoEventTable, TwoTopGradedCaptainsOfOneHeightMeetInScene388)
{
    struct Row {
        int grade0, grade1, cm0, cm1;
    };
    const Row rows[] = {{7, 7, 180, 199}, {7, 7, 180, 200}, {7, 6, 180, 180}, {7, 7, 190, 171}};
    const std::int32_t expected[] = {388, 389, 389, 388};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        setGrade(0, 0, r.grade0);
        setGrade(1, 0, r.grade1);
        setHeight(0, 0, r.cm0);
        setHeight(1, 0, r.cm1);
        demoEventTable* t = table(2, 0);
        t->runHandler(8, 1);
        EXPECT_EQ(t->sceneId(1), expected[i]);
    }
}

TEST_F(DemoEventTable, TheWalkOutSceneFollowsTheTeamKindAndTheSideIsKept)
{
    struct Row {
        int kind;
        std::int32_t base;
        std::uint32_t choices;  // 0: bit 0, 3: mod 3, 4: and 3, 5: mod 5
    };
    const Row rows[] = {{0, 232, 3}, {1, 238, 0}, {2, 242, 0}, {3, 246, 4}, {5, 264, 3}, {4, 254, 5}, {9, 254, 5}};
    // The home team's flag keeps the pass of kind 0 variant 3 from drawing.
    setTeamFlag(kTeam0, true);
    for (const Row& r : rows) {
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << r.kind << " C " << c);
            option(16415) = static_cast<std::uint8_t>(c);
            setTeamKind(kTeam0, r.kind);
            setTeamKind(kTeam1, r.kind);
            seed(77 + r.kind);
            // Kind 0 variant 3 takes side 0 without a draw.
            demoEventTable* t = table(0, 3);
            const std::uint32_t d = next();
            const std::uint32_t pick = r.choices == 0 ? d & 1u : r.choices == 3 ? d % 3 : r.choices == 4 ? d & 3u : d % 5;
            t->runHandler(3, 2);
            EXPECT_EQ(t->side, 0);
            EXPECT_EQ(t->sceneId(2), r.base + 2 * std::int32_t(pick) + c);
        }
    }
    // Kind 8 walks out side 0 first, then side 1 from entry 4 on.
    setTeamKind(kTeam0, 1);
    setTeamKind(kTeam1, 2);
    option(16415) = 0;
    seed(9);
    const std::uint32_t d1 = next();
    const std::uint32_t d5 = next();
    const demoEventTable* k8 = table(8, 0);
    EXPECT_EQ(k8->sceneId(1), 238 + 2 * std::int32_t(d1 & 1u));
    EXPECT_EQ(k8->sceneId(5), 242 + 2 * std::int32_t(d5 & 1u));
    EXPECT_EQ(k8->side, 1);
    EXPECT_EQ(k8->sceneId(0), 366);
    EXPECT_EQ(k8->sceneId(8), 0);
}

TEST_F(DemoEventTable, TheOpeningSceneOfVariantZero)
{
    // Mode 2 or 3: always 365 without a model.
    for (std::int32_t mode : {2, 3}) {
        demoEventTable* t = table(0, 0, nullptr, mode);
        EXPECT_EQ(t->sceneId(0), 365);
        EXPECT_EQ(t->modelId(0), -1);
    }
    // Mode 0, neither team flagged, plain options: by the tenth of a draw.
    setTeamFlag(kTeam0, false);
    setTeamFlag(kTeam1, false);
    for (int optionA : {0, 1}) {
        option(16413) = static_cast<std::uint8_t>(optionA);
        for (std::uint32_t s = 1; s <= 30; ++s) {
            SCOPED_TRACE(testing::Message() << "A " << optionA << " seed " << s);
            seed(s);
            const std::uint32_t r = next() % 10;
            const bool plain = optionA == 0;
            demoEventTable* t = table(6, 0);
            const std::int32_t scene = r == 0 ? 365 : (r == 1 && plain) ? 364 : 368;
            EXPECT_EQ(t->sceneId(0), scene);
            EXPECT_EQ(t->modelId(0), scene == 364 ? 723 : -1);
        }
    }
    // A flagged team: 365 below 3, else the showcase when plain.
    setTeamFlag(kTeam1, true);
    option(16413) = 2;
    for (std::uint32_t s = 1; s <= 30; ++s) {
        seed(s);
        const std::uint32_t r = next() % 10;
        demoEventTable* t = table(0, 0);
        EXPECT_EQ(t->sceneId(0), r >= 3 ? 364 : 365);
    }
}

TEST_F(DemoEventTable, TheSpeechScenesDrawOneOfFour)
{
    for (std::uint32_t s = 1; s <= 8; ++s) {
        seed(s);
        const std::uint32_t d9 = next();
        const std::uint32_t d10 = next();
        demoEventTable* t = table(1, 1);
        static constexpr std::int32_t k9[4] = {339, 340, 341, 342};
        static constexpr std::int32_t k10[4] = {343, 344, 347, 348};
        EXPECT_EQ(t->sceneId(2), k9[d9 & 3u]);
        EXPECT_EQ(t->sceneId(3), k10[d10 & 3u]);
    }
}

}  // namespace
