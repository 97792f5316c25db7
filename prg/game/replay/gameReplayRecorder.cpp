// The replay recorder and the writing of one frame record: the 22 players in
// squad order, the three officials, the ball with its holder and the
// frame's extras. The live ring keeps the newest frame absolute and the
// older ones as differences (the store encodes as it writes).
#include "prg/game/replay/gameReplayRecorder.h"

#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// Extra archive slots report this index when nothing is loaded there.
constexpr std::uint16_t kNoArchive = 139;
// Players are numbered 1 to 22 by holderChannel, so 26 cannot be taken for one of them.
constexpr std::uint8_t kNoHolder = 26;
// The animation manager's two extra archive slots (restart and set-piece
// motions) whose archives a frame notes.
constexpr std::uint32_t kReplayFirstExtraSlot = 4;

// The unit quaternion of a rotation matrix (rows are the axes).
zqVec4 quaternionOf(const float* w)
{
    // The matrix is read as four floats to a row, so elements 3, 7 and 11 are skipped. The three
    // axes must be of unit length. The signs below match matrixOf in the props code, which turns
    // such a quaternion back into rows.
    const float m00 = w[0], m01 = w[1], m02 = w[2];
    const float m10 = w[4], m11 = w[5], m12 = w[6];
    const float m20 = w[8], m21 = w[9], m22 = w[10];
    zqVec4 q{0.0f, 0.0f, 0.0f, 1.0f};
    const float trace = m00 + m11 + m22;
    // For a rotation the trace is 4w² - 1, so a positive one means |w| is above 0.5 and s, which
    // is 4|w|, is a sound divisor. The identity has trace 3, giving s = 4, w = 1 and x = y = z =
    // 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m12 - m21) / s;
        q.y = (m20 - m02) / s;
        q.z = (m01 - m10) / s;
    } else if (m00 > m11 && m00 > m22) {
        // With w small, the largest diagonal element picks the largest of x, y and z, which keeps
        // s at 2 or more. A half turn about x has the diagonal 1, -1, -1, so s = 4, x = 1 and w =
        // 0.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m12 - m21) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m20 + m02) / s;
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m20 - m02) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m01 - m10) / s;
        q.x = (m20 + m02) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q;
}

// Entries 0-10 are side 0, 11-21 side 1, 22 the referee, 23 and 24 the linesmen. Entry 13 is thus
// place 2 of side 1. Null means that nobody stands at that entry.
Player* characterAt(Manager* m, std::uint32_t e)
{
    if (e < 22) {
        const TeamManager* t = m->teams[e < 11 ? 0 : 1];
        return t != nullptr ? gameTeamLineupTeamPlayerAt(t, e % 11) : nullptr;
    }
    const RefereeManager* r = m->referees;
    if (r == nullptr)
        return nullptr;
    const Official* o = e == 22 ? static_cast<const Official*>(r->referee) : r->linesmen[e - 23];
    return o != nullptr ? o->body : nullptr;
}

void writeCharacter(datmanReplayRing* ring, std::uint32_t e, Player* p)
{
    // An absent or inactive character still writes his entry, with the marker as x and no state
    // block, so the frame says outright that he is not there.
    if (p == nullptr || p->st.active == 0) {
        datmanReplayWriteEntry(ring, e, zqVec3{kDatmanReplayMarker, 0.0f, 0.0f}, nullptr, false, 0, 0);
        return;
    }
    float pos[4];
    p->getPosition(pos);
    std::uint8_t block[kDatmanReplayStateBlockSize] = {};
    std::uint16_t facing = 0;
    if (p->anime != nullptr) {
        gameAnime::takeSnapshot(block, p->anime);
        // The step through a signed integer makes a negative angle wrap: -90 is stored as 65446.
        // Converting a negative float straight to an unsigned type is undefined.
        facing = static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(p->anime->f.angle)));
    }
    datmanReplayWriteEntry(ring, e, zqVec3{pos[0], pos[1], pos[2]}, block, true, facing,
                           static_cast<std::uint8_t>(p->st.goalLineState & 0xFF));
}

// The motion-set table index of the archive an extra slot holds, when it
// has loaded (the flag is read as it stands: the recorder must not bring
// loads in earlier than the match would).
std::uint16_t archiveIndexOf(std::uint32_t slot)
{
    const anmManager* a = anmManager::peek();
    const anmMotionArchive* arc = a != nullptr ? a->archive(slot) : nullptr;
    if (arc == nullptr || arc->loaded == 0 || arc->failed != 0)
        return kNoArchive;
    const std::uint32_t index = anmArcMotionSetIndex(sysFileIdIndex(arc->archiveFileId));
    // The limit is applied before narrowing, otherwise an index such as 65600 would come out as 64
    // and name a real archive.
    return static_cast<std::uint16_t>(index < kNoArchive ? index : kNoArchive);
}

// The result is the holder's entry number plus one: place 0 gives 1 on side 0 and 12 on side 1.
// Replay uses it as an index into the manager's channels. Officials are not searched.
std::uint8_t holderChannel(Manager* m, const Ball* ball)
{
    if (ball->holdId == gameNoneId || ball->holdKind == 5)
        return kNoHolder;
    for (int side = 0; side < 2; ++side) {
        const TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (std::uint32_t i = 0; i < 11; ++i) {
            const TeamPlayer* p = gameTeamLineupTeamPlayerAt(t, i);
            if (p != nullptr && p->st.playerId == ball->holdId && p->st.side == side)
                return static_cast<std::uint8_t>(side == 0 ? i + 1 : i + 12);
        }
    }
    return kNoHolder;
}

}  // namespace

ReplayRecorder::~ReplayRecorder()
{
    if (holdsStore_)
        datmanReplayRelease();
}

bool ReplayRecorder::init()
{
    // A repeated call takes no second hold on the store, since the destructor releases just one.
    // After a failed acquire the next call tries again.
    if (!holdsStore_) {
        holdsStore_ = datmanReplayAcquire() != nullptr;
    }
    return holdsStore_;
}

void ReplayRecorder::reset()
{
    if (datmanReplayDataManager* store = datmanReplayManager()) {
        datmanReplayClear(&store->rings[0]);
        datmanReplayClear(&store->rings[1]);
    }
    active = 0;
    stopPending = 0;
    shotKickKind = 0;
    countdown = 0;
    markFlag = 0;
    markValue = 0;
}

void ReplayRecorder::start(std::uint8_t value)
{
    // Starting while already recording changes nothing, not even displayValue.
    if (active != 0)
        return;
    // A stop that ran out in update() leaves stopPending set, so it is cleared for the new
    // recording.
    stopPending = 0;
    countdown = 0;
    active = 1;
    displayValue = value;
}

void ReplayRecorder::stop()
{
    active = 0;
    // Stopping before a one-second stop has run out cancels it, and ring 1 is cleared below. If
    // the countdown had already reached 0, stopPending survives and ring 1 keeps its frames. The
    // test must therefore come before countdown is zeroed.
    if (stopPending != 0 && countdown != 0)
        stopPending = 0;
    countdown = 0;
    if (stopPending == 0) {
        if (datmanReplayDataManager* store = datmanReplayManager())
            datmanReplayClear(&store->rings[1]);
    }
}

void ReplayRecorder::stopAfter(float seconds, std::uint8_t fps)
{
    if (active == 0)
        return;
    const std::uint16_t n = static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(fps) * seconds));
    // At least 1, because a countdown of 0 means that no stop is planned: 60 fps for 0.01 seconds
    // truncates to 0.
    countdown = n < 1 ? 1 : n;
}

void ReplayRecorder::stopInOneSecond(std::uint8_t fps)
{
    if (active == 0)
        return;
    stopPending = 1;
    countdown = fps;
}

void ReplayRecorder::update(Manager* m)
{
    if (active != 0) {
        datmanReplayDataManager* store = datmanReplayManager();
        if (m != nullptr && store != nullptr && store->currentRing != nullptr)
            gameReplayRecordFrame(m, store->currentRing);
    }
    // Tested after recording, so a countdown of 90 still records 90 frames, the last of them in
    // the update that clears active.
    if (countdown == 1)
        active = 0;
    if (countdown != 0)
        --countdown;
}

void gameReplayRecordFrame(Manager* m, datmanReplayRing* ring)
{
    // Checked before anything is written, so a ring without room for the next frame is left
    // untouched.
    if (m == nullptr || ring == nullptr || datmanReplayPosSize(ring->next) == 0 ||
        datmanReplayFrame(ring, datmanReplayPosIndex(ring->next)) == nullptr)
        return;
    for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e)
        writeCharacter(ring, e, characterAt(m, e));

    const Ball* ball = m->ball;
    // These values stand when there is no ball: the marker as x, no rotation and nobody holding.
    zqVec3 position{kDatmanReplayMarker, 0.0f, 0.0f};
    zqVec4 rotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqMatrix hold{};
    std::uint8_t holder = kNoHolder, kind = 0, hand = 0, net = 0;
    if (ball != nullptr) {
        position = zqVec3{ball->pos[0], ball->pos[1], ball->pos[2]};
        if (ball->model != nullptr) {
            float world[16];
            BallModel::worldMatrix(ball->model, world);
            rotation = quaternionOf(world);
        }
        std::memcpy(hold.m, ball->holdMatrix, sizeof hold.m);
        holder = holderChannel(m, ball);
        kind = ball->state;
        hand = ball->holdKind == 1 ? 2 : 0;
        net = static_cast<std::uint8_t>(ball->netMode & 0xFF);
    } else {
        hold.m[0][0] = hold.m[1][1] = hold.m[2][2] = hold.m[3][3] = 1.0f;
    }
    datmanReplayWriteFrame(ring, position, rotation, hold, kind, holder, hand);

    std::uint8_t linesmen = 0;
    if (const RefereeManager* r = m->referees) {
        // Bit i is set when linesman i has a flag in hand, so both together give 3.
        for (int i = 0; i < 2; ++i)
            if (r->linesmen[i] != nullptr && r->linesmen[i]->getFlagHand() != 0)
                linesmen |= static_cast<std::uint8_t>(1u << i);
    }
    datmanReplaySetFrameInfo(ring, archiveIndexOf(kReplayFirstExtraSlot), archiveIndexOf(kReplayFirstExtraSlot + 1),
                             net, gameReplayPresentationByte(m), linesmen);

    // The frame becomes the newest only after all its parts are written, and newest must take the
    // position before next moves on.
    ring->newest = ring->next;
    ring->next = datmanReplayPosForward(ring->next);
}

}  // namespace game
