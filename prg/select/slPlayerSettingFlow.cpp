#include "prg/select/slPlayerSettingFlow.h"

#include "prg/mn/mnPadOwner.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/select/slPlayerSetting.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

mnWindow* playerSettingPage(std::int32_t port) { return slPlayerSettingCreate(port, 0); }

}  // namespace

void slPadPrepareFlow()
{
    slPadAssignDefaultSet(1);
    mnPadResetOwner();
    // The keyboard plays the first controller while that one has no pad of
    // its own; the match reads it through the pad it is attached to.
    if (sysPadController* pad = sysPadManagerExists() ? sysPadManagerGetPad(0) : nullptr;
        pad != nullptr && !pad->connected() && sysPadManagerKeyboard() != nullptr)
        pad->attachKeyboard(sysPadManagerKeyboard());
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
