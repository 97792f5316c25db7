/*
 * Translates the match's fade calls into operations on row 0 of the menus' transition manager,
 * through one adapter object that holds no state of its own. Ids are transition kinds passed
 * through unchanged, and an id equal to count() means that nothing is current. Install hands the
 * adapter to the match's fade code; uninstall clears the slot only if the adapter is still in it,
 * so another implementation set in between stays.
 */
#include "prg/gi/gmFadeTransitions.h"

#include "prg/game/gameScreenFade.h"
#include "prg/mn/transManager.h"

namespace {

class MenuTransitions final : public gameFadeTransitions {
public:
    std::uint32_t count() const override { return std::uint32_t(kTransKindCount); }
    std::uint32_t currentId() const override
    {
        const transManager* m = transManagerPeek();
        if (m == nullptr || m->rows[0].current < 0)
            return count();
        return std::uint32_t(m->rows[0].current);
    }
    // A kind that has gone out (or never came) stands idle.
    std::int32_t state(std::uint32_t id) const override
    {
        const std::int32_t s = transState(0, std::int32_t(id));
        switch (s) {
        case kTransComingIn: return s;
        case kTransCovering: return kHold;
        case kTransGoingOut: return kClosing;
        default: return kIdle;
        }
    }
    float progress() const override { return transProgress(0); }
    // The menus' manager keeps no flag for the match's fade actor.
    void setFlag(std::uint8_t) override {}
    void request(std::uint32_t id, float duration) override { transIn(0, std::int32_t(id), duration); }
    void proceed(float duration) override { transOutCurrent(0, duration); }
    void prepare(std::uint32_t id, sysActor*) override
    {
        if (id < count() && !transIsLoaded(0, std::int32_t(id)))
            transLoad(std::int32_t(id));
    }
    void stop(std::uint32_t id) override
    {
        // A stop for a kind that is no longer current is ignored, so a late call does not cut off
        // its successor.
        if (currentId() == id)
            transStopCurrent(0);
    }
    sysActor* companion() const override { return nullptr; }
};

MenuTransitions gAdapter;

}  // namespace

gameFadeTransitions* gmFadeTransitions() { return &gAdapter; }

void gmFadeTransitionsInstall() { gameFadeSetTransitions(&gAdapter); }

void gmFadeTransitionsUninstall()
{
    if (gameFadeTransitionsGet() == &gAdapter)
        gameFadeSetTransitions(nullptr);
}
