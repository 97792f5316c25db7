// Menu helpers: the node class made for each node kind, the small node, the
// model display actor (one at a time, lights by quality, shown once loaded)
// and screen creation with the settings block written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnScreenHelpers.h"

namespace {

// The environment is made before the root and destroyed after it, so the root is gone by the time
// mnEnvDestroy runs. Each test gets a fresh pair.
class MenuHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRootGet();
    }
    void TearDown() override
    {
        mnRootDelete();
        mnEnvDestroy();
    }
};

}  // namespace

TEST_F(MenuHelpers, NodeClassByKind)
{
    // This node has no parent, so the test owns it and deletes it at the end. It never deletes
    // plain or flex itself, as both hang below this node.
    mnNode* parent = mnNodeCreate(nullptr, nullptr, 0, 5);
    ASSERT_NE(parent, nullptr);

    mnObject* plain = mnNodeCreateByKind(parent, 0, nullptr, 0);
    ASSERT_NE(plain, nullptr);
    // The call returns a plain mnObject, so the class made has to be asked for at run time. Kind 0
    // gives an mnNode that is not an mnFlex, kind 1 an mnFlex.
    EXPECT_NE(dynamic_cast<mnNode*>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<mnFlex*>(plain), nullptr);
    EXPECT_EQ(plain->parent, parent);
    EXPECT_EQ(plain->id, 0xFFFF);

    mnObject* flex = mnNodeCreateByKind(parent, 1, nullptr, 0);
    ASSERT_NE(flex, nullptr);
    EXPECT_NE(dynamic_cast<mnFlex*>(flex), nullptr);
    EXPECT_EQ(flex->parent, parent);

    // Children are kept in the order they were made. The count of 2 is also the baseline for the
    // refused kinds below, which must leave nothing attached.
    ASSERT_EQ(parent->children.size(), 2u);
    EXPECT_EQ(parent->children[0], plain);
    EXPECT_EQ(parent->children[1], flex);

    for (std::int32_t kind : {3, 4, -1, 255})
        EXPECT_EQ(mnNodeCreateByKind(parent, kind, nullptr, 0), nullptr) << kind;
    EXPECT_EQ(parent->children.size(), 2u);
    // A choice group needs a node to hold it.
    EXPECT_EQ(mnNodeCreateByKind(flex, 2, nullptr, 0), nullptr);
    delete parent;
}

TEST_F(MenuHelpers, SmallNodeStartsWithTwoEmptyWords)
{
    // A local without a parent: it is destroyed when the test body ends, before TearDown deletes
    // the root and the environment.
    mnSmallNode node(nullptr, 9);
    EXPECT_EQ(node.word0, 0u);
    EXPECT_EQ(node.word1, 0u);
    EXPECT_EQ(node.id, 9);
}

namespace {

std::vector<std::string> gCalls;
// Starts outside the levels the tests expect, 0.0 and 0.5, so a lights hook that never ran shows
// up.
float gLightLevel = -1.0f;
bool gCreateAnswer = true;
bool gLoaded = false;

// The entries are positional: lights, create, loaded, show. Each logs its name in gCalls so a test
// can compare the order of calls, and the answers come from gCreateAnswer and gLoaded, which a
// test may change between updates. The table is static, so the pointer handed over in SetUp stays
// valid.
const mnModelDisplayHooks kTestHooks = {
    [](float level) {
        gLightLevel = level;
        gCalls.push_back("lights");
    },
    []() {
        gCalls.push_back("create");
        return gCreateAnswer;
    },
    []() {
        gCalls.push_back("loaded?");
        return gLoaded;
    },
    []() { gCalls.push_back("show"); },
};

class ModelDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log and the answers are globals that outlive a test, so they are reset before each
        // one.
        gCalls.clear();
        gLightLevel = -1.0f;
        gCreateAnswer = true;
        gLoaded = false;
        mnModelDisplaySetHooks(&kTestHooks);
    }
    void TearDown() override { mnModelDisplaySetHooks(nullptr); }
};

}  // namespace

TEST_F(ModelDisplay, LightsThenViewThenShownOnceLoaded)
{
    sysActor owner;
    mnModelDisplayActor* actor = mnModelDisplayActorCreate(&owner, 2);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(mnModelDisplayActorCurrent(), actor);
    EXPECT_EQ(actor->owner, &owner);
    // Only one at a time.
    EXPECT_EQ(mnModelDisplayActorCreate(&owner, 1), nullptr);
    // The refused second actor must not have been attached to the owner either.
    EXPECT_EQ(owner.children.size(), 1u);

    actor->update();
    EXPECT_EQ(gLightLevel, 0.5f);
    EXPECT_EQ(actor->state, mnModelDisplayActor::kWaiting);
    actor->update();
    actor->update();
    EXPECT_EQ(actor->state, mnModelDisplayActor::kWaiting);
    gLoaded = true;
    actor->update();
    EXPECT_EQ(actor->state, mnModelDisplayActor::kShown);
    actor->update();
    // Five updates give six entries: lights and create once, loaded? for the two updates that wait
    // and the one that finds gLoaded true, then a single show. The last update adds nothing.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"lights", "create", "loaded?", "loaded?", "loaded?",
                                                "show"}));
    // Deleting the actor frees the single place for the next one and takes it off the owner's
    // list, before the local owner itself is destroyed.
    delete actor;
    EXPECT_EQ(mnModelDisplayActorCurrent(), nullptr);
    EXPECT_TRUE(owner.children.empty());
}

TEST_F(ModelDisplay, LowestQualityDarkensAndAFailedViewGoesIdle)
{
    mnModelDisplayActor* actor = mnModelDisplayActorCreate(nullptr, 0);
    ASSERT_NE(actor, nullptr);
    gCreateAnswer = false;
    actor->update();
    EXPECT_EQ(gLightLevel, 0.0f);
    EXPECT_EQ(actor->state, mnModelDisplayActor::kNoView);
    // Even with loading reported as done, an actor in kNoView no longer asks: the log stays at two
    // entries.
    gLoaded = true;
    actor->update();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"lights", "create"}));
    delete actor;

    // Once the first has gone another can be made.
    mnModelDisplayActor* next = mnModelDisplayActorCreate(nullptr, 1);
    ASSERT_NE(next, nullptr);
    next->update();
    // Quality 1 gets the same level as quality 2 above; of the three tried, only 0 gives 0.0.
    EXPECT_EQ(gLightLevel, 0.5f);
    delete next;
}

namespace {

struct SettingsBlock {
    std::int32_t volume = 0;
    std::int32_t camera = 0;
};

struct SettingsScreen : mnWindow {
    int filled = 0;
};

}  // namespace

TEST_F(MenuHelpers, ScreenCreationAttachesAndWritesTheSettingsBack)
{
    sysActor parent;
    SettingsScreen* plain = mnScreenCreate<SettingsScreen>(&parent, 4);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->flags, 4);
    EXPECT_EQ(plain->owner, &parent);

    SettingsBlock settings{7, 2};
    SettingsScreen* page = mnScreenCreateWithSettings<SettingsScreen>(
        &parent, 0, settings, [](SettingsScreen& s, SettingsBlock& block) {
            // The page sees the current values in its copy.
            s.filled = block.volume * 10 + block.camera;
            block.camera = 5;
        });
    ASSERT_NE(page, nullptr);
    // The callback saw volume 7 and camera 2, so 7 * 10 + 2 = 72. Its camera of 5 then reaches
    // settings, while the volume it left alone stays 7.
    EXPECT_EQ(page->filled, 72);
    EXPECT_EQ(page->flags, 0);
    EXPECT_EQ(settings.volume, 7);
    EXPECT_EQ(settings.camera, 5);
    EXPECT_EQ(parent.children.size(), 2u);

    // Nothing to attach to: no screen and the settings untouched.
    SettingsBlock untouched{1, 1};
    // Unlike the model display actor, which accepts a null owner, a screen needs its parent. The 9
    // would show in untouched if the callback's change got through.
    EXPECT_EQ(mnScreenCreateWithSettings<SettingsScreen>(nullptr, 0, untouched,
                                                         [](SettingsScreen&, SettingsBlock& b) { b.volume = 9; }),
              nullptr);
    EXPECT_EQ(untouched.volume, 1);
    delete page;
    delete plain;
    EXPECT_TRUE(parent.children.empty());
}
