// The camera manager's reactions to the match: kicks, saves, blocks and a
// restart's ball put at rest tell it how slowly the broadcast camera is to
// follow and how long it is to hold still. Each goes to the one manager of
// the match; a match without one (or a test without a match) ignores them.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

namespace {

// The follow lag a shot leaves the camera with: the slow follow the match
// also gives the camera when a keeper takes the ball or a tackle pokes it
// away (the default lag is 20 frames).
constexpr float kShotFollowLag = 60.0f;

}  // namespace

void gameCameraFollowLag(float lag)
{
    if (gameCameraManager* c = gameCameraManager::get())
        c->setFollowLag(lag);
}

void gameCameraHoldFrames(std::int32_t frames)
{
    if (gameCameraManager* c = gameCameraManager::get())
        c->setHoldFrames(frames);
}

void gameCameraShotReaction(std::int32_t frames)
{
    gameCameraFollowLag(kShotFollowLag);
    gameCameraHoldFrames(frames);
}

// A block or a kick's effect: the camera holds for the frames given.
void gameCameraRequestEffect(std::int32_t steps) { gameCameraHoldFrames(steps); }

// The keeper's save: the hold count (the follow lag goes separately).
void gameCameraSaveReaction(std::int32_t frames) { gameCameraHoldFrames(frames); }

// A restart's ball put at rest behind its taker: 0x8000 holds the camera
// for the whole set-up (a change of camera clears it).
void gameCameraReadyWord(std::uint32_t value) { gameCameraHoldFrames(static_cast<std::int32_t>(value)); }
