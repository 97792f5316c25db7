#pragma once
// A match's demo window under test: the motion catalogue's archives, 60
// frames a second, the display router with a stadium that answers where
// the two benches stand, and the graphics feature words put back after
// the test.
#include <gtest/gtest.h>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoWindow.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameManager.h"
#include "prg/system/env/sysFeatureWords.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"

namespace demotest {

// The stadium's bench places: side 0 at (-10, 0.5, 40) m, side 1 at
// (10, 0.5, 40) m.
inline bool windowBenches(sysActorMessage* m)
{
    if (m->code != kStCmdPoint)
        return false;
    auto* r = static_cast<stPointRequest*>(m);
    r->point[0] = r->selector == 0 ? -10.0f : 10.0f;
    r->point[1] = 0.5f;
    r->point[2] = 40.0f;
    r->answer = 1;
    return true;
}

class DemoWindowMatch : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        if (HasFatalFailure())
            return;
        gametest::setFrameRate(60);
        dsRouterMake();
        dsRouterSetStadium(windowBenches);
        kept = sysEnvFeatureWords();
    }
    void TearDown() override
    {
        sysEnvFeatureWords() = kept;
        dsRouterSetStadium(nullptr);
        dsRouterFree();
        anmtest::CatalogueArchives::TearDown();
    }
    sysFeatureWords kept;
};

// The match's demo window, null when its manager has none.
inline demoWindow* windowOf(game::Manager* m)
{
    auto* d = dynamic_cast<demoManager*>(m);
    return d != nullptr ? dynamic_cast<demoWindow*>(d->demoWindow) : nullptr;
}

}  // namespace demotest
