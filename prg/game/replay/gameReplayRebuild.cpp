// The animation of a replayed character rebuilt from the recorded snapshots
// of the frames around the play head: which recorded motions make the pose
// and with what weights, the head's rotations, the eyes, the reaches and the
// hands blended between the two frames, and the part motions.
//
// A snapshot (the animation player's replay record, see
// gameReplaySnapshot.cpp) gives per frame the motion id and time, the mirror
// bit and the blend counter, length and mode; the pose is sampled from
// those motions into the body pose set and mixed there, then evaluated as
// the player's finished pose (its external clock), so that nothing of the
// live track is used.
#include <utility>
#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmHeadLook.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// Offsets in a snapshot.
constexpr std::uint32_t kTime = 0, kFlags = 8, kCounter = 10, kLength = 12, kMode = 14, kMotion = 20;
constexpr std::uint32_t kHeadRotations = 32, kFaceSigned = 64, kFaceWeight = 70, kReaches = 104, kHands = 204;
constexpr std::uint32_t kReachSize = 20;

// Pose set slots the rebuild works in: 1 is the evaluated pose, 3 and 4
// are spares; slot 0 (the live blend source) is left alone.
constexpr std::uint32_t kSecondSlot = 3, kComposeSlot = 4, kFinalSlot = 1;

const std::uint8_t* blockOf(const ReplayNode* n, std::int32_t entry)
{
    return n->frame + kDatmanReplayEntrySize * static_cast<std::uint32_t>(entry) + kDatmanReplayEntryStateBlock;
}

bool alike(const ReplayMotionKey& a, const ReplayMotionKey& b) { return a.motion == b.motion && a.time == b.time; }

float ratio(std::int16_t counter, std::int16_t length)
{
    if (length <= 0)
        return 0.0f;
    const float r = static_cast<float>(counter) / static_cast<float>(length);
    return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

float lerp(float a, float b, float h) { return a * (1.0f - h) + b * h; }

std::int8_t s8(const std::uint8_t* p) { return static_cast<std::int8_t>(*p); }

bool usable(const ReplayNode* n) { return n != nullptr && n->frame != nullptr; }

// A neighbour of the timeline, or the node itself at the range's edge.
const ReplayNode* nextOf(const ReplayNode* n) { return usable(n->next) ? n->next : n; }
const ReplayNode* previousOf(const ReplayNode* n) { return usable(n->previous) ? n->previous : n; }

}  // namespace

namespace {

// gameReplayMotionKey, inline for the walks over the timeline below.
inline ReplayMotionKey motionKey(const ReplayNode* n, std::int32_t entry)
{
    ReplayMotionKey k;
    if (!usable(n) || entry < 0 || entry >= static_cast<std::int32_t>(kDatmanReplayEntries))
        return k;
    const std::uint8_t* b = blockOf(n, entry);
    k.motion = datmanReplayLe16(b + kMotion);
    k.time = datmanReplayLeFloat(b + kTime);
    k.mirror = (datmanReplayLe16(b + kFlags) & 2u) != 0;
    k.counter = static_cast<std::int16_t>(datmanReplayLe16(b + kCounter));
    k.length = static_cast<std::int16_t>(datmanReplayLe16(b + kLength));
    k.mode = static_cast<std::int16_t>(datmanReplayLe16(b + kMode));
    return k;
}

}  // namespace

ReplayMotionKey gameReplayMotionKey(const ReplayNode* n, std::int32_t entry) { return motionKey(n, entry); }

ReplayMotionBlend gameReplayMotionPattern(const ReplayNode* c, std::int32_t entry, float h, bool blending)
{
    ReplayMotionBlend out;
    if (!usable(c))
        return out;
    const ReplayNode* n = nextOf(c);
    const ReplayNode* n2 = nextOf(n);
    const ReplayNode* p1 = previousOf(c);
    const ReplayNode* p2 = previousOf(p1);
    const ReplayMotionKey kc = gameReplayMotionKey(c, entry), kn = gameReplayMotionKey(n, entry),
                          kn2 = gameReplayMotionKey(n2, entry), kp1 = gameReplayMotionKey(p1, entry),
                          kp2 = gameReplayMotionKey(p2, entry);
    out.base = c;
    out.second = n;
    out.weight = h;
    if (!blending)
        return out;
    if (alike(kn, kn2) && !alike(kn, kc)) {
        out.pattern = 1;
        out.weight = h * 0.5f;
    } else if (alike(kc, kn) && !alike(kc, kp1)) {
        out.pattern = 2;
        out.base = p1;
        out.weight = h * 0.5f + 0.5f;
    } else if (kn2.mode != 2 && kc.motion != kn.motion && (kn.motion != kn2.motion || kc.motion == kp1.motion)) {
        out.pattern = 3;
        out.second = n2;
        out.weight = h * 0.5f;
    } else if (kp1.mode != 2 && ((kc.motion != kp1.motion && kc.motion != kn.motion) ||
                                 (kp1.motion == kp2.motion && kc.motion != kp1.motion && kc.motion == kn.motion))) {
        out.pattern = 4;
        out.base = p1;
        out.weight = h * 0.5f + 0.5f;
    }
    return out;
}

bool gameReplayHistoryBlend(const ReplayNode* c, std::int32_t entry, float h, bool blending, ReplayHistoryBlend* out)
{
    if (!usable(c) || out == nullptr)
        return false;
    const ReplayNode* n = nextOf(c);
    const ReplayMotionKey kc = motionKey(c, entry), kn = motionKey(n, entry);
    if (kc.counter <= 0 && kn.counter <= 0)
        return false;
    *out = ReplayHistoryBlend{};
    // Back to where the blend began: the start of the range or the first
    // frame whose counter had run out. A damaged ring whose links run in a
    // circle is walked at most once round.
    const ReplayNode* base = c;
    for (std::int32_t steps = 0; steps < kReplayTimeline; ++steps) {
        const ReplayMotionKey k = motionKey(base, entry);
        const ReplayNode* p = previousOf(base);
        if (p == base || k.counter < 1 || !(blending || k.mode != 0))
            break;
        base = p;
    }
    out->base = base;
    // Every frame after it where the motion was cut (not the same motion
    // playing on) lays its motion over the base, by how far its blend had
    // gone; the last such cut counts.
    const ReplayNode* x = base;
    ReplayMotionKey kx = motionKey(x, entry);
    for (std::int32_t steps = 0; x != c && steps < kReplayTimeline; ++steps) {
        const ReplayNode* y = nextOf(x);
        if (y == x)
            break;
        const ReplayMotionKey ky = motionKey(y, entry);
        const bool playsOn =
            ky.motion == kx.motion && ky.length == kx.length && ky.mirror == kx.mirror && ky.time >= kx.time;
        if (!playsOn) {
            out->cut = y;
            out->cutWeight = 1.0f - ratio(ky.counter, ky.length);
        }
        x = y;
        kx = ky;
    }
    if (h > 0.001f && n != c) {
        out->next = n;
        out->nextWeight = blending ? h * (1.0f - ratio(kn.counter, kn.length)) : h;
    }
    return true;
}

namespace {

// A recorded motion the motion table holds (one of an archive that is not
// loaded, or a damaged id, has nothing to sample).
bool available(const ReplayNode* n, std::int32_t entry)
{
    const anmManager* m = anmManager::peek();
    const std::uint16_t id = datmanReplayLe16(blockOf(n, entry) + kMotion);
    return m != nullptr && id < anmManager::kTableSize && m->motion(id) != nullptr;
}

bool sampleInto(anmPlayer* p, const ReplayNode* n, std::int32_t entry, std::uint32_t slot)
{
    return available(n, entry) &&
           p->replaySampleCurrent(blockOf(n, entry), kDatmanReplayStateBlockSize, slot, false);
}

// slot kComposeSlot := itself weighed against node n's motion by w.
void layOver(anmPlayer* p, const ReplayNode* n, std::int32_t entry, float w)
{
    if (sampleInto(p, n, entry, kSecondSlot))
        p->replayMix(kComposeSlot, kSecondSlot, kComposeSlot, w);
}

// The head's three rotations.
void blendHead(anmPlayer* p, const std::uint8_t* a, const std::uint8_t* b, float h)
{
    for (std::uint32_t i = 0; i < 3; ++i) {
        anmPackedRotation ra, rb;
        const std::uint8_t* pa = a + kHeadRotations + 8 * i;
        const std::uint8_t* pb = b + kHeadRotations + 8 * i;
        ra.word0 = datmanReplayLe16(pa) | (static_cast<std::uint32_t>(datmanReplayLe16(pa + 2)) << 16);
        ra.word1 = datmanReplayLe16(pa + 4) | (static_cast<std::uint32_t>(datmanReplayLe16(pa + 6)) << 16);
        rb.word0 = datmanReplayLe16(pb) | (static_cast<std::uint32_t>(datmanReplayLe16(pb + 2)) << 16);
        rb.word1 = datmanReplayLe16(pb + 4) | (static_cast<std::uint32_t>(datmanReplayLe16(pb + 6)) << 16);
        p->headLook.stored[i] = anmSlerpPacked(ra, rb, h);
    }
    p->headLook.flags |= anmHeadLook::kStoredPending;
}

// The eyes and the eye pose weight.
void blendFace(anmPlayer* p, const std::uint8_t* a, const std::uint8_t* b, float h)
{
    float face[4];
    for (std::uint32_t i = 0; i < 4; ++i)
        face[i] = lerp(s8(a + kFaceSigned + i) / 126.0f, s8(b + kFaceSigned + i) / 126.0f, h);
    p->eyeLook[0].x = face[0];
    p->eyeLook[0].y = face[1];
    p->eyeLook[1].x = face[2];
    p->eyeLook[1].y = face[3];
    p->headLook.eyePoseWeight = lerp(a[kFaceWeight] / 255.0f, b[kFaceWeight] / 255.0f, h);
}

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// The five reaches, from the last to the first.
void blendReaches(anmPlayer* p, const std::uint8_t* a, const std::uint8_t* b, float h)
{
    for (std::int32_t i = anmReachSet::kEffectors - 1; i >= 0; --i) {
        const std::uint8_t* ea = a + kReaches + kReachSize * static_cast<std::uint32_t>(i);
        const std::uint8_t* eb = b + kReaches + kReachSize * static_cast<std::uint32_t>(i);
        const float wa = datmanReplayLe16(ea + 12), wb = datmanReplayLe16(eb + 12);
        const float weight = lerp(wa, wb, h) / 65535.0f;
        anmReachEntry& e = p->reachA[static_cast<std::uint32_t>(i)];
        if (weight < 0.001f) {
            e.weight = 0.0f;
            continue;
        }
        // An entry that was not reaching in the earlier frame takes the
        // later frame's values whole.
        const std::uint8_t* from = wa == 0.0f ? eb : ea;
        const float k = wa == 0.0f ? 1.0f : h;
        float v[3];
        for (std::uint32_t j = 0; j < 3; ++j)
            v[j] = finiteOr0(lerp(datmanReplayLeFloat(from + 4 * j), datmanReplayLeFloat(eb + 4 * j), k));
        e.target = zqVec4{v[0], v[1], v[2], 1.0f};
        e.weight = weight;
        e.blendWeight = lerp(datmanReplayLe16(from + 14), datmanReplayLe16(eb + 14), k) / 65535.0f;
        e.relative = datmanReplayLe16(eb + 16) != 0 ? 1 : 0;
    }
}

// The two hands' pulls.
void blendHands(anmPlayer* p, const std::uint8_t* a, const std::uint8_t* b, float h)
{
    for (std::uint32_t c = 0; c < 2; ++c) {
        const std::uint8_t* ha = a + kHands + 4 * c;
        const std::uint8_t* hb = b + kHands + 4 * c;
        anmContactOverride& o = p->contacts[c];
        const float weight = lerp(ha[3], hb[3], h) * 0.1f / 255.0f;
        if (weight > 0.001f) {
            o.target = zqVec4{lerp(s8(ha), s8(hb), h) * 0.4f / 126.0f, lerp(s8(ha + 1), s8(hb + 1), h) * 0.4f / 126.0f,
                              lerp(s8(ha + 2), s8(hb + 2), h) * 0.4f / 126.0f, 1.0f};
            o.fade = weight;
        } else {
            o.target = zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
            o.fade = 0.0f;
        }
    }
}

}  // namespace

void gameReplayRebuildAnimation(ReplayPlayerChannel* c, const ReplayNode* node, float fraction, float distance,
                                bool firstFrame, bool primary, bool unblended)
{
    if (c == nullptr || !usable(node) || c->entry < 0 || c->entry >= static_cast<std::int32_t>(kDatmanReplayEntries))
        return;
    gameAnime* anime = c->anime;
    anmPlayer* p = anime != nullptr ? anime->player : nullptr;
    anmModel* model = anime != nullptr ? anime->model : nullptr;
    if (p == nullptr || model == nullptr || !c->posable())
        return;
    const std::int32_t e = c->entry;
    const bool blending = !unblended;
    const float h = std::isfinite(fraction) ? (fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction)) : 0.0f;
    const ReplayNode* next = nextOf(node);
    const std::uint8_t* a = blockOf(node, e);
    const std::uint8_t* b = blockOf(next, e);

    // The body: the recorded motions around the play head mixed in the
    // compose slot (a player not bound to a model yet has no pose set).
    // Without the base frame's motion the pose the frame started stands.
    anmPoseSet* set = p->bodyPoseSet();
    ReplayHistoryBlend history;
    const bool fromHistory = gameReplayHistoryBlend(node, e, h, blending, &history);
    if (set == nullptr) {
    } else if (fromHistory) {
        if (!sampleInto(p, history.base, e, kComposeSlot))
            set = nullptr;
        else if (history.cut != nullptr)
            layOver(p, history.cut, e, history.cutWeight);
        if (set != nullptr && history.next != nullptr)
            layOver(p, history.next, e, history.nextWeight);
    } else {
        const ReplayMotionBlend m = gameReplayMotionPattern(node, e, h, blending);
        if (!sampleInto(p, m.base, e, kComposeSlot))
            set = nullptr;
        else if (m.weight > 0.00001f)
            layOver(p, m.second, e, m.weight);
    }
    // The smoothing track: the pose shown last keeps 0.4 of the pose shown
    // now, unless the head stands (or moved less than the threshold), the
    // motion is not blended, or the replay has just begun (no pose of its
    // own to keep yet). Our models have no freeze flag.
    const float still = fromHistory ? 1.0f / 120.0f : 0.001f;
    if (set != nullptr) {
        const bool smooth = !(std::fabs(distance) <= still || !blending || firstFrame) &&
                            c->lastPose.poses.size() == set->boneCount();
        if (smooth) {
            set->loadBuffer(kSecondSlot, c->lastPose);
            p->replayMix(kFinalSlot, kSecondSlot, kComposeSlot, 0.4f);
        } else {
            set->copyBuffer(kFinalSlot, kComposeSlot);
        }
        const anmBonePose* shown = std::as_const(*set).poses(kFinalSlot);
        c->lastPose.poses.assign(shown, shown + set->boneCount());
    }

    // The head, the face, the reaches and the hands: in the pass of the
    // characters the camera does not follow, only when they are seen. The
    // head's rotations and the reaches are posed by the evaluation below;
    // the eyes and the hands' pulls are worked out anew by it from the
    // live look and contacts, so the recorded ones are set after it and
    // stand until the next one.
    const bool seen = primary || (model->bodyHidden == 0 && model->culled == 0);
    if (seen) {
        blendHead(p, a, b, h);
        blendReaches(p, a, b, h);
    }

    // The finished pose is what was mixed: the player evaluates it as a
    // pose given from outside. The part motions (face and hands) are those
    // the frame's motion gives them, as the pose of the frame started it:
    // our player's part replay restarts its main track and leaves it
    // stopped, and the drawing's own evaluation of the character later in
    // the frame would then pose him from nothing.
    const std::uint8_t external = p->externalClock;
    p->externalClock = set != nullptr ? 1 : external;
    p->poseChanged = 1;
    p->evaluateNow(firstFrame || primary);
    p->externalClock = external;
    if (seen) {
        blendFace(p, a, b, h);
        blendHands(p, a, b, h);
    }
}

}  // namespace game
