#pragma once
// The fixture most match tests start from: the generated motion catalogue,
// a match set up with its players spread out, in open play.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace gametest {

class StartedMatch : public anmtest::CatalogueArchives {
protected:
    // Derived fixtures call this first and stop on a fatal failure.
    void SetUp() override;
    SpreadMatch s;
    game::MatchState* ms = nullptr;
};

}  // namespace gametest
