// The replay's reads of the match: characters, notifications, pads.
#include "prg/game/replay/gameReplayParts.h"

#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/task/sysActorMessage.h"

namespace game {

// Callers that hold a channel number pass it less one, because channel 0 is the ball.
Player* gameReplayCharacter(Manager* m, std::uint32_t e)
{
    if (m == nullptr)
        return nullptr;
    if (e < 22) {
        // Entry 13, for example, gives team 1 and line-up position 13 % 11 = 2.
        const TeamManager* t = m->teams[e < 11 ? 0 : 1];
        return t != nullptr ? gameTeamLineupTeamPlayerAt(t, e % 11) : nullptr;
    }
    const RefereeManager* r = m->referees;
    if (r == nullptr || e > 24)
        return nullptr;
    // The bound above leaves only 22 to 24 here, so the linesman index is 0 or 1.
    const Official* o = e == 22 ? static_cast<const Official*>(r->referee) : r->linesmen[e - 23];
    return o != nullptr ? o->body : nullptr;
}

void gameReplayNotify(std::uint32_t value)
{
    gameEventNotify n;
    n.kind = 22;
    n.payload.assign(4, 0);
    // Only the low byte of value travels and the other three stay zero: 300 would arrive as 44.
    n.payload[0] = static_cast<std::uint8_t>(value);
    gameMsgPostCopySized(n, 24);
}

// The stadium reads each command as its own request record: a bare message
// would have it read its operands from past the message's end.
void gameReplayPostPresentation(std::uint8_t presentation)
{
    // With no stadium target the request is dropped, not kept for later.
    if (gameCameraStadiumTarget == nullptr)
        return;
    stDrawFlagsRequest r;
    r.flags = presentation;
    zqNode::sendMessageEx(gameCameraStadiumTarget, true, r.code, &r);
}

void gameReplayPostObjectKinds(std::uint32_t flags, std::uint32_t show)
{
    if (gameCameraStadiumTarget == nullptr)
        return;
    stObjectKindsRequest r;
    r.flags = flags;
    r.show = show;
    zqNode::sendMessage(gameCameraStadiumTarget, r.code, &r);
}

float gameReplayPadAnalog(const sysPadController* pad)
{
    if (pad == nullptr || !pad->connected() || pad->stickCount() < 1)
        return 0.0f;
    return pad->stickX(0);
}

bool gameReplayPadsActive(Manager* m)
{
    if (m == nullptr || m->cursors == nullptr)
        return false;
    // One cursor on either controller is enough; cursors on other controllers do not count.
    for (const gameCursor& c : m->cursors->cursor)
        if (c.controller == 0 || c.controller == 1)
            return true;
    return false;
}

bool gameReplayFadeHoldsHead()
{
    const gameFadeTransitions* t = gameFadeTransitionsGet();
    if (t == nullptr)
        return false;
    const std::uint32_t id = t->currentId();
    // The id must be in range before the state is asked for by it; out of range, nothing holds the
    // head.
    if (id >= t->count())
        return false;
    const std::int32_t st = t->state(id);
    // An idle or held transition lets the head run whatever its progress, so this test comes
    // before the progress one.
    if (st == gameFadeTransitions::kHold || st == gameFadeTransitions::kIdle)
        return false;
    // Progress 0.3 holds the head; exactly 0.5 already lets it go.
    return t->progress() < 0.5f;
}

bool gameReplayRequireArchive(std::uint32_t slot, std::uint32_t index)
{
    // A recorded index outside the table names no archive.
    if (index >= anmArcMotionSetCount)
        return false;
    // The slot is passed on unchecked, so the caller must keep it within the animation archive
    // slots.
    return anmArcRequire(slot, anmArcMotionSet(index));
}

}  // namespace game
