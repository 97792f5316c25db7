#pragma once
// Menu windows and pages: actors that own a layout node tree, the data
// packages their layouts need, footer help texts and the screen transitions
// of their open, close, reopen and hide moves, run as a state machine in
// their update. A window reports to its parent node with 0x400002B
// (closing on request), 7 (closed) and 8 (hidden), itself as parameter,
// forced.
//
// States: 0 own packages loading, 1 waiting to open, 2 opening, 3 open,
// 4 closing, 5 resuming, 6 reopening, 7 hiding, 8 closed or hidden,
// 9 killed, 10-12 delayed end (killed on the update that would make 13).
//
// A package that will never load (not in the archives, unreadable or
// refused) does not leave the window waiting silently: the window logs the
// package id once and keeps it in `failedPackage`.
#include <cstdint>
#include <vector>

#include "prg/mn/mnNode.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/task/sysActorGroup.h"

struct mnPackageSet {
    const std::uint32_t* textures = nullptr;
    const std::uint32_t* layouts = nullptr;
    const std::uint32_t* texts = nullptr;
    std::uint8_t textureCount = 0, layoutCount = 0, textCount = 0;

    // Adds the set to the window once; answers its index.
    std::int32_t request(class mnWindow* window) const;
};

struct mnPackageSetEntry {
    std::uint8_t acquired = 0;
    std::uint8_t index = 0;
    std::vector<std::uint32_t> textures, layouts, texts;
};

class mnWindow : public sysActorGroup {
public:
    mnWindow();
    ~mnWindow() override;

    void update() override;
    void draw() override;
    bool canEnd() override;
    void kill() override;
    bool handleMessage(sysActorMessage* message) override;

    virtual void updateStep1() {}
    virtual void updateStep2() {}
    virtual void updateStep3() {}
    virtual void drawStep1() {}
    virtual void drawStep2() {}
    virtual void drawStep3() {}
    virtual void resume();
    virtual void onResume() {}
    virtual void suspend();
    virtual void onSuspend() {}
    virtual void closeNow();
    virtual void onFirstOpened() {}
    virtual void onClosed();
    virtual void onReopened() {}
    virtual void onHidden();
    virtual bool acceptMessage(std::int32_t, std::uintptr_t) { return true; }
    virtual std::int32_t pollResult() { return 0; }
    virtual void updateOpen() {}
    virtual void updateActive() {}
    virtual bool canEndStep() { return true; }
    virtual bool isReadyToResume() { return true; }
    virtual bool isReadyToOpen() { return true; }
    virtual void updateTransit() {}
    virtual void onOpened() {}

    void setTransitions(std::int32_t open, std::int32_t close, std::int32_t reopen, std::int32_t hide, mnNode* root);
    void setTransitions2(std::int32_t closeReopen, std::int32_t openHide, mnNode* root);
    void setPaused(std::uint8_t p) { paused = p; }
    bool useLayoutPackage(sysFileId id);
    bool useTexturePackage(sysFileId id);
    bool useCommonTextPackage();
    void removeOldestPackageSet();
    void setFooterHelp(std::uint32_t index, std::int32_t textId);
    void clearFooterHelp(std::uint32_t index);
    void clearAllFooterHelp();
    void pushHeaderCommand(std::int32_t value);
    void holdBlackCover(std::int32_t arg);
    void releaseBlackCover();
    void showRoot();
    void hideRoot();
    // Whether every package of the window's lists has loaded (ids whose
    // manager holds nothing are acquired again).
    bool packagesLoaded();
    bool transitionFinished() const;
    void startTransition(std::int32_t position);

    mnNode* root = nullptr;
    std::vector<std::uint32_t> texturePackages, layoutPackages, textPackages;
    std::vector<mnPackageSetEntry> packageSets;
    std::int32_t footerHelp[16];
    std::int32_t footerShown[16];
    std::uint16_t frames[4][2] = {};
    std::uint8_t paused = 0;
    std::uint8_t started = 0;
    std::uint8_t frameRange = 0;
    std::uint8_t state = 0;
    std::uint8_t setCounter = 0;
    std::uint8_t currentAnim = 0;
    std::uint8_t headerCommands = 0;
    std::uint8_t blackCovers = 0;
    std::int32_t openKind = 2, closeKind = 0, reopenKind = 2, hideKind = 0;
    std::uint8_t flags = 1;
    std::uint8_t killed = 0;
    sysFileId failedPackage = 0;

protected:
    void sendToParent(std::int32_t code);
    void showFooterHelp();
};

// Ends the window three updates later behind transition 3.
void mnWindowEndDelayed(mnWindow* window);

class mnControl;
struct mnControlEntry {
    mnControl* control = nullptr;
    std::uint8_t enabled = 1;
};

class mnPage : public mnWindow {
public:
    mnPage();
    ~mnPage() override;
    bool canEnd() override;
    void onReopened() override;
    std::int32_t pollResult() override;
    void updateTransit() override;
    void onOpened() override;
    virtual std::int32_t resultFromCode(std::int32_t code);
    virtual void beforeControls() {}

    std::vector<mnControlEntry> controls;
    std::uint8_t ended = 0;
};

// A layout node that makes choice groups of kind-2 records.
class mnWindowContainer : public mnNode {
public:
    mnWindowContainer() : mnNode(nullptr, 0xFFFF) {}
    void createChild(const mnChildEntry& entry) override;
    mnObject* choiceGroup(std::size_t index) const { return index < groups.size() ? groups[index] : nullptr; }
    std::vector<mnObject*> groups;
};

mnWindowContainer* mnWindowCreate(const mnOpd* layout, std::uint32_t nodeIndex);
mnWindowContainer* mnWindowCreateRoot(const mnOpd* layout);

// The global id accumulators of package sets.
void mnPackageSetReset();
void mnPackageSetAddTextures(std::uint32_t count, const std::uint32_t* ids);
void mnPackageSetAddLayouts(std::uint32_t count, const std::uint32_t* ids);
void mnPackageSetAddTexts(std::uint32_t count, const std::uint32_t* ids);
void mnPackageSetAdd(const mnPackageSet& set);
void mnPackageSetCurrent(mnPackageSet* out);
