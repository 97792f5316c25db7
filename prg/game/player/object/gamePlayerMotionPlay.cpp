// Motion-play helpers (start a motion at a fraction of its length, play on
// into the follow-on motion, switch, speed percent), the running motion's
// values as the player code reads them, and the touchline player.
#include <new>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Ids from here up leave with a 1-frame blend in mode 0 instead of 3 frames in mode 2. The same
// limit stands as a plain 2230 in startWithDefaultBlend and gamePlayerSetMotionP, so the three
// must change together.
constexpr std::int32_t kCutSceneMotions = 2230;

const anmMotion* recordOf(const gameAnime* c)
{
    if (c == nullptr)
        return nullptr;
    return anmArcEntry(static_cast<std::uint32_t>(c->f.motionId));
}

// The flag comes from the record of the motion on the channel, so it must be read before the new
// motion starts.
bool usesStartOffset(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr && (r->flags() & anmfmt::kFlagStartOffset) != 0;
}

// Starts the motion at a normalised time with the default blend of the
// motion being left.
std::int32_t playAt(gameAnime* c, std::int32_t motion, std::int32_t t, bool flag)
{
    if (c == nullptr)
        return 0;
    // Time is in ten-thousandths of the new motion's length: 2500 becomes the fraction 0.25, which
    // anmArcFrameAt turns into a frame.
    const float frame = anmArcFrameAt(static_cast<std::uint32_t>(motion), static_cast<float>(t) / 10000.0f, flag);
    const bool cut = c->f.motionId >= kCutSceneMotions;
    c->startMotionAt(motion, frame, c->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    return 1;
}

// Exactly 10000 stays as the end of the motion; above it the time wraps, so 12500 gives 2500 and
// 20000 gives 0. Negative times pass through unchanged.
std::int32_t wrapTime(std::int32_t time) { return time > 10000 ? time % 10000 : time; }

}  // namespace

std::int32_t plMotionPlayAt(gameAnime* channel, std::int32_t motion, std::int32_t time)
{
    return playAt(channel, motion, wrapTime(time), usesStartOffset(channel));
}

std::int32_t plMotionPlayAtWrapped(gameAnime* channel, std::int32_t motion, std::int32_t time)
{
    return playAt(channel, motion, wrapTime(time), false);
}

// A time past the end is held at the end instead of wrapping: 12500 plays from 10000 here and from
// 2500 in the two functions above. The motion also comes before the channel in the parameters.
std::int32_t plMotionPlayClamped(std::int32_t motion, gameAnime* channel, std::int32_t time)
{
    return playAt(channel, motion, time > 10000 ? 10000 : time, true);
}

std::int32_t plMotionSwitch(std::int32_t motion, gameAnime* channel, float frame)
{
    // A motion already on the channel is left running, so this can be called every update without
    // restarting it; frame is then ignored and the result is 0.
    if (channel == nullptr || channel->f.motionId == motion)
        return 0;
    channel->startMotionAt(motion, frame, channel->f.mirror != 0, 4.0f, 2);
    return 1;
}

std::int32_t plMotionReplay(gameAnime* channel)
{
    const anmMotion* r = recordOf(channel);
    if (r == nullptr)
        return 0;
    // The follow-on motion and its start time come from the record of the motion still on the
    // channel, so a second call would move on to the motion after that.
    return plMotionPlayAt(channel, r->nextMotion(), r->nextTime());
}

bool plMotionReplayBlend(gameAnime* channel)
{
    if (channel == nullptr)
        return false;
    // The result is not checked: with no record nothing new starts, yet the base angle and blend
    // below are still written. They must follow the replay, whose start sets a blend of its own.
    plMotionReplay(channel);
    channel->f.baseAngle = channel->f.angle;
    const bool bound = channel->isReady();
    channel->f.blend = bound ? 0.1f : 0.001f;
    channel->f.blendMode = bound ? 2 : 0;
    return bound;
}

std::int32_t plMotionSetSpeedPercent(gameAnime* channel, std::int32_t p)
{
    // p is the change from normal speed, not the speed itself: -20 gives a step of 0.8 times the
    // frame factor and returns 80. The return value is the same without a channel.
    if (channel != nullptr)
        channel->f.frameStep = static_cast<float>(100 + p) * game::gameFrameFactor() / 100.0f;
    return 100 + p;
}

// ------------------------------------------------------------ motion values

std::int32_t plMotionId(const gameAnime* c) { return c != nullptr ? c->f.motionId : 0; }
std::int32_t plMotionFrame(const gameAnime* c) { return c != nullptr ? c->f.frame : 0; }

// Like the other record getters below, this looks the record up on each call and gives 0 without a
// channel or record, which a caller cannot tell from a stored 0.
std::int32_t plMotionKey(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->keyFrame() : 0;
}

std::int32_t plMotionRecover(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->recoverFrame() : 0;
}

std::int32_t plMotionRelease(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->releaseFrame() : 0;
}

std::int32_t plMotionLoopStart(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->startFrame() : 0;
}

std::int32_t plMotionLoopEnd(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->rangeEnd() : 0;
}

std::int32_t plMotionLength(const gameAnime* c)
{
    return c != nullptr ? anmArcEntryFrames(static_cast<std::uint32_t>(c->f.motionId)) : 0;
}

std::int32_t plMotionBaseSpeed(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->baseSpeed() : 0;
}

std::int32_t plMotionTurnDegrees(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->turnDegrees() : 0;
}

std::int32_t plMotionContactKind(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->classByte() : 0;
}

std::int32_t plMotionContactFrame(const gameAnime* c)
{
    const anmMotion* r = recordOf(c);
    return r != nullptr ? r->windowFirst() : 0;
}

// The default of 1 lets callers multiply a turn by the sign without testing for a channel.
std::int32_t gamePlayerMirrorSign(const gameAnime* c) { return (c != nullptr && c->f.mirror != 0) ? -1 : 1; }

// ------------------------------------------------------------ touchline player

namespace game {

// The result owns its player. If the second allocation fails, the player made first is deleted
// before returning null, so the caller has nothing to free.
TouchlinePlayer* TouchlinePlayer::create(std::uint8_t side)
{
    Player* p = Player::create(3, side);
    if (p == nullptr)
        return nullptr;
    auto* t = new (std::nothrow) TouchlinePlayer();
    if (t == nullptr) {
        delete p;
        return nullptr;
    }
    t->player = p;
    datmanDefaultAppearance(t->appearance);
    // Side 0 stands at negative x and any other side at the mirrored positive x, both with the
    // same z and facing.
    p->st.pos[0] = side == 0 ? -2816.0f : 2816.0f;
    p->st.pos[1] = 0.0f;
    p->st.pos[2] = 9753.0f;
    p->st.facing = p->st.moveDir = 16384;
    return t;
}

TouchlinePlayer::~TouchlinePlayer()
{
    delete player;
    player = nullptr;
}

void TouchlinePlayer::setPosition(const float* point)
{
    if (player == nullptr || point == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        player->st.pos[i] = point[i];
}

void TouchlinePlayer::attachTo(sysActor* owner)
{
    if (owner == nullptr || player == nullptr)
        return;
    // The player leaves his present owner and this object is attached in his place, so messages
    // from the new owner reach him through handleMessage below.
    sysActor::detachFromOwner(player);
    sysActor::attachTo(owner, this);
}

bool TouchlinePlayer::canEnd()
{
    // The channel lets go at once here (the drawing side holds nothing).
    if (player != nullptr && player->anime != nullptr)
        player->anime->release();
    return true;
}

bool TouchlinePlayer::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    // Codes handled here may act on the player, his model or neither; whatever is not listed goes
    // to the player's own handler. Without a player each message counts as handled.
    const std::int32_t code = m->code;
    if (code == 0x3000006) {
        if (player != nullptr) {
            // The low byte of the parameter sets both the active state and the model's visibility,
            // so the two change together; 0x3000020 below hides the model alone.
            player->setActive(static_cast<std::uint8_t>(m->param & 0xFFu));
            if (player->anime != nullptr && player->anime->model != nullptr)
                player->anime->model->visible = static_cast<std::uint8_t>(m->param & 0xFFu);
        }
        return true;
    }
    if (code == 0x3000007) {
        initialise();
        return true;
    }
    if (code == 0x3000009) {
        if (player != nullptr)
            player->handleMessage(m);
        return true;  // its own readiness is always true
    }
    if ((code >= 0x300000A && code <= 0x300000E) || code == 0x3000012 || code == 0x3000013)
        return true;
    if (code == 0x3000020) {
        if (player != nullptr && player->anime != nullptr && player->anime->model != nullptr)
            player->anime->model->visible = 0;
        return true;
    }
    return player != nullptr ? player->handleMessage(m) : true;
}

void TouchlinePlayer::initialise()
{
    if (player != nullptr)
        player->createAnimeFromRecord(appearance, appearanceOption);
}

// Without a player there is nothing to wait for, so the release counts as done.
bool TouchlinePlayer::release() { return player == nullptr || player->release(); }

}  // namespace game
