// The broadcast camera: side-line, overhead, stand, end and behind-player
// views that follow the ball or one controlled player.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqDisplayDevice.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBehindFov = 0.7609635f;

game::Manager* match() { return game::Manager::current(); }

// Toward zero, to a multiple of 8.
float trunc8(float v) { return static_cast<float>(static_cast<std::int32_t>(v) / 8 * 8); }

// Each axis has its own rate: 0 keeps a's value and 1 lands on b's. The follow code relies on this
// to freeze x and z while height still eases.
zqVec3 lerp(const zqVec3& a, const zqVec3& b, const zqVec3& rate)
{
    return {a.x + (b.x - a.x) * rate.x, a.y + (b.y - a.y) * rate.y, a.z + (b.z - a.z) * rate.z};
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The display the screen allowance is taken from; 640 x 480 when none is
// known yet.
void displaySize(float* w, float* h)
{
    const zqDisplaySize2 back = zqDisplayDeviceGet().backBuffer;
    // Both sides must be positive. The 640 x 480 fallback makes both allowances in clampToScreen
    // zero, so the row limits then apply unchanged.
    if (back.width > 0 && back.height > 0) {
        *w = static_cast<float>(back.width);
        *h = static_cast<float>(back.height);
    } else {
        *w = 640.0f;
        *h = 480.0f;
    }
}

// A held value of 0 or 0xFF counts as no player, and anything from kGameSlots up is rejected
// before the lookup. Callers must handle null.
game::Player* heldPlayer(const gameCursor& c)
{
    game::Manager* m = match();
    if (m == nullptr || c.held == 0xFF || c.held == 0 || c.held >= kGameSlots)
        return nullptr;
    return m->getPlayerRef(c.held);
}

// The cursor whose key is `key` and that holds a player, or -1.
std::int32_t cursorOfKey(std::int32_t key)
{
    game::Manager* m = match();
    if (m == nullptr || m->cursors == nullptr)
        return -1;
    for (int i = 0; i < 8; ++i) {
        const gameCursor& c = m->cursors->cursor[i];
        // A cursor with the right key but no player is passed over, so a later cursor with the
        // same key can still match.
        if (c.controller == key && heldPlayer(c) != nullptr)
            return i;
    }
    return -1;
}

// Returns how many cursors hold a player and writes the lowest such index to *first, or -1 when
// there is none.
std::int32_t cursorsHolding(std::int32_t* first)
{
    *first = -1;
    game::Manager* m = match();
    if (m == nullptr || m->cursors == nullptr)
        return 0;
    std::int32_t n = 0;
    for (int i = 0; i < 8; ++i) {
        if (heldPlayer(m->cursors->cursor[i]) != nullptr) {
            if (*first < 0)
                *first = i;
            ++n;
        }
    }
    return n;
}

// The attacking direction of the match's camera reference player: the
// player whose id the pre-match entry stored (slot 1 otherwise).
float referenceDirection()
{
    game::Manager* m = match();
    if (m == nullptr)
        return 1.0f;
    const std::uint8_t id = m->state.status.byte(game::MatchStatus::kFirstSlotActor);
    const game::Player* p = gameGetPlayerById(&id);
    if (p == nullptr)
        p = m->getPlayerRef(1);
    if (p == nullptr)
        return 1.0f;
    // A direction of 0 counts as positive, so the result is always 1 or -1 and can be used as a
    // plain multiplier.
    return p->st.attackDir < 0 ? -1.0f : 1.0f;
}

zqVec3 ballPosition()
{
    game::Manager* m = match();
    if (m == nullptr || m->ball == nullptr)
        return {0.0f, 0.0f, 0.0f};
    const float* p = m->ball->getPosition();
    return {p[0], p[1], p[2]};
}

// The player who holds the ball at his feet, when the holder is a player.
game::Player* ballHolder()
{
    game::Manager* m = match();
    if (m == nullptr)
        return nullptr;
    return gameGetPlayerById(&m->state.ballHolderId);
}

// The match's focus point (the kick target), x 0x7FFF for none.
void focusPoint(float* x, float* z)
{
    game::Manager* m = match();
    if (m == nullptr) {
        *x = 32767.0f;
        *z = 0.0f;
        return;
    }
    *x = static_cast<float>(m->state.kickTarget[0]);
    *z = static_cast<float>(m->state.kickTarget[1]);
}

// Only x marks a missing focus point. focusPoint writes 32767, which is 0x7FFF, when there is no
// match, so that case is caught here too.
bool focusNone(float fx) { return static_cast<std::int32_t>(fx) == 0x7FFF; }

std::uint8_t playState()
{
    game::Manager* m = match();
    return m != nullptr ? m->phase : 0;
}

std::uint8_t subPhase()
{
    game::Manager* m = match();
    return m != nullptr ? m->subPhase : 0;
}

// In these play states the follow easing uses a zero rate for x and z, so only the height keeps
// moving.
bool heightOnlyState()
{
    const std::uint8_t s = playState();
    return s == 2 || s == 3 || s == 6 || s == 7;
}

}  // namespace

// Indexed by mode, except that mode 7 borrows row 6 while its zone is 0 or a change is pending.
// eyeOffset is applied along z in the side views but along x in the end views. behindPlayer takes
// only the clamp limits from the last row.
const gameCameraBroadcast::Row gameCameraBroadcast::kModeRows[kRows] = {
    {256, -2432, -142, 6675, -4608, 7168, 13056, 1.125f},
    {496, -3835, -128, 8495, -4864, 7168, 12544, 1.125f},
    {656, -5800, -100, 11183, -5888, 6656, 12544, 1.03125f},
    {656, -6735, -100, 14304, -5888, 5632, 11776, 1.03125f},
    {656, -23552, -224, 10860, -4888, 5656, 8808, 1.0f},
    {656, -3835, -128, 11616, -6144, 5632, 12288, 1.125f},
    {0, 0, -196, 0, -6144, 8192, 10520, 1.0f},
    {0, 0, -196, 0, -6144, 8192, 13056, 1.0f},
    {416, -2151, -228, 6675, -5376, 7192, 13056, 1.125f},
    {0, -1894, 0, -7320, -8192, 8292, 10831, 1.0f},
    {0, -2642, -100, -10017, -7936, 7936, 9954, 1.0f},
    {0, -4069, -100, -13485, -7408, 7408, 9040, 1.0f},
    {0, 0, 0, 0, -8729, 8729, 13465, 1.0f},
};

// Indexed by zone, 0 to 4. These eyes stay fixed while the aim turns; zone 0 is the one the other
// zones return to.
const float gameCameraBroadcast::kStandEye[5][3] = {
    {0, -4584, 15640}, {-9344, -360, 9984}, {9344, -360, 9984}, {0, -358, 10240}, {0, -3584, 16640},
};

// Yaw 0 looks along +z and grows toward +x, which is why behindPlayer pairs sine with x and cosine
// with z.
float gameCameraYawBetween(const zqVec3& from, const zqVec3& to)
{
    return zqAtan2f(to.x - from.x, to.z - from.z);
}

// Moves a toward b the short way round. The divisor runs from 0.1c when the angles nearly agree up
// to c at half a turn, so big turns close a smaller share per call. With c = 80, a tiny gap is
// divided by about 8, a quarter turn by 44 and a half turn by 80. c must not be 0. The result is
// not wrapped; the loops fold the difference on the next call.
float gameCameraAngleEase(float a, float b, float c)
{
    float d = b - a;
    while (d > kPi)
        d -= 2.0f * kPi;
    while (d < -kPi)
        d += 2.0f * kPi;
    const float e = clampf(1.0f - zqFabsf(d) / kPi, 0.0f, 1.0f);
    return a + d / (c - 0.9f * e * c);
}

gameCameraBroadcast::gameCameraBroadcast() = default;

void gameCameraBroadcast::setMode(std::int32_t m)
{
    mode = m;
    setDefaults();
    // Set after setDefaults so that the behind-player value is the one that stands.
    if (m == 12)
        fov = kBehindFov;
    // Makes the next live update jump straight to the new view instead of easing across from the
    // old one.
    changed = 1;
}

void gameCameraBroadcast::setOptions(const std::uint8_t options[3])
{
    setMode(options[0]);
    followKey = options[1];
    zoomStep = options[2] < 9 ? options[2] : 9;
}

// The parameter is unsigned, so a negative argument turns into a huge value and is stored as 9.
void gameCameraBroadcast::setZoomStep(std::uint32_t n)
{
    changed = 1;
    zoomStep = n < 9 ? n : 9;
}

void gameCameraBroadcast::setFollowKey(std::int32_t key)
{
    followKey = key;
    changed = 1;
}

// Not a plain yes or no: 1 means modes 9 to 11, 2 means the behind-player mode, and 0 means the
// rest.
std::int32_t gameCameraBroadcast::isEndCamera() const
{
    if (mode >= 9 && mode <= 11)
        return 1;
    return mode == 12 ? 2 : 0;
}

// Returns the origin when no cursor with this key holds a player. effectiveKey guards against that
// by turning such a key into 8 first.
zqVec3 gameCameraBroadcast::followPoint(std::int32_t key) const
{
    const std::int32_t c = cursorOfKey(key);
    if (c >= 0) {
        const game::Player* p = heldPlayer(match()->cursors->cursor[c]);
        return {p->st.pos[0], p->st.pos[1], p->st.pos[2]};
    }
    return {0.0f, 0.0f, 0.0f};
}

// Key 8 means follow the ball. Because this runs on each live update, a followed cursor that loses
// its player falls back to the ball without followKey being altered.
std::int32_t gameCameraBroadcast::effectiveKey() const
{
    if ((mode >= 4 && mode <= 7) || (mode >= 9 && mode <= 11))
        return 8;
    if (followKey == 8 || cursorOfKey(followKey) < 0)
        return 8;
    return followKey;
}

// Does more than pick a row: it can change mode, style, lead, followLag, changed and holdFrames.
// It therefore has to run before the view methods, which read them.
std::int32_t gameCameraBroadcast::selectRow()
{
    if (live == 0)
        return mode;
    if (replay != 0) {
        // This overwrites mode itself, so mode 7 does not come back by itself when the replay
        // ends.
        if (mode == 7)
            mode = 6;
        style = 0;
    } else if (mode == 12) {
        std::int32_t first = -1;
        // The behind-player view needs exactly one cursor holding a player. With none or several
        // it drops to mode 2, and setMode raises changed so the switch is a cut.
        if (cursorsHolding(&first) != 1)
            setMode(2);
    }
    std::int32_t row = mode;
    if (mode == 7 && (changed != 0 || zone == 0))
        row = 6;
    if (mode < 0 || mode >= kRows)
        row = 2;
    // Replays leave here, so lead and holdFrames stay as they were.
    if (replay != 0)
        return row;
    const std::uint8_t state = playState();
    const float dir = referenceDirection();
    if (state != 2 && state != 7) {
        // Starts the lead at its full value in the attacking direction. In ordinary following it
        // is not reloaded, so the drift in aimPoint can build up from one update to the next.
        if (style == 2 || changed != 0 || (mode == 7 && zoneFrames == 0))
            lead = kModeRows[row].lead * dir;
    } else if (state == 7 && style == 2) {
        followLag = 20.0f;
        lead = 0.0f;
    } else if (state == 2 && subPhase() == 16 && style != 1) {
        // Forces a cut while this sub-phase lasts, matching aimPoint, which then aims at the
        // stoppage spot instead of the ball.
        changed = 1;
        if (row == 7)
            row = 6;
        lead = kModeRows[row].lead * dir;
    }
    if (changed != 0)
        holdFrames = 0;
    else if (holdFrames != 0)
        --holdFrames;
    return row;
}

zqVec3 gameCameraBroadcast::aimPoint(std::int32_t key, bool followStyle, bool stand, float rowLead)
{
    if (key != 8)
        return followPoint(key);
    zqVec3 aim = ballPosition();
    const std::uint8_t state = playState();
    game::Manager* m = match();
    if ((state == 2 || state == 6) && subPhase() == 16 && m != nullptr)
        aim = {m->state.stoppageSpot[0], 0.0f, m->state.stoppageSpot[2]};
    if (followStyle && changed == 0) {
        // The lead drifts 24 units per call toward the attacking side, so a change of direction
        // does not jerk the view. With a row lead of 256, swinging from -256 to 256 takes 22
        // calls.
        lead += 24.0f * referenceDirection();
        lead = clampf(lead, -zqFabsf(rowLead), zqFabsf(rowLead));
    }
    // Only the stand view that is following from a zone other than 0 aims without the lead.
    if (!stand || !followStyle || zone == 0)
        aim.x += lead;
    const game::Player* holder = ballHolder();
    // Pulls the aim toward the ball holder by distance, measured after the lead is added. Outside
    // the stand view it sits on him below 512 units; at 896 the factor is (1280 - 896) / 768 =
    // 0.5, so it goes halfway; from 1280 on he has no effect. A running hold switches this off.
    if (holder != nullptr && m != nullptr && m->ball != nullptr && m->ball->state != 5 && holdFrames == 0) {
        const float full = stand ? 384.0f : 512.0f;
        const float span = stand ? 1152.0f : 768.0f;
        const float dx = holder->st.pos[0] - aim.x;
        const float dz = holder->st.pos[2] - aim.z;
        const float t = zqSqrtf(dx * dx + dz * dz);
        if (t < full) {
            aim.x = holder->st.pos[0];
            aim.z = holder->st.pos[2];
        } else if (t < 1280.0f) {
            const float k = (1280.0f - t) / span;
            aim.x += dx * k;
            aim.z += dz * k;
        }
    }
    return aim;
}

// A larger display shows more, so the aim is kept further from the edges. At 1280 x 720 each x
// limit moves in by 640 and each z limit by 240. The end views look along x, so there the two
// allowances swap. Row 4 doubles its x allowance.
void gameCameraBroadcast::clampToScreen(zqVec3* aim, const Row& row, std::int32_t rowIndex) const
{
    float w, h;
    displaySize(&w, &h);
    float xAllow = w - 640.0f;
    float zAllow = h - 480.0f;
    if (rowIndex >= 9 && rowIndex <= 11) {
        xAllow = h - 480.0f;
        zAllow = w - 640.0f;
    } else if (rowIndex == 4) {
        xAllow *= 2.0f;
    }
    const float xLimit = row.xLimit - xAllow;
    aim->x = clampf(aim->x, -xLimit, xLimit);
    aim->z = clampf(aim->z, row.zMin + zAllow, row.zMax - zAllow);
}

void gameCameraBroadcast::place(const zqVec3& eye, const zqVec3& aim)
{
    position = eye;
    lookAt(aim);
}

void gameCameraBroadcast::ease(const zqVec3& eye, const zqVec3& aim, const zqVec3& eyeRate, const zqVec3& aimRate)
{
    // Both current points are read before place overwrites position.
    const zqVec3 aimNow = getTarget();
    const zqVec3 eyeNow = position;
    place(lerp(eyeNow, eye, eyeRate), lerp(aimNow, aim, aimRate));
}

void gameCameraBroadcast::update()
{
    const std::int32_t row = selectRow();
    // This test must come before the table lookup, because selectRow returns the raw, unchecked
    // mode when not live. changed also stays set, so the first live update still cuts.
    if (live == 0)
        return;
    const Row& r = kModeRows[row];
    const std::int32_t key = effectiveKey();
    // Tests mode rather than row, after selectRow has had its chance to change it.
    if (mode == 6 || mode == 7) {
        gameCameraPostStadiumMask(0x2511F, 0x440);
        standFamily(r, key);
    } else if (mode >= 9 && mode <= 11) {
        gameCameraPostStadiumMask(0x2423F, 0x440);
        endFamily(r, key);
    } else if (mode == 12) {
        gameCameraPostStadiumMask(0x24000, 0x440);
        behindPlayer();
    } else {
        gameCameraPostStadiumMask(0x2511F, 0x440);
        sideFamily(r, key);
    }
    // Cleared last, since the view methods read it to choose between a cut and easing.
    changed = 0;
}

// ------------------------------------------------------------ side family

void gameCameraBroadcast::sideFamily(const Row& r, std::int32_t key)
{
    const std::int32_t row = mode;
    // The eye's x is the aim's x divided by this, so a larger zoom keeps the eye nearer the centre
    // line. A base of 1.125 with step 4 gives 1.375, and an aim x of 2750 puts the eye at 2000.
    const float zoom = r.zoomBase + static_cast<float>(zoomStep) / 16.0f;
    if (style == 2) {
        zqVec3 a = aimPoint(key, false, false, r.lead);
        clampToScreen(&a, r, row);
        place({a.x / zoom, r.eyeY, a.z + r.eyeOffset}, {a.x, r.aimY, a.z});
        return;
    }
    if (style == 1) {
        // During a hold the camera stays where it is and the pull-back starts over.
        if (holdFrames != 0) {
            pullBack = 0.0f;
            return;
        }
        zqVec3 a;
        bool focused = true;
        if (key == 8) {
            float fx, fz;
            focusPoint(&fx, &fz);
            if (focusNone(fx)) {
                // Without a focus point the style reverts to 0 and the follow code below handles
                // this same update.
                style = 0;
                focused = false;
            } else {
                const zqVec3 b = ballPosition();
                const float y = 0.2f * b.y;
                // Mostly the ball, shifted a fifth of the way to the focus in x and halfway in z.
                // The smaller y wins: with an aimY of -142, a ball at -1000 gives -200, while one
                // at -500 gives -100 and so -142 is used.
                a = {0.8f * (b.x + lead) + 0.2f * fx, y < r.aimY ? y : r.aimY, (b.z + fz) * 0.5f};
            }
        } else {
            a = followPoint(key);
            a.y = r.aimY;
        }
        if (focused) {
            clampToScreen(&a, r, row);
            zqVec3 eye{trunc8(a.x / zoom), r.eyeY, trunc8(a.z + r.eyeOffset)};
            const zqVec3 aim{trunc8(a.x), trunc8(a.y), trunc8(a.z)};
            if (key == 8 && (mode == 0 || mode == 1) && changed == 0) {
                // Grows by 64 per update, reaching the 2048 cap after 32 updates from 0.
                pullBack = pullBack + 64.0f < 2048.0f ? pullBack + 64.0f : 2048.0f;
                eye.z += pullBack;
                // Past 18944 only five sixths of the excess counts, and the curve meets the limit
                // without a jump: 19544 becomes about 19444.
                if (eye.z > 18944.0f)
                    eye.z = eye.z * 0.8333333f + 3157.3337f;
                else if (eye.z < -18944.0f)
                    eye.z = eye.z * 0.8333333f - 3157.3337f;
            }
            if (changed != 0 || key != 8)
                place(eye, aim);
            else
                ease(eye, aim, {1.0f / 11.0f, 1.0f / 8.0f, 1.0f / 11.0f}, {1.0f / 11.0f, 1.0f / 14.0f, 1.0f / 11.0f});
            return;
        }
    }
    // Follow.
    zqVec3 a = aimPoint(key, true, false, r.lead);
    clampToScreen(&a, r, row);
    const zqVec3 eye{trunc8(a.x / zoom), r.eyeY, trunc8(a.z + r.eyeOffset)};
    const zqVec3 aim{trunc8(a.x), r.aimY, trunc8(a.z)};
    // A followed player is tracked rigidly; only the ball view eases.
    if (changed != 0 || key != 8) {
        place(eye, aim);
        return;
    }
    const float floor = holdFrames != 0 ? 18.0f : 14.0f;
    // The lag falls by one per update to its floor, so the camera tightens gradually. From 20 the
    // first rate is 1/20, and it settles at 1/15, or 1/19 during a hold.
    followLag = followLag - 1.0f > floor ? followLag - 1.0f : floor;
    const float b = replay != 0 ? 1.0f / 11.0f : 1.0f / (followLag + 1.0f);
    const float bxz = heightOnlyState() ? 0.0f : b;
    ease(eye, aim, {bxz, b, bxz}, {bxz, b, bxz});
}

// ------------------------------------------------------------ stand family

void gameCameraBroadcast::selectZone(const zqVec3& aim)
{
    game::Manager* m = match();
    std::int32_t held = 0;
    const game::Player* holder = ballHolder();
    if (holder != nullptr && m != nullptr) {
        held = m->state.gameToucherFrames[0];
        if (followKey != 8) {
            const std::int32_t c = cursorOfKey(followKey);
            // When a particular key is followed, possession counts only if that key's cursor holds
            // the ball holder.
            if (c < 0 || heldPlayer(m->cursors->cursor[c]) != holder)
                held = 0;
        }
    }
    const std::int32_t longHold = static_cast<std::int32_t>(gameScaleFrames(100));
    const std::int32_t shortHold = static_cast<std::int32_t>(gameScaleFrames(60));
    std::int32_t next = zone;
    // Entering a zone needs both position and a long enough hold; leaving needs position alone.
    // Zones 1 to 4 lead only back to 0, so moving between two of them passes through 0. An aim at
    // x 9500, z 5000 held past shortHold picks zone 2, while x 5000 stays in zone 0.
    switch (zone) {
    case 0:
        if (aim.z < -4904.0f && held > longHold)
            next = 4;
        else if (aim.z > 4904.0f && held > shortHold) {
            if (aim.x < -9264.0f)
                next = 1;
            else if (aim.x > 9264.0f)
                next = 2;
            else if (zqFabsf(aim.x) < 3072.0f)
                next = 3;
        }
        break;
    case 1:
        if (aim.z < 4904.0f || aim.x > -9264.0f)
            next = 0;
        break;
    case 2:
        if (aim.z < 4904.0f || aim.x < 9264.0f)
            next = 0;
        break;
    case 3:
        if (aim.z < 4904.0f || zqFabsf(aim.x) > 3072.0f)
            next = 0;
        break;
    case 4:
        if (aim.z > -4904.0f)
            next = 0;
        break;
    default:
        next = 0;
        break;
    }
    if (next != zone) {
        zone = next;
        // Restarts the wait before the next zone choice and, outside play states 2 and 7, makes
        // selectRow reload the lead.
        zoneFrames = 0;
    }
}

void gameCameraBroadcast::standFamily(const Row& r, std::int32_t key)
{
    const std::int32_t row = mode == 7 && zone != 0 && changed == 0 ? 7 : 6;
    if (mode == 7) {
        if (changed != 0)
            zoneFrames = 0;
        ++zoneFrames;
    }
    const std::int32_t z = zone >= 0 && zone <= 4 ? zone : 0;
    const zqVec3 eye{kStandEye[z][0], kStandEye[z][1], kStandEye[z][2]};
    if (z == 4) {
        fov = 0.07853982f;
        nearDistance = 10.0f;
    } else {
        fov = 0.24364796f;
        nearDistance = 0.977f;
    }
    zqVec3 aimUsed{0.0f, 0.0f, 0.0f};
    bool turned = false;
    if (style == 2) {
        zqVec3 a = aimPoint(key, false, true, r.lead);
        a.y = r.aimY;
        clampToScreen(&a, r, row);
        place(eye, a);
        aimUsed = a;
        turned = true;
    } else if (style == 1) {
        if (holdFrames != 0)
            return;
        // The focus style is shown only from zone 0. This update just resets the zone, and the
        // camera moves on the next one.
        if (zone != 0) {
            zone = 0;
            zoneFrames = 0;
            return;
        }
        zqVec3 a;
        bool focused = true;
        if (key == 8) {
            float fx, fz;
            focusPoint(&fx, &fz);
            if (focusNone(fx)) {
                style = 0;
                focused = false;
            } else {
                const zqVec3 b = ballPosition();
                const float y = 0.3f * b.y;
                a = {0.7f * (b.x + lead) + 0.3f * fx, y < r.aimY ? y : r.aimY, (b.z + fz) * 0.5f};
            }
        } else {
            a = followPoint(key);
            a.y = r.aimY;
        }
        if (focused) {
            clampToScreen(&a, r, row);
            if (changed != 0 || key != 8) {
                place(eye, a);
            } else {
                // The old target is read before position changes. The eye then jumps to its fixed
                // spot and only the aim eases, slowest in z.
                const zqVec3 now = getTarget();
                position = eye;
                lookAt(lerp(now, a, {1.0f / 16.0f, 1.0f / 16.0f, 1.0f / 26.0f}));
            }
            aimUsed = a;
            turned = true;
        }
    }
    if (!turned) {
        zqVec3 a = aimPoint(key, true, true, r.lead);
        a.y = r.aimY;
        clampToScreen(&a, r, row);
        if (changed != 0 || key != 8) {
            place(eye, a);
        } else {
            // Zone 0 turns more lazily: its floor is 30, a rate of 1/31, against 10 and 1/11 in
            // the other zones. A hold adds 6 to either floor.
            float floor = holdFrames != 0 ? 16.0f : 10.0f;
            if (zone == 0)
                floor += 20.0f;
            followLag = followLag - 1.0f > floor ? followLag - 1.0f : floor;
            const float b = 1.0f / (followLag + 1.0f);
            const float bxz = heightOnlyState() ? 0.0f : b;
            const zqVec3 now = getTarget();
            position = eye;
            lookAt(lerp(now, a, {bxz, b, bxz}));
        }
        aimUsed = a;
    }
    // Runs after the view is placed, so a newly chosen zone shows from the next update.
    if (mode == 7 && zoneFrames > static_cast<std::int32_t>(gameScaleFrames(90)))
        selectZone(aimUsed);
}

// ------------------------------------------------------------ end family

void gameCameraBroadcast::endFamily(const Row& r, std::int32_t key)
{
    const std::int32_t row = mode;
    zqVec3 a;
    // Tracks whether the focus branch has filled a; when it is false, the block below must do so.
    bool focusStyle = style == 1;
    if (style == 1) {
        if (holdFrames != 0)
            return;
        if (key == 8) {
            float fx, fz;
            focusPoint(&fx, &fz);
            if (focusNone(fx)) {
                style = 0;
                focusStyle = false;
            } else {
                const zqVec3 b = ballPosition();
                a = {(b.x + fx) * 0.5f, b.y, (b.z + fz) * 0.5f};
            }
        } else {
            a = followPoint(key);
        }
    }
    if (!focusStyle) {
        game::Manager* m = match();
        const game::Player* holder = ballHolder();
        // In this state the aim sits exactly on the holder, skipping the lead and the distance
        // blend of aimPoint.
        if (style == 0 && key == 8 && m != nullptr && m->topState == 5 && holder != nullptr)
            a = {holder->st.pos[0], holder->st.pos[1], holder->st.pos[2]};
        else
            a = aimPoint(key, style == 0, false, r.lead);
    }
    clampToScreen(&a, r, row);
    // The eye shares the aim's z and is offset along x, so the view looks down the x axis.
    const zqVec3 eye{a.x + r.eyeOffset, r.eyeY, a.z};
    const zqVec3 aim{a.x, r.aimY, a.z};
    if (style == 2 || changed != 0 || key != 8) {
        place(eye, aim);
        return;
    }
    const float b = 0.1111111f;
    ease(eye, aim, {b, b, b}, {b, b, b});
}

// ------------------------------------------------------------ behind the player

void gameCameraBroadcast::behindPlayer()
{
    game::Manager* m = match();
    std::int32_t first = -1;
    cursorsHolding(&first);
    if (m == nullptr || first < 0)
        return;
    const game::Player* p = heldPlayer(m->cursors->cursor[first]);
    const zqVec3 P{p->st.pos[0], p->st.pos[1], p->st.pos[2]};
    bool nearVariant = false;
    float y;
    if (gameCameraTeamEntryFlag(p)) {
        nearVariant = true;
        // Faces away from the middle: a player at positive z is seen looking along +z, otherwise
        // along -z.
        y = P.z > 0.0f ? 0.0f : kPi;
    } else if (gameCameraInputPressed(first, 10) || p == ballHolder()) {
        // Turns facing, 65536 units to a full turn, into radians and adds a quarter turn to match
        // this camera's yaw. A facing of 16384 becomes pi.
        y = zqWrapAngle(static_cast<float>(p->st.facing) * (2.0f * kPi / 65536.0f) + kPi * 0.5f);
    } else {
        y = gameCameraYawBetween(P, ballPosition());
    }
    // Easing applies only while the same slot stays followed; a new player, a mode change or the
    // near variant takes the yaw at once.
    if (changed == 0 && !nearVariant && lastHolder == p->st.slot)
        yawNow = gameCameraAngleEase(yawNow, y, replay != 0 ? 70.0f : 80.0f);
    else
        yawNow = y;
    lastHolder = p->st.slot;
    const float s = zqSinf(yawNow), c = zqCosf(yawNow);
    if (nearVariant) {
        place({P.x - 1104.0f * s, -806.57f, P.z - 1104.0f * c}, {P.x + 2048.0f * s, -61.57f, P.z + 2048.0f * c});
        return;
    }
    // Only this copy is clamped, so near the edges the camera stops moving while the yaw still
    // comes from the player's real position.
    zqVec3 q = P;
    clampToScreen(&q, kModeRows[12], 12);
    place({q.x - 2384.0f * s, -900.0f, q.z - 2384.0f * c}, {q.x + 2304.0f * s, -5.0f, q.z + 2304.0f * c});
}
