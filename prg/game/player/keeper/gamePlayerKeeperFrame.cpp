// The goalkeeper against his goal frame: in his special actions a dive or
// a step along the line must not carry his body through a post or out
// through the back of the net.
#include <cmath>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr float kPostOuterZ = 951.0f;
constexpr float kTouchLineZ = 8729.0f;

bool holdsAtFeet(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballHolderId == p.st.playerId;
}

std::int32_t clampInt(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void Player::keepKeeperOutOfFrame()
{
    if (holdsAtFeet(*this))
        return;
    const float x = st.pos[0], z = st.pos[2];
    if (static_cast<std::int32_t>(std::fabs(x)) < 13081)
        return;

    // The probe: his ground point, or the body point that reaches furthest
    // beyond it while lying level with the post.
    float qx = std::fabs(x), qz = z;
    if (anime != nullptr) {
        static const std::int32_t kPoints[] = {16, 3, 6, 18, 17, 0};
        for (const std::int32_t part : kPoints) {
            float b[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            anime->bodyPartPos(part, b);
            const auto bz = static_cast<std::int32_t>(std::fabs(b[2]));
            if (std::fabs(b[0]) > qx && std::abs(bz - 951) < 40) {
                qx = std::fabs(b[0]);
                qz = b[2];
            }
        }
    }

    const float s = qz >= 0.0f ? 1.0f : -1.0f;
    const float d = std::fabs(qz - s * kPostOuterZ);
    if (qx > 13449.0f && d < 40.0f) {
        // Pushed off the post along z: from outside the post toward the
        // middle, from inside it toward his touch line; he then moves
        // against the push.
        const float toZ = std::fabs(z) >= 939.0f ? 0.0f : (z >= 0.0f ? kTouchLineZ : -kTouchLineZ);
        const std::uint16_t a = plAngleBetween(qx, qz, qx, toZ);
        const auto len = static_cast<std::int32_t>(40.0f - d + 1.0f);
        const std::int32_t ux = clampInt(gameAngleX(a, len), -8, 8);
        std::int32_t uz = gameAngleZ(a, len);
        if (uz < -8)
            uz = -8;
        const std::int32_t m = plMotionId(anime);
        bool push = true, stop = false;
        switch (st.action) {
        case 137:
            stop = true;
            break;
        case 132: case 138: case 143:
            stop = std::fabs(qz) <= kPostOuterZ;
            break;
        case 131:
            push = m != 291 && m != 563 && m != 740;
            break;
        default:
            break;
        }
        if (push) {
            st.pos[0] -= static_cast<float>(ux);
            st.pos[2] -= static_cast<float>(uz);
            if (stop)
                st.speed = 0;
        }
    }

    // Inside the posts and deep in the net, still moving toward the back:
    // this frame's movement is taken back.
    const float nx = st.pos[0], nz = st.pos[2];
    const std::uint16_t end = nx > 0.0f ? 0 : 32768;
    if (static_cast<std::int32_t>(std::fabs(nz)) < 951 && std::fabs(nx) > 13824.0f &&
        plAngleDiff8(st.moveDir, end) <= 96) {
        st.pos[0] -= st.vel[0];
        st.pos[2] -= st.vel[2];
        st.speed = 0;
    }
}

}  // namespace game
