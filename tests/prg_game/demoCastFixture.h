#pragma once
// A spread-out match whose demo manager and cast are up: the fixture of the
// cut-scene tests that work on the cast's players directly.
#include <gtest/gtest.h>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg_game/gameTestSupport.h"

namespace demotest {

class DemoCastMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m.start());
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->castList, nullptr);
    }
    game::DemoPlayer* cast(int i) { return dynamic_cast<game::DemoPlayer*>(d->castList->cast[i]); }
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
};

}  // namespace demotest
