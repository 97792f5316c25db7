// Threat levels of the side with the ball, the link from every player to
// the nearest opponent marking him, and the occupancy grid.
#include <cmath>
#include <cstdint>

#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeJudge.h"

namespace {

// Rates how dangerous each outfield player of the side with the ball is, links players to their
// markers and counts both sides into a grid of pitch cells. gameAiUpdateThreatLevels first lowers
// the levels, then picks one of three rule sets from the ball's zone class and raises each player
// to the mark his position earns. Levels jump up at once but sink a step at a time, so a threat
// outlives the moment that caused it. gameAiLinkMarkers and gameAiBuildOccupancyGrid store their
// results on the players and team records, and the counting functions at the end read those, so
// the updates have to run before the counts are asked for.
constexpr float kHalfLength = 13465.0f;
constexpr float kHalfWidth = 8729.0f;

// Stops at 0, because the level must not step below the bottom of its range.
void fall(game::TeamPlayer* p)
{
    if (p->threatLevel > 0)
        --p->threatLevel;
}

// Where the marking takes the ball to be: the restart spot while a throw-in,
// corner or goal kick is taken, else the ball.
void threatBallPoint(float* bx, float* bz)
{
    const std::uint8_t k = mk::restartKind();
    if (k == 2 || k == 3 || k == 6)
        gameGetRestartPosition(bx, bz);
    else
        mk::ball(bx, bz);
}

// The team AI ball point lies more than 6016 into the half the side attacks.
bool ballInAttackMid(const game::Player* p)
{
    const float x = gameAiBallPointX();
    return p->st.attackDir >= 0 ? x > 6016.0f : x < -6016.0f;
}

// Frames of the look-ahead: 44 at full rate.
float lookAheadFrames()
{
    const float f = game::gameFrameFactor();
    if (f == 1.0f)
        return 44.0f;
    // Adding half a factor before the division rounds to the nearest frame: at factor 2 this is 45
    // / 2 = 22.5, cut to 22. The look-ahead thus covers about the same playing time at either
    // rate.
    return std::trunc((44.0f + 0.5f * f) / f);
}

bool holdsDesignatedRole(const game::Player* p)
{
    const gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    // Slot 0 is ruled out first, so a role field holding 0 matches nobody.
    const std::uint8_t s = p->st.slot;
    return t != nullptr && s != 0 && (t->roleSlot9 == s || t->roleSlot10 == s || t->roleSlot11 == s);
}

bool holdsOrderKind(const game::Player* p, std::int32_t kind)
{
    const gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    if (t == nullptr)
        return false;
    for (const gameAiPlayerOrder& o : t->playerOrders)
        if (o.code == kind && o.slot == p->st.slot)
            return true;
    return false;
}

// Values fixed once per update and shared by the three rule sets. Multiplying an x by d makes
// larger mean nearer the attacked goal, for either side.
struct ThreatScene {
    std::uint8_t attack = 0, defend = 1;
    float d = 1.0f;       // the attacking side's direction
    float bx = 0.0f, bz = 0.0f;
    float L = 0.0f;       // the defending side's back line
    std::int32_t n = 0;   // the defending side's line rate
    gameAiTeam* team = nullptr;  // the attacking side's record
};

// The look-ahead x into the attacking side's place point.
float lookAhead(const ThreatScene& c, const game::Player* p)
{
    // Only forward movement is projected; a player standing or running back keeps his present x.
    // The result also goes into the team record, where the last player to get this far in an
    // update leaves his value.
    float ax = mk::x(p);
    if (c.d * p->st.vel[0] > 0.0f)
        ax += p->st.vel[0] * lookAheadFrames();
    if (c.team != nullptr)
        c.team->placePoint[0] = ax;
    return ax;
}

// Each variant answers the mark to raise to, or 0 when no step raises.
std::uint8_t midfieldMark(const ThreatScene& c, game::TeamPlayer* p)
{
    const float d = c.d, px = mk::x(p), pz = mk::z(p), vx = p->st.vel[0];
    const float dbx = d * c.bx, dx = d * px;
    const std::uint8_t own = mk::sideOf(p);
    if (holdsOrderKind(p, 6) && dbx < dx + 1024.0f)
        return 99;
    // A line deeper than 9264 widens the margin by half the excess: at 11264 it is 1000. A player
    // already at 66 or more gets another 1024, which keeps him from dropping out when he drifts
    // slightly over the edge.
    float m = std::fabs(c.L) <= 9264.0f ? 0.0f : (std::fabs(c.L) - 9264.0f) * 0.5f;
    if (p->threatLevel >= 66)
        m += 1024.0f;
    // The first part asks that the ball be less than 1024 ahead of him. The second compares the
    // opposing line with a point two thirds his position and one third his target, carried on by
    // 24 frames of his speed, so a player about to arrive counts early.
    if (dbx < dx + 1024.0f && std::fabs(24.0f * vx + (2.0f * px + p->st.targetX) / 3.0f - c.L) < m + 2048.0f) {
        // Ball and player on the same flank widen the allowed channel. At z 4000, a ball at z 2000
        // gives 3200 - 200 = 3000 and passes, while a ball at -2000 gives 3400 and fails.
        const float z1 = 0.8f * pz - 0.1f * c.bz;
        if (std::fabs(z1) < 3368.0f)
            return 99;
        if (std::fabs(pz - c.bz) < 2344.0f)
            return 99;
    }
    if (holdsDesignatedRole(p) && dbx < dx + 2048.0f && mk::sign(c.bz) == mk::sign(pz))
        return 66;
    if (dbx < dx + 2048.0f && plAiRunToGoalOpen(p) != 0)
        return 99;
    if (std::fabs(px - c.L) < 2048.0f)
        return 99;
    if (std::fabs(px - gameAiFrontLineX(own)) < 2048.0f)
        return 99;
    const float z2 = 0.9f * pz - 0.1f * c.bz;
    if (std::fabs(z2) < 5160.0f && dx > dbx - 2048.0f && dx > d * gameAiMidLineX(own))
        return 66;
    // Placed after the stronger rules, so players who matched one of those do not touch the stored
    // place point.
    const float ax = lookAhead(c, p);
    if (d * ax > dbx)
        return 66;
    const float n = static_cast<float>(c.n);
    // A higher line rate loosens all three limits. At rate 2 he may be 6144 across from the ball,
    // 1536 behind it, and needs to be only 2248 into the attacked half.
    if (std::fabs(pz - c.bz) <= 5120.0f + 512.0f * n && d * ax >= dbx - 768.0f * n && d * ax > 3272.0f - 512.0f * n)
        return 33;
    return 0;
}

std::uint8_t finalThirdMark(const ThreatScene& c, game::TeamPlayer* p)
{
    const float d = c.d, px = mk::x(p), pz = mk::z(p), vx = p->st.vel[0];
    // Here two thirds of the depth beyond 9264 is added, so a line at 12264 gives 2000. The
    // open-run bonus of 512 is an alternative to the 1024 for a high level, and the run is not
    // judged when the level already earns more.
    float m = std::fabs(c.L) <= 9264.0f ? 0.0f : (std::fabs(c.L) - 9264.0f) * 2.0f / 3.0f;
    if (p->threatLevel >= 66)
        m += 1024.0f;
    else if (plAiRunToGoalOpen(p) != 0)
        m += 512.0f;
    if (std::fabs(24.0f * vx + (2.0f * px + p->st.targetX) / 3.0f - c.L) < m + 1536.0f) {
        if (std::fabs(pz) < 5160.0f)
            return 99;
        const float z3 = 0.9f * pz - 0.05f * c.bz;
        if (std::fabs(z3) < 5672.0f)
            return 66;
    }
    // The depth asked for falls as the ball gets further from the end line: with the ball at 10465
    // it is 7472 - 3000 / 3 = 6472.
    if (d * px > 7472.0f - (kHalfLength - std::fabs(c.bx)) / 3.0f && std::fabs(pz) < 3368.0f)
        return 66;
    if (d * px > 6544.0f - 512.0f * static_cast<float>(c.n))
        return 33;
    return 0;
}

std::uint8_t defaultMark(const ThreatScene& c, game::TeamPlayer* p)
{
    const float d = c.d, px = mk::x(p), pz = mk::z(p);
    const float dbx = d * c.bx, dx = d * px;
    const float m = p->threatLevel >= 66 ? 1024.0f : 0.0f;
    if (dbx < dx + 2048.0f + m && plAiRunToGoalOpen(p) != 0)
        return 99;
    if (std::fabs((2.0f * px + p->st.targetX) / 3.0f - c.L) < m + 2560.0f)
        return 99;
    if (std::fabs(pz) < 5160.0f && dx > dbx - 2048.0f && dx > d * gameAiMidLineX(mk::sideOf(p)))
        return 66;
    if (holdsDesignatedRole(p) && dx + 2048.0f > dbx && mk::sign(c.bz) == mk::sign(pz))
        return 33;
    const float ax = lookAhead(c, p);
    // The truncation makes a forward speed below 1 per frame count as standing still. The
    // look-ahead above has stored its place point by then, whether or not this test passes.
    if (d * std::trunc(p->st.vel[0]) > 0.0f && d * ax > dbx - 512.0f * static_cast<float>(c.n))
        return 33;
    return 0;
}

// Runs after the general marks and adjusts their result. The taker sinks by an extra step, and of
// the others only players in behaviour 3 are changed.
void throwInStep(const ThreatScene& c)
{
    const game::MatchState* s = game::gameMatch();
    game::TeamPlayer* taker = nullptr;
    if (s != nullptr) {
        const std::uint8_t t = gameRestartTakerSlot();
        if (t >= 1 && t <= 22)
            taker = mk::at(t);
    }
    const float spotX = c.bx, spotZ = c.bz;
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(c.attack) + k);
        if (!mk::available(p))
            continue;
        if (p == taker) {
            fall(p);
            continue;
        }
        if (mk::behaviour(p) != 3)
            continue;
        bool listed = false;
        for (int i = 0; i < 3; ++i)
            listed = listed || (gameThrowInReceiverSlot(i) != 0 && gameThrowInReceiverSlot(i) == p->st.slot);
        // 6732.5 is half of kHalfLength. Up to there a throw-in rewards only listed receivers in
        // useful positions; beyond it a listed receiver goes straight to 99.
        if (c.d * c.bx <= 6732.5f) {
            if (!listed) {
                fall(p);
            } else {
                const float dx = mk::x(p) - spotX, dz = mk::z(p) - spotZ;
                // 8667136 is 2944 squared. A receiver further away is held to 33, a nearer one
                // reaches 99 if he is less than 256 behind the spot, and otherwise he sinks.
                if (dx * dx + dz * dz > 8667136.0f)
                    plAiRaiseThreat(p, 33);
                else if (c.d * mk::x(p) > c.d * c.bx - 256.0f)
                    plAiRaiseThreat(p, 99);
                else
                    fall(p);
            }
        } else if (listed) {
            plAiRaiseThreat(p, 99);
        } else if (p->threatLevel >= 33) {
            // Despite the call this works as a ceiling: a level of 60 sinks to 59, while one at 33
            // stays there.
            plAiRaiseThreat(p, 33);
        }
    }
}

}  // namespace

// Up at once, down one step per call. In the full update an attacker has already lost a step: at
// 66 with mark 66 he goes to 65 and back to 66, and at 99 with mark 66 he goes to 98 and then 97.
void plAiRaiseThreat(game::Player* player, std::uint8_t mark)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return;
    if (p->threatLevel <= mark)
        p->threatLevel = mark;
    else
        fall(p);
}

void gameAiUpdateThreatLevels()
{
    if (mk::manager() == nullptr)
        return;
    ThreatScene c;
    c.attack = gameAiTeamPlayersSide(0);
    c.defend = gameAiTeamPlayersSide(1);
    c.team = gameAiTeamOf(c.attack);
    game::TeamPlayer* firstA = mk::at(mk::firstOutfield(c.attack));
    game::TeamPlayer* firstD = mk::at(mk::firstOutfield(c.defend));
    if (firstA == nullptr || firstD == nullptr)
        return;
    c.d = mk::dirOf(firstA);
    threatBallPoint(&c.bx, &c.bz);

    // Players of the side without the ball lose two steps per update, so 99 is gone after 50.
    // Those still high up in a central position with the ball near the goal they attack lose one,
    // keeping their threat longer in case the ball is won back.
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(c.defend) + k);
        if (p == nullptr)
            continue;
        fall(p);
        const bool pressing = ballInAttackMid(p) && mk::dirOf(p) * mk::x(p) > 7984.0f && std::fabs(mk::z(p)) < 4392.0f;
        if (!pressing)
            fall(p);
    }
    for (std::uint32_t k = 0; k < 10; ++k)
        if (game::TeamPlayer* p = mk::at(mk::firstOutfield(c.attack) + k); p != nullptr)
            fall(p);

    c.L = game::gameAiOffsideLine(c.defend);
    // A defending line pushed past halfway is taken as the halfway line, x 0.
    if (mk::dirOf(firstD) * c.L > 0.0f)
        c.L = 0.0f;
    c.n = mk::lineRate(c.defend);
    const std::uint8_t zone = firstA->st.slot == 255 ? firstD->ballZoneClass : firstA->ballZoneClass;
    const int variant = (zone == 2 || zone == 3) ? 1 : (zone == 4 || zone == 5) ? 2 : 0;
    const game::MatchState* s = game::gameMatch();

    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(c.attack) + k);
        if (!mk::available(p))
            continue;
        // A player in his own half gets no mark in the two advanced variants and only sinks. The
        // ball player is left out too, but variant 2 leaves out just the one controlling the ball,
        // not the side's first ball player.
        if (variant == 1 && (c.d * mk::x(p) < 0.0f || mk::isFirstBallPlayer(p)))
            continue;
        if (variant == 2 && (c.d * mk::x(p) < 0.0f || (s != nullptr && p->st.playerId == s->ballControllerId)))
            continue;
        if (variant == 0 && mk::isFirstBallPlayer(p))
            continue;
        if (p->st.action == 5 && (p->st.subState == 129 || p->st.subState == 130)) {
            plAiRaiseThreat(p, 99);
            continue;
        }
        const std::uint8_t mark = variant == 1 ? midfieldMark(c, p) : variant == 2 ? finalThirdMark(c, p) : defaultMark(c, p);
        // A mark of 0 skips the call, so the level loses only the step taken above: 80 becomes 79,
        // where a mark of 33 would make it 78.
        if (mark != 0)
            plAiRaiseThreat(p, mark);
    }
    if (mk::restartKind() == 2)
        throwInStep(c);
}

// Several opponents may have the same target, and the nearest is kept; at equal distance the lower
// slot stays. A result of 0 means unmarked.
void gameAiLinkMarkers()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        for (std::uint32_t k = 0; k < 10; ++k) {
            game::TeamPlayer* p = mk::at(mk::firstOutfield(side) + k);
            if (!mk::available(p))
                continue;
            p->markedBy = 0;
            // The start value of 2 to the power 31 exceeds the squared diagonal of the pitch,
            // about 1.03 billion, so the first marker on the pitch is accepted.
            float best = 2147483648.0f;
            for (std::uint32_t j = 0; j < 10; ++j) {
                const std::uint32_t qs = mk::firstOutfield(side ^ 1) + j;
                game::TeamPlayer* q = mk::at(qs);
                if (!mk::available(q) || mk::target(q) != p->st.slot)
                    continue;
                if (p->st.distSqTo[qs] < best) {
                    best = p->st.distSqTo[qs];
                    p->markedBy = static_cast<std::uint8_t>(qs);
                }
            }
        }
    }
}

void gameAiBuildOccupancyGrid()
{
    // Both grids are cleared before counting because the loop below only adds.
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side); t != nullptr)
            for (auto& column : t->occupancyGrid)
                for (std::uint8_t& cell : column)
                    cell = 0;
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        for (std::uint32_t k = 0; k < 11; ++k) {
            game::TeamPlayer* p = mk::at(mk::firstSlot(side) + k);
            if (p == nullptr)
                continue;
            const float px = mk::x(p), pz = mk::z(p);
            // Players unavailable or off the pitch get 255 in both fields, which gameAiGridCount
            // answers with 0, and are not counted.
            if (!mk::available(p) || px < -kHalfLength || px > kHalfLength || pz < -kHalfWidth || pz > kHalfWidth) {
                p->gridCol = p->gridRow = 255;
                continue;
            }
            // The pitch is cut into 27 columns and 17 rows, cells of about 997 by 1027. The centre
            // spot gives 13.5 and 8.5, so cell 13, 8. A player exactly on the far line gives 27
            // and is clamped to 26, which keeps the index inside the grid.
            std::int32_t col = static_cast<std::int32_t>((px + kHalfLength) / (26930.0f / 27.0f));
            std::int32_t row = static_cast<std::int32_t>((pz + kHalfWidth) / (17458.0f / 17.0f));
            col = col < 0 ? 0 : (col > 26 ? 26 : col);
            row = row < 0 ? 0 : (row > 16 ? 16 : row);
            p->gridCol = static_cast<std::uint8_t>(col);
            p->gridRow = static_cast<std::uint8_t>(row);
            if (t != nullptr)
                ++t->occupancyGrid[col][row];
        }
    }
}

std::uint8_t gameAiGridCount(std::uint8_t side, std::uint8_t column, std::uint8_t row)
{
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || column > 26 || row > 16)
        return 0;
    return t->occupancyGrid[column][row];
}

std::int32_t gameAiCountOpponentsAhead(game::Player* player)
{
    const game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return 0;
    const std::uint8_t side = mk::sideOf(p);
    const std::int32_t c0 = p->gridCol + side;
    const std::int32_t r0 = p->gridRow - 1;
    const std::int32_t d = p->st.attackDir < 0 ? -1 : 1;
    // Adds up a block of three columns by three rows in the opponents' grid, the rows centred on
    // the player. At row 0 the row before becomes 255 in the cast and counts as empty.
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < 3; ++i)
        for (std::int32_t j = 0; j < 3; ++j)
            sum += gameAiGridCount(static_cast<std::uint8_t>(side ^ 1), static_cast<std::uint8_t>(c0 + d * i),
                                   static_cast<std::uint8_t>(r0 + j));
    return sum;
}

// A level held at 66 does not count. Only the 99 rules lift a player over the limit, and he stays
// counted while he sinks from there to 66.
std::uint8_t gameAiCountThreats()
{
    const std::uint8_t a = gameAiTeamPlayersSide(0);
    std::uint8_t n = 0;
    for (std::uint32_t k = 0; k < 10; ++k) {
        const game::TeamPlayer* p = mk::at(mk::firstOutfield(a) + k);
        if (mk::available(p) && p->threatLevel > 66)
            ++n;
    }
    return n;
}

// Reads the links left by gameAiLinkMarkers, so they must be refreshed after the marking targets
// change or a newly marked player still shows as free.
bool gameAiHasUnmarkedThreat()
{
    const std::uint8_t a = gameAiTeamPlayersSide(0);
    for (std::uint32_t k = 0; k < 10; ++k) {
        const game::TeamPlayer* p = mk::at(mk::firstOutfield(a) + k);
        if (mk::available(p) && p->threatLevel > 66 && p->markedBy == 0)
            return true;
    }
    return false;
}
