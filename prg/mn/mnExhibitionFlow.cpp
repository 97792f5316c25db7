#include "prg/mn/mnExhibitionFlow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnTeamPlayerLoader.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/task/sysActorGroup.h"

std::uint8_t mnExhibitionInFlow = 0;

namespace {

constexpr std::uint32_t kFlowTextures[] = {sysFileIdMenuFlowTextures, sysFileIdMenuSelectTextures};
constexpr std::uint32_t kFlowLayouts[] = {sysFileIdMenuFlowLayouts, sysFileIdMenuSelectLayouts};
constexpr std::uint32_t kTeamTextures[] = {sysFileIdMenuTeamTextures, sysFileIdMenuSelectTextures,
                                           sysFileIdMenuSystemTextures};
constexpr std::uint32_t kTeamLayouts[] = {sysFileIdMenuTeamLayouts, sysFileIdMenuSelectLayouts};
constexpr std::uint32_t kSetATextures[] = {sysFileIdMenuUniformATextures};
constexpr std::uint32_t kSetALayouts[] = {sysFileIdMenuUniformALayouts};
constexpr std::uint32_t kSetBTextures[] = {sysFileIdMenuUniformBTextures};
constexpr std::uint32_t kSetBLayouts[] = {sysFileIdMenuUniformBLayouts};
constexpr std::uint32_t kEnvTextures[] = {sysFileIdMenuEnvTextures};
constexpr std::uint32_t kEnvLayouts[] = {sysFileIdMenuEnvLayouts};
constexpr std::uint32_t kEnvTexts[] = {sysFileIdMenuCommonTexts};

// The director's flag byte that the flow sets when it leaves the menus
// for a match and clears when it starts.
constexpr std::int32_t kDirectorFlowFlag = 0;
// The two bytes of the match settings that the flow sets to 100 at its
// start: the pair the default set-up also gives 100.
constexpr int kSettingsPairA = 42, kSettingsPairB = 43;
// Formation editor modes of the three match preparations.
constexpr std::int32_t kEditorModes[3] = {5, 3, 4};
constexpr std::int32_t kCurrentDevicePort = 16;

const mnPackageSet kNone{};

// The byte of the match settings that holds the match length in minutes.
constexpr int kSettingsMinutes = 4;

bool statusLogged() { return std::getenv("KLV_LOG_STATUS") != nullptr; }

void statusLine(const char* line)
{
    if (statusLogged())
        std::fprintf(stderr, "%s\n", line);
}

// The match length comes from KLV_MATCH_MINUTES (1 to 10) while the saved
// options are not loaded yet; once the system settings load them, their
// match length is what the settings carry here and this goes.
void applyMatchMinutes(std::uint8_t* settings)
{
    const char* v = std::getenv("KLV_MATCH_MINUTES");
    if (v == nullptr)
        return;
    char* end = nullptr;
    const long minutes = std::strtol(v, &end, 10);
    if (end != v && *end == '\0' && minutes >= 1 && minutes <= 10)
        settings[kSettingsMinutes] = std::uint8_t(minutes);
}

}  // namespace

const mnPackageSet kMnExhibitionPackageSet = {kFlowTextures, kFlowLayouts, nullptr, 2, 2, 0};
const mnPackageSet kMnTeamSelectPackageSet = {kTeamTextures, kTeamLayouts, nullptr, 3, 2, 0};
const mnPackageSet kMnUniformSetA = {kSetATextures, kSetALayouts, nullptr, 1, 1, 0};
const mnPackageSet kMnUniformSetB = {kSetBTextures, kSetBLayouts, nullptr, 1, 1, 0};
const mnPackageSet kMnEnvironmentPackageSet = {kEnvTextures, kEnvLayouts, kEnvTexts, 1, 1, 1};

mnExhibitionFlow* mnExhibitionFlowCreate() { return new (std::nothrow) mnExhibitionFlow(); }

mnExhibitionFlow::mnExhibitionFlow()
{
    const mnSceneScreens& s = mnSceneScreensGet();
    mnMainEnterStatus(kMnStatusExhibition);
    mnMainSetFlag(kDirectorFlowFlag, false);
    s.padPrepareFlow();
    mnTeamPlayerLoaderGet(this);
    if (headerCommands > 0) {
        mnHeaderPopCommand();
        --headerCommands;
    }
    mnEasyHelpHide();
    if (std::uint8_t* settings = slOptionMatchSettings()) {
        s.matchSettingsDefaults(settings);
        settings[kSettingsPairA] = 100;
        settings[kSettingsPairB] = 100;
    }
    s.padPrepareSelection();
    kMnExhibitionPackageSet.request(this);
    openChild(this, s.playerSettingPage(kCurrentDevicePort), kNone);
}

mnExhibitionFlow::~mnExhibitionFlow() = default;

bool mnExhibitionFlow::isReadyToOpen()
{
    if (!sysFileThreadsIdle())
        return false;
    mnExhibitionInFlow = 1;
    return true;
}

bool mnExhibitionFlow::canEndStep()
{
    mnExhibitionInFlow = 0;
    return true;
}

void mnExhibitionFlow::update()
{
    // A delayed end may kill (and, outside a task group, delete) the flow
    // inside the window's update: nothing of it is touched afterwards.
    if (state >= 10) {
        mnWindow::update();
        return;
    }
    mnWindow::update();
    if (killed == 0) {
        stepOperation();
        logStep();
    }
}

// With KLV_LOG_STATUS set, each step the flow reaches is logged (the page
// it shows, the match, the result), for whoever watches the game run.
void mnExhibitionFlow::logStep()
{
    if (!statusLogged() || step == loggedStep)
        return;
    loggedStep = step;
    std::fprintf(stderr, "exhibition: step %u\n", unsigned(step));
}

void mnExhibitionFlow::stepOperation()
{
    const mnSceneScreens& s = mnSceneScreensGet();
    if (step == 0) {
        if (isReadyToOpen())
            step = 1;
        return;
    }
    if (step != 7)
        return;
    s.destroySelectionBackground();
    sysActorGroup* host = s.matchHostCreate(&skipCeremony);
    // Without a host the match cannot start: the flow stays at this step
    // rather than wait for a match that never ends.
    if (host == nullptr)
        return;
    owned = host;
    sysActorGroupAdd(this, host);
    if (std::uint8_t* settings = slOptionMatchSettings()) {
        std::uint8_t copy[244];
        std::memcpy(copy, settings, sizeof copy);
        applyMatchMinutes(copy);
        s.matchSettingsStep(copy);
        std::memcpy(settings, copy, sizeof copy);
    }
    s.matchHostBegin(host);
    statusLine("match: host opened");
    skipCeremony = 0;
    step = 8;
    mnMusicStop();
}

void mnExhibitionFlow::openUniform(std::int32_t option, bool second)
{
    const mnSceneScreens& s = mnSceneScreensGet();
    const mnPackageSet& set = second ? kMnEnvironmentPackageSet : (s.uniformSetB() ? kMnUniformSetB : kMnUniformSetA);
    openChild(this, s.uniformPage(option, uniformValues[0], uniformValues[1]), set);
}

void mnExhibitionFlow::hideMenus(bool all)
{
    if (mnHeader* header = mnHeaderPeek())
        if ((header->shown & 1) != 0)
            header->hide(this);
    if (!all)
        return;
    mnEasyHelpHide();
    if (mnFooter* footer = mnFooterPeek())
        mnFooterHide(footer);
}

void mnExhibitionFlow::prepareMatch(std::int32_t kind)
{
    const mnSceneScreens& s = mnSceneScreensGet();
    if (kind < 0 || kind > 2)
        return;
    s.storeTeamSettings();
    s.teamNamesToLookup();
    s.padConfigMusic();
    openChild(this, s.formationEditor(kEditorModes[kind]), kNone);
    hideMenus(true);
}

void mnExhibitionFlow::returnToTitle()
{
    const mnSceneScreens& s = mnSceneScreensGet();
    mnMainSetFlag(kDirectorFlowFlag, true);
    inFlow[0] = inFlow[1] = inFlow[2] = 0;
    sceneKillAllChildren(this);
    if (owned != nullptr) {
        sysActorGroupRemove(this, owned);
        owned->kill();
        owned = nullptr;
    }
    s.padReturnToTitle();
    if (transKindCount() > 3)
        transIn(0, 3, 0.0f);
    if (mnFooter* footer = mnFooterPeek())
        mnFooterHide(footer);
    mnEasyHelpHide();
    if (std::uint8_t* settings = slOptionMatchSettings())
        s.matchSettingsLeaveMenus(settings);
    step = 7;
    mnExhibitionInFlow = 0;
}

void mnExhibitionFlow::endFlow()
{
    sceneKillAllChildren(this);
    if (owned != nullptr) {
        sysActorGroupRemove(this, owned);
        owned->kill();
        owned = nullptr;
    }
    step = 100;
    if (auto* closing = new (std::nothrow) mnClosingWindow())
        sysActorGroupAdd(this, closing);
}

void mnExhibitionFlow::backToTeamSelection()
{
    if (owned != nullptr) {
        sysActorGroupRemove(this, owned);
        owned->kill();
        owned = nullptr;
    }
    sceneKillAllChildren(this);
    step = 10;
    hideMenus(false);
    openChild(this, mnSceneScreensGet().teamSelectionPage(1), kMnTeamSelectPackageSet);
}

bool mnExhibitionFlow::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    return onChildMessage(code, param);
}

bool mnExhibitionFlow::onChildMessage(std::int32_t code, std::uintptr_t param)
{
    const mnSceneScreens& s = mnSceneScreensGet();
    if (step == 100) {
        // The closing window's end ends the flow. The flow's own end notice
        // comes back down from the top menu, which passes its children's
        // notices on: taken for the window's, it would end the flow again
        // and again, without bound.
        if (code == 2 && param != reinterpret_cast<std::uintptr_t>(this)) {
            if (matchPlayed != 0)
                statusLine("match: back at the title");
            matchPlayed = 0;
            if (transCurrentState(0) == 4)
                kill();
            else
                mnWindowEndDelayed(this);
        }
        return false;
    }
    switch (code) {
    case 7: {
        const std::uint16_t old = step++;
        switch (old) {
        case 1:
            openChild(this, s.teamSelectionPage(0), kMnTeamSelectPackageSet);
            break;
        case 2:
            openUniform(0, false);
            break;
        case 3:
            s.padStoreChoice();
            if (s.hasStadiumChoice()) {
                openChild(this, s.stadiumPage(), kMnUniformSetA);
                break;
            }
            ++step;
            openChild(this, s.environmentPage(), kMnEnvironmentPackageSet);
            break;
        case 4:
            openChild(this, s.environmentPage(), kMnEnvironmentPackageSet);
            break;
        case 5:
            prepareMatch(0);
            break;
        case 6:
        case 12:
        case 13:
            returnToTitle();
            break;
        case 8: {
            // The host's 7: the match is over; it stays while the result
            // screen shows.
            statusLine("match: full time");
            matchPlayed = 1;
            hideMenus(false);
            mnWindow* result = s.resultScreen();
            openChild(this, result, kNone);
            if (result != nullptr)
                statusLine("match: result screen opened");
            break;
        }
        case 10:
            openUniform(1, true);
            break;
        case 11:
            s.padStoreChoice();
            prepareMatch(2);
            break;
        default:
            break;
        }
        return false;
    }
    case 8:
        mnEndChildAndResume(this);
        s.padChildHidden();
        switch (step) {
        case 2:
        case 3:
        case 4:
        case 6:
        case 11:
        case 12:
            --step;
            break;
        case 5:
            step = std::uint16_t(step - (s.hasStadiumChoice() ? 1 : 2));
            break;
        case 1:
        case 8:
        case 9:
        case 10:
        case 13:
            endFlow();
            break;
        default:
            break;
        }
        return false;
    case 0x4000015:
    case 0x4000022:
        if (code == 0x4000022 && step == 9)
            statusLine("match: result screen left");
        endFlow();
        return false;
    case 0x4000014:
    case 0x4000024:
        backToTeamSelection();
        return false;
    case 0x4000023:
        marked = 1;
        prepareMatch(1);
        step = 13;
        return false;
    case 0x4000000:
    case 0x4000001:
    case 0x4000002:
    case 0x4000003:
    case 0x4000004:
    case 0x4000005:
    case 0x4000025:
    case 0x4000026:
        return true;
    default:
        return false;
    }
}

void mnClosingWindow::update()
{
    if (++updates == 2) {
        sendToParent(7);
        kill();
    }
}
