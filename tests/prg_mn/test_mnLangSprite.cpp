// Sprites of language textures: found by draw id in the current language's
// texture package only, once it has loaded, and wrapped in a one-unit
// textured sprite that spans the texture.
#include <gtest/gtest.h>

#include "prg/mn/mnLangSprite.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnRoot.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/gpuTex.h"

namespace {

class LangSprite : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnRootGet();
        mnTexManagerCreate();
        flag.id = 40;
        badge.id = 41;
        other.id = 42;
        package = new mnTexturePackage(sysFileIdMenuLangTextures, 0, 1);
        for (gpuTex* t : {&flag, &badge}) {
            mnTexHandle* h = mnTexAcquireObject(t);
            ASSERT_NE(h, nullptr);
            package->textures.push_back(h);
            handles.push_back(h);
        }
        // A texture of the registry that no language package holds.
        stray = mnTexAcquireObject(&other);
        ASSERT_NE(stray, nullptr);
        handles.push_back(stray);
        mnTxsManagerGet()->holders.push_back(package);
    }
    void TearDown() override
    {
        // The textures live on the stack: the handles must not give them back.
        for (mnTexHandle* h : handles)
            h->texture = nullptr;
        mnTxsManagerGet()->holders.clear();
        delete package;
        mnTexRelease(stray);
        mnTxsManagerDelete();
        mnTexManagerDestroy();
        mnRootDelete();
    }
    void markLoaded() { package->state = sysFileRequest::kDone; }

    gpuTex flag{3, 64, 32, 0};
    gpuTex badge{3, 48, 16, 0};
    gpuTex other{3, 8, 8, 0};
    mnTexturePackage* package = nullptr;
    mnTexHandle* stray = nullptr;
    std::vector<mnTexHandle*> handles;
};

TEST_F(LangSprite, ALoadedLanguageTextureBecomesASpriteSpanningIt)
{
    markLoaded();
    mnNode parent(nullptr, 0xFFFF);
    EXPECT_EQ(mnLangTextureFind(40), handles[0]);
    mnPrim* sprite = mnSpriteFromTextureId(&parent, 41);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->textured());
    ASSERT_EQ(sprite->units.size(), 1u);
    mnPrimUnit* unit = sprite->units[0];
    EXPECT_EQ(unit->textureObject, handles[1]);
    EXPECT_EQ(unit->texture(), &badge);
    // The package's count and the sprite's own.
    EXPECT_EQ(handles[1]->refCount.load(), 2);
    // Corners 0..3: top left, top right, bottom left, bottom right of 48 x 16.
    const float corners[4][2] = {{0, 0}, {48, 0}, {0, 16}, {48, 16}};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(unit->corners[i][0], corners[i][0]) << i;
        EXPECT_EQ(unit->corners[i][1], corners[i][1]) << i;
        EXPECT_EQ(unit->uvs[i][0], uvs[i][0]) << i;
        EXPECT_EQ(unit->uvs[i][1], uvs[i][1]) << i;
    }
    delete sprite;
    EXPECT_EQ(handles[1]->refCount.load(), 1);
}

TEST_F(LangSprite, NoSpriteWithoutTheTextureInALoadedLanguagePackage)
{
    mnNode parent(nullptr, 0xFFFF);
    // Still loading.
    EXPECT_EQ(mnLangTextureFind(40), nullptr);
    EXPECT_EQ(mnSpriteFromTextureId(&parent, 40), nullptr);
    markLoaded();
    // In the registry (found by id there) but not a language texture.
    EXPECT_EQ(mnTexFindById(42), stray);
    EXPECT_EQ(mnSpriteFromTextureId(&parent, 42), nullptr);
    EXPECT_EQ(mnSpriteFromTextureId(&parent, 7), nullptr);
    EXPECT_EQ(stray->refCount.load(), 1);
    // A package that failed never answers.
    package->failedFlag.store(1);
    EXPECT_EQ(mnSpriteFromTextureId(&parent, 40), nullptr);
    package->failedFlag.store(0);
    // No language package held.
    mnTxsManagerGet()->holders.clear();
    EXPECT_EQ(mnSpriteFromTextureId(&parent, 40), nullptr);
    mnTxsManagerGet()->holders.push_back(package);
    EXPECT_EQ(parent.children.size(), 0u);
}

}  // namespace
