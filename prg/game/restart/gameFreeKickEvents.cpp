// The free kick's game events, so that every machine replays the taker's
// decisions in the same order: the kick decided (21), the quick free kick
// (8) and its pass (9); the quick turn kick they start; and the test the
// team AI uses to keep players clear of the taker's run-up and the ball.
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameSetPieceFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Offsets count from the start of the request, and the payload words begin at byte 32, so the
// offset must be 32 or more. Bytes sit low first inside a word: offset 46 gives word (46 - 32) / 4
// = 3 and a shift of 16. Nothing here checks the length; the handlers do that through wordsOf
// before they read.
std::uint8_t byteOf(const gameEventWordsRequest& r, std::uint32_t offset)
{
    const std::uint32_t i = (offset - 32) / 4;
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(r.words[i]) >> (8 * ((offset - 32) % 4)));
}

std::uint16_t halfOf(const gameEventWordsRequest& r, std::uint32_t offset)
{
    // The two bytes are located separately, low byte first, so the pair need not start on a word
    // boundary.
    return static_cast<std::uint16_t>(byteOf(r, offset) | (byteOf(r, offset + 1) << 8));
}

float floatOf(const gameEventWordsRequest& r, std::uint32_t offset)
{
    // The offset must be a multiple of 4, since a remainder would be dropped by the division. The
    // bits are copied rather than converted, so a float survives the trip through the integer
    // words exactly.
    const auto bits = static_cast<std::uint32_t>(r.words[(offset - 32) / 4]);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void putByte(gameEventWordsRequest& r, std::uint32_t offset, std::uint8_t v)
{
    const std::uint32_t i = (offset - 32) / 4;
    const std::uint32_t shift = 8 * ((offset - 32) % 4);
    // The work is done unsigned so that the mask for the top byte (shift 24) is well defined. The
    // other three bytes of the word are kept, which lets neighbouring fields be written in any
    // order.
    auto w = static_cast<std::uint32_t>(r.words[i]);
    w = (w & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(v) << shift);
    r.words[i] = static_cast<std::int32_t>(w);
}

void putHalf(gameEventWordsRequest& r, std::uint32_t offset, std::uint16_t v)
{
    putByte(r, offset, static_cast<std::uint8_t>(v));
    putByte(r, offset + 1, static_cast<std::uint8_t>(v >> 8));
}

void putFloat(gameEventWordsRequest& r, std::uint32_t offset, float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    r.words[(offset - 32) / 4] = static_cast<std::int32_t>(bits);
}

const gameEventWordsRequest* wordsOf(const gameEventRequest* r, std::uint32_t minSize)
{
    // The cast gives null both for a null request and for one of another type. minSize includes
    // the 32 bytes before the words: 48 asks for four words, 36 for one.
    const auto* w = dynamic_cast<const gameEventWordsRequest*>(r);
    return w != nullptr && w->bytes >= minSize ? w : nullptr;
}

game::Player* playerOfSlot(game::Manager* m, std::uint8_t slot)
{
    return m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}

// The quick free kick's events act only while the dead-ball walk waits for
// the kick (phase 3, sub-phase 4).
bool quickKickWindow(const game::Manager* m) { return m->phase == 3 && m->subPhase == 4; }

// The restart is released: play goes on from the dead-ball walk.
void releaseRestart(game::Manager* m)
{
    // Sub-phase 5 also closes quickKickWindow, so a further event 8 or 9 for the same restart is
    // marked handled but changes nothing.
    gameSetSetPieceByte(kSetPieceKickReleased, 1);
    m->state.restart.state.kickTaken = 1;
    m->phase = 3;
    m->subPhase = 5;
    std::memset(m->phaseWork, 0, 3);
}

}  // namespace

// Builds the header and zeroed words; the decision itself is added by gameFreeKickDecidedFill,
// which must run afterwards because the words are cleared here. The 48 bytes are 32 plus four
// words, the least that gameRestartType21 accepts.
void gameMakeFreeKickDecidedRequest(gameEventWordsRequest* r, std::uint8_t origin)
{
    if (r == nullptr)
        return;
    gameEventBuildHeader(r, origin, 21);
    r->tag = 1;
    std::memset(r->words, 0, sizeof r->words);
    r->bytes = 48;
}

void gameMakeQuickFreeKickRequest(gameEventWordsRequest* r, std::uint8_t origin, std::uint8_t hasReceiver,
                                  std::uint8_t takerSlot, std::uint8_t receiverSlot, float x, float z)
{
    if (r == nullptr)
        return;
    gameEventBuildHeader(r, origin, 8);
    r->tag = 1;
    std::memset(r->words, 0, sizeof r->words);
    // Byte 35 stays zero as padding, so that the two floats start on word boundaries at 36 and 40,
    // as floatOf needs.
    putByte(*r, 32, hasReceiver);
    putByte(*r, 33, takerSlot);
    putByte(*r, 34, receiverSlot);
    putFloat(*r, 36, x);
    putFloat(*r, 40, z);
    r->bytes = 44;
}

void gameMakeQuickPassRequest(gameEventWordsRequest* r, std::uint8_t origin, std::uint8_t takerSlot,
                              std::uint8_t receiverSlot, std::uint16_t direction)
{
    if (r == nullptr)
        return;
    gameEventBuildHeader(r, origin, 9);
    r->tag = 1;
    std::memset(r->words, 0, sizeof r->words);
    putByte(*r, 32, takerSlot);
    putByte(*r, 33, receiverSlot);
    putHalf(*r, 34, direction);
    r->bytes = 36;
}

void gameFreeKickDecidedFill(gameEventWordsRequest* r, std::uint32_t stick, std::uint32_t kick,
                             std::uint16_t loftDir, std::uint16_t aim, std::uint16_t passDir, std::uint8_t kickKind,
                             std::uint8_t power)
{
    if (r == nullptr)
        return;
    // Words 0 and 1 are bytes 32 to 39, so the half-words start at 40 and the last byte lands on
    // 47, filling the 48 bytes exactly. gameRestartType21 reads the same offsets; a change here
    // must be made there too.
    r->words[0] = static_cast<std::int32_t>(stick);
    r->words[1] = static_cast<std::int32_t>(kick);
    putHalf(*r, 40, loftDir);
    putHalf(*r, 42, aim);
    putHalf(*r, 44, passDir);
    putByte(*r, 46, kickKind);
    putByte(*r, 47, power);
}

// Event 21: the taker's kick decision.
void gameRestartType21(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    // Marked before the checks, so a request that is too short or names no player still counts as
    // handled.
    request->handled = 1;
    const gameEventWordsRequest* r = wordsOf(request, 48);
    if (m == nullptr || r == nullptr)
        return;
    // Without a taker (the none id would read as player 1) nobody takes it.
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    game::Player* taker = slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    if (taker == nullptr)
        return;
    const auto kick = static_cast<std::uint32_t>(r->words[1]);
    taker->st.stickInput = static_cast<std::uint32_t>(r->words[0]);
    plKickKindRef(taker) = byteOf(*r, 46);
    taker->st.kickPower = byteOf(*r, 47);
    taker->setPieceKick = static_cast<std::int32_t>(kick);
    // The action clock field doubles as the aim here, and as the z of the target point in the
    // quick turn kick.
    plActionClockRef(taker) = halfOf(*r, 42);
    // Kick 1 takes both directions and kick 2 the loft direction alone; with another value the
    // taker keeps the loftDir and passDir he had.
    if (kick == 1) {
        taker->loftDir = halfOf(*r, 40);
        taker->passDir = halfOf(*r, 44);
    } else if (kick == 2) {
        taker->loftDir = halfOf(*r, 40);
    }
    game::MatchState& s = m->state;
    s.restart.state.kickTaken = 1;
    s.restart.restartKickFlag = 1;
    if (m->recorder != nullptr && m->recorder->active == 0 && s.restartType <= kRestartPenalty)
        m->recorder->start(0);
    // A taker already in action 48 is not put into it again; the sub-state is then set directly,
    // so both paths end in 72.
    if (taker->st.action != 48)
        taker->setAction(48, 72);
    taker->st.subState = 72;
}

// Event 8: the quick free kick.
void gameRestartType8(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    request->handled = 1;
    const gameEventWordsRequest* r = wordsOf(request, 44);
    // Event 21 has no such test; the quick kick's two events are dropped outside their window.
    if (m == nullptr || r == nullptr || !quickKickWindow(m))
        return;
    game::Player* q = playerOfSlot(m, byteOf(*r, 33));
    if (q == nullptr)
        return;
    // With a receiver the turn kick starts and the restart is released at once. Without one the
    // taker just goes to sub-state 69 and the phase is left alone, so the window stays open for
    // event 9.
    if (byteOf(*r, 32) != 0) {
        // A NaN would pass the range comparisons, as comparisons with it are false, hence the
        // separate finite test. The limit also keeps the casts to int32 below within range.
        const float x = floatOf(*r, 36), z = floatOf(*r, 40);
        // A peer's point must be a number on or near the pitch.
        if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > 20000.0f || std::fabs(z) > 20000.0f)
            return;
        // The point is stored in setPieceKick and the clock field before startQuickTurnKick, which
        // reads it back from there. The casts drop the fraction: 1234.7 becomes 1234.
        q->st.targetSlot = byteOf(*r, 34);
        q->setPieceKick = static_cast<std::int32_t>(x);
        plActionClockRef(q) = static_cast<std::int32_t>(z);
        q->startQuickTurnKick(1);
        releaseRestart(m);
    } else {
        if (q->anime != nullptr) {
            const bool late = q->anime->f.motionId >= 2230;
            q->anime->startMotionAt(622, 0.0f, q->anime->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
        }
        if (q->st.action != 48)
            q->setAction(48, 69);
        q->st.subState = 69;
    }
}

// Event 9: the quick free kick's pass.
void gameRestartType9(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    request->handled = 1;
    const gameEventWordsRequest* r = wordsOf(request, 36);
    if (m == nullptr || r == nullptr || !quickKickWindow(m))
        return;
    game::Player* q = playerOfSlot(m, byteOf(*r, 32));
    if (q == nullptr)
        return;
    gameSetSetPieceByte(kSetPieceTakerMode, 3);
    q->setPieceKick = 1;
    q->passDir = halfOf(*r, 34);
    if (q->st.action != 48)
        q->setAction(48, 32);
    // Set after setAction so that 32 holds whether or not the action was changed.
    q->st.subState = 32;
    releaseRestart(m);
}

namespace game {

// Expects the target x in setPieceKick and the target z in the action clock field. The argument is
// not used, and the result is 1 on the one path there is.
std::int32_t Player::startQuickTurnKick(std::int32_t)
{
    gameSetSetPieceByte(kSetPieceTakerMode, 3);
    const std::uint16_t t = angleToPoint(static_cast<float>(setPieceKick), static_cast<float>(plActionClockRef(this)));
    // The 16-bit subtraction wraps, so a turn across angle zero comes out right: facing 0xF000 and
    // target 0x1000 give 0x2000, which counts as left.
    const auto turn = static_cast<std::uint16_t>(t - st.facing);
    // Dropping the low byte leaves steps of 256 angle units, 256 steps to a full circle; the
    // limits 10, 48, 85 and 122 below are in these steps.
    const std::uint32_t d = plAngleDiff(t, st.facing) >> 8;
    const std::uint32_t left = turn <= 0x8000 ? 1u : 0u;
    const std::uint32_t strong = abilities != nullptr ? (abilities[0] & 1u) : 0u;
    if (st.action != 48)
        setAction(48, 33);
    st.subState = 33;
    std::int32_t motion;
    // The near-straight and near-reverse turns are settled first, without regard to side or foot.
    // In between, the side and the strong foot choose the set, and the two sets number their
    // motions in opposite order: d = 60 with left 1 gives 1181 when strong is 1, and 1177 when it
    // is 0.
    if (d >= 122)
        motion = 1179;
    else if (d <= 10)
        motion = 1175;
    else if (left == strong)
        motion = d <= 48 ? 1182 : d <= 85 ? 1181 : 1180;
    else
        motion = d <= 48 ? 1176 : d <= 85 ? 1177 : 1178;
    if (anime != nullptr) {
        const bool late = anime->f.motionId >= 2230;
        anime->startMotionAt(motion, 0.0f, anime->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
        anime->setBlend(8, 2);
    }
    return 1;
}

}  // namespace game

// Returns 3 in the strip of the run-up, 1 near the ball, 2 near the taker and 0 when the point is
// clear. The tests run in that order, so a point in the strip beside the ball gives 3, not 1.
std::int32_t gameFreeKickSpotCheck(const game::Player* player, float x, float z)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 0;
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    const game::Player* T = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    if (T != nullptr) {
        // The strip 768 either side of the taker's run from his place to
        // the ball.
        const float tx = T->st.pos[0], tz = T->st.pos[2];
        const float ux = bx - tx, uz = bz - tz;
        const float len = std::sqrt(ux * ux + uz * uz);
        // A taker standing exactly on the ball has no run direction; the strip is skipped and the
        // division by zero avoided.
        if (len > 0.0f) {
            // These are the point's coordinates along and across the run. With the taker at (0, 0)
            // and the ball at (1000, 0), the point (500, -700) has along 500 and across -700 and
            // gives 3; at z 800 it is outside the strip and falls to the circles.
            const float along = ((x - tx) * ux + (z - tz) * uz) / len;
            const float across = ((x - tx) * -uz + (z - tz) * ux) / len;
            if (along >= 0.0f && along <= len && std::fabs(across) <= 768.0f)
                return 3;
        }
    }
    const float db = (x - bx) * (x - bx) + (z - bz) * (z - bz);
    // A cursor player on the taker's side may come within 768 of the ball; others, and a null
    // player, are held to 2560.
    const bool ownCursor =
        player != nullptr && T != nullptr && player->st.side == T->st.side && gameIsCursorPlayer(player);
    const float r = ownCursor ? 768.0f : 2560.0f;
    if (db <= r * r)
        return 1;
    if (T != nullptr) {
        // The strip begins at the taker, so a point behind him has a negative along; this circle
        // covers that ground.
        const float dt = (x - T->st.pos[0]) * (x - T->st.pos[0]) + (z - T->st.pos[2]) * (z - T->st.pos[2]);
        if (dt <= 768.0f * 768.0f)
            return 2;
    }
    return 0;
}

std::int32_t gameFreeKickZoneOf(const game::Player* player, float x, float z)
{
    return gameFreeKickSpotCheck(player, x, z);
}
