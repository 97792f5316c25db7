// Placeholders of the cursor and controller work that later issues build.
#include "prg/game/cursor/gameCursor.h"

#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t CursorManager::pausingCursor() const
{
    KLV_UNBUILT();
    return -1;
}

void CursorManager::update() { KLV_UNBUILT(); }
void CursorManager::reseat() { KLV_UNBUILT(); }

}  // namespace game

// The restart actions own the wait count.
void gameRestartWaitRaise() { KLV_UNBUILT(); }

// The referee's foul record belongs to the referee work.
std::uint8_t gameRefereeFoulCursor()
{
    KLV_UNBUILT();
    return 0;
}

bool gameNetMayChangeCursor(std::int32_t)
{
    KLV_UNBUILT();
    return false;
}
void gameNetPostCursorSync(std::int32_t, std::int32_t) { KLV_UNBUILT(); }
bool gameNetIsLocalTaker()
{
    KLV_UNBUILT();
    return false;
}

// The set-piece record belongs to the restart set-up.
bool gameRestartTwoManFreeKick()
{
    KLV_UNBUILT();
    return false;
}
