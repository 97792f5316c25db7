// The settings program: picks the screen mode, quality and window mode,
// assigns keys and pad buttons, and writes "settings.dat" for the game.
#include <QApplication>

#include <cstdlib>

#include "settings/settingsStartup.h"
#include "settings/view/settingsViews.h"

// The game's single-instance lock is the game's alone: the game starts
// while this program is open, and this program starts while a game runs.
int main(int argc, char** argv)
{
    // The input layer must not take over the termination signals: this
    // program has no event loop of that layer that would act on them.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    QApplication app(argc, argv);
    settingsTool::StartupHooks hooks;
    hooks.error = [](int text, int caption) { settingsTool::showErrorBox(nullptr, text, caption); };
    hooks.runSheet = [] {
        settingsTool::SettingSheet sheet;
        return sheet.exec() == QDialog::Accepted;
    };
    return settingsTool::settingsRun(hooks);
}
