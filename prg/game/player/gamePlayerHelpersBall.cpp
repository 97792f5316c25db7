// Small player helpers around the ball and the other players: directions
// and distances from the ball, the contact point through an active body
// target, the kicking foot's aim, the speed target by distance, the
// holder's keeper test and the note of a hard special kick for replays.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

const float* ballPosition()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->getPosition() : nullptr;
}

gameReplayKickNote gKickNote;

bool inRange(std::int32_t m, std::int32_t lo, std::int32_t hi) { return m >= lo && m <= hi; }

}  // namespace

std::uint16_t gameBallAngleToPoint(float x, float z)
{
    const float* b = ballPosition();
    return b != nullptr ? plAngleBetween(b[0], b[2], x, z) : plAngleBetween(0.0f, 0.0f, x, z);
}

std::int32_t gameBallDistSqToPoint(std::int32_t x, std::int32_t z)
{
    const float* b = ballPosition();
    const float bx = b != nullptr ? b[0] : 0.0f;
    const float bz = b != nullptr ? b[2] : 0.0f;
    return gameSquaredDistanceInt(static_cast<float>(x), static_cast<float>(z), bx, bz);
}

gameReplayKickNote& gameReplayKickNoteRecord() { return gKickNote; }

namespace game {

std::uint16_t Player::angleToOtherDiff(Player* other)
{
    if (other == nullptr || other->st.slot >= kGameSlots)
        return 0;
    return plAngleDiff8(st.workWordC, st.angleTo[other->st.slot]);
}

bool Player::isHolderTeamKeeper()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return false;
    const std::uint8_t h = s->status.byte(MatchStatus::kHolderSlot);
    if (h < 1 || h > 22 || st.role != 0)
        return false;
    return st.slot == (h < 12 ? 1 : 12);
}

std::int32_t Player::speedForDistance(std::int32_t a, std::int32_t b)
{
    if (b > 2048)
        return st.workInt;  // the stored speed target
    if (b <= 512)
        return a;
    const std::int32_t full = 6400 - 12 * st.speedPenalty;
    return a > full ? a : full;
}

std::int32_t Player::noteSpecialKickSpeed()
{
    const Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (st.action < 128 || m == nullptr || m->ball == nullptr || s == nullptr)
        return 0;
    const std::int32_t speed = m->ball->speed;
    if (speed <= 16384)
        return 0;
    const std::int32_t base = s->status.byte(113) == 8 ? 37 : 27;
    std::int32_t c = base + (speed - 16384) / 1536;
    if (c > 40)
        c = 40;
    const std::int32_t k = plMotionId(anime);
    if (k == 568 || k == 754 || inRange(k, 768, 770) || inRange(k, 772, 777) || inRange(k, 1113, 1127) ||
        inRange(k, 1134, 1147) || k == 1212 || k == 1217 || k == 1222 || k == 1223 || k == 1226 || k == 1227 ||
        inRange(k, 1231, 1233))
        c = 70;
    gKickNote.flag = 1;
    gKickNote.value = static_cast<std::uint8_t>(c < 1 ? 1 : c);
    // The highlight store starts its attack watch with that weight.
    if (HighlightDataManager* h = gameHighlightStore(Manager::current()))
        h->setAttackTrigger(gKickNote.value);
    return 0;
}

std::int32_t Player::motionContactPointAt(std::int32_t motion, std::int32_t frame, std::uint16_t facing, std::int32_t mirror)
{
    motionContactPoint(motion, frame, facing, mirror);
    if (anime == nullptr)
        return 0;
    // An active body-part target of the channel takes the place of the
    // motion's own point.
    for (std::int32_t slot = 0; slot < 4; ++slot) {
        if (anime->getTargetWeight(slot) > 0.0f) {
            float out[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            anime->partTargetAt(slot, motion, mirror != 0, static_cast<float>(frame), out);
            if (MatchState* s = gameMatch())
                for (int i = 0; i < 3; ++i)
                    s->gameMotionContactPoint[i] = out[i];
            return 1;
        }
    }
    return 0;
}

std::uint16_t Player::aimFootAtBallFrame(std::int32_t i)
{
    if (anime == nullptr)
        return 0;
    setPartTargetAtBallPath(i, 0.0f, anime->f.mirror != 0 ? 2 : 3, st.wantDir);
    return 0;
}

}  // namespace game
