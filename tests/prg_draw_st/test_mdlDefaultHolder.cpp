// The default model holder: it loads model file 615 and builds its parts;
// once it has, destroying the current model makes the holder's current.
#include <gtest/gtest.h>

#include "prg/draw/pm/mdlDefaultHolder.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"

namespace {

class DefaultHolder : public sttest::StadiumTest {};

TEST_F(DefaultHolder, KeepsModel615AndTakesOverWhenTheCurrentGoes)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    EXPECT_EQ(mdlDefaultHolderModel(), nullptr);  // no holder yet
    mdlDefaultHolder* h = mdlDefaultHolder::create();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(mdlDefaultHolder::create(), nullptr);  // one at a time
    ASSERT_TRUE(runUntil([h] { h->update(); }, [] { return mdlDefaultHolderModel() != nullptr; }));
    mdlObj* fallback = mdlDefaultHolderModel();
    EXPECT_EQ(fallback, h->model);
    EXPECT_EQ(fallback->partsBuilt, 1);

    // Another model, current, goes: the holder's becomes current.
    auto* other = new mdlObj(sysFileIdModelObjectStadium + 1);
    mdlObjCurrent = other;
    delete other;
    EXPECT_EQ(mdlObjCurrent, fallback);
    // The holder's own model going leaves none current.
    delete h;
    EXPECT_EQ(mdlObjCurrent, nullptr);
    EXPECT_EQ(mdlDefaultHolderModel(), nullptr);
}

}  // namespace
