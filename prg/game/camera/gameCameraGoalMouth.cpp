// The replay camera's goal-mouth view: the goal-mouth camera reads the
// playback's ring of recorded frames, and every frame the replay camera
// takes its eye, aim, lens and tilt.
#include <cmath>

#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayFrame.h"
#include "zq/zqCameraStack.h"

namespace {

// The ball is over a goal line.
constexpr float kOverTheLine = 13493.0f;

// A null manager and an empty ring are treated alike, so callers answer 0 or false. eventFrame
// leans on this too, since it divides by the ring size.
bool ringUsable(const game::ReplayManager* r) { return r != nullptr && r->ringSize() > 0; }

}  // namespace

std::uint16_t gameCameraMouthPlayback::currentFrame() const
{
    return ringUsable(r_) ? static_cast<std::uint16_t>(r_->headIndex()) : 0;
}

std::uint16_t gameCameraMouthPlayback::firstFrame() const
{
    return ringUsable(r_) ? static_cast<std::uint16_t>(r_->startIndex()) : 0;
}

std::uint16_t gameCameraMouthPlayback::ringLength() const
{
    return ringUsable(r_) ? static_cast<std::uint16_t>(r_->ringSize()) : 0;
}

std::uint16_t gameCameraMouthPlayback::eventFrame() const
{
    if (!ringUsable(r_))
        return 0;
    const std::int32_t size = r_->ringSize();
    // The walk wraps at the ring size: size 10, start 8 and end 3 tries 8, 9, 0, 1, 2, 3. It stops
    // at the first frame over the line, or on the end index if none is. The counter k limits it to
    // one lap when the end index is never met.
    std::int32_t i = r_->startIndex() % size;
    for (std::int32_t k = 0; k < size; ++k) {
        if (marksEvent(static_cast<std::uint16_t>(i)) || i == r_->endIndex())
            break;
        i = (i + 1) % size;
    }
    return static_cast<std::uint16_t>(i);
}

// On false, x and z keep what the caller put in them, so callers set both before asking.
bool gameCameraMouthPlayback::ballAt(std::uint16_t frame, float* x, float* z) const
{
    if (!ringUsable(r_) || frame >= r_->ringSize())
        return false;
    const std::uint8_t* f = r_->frameAt(frame);
    if (f == nullptr || datmanReplayFrameEmpty(f))
        return false;
    const zqVec3 b = datmanReplayBallPosition(f);
    *x = b.x;
    *z = b.z;
    return true;
}

bool gameCameraMouthPlayback::marksEvent(std::uint16_t frame) const
{
    float x = 0.0f, z = 0.0f;
    return ballAt(frame, &x, &z) && std::fabs(x) >= kOverTheLine;
}

void gameCameraReplayGoalMouthFrame(gameCameraReplay* c)
{
    if (c == nullptr || c->goalMouth == nullptr)
        return;
    const gameCameraMouthPlayback replay(game::gameCurrentReplayManager());
    // The step comes before the reads below because it may rewrite mouthAim for this frame.
    gameCameraGoalMouthStep(c->goalMouth, replay, gameCameraView::current->subjectPosition(27));
    const gameCameraGoalMouth& m = *c->goalMouth;
    c->setPosition(m.mouthBase);
    c->lookAt(m.mouthAim);
    // A lens whose picture is 480 wide at the distance mouthTurn.
    c->setFov(2.0f * std::atan(480.0f / (2.0f * m.mouthTurn)));
    // mouthSpan is an angle in radians: gameCameraGoalMouthStart sets it to five degrees, signed
    // by the ball's side and direction.
    c->setRoll(m.mouthSpan);
    // Up is negative y, so this asks for an eye more than 3584 high that also looks clearly
    // downward.
    const bool high = m.mouthBase.y < -3584.0f && c->direction.y > 0.25f;
    gameCameraPostStadiumMask(high ? 15u : 0u, 1u);
    if (cameraStack* stack = cameraStackGet())
        stack->markStale();
}
