// The player object: construction, the motion channel's life, the match
// messages, abilities and stamina, the movement integration, the goal-line
// watch, retry registration and the squad player.
#include <cmath>
#include <new>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Players made without an entry read these zero-filled ability blocks.
const std::uint8_t kDefaultAbilities[48] = {};
const std::uint8_t kDefaultAbilities2[48] = {};

// The goal line as the players' watch sees it, and the goal mouth's half
// width at height 0.
constexpr float kGoalLineX = 13410.0f;
constexpr float kGoalMouthZ = 951.0f;

// The channel's animation player over its model, and leave to bind once
// the model and the motion archives are there.
void bindChannel(gameAnime* a)
{
    if (a == nullptr)
        return;
    if (a->player == nullptr)
        a->bindPlayer();
    a->allowBind();
}

std::uint8_t paramByte(const sysActorMessage* m) { return static_cast<std::uint8_t>(m->param & 0xFFu); }

}  // namespace

Player::Player(std::uint8_t side, std::uint8_t index, SquadEntry* entry)
{
    plIdInit(&st, side, index);
    retryId = 0;
    motionSnapshot.retryId = 0;
    motionSnapshot.anime2 = nullptr;
    st.loaded = 0;
    st.active = 0;
    setSide(side != 0 ? 1 : 0);
    anime = nullptr;
    headLookTarget = nullptr;
    eyeLookTarget = nullptr;
    st.workFlag = 0;
    st.speedPenalty = 0;
    st.staminaPenalty2 = 129;
    data = entry;
    if (entry != nullptr) {
        abilities = entry->workingAbility();
        abilities2 = entry->baseAbility();
    } else {
        abilities = kDefaultAbilities;
        abilities2 = kDefaultAbilities2;
    }
    for (int i = 0; i < 4; ++i)
        st.pos[i] = st.prevPos[i] = 0.0f;
    modelFlags = 0;
    st.holdIds[0] = st.holdIds[1] = 0xFF;
    st.holdParts[0] = st.holdParts[1] = -1;
    st.holdPull = 0.0f;
    st.goalLineState = 0;
}

Player::~Player()
{
    delete anime;
    anime = nullptr;
    motionSnapshot.anime2 = nullptr;
}

Player* Player::create(std::uint8_t side, std::uint8_t index)
{
    auto* p = new (std::nothrow) Player(side, index, nullptr);
    if (p != nullptr && !p->creationCheck()) {
        delete p;
        return nullptr;
    }
    return p;
}

// ------------------------------------------------------------ channel

void Player::initialise()
{
    // A description with its defaults, filled by the side's team manager
    // for this squad index when there is one.
    gameAnimeRequest description;
    if (anime == nullptr) {
        const Manager* m = Manager::current();
        const std::uint8_t kind = gameActorKind(st.playerId);
        if (m != nullptr && kind < 2 && m->teams[kind] != nullptr)
            m->teams[kind]->fillModelRequest(gameActorIndex(st.playerId), &description);
    }
    createAnime(&description);
    st.workFlag = 0;
}

void Player::createAnime(const gameAnimeRequest* modelDescription)
{
    setAction(0, 0);
    st.subState = 0;
    // The cleared record reads as a saved action 0; a player who goes
    // straight from here into a run for the ball would have a reception
    // "resume" it and stand him in the idle action with the ball.
    st.savedAction = 255;
    if (anime != nullptr)
        return;
    gameAnime* a = gameAnimeChannelNew(modelDescription);
    if (a == nullptr)
        return;
    gameAnimeApplyRequest(a, modelDescription);
    bindChannel(a);
    a->f.owner0 = 1;  // the created byte
    anime = a;
    motionSnapshot.anime2 = a;
}

void Player::createAnimeFromRecord(const void* appearance, std::uint8_t option)
{
    (void)option;
    gameAnimeRequest description;
    description.appearance = static_cast<const std::uint8_t*>(appearance);
    createAnime(appearance != nullptr ? &description : nullptr);
}

bool Player::release()
{
    // A channel that cannot be released yet is kept whole; the caller asks
    // again.
    if (anime != nullptr && !anime->release())
        return false;
    motionSnapshot.anime2 = nullptr;
    gameReplayForgetBorrowed(nullptr, anime);
    delete anime;
    anime = nullptr;
    st.loaded = 0;
    st.active = 0;
    return true;
}

bool Player::isLoaded()
{
    if (anime == nullptr)
        return true;
    const bool ready = anime->isReady();
    st.loaded = ready ? 1 : 0;
    return ready;
}

// ------------------------------------------------------------ messages

bool Player::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    case 0x3000001: updateModelTransform(); break;
    case 0x3000003: integrateMotion(); break;
    case 0x3000004: postUpdate(); break;
    case 0x3000005: syncModel(); break;
    case 0x3000006:
        setActive(paramByte(m));
        if (anime != nullptr && anime->model != nullptr)
            anime->model->visible = st.active;
        break;
    case 0x3000007: initialise(); break;
    case 0x3000009:
        if (!isLoaded())
            static_cast<gameMsgAnswer*>(m)->answer = 0;
        break;
    case 0x300000A: onRetryRegister(m->code); break;
    case 0x300000B:
    case 0x300000C:
    case 0x300000D: stepUpdate(); break;
    case 0x300000E: preUpdate(); break;
    case 0x3000012:
        if (data != nullptr && (data->word(SquadEntry::kAvailable) & 0x8000u) == 0)
            modelFlags = 0;
        break;
    case 0x3000013:
        // The team data of a new period: each player keeps his side (and
        // his half of the slot table); the ends his side attacks follow the
        // period, and so do his attack direction and base facing.
        setSide(gameActorKind(st.playerId) != 0 ? 1 : 0);
        gamePlayerTakeEnds(this);
        break;
    case 0x300001D:
        if (anime != nullptr) {
            st.active = anime->f.visible;
            if (anime->model != nullptr)
                anime->model->visible = 0;
        }
        break;
    case 0x300001E:
    case 0x300002A:
        if (anime != nullptr) {
            if (anime->model != nullptr)
                anime->model->visible = m->code == 0x300001E ? st.active : st.savedActive;
            anime->setPosition(getPositionRef());
            anime->setAngle(anime->f.angle);
        }
        break;
    case 0x3000020: leaveMatch(); break;
    case 0x3000026:
    case 0x3000027:
        if (anime != nullptr)
            st.savedActive = anime->f.visible;
        break;
    case 0x3000028:
        if (anime != nullptr && anime->model != nullptr)
            anime->model->visible = 0;
        break;
    default: break;
    }
    return true;
}

void Player::updateModelTransform()
{
    // The skeleton's matrices are the drawing side's; the match only asks
    // for them once the channel is bound.
    if (st.loaded == 0 || anime == nullptr || anime->player == nullptr || anime->model == nullptr)
        return;
    anime->player->updateRootBone();
}

void Player::syncModel()
{
    // The channel's state to its player, the model's visible byte from the
    // channel's active byte, and the player queued for this frame.
    if (st.loaded == 0 || anime == nullptr || anime->model == nullptr)
        return;
    anime->submit();
}

void Player::setSide(std::int32_t side)
{
    st.side = static_cast<std::uint8_t>(side);
    // The side's end in the current period.
    gamePlayerTakeEnds(this);
}

void Player::setActive(std::int32_t on)
{
    st.active = static_cast<std::uint8_t>(on);
    if (anime != nullptr)
        anime->f.visible = static_cast<std::uint8_t>(on);
}

// ------------------------------------------------------------ abilities

std::int32_t Player::ability(int n) const
{
    return (abilities != nullptr && n >= 0 && n < 48) ? (abilities[n] & 0x7F) : 0;
}

std::int32_t Player::ability2(int n) const
{
    return (abilities2 != nullptr && n >= 0 && n < 48) ? (abilities2[n] & 0x7F) : 0;
}

std::int32_t Player::heightCm() const
{
    return abilities == kDefaultAbilities ? 148 : ability(40) + 148;
}

std::int32_t Player::teamIndexOfSlot() const
{
    return (st.slot >= 1 && st.slot <= 22) ? (st.slot - 1) % 11 : 0;
}

std::int32_t Player::headLookMode() const { return anime != nullptr ? anime->f.headLook & 0xFF : 0; }

void Player::setHold(int hand, std::uint8_t id, std::int32_t part)
{
    const int h = hand != 0 ? 1 : 0;
    st.holdIds[h] = id;
    st.holdParts[h] = part;
    st.holdPull = 0.0f;
    if (anime != nullptr) {
        const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        anime->setPartTarget(h, origin);
    }
}

void Player::applyAbilities(std::int32_t role, std::int32_t level)
{
    if (anime != nullptr) {
        anime->restartLook();
        anime->look((modelFlags & 0x80u) != 0);
    }
    st.role = static_cast<std::uint8_t>(role);
    st.baseSpeed = 5650 + 8 * datmanScaleAbove(ability(11), 40) - 12 * st.speedPenalty;
    const std::int32_t p = datmanScaleAbove(ability(17), 30);
    std::int32_t reach = 0x6000 + 80 * p;
    if (p > 95)
        reach += (3 * p - 285) * 256;
    st.reachSpeed = static_cast<std::uint16_t>(reach);
    st.turnAbility = static_cast<std::uint16_t>(16681 - 3 * datmanScaleAbove(ability(3), 20));
    st.skillC = static_cast<std::uint8_t>(datmanScaleAbove(ability(4), 50));
    st.skillA = static_cast<std::uint8_t>(datmanScaleAbove(ability(2), 20));
    std::int32_t b = 5 * level + datmanScaleAbove(ability(3), 20) - 10;
    if (b > 100)
        b = 100;
    st.skillB = static_cast<std::uint8_t>(b);
}

namespace {

// n frames at 60 a second as frames at the present rate.
std::int32_t framesOf60(std::int32_t n)
{
    const float factor = gameFrameFactor();
    if (factor == 1.0f)
        return n;
    return static_cast<std::int32_t>((factor * 0.5f + static_cast<float>(n)) / factor);
}

}  // namespace

void Player::setStaminaPenalty(std::int32_t stamina, std::int32_t maximum)
{
    const std::int32_t h = maximum / 2;
    const std::int32_t f20 = framesOf60(20);
    const std::int32_t f30 = framesOf60(30);
    if (stamina == 0) {
        st.speedPenalty = static_cast<std::uint8_t>(f20);
        st.staminaPenalty2 = static_cast<std::uint8_t>(f30);
    } else if (stamina < h) {
        // A maximum too small to divide keeps the whole penalty rather than
        // dividing by zero.
        const std::int32_t d20 = h / f20;
        const std::int32_t d30 = h / f30;
        st.speedPenalty = static_cast<std::uint8_t>(d20 != 0 ? (h - stamina) / d20 : f20);
        st.staminaPenalty2 = static_cast<std::uint8_t>(d30 != 0 ? (h - stamina) / d30 : f30);
    } else {
        st.speedPenalty = 0;
        st.staminaPenalty2 = 0;
    }
    st.topSpeed = 12 * datmanScaleAbove(ability(6), 40) - 16 * st.speedPenalty + 7542;
}

// ------------------------------------------------------------ movement

void Player::integrateMotion()
{
    if (anime == nullptr || st.active == 0)
        return;
    const float speedScale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
    if (st.speed == 0) {
        st.vel[0] = 0.0f;
        st.vel[2] = 0.0f;
    } else {
        const anmPlayer* ap = anime->player;
        if (ap != nullptr && ap->motionHasData()) {
            const float a = static_cast<float>(st.moveDir) * 3.1415927f * 3.0517578125e-05f;
            st.vel[0] = std::cos(a) * static_cast<float>(st.speed) / speedScale;
            st.vel[2] = -(std::sin(a) * static_cast<float>(st.speed) / speedScale);
        } else {
            st.vel[0] = static_cast<float>(gameAngleX(st.moveDir, st.speed)) / speedScale;
            st.vel[2] = static_cast<float>(gameAngleZ(st.moveDir, st.speed)) / speedScale;
        }
        st.pos[0] += st.vel[0];
        st.pos[2] += st.vel[2];
    }
    st.pos[1] += st.vel[1];
    anime->setAngle(st.facing);
    anime->setPosition(getPositionRef());
    anime->syncPlayer();
}

void Player::checkGoalLineCross()
{
    const float c = std::fabs(st.pos[0]);
    const float d = std::fabs(st.prevPos[0]);
    if (c < kGoalLineX) {
        st.goalLineState = 0;
        return;
    }
    if (d < kGoalLineX && c != d) {
        const float t = (kGoalLineX - d) / (c - d);
        const float z = st.prevPos[2] + t * (st.pos[2] - st.prevPos[2]);
        st.goalLineState = (z >= -kGoalMouthZ && z <= kGoalMouthZ) ? 1 : 2;
    }
}

void Player::postUpdate()
{
    if (st.loaded == 0 || anime == nullptr)
        return;
    updateLook(0, 0);
    updateLook(1, 1);
    checkGoalLineCross();
    // The turf the step kicks up: the channel judges the body's step from
    // the previous position (a body in the air marks none); then the nets
    // react to the body.
    anime->footEffect(st.pos, st.prevPos);
    if (st.active != 0 && anime->model != nullptr)
        anime->goalContact(st.goalLineState);
    for (int i = 0; i < 4; ++i)
        st.prevPos[i] = st.pos[i];
}

// ------------------------------------------------------------ retry registration

namespace {

bool retrySlots(const Player* p, std::uint32_t* snapshotSlot, std::uint32_t* motionSlot)
{
    const std::uint8_t kind = gameActorKind(p->st.playerId);
    if (kind == 4)
        return false;
    Manager* m = Manager::current();
    if (m == nullptr || m->retryLink == nullptr)
        return false;
    const std::uint32_t index = gameActorIndex(p->st.playerId);
    *snapshotSlot = (kind == 0 ? 24u : 57u) + index;
    *motionSlot = (kind == 0 ? 222u : 255u) + index;
    return true;
}

}  // namespace

void Player::registerRetry()
{
    std::uint32_t a = 0, b = 0;
    if (!retrySlots(this, &a, &b))
        return;
    gameRetryRegister(this, a);
    gameRetryRegister(&motionSnapshot, b);
}

void Player::unregisterRetry()
{
    std::uint32_t a = 0, b = 0;
    if (!retrySlots(this, &a, &b))
        return;
    gameRetryUnregisterSlot(a);
    gameRetryUnregisterSlot(b);
}

void Player::onRetryRegister(std::int32_t)
{
    registerRetry();
    if (anime != nullptr)
        anime->f.owner1 = st.slot;
}

bool Player::detach()
{
    unregisterRetry();
    return release();
}

void Player::leaveMatch()
{
    release();
    std::uint32_t a = 0, b = 0;
    if (retrySlots(this, &a, &b))
        gameRetryUnregisterSlot(b);
}

// ------------------------------------------------------------ squad player

TeamPlayer::TeamPlayer(std::uint8_t side, std::uint8_t index, SquadEntry* entry) : Player(side, index, entry)
{
    teamSelf = this;
    aiRecord = gamePlayerAiRecord{};
    aiRecord.bytes1[1] = 1;
}

// Past this body the object is a bare player again.
TeamPlayer::~TeamPlayer() { teamSelf = nullptr; }

void TeamPlayer::updateCondition()
{
    const Player* owner = ownerPlayer != nullptr ? ownerPlayer : this;
    std::int32_t c = owner->ability(23) * owner->abilityBand() / 9;
    if (c > 99)
        c = 99;
    aiRecord.condition = static_cast<std::uint8_t>(c);
}

}  // namespace game
