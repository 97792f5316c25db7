// Controller commands: the pad records, the stick tables and the command
// words of the players that people steer.
#include <cmath>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanSmallRecords.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/utility/sysMath.h"

// Strongest main-stick magnitude that plStickAimCheck has accepted so far. The value carries over
// from call to call, so a series of checks is judged against whatever it holds when the series
// begins.
std::uint8_t plStickAimBest = 0;

namespace {

// Bits of the eight octants, octant 0 at angle 0, each a further eighth.
constexpr std::uint32_t kOctantBits[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};

// Main and second stick of controllers 0..3. Refreshed before anything else
// of a match step reads them, so nothing of one match survives into the next.
gameStickState gSticks[2][4];

// Stays null until gamePadSetCameraSource stores a function. Until then gamePadCamera answers a
// default-built view, so callers need no test of their own.
gamePadCameraSource gCameraSource = nullptr;

// View types 9 to 11 need the pad's directions turned by a quarter. Bits are turned by
// plPadBitsRotate and angles by adding 0xC000, and the two must keep turning the same way.
bool cameraTurned(const gamePadCameraView& v) { return v.viewType >= 9 && v.viewType <= 11; }

// The controller's settings record forbids the main stick's direction bits.
bool stickDirectionsOff(std::uint32_t pad)
{
    const game::Manager* m = game::Manager::current();
    // Pads from 4 up, and any pad while no manager exists, count as allowed. The range test also
    // protects the index into padSetups.
    return pad < 4 && m != nullptr && m->padSetups[pad].record[2] != 0;
}

bool inputHeld()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && (s->clock.inputHoldA != 0 || s->clock.inputHoldB != 0);
}

// One word of the match state serves all players, so the direction functions below describe
// whoever's commands were written last. Zero means no steering.
std::uint32_t& steerOverride()
{
    // Stands in when there is no match, so that callers can read and write the reference without a
    // null test.
    static std::uint32_t none = 0;
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->plSteerOverride : none;
}

// The pressed word reaches a player only on the first step of a frame.
std::uint32_t pressedThisStep(const gamePadState& r)
{
    const game::MatchState* s = game::gameMatch();
    // Held buttons are not filtered this way. Without the test, a frame of several steps would
    // count a single press once per step.
    return s != nullptr && s->clock.stepsThisFrame != 0 ? 0 : r.words[0];
}

std::uint8_t stickAmount(float v)
{
    // Written as a negated comparison so that NaN also gives 0 and never reaches the integer cast.
    // In range, the product is cut, not rounded: 0.5 gives 127.
    if (!(v > 0.0f))
        return 0;
    const float a = v * 255.0f;
    return a >= 255.0f ? 255 : static_cast<std::uint8_t>(a);
}

// The four amounts of a stick: toward -x, +x, +y (up), -y. The pads read y
// negative upward.
std::uint32_t stickWord(float x, float y)
{
    // Opposite amounts come from one signed value, so at most one byte of each pair is nonzero. x
    // = -0.5 and y = -1 give 0x00FF007F: 127 toward -x and 255 up.
    return std::uint32_t(stickAmount(-x)) | (std::uint32_t(stickAmount(x)) << 8) |
           (std::uint32_t(stickAmount(-y)) << 16) | (std::uint32_t(stickAmount(y)) << 24);
}

// The button code record of a port's live key configuration (ports 0 to
// 3), null without the option record.
const std::uint8_t* liveButtons(std::uint32_t port)
{
    const std::uint8_t* condition = datmanConditionBlock();
    if (condition == nullptr || port >= static_cast<std::uint32_t>(kDatmanOptionPads))
        return nullptr;
    return condition + kDatmanCondPadBlocks + kDatmanPadBlockSize * port + kDatmanPadButtons;
}

// Mapped buttons 12..15 are the digital directions (up, right, down, left);
// buttons 0..11 give the command bits 0x100 << n.
std::uint32_t commandBit(std::uint32_t button)
{
    constexpr std::uint32_t kDirections[4] = {0x10, 0x20, 0x40, 0x80};
    // The button must be below 16, or the direction table is read past its end. Button 13 gives
    // 0x20 and button 11 gives 0x80000.
    return button >= 12 ? kDirections[button - 12] : 0x100u << button;
}

// Unpacks a word made by stickWord into an angle, a magnitude class and direction bits. If both
// amounts of an axis are set, the positive one wins.
gameStickState stickOf(std::uint32_t amounts)
{
    const int negX = amounts & 0xFF, posX = (amounts >> 8) & 0xFF;
    const int posY = (amounts >> 16) & 0xFF, negY = (amounts >> 24) & 0xFF;
    const int x = posX != 0 ? posX : -negX;
    const int y = posY != 0 ? posY : -negY;
    gameStickState e;
    // The dead zone is a square, not a circle: (24, 24) still counts as rest although its length
    // is about 34, while (25, 0) already counts as a push.
    if (std::abs(x) <= 24 && std::abs(y) <= 24)
        return e;
    // The stick as a pitch vector: +x right, +y up is a quarter turn.
    e.angle = gameAngleOfVector(x, y);
    // One class per 16 units of length, capped at 8. The weakest push past the dead zone, 25,
    // gives 1.56 and so class 1; 127 gives 7 and 128 gives 8. A real push therefore never ends up
    // with magnitude 0.
    const float len = std::sqrt(static_cast<float>(x * x + y * y)) * 0.0625f;
    const int cls = static_cast<int>(len);
    e.magnitude = static_cast<std::uint8_t>(cls > 8 ? 8 : cls);
    e.bits = plAngleToPadBits(e.angle);
    return e;
}

const gameCursor* cursorHolding(const game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->cursors == nullptr || player == nullptr)
        return nullptr;
    // The first cursor in array order wins if several name the same slot.
    for (const gameCursor& c : m->cursors->cursor)
        if (c.held == player->st.slot)
            return &c;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- camera

void gamePadSetCameraSource(gamePadCameraSource source) { gCameraSource = source; }

gamePadCameraView gamePadCamera() { return gCameraSource != nullptr ? gCameraSource() : gamePadCameraView{}; }

// ---------------------------------------------------------------- records

gamePlayerStickFields* gamePlayerSticks(const game::Player* player)
{
    // Handed out when the player has no usable slot, so the result is never null. It is reset on
    // each such call, so nothing written to it reaches the next caller.
    static gamePlayerStickFields scratch;
    game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr || m->cursors == nullptr || player->st.slot >= kGameSlots) {
        scratch = {};
        return &scratch;
    }
    return &m->cursors->playerSticks[player->st.slot];
}

// Rebuilds the six words of each pad: word 0 pressed, word 2 held, words 4 and 5 the two sticks;
// words 1 and 3 stay 0. It has to run before gamePadSticksUpdate, which decodes words 4 and 5.
// Without a match or a pad manager it returns before touching anything.
void gamePadRecordsFill()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr || !sysPadManagerExists())
        return;
    for (std::uint32_t n = 0; n < kSysPadCount; ++n) {
        std::uint32_t* w = s->padRecords[n];
        // Cleared before the pad is looked at, so a pad that is missing or stops answering reads
        // as fully released instead of repeating its last input.
        for (int k = 0; k < 6; ++k)
            w[k] = 0;
        const sysPadController* pad = sysPadManagerGetPad(static_cast<std::int32_t>(n));
        if (pad == nullptr)
            continue;
        if (!pad->portAnswers())
            continue;
        // The port's live key configuration: a button takes the role of the
        // default button at its place in set A (the default record changes
        // nothing).
        const std::uint8_t* buttons = liveButtons(n);
        for (std::uint32_t b = 0; b < 16; ++b) {
            const std::uint32_t mapped =
                buttons != nullptr ? datmanButtonDefault(buttons, static_cast<std::uint8_t>(b)) : b;
            // A mapped number outside 0 to 15 falls back to the button's own place, which also
            // keeps commandBit in range. Bits are only ever added, so two buttons mapped to one
            // role both work it.
            const std::uint32_t bit = commandBit(mapped < 16 ? mapped : b);
            if (pad->portHeld(b))
                w[2] |= bit;
            if (pad->portPressed(b))
                w[0] |= bit;
        }
        w[4] = stickWord(pad->stickX(0), pad->stickY(0));
        w[5] = stickWord(pad->stickX(1), pad->stickY(1));
    }
}

gamePadState gamePadRecord(std::uint32_t n)
{
    gamePadState r;
    const game::MatchState* s = game::gameMatch();
    // Record numbers 0 to 4 are read; a higher number, or no match, leaves the default-built
    // record.
    if (s != nullptr && n <= 4)
        for (int k = 0; k < 6; ++k)
            r.words[k] = s->padRecords[n][k];
    return r;
}

// ---------------------------------------------------------------- sticks

void gamePadSticksUpdate()
{
    // Decodes each stick once per refresh; the stick getters below read only this table and never
    // the records.
    for (std::uint32_t i = 0; i < 4; ++i) {
        const gamePadState r = gamePadRecord(i);
        gSticks[0][i] = stickOf(r.words[4]);
        gSticks[1][i] = stickOf(r.words[5]);
    }
}

// Numbers from 4 up answer a default-built state, which lets plPadToCommandsDirect pass pads up to
// 7 without a range test.
gameStickState gamePadStick(std::uint32_t n, bool second) { return n < 4 ? gSticks[second ? 1 : 0][n] : gameStickState{}; }
std::uint32_t padStickBits(std::uint32_t n) { return gamePadStick(n, false).bits; }
std::uint16_t padStickAngle(std::uint32_t n) { return gamePadStick(n, false).angle; }
std::uint16_t padStick2Angle(std::uint32_t n) { return gamePadStick(n, true).angle; }

std::uint32_t plAngleToPadBits(std::uint16_t angle)
{
    // Adding half an eighth centres each octant on its direction, and the mask wraps the top of
    // the circle back to octant 0. 0x1FFF becomes 0x2FFF, octant 1, bits 0x30; 0xF800 wraps to
    // 0x0800, octant 0, bits 0x20.
    return kOctantBits[(static_cast<std::uint32_t>(angle + 0x1000u) & 0xFFFFu) >> 13];
}

// Inverse of plAngleToPadBits for the eight exact patterns: 0x90 is entry 3 and gives 0x6000. No
// direction, or an opposing pair such as 0x50, gives 0xFFFF, which callers must not take for a
// real angle.
std::uint16_t plPadDirectionAngle(std::uint32_t bits)
{
    for (std::uint32_t i = 0; i < 8; ++i)
        if (kOctantBits[i] == bits)
            return static_cast<std::uint16_t>(i * 0x2000u);
    return 0xFFFF;
}

// Moves each direction bit one place round: 0x10 to 0x20, 0x20 to 0x40, 0x40 to 0x80, and 0x80
// back to 0x10. As angles this is a quarter less, for example 0x4000 to 0. Diagonals turn as well,
// since both of their bits move.
std::uint32_t plPadBitsRotate(std::uint32_t b) { return ((b & 0x70u) << 1) | ((b >> 3) & 0x10u); }

// ---------------------------------------------------------------- camera remaps

std::uint32_t plPadDirForSetPiece(std::uint32_t bits, std::uint32_t)
{
    // No push has no angle: plPadDirectionAngle would answer 0xFFFF, and the sum below would turn
    // that into a direction.
    if (bits == 0)
        return 0;
    const game::MatchState* s = game::gameMatch();
    const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
    const std::uint8_t mode = gamePadCamera().mode;
    if ((kind == 1 || kind == 3 || kind == 6) && mode >= 7 && mode <= 9) {
        // The push measured from up, kept to whole eighths toward zero, turns
        // the ball's direction.
        const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(plPadDirectionAngle(bits) - 0x4000u));
        // Worked through for bits 0x20: angle 0 less 0x4000 gives d = -0x4000, two whole eighths,
        // so q = -0x4000. With the ball's direction at 0x8000 the sum is 0x4000, which is bits
        // 0x10.
        const std::int32_t mag = (std::abs(static_cast<std::int32_t>(d)) >> 13) * 0x2000;
        const std::int32_t q = d < 0 ? -mag : mag;
        const game::Manager* m = game::Manager::current();
        const std::uint16_t dir = m != nullptr && m->ball != nullptr ? m->ball->dir : 0;
        return plAngleToPadBits(static_cast<std::uint16_t>(dir + q));
    }
    return bits;
}

std::uint32_t plPadDirForCamera(std::uint32_t bits, std::uint32_t pad)
{
    const std::uint32_t b = bits & 0xF0u;
    const std::uint32_t r = plPadDirForSetPiece(b, pad);
    // Bits changed by the set piece are final. The quarter turn for the camera is applied only to
    // bits that came back as they went in.
    if (r != b)
        return r;
    return cameraTurned(gamePadCamera()) ? plPadBitsRotate(b) : b;
}

std::uint16_t plStickAngleForCamera(std::uint16_t angle, std::uint32_t)
{
    // Adding 0xC000 in 16 bits is the same as taking off a quarter: 0x2000 becomes 0xE000.
    return cameraTurned(gamePadCamera()) ? static_cast<std::uint16_t>(angle + 0xC000u) : angle;
}

// Steers relative to a heading instead of the pitch axes. It writes the steering word and turns
// the second stick's angle by the view, so both callers store a fresh stick2Angle before calling
// it.
void plPadDirBehindView(game::Player* player, std::uint32_t stickBits)
{
    if (player == nullptr)
        return;
    plState& st = player->st;
    std::uint8_t lead = 0;
    if (const game::Manager* m = game::Manager::current(); m != nullptr && m->cursors != nullptr)
        for (const gameCursor& c : m->cursors->cursor)
            if (c.held >= 1 && c.held <= 22) {
                // Number held by the first cursor that has a player from 1 to 22; it stays 0 when
                // none has.
                lead = c.held;
                break;
            }
    const gamePadCameraView v = gamePadCamera();
    const auto dx = static_cast<std::int32_t>(v.target[0] - v.eye[0]);
    const auto dz = static_cast<std::int32_t>(v.target[2] - v.eye[2]);
    const std::uint16_t h = gameAngleOfVector(dx, dz);

    // Held digital directions come before the stick, and the stick counts only if the pad's
    // settings record allows it.
    std::uint32_t bits = st.stickInput & 0xF0u;
    if (bits == 0 && !stickDirectionsOff(st.padIndex))
        bits = stickBits & 0xF0u;
    // Turn relative to the reference heading: 0 for up, 0x4000 for left, 0x8000 for down, 0xC000
    // for right. Diagonals are tested first because a single-bit test would match them too.
    std::uint16_t r = 0;
    if ((bits & 0x10) && (bits & 0x80))
        r = 0x2000;
    else if ((bits & 0x40) && (bits & 0x80))
        r = 0x6000;
    else if ((bits & 0x40) && (bits & 0x20))
        r = 0xA000;
    else if ((bits & 0x10) && (bits & 0x20))
        r = 0xE000;
    else if (bits & 0x10)
        r = 0;
    else if (bits & 0x80)
        r = 0x4000;
    else if (bits & 0x40)
        r = 0x8000;
    else if (bits & 0x20)
        r = 0xC000;
    const game::MatchState* s = game::gameMatch();
    const std::uint8_t controller = s != nullptr ? s->ballControllerId : 0xFF;
    // When the ball's controller is the lead player, directions count from this player's facing;
    // otherwise they count from the view's heading.
    const std::uint16_t ref = gamePlayerNumberOfId(&controller) == lead ? st.facing : h;
    // Rounds to the nearest eighth: 0x2F00 plus 0x1000 is 0x3F00, and the mask leaves 0x2000.
    const auto a = static_cast<std::uint16_t>((static_cast<std::uint32_t>(ref + r) + 0x1000u) & 0xE000u);
    // The quarter added here is taken off again by plPadBitsRotate, so the word points along a:
    // for a = 0 the bits are 0x10, then 0x20.
    steerOverride() = bits != 0 ? plPadBitsRotate(plAngleToPadBits(static_cast<std::uint16_t>(a + 0x4000u))) : 0;
    gamePlayerStickFields* f = gamePlayerSticks(player);
    f->stick2Angle = static_cast<std::uint16_t>(f->stick2Angle + h - 0x4000u);
}

// ---------------------------------------------------------------- commands

void plPadToCommands(game::Player* player)
{
    if (player == nullptr)
        return;
    plState& st = player->st;
    const std::uint32_t pad = st.padIndex;
    if (pad >= 4) {
        // Without a pad of his own, a player of control kind 0 repeats the copied command word for
        // as long as his hold time runs; otherwise his words stay untouched.
        if (st.controlKind == 0 && st.inputHoldTime != 0) {
            st.stickInput = st.commandCopy;
            steerOverride() = plPadDirForCamera(st.commandCopy & 0xF0u, pad);
        }
        return;
    }
    const gamePadState r = gamePadRecord(pad);
    const std::uint32_t held = r.words[2];
    const std::uint32_t pressed = pressedThisStep(r);
    // The copy is frozen while the hold time runs, so stickInput keeps repeating the word from
    // before the hold. Presses are still taken fresh.
    if (st.inputHoldTime == 0)
        st.commandCopy = held;
    st.stickInput = st.commandCopy;
    st.buttonInput = pressed;

    gamePlayerStickFields* f = gamePlayerSticks(player);
    const gameStickState main = gamePadStick(pad, false), second = gamePadStick(pad, true);
    f->stickAngle = plStickAngleForCamera(main.angle, pad);
    f->stickMagnitude = main.magnitude;
    f->stick2Angle = plStickAngleForCamera(second.angle, pad);
    f->stick2Magnitude = second.magnitude;

    std::uint32_t bits = st.stickInput & 0xF0u;
    if (bits == 0 && !stickDirectionsOff(pad)) {
        bits = main.bits & 0xF0u;
        st.stickInput |= bits;
    }
    // With bit 0x100 held, only the directions and command bits 0x100 to 0x800 remain held, and
    // only directions remain pressed.
    if (st.stickInput & 0x100u) {
        st.stickInput &= 0xFF0u;
        st.buttonInput &= 0xF0u;
    }
    if (gamePadCamera().viewType == 12) {
        plPadDirBehindView(player, main.bits);
        return;
    }
    steerOverride() = plPadDirForCamera(bits, pad);
}

// Takes the pad from the caller and stores it as the player's own. Unlike plPadToCommands it keeps
// no command copy and steers by the raw direction bits; only view type 12 remaps them.
void plPadToCommandsDirect(game::Player* player, std::uint32_t pad)
{
    if (player == nullptr)
        return;
    plState& st = player->st;
    // Clamped before the cast, since a plain cut to eight bits would turn 256 into controller 0.
    st.padIndex = static_cast<std::uint8_t>(pad > 255 ? 255 : pad);
    if (pad > 7) {
        st.controlKind = 2;
        if (inputHeld())
            gameRestartWaitRaise();
        return;
    }
    const gamePadState r = gamePadRecord(pad);
    const std::uint32_t held = r.words[2];
    const std::uint32_t pressed = pressedThisStep(r);
    st.stickInput = held;
    if ((held & 0xF0u) == 0)
        st.stickInput |= padStickBits(pad) & 0xF0u;
    steerOverride() = st.stickInput & 0xF0u;
    gamePlayerStickFields* f = gamePlayerSticks(player);
    f->stick2Angle = padStick2Angle(pad);
    st.buttonInput = pressed;
    f->stickAngle = plStickAngleForCamera(padStickAngle(pad), pad);
    f->stickMagnitude = gamePadStick(pad, false).magnitude;
    st.controlKind = 0;
    // Bit 0x100 leaves just the held directions and returns at once, so the steering word set
    // above stands even in view type 12.
    if (held & 0x100u) {
        st.stickInput &= 0xF0u;
        st.buttonInput = 0;
        return;
    }
    if (inputHeld()) {
        steerOverride() = 0;
        st.stickInput &= 0xF0u;
        st.buttonInput &= 0xF0u;
    }
    if (gamePadCamera().viewType == 12)
        plPadDirBehindView(player, padStickBits(pad));
}

void plApplyCursorPad(game::Player* player)
{
    game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr || m->cursors == nullptr)
        return;
    // In a network match, a player this machine does not own keeps the commands he has instead of
    // taking a local pad's.
    if (m->network != 0 && !player->isSyncOwner())
        return;
    if (const gameCursor* c = cursorHolding(player))
        plPadToCommandsDirect(player, c->controller);
}

// ---------------------------------------------------------------- directions

std::uint16_t plInputDirection(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    // Steering decides first, then three motions that keep their movement direction, then action 2
    // with its wanted direction, and last the facing.
    const std::uint32_t o = steerOverride();
    if (o != 0)
        return plPadDirectionAngle(o);
    const std::int32_t motion = plMotionId(player->anime);
    if (motion == 26 || motion == 844 || motion == 845)
        return player->st.moveDir;
    if (player->st.action == 2)
        return player->st.wantDir;
    // Rounded so that the answer is an eighth, as the steered one is: 0x5100 gives 0x6000.
    return static_cast<std::uint16_t>((player->st.facing + 0x1000u) & 0xE000u);
}

// Answers 0xFFFF when the word holds no direction.
std::uint16_t plInputDirection(std::uint32_t commandWord) { return plPadDirectionAngle(commandWord & 0xF0u); }

// Like plInputDirection, but without the motion cases and with the facing left unrounded.
std::uint16_t plSteerDirection(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint32_t o = steerOverride();
    if (o != 0)
        return plPadDirectionAngle(o);
    return player->st.action == 2 ? player->st.wantDir : player->st.facing;
}

std::uint16_t plStickAngle(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint32_t o = steerOverride();
    const gameCursor* c = cursorHolding(player);
    if (player->st.controlKind != 0 || o == 0 || c == nullptr)
        return player->st.facing;
    // The stick is at rest, so the steering came from the digital directions and an eighth is the
    // finest angle there is.
    if (padStickBits(c->controller) == 0)
        return plPadDirectionAngle(o);
    const std::uint16_t a = padStickAngle(c->controller);
    return cameraTurned(gamePadCamera()) ? static_cast<std::uint16_t>(a + 0xC000u) : a;
}

bool plStickAimCheck(const game::Player* player, std::uint16_t angle)
{
    const gamePlayerStickFields* f = gamePlayerSticks(player);
    // An equal magnitude passes, so among equal sticks the last one checked wins.
    if (f->stickMagnitude == 0 || f->stickMagnitude < plStickAimBest)
        return false;
    if (plAngleDiff8(f->stickAngle, angle) >= 32)
        return false;
    plStickAimBest = f->stickMagnitude;
    return true;
}

bool padModifierCombo(std::uint32_t pad, std::uint32_t mask)
{
    if (pad > 4)
        return false;
    const gamePadState r = gamePadRecord(pad);
    // Bit 0x100 must be held and every bit of the mask pressed. The pressed word is read straight
    // from the record, without the first-step filter of pressedThisStep.
    return (r.words[2] & 0x100u) != 0 && (r.words[0] & mask) == mask;
}
