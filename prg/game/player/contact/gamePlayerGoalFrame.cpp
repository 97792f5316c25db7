// The goals are solid: a player running at a post bumps it, one running
// into the net plays the run into the net, and anyone else who has moved
// into the frame is put back where he was before this frame's step.
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Goal geometry (1/256 m).
constexpr float kGoalLine = 13465.0f;
// In this frame's numbers, |z| of 939 is the inner edge of a post and 951 the plane of the side
// net. Both are measured from the middle of the pitch, so sign(z) picks the post.
constexpr float kPostZ = 939.0f;
constexpr float kPostOuterZ = 951.0f;
// 470 units, about 1.84 m, behind kGoalLine.
constexpr float kNetBackX = 13935.0f;
// The post point a bump aims at, just in front of the line.
constexpr float kPostBumpX = 13441.0f;

constexpr std::int32_t kPostBumpMotion = 459;
constexpr std::int32_t kNetRunMotion = 860;

// Zero counts as positive, so a player exactly on a middle line still gets a definite end and
// post, and the products below never collapse to 0.
float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Gives 256 at 60 updates a second and 128 at 30, so a motionSpeed worked out from distances
// follows the update rate.
float speedScale() { return 256.0f * static_cast<float>(gameFps()) / 60.0f; }

// The direction of the player's end of the pitch: 0 toward +x, half a
// turn toward -x.
std::uint16_t endDirection(float x, bool strict) { return (strict ? x > 0.0f : x >= 0.0f) ? 0 : 32768; }

std::uint16_t bodyAngle(const Player& p) { return p.anime != nullptr ? p.anime->getBodyAngle() : p.st.facing; }

// Without a match state nobody is in possession.
bool inPossession(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballControllerId == p.st.playerId;
}

// The number of updates the whole of a motion plays at the present rate.
std::int32_t motionUpdates(std::int32_t motion)
{
    return plMotionFrameCount(anmArcEntryFrames(static_cast<std::uint32_t>(motion)), gameFrameFactor());
}

float dist2(float ax, float az, float bx, float bz)
{
    const float dx = ax - bx, dz = az - bz;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Any one of four grounds is enough: a free run, action 251 or 16 past its key frame, or the
// manager's hook. A standing player is refused before all of them, the hook included.
bool Player::mayRunIntoNet()
{
    if (st.speed == 0)
        return false;
    // Action 24 is the one avoidGoalFrame() writes for the net run, so a player already in that
    // run passes although he is locked.
    if (!inPossession(*this) && plAngleDiff8(st.facing, st.moveDir) <= 48 &&
        (!isLocked() || st.action == 24 || st.action == 71))
        return true;
    const std::int32_t frame = plMotionFrame(anime);
    if (st.action == 251) {
        const std::int32_t k = plMotionKey(anime);
        // Here a key of 0 still passes from frame 1 on, while action 16 below needs a key other
        // than 0 but accepts the key frame itself.
        if (frame > k)
            return true;
    }
    if (st.action == 16) {
        const std::int32_t k = plMotionKey(anime);
        if (k != 0 && frame >= k)
            return true;
    }
    // The manager's run-into-net hook: 1 lets him, anything else has no say.
    const Manager* m = Manager::current();
    return m != nullptr && const_cast<Manager*>(m)->goalLineOutOverride() == 1;
}

// True means the post has dealt with him this frame, and avoidGoalFrame() then does nothing more,
// even if no bump motion was started.
bool Player::postBumpTest()
{
    if (inPossession(*this))
        return false;
    const float* pos = getPositionRef();
    if (plAngleDiff8(bodyAngle(*this), endDirection(pos[0], false)) > 96)
        return false;
    if (st.action == 2 || st.action == 11)
        return false;
    if (plAngleDiff8(st.facing, st.moveDir) > 40 || st.speed == 0)
        return false;
    const float ahead = static_cast<float>(gameScaleFrames(4));
    const float px = pos[0] + ahead * st.vel[0], pz = pos[2] + ahead * st.vel[2];
    // 65536 is 256 squared, so the point he reaches in four scaled frames must lie within 1 m of
    // the bump point. The post is picked from where he stands now, not from the projected point.
    if (gameSquaredDistanceInt(px, pz, sign(pos[0]) * kPostBumpX, sign(pos[2]) * kPostOuterZ) > 65536)
        return false;
    return startPostBump();
}

bool Player::startPostBump()
{
    if (st.speed == 0 || isLocked())
        return false;
    const std::int32_t kind = plMotionContactKind(anime);
    if (kind == 5 || kind == 6)
        return false;
    const float* pos = getPositionRef();
    const float postX = sign(pos[0]) * kPostBumpX, postZ = sign(pos[2]) * kPostOuterZ;
    const std::uint16_t toPost = plAngleBetween(pos[0], pos[2], postX, postZ);
    // Only refused when both his movement and his body point more than 16 away from the post; one
    // of them aimed at it is enough.
    if (plAngleDiff8(toPost, st.moveDir) > 16 && plAngleDiff8(toPost, bodyAngle(*this)) > 16)
        return false;
    // From here the post is his: a bump starts if he is fast enough, and
    // either way he is not also pushed back this frame.
    const std::int32_t K = motionUpdates(kPostBumpMotion);
    const std::int32_t L = anmArcEntryFrames(static_cast<std::uint32_t>(kPostBumpMotion));
    bool m = false;
    // Picks the mirrored side. Between the posts the sign of z decides, outside them whether he
    // moves toward the halfway line; the comparison after that swaps the sides at the -x end. At x
    // = 13400, z = 900, m goes from true to false; at x = -13400 it stays true.
    if (std::fabs(pos[2]) < kPostZ) {
        m = pos[2] >= 0.0f;
    } else {
        const std::uint16_t toMiddle = plAngleBetween(pos[0], pos[2], 0.0f, pos[2]);
        m = (pos[2] < 0.0f) == (plAngleDiff8(toMiddle, st.moveDir) < 120);
    }
    m = m == (pos[0] < 0.0f);
    // The division comes first and truncates: L = 50 and K = 25 give 655 * 25 = 16375. An empty
    // motion gives no offset instead of a division by zero.
    const std::int32_t offset = L > 0 ? (32760 / L) * K : 0;
    const std::uint16_t t = static_cast<std::uint16_t>(m ? toPost - offset : toPost + offset);
    // The result is read back from the match state's gameMotionContactPoint below, so no other
    // contact point query may come in between.
    motionContactPoint(kPostBumpMotion, 0, t, m ? 1 : 0);
    const MatchState* s = gameMatch();
    // The motion is entered at frame 12, and K - 12 is both the blend length and a divisor below,
    // so it has to stay positive.
    if (s == nullptr || anime == nullptr || K <= 12)
        return true;
    const float cx = s->gameMotionContactPoint[0], cz = s->gameMotionContactPoint[2];
    const std::int32_t w = plMotionDistance(kPostBumpMotion, 12.0f, K, gameFrameFactor());
    if (w <= 0)
        return true;
    const auto d = static_cast<std::int32_t>(dist2(cx, cz, postX, postZ));
    // The speed at which the motion's own travel w covers the distance d to the post. At 60
    // updates a second, d = 64 and w = 1024 give 4096, and he must be running faster than that for
    // the bump to start.
    const auto B = static_cast<std::int32_t>(static_cast<float>(d) * speedScale() * 256.0f / static_cast<float>(w));
    if (B >= st.speed)
        return true;
    anime->setMotionAt(kPostBumpMotion, 12.0f);
    anime->setBlend(K - 12, 2);
    st.motionSpeed = B;
    st.moveDir = plAngleBetween(cx, cz, postX, postZ);
    st.wantDir = t;
    anime->f.mirror = m ? 1 : 0;
    const float rate = anime->f.frameStep != 0.0f ? gameFrameFactor() / anime->f.frameStep : 1.0f;
    // The 16-bit wrap picks the short way round: from facing 65000 to t = 1000 the turn is +1536,
    // not -64000.
    const auto turn = static_cast<std::int16_t>(static_cast<std::uint16_t>(t - st.facing));
    st.turnRate = static_cast<std::int16_t>(static_cast<float>(turn / (K - 12)) / (rate != 0.0f ? rate : 1.0f));
    plact::writeAction(*this, 16, 64);
    postSyncEvent(2);
    return true;
}

// Works in stages: the post bump, a cheap band test on x, a probe point, the choice of side net
// (mode 1) or back net (mode 2), then either the net run or the step back. Each early return
// leaves the player's movement untouched.
void Player::avoidGoalFrame()
{
    if (postBumpTest())
        return;
    const float* pos = getPositionRef();
    const auto ax = static_cast<std::int32_t>(std::fabs(pos[0]));
    // The band runs from 128 units in front of the goal line to 128 behind the back of the net.
    if (ax < 13337 || ax > 14063)
        return;
    const std::int32_t n = motionUpdates(kNetRunMotion);
    // The run is entered at frame 18, so h is what remains of it; the probe and the contact point
    // below both use this h.
    const std::int32_t h = n - 18;
    const float sx = sign(pos[0]), sz = sign(pos[2]);

    // The probe: where his run takes him by the end of the net run, or the
    // body point of a locked player that is nearest to meeting the frame.
    float px = pos[0], pz = pos[2];
    if (!isLocked()) {
        px = pos[0] + static_cast<float>(h) * st.vel[0] + static_cast<float>(gameAngleX(st.moveDir, 64));
        pz = pos[2] + static_cast<float>(h) * st.vel[2] + static_cast<float>(gameAngleZ(st.moveDir, 64));
    } else if (anime != nullptr) {
        static const std::int32_t kPoints[] = {16, 15, 14, 3, 0, 18, 17, 5, 4};
        // A body part counts only when it is past the goal line and less than 40 units from the
        // net. If none qualifies, the probe stays at the player's own position.
        std::int32_t best = 40;
        for (const std::int32_t part : kPoints) {
            float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            anime->bodyPartPos(part, q);
            if (!(std::fabs(q[0]) > kGoalLine))
                continue;
            const bool outside = std::fabs(pos[2]) > kPostOuterZ || std::fabs(q[2]) >= 935.0f;
            const auto gap = static_cast<std::int32_t>(outside ? std::fabs(std::fabs(q[2]) - kPostOuterZ)
                                                              : std::fabs(std::fabs(q[0]) - kNetBackX));
            if (gap < best) {
                best = gap;
                px = q[0];
                pz = q[2];
            }
        }
    }
    if (std::fabs(px) <= 13209.0f)
        return;
    const std::uint16_t end = sx > 0.0f ? 0 : 32768;
    const std::uint16_t body = bodyAngle(*this);
    // Turned away from the end and moving almost straight at the inner edge of the near post, he
    // is let go without a net run or a step back.
    if (plAngleDiff8(body, end) > 96 &&
        plAngleDiff8(st.moveDir, plAngleBetween(pos[0], pos[2], sx * kGoalLine, sz * kPostZ)) <= 12)
        return;

    int mode = 0;
    bool W = false;
    const bool outsidePosts = std::fabs(pos[2]) >= kPostOuterZ;
    const bool pastLine = std::fabs(px) > kGoalLine && std::fabs(pos[0]) > 13401.0f;
    if (outsidePosts) {
        if (!pastLine)
            return;
        // Multiplying by sz folds both halves of the goal into one test: the probe is inside 971,
        // 20 units outside the side net. With z = -1000 and pz = -960 it gives -11, a hit.
        if (sz * (pz - sz * 971.0f) < 0.0f)
            mode = 1;
        else
            return;
        const std::uint16_t toMiddle = plAngleBetween(0.0f, 0.0f, 0.0f, -sz * 256.0f);
        W = plAngleDiff8(body, toMiddle) > 48;
    } else {
        if (pastLine) {
            const std::uint16_t away = plAngleBetween(0.0f, 0.0f, 0.0f, sz * 256.0f);
            W = plAngleDiff8(body, away) > 64;
            // The same side net met from inside, with the 20 units now taken off: 931. The back
            // net is tried only if this one is not met.
            if (sz * (pz - sz * 931.0f) > 0.0f)
                mode = 1;
        }
        if (mode == 0) {
            if (sx * (px - sx * kNetBackX) > 0.0f)
                mode = 2;
            else
                return;
            if (plAngleDiff8(body, end) > 64)
                W = true;
        }
    }

    // W is set when his body is turned too far from the net he would meet; he then falls through
    // to the step back even if mayRunIntoNet() would let him run.
    if (!W && mayRunIntoNet() && anime != nullptr) {
        float tx = px, tz = pz;
        if (mode == 1)
            tz = sign(pz) * kPostOuterZ;
        else
            tx = sign(px) * kNetBackX;
        bool r = anime->f.mirror != 0;
        // Within 160 units of the corner between side and back net, the mirror is chosen by which
        // side of his facing the open part of the goal area lies on; elsewhere he keeps the mirror
        // he has.
        if (mode == 1 && std::fabs(px) >= 13775.0f)
            r = static_cast<std::uint16_t>(st.facing - plAngleBetween(pos[0], pos[2], 0.0f, pos[2])) <= 32768;
        else if (mode == 2 && std::fabs(pz) >= 791.0f)
            r = static_cast<std::uint16_t>(st.facing - plAngleBetween(pos[0], pos[2], pos[0], 0.0f)) <= 32768;
        plact::writeAction(*this, 24, mode == 1 ? 96 : 97);
        anime->setMotionAt(kNetRunMotion, 18.0f);
        anime->f.mirror = r ? 1 : 0;
        anime->setBlend(h - 18, 2);
        motionContactPoint(kNetRunMotion, h, st.moveDir, r ? 1 : 0);
        const MatchState* s = gameMatch();
        const std::int32_t K = plMotionDistance(kNetRunMotion, 18.0f, h, gameFrameFactor());
        // Without a travel distance the run still starts and gets its target, but keeps the old
        // motionSpeed.
        if (s != nullptr && K > 0) {
            const auto M =
                static_cast<std::int32_t>(dist2(s->gameMotionContactPoint[0], s->gameMotionContactPoint[2], tx, tz));
            st.motionSpeed = static_cast<std::int32_t>(static_cast<float>(M) * speedScale() * 256.0f / static_cast<float>(K));
        }
        st.targetX = tx;
        st.targetZ = tz;
        return;
    }

    const auto apz = static_cast<std::int32_t>(std::fabs(pz));
    const auto apx = static_cast<std::int32_t>(std::fabs(px));
    // The limits are 40 units either side of the side net and 40 in front of the back net. Taking
    // off one update of velocity undoes this frame's step, and the zero speed stops him from
    // repeating it.
    if ((outsidePosts && apz <= 991) || (!outsidePosts && apz >= 911) || apx >= 13895) {
        st.pos[0] -= st.vel[0];
        st.pos[2] -= st.vel[2];
        st.speed = 0;
    }
}

}  // namespace game
