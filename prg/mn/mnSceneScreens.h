#pragma once
// The screens and helpers that the scene flows open or call and that come
// with the title, top-menu, selection and match screens. The flows reach
// them through this table; until each exists its entry is a placeholder
// that says what it stands for (a page creator then makes nothing, so the
// flow waits where it would open it).
#include <cstdint>

class mnWindow;
class sysActor;
class sysActorGroup;

struct mnSceneScreens {
    // The maker's logo and licence page, the title page (option), the top
    // menu page (start value).
    mnWindow* (*logoPage)() = nullptr;
    mnWindow* (*titlePage)(std::int32_t option) = nullptr;
    mnWindow* (*topMenuPage)(std::int32_t startValue) = nullptr;
    // The top-menu background actor: creation, its loaded test (model and
    // resource request) and its release.
    sysActor* (*backgroundCreate)() = nullptr;
    bool (*backgroundLoaded)(sysActor* actor) = nullptr;
    void (*backgroundRelease)(sysActor* actor) = nullptr;
    // The stadium presentation's option lists back to their start.
    void (*stadiumOptionsSetup)() = nullptr;

    // ---- the exhibition flow
    // The pad-port side: prepare the flow, prepare the selection, store a
    // choice, a child was hidden, the flow returns to the title.
    void (*padPrepareFlow)() = nullptr;
    void (*padPrepareSelection)() = nullptr;
    void (*padStoreChoice)() = nullptr;
    void (*padChildHidden)() = nullptr;
    void (*padReturnToTitle)() = nullptr;
    // The flow's mode: whether it has a stadium choice, and whether the
    // uniform page takes package set B.
    bool (*hasStadiumChoice)() = nullptr;
    bool (*uniformSetB)() = nullptr;
    // The pages: player setting (controller sides) for a pad port, team
    // selection (mode 0, or 1 when coming back from a match), uniform
    // (option and the flow's two values), stadium, environment, result.
    mnWindow* (*playerSettingPage)(std::int32_t port) = nullptr;
    mnWindow* (*teamSelectionPage)(std::int32_t mode) = nullptr;
    mnWindow* (*uniformPage)(std::int32_t option, std::int32_t value0, std::int32_t value1) = nullptr;
    mnWindow* (*stadiumPage)() = nullptr;
    mnWindow* (*environmentPage)() = nullptr;
    mnWindow* (*resultScreen)() = nullptr;
    // The exhibition background object that the selection screens keep.
    void (*destroySelectionBackground)() = nullptr;
    // The match preparation: the teams' settings stored, their names handed
    // to the name lookup, the menu music switched when the pad
    // configuration asks for it, and the formation editor's data manager
    // (mode 5, 3 or 4) made as a child window.
    void (*storeTeamSettings)() = nullptr;
    void (*teamNamesToLookup)() = nullptr;
    void (*padConfigMusic)() = nullptr;
    mnWindow* (*formationEditor)(std::int32_t mode) = nullptr;
    // The match host with the flow's skip-ceremony byte as its owned
    // object, and its begin.
    sysActorGroup* (*matchHostCreate)(std::uint8_t* skipCeremony) = nullptr;
    void (*matchHostBegin)(sysActorGroup* host) = nullptr;
    // The game database's default set-up of the match settings, and its
    // settings step over a copy of them.
    void (*matchSettingsDefaults)(std::uint8_t* settings244) = nullptr;
    void (*matchSettingsStep)(std::uint8_t* settings244) = nullptr;
    // The match settings' two values for leaving the menus (a byte set to
    // 1 and a 16-bit value set to 0x0302).
    void (*matchSettingsLeaveMenus)(std::uint8_t* settings244) = nullptr;
};

// The table in use; null puts the defaults back.
const mnSceneScreens& mnSceneScreensGet();
void mnSceneScreensSet(const mnSceneScreens* screens);

// The match host's creator and begin, installed by the program that links
// the match screens; the table's match host entries call them.
struct mnMatchHostLink {
    sysActorGroup* (*create)(std::uint8_t* skipCeremony) = nullptr;
    void (*begin)(sysActorGroup* host) = nullptr;
};
void mnMatchHostLinkSet(const mnMatchHostLink& link);
