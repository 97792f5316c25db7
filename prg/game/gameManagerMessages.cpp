// The match manager's notes from the listener registry and the refreshes
// the screens ask for after a menu or a change of options.
#include <cstring>
#include <vector>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

namespace game {

namespace {

// Kind 33 carries a squad player's match data: the side, his squad index,
// two spare bytes and the first 56 bytes of his personal part (the injury
// record and the match data behind it).
constexpr std::uint32_t kMatchDataBytes = 56;
constexpr std::size_t kMatchDataPayload = 4 + kMatchDataBytes;
// The set-piece record's byte that holds the kick's partner back.
constexpr std::uint32_t kPartnerHold = 32;

void sendForced(Manager* m, std::int32_t code)
{
    sysActorMessage msg;
    msg.code = code;
    msg.force = 1;
    zqNode::sendMessageEx(m, true, code, &msg);
}

}  // namespace

void Manager::eventNote(const gameEventNotify& note)
{
    if (note.kind == 28) {
        if (setPieceRecord != nullptr && setPieceRecord->size() > kPartnerHold) {
            std::vector<std::uint8_t> image(setPieceRecord->size());
            setPieceRecord->save(image.data());
            image[kPartnerHold] = 1;
            setPieceRecord->load(static_cast<std::uint32_t>(image.size()), image.data());
        }
        gameClearPenaltyArea(this);
        return;
    }
    if (note.kind != 33)
        return;
    // A note may come from a peer: a short payload, a side other than 0 or 1
    // or a squad index past the squad changes nothing.
    if (note.payload.size() < kMatchDataPayload)
        return;
    const std::uint8_t side = note.payload[0];
    const std::uint8_t index = note.payload[1];
    if (side > 1 || index >= kGameSquadSize || teams[side] == nullptr)
        return;
    SquadEntry& entry = teams[side]->squad[index];
    for (std::uint32_t i = 0; i < kMatchDataBytes; ++i)
        entry.setByte(SquadEntry::kPlayerRecord + i, note.payload[4 + i]);
    gameUpdateInjuryDisplay(teams[side], index);
}

void Manager::refresh(sysActorMessage* message)
{
    if (camera != nullptr && message != nullptr)
        gameCameraForward(this, message);
    sendForced(this, gameMsg::kStepDone);
    if (camera != nullptr) {
        sysActorMessage step;
        step.code = gameMsg::kCameraStep;
        step.force = 1;
        gameCameraForward(this, &step);
    }
    gameDisplaySceneUpdate();
    gameAnimeUpdaterFlush();
    sendForced(this, gameMsg::kFrameDone);
    publishMatchInfo();
}

void Manager::refreshAfterMenu(bool reseat)
{
    if (reseat && cursors != nullptr)
        cursors->reseat();
    // The camera step of a stoppage: unless the restart code moved the
    // camera to another mode, the step messages go out again.
    if (state.status.byte(MatchStatus::kStoppageActive) == 1 && !gameRestartCameraStep(this)) {
        sendForced(this, gameMsg::kStepDone);
        gameDisplaySceneUpdate();
    }
    gameAnimeUpdaterFlush();
    sendForced(this, gameMsg::kFrameDone);
    publishMatchInfo();
    if (phase == 7 && state.restartType == kRestartFreeKick)
        gameNotifyFreeKick();
}

}  // namespace game

void gameSendTeamData(game::Manager* m, std::int32_t a, std::int32_t b, sysActor* target)
{
    if (m == nullptr)
        return;
    gameTeamDataMsg msg;
    msg.code = gameMsg::kTeamData;
    msg.values[0] = a;
    msg.values[1] = b;
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (int i = 0; i < kGameSquadSize; ++i)
            msg.players[side][i] = gameTeamFieldByte(t->squad[i]);
        game::gameTeamRefreshAvailability(t);
    }
    if (target == nullptr)
        return;
    msg.force = 1;
    zqNode::sendMessageEx(target, true, msg.code, &msg);
    if (target->owner != nullptr) {
        msg.force = 0;
        zqNode::sendMessage(target->owner, msg.code, &msg);
    }
}
