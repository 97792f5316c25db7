#include "prg/select/slStadiumInstall.h"

#include <new>

#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnWindow.h"
#include "prg/select/slEnvSetting.h"
#include "prg/select/slStadiumEnv.h"
#include "prg/select/slStadiumSelect.h"
#include "zq/zqUnbuilt.h"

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
class FormationStandIn : public mnWindow {
public:
    FormationStandIn() { started = 1; }
    void update() override
    {
        if (sent == 0) {
            sent = 1;
            sendToParent(7);
        }
    }
    std::uint8_t sent = 0;
};

mnWindow* formationEditor(std::int32_t mode) { return slFormationEditorStandIn(mode); }

}  // namespace

mnWindow* slFormationEditorStandIn(int)
{
    // The formation editor comes with its own screens.
    KLV_UNBUILT();
    return new (std::nothrow) FormationStandIn();
}

void slStadiumInstall(mnSceneScreens& s)
{
    s.stadiumPage = &stadiumPage;
    s.environmentPage = &environmentPage;
    s.hasStadiumChoice = &hasStadiumChoice;
    s.formationEditor = &formationEditor;
}
