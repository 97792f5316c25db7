#pragma once
// The settings program's run from start to end without its toolkit: texts,
// display modes, hardware probe, the minimum check, reading or rebuilding
// the record, the input object, the sheet (run by the caller), and writing
// "settings.dat" when the sheet was closed with OK.
#include <functional>

namespace settingsTool {

struct StartupHooks {
    // A message box with the error icon and an OK button: text and caption
    // numbers of the text table.
    std::function<void(int textId, int captionId)> error;
    // Shows the property sheet; true when it was closed with OK.
    std::function<bool()> runSheet;
};

// Runs the program; answers 0 when it ended normally (also after Cancel),
// 1 when the settings chosen with OK could not be written.
int settingsRun(const StartupHooks& hooks);

}  // namespace settingsTool
