// The field table of the player sync record.
#include "prg/game/player/sync/gameSyncFields.h"

#include <cmath>

#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

// Maps byte offsets in the player sync record to fields of a player, in both directions.
// gameSyncCopyField writes one field into the record and gameSyncBackField reads one back, while
// the two work functions run them over a range of offsets. An offset means the same field and
// width in both switches, so a change to one has to be matched in the other. An offset without a
// case is silently skipped.
std::int16_t gameSyncRound(float v)
{
    // Only NaN is unequal to itself; it becomes 0, because converting it to an integer is
    // undefined.
    if (!(v == v))
        return 0;
    // Rounds by the current rounding mode, by default to the nearest with ties to even: 2.5 gives
    // 2 and 3.5 gives 4.
    const float r = std::nearbyint(v);
    // Limits the value before the cast, which is undefined outside the 16-bit range: 40000 becomes
    // 32767.
    if (r > 32767.0f)
        return 32767;
    if (r < -32768.0f)
        return -32768;
    return static_cast<std::int16_t>(r);
}

plSyncRecord* gameSyncRecordOf(const game::Player& p)
{
    // The slot is the index into the shared records, so a player outside the range has none and
    // callers must test for null.
    if (p.st.slot >= kGameSlots)
        return nullptr;
    return &gameSyncState().players[p.st.slot];
}

namespace {

// Gives a pointer into the player's AI record, so writing through it changes him directly; null
// when he is not a team player.
std::uint8_t* aiStateByte(game::Player& p)
{
    game::TeamPlayer* t = p.asTeamPlayer();
    return t != nullptr ? &t->aiRecord.behaviour : nullptr;
}

}  // namespace

void gameSyncCopyField(const game::Player& cp, plSyncRecord& r, unsigned o)
{
    // Needed because aiStateByte takes a player it could change; nothing is written to him here.
    game::Player& p = const_cast<game::Player&>(cp);
    const auto& s = p.st;
    const gameAnime* a = p.anime;
    // The eight work words lie at 44 to 72, four bytes apart: offset 60 is actionWork[4]. Other
    // offsets in that span fall through to the switch.
    if (o >= 44 && o <= 72 && (o - 44) % 4 == 0) {
        r.put32(o, static_cast<std::uint32_t>(s.actionWork[(o - 44) / 4]));
        return;
    }
    switch (o) {
    // Has no counterpart in gameSyncBackField: the receiving side reads this word itself and
    // stores it as commandCopy.
    case 8: r.put32(8, s.stickInput); break;
    case 16: r.put16(16, s.wantDir); break;
    case 18: r.put16(18, s.workWordC); break;
    case 20: r.put16(20, s.workWordA); break;
    case 22: r.put16(22, s.facing); break;
    case 24: r.put16(24, s.moveDir); break;
    case 26: r.put8(26, s.action); break;
    case 28: r.put16(28, s.subState); break;
    case 30: r.put16(30, s.savedAction); break;
    case 32: r.put8(32, s.workBytes5[4]); break;
    case 33: r.put8(33, s.workByteA); break;
    case 34: r.put8(34, s.workByteB); break;
    case 35: r.put8(35, s.kickFlag); break;
    case 36: r.put8(36, s.workByteC); break;
    case 37: r.put8(37, s.kickPower); break;
    case 38: r.put8(38, s.targetSlot); break;
    case 76: r.put8(76, s.workByteG); break;
    case 80: r.put32(80, s.workIntH); break;
    case 84: r.put16(84, s.workWordD); break;
    case 86: r.put16(86, s.kickAim & 0xFFFFu); break;
    case 88: r.put8(88, s.workByteD); break;
    case 89: r.put8(89, s.workByteE); break;
    case 90: r.put8(90, s.workByteF); break;
    // Positions and targets travel as rounded signed 16-bit numbers, so fractions are lost and far
    // values stop at the limits.
    case 92: r.put16(92, static_cast<std::uint16_t>(gameSyncRound(s.targetX))); break;
    case 94: r.put16(94, static_cast<std::uint16_t>(gameSyncRound(s.targetZ))); break;
    case 96: r.put16(96, static_cast<std::uint16_t>(gameSyncRound(s.pos[0]))); break;
    case 98: r.put16(98, static_cast<std::uint16_t>(gameSyncRound(s.pos[1]))); break;
    case 100: r.put16(100, static_cast<std::uint16_t>(gameSyncRound(s.pos[2]))); break;
    case 106:
        // For a player without an AI record the byte in the record keeps its earlier value.
        if (const std::uint8_t* b = aiStateByte(p))
            r.put8(106, *b);
        break;
    case 108: r.put16(108, static_cast<std::uint16_t>(s.turnRate)); break;
    case 112: r.put32(112, static_cast<std::uint32_t>(s.motionSpeed)); break;
    case 116: r.put32(116, static_cast<std::uint32_t>(s.speed)); break;
    case 120: r.putF(120, s.vel[1]); break;
    case 124:
        if (a != nullptr)
            r.put16(124, static_cast<std::uint32_t>(a->f.motionId));
        break;
    // A speed of 1.25 travels as 12500; from 6.5536 up the 16-bit cut wraps the value.
    case 128:
        // The play speed travels as speed x 10000, rounded and cut to 16
        // bits, in a float.
        if (a != nullptr)
            r.putF(128, static_cast<float>(static_cast<std::uint16_t>(std::lround(a->f.frameStep * 10000.0f))));
        break;
    // The frame is cut to a whole number, not rounded: 17.8 is sent as 17.
    case 132:
        if (a != nullptr)
            r.putF(132, static_cast<float>(static_cast<std::uint32_t>(a->f.frame)));
        break;
    case 136:
        if (a != nullptr)
            r.put8(136, a->f.mirror);
        break;
    case 137: r.put8(137, s.contactFrame); break;
    case 144: r.put16(144, s.workWordB); break;
    case 146: r.put8(146, s.waitTimer); break;
    case 147: r.put8(147, s.countG); break;
    case 148: r.put16(148, s.targetFacing); break;
    case 150: r.put16(150, s.targetDir2); break;
    case 152: r.put16(152, s.heldFacing); break;
    case 160: r.putF(160, s.specialTargetA); break;
    // The same word as offset 52, sent here as a float, which is exact only up to 2 to the power
    // 24.
    case 164: r.putF(164, static_cast<float>(s.actionWork[2])); break;
    case 168: r.putF(168, s.specialTargetB); break;
    default: break;
    }
}

void gameSyncBackField(game::Player& p, const plSyncRecord& r, unsigned o)
{
    auto& s = p.st;
    if (o >= 44 && o <= 72 && (o - 44) % 4 == 0) {
        s.actionWork[(o - 44) / 4] = r.s32(o);
        return;
    }
    // Action, sub-state, position, motion, play speed and frame have no case here, because the
    // receiving code applies them through setAction, the position correction and the animation
    // calls.
    switch (o) {
    case 12: s.buttonInput = r.u32(12); break;
    case 16: s.wantDir = r.u16(16); break;
    case 18: s.workWordC = r.u16(18); break;
    case 20: s.workWordA = r.u16(20); break;
    case 22: s.facing = r.u16(22); break;
    case 24: s.moveDir = r.u16(24); break;
    case 30: s.savedAction = r.u16(30); break;
    case 32: s.workBytes5[4] = r.u8(32); break;
    case 33: s.workByteA = r.u8(33); break;
    case 34: s.workByteB = r.u8(34); break;
    case 35: s.kickFlag = r.u8(35); break;
    case 36: s.workByteC = r.u8(36); break;
    case 37: s.kickPower = r.u8(37); break;
    case 38: s.targetSlot = r.u8(38); break;
    case 76: s.workByteG = r.u8(76); break;
    case 80: s.workIntH = r.u32(80); break;
    case 84: s.workWordD = r.u16(84); break;
    // Keeps the high half of kickAim: 0x00031234 with 0x0ABC received becomes 0x00030ABC.
    case 86: s.kickAim = (s.kickAim & 0xFFFF0000u) | r.u16(86); break;
    case 88: s.workByteD = r.u8(88); break;
    case 89: s.workByteE = r.u8(89); break;
    case 90: s.workByteF = r.u8(90); break;
    case 92: s.targetX = static_cast<float>(r.s16(92)); break;
    case 94: s.targetZ = static_cast<float>(r.s16(94)); break;
    case 106:
        if (std::uint8_t* b = aiStateByte(p))
            *b = r.u8(106);
        break;
    case 108: s.turnRate = static_cast<std::int16_t>(r.u16(108)); break;
    case 112: s.motionSpeed = r.s32(112); break;
    case 116: s.speed = r.s32(116); break;
    case 120: s.vel[1] = r.f32(120); break;
    case 136:
        if (p.anime != nullptr)
            p.anime->f.mirror = r.u8(136);
        break;
    case 137: s.contactFrame = r.u8(137); break;
    case 144: s.workWordB = r.u16(144); break;
    case 146: s.waitTimer = r.u8(146); break;
    case 147: s.countG = r.u8(147); break;
    case 148: s.targetFacing = r.u16(148); break;
    case 150: s.targetDir2 = r.u16(150); break;
    case 152: s.heldFacing = r.u16(152); break;
    case 160: s.specialTargetA = r.f32(160); break;
    // Rounds back to the integer in actionWork[2], so it overrides offset 52 when both are copied
    // and this one comes later.
    case 164: s.actionWork[2] = static_cast<std::int32_t>(std::lround(r.f32(164))); break;
    case 168: s.specialTargetB = r.f32(168); break;
    default: break;
    }
}

// last is included, and first has to be 44 plus a multiple of 4 to hit the work words.
void gameSyncCopyWork(const game::Player& p, plSyncRecord& r, unsigned first, unsigned last)
{
    for (unsigned o = first; o <= last; o += 4)
        gameSyncCopyField(p, r, o);
}

// The reverse of gameSyncCopyWork, with the same inclusive range: 44 to 72 restores all eight work
// words.
void gameSyncBackWork(game::Player& p, const plSyncRecord& r, unsigned first, unsigned last)
{
    for (unsigned o = first; o <= last; o += 4)
        gameSyncBackField(p, r, o);
}
