// The director camera sequences of the cut-scenes: the event scripts of a
// cut-scene kind and the helpers through which the cut-scenes switch the
// camera manager.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/utility/sysRandom.h"

namespace gameCameraDirector {

namespace {
// Stays within 0 to 5, and is carried through a retry capture by the accessors below.
std::int32_t g_lastVariant = 0;
}  // namespace

// Returns the first id of six consecutive scripts, or -1 when the kind has none. A new base needs
// five more ids free after it, since startEventScript() adds 0 to 5.
std::int32_t eventScriptBase(std::int32_t kind, std::int32_t focusMotion)
{
    switch (kind) {
    case 8: case 10: case 25: case 74: case 82: case 106: return 4096;
    case 9: case 40: case 41: case 68: case 84: case 105: return 4102;
    case 21: case 31: case 63: case 66: case 75: case 92: case 94: case 104:
        return focusMotion == 1866 ? 4144 : 4156;
    case 59: case 62: case 87: case 88: case 90: case 98: case 103: case 113:
        return focusMotion == 1866 ? 4150 : 4162;
    case 77: return 4012;
    case 78: return 4000;
    case 79: return 4006;
    case 80: return 4018;
    case 109: return 4060;
    case 110: return 4054;
    case 111: return 4048;
    case 112: return 4078;
    case 114: return 4084;
    case 115: return 4066;
    case 116: return 4072;
    default: return -1;
    }
}

// Answers 1 when the kind has scripts and 0 when not. With `start` false it is a pure query and
// changes neither the inputs nor the last variant.
std::int32_t startEventScript(std::uint8_t subject, bool start, std::int32_t kind, std::int32_t focusMotion)
{
    const std::int32_t base = eventScriptBase(kind, focusMotion);
    if (base < 0)
        return 0;
    if (!start)
        return 1;
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    // The inputs are filled in before runScriptId() is called.
    in.startFlags = 256;
    in.subjects[2] = kNoSubject;
    in.subjects[1] = subject;
    // Never the variant played last.
    const std::uint32_t r = sysRandomNext(sysRandomGenerator(0));
    // The offset from the last variant is 1 to 5, so modulo 6 can't return to it. With last 4 and
    // r % 5 = 3, the sum 8 gives variant 2.
    const std::int32_t v = static_cast<std::int32_t>((r % 5u + static_cast<std::uint32_t>(g_lastVariant) + 1u) % 6u);
    g_lastVariant = v;
    gameCameraScript::runScriptId(base + v);
    return 1;
}

std::int32_t lastEventVariant() { return g_lastVariant; }
// Stores the value unchecked; the retry load tests the range before calling.
void setLastEventVariant(std::int32_t v) { g_lastVariant = v; }

void keepMode22()
{
    gameCameraManager* m = gameCameraManager::get();
    // setMode() is called only on a real change, so this can be called repeatedly.
    if (m != nullptr && m->getMode() != 22)
        m->setMode(22);
}

void releaseForCutscene()
{
    // The current view is used without a null test, so one must exist here, whereas a missing
    // manager is tolerated.
    gameCameraView::current->reset();
    poolFlush();
    gameCameraManager* m = gameCameraManager::get();
    if (m != nullptr && m->getMode() != 1)
        m->setMode(1);
}

}  // namespace gameCameraDirector
