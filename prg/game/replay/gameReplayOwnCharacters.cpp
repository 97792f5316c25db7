// The replay's own characters: the ball, the players and the officials made
// anew from the store's match snapshot when a replay loads its channels
// one by one. They are drawn while the live ones are hidden (the match
// hides its characters when the replay begins), and the live ones are not
// touched: the match goes on after the replay exactly as it stood.
//
// A player is made the way the match makes its own (Player::createAnime):
// a player channel dressed by the model request his snapshot record gives
// (the looks, the shirt name, the outfit, the side's team and kit), then
// bound. An official is made the way the referee manager makes his
// (Official::setUpBody): the channel dressed in his looks, then given the
// judge figure of the costume variant.
#include <new>

#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameAnime/gameAnimeJudge.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// Display option bit of both option words that shows the linesmen.
constexpr std::uint32_t kLinesmenShown = 0x10000000u;

const std::uint8_t* snapshot()
{
    const datmanReplayDataManager* store = datmanReplayManager();
    return store != nullptr ? store->record : nullptr;
}

// A new channel of a character, bound as the match binds its own. Without
// the animation layer (no motions to play) there is no character to make:
// the channel keeps only its places.
gameAnime* newCharacter(const gameAnimeRequest* request)
{
    if (anmManager::peek() == nullptr)
        return nullptr;
    gameAnime* a = gameAnimeChannelNew(request);
    if (a == nullptr)
        return nullptr;
    gameAnimeApplyRequest(a, request);
    if (a->player == nullptr)
        a->bindPlayer();
    a->allowBind();
    return a;
}

}  // namespace

ReplayPlayerChannel* ReplayPlayerChannel::own(std::int32_t channelIndex)
{
    auto* c = new (std::nothrow) ReplayPlayerChannel(channelIndex, nullptr);
    if (c != nullptr)
        c->owned = true;
    return c;
}

ReplayOfficialChannel* ReplayOfficialChannel::own(std::int32_t channelIndex)
{
    auto* c = new (std::nothrow) ReplayOfficialChannel(channelIndex, nullptr);
    if (c != nullptr)
        c->owned = true;
    return c;
}

// A player without a record (a place the line-up left empty) is made in
// the default looks; he is absent from every frame and never shown.
void ReplayPlayerChannel::makeOwn()
{
    gameAnimeRequest request;
    const bool recorded =
        gameReplaySnapshotRequest(snapshot(), static_cast<std::uint32_t>(entry + 1), &request, shirtName);
    anime = newCharacter(recorded ? &request : nullptr);
}

void ReplayOfficialChannel::makeOwn()
{
    gameAnimeRequest request;
    const std::uint8_t* h = snapshot();
    const bool recorded = gameReplaySnapshotRequest(h, static_cast<std::uint32_t>(entry + 1), &request, nullptr);
    anime = newCharacter(recorded ? &request : nullptr);
    if (anime != nullptr)
        gameAnimeNewJudgeModel(anime, recorded ? request.appearance : nullptr,
                               h != nullptr ? h[kReplaySnapshotOfficialsByte] : 0);
}

ReplayBallChannel::ReplayBallChannel(std::int32_t ballKind, bool withModel)
    : owned(true), wantsModel(withModel), kind(ballKind)
{
}

ReplayBallChannel::~ReplayBallChannel()
{
    if (owned)
        BallModel::release(model);
}

bool gameReplayRebuildCharacters(ReplayManager* r)
{
    if (r == nullptr)
        return false;
    const std::uint8_t* h = snapshot();
    const bool linesmen =
        (gameDisplayFlagWord(0) & kLinesmenShown) != 0 && (gameDisplayFlagWord(1) & kLinesmenShown) != 0;
    // A ball is drawn in the replay when the match draws its own.
    const Manager* m = Manager::current();
    const bool ballModel = m != nullptr && m->ball != nullptr && m->ball->model != nullptr;
    for (std::int32_t c = r->loadStep; c < kReplayChannels; ++c) {
        // Each channel waits for the one before it.
        if (c >= 1 && r->channels[c - 1] != nullptr && !r->channels[c - 1]->isReady()) {
            r->loadStep = static_cast<std::uint8_t>(c);
            return true;
        }
        if (r->channels[c] != nullptr)
            continue;
        if (c == 0)
            r->channels[0] =
                new (std::nothrow) ReplayBallChannel(h != nullptr ? h[kReplaySnapshotBallKind] : 0, ballModel);
        else if (c <= 22)
            r->channels[c] = ReplayPlayerChannel::own(c);
        else if (c == 23 || linesmen)
            r->channels[c] = ReplayOfficialChannel::own(c);
    }
    // The head coaches come when the display shows them and the sides are
    // in their own kits.
    constexpr std::uint32_t kCoachesShown = 0x8000000u;
    if ((gameDisplayFlagWord(0) & kCoachesShown) != 0 && (gameDisplayFlagWord(1) & kCoachesShown) != 0 &&
        h != nullptr && (h[kReplaySnapshotRate] & 0x7F) != 0)
        gameReplayBuildCoaches(r);
    // The live characters are kept as the match left them.
    for (std::int32_t c = 1; c < kReplayChannels && m != nullptr; ++c) {
        if (r->liveKept[c] != nullptr)
            continue;
        Player* p = gameReplayCharacter(const_cast<Manager*>(m), static_cast<std::uint32_t>(c - 1));
        if (p != nullptr && p->anime != nullptr)
            r->liveKept[c] = new (std::nothrow) ReplayPlayerChannel(c, p->anime);
    }
    r->loadStep = 0;
    return false;
}

}  // namespace game
