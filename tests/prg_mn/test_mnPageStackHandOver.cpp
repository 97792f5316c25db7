// The page stack's push that hands the host's package set to the page.
#include <gtest/gtest.h>

#include "prg/mn/mnLoader.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

TEST(mnPageStackHandOver, ThePageTakesTheHostsSetOnce)
{
    sysActorGroup host;
    mnPageStack stack(&host);
    const std::uint32_t textures[2] = {729, 1009};
    const std::uint32_t layouts[1] = {728};
    mnPackageSet set;
    set.textures = textures;
    set.textureCount = 2;
    set.layouts = layouts;
    set.layoutCount = 1;

    EXPECT_FALSE(stack.pushAndHandOver(nullptr, &set));
    auto* page = new mnPage();
    ASSERT_TRUE(stack.pushAndHandOver(page, &set));
    EXPECT_EQ(stack.top(), page);
    EXPECT_TRUE(sysActorGroupContains(&host, page));
    ASSERT_EQ(page->packageSets.size(), 1u);
    EXPECT_EQ(page->packageSets[0].textures, (std::vector<std::uint32_t>{729, 1009}));
    EXPECT_EQ(page->packageSets[0].layouts, (std::vector<std::uint32_t>{728}));
    EXPECT_TRUE(page->packageSets[0].texts.empty());
    // Handing the same set over again adds nothing.
    mnResHandOver(&set, page);
    EXPECT_EQ(page->packageSets.size(), 1u);
    // Without a set it is a plain push.
    auto* plain = new mnPage();
    ASSERT_TRUE(stack.pushAndHandOver(plain, nullptr));
    EXPECT_TRUE(plain->packageSets.empty());
    stack.clear();
}

}  // namespace
