// What the highlight selection reads of the match, and the match's calls
// into it: the replay requests' candidates, the reset at a period's start,
// the choice of a kept clip by the cut-scenes, and the goalkeeper's saves
// that start the attack watch.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

HighlightFacts gameHighlightMatchFacts(Manager* m)
{
    HighlightFacts f;
    const MatchState* s = gameMatch();
    if (s != nullptr) {
        f.controlByte0 = static_cast<std::uint8_t>(s->clock.modeByte0);
        f.controlByte1 = static_cast<std::uint8_t>(s->clock.modeByte1);
        const MatchTimer& t = s->status.timer;
        f.period = t.period;
        f.clock = static_cast<std::int32_t>(gameMatchTimeFrames(t.period, s->status.settings.matchLength,
                                                                t.remainingFrames));
        f.clockFlag = t.stopped;
        f.clockStamp = gameClockStamp();
        f.frameCounter = static_cast<std::int32_t>(s->clock.stepCount);
        f.fps = s->clock.fps != 0 ? s->clock.fps : 60;
        f.frameFactor = s->clock.frameFactor;
        f.restartKind = s->restartKind;
        f.goalScorerSlot = s->goalScorer;
        f.goalSecondSlot = s->goalSecond;
    }
    f.lastKickKind = static_cast<std::uint8_t>(gameLastKickKind());
    if (m != nullptr) {
        f.phase = m->phase;
        for (int side = 0; side < 2; ++side) {
            const TeamManager* t = m->teams[side];
            if (t == nullptr)
                continue;
            f.goals[side] = t->scoreWord;
            f.sideBytes[side] = t->captain;
            for (std::uint32_t k = 0; k < 11; ++k)
                f.lineUp[side * 11 + k] = t->order[k];
        }
        if (f.goalScorerSlot >= 1 && f.goalScorerSlot <= 22)
            if (const Player* p = m->getPlayerRef(f.goalScorerSlot))
                f.goalSide = s != nullptr && s->ownGoalFlag != 0 ? static_cast<std::uint8_t>(p->st.side ^ 1)
                                                                  : p->st.side;
        if (m->ball != nullptr) {
            f.ball[0] = m->ball->pos[0];
            f.ball[1] = m->ball->pos[1];
            f.ball[2] = m->ball->pos[2];
            f.ballState = m->ball->state;
        }
        f.foulLength = gameReplayFoulLength(m);
    }
    gameHighlightStoppageFacts(m, &f);
    gameHighlightAiEventFacts(&f);
    return f;
}

void gameReplayOfferHighlight(Manager* m, std::int32_t type)
{
    if (HighlightDataManager* h = gameHighlightStore(m))
        h->offerForRequest(m, type);
}

void gameHighlightRecordIncident(Manager* m)
{
    if (HighlightDataManager* h = gameHighlightStore(m))
        h->offerIncidentFoul(m);
}

// A kept candidate's clip chosen by the cut-scenes for their replay: it
// becomes the current highlight and counts as replayed.
bool gameHighlightChooseClip(Manager* m, std::uint8_t index)
{
    HighlightDataManager* h = gameHighlightStore(m);
    if (h == nullptr || index >= kHighlightEntries)
        return false;
    HighlightCandidate& c = h->candidates[index];
    const std::int32_t clip = c.entry.mainClip;
    datmanReplayDataManager* store = datmanReplayManager();
    if (c.kind == 0 || store == nullptr || clip >= static_cast<std::int32_t>(kHighlightNoClip) ||
        !datmanReplayIsValid(&store->rings[clip]))
        return false;
    h->currentHighlight = index;
    c.usedForReplay = 1;
    return true;
}

}  // namespace game

// At a period's start: no candidate is pending and the quiet time after the
// last one is over.
void gameHighlightReset(game::Manager* m)
{
    game::HighlightDataManager* h = game::gameHighlightStore(m);
    if (h == nullptr)
        return;
    h->lastStamp = INT_MAX;
    for (game::HighlightCandidate& c : h->candidates) {
        c.entry.clear();
        c = game::HighlightCandidate{};
        c.entry.reset();
    }
}

// A keeper's save in one of his save actions marks the attack watch with a
// weight, weighed as any special kick: 27 (37 after a kick of code 8) and a
// point for each 1536 of ball speed above 0x4000, at most 40; 70 in the
// diving and flying motions.
void gameRecordSaveHighlight(game::Player* keeper)
{
    if (keeper != nullptr)
        keeper->noteSpecialKickSpeed();
}

// A save the keeper holds passes its weight on the same way; a ball he takes
// that was no save clears the mark.
void gameRecordKeeperSave(game::Player* keeper, float weight)
{
    game::HighlightDataManager* h = game::gameHighlightStore(game::Manager::current());
    if (h == nullptr || keeper == nullptr)
        return;
    const std::int32_t w = static_cast<std::int32_t>(weight);
    h->setAttackTrigger(static_cast<std::uint8_t>(w < 0 ? 0 : w > 255 ? 255 : w));
}

void gameReplayClearSaveFlag()
{
    if (game::HighlightDataManager* h = game::gameHighlightStore(game::Manager::current()))
        h->clearAttackTrigger();
}
