// The push of the ball ahead for a player who is to play on with it, and
// the close that sends him on in the dribble (or back to his saved action).
// The pass run's mark decides whether the push happens at all.
#include "prg/game/player/actions/gamePlayerPassRunCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace passrun;

namespace {

// The push itself (the player is the ball's possessor).
void pushAhead(Player& p, Ball& b)
{
    MatchState* s = gameMatch();
    // 2.
    const float h0 = b.pathY[0];
    b.pos[1] = h0;
    std::int32_t speed = p.firstTouchSpeed();
    // 3. The direction: the facing (turned for the side-foot motions),
    // turned a little toward the steering.
    std::uint16_t dir = p.st.facing;
    const std::int32_t m = plMotionId(p.anime);
    if (m == 954 || m == 958 || m == 960) {
        const bool mirrored = p.anime != nullptr && p.anime->f.mirror != 0;
        dir = static_cast<std::uint16_t>(mirrored ? p.st.facing - 3072 : p.st.facing + 3072);
    }
    std::uint16_t want = p.st.facing;
    const std::uint32_t forced = plcStickWord();
    if (forced != 0 && plPadDirectionAngle(forced) != 0xFFFF)
        want = plPadDirectionAngle(forced);
    else if (p.st.action == 2)
        want = p.st.workWordA;  // the challenge's strike direction
    dir = plTurnToward(want, dir, 2048);
    // 4.
    // One drawing call a statement: the order of the draws must not be left
    // to the compiler, or two builds would play two different matches.
    const std::int32_t varied = p.kickValueVariance(speed, dir);
    speed = varied + p.abilityRoll() + plAngleDiff(dir, p.st.facing) / 4;
    // 5. An opponent at his heels: a harder, wilder push.
    if (p.distToOpponentLead() <= 0x10000) {
        const auto r20 = static_cast<std::int32_t>(sysRandomNext() % 20u);
        speed = speed * (120 + r20) / 100 + 1024;
        dir = static_cast<std::uint16_t>(dir + gameRandomSigned(3072));
    }
    // 6. Not much slower than the ball already runs that way.
    const std::int32_t sc24 = datmanScaleAbove(p.ability(24), 40);
    const std::int32_t off = plAngleDiff(dir, b.dir);
    if (off <= 0x4000)
        speed = std::max(speed, b.speed - off / 4 - 10 * sc24 - 1024);
    // 7. The lift.
    std::int32_t lift;
    if (plcIsHolder(p) && h0 < static_cast<float>(plcReach(p, 144)))
        lift = static_cast<std::int32_t>(std::lround(h0 / 24.0f));
    else if (plcIsHolder(p))
        lift = p.kickMotionAdjustAbs((99 - sc24) / 20) + 2;
    else
        lift = p.kickMotionAdjustAbs(static_cast<std::int32_t>(
                   std::lround(static_cast<float>(99 - sc24) / 15.0f - b.vspeed / 188.0f * 0.25f))) +
               2;
    const std::int32_t q = d8(b.dir, dir) / 16;
    lift += q + gameRandomBelow(q);
    // 8.
    b.kick(&p, speed, dir, static_cast<float>(lift));
    // 9.
    if (s != nullptr) {
        s->ballHolderId = p.st.playerId;
        const Manager* mgr = Manager::current();
        if (mgr == nullptr || mgr->network == 0 || gameNetAiOverride())
            s->aiDecision.reset();
    }
    // 10.
    b.predictPath(kBallPathFrames);
    if (s != nullptr)
        s->repeatTouchCount = 1;
    b.setLastToucher(5);
    b.contactDelay = static_cast<std::uint8_t>(frames(3));
    b.spin = -(3072 + static_cast<std::int32_t>(sysRandomNext() & 1023u));
    // 11.
    if (p.st.savedAction == 255)
        gameTeamWorkSet(static_cast<float>(-frames(4)));
    // 12.
    b.retouchDelay = static_cast<std::uint8_t>(p.st.speed >= p.st.baseSpeed ? frames(8) : frames(4));
    p.postBallSyncEvent(1);
}

}  // namespace

void Player::touchBallAhead()
{
    Ball* b = theBall();
    // 1.
    bool start = true;
    switch (plpassrun::mark(*this)) {
    case 1:
        return;
    case 2:
        break;
    case 3:
        start = false;
        break;
    default:
        if (b != nullptr && plcIsPossessor(*this))
            pushAhead(*this, *b);
        break;
    }
    // 13-15. The close.
    if (st.savedAction != 255) {
        resumeSavedAction();
        return;
    }
    const Manager* mgr = Manager::current();
    if ((mgr != nullptr && mgr->network != 0 && !isSyncOwner()) || !start)
        return;
    if (MatchState* s = gameMatch(); s != nullptr)
        s->repeatTouchCount = 0;
    setAction(st.speed == 0 ? 0 : 19, 0);
    postSyncEvent(3);
}

}  // namespace game
