// The switches of the shot's kind while the player aims or winds up: the
// placed shot on its button, the chip over a rushing keeper or on dash and
// shoot, the plain-shot request, dropping kinds 1 and 2 when the keeper is
// off the line, and the cancel into running on both dash bits.
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

namespace {

using namespace plshot;

// The ball runs across both the run and the ball angle: a switch then
// changes the kind without restarting the aim.
bool ballAcross(const Player& p)
{
    const Ball* b = plMatchBall();
    return b != nullptr && d8(b->dir, p.st.moveDir) > 8 && d8(b->dir, p.st.ballAngle) > 8;
}

// The blend the plain-shot restart uses: the match's shared kick setting,
// which nothing changes during a match.
constexpr std::int32_t kPlainShotBlend = 2;

void restartAim(Player& p, std::int32_t blend)
{
    if (p.anime != nullptr)
        p.anime->setBlend(blend, 2);
    plshot::shotWait(p) = 0;
    p.st.subState = 2;
}

}  // namespace

std::int32_t Player::tryShotKind1(std::int32_t restartFlag)
{
    std::uint8_t& kind = plshot::kickKind(*this);
    if (getBallAction() != 4 || kind == 1 || kind == 2 || (st.stickInput & 0x400u) == 0)
        return 0;
    if (ballAcross(*this))
        restartFlag = 0;
    kind = 1;
    if (restartFlag != 0) {
        restartAim(*this, 8);
        postSyncEvent(2);
    }
    return 1;
}

std::int32_t Player::tryShotKindPlain(std::int32_t restartFlag)
{
    if (getBallAction() != 4 || (st.buttonInput & 0x200u) == 0)
        return 0;
    plshot::shotMarks(*this) |= 4;
    plshot::kickKind(*this) = 0;
    if (restartFlag != 0) {
        restartAim(*this, kPlainShotBlend);
        postSyncEvent(2);
    }
    return 1;
}

std::int32_t Player::checkShotKindLine()
{
    std::uint8_t& kind = plshot::kickKind(*this);
    if (kind != 1 && kind != 2)
        return 0;
    Player* k = plshot::opposingKeeper(*this);
    if (k == nullptr || d8(st.angleTo[k->st.slot], st.goalAngle) <= 23)
        return 0;
    kind = 0;
    return 1;
}

std::int32_t Player::cancelShotOnDash()
{
    if (st.action != 4 || (st.stickInput & 0x800u) == 0 || (st.stickInput & 0x200u) == 0)
        return 0;
    plshot::setActionDirect(*this, 1, 0);
    return 1;
}

std::int32_t Player::tryShotKind2(std::int32_t restartFlag)
{
    if (st.action == 251 || getBallAction() != 4)
        return 0;
    if (ballAcross(*this))
        restartFlag = 0;
    std::int32_t blend;
    if (st.controlKind != 0) {
        if (checkShotKindLine() == 1 || plshot::feintMark(*this) != 0)
            return 0;
        std::int32_t n;
        if (((plcAbilityWord(abilities, 20) >> 31) & 1u) != 0) {
            n = 2;
        } else {
            n = 6;
            const MatchState* s = gameMatch();
            Player* k = plshot::opposingKeeper(*this);
            if (s != nullptr && k != nullptr && !gameIsPlayerId(&s->ballHolderId) &&
                s->gameToucherLog[1] == k->st.slot && s->gameToucherLog[0] == st.slot)
                n = 3;
        }
        if (!(99 - sc(*this, 24, 40) <= 40 || 99 - sc(*this, 16, 30) <= 40))
            return 0;
        Player* k = plshot::opposingKeeper(*this);
        if (k == nullptr || gameSquaredDistanceInt(st.pos[0], st.pos[2], k->st.pos[0], k->st.pos[2]) >= 0x190000)
            return 0;
        if (rnd(n) != 0)
            return 0;
        if (k->st.action != 16 && k->st.action != 145 && k->st.action != 157)
            return 0;
        blend = 8;
    } else {
        const MatchState* s = gameMatch();
        const bool dashShoot = s != nullptr && s->ballHolderId == st.playerId && st.padIndex < 4 &&
                               ((s->padRecords[st.padIndex][0] >> 24) & 0xFFu) != 0 &&
                               (st.stickInput & 0x8000u) != 0;
        if ((st.buttonInput & 0x800u) == 0 && !dashShoot)
            return 0;
        blend = 4;
    }
    plshot::kickKind(*this) = 2;
    if (restartFlag != 0) {
        restartAim(*this, blend);
        startShot();
    }
    return 1;
}

}  // namespace game

namespace game {

// A kick is curled when the shot start chose the curled finish.
std::int32_t Player::decideCurl() { return (plshot::shotMarks(*this) & 1) != 0 ? 1 : 0; }

}  // namespace game
