/*
 * Runs the program once, in an order its steps depend on: texts are loaded before a message can
 * need them, and the hardware is probed before a quality is judged. Missing the minimum only
 * warns, and the run goes on.
 */
#include "settings/settingsStartup.h"

#include <memory>
#include <new>

#include "settings/qul/peripheral/input.h"
#include "settings/settingsArt.h"
#include "settings/settingsDisplayModel.h"
#include "settings/settingsStore.h"
#include "settings/settingsText.h"

namespace settingsTool {

int settingsRun(const StartupHooks& hooks)
{
    auto error = [&](int text, int caption) {
        if (hooks.error)
            hooks.error(text, caption);
    };

    textTableReadResource();
    textTableSetUserLanguage();
    settingsArtRegister();
    settingsCollectDisplayModes();
    settingsProbeHardware();

    if (!settingsMeetsQuality(0))
        error(kTextLowSpecWarning, kTextSettings);

    // With 1 recommended, a stored 2 is rebuilt below while a stored 0 is kept.
    const int recommended = settingsRecommendedQuality();
    // A stored quality above what this machine manages is not kept: the
    // record starts again from the defaults of the recommended quality.
    if (!settingsRead() || recommended < settingsQuality()) {
        int width = 0, height = 0;
        settingsDesktopSize(width, height);
        settingsReset(width, height, recommended);
    }

    std::unique_ptr<qul::peripheral::input_dx8> input(new (std::nothrow) qul::peripheral::input_dx8);

    // A missing hook counts as Cancel: nothing is written, not even a record rebuilt above.
    const bool ok = hooks.runSheet ? hooks.runSheet() : false;
    int result = 0;
    if (ok && !settingsWrite()) {
        error(kTextWriteFailed, kTextSettings);
        result = 1;
    }
    input.reset();
    return result;
}

}  // namespace settingsTool
