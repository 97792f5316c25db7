#pragma once
// Scenes: windows that own a list of child windows (usually pages) and
// decide in their message handler which page comes next. Going back is a
// hidden page, which the scene ends to resume the one under it; going
// forward is a closed page followed by a new one.
//
// The boot scene is the one the main director makes current when it
// enters the title loop: the maker's logo, the title and the top menu,
// and between two visits of the top menu a reload window that makes the
// menus follow a new language.
#include <cstdint>
#include <vector>

#include "prg/mn/mnWindow.h"

class sysActor;

class mnScene : public mnWindow {
public:
    mnScene();
    ~mnScene() override;
    // In creation order; the newest last.
    std::vector<mnWindow*> children;
};

// Appends the window to the scene's children, adds it as a child actor
// and requests the package set, when it names any package, on the scene
// (which holds the packages while its pages use them). A null window or scene does nothing.
void openChild(mnScene* scene, mnWindow* window, const mnPackageSet& set);
// Ends the newest child and resumes the one below it, if any.
void mnEndChildAndResume(mnScene* scene);
// Ends every child.
void sceneKillAllChildren(mnScene* scene);

class mnBootScene : public mnScene {
public:
    mnBootScene();
    ~mnBootScene() override;

    bool isReadyToOpen() override;
    std::int32_t pollResult() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    bool canEndStep() override;

    std::int32_t step = 0;
    // Set once the scene's one-time set-up has run.
    std::uint8_t prepared = 0;
};

// The boot scene (stored in its global pointer); null when it cannot be
// made.
mnBootScene* mnBootSceneCreate();
mnBootScene* mnBootScenePeek();
// Tells the menus' flow that it is done (7 from the boot scene's newest
// page to the scene), so that the menus are built again; nothing without
// a boot scene or a page.
void mnFlowDone();
// The top-menu background actor (a 3D model behind the top menu), or null.
sysActor* mnTopBackgroundActor();
// True without an actor; otherwise when its model and its resources have
// loaded.
bool mnTopBackgroundReady();

// Between two visits of the top menu: drops the header, the easy-help
// panel and the footer (rebuilt on next use), reloads the common language
// packages, waits until the file threads are idle and reports 7 to its
// parent.
class mnReloadWindow : public mnWindow {
public:
    mnReloadWindow();
    void update() override;
    bool isReadyToOpen() override;

    std::int32_t step = 0;
};

// The boot scene's package sets.
extern const mnPackageSet kMnLogoPackageSet;
