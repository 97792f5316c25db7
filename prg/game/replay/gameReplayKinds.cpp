// The replay kinds: which record and which frames each plays, whom the
// camera follows, how fast the head moves, how it ends and what follows.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// Takes one replay from choosing its frames to closing it. beginPlayback() picks the ring, finds
// the range of recorded frames and trims it for some kinds; setupKind() then chooses the camera
// and the first head position, stepPlayback() moves the head and says when the replay is over, and
// finish() either hands on to a follow-up kind or closes. They share the start, end and head
// positions and the kind, which may change on the way. The order matters: the ring decoded at the
// beginning must be encoded again in finish() before another record is selected.
constexpr std::uint8_t kNoFollowUp = 13;

bool freelyControlled(std::uint8_t kind) { return kind == 0 || kind == 4 || kind == 8 || kind == 12; }

}  // namespace

// Gives 180 frames divided by the factor, rounded to the nearest whole, since half the factor
// added before the division is worth 0.5 after it. A factor of 0.5 gives 360.5, cut to 360. The
// factor must be above zero.
std::int32_t gameReplayClipLength(float frameFactor)
{
    if (frameFactor == 1.0f)
        return 180;
    return static_cast<std::int32_t>((frameFactor * 0.5f + 180.0f) / frameFactor);
}

// ------------------------------------------------------------ ring walks

namespace {

// Index arithmetic on the played ring, where the frame after the last one is frame 0. The size is
// asked of the manager on each call and is used as a divisor, so a walk needs a ring whose size is
// not zero.
struct Walk {
    const ReplayManager& r;
    std::int32_t size() const { return r.ringSize(); }
    std::int32_t fwd(std::int32_t i) const { return (i + 1) % size(); }
    std::int32_t back(std::int32_t i) const { return (i + size() - 1) % size(); }
    // The second modulo lifts a negative remainder. From 590 to 10 in a ring of 600 the difference
    // is -580, which becomes 20. Equal indices give 0, never a whole lap.
    std::int32_t span(std::int32_t from, std::int32_t to) const { return ((to - from) % size() + size()) % size(); }
    const std::uint8_t* frame(std::int32_t i) const { return r.frameAt(i); }
    bool empty(std::int32_t i) const
    {
        const std::uint8_t* f = frame(i);
        return f == nullptr || datmanReplayFrameEmpty(f);
    }
    std::uint8_t kind(std::int32_t i) const
    {
        const std::uint8_t* f = frame(i);
        return f != nullptr ? f[kDatmanReplayFrameState] : 0;
    }
    // A missing frame answers with the marker value in x, the same value that stands for an absent
    // entry elsewhere, so no null check is needed by the callers.
    zqVec3 ball(std::int32_t i) const
    {
        const std::uint8_t* f = frame(i);
        return f != nullptr ? datmanReplayBallPosition(f) : zqVec3{kDatmanReplayMarker, 0.0f, 0.0f};
    }
    // Walks back from `from` by n frames, stopping at `floor`.
    std::int32_t backBy(std::int32_t from, std::int32_t n, std::int32_t floor) const
    {
        // The floor is tested before each step, so a walk that begins on it does not move. From 5
        // with n 10 and floor 598 in a ring of 600, it stops after 7 steps on 598.
        std::int32_t i = from;
        for (std::int32_t k = 0; k < n && i != floor; ++k)
            i = back(i);
        return i;
    }
    // The first frame of the last run of stoppage frames (kind 4) before
    // the end, not past the start.
    std::int32_t lastStoppageRun(std::int32_t start, std::int32_t end) const
    {
        // Without such a run the walk ends on the start, so callers then measure from the start of
        // the range. A run that is already under way at the start gives the same answer.
        std::int32_t i = end;
        while (i != start && !(kind(i) == 4 && kind(back(i)) != 4))
            i = back(i);
        return i;
    }
};

}  // namespace

// ------------------------------------------------------------ focus

std::uint8_t ReplayManager::focusPlayer() const
{
    // Answers with a player slot taken from the facts, so the facts must be current. Kind 2 falls
    // back to the reference slot when no touch is known. A result of 0 leads to target 0, which is
    // the ball's channel.
    switch (kind) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8: return facts.scorerSlot;
    case 1: return facts.foulSlot;
    case 2: return facts.touchSlot != 0 ? facts.touchSlot : facts.referenceSlot;
    case 3: return facts.refereeRecordSlot;
    case 9:
    case 10:
    case 11: return facts.highlightPlayer;
    default: return 0;
    }
}

// ------------------------------------------------------------ begin

void ReplayManager::beginPlayback()
{
    Manager* m = Manager::current();
    if (takeFacts)
        facts = gameReplayTakeFacts(m);
    focus = focusPlayer();
    std::uint8_t target = 0;
    if (focus >= 1 && focus <= 22) {
        const Player* p = m != nullptr ? m->getPlayerRef(focus) : nullptr;
        // Channel 0 is the ball, so a character's channel is his record slot plus one. The bound
        // of 25 guards the channels[target] lookup below; anything above it falls back to the
        // ball.
        target = static_cast<std::uint8_t>(p != nullptr ? p->recordSlot() + 1 : focus);
        if (target > 25)
            target = 0;
    }
    if (kind == 4 || kind == 8 || kind == 12)
        target = 0;
    targetChannel = target;
    if (camera != nullptr) {
        camera->setType(30);
        // A previous target above 25 means the camera has followed nobody yet. The new target is
        // then written to both fields, so that the first frame does not look like a change of
        // target.
        if (camera->previousTarget > 25)
            camera->currentTarget = target;
        camera->previousTarget = camera->currentTarget;
        camera->currentTarget = target;
        camera->target = channels[target];
    }
    gameReplayNotify(kind == 1 ? 2 : (kind == 4 || kind == 8 || kind == 12) ? 0 : 1);
    playing = 1;
    if (MatchState* s = gameMatch())
        s->gameReplayBallFlag = s->gameReplayPlayerFlag = 1;
    overlay = 1;
    // Freely controlled kinds begin in slow play: padControl() advances by 0.5 a step until the
    // pad moves the head itself, so they also run when no pad is attached.
    slow = 1;
    ended = 0;
    followUp = kNoFollowUp;
    if (pad == 255)
        pad = gameReplayChoosePad(m, focus);
    // This has to follow the choice above, which may itself answer 16. Pads above 3 are never read
    // by the skip and control code, so 16 leaves the replay without anybody steering it.
    if (highlight != 0 || pad >= 8)
        pad = 16;
    // Four seconds counted in frames: 60 frames a second give 240. The counter is a byte, so rates
    // up to 63 fit.
    idleTimer = static_cast<std::uint8_t>(4u * facts.fps);
    postOwner(0x300003f);
    // The match's camera-view setting, saved here and given back at the
    // end: the mode byte of the match's display object.
    savedView = displayModeByte;

    // The record.
    if (kind == 7)
        playedRecord = 1;
    else if (kind == 8)
        playedRecord = 0;
    else if (kind == 10 || kind == 11)
        selectClipRecord();
    // finish() packs saved rings that own their frames, so the ring is unpacked before its
    // positions and frames are examined.
    datmanReplayRing* ring = playedRing();
    if (ring != nullptr)
        datmanReplayUnpack(ring);
    const std::uint32_t size = ring != nullptr ? datmanReplayPosSize(ring->next) : 0;
    // A ring without frames, or one larger than the frames it holds or the
    // timeline, or whose positions point outside it, has nothing to play.
    if (ring == nullptr || ring->frames == nullptr || size == 0 || size > kReplayTimeline ||
        size > ring->frameCapacity || datmanReplayPosIndex(ring->next) >= size ||
        datmanReplayPosIndex(ring->newest) >= size || datmanReplayPosSize(ring->newest) != size) {
        // The next step() goes straight to finish(), without any set-up. Nothing has been decoded
        // at this point, and the decoded flag keeps finish() from encoding the ring.
        state = kEnd;
        return;
    }
    if (!decoded) {
        datmanReplayRingDecode(ring);
        decoded = true;
    }
    headPos = startPos = endPos = size << 16;
    Walk w{*this};
    const std::int32_t next = static_cast<std::int32_t>(datmanReplayPosIndex(ring->next));
    // The slot to be written next is taken as the oldest, and empty slots are passed over for at
    // most one lap. With only 0 to 99 filled in a ring of 600 and next at 100, the start walks
    // round to 0 and the end walks back from 599 to 99.
    std::int32_t start = next;
    std::int32_t k = 0;
    while (w.empty(start) && k < static_cast<std::int32_t>(size)) {
        start = w.fwd(start);
        ++k;
    }
    if (k == static_cast<std::int32_t>(size)) {
        state = kEnd;
        return;
    }
    std::int32_t end = w.back(start);
    while (w.empty(end) && end != start)
        end = w.back(end);
    // A position holds the ring size in its upper half and the frame index in its lower half:
    // frame 20 of 600 is 600 * 65536 + 20 = 39321620.
    startPos = (size << 16) | static_cast<std::uint32_t>(start);
    endPos = (size << 16) | static_cast<std::uint32_t>(end);

    const std::int32_t F = static_cast<std::int32_t>(facts.fps);
    if (kind == 1) {
        // Each foul replay shows its marker and waits on it once.
        markerShown = 0;
        markerHold = 0;
        float best = 257501664.0f;
        std::int32_t answer = end;
        // Finds the frame where the ball is closest to the foul spot on the ground plane, height
        // ignored. The walk goes backwards and the comparison is strict, so of several equally
        // close frames the latest one wins.
        for (std::int32_t i = end;; i = w.back(i)) {
            const zqVec3 b = w.ball(i);
            const float dx = b.x - facts.foulSpot[0], dz = b.z - facts.foulSpot[1];
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d < best) {
                best = d;
                answer = i;
            }
            if (i == start)
                break;
        }
        if (answer != end) {
            markerFrame = answer;
            // With more than a second before the foul, the range is cut to begin one second ahead
            // of it. For frame 10, 60 frames a second and a ring of 600, the wanted start is 10 -
            // 60 = -50, wrapped to 550.
            if (w.span(start, answer) >= F) {
                // Walked back from the end, the new start never passes the old.
                const std::int32_t want = ((answer - F) % static_cast<std::int32_t>(size) +
                                           static_cast<std::int32_t>(size)) % static_cast<std::int32_t>(size);
                std::int32_t i = end;
                if (!w.empty(end))
                    while (i != want && i != start)
                        i = w.back(i);
                start = i;
            }
        }
    } else if (kind == 3) {
        const std::int32_t R = static_cast<std::int32_t>(facts.foulLength);
        const std::int32_t s = static_cast<std::int32_t>(size);
        if (R < s) {
            // Multiplying and shifting gives four thirds of the frame rate, so 60 gives 80; f34
            // below is three quarters, 45. With a foul length of 200 in a ring of 600, the end
            // moves back by 200 - 80 - 60 = 60 frames and the range becomes 60 + 80 + 45 = 185
            // frames long, beginning 45 frames before the point 200 frames from the old end.
            const std::int32_t f43 = static_cast<std::int32_t>(
                ((static_cast<std::uint64_t>(F) * 715827883ull) >> 29) & 0x1FFu);
            const std::int32_t f34 = (F * 7 / 4) - F;
            const std::int32_t cut = ((R - f43 - F + 600) % 600 + 600) % 600;
            end = ((end - cut) % s + s) % s;
            const std::int32_t length = ((F + f43 + std::min(f34, s - R) + 600) % 600 + 600) % 600;
            std::int32_t i = end;
            if (!w.empty(end))
                i = w.backBy(end, length % s, start);
            start = i;
        }
    }
    // The trimmed range is stored before the timeline is built, because the timeline is cut at
    // these two frames, and before seek(), which pulls any frame outside them back to the start.
    startPos = (size << 16) | static_cast<std::uint32_t>(start);
    endPos = (size << 16) | static_cast<std::uint32_t>(end);
    buildTimeline();
    seek(start);

    requireRecordArchives(start, end);
}

// The motion archives the frames from start to end use, required into
// animation archive slots 4, 5 and 6.
void ReplayManager::requireRecordArchives(std::int32_t start, std::int32_t end)
{
    Walk w{*this};
    // 139 means that no archive is wanted for the slot; just lower numbers are requested at the
    // end.
    std::uint16_t wanted[3] = {139, 139, 139};
    for (std::int32_t i = start;; i = w.fwd(i)) {
        const std::uint8_t* f = w.frame(i);
        if (f != nullptr && !datmanReplayFrameEmpty(f)) {
            bool first = false, second = false;
            for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e) {
                const std::uint8_t* entry = f + kDatmanReplayEntrySize * e;
                if (datmanReplayLeFloat(entry) == kDatmanReplayMarker)
                    continue;
                const std::uint16_t motion = datmanReplayLe16(entry + kDatmanReplayEntryStateBlock + 20);
                first |= motion >= 1934 && motion <= 2229;
                second |= motion >= 2230 && motion <= 3418;
            }
            const std::uint16_t a = datmanReplayLe16(f + kDatmanReplayFrameInfoFirst16);
            const std::uint16_t b = datmanReplayLe16(f + kDatmanReplayFrameInfoSecond16);
            // The first slot keeps the first number found. The second motion range may need two
            // archives: frames naming 20, 20 and 31 fill slots 5 and 6 with 20 and 31, and a third
            // different number is not taken.
            if (first && wanted[0] == 139)
                wanted[0] = a;
            if (second) {
                if (wanted[1] == 139)
                    wanted[1] = b;
                else if (wanted[2] == 139 && b != wanted[1])
                    wanted[2] = b;
            }
        }
        if (i == end)
            break;
    }
    for (std::uint32_t slot = 0; slot < 3; ++slot)
        if (wanted[slot] < 139)
            gameReplayRequireArchive(4 + slot, wanted[slot]);
}

// ------------------------------------------------------------ set-up

void ReplayManager::setupKind()
{
    Walk w{*this};
    if (camera != nullptr) {
        const std::uint32_t draw = sysRandomNext(&random);
        // Cutting the product to 16 bits leaves only multiples of the step. A draw of 5 gives
        // 0x14000, kept as 0x4000, so there are four possible angles, or eight for kind 8.
        camera->angle = static_cast<std::uint16_t>(draw * (kind == 8 ? 0x2000u : 0x4000u));
        camera->distance = 5376.0f;
    }
    firstFrame = 1;
    const std::int32_t start = startIndex(), end = endIndex();
    const std::int32_t L = gameReplayClipLength(facts.frameFactor);
    const std::int32_t F = static_cast<std::int32_t>(facts.fps);
    // Looks for a late moment to begin from. In a ring of 600, e is 200: it goes back 200 frames
    // from the end, then forward by up to 150 until a frame of kind 3 or 4 or a ball within 2344
    // of the middle in z, and finally back 50. A long enough range thus begins between 250 and 100
    // frames before the end.
    auto lateStart = [&] {
        const std::int32_t e = std::max(180, ringSize() / 3);
        std::int32_t i = w.span(start, end) < e ? start : w.backBy(end, e, start);
        for (std::int32_t k = 0; k < e * 3 / 4 && i != end; ++k) {
            const std::uint8_t fk = w.kind(i);
            if (fk == 3 || fk == 4 || std::fabs(w.ball(i).z) < 2344.0f)
                break;
            i = w.fwd(i);
        }
        seek(w.backBy(i, e / 4, start));
    };
    auto overview = [&] {
        if (camera != nullptr) {
            camera->setType(8);
            camera->copyMatchView();
        }
        gameReplayPostObjectKinds(0x8000, 0x7fff);
        for (std::int32_t c = 0; c < 23; ++c)
            eligible[c] = 1;
        const bool wholeRange = facts.controlByte1 == 4 || facts.controlByte1 == 7;
        // Decides which characters cycleTarget() may stop on. One who stands beyond the outer
        // limits is left out, unless he is in a corner region: (14000, 0) is refused while (14000,
        // 8000) stays. Unless the control byte is 4 or 7, only the first frame of the range is
        // looked at.
        for (std::int32_t c = 1; c < 23; ++c) {
            for (std::int32_t i = start;; i = w.fwd(i)) {
                const std::uint8_t* f = w.frame(i);
                if (f != nullptr) {
                    const zqVec3 p = datmanReplayEntryPosition(f, static_cast<std::uint32_t>(c - 1));
                    const float ax = std::fabs(p.x), az = std::fabs(p.z);
                    if (p.x != kDatmanReplayMarker && (ax > 13849.0f || az > 9113.0f) &&
                        !(ax > 12441.0f && az > 7705.0f)) {
                        eligible[c] = 0;
                        break;
                    }
                }
                if (!wholeRange || i == end)
                    break;
            }
        }
    };
    switch (kind) {
    case 0:
        // Kind 0 is played as a chain: 5 is followed by 6, which goes on to 7 or directly to 8,
        // and 7 always leads to 8.
        kind = 5;
        followUp = 6;
        fadeKind = 0;
        if (camera != nullptr)
            camera->setType(25);
        seek(start);
        break;
    case 1:
        if (camera != nullptr)
            camera->setType(23);
        // The marker is already sent here, but markerShown stays 0. It is set when the head
        // reaches the foul, and only then can the one-second hold begin.
        gameReplayFoulMarker(this, true, facts.markerValue);
        break;
    case 2:
    case 9: {
        // The range is shortened to begin one second before the ball first moves. If it moves
        // within the first second, or not at all, the old start stays.
        std::int32_t s = start;
        for (std::int32_t i = w.fwd(start); i != end; i = w.fwd(i)) {
            const zqVec3 a = w.ball(i), b = w.ball(w.back(i));
            if (a.x != b.x || a.y != b.y || a.z != b.z) {
                if (w.span(start, i) > F)
                    s = w.backBy(i, F, start);
                break;
            }
        }
        startPos = (startPos & 0xFFFF0000u) | static_cast<std::uint32_t>(s);
        buildTimeline();
        const std::int32_t k = w.lastStoppageRun(s, end);
        // Plays from the last stoppage to the end plus the extension, but at least the clip length
        // and at most the whole range. With a clip length of 180, a stoppage 100 frames from the
        // end and an extension of 30, 180 wins over 130.
        std::int32_t d = std::max(L, w.span(k, end) + facts.clipExtension);
        d = std::min(d, w.span(s, end));
        if (camera != nullptr)
            camera->setType(29);
        seek(w.backBy(end, d, s));
        break;
    }
    case 3: {
        if (camera != nullptr)
            camera->setType(24);
        const std::int32_t elapsed = w.span(start, end);
        seek(w.backBy(end, std::min(elapsed, L), start));
        break;
    }
    case 4:
        if (w.span(start, end) > 300)
            seek(w.backBy(end, 300, start));
        overview();
        break;
    case 6: {
        lateStart();
        if (camera != nullptr)
            camera->setType(26);
        // Counted from the start of the range and not from the head, because stepPlayback()
        // compares it with the head's distance from the start.
        slowPoint = w.span(start, w.lastStoppageRun(start, end));
        datmanReplayDataManager* store = datmanReplayManager();
        const std::uint16_t shortFrames = store != nullptr ? datmanReplayCountFrames(&store->rings[1]) : 0;
        if (shortFrames == 120) {
            followUp = 7;
            fadeKind = 2;
        } else if (highlight == 0) {
            followUp = 8;
            fadeKind = 5;
        } else {
            fadeKind = 2;
        }
        break;
    }
    case 7:
        if (camera != nullptr)
            camera->setType(28);
        if (highlight != 0) {
            fadeKind = 2;
        } else {
            fadeKind = 5;
            followUp = 8;
        }
        break;
    case 8:
        overview();
        fadeKind = 1;
        lateStart();
        postOwner(0x3000044);
        break;
    case 10:
    case 11:
        if (camera != nullptr)
            camera->setType(24);
        break;
    case 12:
        overview();
        fadeKind = 1;
        break;
    default: break;
    }
    // Draws the frame the head was set to while firstFrame is still 1, so the picture is in place
    // before the fade in.
    playFrame();
    postOwner(0x3000043);
}

// ------------------------------------------------------------ play

bool ReplayManager::stepPlayback()
{
    if (freelyControlled(kind))
        gameReplayInfoOverlay(this);
    // While the fade holds the head, the frame is drawn again without moving and the replay cannot
    // end.
    if (gameReplayFadeHoldsHead()) {
        playFrame();
        return false;
    }
    bool over = false;
    const std::int32_t F = static_cast<std::int32_t>(facts.fps);
    Walk w{*this};
    auto atEnd = [&] { return headIndex() == endIndex(); };
    auto remaining = [&] { return static_cast<float>(w.span(headIndex(), endIndex())) - (playPosition - std::floor(playPosition)); };
    switch (kind) {
    case 0:
    case 4:
    case 8:
    case 12: over = padControl(); break;
    case 1: {
        // previousPosition follows the head during the hold, so the step distance is 0 while the
        // picture stands. After a second's worth of steps the count stops matching and the head
        // moves on from the same frame.
        if (headIndex() == markerFrame && markerShown != 0 && markerHold < F) {
            ++markerHold;
            previousPosition = playPosition;
        } else {
            // Counted along the replay's range: before the foul the count is
            // below 0, so the head creeps up to it at the least speed.
            const float since =
                static_cast<float>(w.span(startIndex(), headIndex()) - w.span(startIndex(), markerFrame));
            advance(std::clamp(since * 0.5f, 0.125f, 0.5f));
            if (markerShown == 0 && w.span(startIndex(), headIndex()) >= w.span(startIndex(), markerFrame)) {
                gameReplayFoulMarker(this, true, facts.markerValue);
                markerShown = 1;
            }
        }
        over = atEnd() || isSkipRequested();
        break;
    }
    case 2:
    case 9:
        advance(camera != nullptr ? camera->speedValue : 1.0f);
        over = (camera != nullptr && camera->done != 0) || atEnd() || isSkipRequested();
        break;
    case 3:
    case 10:
    case 11: {
        // The last half second slows to 0.5. Kinds 10 and 11 run at half of both speeds, 0.45 and
        // then 0.25.
        const float s = remaining() < static_cast<float>(F) * 0.5f ? 0.5f : 0.9f;
        advance(kind == 3 ? s : s * 0.5f);
        over = atEnd() || isSkipRequested();
        break;
    }
    case 5:
    case 6:
    case 7: {
        const std::uint8_t code = facts.sceneCode;
        float speed = 0.5f;
        if (kind == 5) {
            speed = (code == 9 || code == 11) ? 0.5f : code == 18 ? 0.8f : 0.9f;
        } else if (kind == 6) {
            // Past the last stoppage kind 6 drops to half speed, for example from 0.9 to 0.45.
            const float a = w.span(startIndex(), headIndex()) > slowPoint ? 0.5f : 1.0f;
            speed = (code == 9 || code == 11) ? 0.5f : code == 18 ? a * 0.8f : a * 0.9f;
        }
        advance(speed);
        over = atEnd();
        // The end test must come first. Once ended is set, isSkipRequested() answers true on every
        // later step, so during the fade out a replay that ran to its end would otherwise have its
        // chosen follow-up replaced by 8.
        if (!over && isSkipRequested()) {
            over = true;
            if (highlight != 0) {
                fadeKind = 2;
                followUp = kNoFollowUp;
            } else {
                followUp = 8;
                if (kind != 5)
                    fadeKind = 0;
            }
        }
        break;
    }
    default: over = true; break;
    }
    ended = static_cast<std::uint8_t>(ended | (over ? 1 : 0));
    if (camera != nullptr)
        camera->stepDistance = stepDistance();
    playFrame();
    return over;
}

// ------------------------------------------------------------ end

bool ReplayManager::finish()
{
    Walk w{*this};
    const bool scanning = kind == 2 || kind == 8;
    // The end scan: the frame where the recorded scene stops, shown once
    // more for the camera's closing event.
    auto search = [&] {
        // The walk divides by the ring size, so it must not begin without a ring.
        if (ringSize() <= 0 || playedRing() == nullptr)
            return false;
        for (std::int32_t i = w.fwd(startIndex()); i != endIndex() && !w.empty(i); i = w.fwd(i)) {
            const zqVec3 b = w.ball(i);
            if ((w.kind(i) == 4 && w.kind(w.back(i)) != 4) ||
                (std::fabs(b.x) > 13493.0f && std::fabs(b.z) < 967.0f)) {
                seek(i);
                firstFrame = 1;
                playFrame();
                return true;
            }
        }
        return false;
    };
    // step() calls this once a step until the state changes. When a frame is found the phases run
    // 0, 1, 2 and then close, so the frame is drawn in two steps before the event is requested;
    // otherwise 0 goes to 255 and the next call closes.
    switch (endScan) {
    case 0:
        if (camera != nullptr) {
            camera->active = 0;
            if (kind == 8)
                camera->setType(26);
        }
        endScan = scanning && search() ? 1 : 255;
        return false;
    case 1:
        search();
        endScan = 2;
        return false;
    case 2: gameRequestEventSlot(kind == 2 ? 2 : 3); break;
    default: break;
    }
    endScan = 0;
    if (camera != nullptr)
        camera->active = 1;
    // The camera-view setting is given back.
    displayModeByte = savedView;
    fadeKind = 2;
    // Undoes the decoding while playedRecord still names the ring that was played; restoreAfter()
    // and the follow-up's start both change it.
    if (datmanReplayRing* ring = playedRing(); ring != nullptr && decoded) {
        datmanReplayRingEncode(ring);
        decoded = false;
        if (playedRecord >= static_cast<std::int32_t>(kDatmanReplayFirstSaved) && ring->owned != 0)
            datmanReplayPack(ring, true);
    }
    switch (kind) {
    case 1: gameReplayFoulMarker(this, false, 0.0f); break;
    case 5:
    case 6:
    case 7:
        if (followUp != kNoFollowUp) {
            // The follow-up keeps the channels and the camera, so it returns to the waiting state
            // and not to the loading one.
            kind = kind == 7 ? 8 : (followUp < kNoFollowUp ? followUp : 0);
            postOwner(0x3000042, 0, 0, true);
            state = kLoadWait;
            return true;
        }
        break;
    default: break;
    }
    restoreAfter();
    if (camera != nullptr) {
        camera->kill();
        camera = nullptr;
    }
    state = kEndWait;
    return true;
}

}  // namespace game
