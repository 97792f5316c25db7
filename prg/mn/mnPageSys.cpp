/*
 * Carries a system menu page from construction through messages to closing or restart. Messages
 * either close the page at once or leave a request or pending mark in its fields for other code to
 * act on, depending on whether it is already closing. Sound lookup, link restart, blind step and
 * helper calls go through one replaceable table shared by all pages.
 */
#include "prg/mn/mnPageSys.h"

#include "prg/mn/mnBlind.h"
#include "prg/mn/mnCallHelper.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqClock.h"
#include "zq/zqUnbuilt.h"

namespace {

// Stands for the menu framework's two sound registries (does registry n
// list sound id s?), which come with the menu framework's sound side; until
// then no sound is listed, so a page starts with its sound lists empty.
bool menuSoundRegistryKnown(std::int32_t, std::uint32_t)
{
    KLV_UNBUILT();
    return false;
}

// A page's links are menu windows; the restart step resumes the window.
void defaultRestartLink(void* link)
{
    if (link != nullptr)
        static_cast<mnWindow*>(link)->resume();
}

// A page that uses the blind holds cover kind 1; the window gives its
// covers back when it ends.
void defaultBlindStep(mnPageSys* page, mnBlind*) { page->holdBlackCover(1); }

std::int32_t defaultCallHelper(std::int32_t code, mnPageSys* page) { return mnCallHelper(code, page); }

mnPageSysServices defaults()
{
    mnPageSysServices s;
    s.soundKnown = &menuSoundRegistryKnown;
    s.restartLink = &defaultRestartLink;
    s.blindStep = &defaultBlindStep;
    s.callHelper = &defaultCallHelper;
    return s;
}

// Callers use the entries without a null check, so a table given to mnPageSysServicesSet, which is
// copied whole, must fill all four.
mnPageSysServices gServices = defaults();

// 1024 is 0x400 and 4226 is 0x1082. Only the second contains kUsesBlind (0x80), and neither
// contains kHasBackground (0x40), so openBackground does nothing until a page's flags gain that
// bit.
constexpr std::uint32_t kFlagsOwned = 1024, kFlagsMainPad = 4226;
constexpr std::uint32_t kSoundFirst = 731, kSoundSecond = 730;

std::int32_t mainPadPort()
{
    const sysPadController* pad = sysPadManagerFindPad(0, 0x10);
    return pad != nullptr ? pad->padNumber : -1;
}

}  // namespace

void mnPageSysServicesSet(const mnPageSysServices* s) { gServices = s != nullptr ? *s : defaults(); }

mnPageSys::mnPageSys(std::int32_t ownerPort)
{
    startTime = zqGetTimeMs();
    init(ownerPort, kFlagsOwned);
}

mnPageSys::mnPageSys()
{
    startTime = zqGetTimeMs();
    init(mainPadPort(), kFlagsMainPad);
}

mnPageSys::~mnPageSys()
{
    delete background;
    background = nullptr;
}

// Expects a page without a background tree and with empty sound lists: the pointer is reset
// without a delete, and ids are appended.
void mnPageSys::init(std::int32_t ownerPort, std::uint32_t flags)
{
    pageFlags = flags;
    owner = ownerPort;
    links[0] = links[1] = nullptr;
    closeRequest = 0;
    closePending = 0;
    background = nullptr;
    if (gServices.soundKnown(0, kSoundFirst)) {
        sounds[0].push_back(kSoundFirst);
        soundListed = 1;
    }
    if (gServices.soundKnown(1, kSoundSecond)) {
        sounds[1].push_back(kSoundSecond);
        soundListed = 1;
    }
}

void mnPageSys::openBackground()
{
    if ((pageFlags & kHasBackground) == 0)
        return;
    mnOpd* layout = mnDataFind("bg_system");
    if (layout == nullptr)
        return;
    mnTex::resolve(layout);
    // The old tree goes only once the layout is known to exist, so a failed lookup leaves the
    // present background in place.
    delete background;
    background = mnNodeCreate(nullptr, layout, 0, 0xFFFF);
    if (background != nullptr)
        background->setAnimeTree(0, true);
}

std::int32_t mnPageSys::close()
{
    if ((pageFlags & kHasBackground) != 0 && background != nullptr) {
        delete background;
        background = nullptr;
    }
    closeNow();
    return 1;
}

std::int32_t mnPageSys::onPageMessage(std::int32_t code)
{
    // State 1 means the page is already closing.
    const bool closing = pageState == 1;
    switch (code) {
    case 2:
        if (closing) {
            closePending = 1;
            return 0;
        }
        return close();
    // Only the latest request is kept: 7 followed by 8 leaves 2. While closing, the code is
    // ignored but still answered with 1.
    case 7:
        if (!closing)
            closeRequest = 1;
        return 1;
    case 8:
        if (!closing)
            closeRequest = 2;
        return 1;
    case 0x4000018:
        return gServices.callHelper(code, this);
    default:
        return 1;
    }
}

void mnPageSys::reset()
{
    gServices.restartLink(links[0]);
    closeRequest = 0;
    if ((pageFlags & kUsesBlind) != 0)
        if (mnBlind* blind = mnBlindGet())
            gServices.blindStep(this, blind);
    pageState = 0;
    startTime = zqGetTimeMs();
}

void mnPageSys::applyOptions()
{
    slSysApplySound();
    slSysApplyScreen();
    slSysApplyColor();
}

bool mnPadPortFlag(std::int32_t port)
{
    // Acquiring may create the port's handle just for this question; the release below then
    // deletes it again, unless a page also holds it.
    mnPadPort* handle = mnPadPortAcquire(port);
    if (handle == nullptr)
        return false;
    const bool on = handle->pad != nullptr && handle->pad->connected();
    mnPadPortRelease(handle);
    return on;
}
