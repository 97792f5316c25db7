#include "prg/mn/mnSceneScreens.h"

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
    return s;
}

mnSceneScreens gScreens = defaults();

}  // namespace

const mnSceneScreens& mnSceneScreensGet() { return gScreens; }

void mnSceneScreensSet(const mnSceneScreens* screens) { gScreens = screens != nullptr ? *screens : defaults(); }
