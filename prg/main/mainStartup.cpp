/*
 * Takes the program from process entry to the run loop. The checks run first: texts and hardware
 * data are loaded, then the settings, and then a warning round that repeats while the player picks
 * Retry. What the checks leave behind (settings, feature mask, quality words) feeds the later
 * steps, namely the module creation, the display set-up and the anti-aliasing level. The game,
 * module manager and application are function-local statics wired together in mainWinMain.
 * Termination signals set one flag, which a frame-begin listener turns into a request to leave the
 * loop.
 */
#include "prg/main/mainStartup.h"

#include <csignal>
#include <cstdlib>
#include <istream>

#include "platform/pfGpu.h"
#include "platform/pfMessageBox.h"
#include "platform/pfUser.h"
#include "prg/main/mainGame.h"
#include "prg/main/mainHardware.h"
#include "prg/main/mainModules.h"
#include "prg/main/mainWindowProc.h"
#include "prg/main/settingsRecord/mainInstance.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/observe/observe.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqApplication.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuState.h"
#include "zq/zqMemoryStreamBuf.h"
#include "zq/zqResource.h"
#include "zq/zqTextTable.h"

namespace {

constexpr std::uint32_t kTextResource = 101;
// The entry numbers below count within this unit; mainText joins unit and entry into one text id.
constexpr std::uint16_t kTextUnit = 920;
constexpr std::uint16_t kTextWarning = 8;
constexpr std::uint16_t kTextSettingsRebuilt = 83;
constexpr std::uint16_t kTextVideoCard = 84;
constexpr std::uint16_t kTextNoVideoMemory = 91;
constexpr std::uint16_t kTextCloseOthers = 92;
constexpr std::uint16_t kTextMemoryInUse = 96;
constexpr std::uint16_t kTextSystemTooOld = 110;
constexpr std::uint16_t kTextColourDepth = 112;
constexpr std::uint16_t kTextAlreadyPlaying = 120;

constexpr std::uintptr_t kIconResource = 5;

// Written inside a signal handler and read by the main code, hence volatile sig_atomic_t.
volatile std::sig_atomic_t gQuitSignal = 0;

// The first signal asks the run loop to end, so that the stop stages run.
// The game cannot get there while it waits on something else (a box open
// for the player) or once it was asked already: the signal then ends the
// process at once, as its default action does.
extern "C" void onQuitSignal(int signal)
{
    if (gQuitSignal != 0 || pf::messageBoxOpen()) {
        // The signal being handled stays blocked until the handler returns, so the raise takes
        // effect right after the return, with the default action already in place.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gQuitSignal = 1;
}

int recommendedQuality()
{
    const mainHardwareInfo& hw = mainHardware();
    return settingsRecommendedQuality(hw.vertexShaderVersion, hw.pixelShaderVersion,
                                      (hw.declTypes & pf::kGpuDeclTypeUByte4) != 0,
                                      hw.totalVideoMemory);
}

// Steps 2 to 5 of one round of the checks: the lines of the warning box
// (empty when the machine meets every requirement). May clear the XInput
// bit and rebuild the settings record.
std::string collectWarnings()
{
    const mainHardwareInfo& hw = mainHardware();
    std::string warning;

    // The chain reports at most one graphics problem, the most basic first: shader level, then
    // total memory, then free memory. With 59 MB in total the memory line appears, with 60 it does
    // not.
    if (settingsShaderLevel(hw.vertexShaderVersion, hw.pixelShaderVersion) < 1) {
        warning += mainText(kTextVideoCard) + "(Vertex/Pixel Shader 1.x)" + "\n";
    } else if (mainTotalVideoMemoryMB() < 60) {
        warning += mainText(kTextVideoCard) + "(VRAM 64MB)" + "\n";
    } else if (settingsWindowMode() == 0) {
        // Only exclusive full screen has to find its memory free.
        const int needed = static_cast<int>(0.9 * settingsRequiredVideoMemory(settingsQuality()));
        // The product is cut to a whole number: a requirement of 128 gives 115.2, so 115, and 115
        // MB free passes while 114 warns.
        if (mainFreeVideoMemoryMB() < needed)
            warning += mainText(kTextMemoryInUse) + "\n" + mainText(kTextCloseOthers) + "\n";
    }

    if (hw.desktopBitsPerPixel < 16)
        warning += mainText(kTextColourDepth) + "\n";

    if (mainWindowsVersionClass() < 2) {
        warning += mainText(kTextSystemTooOld) + "\n";
        // mainWinMain reads this setting later, when it creates the modules, so it has to be
        // cleared during the checks.
        settingsClearXInput();
    }

    const int recommended = recommendedQuality();
    // This comes after the free-memory test, which therefore used the quality from before the
    // rebuild. A Retry round tests against the rebuilt record.
    if (recommended < settingsQuality()) {
        settingsBuildDefaults(hw.desktopWidth, hw.desktopHeight, recommended);
        warning += mainText(kTextSettingsRebuilt);
    }
    return warning;
}

// The program-wide objects, each made on first use and destroyed at exit in
// the reverse order.
std::string& programFolderString()
{
    static std::string folder = mainProgramFolder();
    return folder;
}

mainGame& gameObject()
{
    static mainGame game;
    return game;
}

zqModuleManager& moduleManager()
{
    static zqModuleManager manager;
    return manager;
}

zqApplication& applicationObject(void* instance, std::int32_t showCommand, const char* commandLine)
{
    // The arguments count on the first call alone; later calls return the same object. It holds
    // pointers to the game and the module manager, which are constructed before it and so are
    // destroyed after it.
    static zqApplication application(&gameObject(), &moduleManager(), instance, showCommand,
                                     commandLine);
    return application;
}

}  // namespace

void mainLoadTextTable()
{
    const zqResourceData resource = zqFindResource(kTextResource);
    if (resource.data != nullptr) {
        memory_streambuf buffer(resource.data, resource.size);
        std::istream in(&buffer);
        zqTextTableLoad(in);
    }
    // The language is set even when the resource was not found.
    const pf::UserLocale locale = pf::userLocale();
    zqTextTableSetLanguage(locale.language.c_str(), locale.country.c_str());
}

std::string mainText(std::uint16_t entry)
{
    const char* text = zqTextTableGet(zqTextIdMake(kTextUnit, entry));
    return text != nullptr ? std::string(text) : std::string();
}

bool mainStartupCheck(bool firstInstance)
{
    // Both calls must come first: the boxes below take their words from the table, and default
    // settings need the desktop size and the probed shader and memory values.
    mainLoadTextTable();
    mainProbeHardware();

    if (!firstInstance) {
        pf::messageBox(mainText(kTextAlreadyPlaying), kMainBoxTitle, pf::MbIconError);
        return false;
    }

    if (!settingsLoad())
        settingsBuildDefaults(mainDesktopWidth(), mainDesktopHeight(), recommendedQuality());

    // Each round gathers the warnings afresh. No warnings or Ignore leaves the loop, Abort ends
    // the start, and Retry probes the hardware again so that the next round sees what changed.
    for (;;) {
        bool retry = false;
        const std::string warning = collectWarnings();
        if (!warning.empty()) {
            const std::int32_t answer =
                pf::messageBox(mainText(kTextWarning) + "\n" + warning, kMainBoxTitle,
                               pf::MbIconWarning | pf::MbAbortRetryIgnore);
            if (answer == pf::IdAbort)
                return false;
            if (answer == pf::IdRetry) {
                retry = true;
                mainProbeHardware();
            }
        }
        if (!retry)
            break;
    }

    mainSetFeatureMask2(mainPrimitiveMiscCaps());
    // Set after the loop because a round may have rebuilt the settings with a lower quality.
    mainSetQualityWords(settingsQuality());
    return true;
}

int mainConfiguredAntiAliasLevel()
{
    return mainAntiAliasLevel(mainFeatureMask1(), mainFeatureMask2(), settingsWidth(),
                              settingsHeight());
}

void mainSetUpDisplay()
{
    const std::int32_t width = settingsWidth();
    const std::int32_t height = settingsHeight();
    sysEnv* env = sysEnv::get();
    if (env == nullptr)
        return;
    // The anti-aliasing level depends on the feature masks and quality words, so mainStartupCheck
    // must have succeeded before this call.
    env->setDisplay(width, height, 0, width, height, mainConfiguredAntiAliasLevel(),
                    settingsWide() ? 1 : 0, settingsWindowMode() == 0 ? 1 : 0);
}

std::string mainFatalErrorText()
{
    return mainText(kTextNoVideoMemory) + "\n" + mainText(kTextMemoryInUse) + "\n" +
           mainText(kTextCloseOthers);
}

void mainShowFatalError()
{
    // A box cannot show over exclusive full screen.
    if (zqGpuFullScreenState.active.load() != 0)
        return;
    mainMessageBoxWithCursor(mainFatalErrorText(), pf::MbIconError);
}

void mainFatalError(std::uint32_t)
{
    // In exclusive full screen this returns without a box, and the process still ends below.
    mainShowFatalError();
    // A failure: whoever started the game must not read success.
    mainExitFatal();
}

void mainInstallQuitSignals()
{
    struct sigaction action {};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts are resumed where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool mainQuitSignalled() { return gQuitSignal != 0; }

void mainClearQuitSignal() { gQuitSignal = 0; }

std::uint32_t mainQuitSignalListener::begin(std::uint32_t)
{
    return mainQuitSignalled() ? std::uint32_t{zqModuleLeave} : 0u;
}

int mainWinMain(void* instance, void* /*previousInstance*/, const char* commandLine,
                std::int32_t showCommand)
{
    // Before anything that could take long: a signal from now on ends the
    // run loop at its first frame.
    mainInstallQuitSignals();

    // A refused start returns 0 before any of the program-wide objects is constructed.
    if (!mainStartupCheck(mainFirstInstance()))
        return 0;

    observeSetFatalHandler(&mainFatalError);

    const std::string& folder = programFolderString();
    // The order of first use fixes the order of destruction at exit: application, manager, game,
    // folder string.
    mainGame& game = gameObject();
    zqModuleManager& manager = moduleManager();
    zqApplication& application = applicationObject(instance, showCommand, commandLine);
    mainInstallWindowProc(application.window());

    zqWindow& window = application.window();
    {
        // The window's lock is held for these three changes and given back at the end of the
        // block.
        zqLockGuard guard(window.lock());
        window.setClassName(folder);
        window.setTitle(kMainBoxTitle);
        window.setIcon(kIconResource);
    }

    zqGpuCreateFlags |= kZqGpuCreateMultithreaded;
    zqDisplayDeviceGet().created = false;
    zqApplicationSet(&application);

    const mainModuleSet modules = mainCreateModules(&application, settingsXInput());
    mainAddModules(manager, modules);
    // Static, because the manager is given its address and the object must outlive this block of
    // set-up for the whole run.
    static mainQuitSignalListener quitListener;
    manager.addListener(zqPhaseFrameBegin, &quitListener);

    mainSetUpDisplay();
    {
        zqLockGuard guard(window.lock());
        window.setClientSize(settingsWidth(), settingsHeight());
    }

    game.setInputModule(modules.input);
    return static_cast<int>(application.run());
}
