// The team-side prop of the match: the kit-coloured prop, wearing the
// goalkeeper kit of its side's team.
#include <new>

#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/pm/mdlPropKit.h"
#include "prg/game/camera/gameMatchHelpers.h"

namespace {

class gameTeamPropKit : public gameTeamProp {
public:
    explicit gameTeamPropKit(std::uint8_t s)
    {
        side = s;
        propKitConstruct(&kit, s);
    }
    // The side's team and kit choice from the match set-up.
    void refreshAppearance() override
    {
        datmanTeamInfo* info = datmanTeamInfoGet();
        if (info == nullptr || side > 1 || info->sides[side] == nullptr)
            return;
        kit.teamId = static_cast<std::uint16_t>(info->sides[side]->givenTeamId);
        kit.kitChoice = info->sides[side]->kitChoice;
    }
    void setShown(bool on) override { mdlPropSetActive(&kit, on ? 1 : 0); }
    void requestFiles() override
    {
        if (!kit.resourcesHeld)
            refreshAppearance();
        propKitRequest(&kit);
    }
    bool isReady() override { return propKitIsReady(&kit); }
    void build() override { propKitBuild(&kit); }
    bool release() override { return propKitDestroy(&kit); }

    mdlPropKit kit;
};

}  // namespace

gameTeamProp* gameTeamPropMake(std::uint8_t side) { return new (std::nothrow) gameTeamPropKit(side); }

mdlPropKit* gameTeamPropKitOf(gameTeamProp* prop)
{
    auto* k = dynamic_cast<gameTeamPropKit*>(prop);
    return k != nullptr ? &k->kit : nullptr;
}
