#include "prg/select/slStadiumInstall.h"

#include <cstdio>
#include <new>

#include "prg/formation/formDataManage.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnWindow.h"
#include "prg/select/slEnvSetting.h"
#include "prg/select/slStadiumEnv.h"
#include "prg/select/slStadiumSelect.h"

namespace {

// The last-applied conditions start from the saved ones when the flow
// reaches the stadium page (the record is not touched before: a match
// started by other means keeps its own settings).
mnWindow* stadiumPage()
{
    slStadiumEnvInit();
    return slStadiumSelectCreate();
}
mnWindow* environmentPage() { return slEnvSettingCreate(); }
// The exhibition that the top menu starts chooses its stadium on the
// stadium page.
bool hasStadiumChoice() { return true; }

// Reports closed on its first update; the flow ends it.
class FormationClosed : public mnWindow {
public:
    FormationClosed() { started = 1; }
    void update() override
    {
        if (sent == 0) {
            sent = 1;
            sendToParent(7);
        }
    }
    std::uint8_t sent = 0;
};

mnWindow* formationEditor(std::int32_t kind) { return slFormationEditorOpen(kind); }

}  // namespace

mnWindow* slFormationEditorOpen(int kind)
{
    // The editor needs its layout, which comes with the environment page's
    // package; a data set without it (or a match set-up the editor cannot
    // load) goes on to the match with the line-ups as they are.
    if (mnDataFind("formation") != nullptr)
        if (formDataManage* editor = formDataManageGet(std::uint16_t(kind)))
            return editor;
    std::fprintf(stderr, "exhibition: the formation editor cannot open; the line-ups stay as they are\n");
    return new (std::nothrow) FormationClosed();
}

void slStadiumInstall(mnSceneScreens& s)
{
    s.stadiumPage = &stadiumPage;
    s.environmentPage = &environmentPage;
    s.hasStadiumChoice = &hasStadiumChoice;
    s.formationEditor = &formationEditor;
}
