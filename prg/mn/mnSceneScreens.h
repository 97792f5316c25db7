#pragma once
// The screens and helpers that the scene flows open or call and that come
// with the title, top-menu, selection and match screens. The flows reach
// them through this table; until each exists its entry is a placeholder
// that says what it stands for (a page creator then makes nothing, so the
// flow waits where it would open it).
#include <cstdint>

class mnWindow;
class sysActor;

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
};

// The table in use; null puts the defaults back.
const mnSceneScreens& mnSceneScreensGet();
void mnSceneScreensSet(const mnSceneScreens* screens);
