// The replay's head coaches: per side a figure of the head coach's kind
// standing at his bench in the holding stance, and the kit-coloured prop
// beside him. The replay makes its own when the display shows the head
// coaches and the sides wear their own kits; they are made after the
// channels, count in the channels' readiness, are placed when the replay
// sets up, are posed with every played frame and go with the channels.
//
// Either may be missing (no animation layer, no graphics models, a prop
// that cannot be made): the replay then plays without it.
#include <cstring>
#include <new>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/mdlPropKit.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/camera/gameMatchHelpers.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameAnime/gameAnimeCharacters.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "zq/zqNode.h"

namespace game {

namespace {

// The coach faces the pitch from his bench.
constexpr std::uint16_t kBenchFacing = 0x4000;

const std::uint8_t* teamRecord(int side)
{
    const datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr || (side != 0 && side != 1))
        return nullptr;
    return store->record + kReplaySnapshotTeams + kReplaySnapshotTeamSize * static_cast<std::uint32_t>(side);
}

// The figure: the head coach's human model on a channel of its own, in the
// looks of the side's record (the database's default while the record
// carries none), holding his stance.
gameAnime* makeFigure(const std::uint8_t* team)
{
    if (anmManager::peek() == nullptr)
        return nullptr;
    gameAnime* a = gameAnimeCharacterNew(gameCharacterKind::HeadCoach);
    if (a == nullptr)
        return nullptr;
    const std::uint8_t* looks = nullptr;
    if (team != nullptr) {
        static const std::uint8_t kNone[kReplayLooksSize] = {};
        if (std::memcmp(team + kReplayTeamCoachLooks, kNone, kReplayLooksSize) != 0)
            looks = team + kReplayTeamCoachLooks;
    }
    gameAnimeDressCharacter(a, gameCharacterKind::HeadCoach, looks);
    a->startMotionHold(team != nullptr ? team[kReplayTeamCoachModel] : 0, looks);
    a->allowBind();
    return a;
}

// A question to the stadium; false when unanswered (no stadium). The
// match's owner hands these on to the same draw-request actor: asked here
// straight away, the answer is the one the stadium gives, without sending
// a stadium record up an owner chain that may not know it.
template <class Request>
bool askStadium(Request& q)
{
    sysActor* router = dsRouterGet();
    if (router == nullptr)
        return false;
    q.answer = 0;
    zqNode::sendMessageEx(router, true, q.code, &q);
    return q.answer != 0;
}

}  // namespace

void gameReplayBuildCoaches(ReplayManager* r)
{
    if (r == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t* team = teamRecord(side);
        if (r->coachCharacters[side] == nullptr) {
            r->coachCharacters[side] = makeFigure(team);
            r->coachBound[side] = 0;
        }
        // The prop wears a kit that the shared appearance loads compose:
        // without them (a run without graphics) it would never load.
        if (r->coachModels[side] == nullptr && plManager::peek() != nullptr) {
            gameTeamProp* prop = gameTeamPropMake(static_cast<std::uint8_t>(side));
            if (prop != nullptr && team != nullptr) {
                std::int32_t id = 0;
                std::memcpy(&id, team, sizeof id);
                prop->word = static_cast<std::uint32_t>(id);
                prop->bytes[0] = team[kReplayTeamKit];
                prop->bytes[1] = team[kReplayTeamKit + 1];
            }
            r->coachModels[side] = prop;
        }
    }
}

void gameReplayCoachesLoad(ReplayManager* r)
{
    if (r == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        // The figure's archive user was counted when it was allowed to bind.
        if (gameAnime* a = r->coachCharacters[side]; a != nullptr && r->coachBound[side] == 0) {
            if (auto* human = dynamic_cast<mdlHumanBase*>(a->model))
                mdlResetAll(human);
            r->coachBound[side] = 1;
        }
        if (gameTeamProp* prop = r->coachModels[side])
            prop->requestFiles();
    }
}

bool gameReplayCoachesReady(ReplayManager* r)
{
    if (r == nullptr)
        return true;
    for (int side = 0; side < 2; ++side) {
        if (const gameAnime* a = r->coachCharacters[side]; a != nullptr && (r->coachBound[side] == 0 || !a->isReady()))
            return false;
        if (gameTeamProp* prop = r->coachModels[side]; prop != nullptr && !prop->isReady())
            return false;
    }
    return true;
}

void gameReplayCoachSetup(ReplayManager* r)
{
    if (r == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        if (gameTeamProp* prop = r->coachModels[side]) {
            stPointCountRequest count;
            count.selector = side;
            if (askStadium(count)) {
                prop->setCount(static_cast<std::int8_t>(count.count));
                stPointRequest place;
                place.selector = side;
                place.index = prop->countValue();
                if (askStadium(place)) {
                    prop->values[0] = place.point[0];
                    prop->values[1] = place.point[2];
                }
            }
            prop->build();
            // Shown as the match's team-side prop is while the display
            // shows the head coaches, which is when the replay makes it.
            prop->setShown(true);
            if (mdlPropKit* kit = gameTeamPropKitOf(prop)) {
                mdlSelectVariant(kit, 0);
                if (kit->animTime == 0.0f)
                    kit->animTime = 1.0f / 60.0f;
            }
        }
        if (gameAnime* a = r->coachCharacters[side]) {
            stPointRequest bench;
            bench.selector = side;
            bench.index = -1;
            if (askStadium(bench) && a->model != nullptr) {
                a->setPosition(bench.point[0] * 256.0f, bench.point[1] * -256.0f, bench.point[2] * 256.0f);
                a->setAngle(kBenchFacing);
                a->f.visible = 1;
            }
        }
    }
}

void gameReplayCoachesFrame(ReplayManager* r)
{
    if (r == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        gameAnime* a = r->coachCharacters[side];
        if (a != nullptr && r->coachBound[side] != 0 && a->isReady() && a->model != nullptr) {
            // Evaluated here and now, as the players are, apart from the
            // updater's queue, where live characters may wait.
            a->syncPlayer();
            a->model->visible = a->f.visible;
            if (a->player != nullptr) {
                a->player->poseChanged = 1;
                a->player->evaluateNow(false);
            }
        }
        // The prop at its place on the ground (metres, as the stadium gave
        // it).
        if (gameTeamProp* prop = r->coachModels[side])
            if (mdlPropKit* kit = gameTeamPropKitOf(prop)) {
                kit->position[0] = prop->values[0];
                kit->position[2] = prop->values[1];
                mdlPropApplyTransform(kit, kit->isActive);
            }
    }
}

bool gameReplayReleaseCoaches(ReplayManager* r)
{
    if (r == nullptr)
        return true;
    bool all = true;
    for (int side = 0; side < 2; ++side) {
        if (gameAnime*& a = r->coachCharacters[side]; a != nullptr) {
            if (a->release()) {
                delete a;
                a = nullptr;
                r->coachBound[side] = 0;
            } else {
                all = false;
            }
        }
        if (gameTeamProp*& prop = r->coachModels[side]; prop != nullptr) {
            if (prop->release()) {
                delete prop;
                prop = nullptr;
            } else {
                all = false;
            }
        }
    }
    return all;
}

void gameReplayDropCoaches(ReplayManager* r)
{
    if (r == nullptr || gameReplayReleaseCoaches(r))
        return;
    // What could not let go yet goes with the replay manager all the same.
    for (gameAnime*& a : r->coachCharacters) {
        delete a;
        a = nullptr;
    }
    for (gameTeamProp*& prop : r->coachModels) {
        delete prop;
        prop = nullptr;
    }
}

}  // namespace game
