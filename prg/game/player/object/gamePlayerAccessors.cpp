// The player's accessors: position, facing and distances (recorded ones
// during playback), the small shared queries, and the ball's touch part.
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanMatchAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysMath.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

bool playback()
{
    const MatchState* m = gameMatch();
    return m != nullptr && m->gameReplayPlayerFlag != 0;
}

const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// One buffer for every player's recorded position: the next call
// overwrites it.
float gPlaybackPosition[4];

// The angle of the vector (a along x, b against z) in the match's
// convention, from floats.
std::uint16_t angleOfVectorF(float a, float b)
{
    constexpr double kTurn = 6.2831854820251465;
    float r = static_cast<float>(sysAtan2ForFloat(static_cast<double>(b), static_cast<double>(a)));
    if (r < 0.0f)
        r = static_cast<float>(static_cast<double>(r) + kTurn);
    // A quarter turn gives 65536 / 4 = 16384; the cast to 16 bits wraps a result of 65536 back to
    // 0.
    const auto whole = static_cast<std::int64_t>(static_cast<double>(r) * 65536.0 / kTurn);
    return static_cast<std::uint16_t>(whole);
}

}  // namespace

std::uint8_t Player::recordSlot() const
{
    if (st.slot == 0)
        return 22;
    const std::uint8_t kindSide = gameActorKind(st.playerId) == 1 ? 1 : 0;
    if (st.side == kindSide)
        return static_cast<std::uint8_t>(st.slot - 1);
    return static_cast<std::uint8_t>(st.slot <= 11 ? st.slot + 10 : st.slot - 12);
}

// Live, the pointer is to the player's own position; in playback it is to the shared buffer, so
// two players' pointers cannot be held together. A missing record gives zeros.
const float* Player::getPosition() const
{
    if (!playback())
        return st.pos;
    const gamePlayerRecordedEntry* e = gamePlayerRecorded(recordSlot());
    for (int i = 0; i < 4; ++i)
        gPlaybackPosition[i] = e != nullptr ? e->pos[i] : 0.0f;
    return gPlaybackPosition;
}

void Player::getPosition(float out[4]) const
{
    const float* p = getPosition();
    for (int i = 0; i < 4; ++i)
        out[i] = p[i];
}

// Points straight into the record instead of the shared buffer, so the results for two players can
// be held side by side.
const float* Player::getPositionRef() const
{
    if (!playback())
        return st.pos;
    const gamePlayerRecordedEntry* e = gamePlayerRecorded(recordSlot());
    return e != nullptr ? e->pos : kOrigin;
}

std::uint16_t Player::getFacing() const
{
    if (!playback())
        return st.facing;
    const gamePlayerRecordedEntry* e = gamePlayerRecorded(recordSlot());
    return e != nullptr ? e->facing : 0;
}

float Player::distSqToPointF(float x, float z) const
{
    const float* p = getPositionRef();
    const float dx = p[0] - x;
    const float dz = p[2] - z;
    return dx * dx + dz * dz;
}

// Each difference is cut to whole units before squaring. A distance of 40000 on both axes sums to
// 3.2e9 and is answered as 0x7FFFFFFF.
std::int32_t Player::distSqToPoint(float x, float z) const
{
    const float* p = getPositionRef();
    const auto dx = static_cast<std::int32_t>(p[0] - x);
    const auto dz = static_cast<std::int32_t>(p[2] - z);
    // A point off the pitch (the 0x7FFF of "no kick target") can lie beyond
    // the 32-bit range: the sum saturates instead of wrapping to a small or
    // negative value that would read as near.
    const std::int64_t sq = static_cast<std::int64_t>(dz) * dz + static_cast<std::int64_t>(dx) * dx;
    return sq > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(sq);
}

std::uint16_t Player::angleToPoint(float x, float z) const
{
    const float* p = getPositionRef();
    // Standing on the point, he has no bearing to it: he keeps his facing
    // (a fixed angle would turn a player at one end of the pitch about).
    if (x == p[0] && z == p[2])
        return st.facing;
    // The z difference is taken the other way round because angleOfVectorF wants its second part
    // against z.
    return angleOfVectorF(x - p[0], p[2] - z);
}

float Player::distToPoint(float x, float z) const { return std::sqrt(distSqToPointF(x, z)); }

// Takes over the saturation of distSqToPoint, so the answer is at most 46340.
std::int32_t Player::distToPointInt(float x, float z) const
{
    return static_cast<std::int32_t>(std::sqrt(static_cast<double>(distSqToPoint(x, z))));
}

// Only the height and w come from the bone, 16 for part 1 and 0 for the rest; x and z are replaced
// by the position, the recorded one during playback. Without a model the height is 0.
void Player::bodyPoint(float out[4], int part) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    if (anime != nullptr && anime->model != nullptr)
        anime->bonePointPos(part == 1 ? 16 : 0, out);
    const float* p = getPositionRef();
    out[0] = p[0];
    out[2] = p[2];
}

void Player::getPoint(int part, float out[4]) const { bodyPoint(out, part); }

void Player::setPartTargetAtBallPath(std::int32_t frame, float offset, std::int32_t part, std::uint16_t angle)
{
    if (anime == nullptr)
        return;
    const Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return;
    // The path is read within entries 0 to 223: frame -5 reads entry 0 and frame 300 reads entry
    // 223.
    const std::int32_t i = frame < 0 ? 0 : frame > 223 ? 223 : frame;
    const Ball* b = m->ball;
    float target[4] = {b->pathX[i] + offset, b->pathY[i], b->pathZ[i], 1.0f};
    // Part 4 goes by the player's own facing and ignores the angle passed in.
    anime->f.angle = part == 4 ? st.facing : angle;
    anime->setPartTarget(part, target);
}

bool Player::isActive() const
{
    if (st.active == 0 || data == nullptr)
        return false;
    // In play, and neither leaving flag set.
    if (data->byte(SquadEntry::kInPlay) == 0 || data->byte(SquadEntry::kLeavingA) != 0 ||
        data->byte(SquadEntry::kLeavingB) != 0)
        return false;
    return st.action != 255;
}

bool Player::inTeamMask() const
{
    const Manager* m = Manager::current();
    if (m == nullptr || st.slot < 1 || st.slot > 22)
        return false;
    const TeamManager* t = m->teams[st.side != 0 ? 1 : 0];
    if (t == nullptr)
        return false;
    // Both elevens map to bits 0 to 10: slot 14 tests bit (14 - 1) % 11 = 2. The team is chosen by
    // side, not by slot.
    return ((t->activeMask >> ((st.slot - 1) % 11)) & 1u) != 0;
}

std::uint8_t Player::abilityBand() const
{
    // The database's grade of the block for the role's formation position
    // (halved on a side the player's foot does not suit).
    std::int32_t v = 0;
    if (abilities != nullptr) {
        datmanAbilityBlock block;
        datmanAbilityFromRecord(&block, abilities);
        v = datmanFormationGrade(&block, st.role);
    }
    static const std::int32_t kLower[6] = {4, 3, 2, 2, 1, 1};
    // Low values of ability 23 cost grades: 37 falls in the thirties and takes off 2, so a grade
    // of 5 becomes 3. From 60 up nothing is taken off.
    const std::int32_t tens = ability(23) / 10;
    if (tens >= 0 && tens < 6)
        v -= kLower[tens];
    if (v < 0)
        v = 0;
    if (v > 9)
        v = 9;
    return static_cast<std::uint8_t>(v);
}

std::uint8_t Player::nearestToGoal(int side)
{
    const Manager* m = Manager::current();
    if (m == nullptr)
        return 0;
    std::uint32_t best = 0xFFFFFFFFu;
    std::uint8_t slot = 0;
    for (std::uint32_t p = 0; p < kGameLineUp; ++p) {
        const Player* pl = gameTeamLineupPlayer(p, side);
        if (pl == nullptr || !pl->isActive())
            continue;
        const auto d = static_cast<std::uint32_t>(pl->st.goalDistSq);
        // The strict test leaves a tie with the earlier line-up place; slot 0 comes back when
        // nobody is active.
        if (d < best) {
            best = d;
            slot = pl->st.slot;
        }
    }
    return slot;
}

bool Player::isBehindLinePlayer() const
{
    const std::uint8_t lineSlot = gamePlayerLineSlot(st.side);
    if (lineSlot == st.slot)
        return false;
    const Manager* m = Manager::current();
    const Player* line = (m != nullptr && lineSlot >= 1 && lineSlot <= 22) ? m->getPlayerRef(lineSlot) : nullptr;
    if (line == nullptr)
        return false;
    // Multiplying by attackDir makes larger mean further forward for either team: with -1, a line
    // player at x = -300 and this one at 100 compare as 300 > -100, so he is behind.
    return static_cast<float>(line->st.attackDir) * line->getPositionRef()[0] >
           static_cast<float>(st.attackDir) * getPositionRef()[0];
}

std::uint8_t Player::countKickOffReady(int side)
{
    const Manager* m = Manager::current();
    if (m == nullptr)
        return 0;
    std::uint8_t n = 0;
    // Slots 1 to 11 are counted for side 0 and 12 to 22 for the other.
    const std::uint32_t first = side != 0 ? 12 : 1;
    for (std::uint32_t s = first; s < first + 11; ++s) {
        const Player* p = m->getPlayerRef(s);
        if (p != nullptr && p->st.action == 53 && p->st.subState == 48)
            ++n;
    }
    return n;
}

void Player::setBallTouchTiming(Player* player)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr || player == nullptr)
        return;
    static const std::uint8_t kRule[21] = {0, 1, 2, 0, 1, 2, 3, 1, 2, 0, 0, 1, 2, 3, 1, 2, 0, 1, 2, 1, 2};
    const std::int32_t kind = plMotionContactKind(player->anime);
    const std::uint8_t mirror = player->anime != nullptr ? player->anime->f.mirror : 0;
    std::int32_t part = kind;
    // The range check comes first because kind indexes kRule, which has 21 entries.
    if (kind < 0 || kind > 20) {
        part = 255;
    } else {
        switch (kRule[kind]) {
        // Rules 1 and 2 swap neighbouring kinds when the motion is mirrored: with mirror 1, kind 4
        // becomes 5 and kind 5 becomes 4.
        case 1: part = kind + mirror; break;
        case 2: part = kind - mirror; break;
        case 3: part = 255; break;
        default: break;
        }
    }
    m->ball->touchPart = static_cast<std::uint8_t>(part);
}

}  // namespace game
