#pragma once
// The fixture most match tests start from: the generated motion catalogue,
// a match set up with its players spread out, in open play.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"

#include <cstdint>

namespace game {
class Manager;
}
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace gametest {

class StartedMatch : public anmtest::CatalogueArchives {
protected:
    // Derived fixtures call this first and stop on a fatal failure.
    void SetUp() override;
    SpreadMatch s;
    game::MatchState* ms = nullptr;
};

// Open play with every player in the computer's hands and no cursor holding
// anybody: the match runs as the computer plays it, from a seeded draw.
class ComputerOpenPlay : public StartedMatch {
protected:
    void SetUp() override;
    virtual std::uint32_t seed() const { return 75; }
    game::Manager* m = nullptr;
};

}  // namespace gametest
