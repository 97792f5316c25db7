// The replay channels: the ball and the characters placed between two frame
// records by the play fraction.
#include <cmath>
#include <cstring>
#include <new>

#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/utility/sysMath.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
// A character whose recorded x lies beyond this in either of the two records is hidden by
// setFrame.
constexpr float kHideBeyond = 28672.0f;

float lerp(float a, float b, float f) { return a * (1.0f - f) + b * f; }

// A 16-bit angle as radians in -pi..pi.
float radiansOf(std::uint16_t a)
{
    // A full turn is 65536 units, so 0x4000 becomes pi/2 and 0xC000 becomes 3pi/2, which is
    // brought down to -pi/2.
    float r = static_cast<float>(a) * (2.0f * kPi / 65536.0f);
    if (r > kPi)
        r -= 2.0f * kPi;
    return r;
}

float wrapPi(float r)
{
    while (r > kPi)
        r -= 2.0f * kPi;
    while (r < -kPi)
        r += 2.0f * kPi;
    return r;
}

// The reverse of radiansOf: -pi/2 is lifted to 3pi/2 and gives about 49152. The fraction is cut
// off, and the mask turns a full 65536 back into 0.
std::uint16_t angleOfRadians(float r)
{
    r = wrapPi(r);
    if (r < 0.0f)
        r += 2.0f * kPi;
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(r * (65536.0f / (2.0f * kPi))) & 0xFFFF);
}

// The four floats lie one after another in the order x, y, z, w.
zqVec4 quaternionAt(const std::uint8_t* frame, std::uint32_t offset)
{
    return zqVec4{datmanReplayLeFloat(frame + offset), datmanReplayLeFloat(frame + offset + 4),
                  datmanReplayLeFloat(frame + offset + 8), datmanReplayLeFloat(frame + offset + 12)};
}

zqVec4 slerp(zqVec4 a, zqVec4 b, float t)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b when the dot product is
    // negative makes the blend take the shorter way round.
    if (dot < 0.0f) {
        b = zqVec4{-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float ka = 1.0f - t, kb = t;
    // For nearly equal rotations sin(theta) goes to zero and could not divide, so the plain linear
    // weights are kept.
    if (1.0f - dot > 0.00001f) {
        // Rounding can push the dot product just over 1, where acos has no result.
        const float theta = std::acos(dot > 1.0f ? 1.0f : dot);
        const float s = std::sin(theta);
        ka = std::sin(ka * theta) / s;
        kb = std::sin(kb * theta) / s;
    }
    return zqVec4{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
}

// The rotation of a unit quaternion as the rows of a world matrix (the
// inverse of the recorder's reading).
void matrixOf(const zqVec4& q, float out[16])
{
    // The formulas expect unit length. A quarter turn about y, (0, 0.707, 0, 0.707), gives out[0]
    // = 0, out[2] = -1, out[8] = 1 and out[10] = 0. The translation stays zero, as the position is
    // set separately.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    out[0] = 1.0f - 2.0f * (y * y + z * z);
    out[1] = 2.0f * (x * y + z * w);
    out[2] = 2.0f * (x * z - y * w);
    out[4] = 2.0f * (x * y - z * w);
    out[5] = 1.0f - 2.0f * (x * x + z * z);
    out[6] = 2.0f * (y * z + x * w);
    out[8] = 2.0f * (x * z + y * w);
    out[9] = 2.0f * (y * z - x * w);
    out[10] = 1.0f - 2.0f * (x * x + y * y);
    out[3] = out[7] = out[11] = 0.0f;
    out[12] = out[13] = out[14] = 0.0f;
    out[15] = 1.0f;
}

std::uint8_t* entryOf(const ReplayNode* n, std::int32_t e)
{
    // Entries count from 0 and channels from the ball, so the character on channel 1 reads entry
    // 0.
    return n->frame + kDatmanReplayEntrySize * static_cast<std::uint32_t>(e);
}

}  // namespace

// ------------------------------------------------------------ base

void ReplayChannel::getPosition(float out[4], std::int32_t) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = position[i];
}

void ReplayChannel::apply(const ReplayNode*, float, float, bool, bool) {}

// ------------------------------------------------------------ ball

ReplayBallChannel::ReplayBallChannel(BallModel* borrowed) : model(borrowed)
{
    // The borrowed model's matrix is kept before the replay turns it, for releaseStep to put back.
    if (model != nullptr)
        BallModel::worldMatrix(model, savedWorld);
}

void ReplayBallChannel::createStep()
{
    // Only an owned channel that wants a model makes one, and a repeated call keeps the one it
    // has.
    if (owned && wantsModel && model == nullptr) {
        model = new (std::nothrow) BallModel();
        BallModel::load(model, kind);
    }
    setVisible(true);
}

// Its own model is ready once built (built without its textures when its
// data could not be read); a borrowed one is the match's, ready already.
bool ReplayBallChannel::isReady()
{
    // An owned channel without a model counts as ready, so the replay does not wait for it.
    ready = !owned || model == nullptr || BallModel::ensureBuilt(model) ? 1 : 0;
    return ready != 0;
}

void ReplayBallChannel::setVisible(bool on)
{
    ReplayChannel::setVisible(on);
    BallModel::setVisible(model, on);
}

void ReplayBallChannel::setFrame(const ReplayNode* a, const ReplayNode* b, float fraction)
{
    // Fraction 0 gives record a and 1 gives record b; a ball at x = 100 and then 200 stands at 125
    // for a fraction of 0.25.
    const zqVec3 pa = datmanReplayBallPosition(a->frame);
    const zqVec3 pb = datmanReplayBallPosition(b->frame);
    position[0] = lerp(pa.x, pb.x, fraction);
    position[1] = lerp(pa.y, pb.y, fraction);
    position[2] = lerp(pa.z, pb.z, fraction);
    position[3] = 1.0f;
    // The match's ball is told the replayed position before the model is tested, so it gets it
    // even when this channel has nothing to draw.
    if (Manager* m = Manager::current(); m != nullptr && m->ball != nullptr)
        for (int i = 0; i < 4; ++i)
            m->ball->replayPosition[i] = position[i];
    if (model == nullptr)
        return;
    BallModel::setPosition(model, position);
    float world[16];
    matrixOf(slerp(quaternionAt(a->frame, kDatmanReplayFrameFloats), quaternionAt(b->frame, kDatmanReplayFrameFloats),
                   fraction),
             world);
    BallModel::setRotation(model, world);
}

void ReplayBallChannel::apply(const ReplayNode* node, [[maybe_unused]] float fraction, float distance, bool,
                              bool primary)
{
    if (primary || node == nullptr || node->frame == nullptr)
        return;
    // The last node has no successor with a frame and stands in for its own.
    const ReplayNode* next = node->next != nullptr && node->next->frame != nullptr ? node->next : node;
    const std::uint8_t holder = node->frame[kDatmanReplayFrameHolder];
    // Both records must name a holder below 26. Between a held frame and a free one the ball
    // therefore keeps the blended position from setFrame.
    if (holder < 26 && next->frame[kDatmanReplayFrameHolder] < 26)
        gameReplayBallInHand(this, node, gameCurrentReplayManager());
    // The sign of x picks the end of the pitch, with 0 counted on the negative side. The last
    // argument is true only when the play position has moved.
    gameReplayGoalNet(position, node->frame[kDatmanReplayFrameInfoByte1], position[0] <= 0.0f ? 1 : 0, 28.0f,
                      distance != 0.0f);
}

bool ReplayBallChannel::releaseStep()
{
    // An owned model is released, while a borrowed one only gets its saved rotation back; either
    // way the release is done in one call.
    if (owned) {
        BallModel::release(model);
        model = nullptr;
        return true;
    }
    if (model != nullptr)
        BallModel::setRotation(model, savedWorld);
    return true;
}

// ------------------------------------------------------------ characters

ReplayPlayerChannel::ReplayPlayerChannel(std::int32_t channelIndex, gameAnime* borrowed)
    : anime(borrowed), entry(channelIndex - 1)
{
    // The state is saved at construction, before any recorded pose is applied, so that releaseStep
    // can restore it.
    saveBorrowed();
}

void ReplayPlayerChannel::getPosition(float out[4], std::int32_t) const
{
    // The height is passed on only for a visible character with a model and is otherwise 0; x and
    // z are given in every case.
    out[0] = position[0];
    out[1] = 0.0f;
    out[2] = position[2];
    out[3] = position[3];
    if (anime != nullptr && anime->model != nullptr && visible != 0)
        out[1] = position[1];
}

void ReplayPlayerChannel::createStep()
{
    if (owned && anime == nullptr)
        makeOwn();
    setVisible(true);
}

bool ReplayPlayerChannel::isReady()
{
    // A channel without a motion channel counts as ready and does not hold up the others.
    ready = anime == nullptr || anime->isReady() ? 1 : 0;
    return ready != 0;
}

// The borrowed channel shows the recorded pose while the replay plays (see
// gameReplayPose.cpp); the release puts it back as the match left it, so
// that the match's motion channels, and with them the match, are the same
// after the replay as before.
void ReplayPlayerChannel::setVisible(bool on)
{
    ReplayChannel::setVisible(on);
    gameReplayShowCharacter(this, on);
}

bool ReplayPlayerChannel::releaseStep()
{
    // False means the motion channel could not let go yet: it is kept, and the release has to be
    // called again until it returns true.
    if (owned) {
        // Its own motion channel goes with it, once the channel lets go of
        // its model and archives.
        if (anime != nullptr && !anime->release())
            return false;
        delete anime;
        anime = nullptr;
        return true;
    }
    gameReplayRestoreProp(this);
    restoreBorrowed();
    return true;
}

void ReplayPlayerChannel::setFrame(const ReplayNode* a, const ReplayNode* b, float fraction)
{
    const zqVec3 pa = datmanReplayEntryPosition(a->frame, static_cast<std::uint32_t>(entry));
    const zqVec3 pb = datmanReplayEntryPosition(b->frame, static_cast<std::uint32_t>(entry));
    // The old position is needed further down for the direction of movement, and the next lines
    // overwrite it.
    const float before[3] = {position[0], position[1], position[2]};
    position[0] = lerp(pa.x, pb.x, fraction);
    position[1] = lerp(pa.y, pb.y, fraction);
    position[2] = lerp(pa.z, pb.z, fraction);
    position[3] = 1.0f;
    // The position has been updated by now, but the facing, the pose and framePending stay as they
    // were, so a hidden character asks for no animation work.
    if (pa.x > kHideBeyond || pb.x > kHideBeyond) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const std::uint8_t* ea = entryOf(a, entry);
    const std::uint8_t* eb = entryOf(b, entry);
    const float fa = radiansOf(datmanReplayLe16(ea + kDatmanReplayEntryValue16));
    const float fb = radiansOf(datmanReplayLe16(eb + kDatmanReplayEntryValue16));
    // The difference is wrapped before it is scaled, so the turn goes the short way: from 170 to
    // -170 degrees is +20, not -340, and halfway is 180.
    facing = angleOfRadians(fa + fraction * wrapPi(fb - fa));
    float dx, dz;
    // With two different records the direction runs from the blended position to the later record.
    // When both are the same node there is nothing ahead, so the movement since the previous call
    // is used.
    if (a != b) {
        dx = pb.x - position[0];
        dz = pb.z - position[2];
    } else {
        dx = position[0] - before[0];
        dz = position[2] - before[2];
    }
    // The components are cut to whole units, so a movement of less than one unit along an axis
    // counts as none.
    moveDir = gameAngleOfVector(static_cast<std::int32_t>(-dz), static_cast<std::int32_t>(dx));
    gameReplayPoseCharacter(this, a, fraction);
    // The body's recorded contact with the nets goes the way the live
    // body's goes.
    if (anime != nullptr && anime->model != nullptr)
        anime->goalContact(ea[kDatmanReplayEntryByteValue]);
    // Tells apply that a new pose awaits its animation rebuild.
    framePending = 1;
}

void ReplayPlayerChannel::apply(const ReplayNode* node, float fraction, float distance, bool firstFrame, bool primary)
{
    if (anime == nullptr || visible == 0 || !isReady())
        return;
    // The rebuild runs once for each frame set; further calls on the same frame only refresh the
    // point the camera aims at.
    if (framePending != 0) {
        const ReplayNode* next = node->next != nullptr && node->next->frame != nullptr ? node->next : node;
        // The holder byte is a channel number, hence entry + 1. The character counts as holding
        // the ball only if both records name him, the same pairing the ball's channel asks for.
        const bool holds = node->frame[kDatmanReplayFrameHolder] == entry + 1 &&
                           next->frame[kDatmanReplayFrameHolder] == entry + 1;
        gameReplayRebuildAnimation(this, node, fraction, distance, firstFrame, primary, holds);
        framePending = 0;
    }
    // The point the camera aims at: the body's middle, a metre up.
    targetPoint[0] = position[0];
    // Heights grow downwards, so going up means subtracting.
    targetPoint[1] = position[1] - 256.0f;
    targetPoint[2] = position[2];
    targetPoint[3] = 1.0f;
}

void ReplayOfficialChannel::setFrame(const ReplayNode* a, const ReplayNode* b, float fraction)
{
    // The base call comes first because it decides visibility, which the flag depends on. Entry 23
    // reads bit 0 of the info byte and entry 24 reads bit 1, each choosing the hand for its own
    // linesman.
    ReplayPlayerChannel::setFrame(a, b, fraction);
    // The linesmen (channels 24 and 25) hold the flag in the recorded hand.
    if (entry >= 23 && entry <= 24 && visible != 0)
        gameReplayLinesmanFlag(this, (a->frame[kDatmanReplayFrameInfoByte1 + 2] & (1u << (entry - 23))) != 0);
}

}  // namespace game
