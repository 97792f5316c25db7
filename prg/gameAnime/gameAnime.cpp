// The motion channel: the plain state that game code reads and writes every
// tick, pushed lazily into the character's animation player.
#include "prg/gameAnime/gameAnime.h"

#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameMatchState.h"
#include "zq/zqUnbuilt.h"

namespace {

// Motion ids from here up are the cut-scene motions; leaving one cuts
// almost hard.
constexpr std::int32_t kCutSceneMotions = 2230;
constexpr std::int32_t kIdleMotion = 447;

std::int32_t roundFrame(float frame)
{
    return std::int32_t(std::trunc(frame + 0.5f));
}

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
    for (int e = 0; e < 5; ++e) {
        const std::uint16_t nb = std::uint16_t(104 + 20 * e), pb = std::uint16_t(136 + 28 * e);
        for (int i = 0; i < 3; ++i)
            add(std::uint16_t(nb + 4 * i), std::uint16_t(pb + 4 * i), 4);
        for (int i = 0; i < 4; ++i)
            add(std::uint16_t(nb + 12 + 2 * i), std::uint16_t(pb + 12 + 4 * i), 2);
    }
    // The channel state record.
    const std::uint16_t N = 204, P = 276;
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
    for (int i = 0; i < 60; ++i)
        add(std::uint16_t(N + 72 + 4 * i), std::uint16_t(P + 132 + 4 * i), 4);
    add(N + 312, P + 372, 2);
    return n;
}

const PackField* packTable(int& count)
{
    static PackField table[kPackFieldCount + 40];
    static const int n = buildPackTable(table);
    count = n;
    return table;
}

}  // namespace

void gameAnimeFieldsWrite(const gameAnimeFields& f, std::uint8_t* d)
{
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

gameAnime::~gameAnime()
{
    delete player;
    player = nullptr;
}

void gameAnime::mirrorState()
{
    state.motionId = f.motionId;
    state.frame = f.time * 60.0f;
    state.speed = f.frameStep;
    state.mirror = f.mirror;
    state.active = f.visible;
    state.blendMode = std::uint8_t(f.blendMode);
    state.blendFrames = std::int32_t(std::trunc(f.blend * 60.0f + 0.5f));
}

bool gameAnime::isReady() const
{
    // Binding a graphics model is the drawing side's; a channel is ready
    // once it has an animation player and may bind.
    if (f.ready != 0)
        return true;
    if (player == nullptr || f.mayBind == 0)
        return false;
    if (!anmArcAllReady())
        return false;
    const_cast<gameAnime*>(this)->f.ready = 1;
    return true;
}

bool gameAnime::allowBind() const
{
    anmArcAddUser();
    const_cast<gameAnime*>(this)->f.mayBind = 1;
    return true;
}

void gameAnime::bindPlayer(anmPlayer* p)
{
    if (p == nullptr || p == player)
        return;
    delete player;
    player = p;
    anmArcAddPlayer();
    resetMotion();
    f.visible = 0;
    motionRecord = anmArcEntry(0);
    mirrorState();
}

void gameAnime::readBackPlayer()
{
    if (player == nullptr)
        return;
    const anmTrack& t = player->mainTrack();
    if (player->currentId != 0xFFFF)
        f.motionId = player->currentId;
    f.mirror = t.mirrored() ? 1 : 0;
    f.time = t.time;
    f.frame = roundFrame(f.time * 60.0f);
    f.blend = player->blendLength();
    f.blendMode = t.blendMode;
    motionRecord = anmArcEntry(std::uint32_t(f.motionId));
    mirrorState();
}

void gameAnime::syncPlayer()
{
    if (player == nullptr)
        return;
    const anmTrack& t = player->mainTrack();
    const bool mirror = f.mirror != 0;
    if (player->currentId == std::uint32_t(f.motionId) && t.mirrored() == mirror && t.time == f.time)
        return;
    f.baseAngle = f.angle;
    if (player->currentId != std::uint32_t(f.motionId) || t.mirrored() != mirror)
        std::memset(f.targetActive, 0, 5);
    // A restart never shortens a blend in progress.
    const float left = player->blendLeft();
    float blend = f.blend;
    if (blend < left)
        blend = left;
    player->playById(std::uint32_t(f.motionId), f.time, mirror, blend, std::int16_t(f.blendMode), 1.0f / 60.0f);
    f.blend = 0.001f;
    mirrorState();
}

void gameAnime::stopPlayer()
{
    if (player != nullptr)
        player->stop();
}

void gameAnime::release()
{
    delete player;
    player = nullptr;
    model = nullptr;
    anmArcWaitResident(f.mayBind != 0);
}

void gameAnime::submit()
{
    if (!isReady())
        return;
    syncPlayer();
    if (player != nullptr)
        player->visible = f.visible;
}

void gameAnime::setModelActive(bool on)
{
    if (isReady())
        f.visible = on ? 1 : 0;
}

void gameAnime::startMotionAt(std::int32_t motion, float startFrame, bool mirror, float blendFrames, std::int32_t mode)
{
    const std::int32_t n = anmArcEntryFrames(std::uint32_t(motion));
    if (!(startFrame >= 0.0f) || float(n) < startFrame)
        startFrame = 0.0f;
    f.frameStep = game::gameFrameFactor();
    f.motionId = motion;
    f.mirror = mirror ? 1 : 0;
    f.baseAngle = f.angle;
    f.time = startFrame / 60.0f;
    f.frame = roundFrame(startFrame);
    f.blend = isReady() ? blendFrames / 60.0f : 0.001f;
    f.blendMode = mode;
    std::memset(f.targetMode, 0, 5);
    std::memset(f.targetActive, 0, 5);
    motionRecord = anmArcEntry(std::uint32_t(motion));
    if (motionRecord == nullptr)
        motionRecord = anmArcEntry(0);
    f.tickCount = 0;
    mirrorState();
}

void gameAnime::startMotion(std::int32_t motion, float speed, std::int32_t blendFrames, std::int32_t mode)
{
    startMotionAt(motion, 0.0f, f.mirror != 0, float(blendFrames), mode);
    if (speed > 0.0f && std::isfinite(speed))
        f.frameStep *= speed;
    mirrorState();
}

void gameAnime::startMotionBlend(std::int32_t motion, std::int32_t blendFrames)
{
    startMotionAt(motion, 0.0f, f.mirror != 0, float(blendFrames), 2);
}

void gameAnime::startMotionHold(std::uint8_t, const void*)
{
    KLV_UNBUILT();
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

void gameAnime::loopMotion()
{
    const auto* rec = static_cast<const anmMotion*>(motionRecord);
    if (player == nullptr || rec == nullptr)
        return;
    // The record's first range is the loop of a looping motion.
    const std::int32_t start = rec->startFrame();
    const std::int32_t end = rec->rangeEnd();
    if (player->currentId == std::uint32_t(f.motionId) && player->mainTrack().isFinished()) {
        if (player->motionLoops())
            setFrame(0.0f);
        else if (start != 0)
            setFrame(float(start));
        return;
    }
    if (float(end) <= f.time * 60.0f && end > start)
        setFrame(float(start));
}

void gameAnime::resetMotion()
{
    setMotionAt(kIdleMotion, 0.0f);
    f.blend = 0.001f;
    f.blendMode = 0;
    mirrorState();
}

void gameAnime::setFrame(float frame)
{
    f.time = frame / 60.0f;
    f.frame = roundFrame(frame);
    mirrorState();
}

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
    if (last == 0.0f)
        last = float(anmArcEntryFrames(std::uint32_t(id)));
}

}  // namespace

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
            const float c = float(anmArcEntryFrames(std::uint32_t(motion)));
            if (o >= c)
                o = s1 + (o - c);
        }
    }
    startMotionAt(motion, o, f.mirror != 0, motion == 1627 ? 16.0f : 4.0f, 2);
}

void gameAnime::setMirrorKeepPhase(std::int32_t motion, std::int32_t, bool mirror)
{
    if (player == nullptr || motionRecord == nullptr)
        return;
    const float before = f.time * 60.0f;
    if ((f.mirror != 0) == mirror) {
        if (motion == f.motionId)
            return;
        switchMotionKeepPhase(motion);
    } else {
        switchMotionKeepPhase(motion);
        f.mirror = mirror ? 1 : 0;
        // The other foot leads: the cycle continues half a period later.
        const float c = float(anmArcEntryFrames(std::uint32_t(motion)));
        float s, e;
        motionRange(motion, s, e);
        float h = c;
        bool place = true;
        if (s != 0.0f) {
            place = before >= s && before <= e;
            h = e - s;
        }
        if (place) {
            const float g = before + h / 2.0f;
            setFrame(g > e ? g - h : g);
        }
    }
    if (f.motionId == 199)
        setBlend(6, 2);
    mirrorState();
}

void gameAnime::syncAndStep()
{
    syncPlayer();
    if (player == nullptr)
        return;
    const float dt = f.frameStep / 60.0f;
    if (player->mainTrack().motion != nullptr)
        player->advance(dt, 0);
    ++f.tickCount;
    f.time = player->mainTrack().time;
    f.frame = roundFrame(f.time * 60.0f);
    mirrorState();
}

void gameAnime::setPosition(const float*)
{
    // The model's placement belongs to the drawing side.
}

void gameAnime::setAngle(std::uint16_t angle)
{
    f.angle = angle;
}

void gameAnime::setAngleBlended(std::uint16_t angle, std::int32_t)
{
    const float left = getBlendLeft();
    if (player != nullptr && left > 0.0f && angle != f.baseAngle) {
        const float length = player->blendLength();
        const float progress = length > 0.0f ? 1.0f - left / length : 1.0f;
        const std::int16_t diff = std::int16_t(std::uint16_t(angle - f.baseAngle));
        f.angle = std::uint16_t(f.baseAngle + std::int32_t(progress * float(diff)));
        return;
    }
    f.angle = angle;
}

bool gameAnime::isFinished() const
{
    return player != nullptr && player->currentId == std::uint32_t(f.motionId) && player->mainTrack().isFinished();
}

bool gameAnime::isAtFrame(float frame) const
{
    if (player == nullptr || f.motionId == 0)
        return false;
    const float w = f.frameStep / 2.0f + 0.0001f;
    const float d = f.time * 60.0f - frame;
    return d >= -w && d < w;
}

bool gameAnime::isAtKeyFrame(std::int32_t key) const
{
    if (motionRecord == nullptr)
        return false;
    return isAtFrame(float(key));
}

bool gameAnime::isAtRatio(float ratio) const
{
    return isAtFrame(anmArcFrameAt(std::uint32_t(f.motionId), ratio / 10000.0f, false));
}

float gameAnime::currentFrame() const
{
    return f.time * 60.0f;
}

float gameAnime::getNormTime() const
{
    return anmArcEntryNormTime(std::uint32_t(f.motionId), f.time * 60.0f);
}

float gameAnime::getBlendLeft() const
{
    return player != nullptr ? player->blendLeft() : 0.0f;
}

std::uint16_t gameAnime::getBodyAngle() const
{
    return f.angle;
}

bool gameAnime::footSupportAt(std::int32_t) const
{
    KLV_UNBUILT();
    return false;
}

void gameAnime::bonePointPos(std::int32_t, float* out) const
{
    KLV_UNBUILT();
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
}

float gameAnime::boneAxisAngle(std::int32_t) const
{
    return float(f.angle);
}

void gameAnime::bodyPartPos(std::int32_t, float* out) const
{
    KLV_UNBUILT();
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
}

void gameAnime::pointAt(std::int32_t, float* out) const
{
    KLV_UNBUILT();
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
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

void gameAnime::setPartTarget(std::int32_t part, const float* target)
{
    if (part < 0 || part > 4 || target == nullptr)
        return;
    for (int k = 0; k < 3; ++k)
        f.targetPos[part][k] = target[k];
    f.targetPos[part][3] = 1.0f;
    for (int k = 0; k < 4; ++k)
        f.targetSpare[part][k] = k == 3 ? 1.0f : 0.0f;
    f.targetMode[part] = 2;
    f.targetStartAngle = f.angle;
}

void gameAnime::setPartTargetTimed(std::int32_t part, const float* target, std::int32_t frames)
{
    setPartTarget(part, target);
    if (part < 0 || part > 4 || target == nullptr)
        return;
    f.targetMode[part] = 1;
    f.targetStartAngle = std::uint16_t(frames);
}

float gameAnime::getTargetWeight(std::int32_t) const
{
    return f.targetFade < 0.0f ? 0.0f : f.targetFade;
}

bool gameAnime::goalContact() const
{
    KLV_UNBUILT();
    return false;
}

void gameAnime::footEffect(std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::setModelSwitchA(bool)
{
    KLV_UNBUILT();
}

void gameAnime::setModelSwitchB(bool)
{
    KLV_UNBUILT();
}

void gameAnime::setModelSwitchC(bool)
{
    KLV_UNBUILT();
}

void gameAnime::saveRecord(std::uint8_t* dst) const
{
    std::memset(dst, 0, gameAnimeRecordSize);
    if (player != nullptr)
        player->snapshot(dst);
    gameAnimeFieldsWrite(f, dst + anmPlayerStateSize);
}

void gameAnime::loadRecord(std::uint32_t n, const std::uint8_t* src)
{
    // A record that does not even hold the player's part is refused whole.
    if (src == nullptr || n < anmPlayerStateSize)
        return;
    if (player != nullptr && player->restore(src, anmPlayerStateSize, false))
        readBackPlayer();
    std::uint8_t temp[gameAnimeStateSize];
    gameAnimeFieldsWrite(f, temp);
    std::uint32_t rest = n - std::uint32_t(anmPlayerStateSize);
    if (rest > gameAnimeStateSize)
        rest = gameAnimeStateSize;
    std::memcpy(temp, src + anmPlayerStateSize, rest);
    gameAnimeFieldsRead(f, temp);
    motionRecord = anmArcEntry(std::uint32_t(f.motionId));
    mirrorState();
}

void gameAnime::restoreSnapshot()
{
    readBackPlayer();
}

gameAnime* gameAnimeChannelNew(const void* modelDescription)
{
    gameAnime* a = new gameAnime();
    a->model = const_cast<void*>(modelDescription);
    return a;
}
