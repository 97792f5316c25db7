#pragma once
// The first screens: the maker's logo and the licence (`slTitleLogo`), then
// the title that waits for a start press (`slTitleMain`). Both run their own
// frame step under the boot scene and report their end to it with message 7.
// While the title is shown it preloads the top menu's 3D object
// (`slTopModel`), which the top menu takes over.
//
// Left idle, the title hands the screen to the demonstration match: after
// kSlTitleIdleRestarts restarts of its 5-second wait with no press (30
// seconds) it hides itself and asks the demonstration starter for a match of
// the next argument of its counter; when the demonstration is gone it shows
// itself again in state 7. The title screens stand aside in the same way
// while any other match host lives. Only the computer-against-computer match is
// played for now, so the counter takes the arguments 4k + 2, which visit
// all thirteen demonstration rows.
#include <cstdint>

#include "prg/mn/mnWindow.h"
#include "prg/system/file/sysFileIds.h"

class dispObj;
class mnDialogH;
class mnNode;
class sysActor;

// The packages of the screens (layouts, textures), by their file ids.
constexpr sysFileId kSlLogoLayouts = sysFileIdMenuTitleLogoLayouts;    // 999
constexpr sysFileId kSlLogoTextures = sysFileIdMenuTitleLogoTextures;  // 1000
constexpr sysFileId kSlTitleLayouts = sysFileIdMenuLogoLayouts;    // 0x413
constexpr sysFileId kSlTitleTextures = sysFileIdMenuLogoTextures;  // 0x200006D
constexpr sysFileId kSlTopLayouts = sysFileIdMenuTopBackLayouts;    // 1044
constexpr sysFileId kSlTopTextures = sysFileIdMenuTopBackTextures;  // 0x200006E
// The resource id of the top menu's 3D object.
constexpr std::uint32_t kSlTopModelResource = 593;

// The notice texts of the title's requests 1 and 2, and its one button.
constexpr std::uint32_t kSlTitleNotice1 = 0x00C80097;
constexpr std::uint32_t kSlTitleNotice2 = 0x00C80098;
constexpr std::uint32_t kSlTitleNoticeButton = 0x006C0078;

// How long the screens wait, in milliseconds.
constexpr std::uint32_t kSlLogoShowMs = 2000;
constexpr std::uint32_t kSlTitleIdleMs = 5000;
// Restarts of the idle wait before the demonstration starts.
constexpr std::int32_t kSlTitleIdleRestarts = 6;

// What the title screens read of the controllers (the four pads of the pad
// manager); a test puts a stand-in here. Null puts the pads back.
struct slPadReader {
    bool (*connected)(std::int32_t pad) = nullptr;
    bool (*held)(std::int32_t pad, std::uint32_t control) = nullptr;
    bool (*locked)() = nullptr;
};
void slPadReaderSet(const slPadReader* reader);

// The demonstration the idle title starts: the starter makes it under an
// owner for an argument byte (null when it cannot), the counter says while
// one exists. By default the match screens' demonstration host; a starter
// of null leaves the title in its wait.
struct slDemoLink {
    sysActor* (*start)(sysActor* owner, std::uint8_t argument) = nullptr;
    std::int32_t (*count)() = nullptr;
};
void slDemoLinkSet(const slDemoLink& link);

class slTitleLogo : public mnWindow {
public:
    slTitleLogo();
    ~slTitleLogo() override;
    void updateStep2() override;
    bool canEndStep() override;

    bool build();
    void releaseNodes();

    std::int32_t titleState = 0;
    std::uint32_t stateTime = 0;
    std::int32_t step = 0;
    std::uint32_t stepTime = 0;
    std::uint8_t screen = 0;
    // The maker logo, then licence nodes 0, 1 and 2.
    mnNode* nodes[4] = {};
    std::uint8_t requested[2] = {};
    // Set while a match host lives and the screens stand aside.
    std::uint8_t aside = 0;
};

class slTitleMain : public mnWindow {
public:
    explicit slTitleMain(std::int32_t request);
    ~slTitleMain() override;
    void updateStep2() override;
    bool isReadyToOpen() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    bool canEndStep() override;
    void resume() override;
    void suspend() override;

    void enter(std::int32_t s);
    void startIntro();
    void exit();
    bool pressed() const;
    void takePress();
    void openNotice(std::uint32_t textId);
    void startDemo();

    std::int32_t titleState = 1;
    std::uint32_t stateTime = 0;
    std::int32_t request = 0;
    std::int32_t dialogState = 0;
    mnDialogH* dialog = nullptr;
    std::uint8_t loopMarker = 255;
    mnNode* titleRoot = nullptr;
    std::uint8_t requested[2] = {};
    // Idle restarts of state 8 since the last press or demonstration.
    std::int32_t idleRestarts = 0;
    // The next demonstration argument.
    std::uint8_t demoArgument = 2;
    // While the demonstration runs: the title is hidden and waits for it.
    std::uint8_t demoRunning = 0;
    // Set while another match host lives and the title stands aside.
    std::uint8_t aside = 0;
};

slTitleLogo* slTitleLogoCreate();
slTitleMain* slTitleMainCreate(std::int32_t request);

// The top menu's 3D object (null when none). The title and the boot scene
// make it; the top menu takes it over.
extern dispObj* slTopModel;
// Requests the top menu's packages and makes the 3D object of resource 593.
// Null when the object cannot be made (logged).
dispObj* slTopModelCreate();
// True without an object, or once its model has loaded (resource state 7).
// A model that failed counts as ready: the top menu goes on without it.
bool slTopModelReady(const dispObj* object);
// Gives the top menu's package requests back and kills the object that the
// pointer holds (clearing it).
void slTopModelRelease(dispObj** object);
// Gives back the two package requests one object holds.
void slTopModelGiveBack();
