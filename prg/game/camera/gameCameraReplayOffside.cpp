// The offside replay's camera (type 23): it stands beside the offside line
// of the referee's last judgement, at the moment the judgement marked, and
// frames a fixed point on the attacked side of the line, between the judged
// player and the official on that touch line.
#include <algorithm>

#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayFrame.h"

namespace {

constexpr float kTouchLine = 8729.0f;
constexpr float kPitchWidth = 2.0f * kTouchLine;
constexpr float kZLimit = 6169.0f;
// The point is framed on the ground (the view keeps fixed points at or
// above it).
constexpr float kPointHeight = 448.0f;
constexpr std::uint32_t kStartMirrored = 512;
// The view's subject that is its fixed point.
constexpr std::uint8_t kFixedPointSubject = 28;

// The official whose place the scene's z is taken with: playback channel
// 25, the recorded frame's last entry (channel c is entry c - 1; a frame
// has entries 0-24 only).
constexpr std::uint32_t kOfficialEntry = 24;

bool entryPresent(const zqVec3& p) { return p.x != kDatmanReplayMarker; }

}  // namespace

gameCameraOffsideFacts gameCameraReplayOffsideRead(const game::ReplayManager* r, const game::Manager* m)
{
    gameCameraOffsideFacts f;
    if (r == nullptr || m == nullptr || m->referees == nullptr)
        return f;
    const game::RefereeManager& ref = *m->referees;
    const std::uint8_t slot = ref.offsideRecord.bytes[game::refrec::kFlaggedSlot];
    const game::Player* p = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    if (p == nullptr)
        return f;
    const std::uint8_t entry = p->recordSlot();
    const std::int32_t mark = game::refrec::get16(ref.offsideRecord, game::refrec::kReplayMark);
    if (entry >= 22 || mark >= r->ringSize())
        return f;
    const std::uint8_t* frame = r->frameAt(mark);
    if (frame == nullptr || datmanReplayFrameEmpty(frame))
        return f;
    const zqVec3 player = datmanReplayEntryPosition(frame, entry);
    const zqVec3 official = datmanReplayEntryPosition(frame, kOfficialEntry);
    if (!entryPresent(player) || !entryPresent(official))
        return f;
    f.valid = true;
    f.lineX = game::refrec::getF(ref.offsideRecord, game::refrec::kOffsideLine);
    f.playerX = player.x;
    f.playerZ = player.z;
    f.officialZ = official.z;
    if (r->headIndex() < r->ringSize())
        if (const std::uint8_t* now = r->frameAt(r->headIndex()); now != nullptr && !datmanReplayFrameEmpty(now))
            f.ballNegative = datmanReplayBallPosition(now).x < 0.0f;
    return f;
}

zqVec3 gameCameraReplayOffsidePoint(const gameCameraOffsideFacts& f)
{
    const float z = std::clamp((f.playerZ + f.officialZ) / 2.0f, -kZLimit, kZLimit);
    const float e = (z + kTouchLine) / kPitchWidth;
    const float h = (1.0f - e) * 640.0f + 640.0f;
    const float s = f.playerX < 0.0f ? -1.0f : 1.0f;
    return zqVec3{f.lineX - s * h, kPointHeight, z};
}

void gameCameraReplayOffsideStartWith(gameCameraReplay* c, const gameCameraOffsideFacts& f)
{
    using namespace gameCameraScript;
    if (c == nullptr || !f.valid)
        return;
    initInputs();
    Inputs& in = inputs();
    if (f.ballNegative)
        in.startFlags = kStartMirrored;
    in.subjects[1] = kFixedPointSubject;
    const zqVec3 pt = gameCameraReplayOffsidePoint(f);
    gameCameraView::current->setFixedPoint(pt.x, pt.y, pt.z);
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    runScriptId(lib != nullptr ? lib->find("Srn_Replay_Offside") : -1);
}

void gameCameraReplayOffsideFrameWith(gameCameraReplay* c, const gameCameraOffsideFacts& f)
{
    if (c == nullptr || !f.valid)
        return;
    const zqVec3 pt = gameCameraReplayOffsidePoint(f);
    gameCameraView::current->setFixedPoint(pt.x, pt.y, pt.z);
    gameCameraScript::sequenceStep();
}

void gameCameraReplayOffsideStart(gameCameraReplay* c)
{
    gameCameraReplayOffsideStartWith(c, gameCameraReplayOffsideRead(game::gameCurrentReplayManager(),
                                                                    game::Manager::current()));
}

void gameCameraReplayOffsideFrame(gameCameraReplay* c)
{
    gameCameraReplayOffsideFrameWith(c, gameCameraReplayOffsideRead(game::gameCurrentReplayManager(),
                                                                    game::Manager::current()));
}
