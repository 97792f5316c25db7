// Where a motion carries its actor: the root key of a motion at a frame,
// turned to the actor's facing and mirrored with the motion, and the helpers
// that fit an actor's pace to such a point.
#include <cmath>
#include <cstring>

#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqAnimData.h"
#include "zq/zqMath.h"

namespace game {

namespace {

// The root bone's position channel of the motion's key frames.
const zqAnimChannel* rootChannel(const anmMotion* m)
{
    const zqAnimData* a = m != nullptr ? m->keyFrames() : nullptr;
    if (a == nullptr)
        return nullptr;
    for (const zqAnimTrack& t : a->tracks)
        for (const zqAnimChannel& c : t.channels)
            if (c.target == 0 && zqAnimOutputKind(c.format) == zqAnimOutTranslation && c.keyCount > 0 &&
                c.keys != nullptr && c.keySize >= 12)
                return &c;
    return nullptr;
}

float f32At(const std::uint8_t* p)
{
    const std::uint32_t b = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

// Key k of the channel (metres), kept inside its keys.
void keyAt(const zqAnimChannel& c, std::int32_t k, float out[3])
{
    if (k < 0)
        k = 0;
    if (k >= c.keyCount)
        k = c.keyCount - 1;
    const std::uint8_t* p = c.keys + static_cast<std::size_t>(k) * c.keySize;
    for (int i = 0; i < 3; ++i)
        out[i] = f32At(p + 4 * i);
}

// The angle of the vector from a to b in the match's convention (x along,
// z against).
std::uint16_t angleBetween(const float a[3], const float b[3])
{
    constexpr double kTurn = 6.2831854820251465;
    float r = static_cast<float>(std::atan2(static_cast<double>(a[2] - b[2]), static_cast<double>(b[0] - a[0])));
    if (r < 0.0f)
        r = static_cast<float>(static_cast<double>(r) + kTurn);
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(static_cast<double>(r) * 65536.0 / kTurn));
}

}  // namespace

bool demoIsLoopingSceneMotion(std::int32_t id)
{
    switch (id) {
    case 1401:
    case 1403:
    case 1405:
    case 1453:
    case 1455:
    case 1474:
    case 1475:
    case 1476:
    case 1477:
    case 1773:
    case 1774:
    case 1784:
    case 1796:
    case 2279:
    case 2401:
    case 2411:
    case 2416:
    case 2421:
    case 2657:
        return true;
    default:
        break;
    }
    // The list from 2662 up is the motions' own loop flag.
    if (id >= 2662 && id < static_cast<std::int32_t>(3420)) {
        const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(id));
        return m != nullptr && m->isFlagged();
    }
    return false;
}

void demoRootSampleIn(const anmMotion* m, bool looping, float frame, std::uint16_t angle, bool mirror, float scale,
                      const float* position, float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    const zqAnimChannel* c = rootChannel(m);
    if (c == nullptr || !std::isfinite(frame))
        return;
    // Keys at even frames; a looping scene motion keeps one key for two.
    float half = frame * 0.5f;
    if (looping)
        half *= 0.5f;
    const std::int32_t k = half > 0.0f ? static_cast<std::int32_t>(half) : 0;
    float t = half - static_cast<float>(k);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    float a[3], b[3];
    keyAt(*c, k, a);
    keyAt(*c, k + 1, b);
    // Model space in match units: metres x 256, facing +z, y up.
    float x = (a[0] + t * (b[0] - a[0])) * 256.0f;
    const float y = (a[1] + t * (b[1] - a[1])) * 256.0f;
    const float z = (a[2] + t * (b[2] - a[2])) * 256.0f;
    if (mirror)
        x = -x;
    zqMatrix turn;
    const float theta = static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(angle + 0x4000))) *
                        3.14159265f / 32768.0f;
    zqMatrixRotationY(&turn, theta);
    out[0] = (x * turn.m[0][0] + y * turn.m[1][0] + z * turn.m[2][0]) * scale;
    out[1] = -(x * turn.m[0][1] + y * turn.m[1][1] + z * turn.m[2][1]) * scale;
    out[2] = (x * turn.m[0][2] + y * turn.m[1][2] + z * turn.m[2][2]) * scale;
    if (position != nullptr)
        for (int i = 0; i < 3; ++i)
            out[i] += position[i];
}

void demoRootSample(const Player* actor, std::int32_t motion, float frame, std::uint16_t angle, bool mirror,
                    bool scaled, float out[3])
{
    const anmMotion* m = motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
    float scale = 1.0f;
    if (scaled && actor != nullptr && actor->anime != nullptr && actor->anime->model != nullptr)
        scale = actor->anime->model->boneScale(0);
    demoRootSampleIn(m, demoIsLoopingSceneMotion(motion), frame, angle, mirror, scale,
                     actor != nullptr ? actor->st.pos : nullptr, out);
}

void demoMotionHandPoint(const Player* actor, std::int32_t motion, float time, std::uint16_t angle, bool mirror,
                         float out[3])
{
    demoRootSample(actor, motion, time, angle, mirror, false, out);
}

void demoRootTable(const Player* actor)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || actor == nullptr || actor->anime == nullptr)
        return;
    const bool mirror = actor->anime->f.mirror != 0;
    for (std::uint32_t i = 0; i < demoManager::kRootSamples; ++i)
        demoRootSample(actor, actor->anime->f.motionId, static_cast<float>(2 * i), actor->st.facing, mirror, false,
                       m->rootTable[i]);
}

void demoActorSpeedToPoint(DemoPlayer* actor, std::int32_t frame, std::int32_t framesLeft, std::uint32_t index)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || actor == nullptr || actor->anime == nullptr || index >= demoManager::kRootSamples)
        return;
    float s[3];
    demoRootSample(actor, actor->anime->f.motionId, static_cast<float>(frame), actor->st.facing,
                   actor->anime->f.mirror != 0, false, s);
    const float* p = m->rootTable[index];
    const float dx = p[0] - s[0];
    const float dz = p[2] - s[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    // Per frame over the frames left (at least one), in run-speed units.
    const float n = static_cast<float>(framesLeft > 0 ? framesLeft : 1);
    actor->st.motionSpeed = static_cast<std::int32_t>(d / n * 256.0f * gameFrameFactor());
    actor->demo.words[3] = angleBetween(s, p);
    if (actor->anime->f.motionId > 1933)
        demoActorTurnByMotionEx(actor);
    else
        demoActorTurnByMotion(actor);
}

void demoActorHugPoint(DemoPlayer* actor, std::uint32_t index, float x, float z, std::uint16_t facing)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || actor == nullptr || actor->anime == nullptr || 3 * index + 2 >= demoHugTable::kWords)
        return;
    // The sample as if the actor stood at (x, z) facing that way.
    const float keptX = actor->st.pos[0];
    const float keptZ = actor->st.pos[2];
    actor->st.pos[0] = x;
    actor->st.pos[2] = z;
    float s[3];
    demoRootSample(actor, actor->anime->f.motionId, static_cast<float>(2 * index), facing,
                   actor->anime->f.mirror != 0, false, s);
    actor->st.pos[0] = keptX;
    actor->st.pos[2] = keptZ;
    for (int k = 0; k < 3; ++k)
        m->hugTable.words[3 * index + k] = s[k];
}

}  // namespace game
