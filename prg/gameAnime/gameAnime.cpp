// The motion channel: the plain state that game code reads and writes every
// tick, pushed lazily into the character's animation player.
#include "prg/draw/pm/mdlAccess.h"
#include "prg/gameAnime/gameAnime.h"

#include <cmath>
#include <limits>
#include <cstring>
#include <vector>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmHelpers.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnimeHeldRecords.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysActorMessage.h"
#include "zq/zqAnimData.h"
#include "zq/zqMath.h"
#include "zq/zqUnbuilt.h"

namespace {

// Motion ids from here up are the cut-scene motions; leaving one cuts
// almost hard.
constexpr std::int32_t kCutSceneMotions = 2230;
// resetMotion starts this motion, so it is also what a freshly bound player is given.
constexpr std::int32_t kIdleMotion = 447;

// trunc(frame + 0.5) as an integer; a value that is not a number gives 0
// and one beyond the integer range its nearest end (no undefined
// conversion, whatever a record held).
std::int32_t roundFrame(float frame)
{
    // Adding a half before truncating rounds positive frames to the nearest one: 12.4 gives 12 and
    // 12.5 gives 13. Negative values lean towards zero, so -0.7 gives 0.
    const float r = std::trunc(frame + 0.5f);
    if (std::isnan(r))
        return 0;
    // Converting a float at or above 2^31 to a 32-bit integer is undefined in C++, so the range is
    // tested while the value is still a float.
    if (r >= 2147483520.0f)  // the largest float below 2^31
        return 2147483520;
    if (r <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(r);
}

// The longest motion time a record may carry: 65535 frames.
constexpr float kMaxMotionSeconds = 65535.0f / 60.0f;

// A time or blend length read from a record: not a number or negative
// gives `otherwise`, anything longer than a motion can be is cut to it.
float recordSeconds(float v, float otherwise)
{
    // The NaN test has to be explicit because every comparison with NaN is false; without it a NaN
    // would fall through to the return below. Positive infinity is cut to the limit, which is
    // 1092.25 seconds.
    if (std::isnan(v) || v < 0.0f)
        return otherwise;
    return v > kMaxMotionSeconds ? kMaxMotionSeconds : v;
}

// The put and get helpers build values byte by byte, lowest byte first, so the record has the same
// layout whatever the byte order or alignment of the host.
void putU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void putU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

void putF32(std::uint8_t* p, float v)
{
    std::uint32_t u;
    // The bits are copied, not converted, so each float, NaN included, goes into the record with
    // its exact pattern.
    std::memcpy(&u, &v, 4);
    putU32(p, u);
}

std::uint16_t getU16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t getU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

float getF32(const std::uint8_t* p)
{
    const std::uint32_t u = getU32(p);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

// Writes five vectors of four floats, 16 bytes each, 80 bytes in all. That is why the three vector
// blocks of the state record start at 72, 152 and 232 and the next field sits at 312.
void putVecs(std::uint8_t* p, const float (*v)[4])
{
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 4; ++k)
            putF32(p + s * 16 + k * 4, v[s][k]);
}

void getVecs(const std::uint8_t* p, float (*v)[4])
{
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 4; ++k)
            v[s][k] = getF32(p + s * 16 + k * 4);
}

// One field of the replay record: its native offset, its size (1, 2 or 4)
// and its four-byte slot in the big-endian record.
struct PackField {
    std::uint16_t native;
    std::uint16_t packed;
    std::uint8_t size;
};

// The layout of the big-endian record: every field widened to a slot.
constexpr int kPackFieldCount = 181;

// Fills t with one entry per field and returns how many it wrote. Slots advance by four bytes even
// for one-byte and two-byte fields: the ten 16-bit values at native 12 to 30 land at packed 12 to
// 48, so the next native field, at 32, moves to 52. A field added to the native record needs its
// own entry here, or both conversions drop it.
int buildPackTable(PackField* t)
{
    int n = 0;
    auto add = [&](std::uint16_t nat, std::uint16_t pk, std::uint8_t sz) { t[n++] = {nat, pk, sz}; };
    // The animation player's snapshot.
    add(0, 0, 4);
    add(4, 4, 4);
    add(8, 8, 4);
    for (int i = 0; i < 10; ++i)
        add(std::uint16_t(12 + 2 * i), std::uint16_t(12 + 4 * i), 2);
    for (int i = 0; i < 6; ++i)
        add(std::uint16_t(32 + 4 * i), std::uint16_t(52 + 4 * i), 4);
    add(56, 76, 4);
    add(60, 80, 4);
    for (int i = 0; i < 4; ++i)
        add(std::uint16_t(64 + 2 * i), std::uint16_t(84 + 4 * i), 2);
    for (int i = 0; i < 3; ++i)
        add(std::uint16_t(72 + 4 * i), std::uint16_t(100 + 4 * i), 4);
    add(84, 112, 2);
    add(86, 116, 2);
    for (int i = 0; i < 4; ++i)
        add(std::uint16_t(88 + 4 * i), std::uint16_t(120 + 4 * i), 4);
    // Five blocks of 20 native bytes, three 32-bit and four 16-bit fields each, widen to 28 bytes.
    // They end at 104 + 100 = 204 and 136 + 140 = 276, which are the bases N and P of the channel
    // state below.
    for (int e = 0; e < 5; ++e) {
        const std::uint16_t nb = std::uint16_t(104 + 20 * e), pb = std::uint16_t(136 + 28 * e);
        for (int i = 0; i < 3; ++i)
            add(std::uint16_t(nb + 4 * i), std::uint16_t(pb + 4 * i), 4);
        for (int i = 0; i < 4; ++i)
            add(std::uint16_t(nb + 12 + 2 * i), std::uint16_t(pb + 12 + 4 * i), 2);
    }
    // The channel state record.
    const std::uint16_t N = 204, P = 276;
    // The offsets added to N must match those in gameAnimeFieldsWrite and gameAnimeFieldsRead. The
    // last field, at N + 312, ends the native data at byte 518 and its slot ends the packed data
    // at byte 652.
    add(N + 0, P + 0, 4);
    for (int i = 0; i < 5; ++i)
        add(std::uint16_t(N + 4 + i), std::uint16_t(P + 4 + 4 * i), 1);
    add(N + 12, P + 24, 4);
    add(N + 16, P + 28, 2);
    add(N + 20, P + 32, 4);
    add(N + 24, P + 36, 4);
    add(N + 28, P + 40, 4);
    add(N + 32, P + 44, 4);
    add(N + 36, P + 48, 2);
    add(N + 38, P + 52, 1);
    add(N + 40, P + 56, 2);
    add(N + 42, P + 60, 1);
    add(N + 43, P + 64, 1);
    add(N + 44, P + 68, 4);
    add(N + 48, P + 72, 4);
    add(N + 52, P + 76, 1);
    add(N + 53, P + 80, 1);
    for (int i = 0; i < 10; ++i)
        add(std::uint16_t(N + 54 + i), std::uint16_t(P + 84 + 4 * i), 1);
    add(N + 64, P + 124, 4);
    add(N + 68, P + 128, 4);
    // The three vector blocks are taken as one run: 3 blocks of 5 vectors of 4 floats make 60
    // values.
    for (int i = 0; i < 60; ++i)
        add(std::uint16_t(N + 72 + 4 * i), std::uint16_t(P + 132 + 4 * i), 4);
    add(N + 312, P + 372, 2);
    return n;
}

const PackField* packTable(int& count)
{
    // The table is built once, on the first call, and shared afterwards. The array holds 221
    // entries, so fields added to the builder must stay within that; callers loop over the count
    // returned, not over the capacity.
    static PackField table[kPackFieldCount + 40];
    static const int n = buildPackTable(table);
    count = n;
    return table;
}

}  // namespace

// Writes the channel's fields at fixed offsets, so the order or padding of the struct does not
// affect the record. gameAnimeFieldsRead is the exact counterpart, and the two must change
// together, along with the state half of the pack table. d must have room for gameAnimeStateSize
// bytes.
void gameAnimeFieldsWrite(const gameAnimeFields& f, std::uint8_t* d)
{
    // Clearing first gives the gaps between fields, such as bytes 9 to 11 and 39, a fixed value,
    // so equal states produce equal bytes.
    std::memset(d, 0, gameAnimeStateSize);
    putF32(d + 0, f.frameStep);
    d[4] = f.visible;
    d[5] = f.mayBind;
    d[6] = f.ready;
    d[7] = f.mirror;
    d[8] = f.owner0;
    putU32(d + 12, std::uint32_t(f.frame));
    putU16(d + 16, f.tickCount);
    putU32(d + 20, std::uint32_t(f.motionId));
    putF32(d + 24, f.time);
    putF32(d + 28, f.blend);
    putU32(d + 32, std::uint32_t(f.blendMode));
    putU16(d + 36, f.baseAngle);
    d[38] = f.owner1;
    putU16(d + 40, f.angle);
    d[42] = f.owner2[0];
    d[43] = f.owner2[1];
    putU32(d + 44, std::uint32_t(f.headLook));
    putU32(d + 48, std::uint32_t(f.eyeLook));
    d[52] = f.owner3[0];
    d[53] = f.owner3[1];
    std::memcpy(d + 54, f.targetMode, 5);
    std::memcpy(d + 59, f.targetActive, 5);
    putF32(d + 64, f.targetFadeParam);
    putF32(d + 68, f.targetFade);
    putVecs(d + 72, f.targetPos);
    putVecs(d + 152, f.targetBone);
    putVecs(d + 232, f.targetSpare);
    putU16(d + 312, f.targetStartAngle);
}

void gameAnimeFieldsRead(gameAnimeFields& f, const std::uint8_t* s)
{
    f.frameStep = getF32(s + 0);
    f.visible = s[4];
    f.mayBind = s[5];
    f.ready = s[6];
    // Any nonzero byte becomes 1, so the mirror flag is 0 or 1 after a read whatever the record
    // held.
    f.mirror = s[7] != 0 ? 1 : 0;
    f.owner0 = s[8];
    f.frame = std::int32_t(getU32(s + 12));
    f.tickCount = getU16(s + 16);
    f.motionId = std::int32_t(getU32(s + 20));
    f.time = getF32(s + 24);
    f.blend = getF32(s + 28);
    f.blendMode = std::int32_t(getU32(s + 32));
    f.baseAngle = getU16(s + 36);
    f.owner1 = s[38];
    f.angle = getU16(s + 40);
    f.owner2[0] = s[42];
    f.owner2[1] = s[43];
    f.headLook = std::int32_t(getU32(s + 44));
    f.eyeLook = std::int32_t(getU32(s + 48));
    f.owner3[0] = s[52];
    f.owner3[1] = s[53];
    std::memcpy(f.targetMode, s + 54, 5);
    std::memcpy(f.targetActive, s + 59, 5);
    f.targetFadeParam = getF32(s + 64);
    f.targetFade = getF32(s + 68);
    getVecs(s + 72, f.targetPos);
    getVecs(s + 152, f.targetBone);
    getVecs(s + 232, f.targetSpare);
    f.targetStartAngle = getU16(s + 312);
}

// Reverses the bytes of each field into its slot. A short field fills the front of the slot and
// the rest stays zero: the 16-bit value 0x1234, stored as 34 12, becomes 12 34 00 00.
void gameAnimeRecordToBigEndian(std::uint8_t* out, const std::uint8_t* record)
{
    std::memset(out, 0, gameAnimePackedSize);
    int n = 0;
    const PackField* t = packTable(n);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* s = record + t[i].native;
        std::uint8_t* d = out + t[i].packed;
        for (int k = 0; k < t[i].size; ++k)
            d[k] = s[t[i].size - 1 - k];
    }
}

void gameAnimeRecordFromBigEndian(std::uint8_t* record, const std::uint8_t* in)
{
    // Native bytes that no table entry covers come back as zero, which agrees with the gaps
    // gameAnimeFieldsWrite leaves.
    std::memset(record, 0, gameAnimeRecordSize);
    int n = 0;
    const PackField* t = packTable(n);
    for (int i = 0; i < n; ++i) {
        std::uint8_t* d = record + t[i].native;
        const std::uint8_t* s = in + t[i].packed;
        for (int k = 0; k < t[i].size; ++k)
            d[k] = s[t[i].size - 1 - k];
    }
}

// A hook that goalContact calls once per body point; while it is null, goalContact does nothing.
gameAnimeGoalTest gameAnimeGoalBodyContact = nullptr;
// The receiver of the turf messages; while it is null, spawnTurfEffect posts nothing.
zqNode* gameAnimeEffectsActor = nullptr;
// The scale spawnTurfEffect uses in place of any computed scale of 0.2 or less.
float gameAnimeMinTurfScale = 0.2f;

namespace {

// The bones the five part target slots drive.
constexpr std::uint32_t kSlotBones[5] = {19, 20, 7, 8, 0};

// Motions whose body facing is read from a spine bone's forward axis.
constexpr std::uint16_t kBone3Facing[] = {3,   31,  46,  54,   57,   58,   61,   62,   77,   86,   88,
                                          91,  183, 192, 193,  200,  267,  304,  366,  367,  487,  505,
                                          715, 716, 878, 879,  891,  912,  924,  930,  937,  1573, 1860,
                                          1866, 2506, 2667, 2718, 2723, 2728, 3201, 3204};
// Consulted by getBodyAngle only when the motion is not in the bone 3 list above, so that list
// wins if an id is ever put in both.
constexpr std::uint16_t kBone9Facing[] = {28,  73,  79,  89,  92,   99,   188,  588,  644,  702,  843, 876,
                                          877, 916, 932, 1060, 1572, 1864, 2401, 2421, 2626, 2708, 2748};

template <std::size_t N>
bool listed(const std::uint16_t (&ids)[N], std::int32_t id)
{
    // The ids are widened for the comparison, so a negative motion id matches nothing instead of
    // wrapping round to a listed one.
    for (std::uint16_t v : ids)
        if (v == id)
            return true;
    return false;
}

// Body points lying off their bone's origin (metres, in the bone's frame).
bool pointOffset(std::uint32_t point, zqVec3* out)
{
    // On false, out is left unwritten, so the caller must pass the offset on only after a true
    // result, as bodyPartPos does.
    switch (point) {
    case 12:
        *out = {0.0f, -0.3f, 0.0f};
        return true;
    case 16:
        *out = {-0.3f, 0.0f, 0.0f};
        return true;
    case 21:
        *out = {0.3f, 0.0f, 0.0f};
        return true;
    case 24:
    case 25:
        *out = {0.0f, 0.18f, 0.4f};
        return true;
    default:
        return false;
    }
}

// The pair of points a body part kind is the midpoint of; false for a
// single point.
bool pairOf(std::int32_t kind, std::uint32_t* a, std::uint32_t* b)
{
    // Each row is a part kind followed by its two points: kind 3 is the midpoint of points 1 and
    // 2. Kinds missing from the first column are single points and leave a and b alone.
    static const std::int32_t pairs[8][3] = {{3, 1, 2},    {5, 4, 2},    {8, 6, 7},    {10, 9, 7},
                                              {15, 13, 14}, {17, 16, 14}, {20, 18, 19}, {22, 21, 19}};
    for (const auto& p : pairs)
        if (p[0] == kind) {
            *a = std::uint32_t(p[1]);
            *b = std::uint32_t(p[2]);
            return true;
        }
    return false;
}

// Point numbers run from 0 to 25; bodyPartPos ignores anything higher.
constexpr std::uint32_t kBodyPoints = 26;

// The 16-bit angle of the direction (x, z) in game axes (x = cos a,
// z = -sin a).
std::uint16_t angleOf(float x, float z)
{
    // The arctangent spans half a turn either way, so the result may be negative. Going through a
    // signed integer makes it wrap: the direction (0, 1) gives about -16384, which becomes about
    // 49152. Converting a negative float straight to an unsigned type would be undefined.
    const float a = zqAtan2f(-z, x) * 32768.0f / 3.14159265f;
    return std::uint16_t(std::int32_t(std::trunc(a)));
}

// Absolute difference of two angles in 1/256 turns (0..128).
std::uint32_t angleDiff8(std::uint16_t a, std::uint16_t b)
{
    // The subtraction wraps at 16 bits and is then read as signed, which picks the shorter way
    // round: 0x0100 against 0xFF00 gives 0x0200, a result of 2. The value is widened before it is
    // negated, so -32768 gives 128.
    const std::int16_t d = std::int16_t(std::uint16_t(a - b));
    const std::int32_t v = d < 0 ? -std::int32_t(d) : std::int32_t(d);
    return std::uint32_t(v >> 8);
}

const anmMotion* recordOf(const void* p) { return static_cast<const anmMotion*>(p); }

}  // namespace

// The channel owns its player, its model and the scratch skeleton made by boneMatrixAt. The player
// is detached from the model before either is deleted, so it does not go through its own
// destruction still attached.
gameAnime::~gameAnime()
{
    gameAnimeDropsRecords(this);
    delete scratch_;
    scratch_ = nullptr;
    if (player != nullptr && model != nullptr)
        player->attach(nullptr);
    delete player;
    player = nullptr;
    delete model;
    model = nullptr;
}

// Copies the working fields f into the separate state block, turning seconds into frames: a blend
// of 0.05 seconds shows as 3 frames. It is a one-way copy, so code that changes one of these
// fields has to call it afterwards or state goes stale. The frame here keeps its fraction, unlike
// the rounded f.frame.
void gameAnime::mirrorState()
{
    state.motionId = f.motionId;
    state.frame = f.time * 60.0f;
    state.speed = f.frameStep;
    state.mirror = f.mirror;
    state.active = f.visible;
    state.blendMode = std::uint8_t(f.blendMode);
    state.blendFrames = roundFrame(f.blend * 60.0f);
}

// More than a query: the first call that finds the model loaded, the archives ready and binding
// allowed also builds the model and attaches the player. Later calls return early on the flag, so
// the loading checks are not repeated.
bool gameAnime::isReady() const
{
    if (f.ready != 0)
        return true;
    if (model == nullptr)
        return false;
    if (!model->checkLoaded() || !anmArcAllReady() || f.mayBind == 0)
        return false;
    // The first request after the model and the archives have loaded binds
    // the character for good.
    gameAnime* self = const_cast<gameAnime*>(this);
    // The method is const for its callers, so the one-time binding has to write through a cast.
    self->f.ready = 1;
    self->model->build();
    // With no player yet there is nothing to attach; bindPlayer attaches a later one itself
    // because ready is already set.
    if (player != nullptr)
        player->attach(self->model);
    return true;
}

// Binding does not happen here. This starts the loading and sets the flag that isReady requires,
// so a channel never becomes ready through isReady before this has been called.
bool gameAnime::allowBind()
{
    anmArcAddUser();
    // The model starts loading its data; the first isReady after it has
    // loaded binds the character.
    if (model != nullptr)
        model->loadData();
    f.mayBind = 1;
    return true;
}

// Takes ownership of m and deletes the model it replaces. Null is accepted and leaves the channel
// without a model.
void gameAnime::attachModel(anmModel* m)
{
    // Passing the current model again must end here, because the code below would delete it and
    // then keep the dead pointer.
    if (m == model)
        return;
    if (player != nullptr)
        player->attach(nullptr);
    delete model;
    model = m;
    if (model != nullptr) {
        // The new model takes over the channel's facing, which may have been set while there was
        // no model. Position is held only by the model and is not carried across.
        model->setFacing(float(f.angle));
        // Before the channel is ready, attaching is left to isReady, which does it after the model
        // has been built.
        if (player != nullptr && f.ready != 0)
            player->attach(model);
    }
}

// Needs a model first and returns false without one. A player that is already bound is replaced by
// a new one.
bool gameAnime::bindPlayer()
{
    if (model == nullptr)
        return false;
    bindPlayer(new anmPlayer());
    return player != nullptr;
}

// Takes ownership of p, deletes the previous player and puts the channel on the idle motion,
// invisible. A null pointer or the current player is ignored, which also keeps the player from
// being deleted and then stored again.
void gameAnime::bindPlayer(anmPlayer* p)
{
    if (p == nullptr || p == player)
        return;
    delete player;
    player = p;
    anmArcAddPlayer();
    resetMotion();
    f.visible = 0;
    gameAnimeHoldsRecords(this);
    // resetMotion has just looked up the idle motion's record; this replaces it with entry 0,
    // while f.motionId stays at the idle motion.
    motionRecord = anmArcEntry(0);
    if (model != nullptr && f.ready != 0)
        player->attach(model);
    mirrorState();
}

void gameAnime::readBackPlayer(const std::uint8_t* snapshot, std::uint32_t size, bool flag)
{
    if (player == nullptr || snapshot == nullptr)
        return;
    // The channel's fields are refreshed only when the player accepted the snapshot; after a
    // failed restore they keep their values.
    if (player->restore(snapshot, size, flag))
        readBackPlayer();
}

// The reverse of syncPlayer: the player's main track overwrites the channel's motion, mirror, time
// and blend. Afterwards the two agree, so the next syncPlayer does not restart the motion.
void gameAnime::readBackPlayer()
{
    if (player == nullptr)
        return;
    const anmTrack& t = player->mainTrack();
    // The player's id 0xFFFF is not taken over as a motion; the channel keeps the id it had.
    if (player->currentId != 0xFFFF)
        f.motionId = player->currentId;
    f.mirror = t.mirrored() ? 1 : 0;
    f.time = recordSeconds(t.time, 0.0f);
    f.frame = roundFrame(f.time * 60.0f);
    f.blend = player->blendLength();
    f.blendMode = t.blendMode;
    // Each place that stores an archive entry in motionRecord makes this call first, and the
    // destructor makes the matching gameAnimeDropsRecords call. New code that sets motionRecord
    // should follow the same order.
    gameAnimeHoldsRecords(this);
    motionRecord = anmArcEntry(std::uint32_t(f.motionId));
    mirrorState();
}

// Setters such as startMotionAt and setFrame change only the channel's fields; this is where the
// player learns of them. It compares motion, mirror and time with the main track and restarts the
// track if any differs, so several changes within one tick cost a single restart.
void gameAnime::syncPlayer()
{
    if (player == nullptr)
        return;
    const anmTrack& t = player->mainTrack();
    const bool mirror = f.mirror != 0;
    // The exact comparison of times works because syncAndStep copies the track's time back
    // unchanged. Any difference therefore means that the channel's time was set from elsewhere.
    if (player->currentId == std::uint32_t(f.motionId) && t.mirrored() == mirror && t.time == f.time)
        return;
    // The facing at the restart becomes the start from which setAngleBlended turns.
    f.baseAngle = f.angle;
    // Active part targets belong to the old motion and are dropped, but a mere jump in time keeps
    // them. targetMode is left alone, so a target set after startMotion and before this sync still
    // takes effect in applyPartTargets.
    if (player->currentId != std::uint32_t(f.motionId) || t.mirrored() != mirror)
        std::memset(f.targetActive, 0, 5);
    // A restart never shortens a blend in progress.
    const float left = player->blendLeft();
    // The longer of the two blends wins: with 0.05 seconds requested and 0.1 still to run, the
    // restart blends over 0.1.
    float blend = f.blend;
    if (blend < left)
        blend = left;
    player->playById(std::uint32_t(f.motionId), f.time, mirror, blend, std::int16_t(f.blendMode), 1.0f / 60.0f);
    // A requested blend serves one restart. Later jumps, such as those of loopMotion, are then
    // nearly hard cuts unless setBlend asks for another or one is still running.
    f.blend = 0.001f;
    mirrorState();
}

void gameAnime::stopPlayer()
{
    if (player != nullptr)
        player->stop();
}

// Detaches and deletes the player and model, then asks the archives to let go. A caller that gets
// false calls again; by then both pointers are null, so only the archive request is repeated.
bool gameAnime::release()
{
    if (player != nullptr && model != nullptr)
        player->attach(nullptr);
    delete player;
    player = nullptr;
    if (model != nullptr) {
        model->released = 1;
        delete model;
        model = nullptr;
    }
    // The archives may refuse to let go while one still loads: the owner
    // asks again.
    return anmArcWaitResident(f.mayBind != 0) != 0;
}

// Hands the player to the shared updater. The sync comes before the enqueue so that the updater
// gets a player already on the channel's current motion and time. Until the channel is ready the
// call does nothing beyond the binding attempt in isReady.
void gameAnime::submit(bool markDirty)
{
    if (!isReady() || model == nullptr)
        return;
    syncPlayer();
    model->visible = f.visible;
    if (player != nullptr) {
        if (markDirty)
            player->poseChanged = 1;
        anmPlayerUpdater::instance()->enqueue(player);
    }
}

// Changes the model only. f.visible keeps its value, and the next submit writes it over this one.
void gameAnime::setModelActive(bool on)
{
    if (isReady() && model != nullptr)
        model->visible = on ? 1 : 0;
}

// The common path of all motion starts. It fills in the channel's fields and looks up the record;
// the player is not touched until the next syncPlayer. Part targets are cleared, so a target for
// the new motion has to be set after this call.
void gameAnime::startMotionAt(std::int32_t motion, float startFrame, bool mirror, float blendFrames, std::int32_t mode)
{
    const std::int32_t n = anmArcEntryFrames(std::uint32_t(motion));
    // Written as a negated comparison so that NaN is caught too. Negative frames and frames past
    // the motion's length start at 0, while a start exactly at the length is allowed.
    if (!(startFrame >= 0.0f) || float(n) < startFrame)
        startFrame = 0.0f;
    // Each start returns the step to the normal frame factor, so a speed given to startMotion
    // lasts only until the next start.
    f.frameStep = game::gameFrameFactor();
    f.motionId = motion;
    f.mirror = mirror ? 1 : 0;
    f.baseAngle = f.angle;
    f.time = startFrame / 60.0f;
    f.frame = roundFrame(startFrame);
    // A channel that is not ready gets the near-zero blend, so the requested length is used only
    // once the character is bound.
    f.blend = isReady() ? blendFrames / 60.0f : 0.001f;
    f.blendMode = mode;
    std::memset(f.targetMode, 0, 5);
    std::memset(f.targetActive, 0, 5);
    gameAnimeHoldsRecords(this);
    motionRecord = anmArcEntry(std::uint32_t(motion));
    // An id without an entry falls back to entry 0, but f.motionId keeps the requested id.
    if (motionRecord == nullptr)
        motionRecord = anmArcEntry(0);
    f.tickCount = 0;
    mirrorState();
}

void gameAnime::startMotion(std::int32_t motion, float speed, std::int32_t blendFrames, std::int32_t mode)
{
    startMotionAt(motion, 0.0f, f.mirror != 0, float(blendFrames), mode);
    // The factor multiplies the step that startMotionAt has just set: a factor of 1.5 advances one
    // and a half times as far per tick. Zero, negative or non-finite speeds are ignored and leave
    // the normal step.
    if (speed > 0.0f && std::isfinite(speed))
        f.frameStep *= speed;
    mirrorState();
}

void gameAnime::startMotionBlend(std::int32_t motion, std::int32_t blendFrames)
{
    startMotionAt(motion, 0.0f, f.mirror != 0, float(blendFrames), 2);
}

// The item fields live in the model, so without a model only the motion starts. A null item keeps
// the pointer set before, although the index still changes.
void gameAnime::startMotionHold(std::uint8_t itemIndex, const void* item)
{
    if (model != nullptr) {
        // The held item number is the index shifted by 199, so index 3 gives 202.
        model->heldItem = std::uint32_t(itemIndex) + 199;
        model->itemIndex = itemIndex;
        if (item != nullptr)
            model->item = item;
    }
    setMotionAt(1578, 0.0f);
}

void gameAnime::setMotionAt(std::int32_t motion, float startFrame)
{
    // The default blend depends on the motion being left.
    if (f.motionId < kCutSceneMotions)
        startMotionAt(motion, startFrame, f.mirror != 0, 3.0f, 2);
    else
        startMotionAt(motion, startFrame, f.mirror != 0, 1.0f, 0);
}

void gameAnime::setMotion(std::int32_t motion)
{
    setMotionAt(motion, 0.0f);
}

// Meant to run repeatedly while a motion plays. It only moves the channel's time; the jump reaches
// the player at the next syncPlayer, with whatever blend is pending there.
void gameAnime::loopMotion()
{
    const anmMotion* rec = recordOf(motionRecord);
    if (player == nullptr || rec == nullptr)
        return;
    // The record's first range is the loop of a looping motion.
    const std::int32_t start = rec->startFrame();
    const std::int32_t end = rec->rangeEnd();
    // The id check matters because a motion set but not yet synced would otherwise be judged by
    // the old track's end. A finished motion goes back to frame 0 if the player calls it looping,
    // else to a nonzero range start; with neither it rests on its end.
    if (player->currentId == std::uint32_t(f.motionId) && player->mainTrack().isFinished()) {
        if (player->motionLoops())
            setFrame(0.0f);
        else if (start != 0)
            setFrame(float(start));
        return;
    }
    // A range that ends before the motion does loops early: with a range of 10 to 40, frame 40.5
    // goes back to 10 and the half frame is dropped. The second test skips empty ranges, which
    // would otherwise jump on every call.
    if (float(end) <= f.time * 60.0f && end > start)
        setFrame(float(start));
}

void gameAnime::resetMotion()
{
    setMotionAt(kIdleMotion, 0.0f);
    // Replaces the blend chosen by setMotionAt, so the idle motion comes in as a cut and not as a
    // blend.
    f.blend = 0.001f;
    f.blendMode = 0;
    mirrorState();
}

// The time in seconds and the rounded frame must change together, as here. The frame is not
// checked against the motion's length.
void gameAnime::setFrame(float frame)
{
    f.time = frame / 60.0f;
    f.frame = roundFrame(frame);
    mirrorState();
}

// Sets the blend for the next restart by syncPlayer; it starts none itself. The current facing
// also becomes the base for setAngleBlended.
void gameAnime::setBlend(std::int32_t frames, std::int32_t mode)
{
    f.baseAngle = f.angle;
    if (isReady()) {
        f.blend = float(frames) / 60.0f;
        f.blendMode = mode;
    } else {
        f.blend = 0.001f;
        f.blendMode = 0;
    }
    mirrorState();
}

void gameAnime::stopBlend()
{
    if (isReady() && player != nullptr)
        player->resetTrack();
    f.blendMode = 0;
    f.blend = 0.001f;
    mirrorState();
}

namespace {

// A motion's first range; its end is the frame count when the record has none.
void motionRange(std::int32_t id, float& first, float& last)
{
    const anmMotion* m = anmArcEntry(std::uint32_t(id));
    first = m != nullptr ? float(m->startFrame()) : 0.0f;
    last = m != nullptr ? float(m->rangeEnd()) : 0.0f;
    // A missing record also ends up here, since both of its values are 0, and takes whatever
    // length the archive reports for the id.
    if (last == 0.0f)
        last = float(anmArcEntryFrames(std::uint32_t(id)));
}

}  // namespace

// Used to change between cyclic motions without the cycle jumping. The start frame is worked out
// from the old motion's range before startMotionAt overwrites its id. Motions that are not both
// phase motions simply start at the new range's first frame.
void gameAnime::switchMotionKeepPhase(std::int32_t motion)
{
    if (player == nullptr || motion == f.motionId)
        return;
    const float frame = f.time * 60.0f;
    float s0, e0, s1, e1;
    motionRange(f.motionId, s0, e0);
    motionRange(motion, s1, e1);
    float o = s1;
    if (anmArcIsPhaseMotion(std::uint32_t(f.motionId)) && anmArcIsPhaseMotion(std::uint32_t(motion)) && frame >= s0) {
        if (frame > e0) {
            o = e1;
        } else if (e0 > s0) {
            // The same fraction of the new cycle as of the old one.
            o = s1 + 0.5f + (frame - s0) / (e0 - s0) * (e1 - s1);
            // With old range 0 to 40, new range 0 to 32 and frame 10, the start is 0.5 + 0.25 * 32
            // = 8.5. At frame 40 it would be 32.5, so for a motion 32 frames long it wraps to 0.5.
            // Without the wrap startMotionAt would reject it and start at frame 0.
            const float c = float(anmArcEntryFrames(std::uint32_t(motion)));
            if (o >= c)
                o = s1 + (o - c);
        }
    }
    startMotionAt(motion, o, f.mirror != 0, motion == 1627 ? 16.0f : 4.0f, 2);
}

// Changes motion and mirror side together. The second parameter is unused. With the side unchanged
// it is only a phase-keeping switch, and nothing at all happens if the motion is the same too.
void gameAnime::setMirrorKeepPhase(std::int32_t motion, std::int32_t, bool mirror)
{
    if (player == nullptr || motionRecord == nullptr)
        return;
    // Taken before the switch, which rewrites f.time. The half-period shift below starts from this
    // old frame, not from the one the switch chose.
    const float before = f.time * 60.0f;
    if ((f.mirror != 0) == mirror) {
        if (motion == f.motionId)
            return;
        switchMotionKeepPhase(motion);
    } else {
        switchMotionKeepPhase(motion);
        // Set after the switch because startMotionAt is handed the old side there. If the motion
        // is unchanged the switch returns at once and this line alone flips the side.
        f.mirror = mirror ? 1 : 0;
        // The other foot leads: the cycle continues half a period later.
        const float c = float(anmArcEntryFrames(std::uint32_t(motion)));
        float s, e;
        motionRange(motion, s, e);
        float h = c;
        bool place = true;
        if (s != 0.0f) {
            // A range starting at 0 uses the whole motion as its period; any other range uses its
            // own length, and only when the old frame lies inside it.
            place = before >= s && before <= e;
            h = e - s;
        }
        if (!place) {
            // Outside the cycle there is no half period to keep.
            mirrorState();
            return;
        }
        // With a range of 10 to 50 the period is 40: frame 20 moves to 40, while frame 40 moves to
        // 60, past the end, and returns to 20.
        const float g = before + h / 2.0f;
        setFrame(g > e ? g - h : g);
    }
    if (f.motionId == 199)
        setBlend(6, 2);
    mirrorState();
}

// One tick of the channel: pending changes go to the player, the player advances, and its time is
// copied back. Syncing first matters, since otherwise the copy at the end would overwrite a motion
// time set since the last tick.
void gameAnime::syncAndStep()
{
    syncPlayer();
    if (player == nullptr)
        return;
    const float dt = f.frameStep / 60.0f;
    if (player->mainTrack().motion != nullptr)
        player->advance(dt, 0);
    ++f.tickCount;
    // Copying the exact value is what lets the next syncPlayer see an unchanged track.
    // applyPartTargets comes after it because its weights and its end test use the new time.
    f.time = player->mainTrack().time;
    f.frame = roundFrame(f.time * 60.0f);
    applyPartTargets();
    mirrorState();
}

// ------------------------------------------------------------- placement

void gameAnime::setPosition(const float* pos)
{
    // The position is kept in the model alone; without a model the call has no effect.
    if (model != nullptr && pos != nullptr)
        model->setPositionGame(pos[0], pos[1], pos[2]);
}

void gameAnime::setPosition(float x, float y, float z)
{
    const float v[4] = {x, y, z, 1.0f};
    setPosition(v);
}

void gameAnime::setAngle(std::uint16_t angle)
{
    setAngleFloat(float(angle));
}

// The model receives the angle with its fraction, while the channel keeps a whole 16-bit angle. A
// non-finite angle counts as 0.
void gameAnime::setAngleFloat(float angle)
{
    if (!std::isfinite(angle))
        angle = 0.0f;
    if (model != nullptr)
        model->setFacing(angle);
    // Reduced to one turn before the integer conversion, so large angles cannot overflow it: -1
    // gives 65535 and 65537.8 gives 1.
    const double t = std::fmod(std::trunc(double(angle)), 65536.0);
    f.angle = std::uint16_t(std::int32_t(t < 0 ? t + 65536.0 : t));
}

// Spreads a turn over the running blend, from f.baseAngle to the given angle. Call it each tick
// with the final angle; once no blend is left it sets that angle directly. The second parameter is
// unused.
void gameAnime::setAngleBlended(std::uint16_t angle, std::int32_t)
{
    const float left = getBlendLeft();
    if (player != nullptr && left > 0.0f && angle != f.baseAngle) {
        // The signed 16-bit difference turns the shorter way: from 0xF000 to 0x1000 it is 8192, so
        // halfway through the blend the angle is 0xF000 + 4096, which wraps to 0.
        const std::int16_t diff = std::int16_t(std::uint16_t(angle - f.baseAngle));
        setAngle(std::uint16_t(f.baseAngle + std::int32_t(getBlendProgress() * float(diff))));
        return;
    }
    setAngle(angle);
}

// ---------------------------------------------------------------- queries

bool gameAnime::isFinished() const
{
    // The player must already be on the channel's motion. Otherwise a motion just started, but not
    // yet synced, would report the end of the one before it.
    return player != nullptr && player->currentId == std::uint32_t(f.motionId) && player->mainTrack().isFinished();
}

bool gameAnime::isAtFrame(float frame) const
{
    if (player == nullptr || f.motionId == 0)
        return false;
    // The window is about one step wide, centred on the frame, so steady stepping does not pass
    // over it: at step 1, frame 10 matches from about 9.5 to 10.5. The small margin absorbs
    // rounding, and a time exactly midway can match on two successive ticks.
    const float w = f.frameStep / 2.0f + 0.0001f;
    const float d = f.time * 60.0f - frame;
    return d >= -w && d < w;
}

bool gameAnime::isAtKeyFrame(std::int32_t key) const
{
    if (motionRecord == nullptr)
        return false;
    // The record serves only as a check that a motion is set; the frame tested is the caller's.
    return isAtFrame(float(key));
}

bool gameAnime::isAtKeyFrame() const
{
    const anmMotion* rec = recordOf(motionRecord);
    return rec != nullptr && isAtFrame(float(rec->keyFrame()));
}

bool gameAnime::isAtRatio(float ratio) const
{
    // The ratio is in ten-thousandths of the motion: 5000 asks for the frame at 0.5.
    return isAtFrame(anmArcFrameAt(std::uint32_t(f.motionId), ratio / 10000.0f, false));
}

float gameAnime::currentFrame() const
{
    return f.time * 60.0f;
}

float gameAnime::previousFrame() const
{
    return player != nullptr ? player->mainTrack().previousTime * 60.0f : 0.0f;
}

float gameAnime::getNormTime() const
{
    return anmArcEntryNormTime(std::uint32_t(f.motionId), f.time * 60.0f);
}

float gameAnime::getBlendLeft() const
{
    return player != nullptr ? player->blendLeft() : 0.0f;
}

// Runs from 0 at the start of a blend to 1 at its end: with 0.05 of 0.2 seconds left it is 0.75.
// No player or no blend counts as complete, and the length test also avoids a division by zero.
float gameAnime::getBlendProgress() const
{
    if (player == nullptr)
        return 1.0f;
    const float length = player->blendLength();
    return length > 0.0f ? 1.0f - player->blendLeft() / length : 1.0f;
}

// Turns a bone's axis into a facing in game angles. If there is no model, no such bone or no axis,
// the channel's own angle is returned.
float gameAnime::boneAxisAngle(std::int32_t bone) const
{
    if (model == nullptr || bone < 0)
        return float(f.angle);
    zqVec3 axis;
    if (!model->boneAxis(std::uint32_t(bone), &axis))
        return float(f.angle);
    // The axis in model space: undo the model's facing.
    const zqMatrix& w = model->worldMatrix();
    // Dotting the axis with the rows of the world matrix applies the transpose, which undoes a
    // rotation. Only x and z are needed, because the facing lies in the ground plane.
    const float x = axis.x * w.m[0][0] + axis.y * w.m[0][1] + axis.z * w.m[0][2];
    const float z = axis.x * w.m[2][0] + axis.y * w.m[2][1] + axis.z * w.m[2][2];
    if (x == 0.0f && z == 0.0f)
        return 0.0f;
    std::int32_t raw = std::int32_t(std::trunc(-zqAtan2f(-z, -x) / 3.14159265f * 32768.0f));
    // For these four bones the zero direction is a quarter turn away. An axis along the model's +z
    // gives about 16384, and adding 49152 makes a full turn, so the result is the channel's own
    // angle.
    if (bone == 0 || bone == 3 || bone == 6 || bone == 9)
        raw += 0xC000;
    return float(std::uint16_t(std::uint32_t(f.angle) + std::uint32_t(raw)));
}

// Most callers get f.angle back unchanged; for the listed motions, where the body is turned within
// the pose, the facing comes from a bone of the posed model.
std::uint16_t gameAnime::getBodyAngle() const
{
    std::int32_t bone = -1;
    if (listed(kBone3Facing, f.motionId))
        bone = 3;
    else if (listed(kBone9Facing, f.motionId))
        bone = 9;
    if (bone < 0)
        return f.angle;
    return std::uint16_t(boneAxisAngle(bone));
}

// Looks for the first sub-range containing the frame and returns 1 or 0 for the two sides, or 5 if
// there is no record or no range matches.
std::uint8_t gameAnime::footSupportAt(float frame) const
{
    const anmMotion* rec = recordOf(motionRecord);
    if (rec == nullptr)
        return 5;
    const std::int32_t n = rec->subRangeCount();
    for (std::int32_t i = 0; i < n; ++i) {
        // Sub-ranges are stored at half the frame rate and both ends count: a stored 3 to 5 covers
        // frames 6 to 10.
        const float first = float(rec->subRangeFirst(i)) * 2.0f, last = float(rec->subRangeSecond(i)) * 2.0f;
        if (first <= frame && frame <= last) {
            const bool oneFoot = rec->subRangeThird(i) == 18;
            // Mirroring swaps the sides: a third value of 18 gives 1 in a plain motion and 0 in a
            // mirrored one.
            return oneFoot != (f.mirror != 0) ? 1 : 0;
        }
    }
    return 5;
}

// ------------------------------------------------------ body points

void gameAnime::bonePos(std::int32_t bone, float* out) const
{
    zqVec4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (model != nullptr && player != nullptr && bone >= 0)
        p = mdlGetBonePos(model, std::uint32_t(bone));
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    out[3] = p.w;
}

void gameAnime::screenPosAboveBone(std::int32_t bone, float* out, float lift) const
{
    // Without a model, player or valid bone, all four outputs are 0, w included, unlike bonePos,
    // which gives w = 1.
    zqVec4 p{0.0f, 0.0f, 0.0f, 0.0f};
    if (model != nullptr && player != nullptr && bone >= 0)
        mdlScreenPosAboveBone(model, std::uint32_t(bone), lift, &p);
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    out[3] = p.w;
}

// Adds to out instead of setting it, so the caller has to clear it first, as goalContact does.
// out[3] is not written, and nothing is added when the channel is not ready or the part is
// negative.
void gameAnime::bodyPartPos(std::int32_t part, float* out) const
{
    if (model == nullptr || f.ready == 0 || part < 0)
        return;
    auto add = [&](std::uint32_t point, float share) {
        if (point >= kBodyPoints)
            return;
        zqVec3 offset;
        const bool off = pointOffset(point, &offset);
        zqVec4 p;
        // A point whose bone cannot be found adds nothing, so a pair with one missing point yields
        // half of the other point and not a midpoint.
        if (!model->bonePointGame(anmArcBodyPointBone(point), off ? &offset : nullptr, &p))
            return;
        out[0] += p.x * share;
        out[1] += p.y * share;
        out[2] += p.z * share;
    };
    std::uint32_t a = 0, b = 0;
    if (pairOf(part, &a, &b)) {
        add(a, 0.5f);
        add(b, 0.5f);
    } else {
        add(std::uint32_t(part), 1.0f);
    }
}

void gameAnime::motionBonePos(float* out, std::int32_t which) const
{
    bonePos(which == 1 ? 69 : 70, out);
    if (model == nullptr || player == nullptr) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
    }
}

// Reads where a motion's tracked bone is at a frame straight from the motion's key table, without
// posing a skeleton, and places it by the query's position and angle. On failure all of out is 0;
// w = 1 marks a result.
void gameAnime::bonePointPos(const gameAnimePointQuery& q, std::int32_t motion, float* out)
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    anmManager* m = anmManager::peek();
    const anmMotion* r = m != nullptr && motion >= 0 ? m->motion(std::uint32_t(motion)) : nullptr;
    // An entry must hold at least the three 16-bit coordinates that are read below.
    if (r == nullptr || r->tableACount() <= 0 || r->tableAEntrySize() < 6)
        return;
    const std::int32_t frame = std::isfinite(q.frame) && q.frame > 0.0f ? std::int32_t(q.frame) : 0;
    // The key at half the frame, kept inside the motion's keys; the table
    // holds one key per stored frame from frame 0.
    const std::int32_t count = r->tableACount();
    std::int32_t index = frame / 2;
    if (index >= count)
        index = count - 1;
    const std::uint8_t* key = r->tableA(index);
    if (key == nullptr)
        return;
    const std::uint16_t bone = r->trackedBone();
    auto s16 = [](const std::uint8_t* p) { return float(std::int16_t(std::uint16_t(p[0] | (p[1] << 8)))); };
    float x = s16(key), y = s16(key + 2), z = s16(key + 4);
    const std::uint8_t* next = index + 1 < count ? r->tableA(index + 1) : nullptr;
    // Odd frames fall between two stored keys and take their mean: frame 7 averages keys 3 and 4.
    // Close to the end of the motion, or without a next key, the earlier key is used as it is.
    if (frame + 2 < m->frames(std::uint32_t(motion)) && (frame & 1) != 0 && next != nullptr) {
        x = (x + s16(next)) * 0.5f;
        y = (y + s16(next + 2)) * 0.5f;
        z = (z + s16(next + 4)) * 0.5f;
    }
    y = -y;
    z = -z;
    if (q.mirror)
        x = -x;
    zqMatrix turn;
    // The quarter turn added here converts the game's zero direction to that of the rotation.
    // Reading the sum as signed keeps the angle within half a turn either way.
    const float theta = float(std::int16_t(std::uint16_t(q.angle + 0x4000))) * 3.14159265f / 32768.0f;
    zqMatrixRotationY(&turn, theta);
    float scale = 1.0f;
    if (q.channel != nullptr && q.channel->model != nullptr)
        scale = q.channel->model->boneScale(bone);
    const float rx = (x * turn.m[0][0] + y * turn.m[1][0] + z * turn.m[2][0]) * scale;
    const float ry = (x * turn.m[0][1] + y * turn.m[1][1] + z * turn.m[2][1]) * scale;
    const float rz = (x * turn.m[0][2] + y * turn.m[1][2] + z * turn.m[2][2]) * scale;
    out[0] = rx + q.position[0];
    // This second sign change cancels the one applied to y above: a key y of 100 at scale 1 gives
    // ry = -100 and adds 100 to the position.
    out[1] = -(ry - q.position[1]);
    out[2] = rz + q.position[2];
    out[3] = 1.0f;
}

void gameAnime::bonePointPos(std::int32_t frame, float* out) const
{
    gameAnimePointQuery q;
    q.channel = this;
    q.frame = float(frame);
    q.mirror = f.mirror != 0;
    q.angle = f.angle;
    if (model != nullptr) {
        const zqVec4 p = model->positionGame();
        q.position[0] = p.x;
        q.position[1] = p.y;
        q.position[2] = p.z;
    }
    bonePointPos(q, f.motionId, out);
}

void gameAnime::pointAt(std::int32_t frame, float* out) const
{
    pointAt(out, f.motionId, f.mirror != 0, float(frame));
}

void gameAnime::pointAt(float* out, std::int32_t motion, bool mirror, float frame) const
{
    // While a part target is waiting to be applied, the first such slot answers instead of the
    // motion's tracked point. applyPartTargets clears the mode, so this holds only between setting
    // a target and the step that takes it up.
    for (std::int32_t k = 0; k < 5; ++k)
        if (f.targetMode[k] != 0) {
            partTargetAt(k, motion, mirror, frame, out);
            return;
        }
    gameAnimePointQuery q;
    q.channel = this;
    q.frame = frame;
    q.mirror = mirror;
    q.angle = f.angle;
    if (model != nullptr) {
        const zqVec4 p = model->positionGame();
        q.position[0] = p.x;
        q.position[1] = p.y;
        q.position[2] = p.z;
    }
    bonePointPos(q, motion, out);
}

// Poses a scratch skeleton at any motion and time, leaving the played pose untouched, and returns
// the bone's matrix in model space, in metres. out is written only on success.
bool gameAnime::boneMatrixAt(float* out, std::int32_t bone, std::int32_t motion, bool mirror, float time) const
{
    anmSkeleton* body = model != nullptr ? model->bodySkeleton() : nullptr;
    anmManager* m = anmManager::peek();
    const anmMotion* r = m != nullptr && motion >= 0 ? m->motion(std::uint32_t(motion)) : nullptr;
    if (body == nullptr || body->definition() == nullptr || r == nullptr || r->keyFrames() == nullptr || bone < 0 ||
        std::uint32_t(bone) >= body->boneCount())
        return false;
    const anmDoll* doll = body->definition();
    // Building a skeleton is costly, so one holding all the bones is made on first use and kept
    // until the destructor.
    if (scratch_ == nullptr) {
        std::vector<std::int32_t> list(doll->boneCount), parents(doll->boneCount);
        for (std::uint32_t i = 0; i < doll->boneCount; ++i) {
            list[i] = std::int32_t(i);
            parents[i] = doll->parents[i] == 0xFFFF ? -1 : std::int32_t(doll->parents[i]);
        }
        scratch_ = anmSkeleton::createSubset(list.data(), parents.data(), body, doll->boneCount);
        if (scratch_ == nullptr)
            return false;
    }
    // A mirrored motion poses each bone as its partner's reflection.
    std::uint32_t b = std::uint32_t(bone);
    if (mirror && b < doll->mirror.size())
        b = doll->mirror[b];
    // The sampled motion need not drive every bone. Without the reset the others would keep their
    // pose from the previous call.
    scratch_->resetToRest();
    const float stored = float(anmArcEntryFrames(std::uint32_t(motion))) / 2.0f;
    // Keys are stored at 30 per second, half the frame rate: 0.5 seconds is key position 15. The
    // position is held within the motion, and a non-finite time reads the start.
    float x = std::isfinite(time) ? time * 30.0f : 0.0f;
    x = x < 0.0f ? 0.0f : (x > stored ? stored : x);
    for (const zqAnimTrack& t : r->keyFrames()->tracks)
        for (const zqAnimChannel& c : t.channels) {
            zqAnimSample s;
            // Channels that give no sample, or that aim at a bone this skeleton lacks, are skipped
            // and the bone stays at rest.
            if (!zqAnimSampleChannel(c, x, std::int32_t(std::floor(x)), &s) || s.target < 0 ||
                std::uint32_t(s.target) >= scratch_->boneCount())
                continue;
            if (s.kind == zqAnimOutRotation)
                scratch_->setLocalRotation(std::uint32_t(s.target), s.rotation);
            else if (s.kind == zqAnimOutTranslation)
                scratch_->setLocalPosition(std::uint32_t(s.target), s.translation);
        }
    zqMatrix root;
    zqMatrixIdentity(&root);
    // An identity root keeps the result free of the character's placement; boneWorldMatrixAt adds
    // that.
    scratch_->setRootMatrix(root);
    scratch_->updateAll();
    zqMatrix w = *scratch_->worldMatrix(b);
    if (mirror) {
        // Reflect across the body's x = 0 plane: S w S with S = diag(-1, 1, 1).
        for (int i = 0; i < 4; ++i) {
            // At i = 0 both lines hit the corner element, which is negated twice and so keeps its
            // sign, as the reflection from both sides requires.
            w.m[i][0] = -w.m[i][0];
            w.m[0][i] = -w.m[0][i];
        }
    }
    std::memcpy(out, &w.m[0][0], sizeof w.m);
    return true;
}

bool gameAnime::boneWorldMatrixAt(float* out, std::int32_t bone, std::int32_t motion, bool mirror, float time) const
{
    if (!boneMatrixAt(out, bone, motion, mirror, time))
        return false;
    zqMatrix local, world;
    std::memcpy(&local.m[0][0], out, sizeof local.m);
    // The bone matrix comes first because vectors are rows here. The model is known to exist,
    // since boneMatrixAt fails without one.
    zqMatrixMultiply(&world, &local, &model->worldMatrix());
    std::memcpy(out, &world.m[0][0], sizeof world.m);
    return true;
}

// Both samples use the model's present placement, so its position cancels out and only its facing
// affects the result. If either sample fails, the displacement stays zero.
void gameAnime::displacementBetween(std::int32_t bone, float* out, std::int32_t motion, bool mirror, float frameA,
                                    float frameB) const
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    float a[16], b[16];
    if (!boneWorldMatrixAt(a, bone, motion, mirror, frameA / 60.0f) ||
        !boneWorldMatrixAt(b, bone, motion, mirror, frameB / 60.0f))
        return;
    // Elements 12 to 14 are the translation. One metre is 256 game units and y changes sign, so a
    // bone moving 0.5 metres along x gives 128.
    out[0] = (b[12] - a[12]) * 256.0f;
    out[1] = -(b[13] - a[13]) * 256.0f;
    out[2] = (b[14] - a[14]) * 256.0f;
}

void gameAnime::partTargetAt(std::int32_t slot, std::int32_t motion, bool mirror, float frame, float* out) const
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    if (slot < 0 || slot > 4)
        return;
    float w[16];
    if (!boneWorldMatrixAt(w, std::int32_t(kSlotBones[slot]), motion, mirror, frame / 60.0f))
        return;
    // targetSpare is a point in the frame of the slot's bone. Carrying it through the bone's
    // matrix at the given frame shows where that point would be in the world.
    const float* v = f.targetSpare[slot];
    const float x = v[0] * w[0] + v[1] * w[4] + v[2] * w[8] + w[12];
    const float y = v[0] * w[1] + v[1] * w[5] + v[2] * w[9] + w[13];
    const float z = v[0] * w[2] + v[1] * w[6] + v[2] * w[10] + w[14];
    out[0] = x * 256.0f;
    out[1] = -y * 256.0f;
    out[2] = z * 256.0f;
}

void gameAnime::partTargetAt(std::int32_t part, float* out) const
{
    if (part < 0 || part > 4) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    for (int k = 0; k < 4; ++k)
        out[k] = f.targetPos[part][k];
}

// ----------------------------------------------------------- part targets

void gameAnime::setPartTarget(std::int32_t part, const float* target)
{
    if (part < 0 || part > 4 || target == nullptr)
        return;
    for (int k = 0; k < 3; ++k)
        f.targetPos[part][k] = f.targetBone[part][k] = target[k];
    f.targetPos[part][3] = f.targetBone[part][3] = 1.0f;
    for (int k = 0; k < 4; ++k)
        f.targetSpare[part][k] = k == 3 ? 1.0f : 0.0f;
    f.targetMode[part] = 2;
    f.targetActive[part] = 1;
    f.targetStartAngle = f.angle;
    f.targetFadeParam = 0.0f;
    // applyPartTargets raises this by 0.2 per unit of the frame factor, so at a factor of 1 it is
    // full after five ticks. It counts only for motions whose record has no effects.
    f.targetFade = 0.0f;  // the fade starts
}

void gameAnime::setPartTargetTimed(std::int32_t part, const float* target, std::int32_t frames)
{
    setPartTargetTimed(part, target, frames, 0.0f);
}

// Mode 1 leaves the bone's goal open: applyPartTargets works out where the bone must go for the
// motion's tracked point to meet the target at the key frame.
void gameAnime::setPartTargetTimed(std::int32_t part, const float* target, std::int32_t frames, float fadeParam)
{
    if (part < 0 || part > 4 || target == nullptr)
        return;
    for (int k = 0; k < 3; ++k)
        f.targetPos[part][k] = target[k];
    f.targetPos[part][3] = 1.0f;
    for (int k = 0; k < 4; ++k)
        f.targetBone[part][k] = f.targetSpare[part][k] = k == 3 ? 1.0f : 0.0f;
    f.targetMode[part] = 1;
    // The frames argument is stored as the 16-bit facing from which applyPartTargets computes the
    // pose, so callers have to pass an angle here.
    f.targetStartAngle = std::uint16_t(frames);
    // Used by applyPartTargets as the key frame when it is above 0; at 0 the record's own key
    // frame applies.
    f.targetFadeParam = std::isfinite(fadeParam) ? fadeParam : 0.0f;
    // A negative fade turns the fade off, so the weight comes from the motion's contact weight.
    f.targetFade = -1.0f;
}

// The slot number is ignored: all five slots share one weight. A running fade is used only if the
// record has no effects; otherwise the manager supplies the weight for the current time.
float gameAnime::getTargetWeight(std::int32_t) const
{
    const anmMotion* rec = recordOf(motionRecord);
    if (rec == nullptr)
        return 0.0f;
    if (rec->effectCount() <= 0 && f.targetFade >= 0.0f)
        return f.targetFade;
    anmManager* m = anmManager::peek();
    if (m == nullptr)
        return 0.0f;
    const float w = m->contactWeight(std::uint32_t(f.motionId), f.time, 0);
    return std::isfinite(w) ? w : 0.0f;
}

// Runs at the end of each step. A slot with a pending mode gets its goal written to the player's
// reach entry once; an active slot afterwards has only its weights refreshed, until the motion is
// past the key frame with no weight left.
void gameAnime::applyPartTargets()
{
    const anmMotion* rec = recordOf(motionRecord);
    if (rec == nullptr || model == nullptr || player == nullptr)
        return;
    float k = float(rec->keyFrame());
    if (f.targetFadeParam > 0.0f)
        k = f.targetFadeParam;
    bool timed = false;
    // The tracked point is the same for every timed slot, so it is computed once, and only if such
    // a slot exists.
    for (int s = 0; s < 5; ++s)
        timed = timed || f.targetMode[s] == 1;
    float r[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (timed) {
        // Where the motion's tracked point is at the key frame, seen from
        // the facing the target was set with.
        gameAnimePointQuery q;
        q.channel = this;
        q.frame = k;
        q.mirror = f.mirror != 0;
        q.angle = f.targetStartAngle;
        const zqVec4 p = model->positionGame();
        q.position[0] = p.x;
        q.position[1] = p.y;
        q.position[2] = p.z;
        bonePointPos(q, f.motionId, r);
    }
    if (f.targetFade >= 0.0f) {
        f.targetFade += game::gameFrameFactor() * 0.2f;
        if (f.targetFade > 1.0f)
            f.targetFade = 1.0f;
    }
    const float w = getTargetWeight(0);
    for (int s = 0; s < 5; ++s) {
        anmReachEntry& e = player->reachA[s];
        if (f.targetMode[s] == 1 || f.targetMode[s] == 2) {
            const float* target = f.targetPos[s];
            if (f.targetMode[s] == 1) {
                // The slot's bone at the key frame of the motion, the body
                // placed where it stands and facing the target's angle.
                zqMatrix pose, turn, world;
                float m16[16];
                if (boneMatrixAt(m16, std::int32_t(kSlotBones[s]), f.motionId, f.mirror != 0, k / 60.0f)) {
                    std::memcpy(&pose.m[0][0], m16, sizeof pose.m);
                    // The same quarter turn as in bonePointPos, so the bone and the tracked point
                    // are placed in matching orientations.
                    const float theta = float(f.targetStartAngle) * 3.14159265f / 32768.0f + 3.14159265f / 2.0f;
                    zqMatrixRotationY(&turn, theta);
                    const zqVec4 at = model->positionGame();
                    // The model's position returns from game units to metres with y flipped, since
                    // the pose matrix is in metres.
                    turn.m[3][0] = at.x / 256.0f;
                    turn.m[3][1] = -at.y / 256.0f;
                    turn.m[3][2] = at.z / 256.0f;
                    zqMatrixMultiply(&world, &pose, &turn);
                } else {
                    zqMatrixIdentity(&world);
                }
                // The bone is moved by the distance its tracked point misses the target: with the
                // target at 100, the tracked point at 90 and the bone at 80, the bone must go to
                // 100 - (90 - 80) = 90.
                const float bone[3] = {world.m[3][0] * 256.0f, -world.m[3][1] * 256.0f, world.m[3][2] * 256.0f};
                // Where the bone must go for the motion's tracked point to
                // reach the target.
                for (int c = 0; c < 3; ++c)
                    f.targetBone[s][c] = f.targetPos[s][c] - (r[c] - bone[c]);
                f.targetBone[s][3] = 1.0f;
                // The target also in the bone's own frame.
                zqMatrix inv;
                // If the matrix cannot be inverted, targetSpare keeps its earlier value; the goal
                // for the solver does not depend on it.
                if (zqMatrixInverse(&inv, &world) != nullptr) {
                    const float x = f.targetBone[s][0] / 256.0f, y = -f.targetBone[s][1] / 256.0f,
                                z = f.targetBone[s][2] / 256.0f;
                    for (int c = 0; c < 3; ++c)
                        f.targetSpare[s][c] = x * inv.m[0][c] + y * inv.m[1][c] + z * inv.m[2][c] + inv.m[3][c];
                    f.targetSpare[s][3] = 1.0f;
                }
                target = f.targetBone[s];
            }
            // Reach targets are kept in game units; the solver converts.
            e.target = {target[0], target[1], target[2], 1.0f};
            e.weight = w;
            // Falls from 1 without weight to 0.5 at full weight.
            e.blendWeight = 1.0f - w / 2.0f;
            f.targetActive[s] = 1;
            f.targetMode[s] = 0;  // a mode acts once
        } else if (f.targetActive[s] != 0) {
            e.weight = w;
            e.blendWeight = 1.0f - w / 2.0f;
            // Both tests are needed: before the key frame a weight of 0 may only mean that the
            // contact has not begun.
            if (w <= 0.0f && k < f.time * 60.0f) {
                f.targetActive[s] = 0;
                e.weight = 0.0f;
            }
        }
    }
}

// ------------------------------------------------------ effects of the body

void gameAnime::goalContact(std::int32_t goalArgument) const
{
    static const std::int32_t kinds[7] = {12, 16, 21, 7, 2, 9, 4};
    static const float radii[7] = {30.0f, 15.0f, 15.0f, 20.0f, 20.0f, 25.0f, 25.0f};
    if (gameAnimeGoalBodyContact == nullptr)
        return;
    // Which half the character stands in, judged by the sign of its x position; without a model it
    // counts as 0.
    const std::int32_t half = model != nullptr && model->positionGame().x > 0.0f ? 1 : 0;
    for (int i = 0; i < 7; ++i) {
        // Cleared for each point because bodyPartPos adds to what it is given.
        float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        bodyPartPos(kinds[i], p);
        gameAnimeGoalBodyContact(p, radii[i], half, goalArgument);
    }
}

void gameAnime::restartLook()
{
    if (player != nullptr) {
        player->headLook.clear();
    }
    f.headLook = 0;
    f.targetFade = 0.0f;
    // Being above 0, this replaces the record's key frame in applyPartTargets, which then treats
    // the start of the motion as the key frame.
    f.targetFadeParam = 0.001f;
}

void gameAnime::look(bool)
{
    // What the look controller makes of the mirror-side option is the
    // model layer's, still to come.
    KLV_UNBUILT();
}

// Decides whether a foot throws up turf this tick. Running-type classes do so near fixed points of
// the cycle and partly at random; a few other classes do so once, at the end of their range.
void gameAnime::footEffect(const float foot[4], const float other[4])
{
    if (f.visible == 0 || foot == nullptr || other == nullptr)
        return;
    if (model != nullptr && (model->bodyHidden || model->hiddenEverywhere()))
        return;
    // Game y points down, so a negative y is a foot above the ground, which throws up nothing.
    if (-foot[1] > 0.0f)
        return;
    const float dx = foot[0] - other[0], dy = foot[1] - other[1], dz = foot[2] - other[2];
    // The feet must be at least 25.6 units, a tenth of a metre, apart. The negated form also
    // rejects NaN.
    if (!(zqSqrtf(dx * dx + dy * dy + dz * dz) >= 25.6f))
        return;
    const anmMotion* rec = recordOf(motionRecord);
    if (rec == nullptr)
        return;
    const float frame = f.time * 60.0f;
    float first = 0.0f, last = 0.0f;
    motionRange(f.motionId, first, last);
    const std::uint8_t kind = rec->classByte();
    const std::uint16_t body = getBodyAngle();
    const bool inRange = first <= frame && frame <= last;
    // More than 8 of 256 steps, so over about 11 degrees between the line of the feet and the
    // body's facing.
    const bool turning = angleDiff8(angleOf(dx, dz), body) > 8;
    const float direction[4] = {other[0] - foot[0], other[1] - foot[1], other[2] - foot[2], 0.0f};
    if ((rec->isFlagged() || kind <= 4) && inRange && turning) {
        const float nt = getNormTime();
        const std::int32_t n = std::isfinite(nt) ? std::int32_t(std::trunc(nt * 10000.0f)) : 0;
        // Only moments close to the start, middle and end of the cycle pass: a normalised time of
        // 0.49 gives 4900 and goes on, 0.25 gives 2500 and stops.
        if (!(n < 201 || n > 9799 || (n >= 4800 && n <= 5200)))
            return;
        // Random values of 0 to 65 go on, so that not every step throws up turf.
        if (gameRandomMod(100) > 65)
            return;
        // A clod thrown up behind the foot.
        const std::uint16_t back = std::uint16_t(body + 0x8000);
        const float at[4] = {foot[0] + gameAngleXf(back, 32.0f), 0.0f, foot[2] + gameAngleZf(back, 32.0f),
                             1.0f};
        spawnTurfEffect(direction, at);
        return;
    }
    const std::int32_t end = rec->rangeEnd();
    // isAtFrame limits this to about the one tick on which the range ends.
    if (end <= 0 || !isAtFrame(float(end)))
        return;
    if (kind == 5 || kind == 6) {
        float at[4];
        // The effect is placed at bone 7, or at its opposite, bone 8, when the motion is mirrored,
        // and then dropped to ground level.
        bonePos(f.mirror != 0 ? 8 : 7, at);
        at[1] = 0.0f;
        const float up[4] = {0.0f, 16.0f, 0.0f, 0.0f};
        spawnTurfEffect(up, at);
    } else if (kind == 7 || kind == 12) {
        const float at[4] = {foot[0], 0.0f, foot[2], 1.0f};
        spawnTurfEffect(direction, at);
    }
}

// Turns a direction in game units into a scale and a direction for the effects actor. The length
// sets only the scale; the direction is sent at a fixed length.
void gameAnime::spawnTurfEffect(const float direction[4], const float position[4])
{
    const float len = zqSqrtf(direction[0] * direction[0] + direction[1] * direction[1] +
                                direction[2] * direction[2]);
    // The divisor is about 22.6, so a length of 16 gives about 0.71 and lengths above about 34 are
    // cut to 1.5. The negated comparison below sends NaN to 1.5 as well.
    float s = len / zqSqrtf(512.0f);
    if (!(s <= 1.5f))
        s = 1.5f;
    if (s <= 0.2f)
        s = gameAnimeMinTurfScale;
    if (gameAnimeEffectsActor == nullptr)
        return;
    gameAnimeTurfMessage m;
    m.position[0] = m.position2[0] = position[0] / 256.0f;
    m.position[1] = m.position2[1] = 0.0f;
    m.position[2] = m.position2[2] = position[2] / 256.0f;
    // A zero or non-finite length cannot be normalised, so the message then keeps its initial
    // direction.
    if (len > 0.0f && std::isfinite(len)) {
        m.direction[0] = direction[0] / len / 256.0f;
        m.direction[1] = -direction[1] / len / 256.0f;
        m.direction[2] = direction[2] / len / 256.0f;
    }
    m.scale = s;
    sysActorPostMessage(&m, gameAnimeEffectsActor);
}

// ------------------------------------------------------ model switches

void gameAnime::setModelSwitchA(bool on)
{
    // Reads the flag directly and not through isReady, so flipping a switch does not trigger the
    // binding.
    if (f.ready == 0 || model == nullptr)
        return;
    model->switchA = on ? 1 : 0;
    model->refreshDisplay();
}

void gameAnime::setModelSwitchB(bool on)
{
    if (f.ready == 0 || model == nullptr)
        return;
    model->switchB = on ? 1 : 0;
    model->refreshDisplay();
}

void gameAnime::setModelSwitchC(bool on)
{
    // While switch B is on, switch C can be turned neither on nor off.
    if (f.ready == 0 || model == nullptr || model->switchB != 0)
        return;
    model->switchC = on ? 1 : 0;
    model->refreshDisplay();
}

// --------------------------------------------------------- replay record

void gameAnime::saveRecord(std::uint8_t* dst) const
{
    std::memset(dst, 0, gameAnimeRecordSize);
    if (player != nullptr)
        player->snapshot(dst);
    gameAnimeFieldsWrite(f, dst + anmPlayerStateSize);
}

namespace {

// Reads the same little-endian layout as getF32, but turns NaN and infinity into 0 so that they do
// not reach the head look.
float recordFloat(const std::uint8_t* p)
{
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | p[i];
    float v;
    std::memcpy(&v, &u, 4);
    return std::isfinite(v) ? v : 0.0f;
}

// The head look as the record holds it (bytes 32 to 95). The player's
// restore asks the look to start afresh, which is right for a cut-scene
// taking over a player but would lose a retried frame's look: the look's
// amounts, sides and angles and its flags come back exactly as saved.
void retakeHeadLook(anmHeadLook& h, const std::uint8_t* r)
{
    h.headTarget = {recordFloat(r + 32), recordFloat(r + 36), recordFloat(r + 40)};
    h.eyeTarget = {recordFloat(r + 44), recordFloat(r + 48), recordFloat(r + 52)};
    // The record holds one eye target, so the target in use starts out equal to it.
    h.eyeTargetUsed = h.eyeTarget;
    h.flags = gameLe32(r + 56);
    h.headAmount = recordFloat(r + 60);
    h.headMode = getU16(r + 64);
    h.headWeight = getU16(r + 68);
    h.headSide = getU16(r + 70);
    h.headYaw = recordFloat(r + 72);
    h.headPitch = recordFloat(r + 76);
    h.eyeAmount = recordFloat(r + 80);
    h.eyeWeight = getU16(r + 84);
    h.eyeSide = getU16(r + 86);
    h.eyeYaw = recordFloat(r + 88);
    h.eyePitch = recordFloat(r + 92);
}

}  // namespace

// Restores the player first and the channel's own fields second. The order matters: readBackPlayer
// fills the fields from the player, and the saved fields must then replace them, since they may
// differ from the player's if a change was pending at the save.
void gameAnime::loadRecord(std::uint32_t n, const std::uint8_t* src)
{
    // A record that does not even hold the player's part is refused whole.
    if (src == nullptr || n < anmPlayerStateSize)
        return;
    if (player != nullptr && player->restore(src, anmPlayerStateSize, false)) {
        retakeHeadLook(player->headLook, src);
        // The evaluation of the restore takes up a motion started but not
        // yet shown (flag 0x80); a figure nobody has drawn since keeps it
        // pending, as it was when the record was made.
        player->mainTrack().flags = getU16(src + 8);
        readBackPlayer();
    }
    std::uint8_t temp[gameAnimeStateSize];
    // The buffer starts with the present fields, so a record that ends early keeps the current
    // values for what it lacks: with 24 bytes of channel state, everything up to the motion id is
    // loaded and the rest stays.
    gameAnimeFieldsWrite(f, temp);
    std::uint32_t rest = n - std::uint32_t(anmPlayerStateSize);
    if (rest > gameAnimeStateSize)
        rest = gameAnimeStateSize;
    std::memcpy(temp, src + anmPlayerStateSize, rest);
    gameAnimeFieldsRead(f, temp);
    // A damaged record's times are cut to what a motion can hold (a time
    // that is not a number restarts the motion) before anything converts
    // them to frames.
    const float time = recordSeconds(f.time, 0.0f);
    // The negated comparison is also true for NaN. The frame is recomputed only if the time had to
    // be changed, so an intact record keeps its saved frame.
    if (!(time == f.time)) {
        f.time = time;
        f.frame = roundFrame(time * 60.0f);
    }
    f.blend = recordSeconds(f.blend, 0.001f);
    // Steps of 0 or less, above 60, or NaN become 1. A step of 0 would leave the motion standing
    // still.
    if (!(f.frameStep > 0.0f && f.frameStep <= 60.0f))
        f.frameStep = 1.0f;
    gameAnimeHoldsRecords(this);
    motionRecord = anmArcEntry(std::uint32_t(f.motionId));
    mirrorState();
}

// Takes a different layout from loadRecord: the two bytes after the player's part are the facing,
// where a saved record has the start of frameStep.
void gameAnime::restoreSnapshot(const std::uint8_t* record, std::uint32_t size, bool flag)
{
    // The player's snapshot, then the facing in the 16 bits at 204.
    if (record == nullptr || size < anmPlayerStateSize + 2)
        return;
    f.angle = getU16(record + anmPlayerStateSize);
    // Base and facing are made equal, so no turn from an earlier facing is carried into
    // setAngleBlended.
    f.baseAngle = f.angle;
    readBackPlayer(record, anmPlayerStateSize, flag);
    mirrorState();
}

