// A player who takes no part in play (action 255): he walks to his place
// off the pitch, stands or sits there, and runs on when his side calls him.
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Keeps a player at his place beside the pitch until his side calls him. The place is asked of the
// match's owner and passed on through st.targetX and st.targetZ, which the later distance, angle
// and placement steps read. initPosition puts him there at once and sets action 255; actOffPitch
// either hands him to another action or moves him toward the place, ending in initPosition when he
// is close.
constexpr std::int32_t kStandMotion = 447;
constexpr std::int32_t kSitMotionA = 1281;
constexpr std::int32_t kSitMotionB = 1282;
constexpr std::int32_t kLoopMotion = 1283;
constexpr std::int32_t kCutSceneMotions = 2230;

// Asks the match's owner for the player's place; answers the sit flag and
// leaves the place in the player's target.
std::uint8_t askPlace(game::Player& p)
{
    // The message starts out with the present target, so with no manager or owner the target stays
    // as it was.
    gamePlayerPlaceMsg msg;
    msg.teamIndex = static_cast<std::uint8_t>(p.teamIndexOfSlot());
    msg.attackDir = p.st.attackDir;
    msg.x = p.st.targetX;
    msg.z = p.st.targetZ;
    game::Manager* m = game::Manager::current();
    if (m != nullptr && m->owner != nullptr)
        zqNode::sendMessage(m->owner, msg.code, &msg);
    p.st.targetX = msg.x;
    p.st.targetZ = msg.z;
    return msg.sit;
}

bool standsOrSits(const gameAnime* c)
{
    return c != nullptr &&
           (c->f.motionId == kStandMotion || c->f.motionId == kSitMotionA || c->f.motionId == kSitMotionB);
}

}  // namespace

namespace game {

// Refreshes the target only; the sit flag is dropped.
void Player::requestOffPitchPlace() { askPlace(*this); }

void Player::initPosition()
{
    const std::uint8_t sit = askPlace(*this);
    const std::int32_t motion = sit != 0 ? (gameMatchRandom(100) < 50 ? kSitMotionA : kSitMotionB) : kStandMotion;
    if (anime != nullptr) {
        // Motions from 2230 up are left with different start arguments from the rest.
        const bool cut = anime->f.motionId >= kCutSceneMotions;
        anime->startMotionAt(motion, 0.0f, anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    }
    st.facing = 0x4000;
    st.speed = 0;
    // The position is copied from the target, so the request has to come first.
    requestOffPitchPlace();
    st.pos[0] = st.targetX;
    st.pos[1] = 0.0f;
    st.pos[2] = st.targetZ;
    st.pos[3] = 1.0f;
    st.subState = 0;
    setAction(255, 0);
}

void Player::actOffPitch()
{
    st.contactState = 3;
    bool called = inTeamMask();
    Manager* m = Manager::current();
    // In that manager state only the second side's keeper slot may come on.
    if (m != nullptr && m->controlMode() == 5 && st.slot != 12)
        called = false;
    if (anime != nullptr && anime->f.motionId == kLoopMotion) {
        stepMotion();
        // The animation player must itself be on the loop motion, not just the channel, before its
        // end counts.
        if (anime->player != nullptr && anime->player->currentId == kLoopMotion && anime->isFinished()) {
            const std::int32_t length = plMotionLength(anime);
            const std::int32_t loop = plMotionLoopStart(anime);
            // The restart point is in ten-thousandths of the length: loop start 50 of 200 gives
            // 2500. A zero length restarts at 0 instead of dividing by it.
            plMotionPlayAt(anime, kLoopMotion, length > 0 ? loop * 10000 / length : 0);
            anime->setBlend(4, 2);
        }
    }
    if (called) {
        if (st.role != 0) {
            setAction(7, 0);
            return;
        }
        // With role 0 he heads for the end opposite to his attack direction: attackDir 1 gives x
        // -13337, which is 73 inside the goal line used by checkGoalLineCross. The wait position
        // keeps the same point as 16-bit integers.
        st.targetX = static_cast<float>(st.attackDir * -13337);
        st.targetZ = static_cast<float>(gameMatchRandom(256));
        st.waitX = static_cast<std::int16_t>(static_cast<std::int32_t>(st.targetX));
        st.waitZ = static_cast<std::int16_t>(static_cast<std::int32_t>(st.targetZ));
        st.workByteA = 0;
        setAction(gameIsPlayOn() ? 130 : 163, 0);
        return;
    }
    // Asked anew on each update, so he follows a place that changes.
    requestOffPitchPlace();
    const std::int32_t d = distToPointInt(st.targetX, st.targetZ);
    // A player at his place in any other motion, kLoopMotion included, goes on to initPosition
    // below.
    if (standsOrSits(anime) && d == 0)
        return;
    const std::uint16_t a = angleToPoint(st.targetX, st.targetZ);
    if (d < 64) {
        initPosition();
        return;
    }
    // integrateMotion divides speed by this same scale, so s is the speed that would cover the
    // whole distance in one step.
    const float speedScale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
    const auto s = static_cast<std::int32_t>(static_cast<float>(d) * speedScale);
    // From 64 to 384 units steerRun takes over, given the reverse of the bearing as well; the cast
    // wraps it, so 0xC000 becomes 0x4000.
    if (d > 384)
        updateLocomotion(a, a, s, d);
    else
        steerRun(a, static_cast<std::uint16_t>(a + 0x8000), s, d);
}

}  // namespace game
