// Action 53, the free-kick wall: the member stands at his place in one of
// five stances and, once the kick is released, jumps (timed to be highest
// when the ball arrives), holds or charges out; a ball that hits him gets a
// hit reaction. Also the wall count, the wall order a person gives with his
// buttons and the computer's choice of reaction.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameFreeKickWall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// The order matters: a wall counted at fewer than three draws from the first three entries, a
// larger one from the whole table. isStance also searches this table to tell a waiting member from
// one in some other motion.
constexpr std::int32_t kStances[5] = {1977, 1972, 2017, 2020, 2018};
// The set-piece record's wall slots (data bytes 13..22) and its wall order
// byte (byte 5, cleared to 255 by the free-kick set-up).
constexpr std::uint32_t kWallSlot0 = 13;
constexpr std::uint32_t kWallOrder = 5;
// While this byte is zero the members stay in their stance; a non-zero value lets sub-state 1 go
// on to pick a reaction.
constexpr std::uint32_t kPartnerHold = 32;

// Without a manager or its random switch the choices that ask here take fixed values instead of
// draws: no mirroring, no extra wait, no spread in the jump timing.
bool randomPlay()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

// The cast to unsigned keeps the modulo results taken from it from being negative.
std::uint32_t wallDraw() { return static_cast<std::uint32_t>(gameCrtRand()); }

bool isStance(std::int32_t motion)
{
    for (std::int32_t s : kStances)
        if (s == motion)
            return true;
    return false;
}

// The jump a stance motion hands on to, and the frame it starts at.
bool followUpOf(std::int32_t motion, std::int32_t* next, std::int32_t* start)
{
    // A negative id is stopped before the cast, which would turn it into a huge archive index.
    const anmMotion* r = motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
    if (r == nullptr || !r->hasData() || r->tableBCount() < 1)
        return false;
    const std::uint8_t* e = r->tableB(0);
    if (e == nullptr)
        return false;
    // The id is a signed 16-bit value, low byte first: bytes 0x34 0x12 give 4660, while 0xFF 0xFF
    // give -1 and count as no follow-up. Both outputs are written on success alone, so callers set
    // them to 0 beforehand.
    const std::int32_t id = static_cast<std::int16_t>(e[0] | (e[1] << 8));
    if (id <= 0)
        return false;
    *next = id;
    *start = 2 * static_cast<std::int16_t>(e[2] | (e[3] << 8));
    // The stored start is doubled above, so 5 means frame 10; a negative one starts the jump at
    // its first frame.
    if (*start < 0)
        *start = 0;
    return true;
}

// The defending side of the free kick: the side that does not take it, the
// first side when nobody does.
std::uint8_t defendingSide()
{
    // Slots 1 to 11 are the first side and 12 to 22 the second, so a taker in slot 9 makes side 1
    // defend and one in slot 14 makes side 0 defend.
    const std::uint8_t n = gameRestartSlotOfId(gameRestartTaker(0));
    if (n >= 1 && n <= 11)
        return 1;
    if (n == 0)
        return 1;  // the ball itself stands in for the taker
    return 0;
}

game::Player* playerAt(std::uint32_t n)
{
    // Slots count from 1. Because 0 and 255 give null here, callers can pass a slot byte unchecked
    // and test the result.
    game::Manager* m = game::Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

std::uint8_t sideOf(const game::Player* p) { return p->st.slot >= 12 ? 1 : 0; }

std::int32_t wallMembers(std::uint8_t side)
{
    // This counts the members as they stand now, by their action, whereas gameWallSize gives the
    // figure stored by the last gameCountWall.
    std::int32_t n = 0;
    const std::uint32_t first = side == 0 ? 1 : 12;
    for (std::uint32_t k = first; k < first + 11; ++k)
        if (const game::Player* q = playerAt(k); q != nullptr && q->st.action == 53)
            ++n;
    return n;
}

void holdAtWallPoint(game::Player* p)
{
    // The spot holds x and z; the height is left alone, so a caller that needs him on the ground
    // must set it.
    p->st.pos[0] = p->wallSpot[0];
    p->st.pos[2] = p->wallSpot[1];
    p->st.speed = 0;
}

void setStanceBlend(gameAnime* c)
{
    if (c == nullptr)
        return;
    // The blend is written after the motion has been started, so these values are the ones left in
    // the fields: a short blend when an animation is ready, a next to immediate one otherwise.
    const bool ready = c->isReady();
    c->f.blend = ready ? 4.0f / 60.0f : 0.001f;
    c->f.blendMode = ready ? 2 : 0;
}

}  // namespace

std::uint8_t gameWallOrder() { return gameSetPieceByte(kWallOrder); }
void gameSetWallOrder(std::uint8_t order) { gameSetSetPieceByte(kWallOrder, order); }

std::uint8_t gameWallButtonReaction(std::uint32_t stick)
{
    // The first button selects the charges, 3 alone or 4 and 5 with a second button; without it
    // the other two give 1 (jump) and 2 (hold). 0xA0000 holds the first two and gives 4. With the
    // three pressed together b is tested before c, so the result is 4 again.
    const bool a = (stick & 0x20000u) != 0, b = (stick & 0x80000u) != 0, c = (stick & 0x40000u) != 0;
    if (a)
        return b ? 4 : (c ? 5 : 3);
    if (b)
        return 1;
    if (c)
        return 2;
    return 255;
}

void gameCountWall()
{
    // Both sides are cleared, not just the defending one, so a count from an earlier free kick
    // cannot remain on the side that now attacks.
    for (std::uint8_t s = 0; s < 2; ++s)
        if (gameAiTeam* t = gameAiTeamOf(s))
            t->wallCount = 0;
    for (std::uint32_t i = 0; i < 10; ++i)
        gameSetSetPieceByte(kWallSlot0 + i, 255);
    const std::uint8_t side = defendingSide();
    gameAiTeam* t = gameAiTeamOf(side);
    std::uint32_t k = 0;
    const std::uint32_t first = side == 0 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        const game::Player* q = playerAt(n);
        // Ten slots: an eleventh member is left out of the list.
        if (q == nullptr || q->st.action != 53 || k >= 10)
            continue;
        if (t != nullptr)
            ++t->wallCount;
        // The list is filled from the front in slot order without gaps, and 255 marks the places
        // left empty. wallCount stops at ten with it.
        gameSetSetPieceByte(kWallSlot0 + k, static_cast<std::uint8_t>(n));
        ++k;
    }
}

std::int32_t gameWallSize()
{
    const gameAiTeam* t = gameAiTeamOf(defendingSide());
    return t != nullptr ? t->wallCount : 0;
}

void gameTakeWallOrder()
{
    // The first order stands until the byte is set back to 255, so a later press does not change
    // it.
    if (gameWallOrder() != 255)
        return;
    const std::uint32_t first = defendingSide() == 0 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        const game::Player* q = playerAt(n);
        // Players are searched from the lowest slot, so when two held players press in the same
        // frame the lower slot gives the order.
        if (q == nullptr || !gameIsCursorPlayer(q))
            continue;
        const std::uint8_t order = gameWallButtonReaction(q->st.stickInput);
        if (order != 255) {
            gameSetWallOrder(order);
            return;
        }
    }
}

std::int32_t gameAiWallReaction()
{
    std::int32_t d = wallDraw() % 100 < 80 ? 1 : 2;
    const game::MatchState* s = game::gameMatch();
    // In this mode the charge is not chosen: the return comes before the lines that can give 3.
    if (s != nullptr && s->clock.modeByte1 == 4)
        return d;
    const game::Player* T = playerAt(gameRestartSlotOfId(gameRestartTaker(0)));
    const std::uint32_t style = T != nullptr ? T->kickStyle : 0;
    const bool random = randomPlay();
    if (style == 2 || style == 3 || style == 4) {
        if (!random)
            d = 1;
        else if (wallDraw() % 100 <= 80)
            d = 1;
    }
    if (!random)
        return 3;
    // With random play 5 draws of 100 turn into a charge. Otherwise d stands: 1 for 80 of 100
    // draws, and more often still against kick styles 2 to 4, where a second draw of 0 to 80 sets
    // it to 1 as well.
    return wallDraw() % 100 < 5 ? 3 : d;
}

namespace game {

std::int32_t Player::countWallChargers()
{
    // Sub-state 48 is set as soon as the charge is chosen, so members still waiting for their
    // start count too. A member who is just choosing is not yet in it and does not count himself.
    std::int32_t n = 0;
    const std::uint32_t first = sideOf(this) == 0 ? 1 : 12;
    for (std::uint32_t k = first; k < first + 11; ++k)
        if (const Player* q = playerAt(k); q != nullptr && q->st.action == 53 && q->st.subState == 48)
            ++n;
    return n;
}

void Player::startWallStance()
{
    if (anime == nullptr)
        return;
    std::int32_t next = 0, start = 0;
    // The same call serves two steps: from another motion it picks a stance, from a stance it
    // starts the jump linked to it. Calling it once too often while a stance plays would therefore
    // make the member jump early.
    if (isStance(plMotionId(anime)) && followUpOf(plMotionId(anime), &next, &start)) {
        // The stance's follow-up is the jump.
        anime->startMotionAt(next, static_cast<float>(start), anime->f.mirror != 0, 3.0f, 2);
        setStanceBlend(anime);
        return;
    }
    const std::uint32_t r = wallDraw();
    const std::int32_t motion = gameWallSize() < 3 ? kStances[r % 3] : kStances[gameRandomBelow(5)];
    const bool random = randomPlay();
    const bool mirror = random && (wallDraw() & 1u) != 0;
    // The sum stays within a byte: 48 + 159 is 207 at most.
    specialWait() = static_cast<std::uint8_t>(48 + (random ? r % 160 : 0));
    const bool late = anime->f.motionId >= 2230;
    anime->startMotionAt(motion, 0.0f, mirror, late ? 1.0f : 3.0f, late ? 0 : 2);
    setStanceBlend(anime);
}

std::int32_t Player::joinWall()
{
    // A full wall takes nobody more: the list has ten places.
    if (st.action != 53 && wallMembers(sideOf(this)) >= 10)
        return 0;
    startWallStance();
    st.pos[0] = wallSpot[0];
    st.pos[1] = 0.0f;
    st.pos[2] = wallSpot[1];
    // 255 means undecided; chooseWallReaction fills it in after the kick is released.
    wallReaction = 255;
    if (const Manager* m = Manager::current(); m != nullptr && m->ball != nullptr)
        st.facing = angleToPoint(m->ball->pos[0], m->ball->pos[2]);
    st.speed = 0;
    // Sub-state 1 is entered directly because the stance has been started above. Sub-state 0 would
    // call startWallStance again and, finding a stance, could go straight to the jump.
    setAction(53, 1);
    return 1;
}

void Player::chooseWallReaction()
{
    // The member's own buttons come first, then the order shared by the wall, then the computer's
    // choice.
    std::uint8_t r = gameWallButtonReaction(st.stickInput);
    if (r == 255)
        r = gameWallOrder();
    if (r == 255)
        r = static_cast<std::uint8_t>(gameAiWallReaction());
    // At most two members charge from a wall of two or more. A third falls back to the reaction of
    // his second button, 4 to 1 and 5 to 2; a plain 3 becomes 1 for 70 percent and 2 for the rest.
    if (gameWallSize() >= 2 && countWallChargers() >= 2) {
        if (r == 3)
            r = gameRandomPercent(70) ? 1 : 2;
        else if (r == 4)
            r = 1;
        else if (r == 5)
            r = 2;
    }
    wallReaction = r;
}

void Player::timeWallJump()
{
    const Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (m == nullptr || m->ball == nullptr || s == nullptr)
        return;
    // The goal centre on the side he defends lies against his attacking direction, at z 0. The
    // distance t from ball to goal sets the base wait below.
    const float gx = static_cast<float>(st.attackDir) * -13465.0f;
    const float dx = m->ball->pos[0] - gx, dz = m->ball->pos[2];
    const std::int32_t t = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    Player* T = playerAt(gameRestartSlotOfId(gameRestartTaker(0)));
    const std::int32_t takerMotion = T != nullptr ? plMotionId(T->anime) : -1;
    const std::int32_t kind = takerMotion >= 0 ? plMotionKindOf(takerMotion) : 0;
    std::int32_t d = 0;
    if (kind != 5 && kind != 6) {
        // The taker is not in a kick motion, so there is no key frame to count from and the wait
        // is estimated: at 60 frames a second, 36 frames plus a draw below 12.
        if (gameIndirectFreeKick() == 0) {
            const std::int32_t fps = static_cast<std::int32_t>(gameFps());
            d = gameRandomBelow(fps / 5) + (fps * 3) / 5;
        } else {
            const bool special = s->specialMode != 0 && s->restart.specialPlayer == st.slot;
            if ((T != nullptr && T->st.attackDir == st.attackDir) || special) {
                const bool keeper = st.slot == 1 || st.slot == 12;
                setAction(special && keeper ? 163 : 7, 0);
                postSyncEvent(3);
            }
            // Nobody else jumps before the kick motion has begun.
            return;
        }
    } else {
        // What remains until the kick motion's key frame. T cannot be null here, since kind 5 or 6
        // needs a motion read from him.
        d = plMotionKeyFrameOf(takerMotion) - plMotionFrame(T->anime);
    }
    std::int32_t next = 0, start = 0;
    std::int32_t T0 = 0, T1 = 0;
    if (followUpOf(plMotionId(anime), &next, &start)) {
        T0 = plMotionTakeOffOf(next);
        T1 = plMotionFirstMarkOf(next);
    }
    // Half the flight is taken off so that the top of the jump, not the take-off, meets the ball.
    // With t 5000, take-off 8 and landing mark 20 this adds 26 - 8 - 6 - 3 = 9 frames, before the
    // small random spread.
    d += (t < 7681 ? 24 : 22) + (t < 5376 ? 2 : 0) - T0 - (T1 - T0) / 2 + (randomPlay() ? static_cast<std::int32_t>(wallDraw() % 4) : 0) - 3;
    if (d < 0)
        d = 0;
    // The timer is a byte, so a longer scaled wait is held at 255 instead of wrapping to a short
    // one.
    st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(static_cast<std::uint32_t>(d)) > 255
                                                 ? 255
                                                 : gameScaleFrames(static_cast<std::uint32_t>(d)));
    setAction(53, 2);
}

void Player::actFreeKickWall()
{
    st.contactState = 3;
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    Ball* b = m != nullptr ? m->ball : nullptr;
    // Read before the switch changes the sub-state, so the frame that sets up the stance makes no
    // ball contact test.
    const bool contactStep = st.subState != 0;
    if (st.subState == 17)
        st.subState = 3;
    switch (st.subState) {
    case 0:
        startWallStance();
        st.subState = 1;
        break;
    case 1:
        if (anime != nullptr)
            anime->loopMotion();
        holdAtWallPoint(this);
        // Every machine decides here: a local match owns all its players.
        if (gameSetPieceByte(kPartnerHold) == 0) {
            // If play goes on before the hold byte is set, the wall breaks up and he returns to
            // the ordinary run.
            if (gameIsPlayOn())
                setAction(7, 0);
            break;
        }
        // The shared order is taken before the choice, so a press in this very frame already
        // counts for this member.
        gameTakeWallOrder();
        chooseWallReaction();
        if (wallReaction == 2) {
            st.subState = 4;
        } else if (wallReaction >= 3 && wallReaction <= 5) {
            // Charges are staggered by the members already charging: the first starts at once, the
            // second after 10 to 12 frames, the third after 20 to 24, before frame-rate scaling.
            // The first alone gets setPieceKick 1, which lets him try a block in sub-state 48.
            const std::int32_t c = countWallChargers();
            const std::uint32_t r = randomPlay() ? wallDraw() % 3 : 0;
            const std::uint32_t w = gameScaleFrames(static_cast<std::uint32_t>((10 + r) * static_cast<std::uint32_t>(c)));
            st.waitTimer = static_cast<std::uint8_t>(w > 255 ? 255 : w);
            setPieceKick = c == 0 ? 1 : 0;
            st.subState = 48;
        } else {
            timeWallJump();
        }
        break;
    case 2:
        if (anime != nullptr)
            anime->loopMotion();
        holdAtWallPoint(this);
        if (st.waitTimer != 0)
            break;
        // The stance is still playing, so this call starts its jump. Control then falls through,
        // and the jump's first frame is handled without a frame lost.
        startWallStance();
        st.subState = 3;
        [[fallthrough]];
    case 3: {
        const std::int32_t motion = anime != nullptr ? plMotionId(anime) : -1;
        const std::int32_t frame = anime != nullptr ? plMotionFrame(anime) : 0;
        const std::int32_t end = motion >= 0 ? plMotionFrames(motion) - 1 : 0;
        // Also covers a missing animation, which the code below relies on being present. He is put
        // back on the ground before he leaves the action.
        if (anime == nullptr || frame >= end) {
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
            setAction(7, 0);
            postSyncEvent(3);
            break;
        }
        if (b != nullptr)
            setHeadLook(static_cast<float>(st.attackDir) * st.pos[0] > static_cast<float>(st.attackDir) * b->pos[0] ? 1 : 0);
        setEyeLook(1);
        const std::int32_t T0 = plMotionTakeOffOf(motion), T1 = plMotionFirstMarkOf(motion);
        if (frame == T0) {
            // Height grows downward, so the take-off speed is negative. A scaled ability of 99
            // raises the base from 512 to 832 before the frame-rate conversion.
            const std::int32_t J = datmanScaleAbove(abilities != nullptr ? (abilities[22] & 0x7F) : 0, 50) * 320 / 99;
            const float fps = static_cast<float>(gameFps());
            st.vel[1] = -static_cast<float>(512 + J) / (256.0f * fps / 60.0f) * gameFrameFactor();
        } else if (frame == (T0 + T1) / 2 && st.vel[1] < 0.0f) {
            // Halfway through the flight the speed is reversed, which brings him down as fast as
            // he rose: with marks 10 and 30 he turns at frame 20. The test for a negative speed
            // stops a repeated frame from sending him up again.
            st.vel[1] = -st.vel[1];
        }
        // Outside the flight frames he is pinned to the ground, so rounding in the rise and fall
        // cannot leave him floating.
        if (frame < T0 || frame > T1) {
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
        } else {
            st.pos[1] += st.vel[1];
            if (st.pos[1] > 0.0f)
                st.pos[1] = 0.0f;
        }
        stepMotion();
        if (anime->isFinished()) {
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
            setAction(7, 0);
            postSyncEvent(3);
        }
        break;
    }
    case 4:
        holdAtWallPoint(this);
        if (m != nullptr && m->phase == 0) {
            // The draw of 0 to 9 frames keeps the holding members from leaving in step; after
            // touch kinds 2 and 4 they stay longer.
            std::uint32_t w = gameScaleFrames(randomPlay() ? wallDraw() % 10 : 0);
            if (b != nullptr && (b->touchKind == 2 || b->touchKind == 4) && s != nullptr)
                w += s->clock.frames(32);
            specialWait() = static_cast<std::uint8_t>(w > 255 ? 255 : w);
            st.subState = 5;
        }
        break;
    case 5:
        holdAtWallPoint(this);
        if (specialWait() != 0) {
            --specialWait();
            break;
        }
        if (anime != nullptr) {
            anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
        }
        st.speed = 0;
        setAction(7, 0);
        postSyncEvent(2);
        break;
    case 48: {
        if (st.waitTimer != 0) {
            holdAtWallPoint(this);
            break;
        }
        if (s != nullptr && b != nullptr) {
            s->aiFrame.ballPoint[0] = b->pos[0];
            s->aiFrame.ballPoint[1] = b->pos[2];
        }
        if (anime != nullptr && isStance(plMotionId(anime)))
            anime->setBlend(8, 2);
        ballStepA(st.topSpeed, 1, 0);
        if (setPieceKick == 1 && startBlockReaction(3) != 0)
            break;
        const Player* holder = s != nullptr ? playerAt(s->gameToucherLog[0]) : nullptr;
        const float dir = static_cast<float>(st.attackDir);
        // The charge ends when his own side is the latest in the toucher log, or when the ball is
        // less than 1024 ahead of him in his attacking direction: attacking toward positive x from
        // -5000, a ball at -4000 ends it.
        if ((holder != nullptr && sideOf(holder) == sideOf(this)) ||
            (b != nullptr && dir * st.pos[0] + 1024.0f > dir * b->pos[0])) {
            setAction(7, 0);
            postSyncEvent(3);
        }
        break;
    }
    case 114:
        // A mirrored motion turns the other way, and the cast wraps the angle round the full turn.
        if (anime != nullptr)
            st.facing = static_cast<std::uint16_t>(st.facing + (anime->f.mirror != 0 ? st.turnRate : -st.turnRate));
        updateMotionSpeed();
        if (anime == nullptr || anime->isFinished()) {
            startWallStance();
            st.subState = 1;
        }
        break;
    default: break;
    }
    // The action is tested again because the switch may have sent him to another one in this
    // frame.
    if (contactStep && st.action == 53 && b != nullptr) {
        const std::uint16_t a = b->angleToPlayer(this);
        if (bodyBallContact(27, a, 0, b->randomDeflect(a, this), 0, 0) != 0) {
            const std::uint16_t clock = st.workWordC;  // the action clock, read as an angle
            const std::uint16_t diff = static_cast<std::uint16_t>(plAngleDiff(clock, st.facing) >> 8);
            const std::uint16_t sub = st.subState;
            // Jumping members and those in the stance get no hit motion. 112 of the 128 steps in a
            // half turn is 157.5 degrees, so the two angles must be nearly opposite.
            if ((sub == 4 || sub == 5 || sub == 48) && diff >= 112 && anime != nullptr) {
                if (randomPlay() && wallDraw() % 100 >= 50 && st.speed <= 1664)
                    anime->startMotionAt(265, 18.0f, anime->f.mirror != 0, 8.0f, 2);
                else
                    anime->startMotionAt(264, 6.0f, anime->f.mirror != 0, 8.0f, 2);
                setAction(16, 1);
                postSyncEvent(2);
            }
        }
    }
    // No case returns early, so this event is posted on each call, even when the action has just
    // changed.
    postSyncEvent(69);
}

}  // namespace game
