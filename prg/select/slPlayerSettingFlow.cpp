#include "prg/select/slPlayerSettingFlow.h"

#include "prg/mn/mnPadOwner.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/select/slPlayerSetting.h"

namespace {

mnWindow* playerSettingPage(std::int32_t port) { return slPlayerSettingCreate(port, 0); }

}  // namespace

void slPadPrepareFlow()
{
    slPadAssignDefaultSet(1);
    mnPadResetOwner();
}

void slPadPrepareSelection()
{
    std::uint8_t* record = slPlayerSettingSideRecord();
    slPlayerSettingSideCheck(record);
    slPlayerSettingDeriveControlling(record);
}

void slPadStoreChoice()
{
    std::uint8_t* record = slPlayerSettingSideRecord();
    slPlayerSettingSideCheck(record);
    slPlayerSettingDeriveControlling(record);
}

void slPadChildHidden() { mnPadResetOwner(); }

void slPadReturnToTitle() { mnPadResetOwner(); }

void slPlayerSettingInstall(mnSceneScreens& s)
{
    s.padPrepareFlow = &slPadPrepareFlow;
    s.padPrepareSelection = &slPadPrepareSelection;
    s.padStoreChoice = &slPadStoreChoice;
    s.padChildHidden = &slPadChildHidden;
    s.padReturnToTitle = &slPadReturnToTitle;
    s.playerSettingPage = &playerSettingPage;
}
