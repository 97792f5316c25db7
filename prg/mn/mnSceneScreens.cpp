#include "prg/mn/mnSceneScreens.h"

#include "prg/datman/option/datmanEnvData.h"
#include "zq/zqUnbuilt.h"

namespace {

// The logo, title and top-menu pages come with the title screens.
mnWindow* logoPage()
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* titlePage(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* topMenuPage(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

// The top menu's background model comes with the top menu.
sysActor* backgroundCreate()
{
    KLV_UNBUILT();
    return nullptr;
}

bool backgroundLoaded(sysActor*)
{
    KLV_UNBUILT();
    return false;
}

void backgroundRelease(sysActor*) { KLV_UNBUILT(); }

// The stadium presentation's option lists come with the stadium screens.
void stadiumOptionsSetup() { KLV_UNBUILT(); }


// The flow's mode comes with the top menu that starts it: until then the
// flow has the stadium choice and the uniform page's first package set.
bool hasStadiumChoice()
{
    KLV_UNBUILT();
    return true;
}

// The pages of the exhibition come with the selection, result and
// formation screens, the match host with the match screens.
mnWindow* teamSelectionPage(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* stadiumPage()
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* environmentPage()
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* resultScreen()
{
    KLV_UNBUILT();
    return nullptr;
}

void storeTeamSettings() { KLV_UNBUILT(); }
void teamNamesToLookup() { KLV_UNBUILT(); }
void padConfigMusic() { KLV_UNBUILT(); }

mnWindow* formationEditor(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

// The match host lives with the match screens above the menus: the program
// that links them installs its entry points (a program without them opens
// no match, and the flow waits at its match step).
mnMatchHostLink gHostLink;

sysActorGroup* matchHostCreate(std::uint8_t* skipCeremony)
{
    return gHostLink.create != nullptr ? gHostLink.create(skipCeremony) : nullptr;
}

void matchHostBegin(sysActorGroup* host)
{
    if (gHostLink.begin != nullptr)
        gHostLink.begin(host);
}

void matchSettingsDefaults(std::uint8_t* settings) { datmanConditionReset(settings); }
void matchSettingsStep(std::uint8_t* settings) { datmanMatchSettingsStep(settings); }

// The places of the two values set for leaving the menus come with the
// match settings record's owner.
void matchSettingsLeaveMenus(std::uint8_t*) { KLV_UNBUILT(); }

mnSceneScreens defaults()
{
    mnSceneScreens s;
    s.logoPage = &logoPage;
    s.titlePage = &titlePage;
    s.topMenuPage = &topMenuPage;
    s.backgroundCreate = &backgroundCreate;
    s.backgroundLoaded = &backgroundLoaded;
    s.backgroundRelease = &backgroundRelease;
    s.stadiumOptionsSetup = &stadiumOptionsSetup;
    s.hasStadiumChoice = &hasStadiumChoice;
    s.teamSelectionPage = &teamSelectionPage;
    s.stadiumPage = &stadiumPage;
    s.environmentPage = &environmentPage;
    s.resultScreen = &resultScreen;
    s.storeTeamSettings = &storeTeamSettings;
    s.teamNamesToLookup = &teamNamesToLookup;
    s.padConfigMusic = &padConfigMusic;
    s.formationEditor = &formationEditor;
    s.matchHostCreate = &matchHostCreate;
    s.matchHostBegin = &matchHostBegin;
    s.matchSettingsDefaults = &matchSettingsDefaults;
    s.matchSettingsStep = &matchSettingsStep;
    s.matchSettingsLeaveMenus = &matchSettingsLeaveMenus;
    return s;
}

mnSceneScreens gScreens = defaults();

}  // namespace

const mnSceneScreens& mnSceneScreensGet() { return gScreens; }

void mnMatchHostLinkSet(const mnMatchHostLink& link) { gHostLink = link; }

void mnSceneScreensSet(const mnSceneScreens* screens) { gScreens = screens != nullptr ? *screens : defaults(); }
