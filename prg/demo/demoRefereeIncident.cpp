// The referee incident controller (cut-scene kind 1) and its camera switch.
//
// Match places the controller reads, by name: the match's sub-step byte
// and its counter are the demo manager's phase work bytes 0 and 1 (cleared
// between kinds); the focus player's direction word is his attack
// direction; the referee's incident state is the referee manager's state
// byte of its incident scenes; the focus player's role word is his squad
// data's availability word (bits 11-12 the role class); the match's
// advantage byte is the running byte of the referee's advantage record.
// The focus player's byte the type choice tests is his role (set for every
// player but a goalkeeper); the taker's byte is his work byte workByteH;
// the referee's byte that holds the scenes is the referee manager's
// incident hold. The match's alternative flag, the incident-cancel byte
// and the match test of the extra notice are kept by parts of the match
// that do not keep them yet: each answers through a placeholder below.
#include "prg/demo/demoRefereeIncident.h"

#include <cstdio>
#include <cstring>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRefereeScene.h"
#include "prg/demo/demoRefereeSpots.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/demo/demoSceneView.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayerSceneFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ placeholders

// The match's alternative rules flag (a competition's rules): no
// competition sets it yet.
bool demoIncidentAlternativeRules()
{
    KLV_UNBUILT();
    return false;
}
// The match's incident-cancel byte, set by the match rules when the
// incident is withdrawn before its scene; they never withdraw one yet.
bool demoIncidentCancelled()
{
    KLV_UNBUILT();
    return false;
}
// The match test of the 5 % extra notice (the presentation allows a second
// camera): the presentation does not answer it yet.
bool demoIncidentExtraNoticeAllowed()
{
    KLV_UNBUILT();
    return false;
}
// The match's presentation byte (a presentation that may not be skipped):
// the match presentation does not keep one yet, so a skip is always heard.
bool demoIncidentPresentationHeld()
{
    KLV_UNBUILT();
    return false;
}

namespace {

using demoIncidentFlag::kCameraA;
using demoIncidentFlag::kCameraB;

constexpr std::uint32_t kF800 = 0x800, kF1000 = 0x1000, kF2000 = 0x2000, kF4000 = 0x4000, kF8000 = 0x8000,
                        kF10000 = 0x10000;

std::uint32_t fps() { return game::demoFps(); }

const game::MatchState* matchState() { return game::gameMatch(); }

std::uint32_t wordF()
{
    const game::MatchState* s = matchState();
    return s != nullptr ? s->events.mask[0] : 0;
}
std::uint32_t wordG()
{
    const game::MatchState* s = matchState();
    return s != nullptr ? s->events.mask[1] : 0;
}

std::int32_t motionOf(const game::Player* p) { return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1; }

game::Manager* match() { return game::Manager::current(); }

// The referee manager holds the incident scenes.
bool refereeHeld()
{
    const game::Manager* m = match();
    return m != nullptr && m->referees != nullptr && m->referees->incidentHold != 0;
}

game::Player* refereeBody()
{
    demoManager* d = demoManager::instance();
    return d != nullptr && d->castList != nullptr ? d->castList->cast[0] : nullptr;
}

std::uint8_t roleClass(const game::Player* p)
{
    if (p == nullptr || p->data == nullptr)
        return 0;
    return static_cast<std::uint8_t>((p->data->word(game::SquadEntry::kAvailable) >> 11) & 3u);
}

std::uint32_t goalsOf(std::uint8_t side)
{
    game::Manager* m = match();
    if (m == nullptr || side > 1 || m->teams[side] == nullptr)
        return 0;
    return m->teams[side]->scoreWord;
}

std::uint8_t& advantageByte()
{
    static std::uint8_t none = 0;
    game::Manager* m = match();
    if (m == nullptr || m->referees == nullptr)
        return none = 0;
    return m->referees->advantageRecord.bytes[game::refrec::kAdvantageRunning];
}

bool chanceOf(std::uint16_t n) { return gameRandomPercent(n); }

void postNotice25(std::uint8_t byte)
{
    gameEventNotify n;
    n.kind = 25;
    n.klass = 3;
    n.payload.assign(8, 0);
    gamePutLe32(&n.payload[0], 3);
    n.payload[4] = byte;
    n.payload[5] = 2;
    gameMsgPostCopy28(n);
}

void postNotice26(std::uint8_t argument)
{
    gameEventNotify n;
    n.kind = 26;
    n.klass = 3;
    n.payload.assign(40, 0);
    gamePutLe32(&n.payload[0], 3);
    n.payload[4] = argument;
    gameMsgPostCopy60(n);
}

void sendDown(sysActor* to, std::int32_t code, sysActorMessage* msg = nullptr)
{
    sysActorMessage local;
    sysActorMessage* m = msg != nullptr ? msg : &local;
    m->code = code;
    m->force = 1;
    sysActorSendToChildren(m, to);
}

}  // namespace

// ------------------------------------------------------------ the tables

demoIncidentChoice demoIncidentChooseType(const demoIncidentFacts& x, bool (*chance)(std::uint16_t))
{
    demoIncidentChoice c;
    const std::uint32_t f = x.f, g = x.g;
    const auto any = [f](std::uint32_t bits) { return (f & bits) != 0; };
    if (any(kF800)) {
        if (x.focusReacts)
            c.type = 4;
        else if (any(0x400000 | 0x800000))
            c.type = 5;
        else if (x.takerTest)
            c.type = 0;
        else if (x.partnerGestures && chance(40))
            c.type = 7;
        else
            c.type = x.showQuery ? 8 : 0;
    } else if (any(kF2000 | kF10000)) {
        if (x.focusReacts && x.focusOutfield) {
            c.type = 4;
        } else if (any(0x100000 | 0x200000 | 0x400000 | 0x800000)) {
            c.type = 5;
        } else if ((g & 0x8000) != 0) {
            c.type = 2;
            c.flags |= demoIncidentFlag::kTypeTwoSecond;
        } else if (x.partnerGestures && !x.sideTest && chance(40)) {
            c.type = 7;
        } else {
            c.type = x.showQuery ? 8 : x.scoreType;
            if (x.refereeCheck) {
                if (chance(30))
                    c.flags |= kCameraA;
                else if (chance(30))
                    c.flags |= kCameraB;
            }
        }
    } else if (any(kF1000)) {
        if (x.focusReacts)
            c.type = 4;
        else if (any(0x400000 | 0x800000))
            c.type = 5;
        else if (x.showQuery)
            c.type = 8;
        else
            c.type = (chance(20) && x.farOut && (g & 0x2000) == 0) ? 9 : 6;
    } else if (any(kF4000)) {
        c.type = 2;
        if ((g & 0x8000) != 0)
            c.flags |= demoIncidentFlag::kTypeTwoSecond;
        else if (x.refereeCheck && chance(70))
            c.flags |= kCameraA;
    } else if (any(kF8000)) {
        if (x.focusReacts)
            c.type = 4;
        else
            c.type = x.showQuery ? 8 : x.scoreType;
        if (x.refereeCheck)
            c.flags |= kCameraA;
        c.mode = 1;
    }
    return c;
}

std::uint8_t demoIncidentScoreType(bool a, std::uint8_t r, std::uint32_t g, std::uint32_t h, bool f2000)
{
    if (a) {
        switch (r) {
        case 0: return 3;
        case 2:
            if (f2000)
                return h < g ? 1 : 2;
            return h < g ? 2 : 3;
        case 3: return (f2000 || h < g) ? 1 : 2;
        default: return (f2000 && g >= h) ? 2 : 3;
        }
    }
    switch (r) {
    case 2:
        if (f2000)
            return 1;
        return g < h ? 3 : 2;
    case 3: return (f2000 || g >= h) ? 1 : 2;
    default:
        if (!f2000)
            return 3;
        return h < g ? 1 : 2;
    }
}

std::uint32_t demoIncidentScorePoints(bool a, std::uint8_t r, std::uint32_t g, std::uint32_t h, bool pressed)
{
    if (!a) {
        switch (r) {
        case 0: return pressed ? 40 : (g < h ? 10 : 0);
        case 1: return (pressed && g < h) ? 20 : 0;
        default: return 0;
        }
    }
    switch (r) {
    case 0:
        if (pressed)
            return g < h ? 60 : 40;
        return h < g ? 0 : 10;
    case 1:
        if (pressed)
            return g < h ? 40 : 20;
        return h < g ? 0 : 5;
    case 2:
        if (g >= h)
            return 0;
        return pressed ? 10 : 5;
    default: return 0;
    }
}

bool demoIncidentRefereeWindow(std::uint32_t angle, float x, float z)
{
    std::uint32_t lo = 0, hi = 0;
    if (x >= 10905.0f) {
        lo = 0x8000;
        hi = 0x10000;
    } else if (x <= -10905.0f) {
        lo = 0;
        hi = 0xC000;
    } else {
        return true;  // no window
    }
    if (z >= 6169.0f) {
        lo = lo < 0x4000 ? 0x4000 : lo;
        hi = hi > 0xC000 ? 0xC000 : hi;
    } else if (z <= -6169.0f) {
        lo = lo < 0xC000 ? 0xC000 : lo;
    }
    return angle > lo && angle < hi;
}

// ------------------------------------------------------------ the match's answers

namespace {

// In phase 5 the incident word's bit 0x80000; outside it, the restart's
// penalty-area side against the focus player's direction.
bool sideTest()
{
    const game::Manager* m = match();
    if (m == nullptr)
        return false;
    if (m->phase == 5)
        return (wordF() & 0x80000u) != 0;
    if (refereeHeld())
        return false;
    const game::Player* f = game::demoFocusPlayer();
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    const int side = gamePenaltyAreaSide(static_cast<std::int32_t>(x), static_cast<std::int32_t>(z));
    return f != nullptr && side * f->st.attackDir < 0;
}

bool takerTest()
{
    game::Manager* m = match();
    if (m == nullptr)
        return false;
    const std::uint8_t slot = gameRestartTakerSlot();
    if (slot < 1 || slot > 22)
        return false;
    const game::Player* t = m->getPlayerRef(slot);
    if (t == nullptr)
        return false;
    if (t->st.action == 48)
        return t->st.subState >= 67 && t->st.subState <= 70;
    return game::workByteH(*t) == 0;
}

bool reactionRule(game::Player* p)
{
    if (p == nullptr || !sideTest())
        return false;
    const std::uint8_t state = demoRefereeStateByte();
    if (state != 3 && state != 4)
        return true;
    if (p->st.action == 50)
        return motionOf(p) == 1472;
    demoManager* d = demoManager::instance();
    // The window of a keyed reaction just past its first key; the player
    // then takes the centre of the scene.
    if (d != nullptr && d->scenePlayerTurn(p)) {
        p->setAction(50, 0);
        return true;
    }
    return false;
}

bool pressed()
{
    const demoManager* d = demoManager::instance();
    if (d != nullptr && d->phase == 5 && d->currentKind == 1)
        return (wordF() & kF8000) != 0;
    return demoRefereeStateByte() == 4;
}

bool scoreChance()
{
    const game::Player* p = game::demoFocusPartner();
    if (p == nullptr)
        return false;
    const std::uint8_t s = p->st.side > 1 ? 0 : p->st.side;
    const std::uint32_t points =
        demoIncidentScorePoints(demoIncidentAlternativeRules(), roleClass(p), goalsOf(s), goalsOf(1 - s), pressed());
    return points != 0 && gameRandomPercent(static_cast<std::uint16_t>(points));
}

bool showQuery()
{
    const game::Player* f = game::demoFocusPlayer();
    if (f == nullptr)
        return false;
    if (f->st.action == 50)
        return motionOf(f) == 1338;
    if (sideTest() || refereeHeld())
        return false;
    demoSceneByteQuery replayQ(0x605000A);
    if (demoManager* d = demoManager::instance())
        zqNode::sendMessageEx(d, true, replayQ.code, &replayQ);
    if (replayQ.answer != 0 || replayQ.param > 1)
        return false;
    const game::Player* p = game::demoFocusPartner();
    return p != nullptr && p->st.pos[2] > -2909.6667f && !takerTest() &&
           (wordF() & (kF800 | kF1000 | kF4000 | kF8000)) != 0 && (wordG() & 0x2000u) == 0 && scoreChance();
}

bool refereeCheck()
{
    const game::Player* r = refereeBody();
    const game::Player* f = game::demoFocusPlayer();
    float point[4];
    if (r == nullptr || f == nullptr || !game::demoRefereeSidePoint(point))
        return true;
    const std::uint32_t a = static_cast<std::uint32_t>(r->angleToPoint(f->st.pos[0], f->st.pos[2])) + 0x4000u;
    return demoIncidentRefereeWindow(a, point[0], point[2]);
}

bool farOut()
{
    const game::Player* f = game::demoFocusPlayer();
    return f != nullptr && (f->st.pos[0] > 6732.5f || f->st.pos[0] < -6732.5f);
}

}  // namespace

// ------------------------------------------------------------ the controller

// The pattern byte is drawn at each reset, before anything reads it, and
// not at creation: a draw there would move the match generator of every
// match from its kick-off for a value that is never read.
demoRefereeIncident::demoRefereeIncident() = default;

demoRefereeIncident::~demoRefereeIncident() { gameRetryUnregister(this); }

void demoRefereeIncident::clearBlock()
{
    noticeCounter = 0;
    flags = 0;
    otherHalf = mode = incidentType = spare7 = skipFrames = 0;
    spare10[0] = spare10[1] = 0;
    waitCounter = lastWord = 0;
    idList.clear();
}

void demoRefereeIncident::save(std::uint8_t* dst) const
{
    gamePutLe16(dst + 0, noticeCounter);
    gamePutLe16(dst + 2, flags);
    dst[4] = otherHalf;
    dst[5] = mode;
    dst[6] = incidentType;
    dst[7] = spare7;
    dst[8] = skipFrames;
    dst[9] = pattern;
    dst[10] = spare10[0];
    dst[11] = spare10[1];
    gamePutLe32(dst + 12, static_cast<std::uint32_t>(waitCounter));
    gamePutLe32(dst + 16, static_cast<std::uint32_t>(lastWord));
}

void demoRefereeIncident::takeImage(const std::uint8_t* img)
{
    noticeCounter = gameLe16(img + 0);
    flags = gameLe16(img + 2);
    otherHalf = img[4];
    mode = img[5];
    incidentType = img[6];
    spare7 = img[7];
    skipFrames = img[8];
    pattern = img[9];
    spare10[0] = img[10];
    spare10[1] = img[11];
    waitCounter = static_cast<std::int32_t>(gameLe32(img + 12));
    lastWord = static_cast<std::int32_t>(gameLe32(img + 16));
}

namespace {

// Eleven cells: the two 16-bit fields, the eight bytes, the two spare
// bytes together in one 16-bit cell, and the two 32-bit words.
const gameCellLayout& incidentLayout()
{
    static const gameCellLayout layout = {
        {0, 2, 0, 2, gameCell::H0},  {8, 6, 4, 1, gameCell::B0},   {32, 1, 10, 2, gameCell::H0},
        {36, 2, 12, 4, gameCell::BE32},
    };
    return layout;
}

}  // namespace

void demoRefereeIncident::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    gamePackCells(incidentLayout(), dst, kPackedSize, src, kSize);
}

void demoRefereeIncident::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(incidentLayout(), dst, kSize, src, kPackedSize);
}

bool demoRefereeIncident::playing() const
{
    const demoManager* d = demoManager::instance();
    return chosen || (d != nullptr && d->phase == 5 && d->currentKind == 1);
}

void demoRefereeIncident::onRestored()
{
    const demoManager* d = demoManager::instance();
    chosen = d != nullptr && d->phase == 5 && d->currentKind == 1;
    holdCounter = 0;
    boundWait = 0;
}

void demoRefereeIncident::exportTo(demoSceneQuery* q) const
{
    q->answer[0] = static_cast<std::uint8_t>(flags);
    q->answer[1] = static_cast<std::uint8_t>(flags >> 8);
    q->answer[2] = incidentType;
    q->answer[3] = 0;
    q->answer[4] = otherHalf;
    q->status = incidentType;
}

void demoRefereeIncident::chooseType()
{
    demoIncidentFacts x;
    x.f = wordF();
    x.g = wordG();
    game::Player* f = game::demoFocusPlayer();
    const game::Player* p = game::demoFocusPartner();
    // Each fact is asked only where its branch reads it: the reaction rule
    // may start the focus player's reaction and the show query draws.
    const auto branch = [&](std::uint32_t bits) { return (x.f & bits) != 0; };
    const bool b800 = branch(kF800), b2000 = !b800 && branch(kF2000 | kF10000),
               b1000 = !b800 && !b2000 && branch(kF1000), b4000 = !b800 && !b2000 && !b1000 && branch(kF4000),
               b8000 = !b800 && !b2000 && !b1000 && !b4000 && branch(kF8000);
    if (b800 || b2000 || b1000 || b8000)
        x.focusReacts = reactionRule(f);
    x.focusOutfield = f != nullptr && f->st.role != 0;
    x.sideTest = sideTest();
    x.partnerGestures = motionOf(p) == 826 || motionOf(p) == 1051;
    if (b800 && !x.focusReacts && (x.f & 0xC00000u) == 0)
        x.takerTest = takerTest();
    if (b800 || b2000 || b1000 || b8000)
        x.showQuery = showQuery();
    if (b2000 || b8000) {
        const std::uint8_t s = f != nullptr && f->st.side <= 1 ? f->st.side : 0;
        x.scoreType = demoIncidentScoreType(demoIncidentAlternativeRules(), roleClass(f), goalsOf(s), goalsOf(1 - s),
                                            (x.f & kF2000) != 0);
        x.refereeCheck = refereeCheck();
    }
    if (b4000)
        x.refereeCheck = refereeCheck();
    if (b1000)
        x.farOut = farOut();
    const demoIncidentChoice c = demoIncidentChooseType(x, &chanceOf);
    incidentType = c.type;
    flags |= c.flags;
    if (c.mode != 0)
        mode = c.mode;
}

void demoRefereeIncident::resetAndChoose()
{
    sysActor::killChildren(this);
    clearBlock();
    pattern = static_cast<std::uint8_t>(sysRandomNext() % 3);
    chooseType();
    if (demoRefereeSceneCreate(this, incidentType) != nullptr) {
        demoRefereeCameraSwitchCreate(this);
        // The new scene loads its motion set now; step 0 waits until it is
        // ready.
        sendDown(this, 0x6040001);
    }
    if ((flags & demoIncidentFlag::kClearCameras) != 0)
        flags = static_cast<std::uint16_t>(flags & ~(kCameraA | kCameraB));
    chosen = true;
    holdCounter = 0;
    boundWait = 0;
}

bool demoRefereeIncident::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    case 0x3000009: break;  // always ready
    case 0x6040000: resetAndChoose(); break;
    case 0x6040001:
        if (game::Manager* mm = match(); mm == nullptr || mm->controlMode() != 4)
            postNotice25(0);
        break;
    case 0x6040003:
        if (demoManager* d = demoManager::instance())
            restore(d);
        break;
    case 0x6040005:
        if (demoManager* d = demoManager::instance())
            step(d);
        break;
    case 0x6040006: idList.push_back(static_cast<std::int32_t>(m->param)); break;
    case 0x6040007: flags = static_cast<std::uint16_t>(flags | (m->param & 0xFFFFu)); break;
    case demoSceneQuery::kCode:
        // Only the incident being shown answers: the other kinds' scene
        // objects answer the same query while they play.
        if (playing())
            exportTo(static_cast<demoSceneQuery*>(m));
        break;
    // The two cues of a stoppage that may be replayed: the demo manager
    // arms the incident replay, then the highlight store records the
    // incident (its foul is offered to the highlight selection).
    case 0x604000A:
        if (replayOn != 0)
            game::demoArmIncidentReplay();
        break;
    case 0x604000B:
        if (replayOn != 0)
            game::gameHighlightRecordIncident(match());
        break;
    default: break;
    }
    return true;
}

namespace {

// Players' actions for the stoppage: the referee takes his scene action
// in the demo manager's match mode; everyone else either keeps a reaction
// or, when the scene takes him, reacts: the centre (50) on the fouled
// player's team, the bystanders (72) on the other.
void stoppageActions(demoManager* d)
{
    game::Manager* m = match();
    const std::uint8_t fouledId =
        m != nullptr && m->referees != nullptr ? m->referees->foulRecord.bytes[game::refrec::kVictimId] : gameNoneId;
    if (d->modeByte != 0 && fouledId != gameNoneId)
        if (game::DemoPlayer* r = game::demoCastActor(0); r != nullptr && r->st.action != 225)
            r->setAction(225, 0);
    std::uint8_t fouledSide = 255;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        if (const game::DemoPlayer* a = game::demoCastActor(slot); a != nullptr && a->st.playerId == fouledId)
            fouledSide = a->st.side;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::DemoPlayer* a = game::demoCastActor(slot);
        if (a == nullptr || a->st.active == 0 || a->st.action == 255)
            continue;
        const std::uint8_t act = a->st.action;
        if (act == 50 || act == 70 || act == 72 || act == 78 || act == 79 || act == 225)
            continue;
        if (!d->sceneWantsPlayer(a))
            continue;
        a->setAction(a->st.side == fouledSide ? 50 : 72, 0);
        a->postSyncEvent(3);
    }
}

}  // namespace

void demoRefereeIncident::step(demoManager* d)
{
    std::uint8_t& sub = d->phaseWork[0];
    if (sub == 0 && !chosen)
        resetAndChoose();
    const auto next = [&](std::uint8_t s) {
        sub = s;
        d->phaseWork[1] = 0;
        boundWait = 0;
        holdCounter = 0;
    };
    const std::uint32_t rate = fps();
    const auto waitedTooLong = [&](const char* what) {
        if (++boundWait <= kMaxWaitSeconds * rate)
            return false;
        std::fprintf(stderr, "referee incident: %s after %u s; going on\n", what,
                     static_cast<unsigned>(kMaxWaitSeconds));
        return true;
    };
    switch (sub) {
    case 0: {
        if (incidentType == 0) {
            gameFadeStart(2, d, 0.5f);
            next(3);
            return;
        }
        if ((flags & demoIncidentFlag::kExtraNotice) != 0 && (flags & (kCameraA | kCameraB)) == 0 &&
            demoIncidentExtraNoticeAllowed() && gameRandomPercent(5))
            sendDown(this, 0x6040009);
        stoppageActions(d);
        {
            sysActorMessage ready;
            ready.param = 1;
            sendDown(this, 0x6040004, &ready);
            if (ready.param == 0 && !waitedTooLong("the scene's motions were not ready")) {
                if ((flags & demoIncidentFlag::kFadeAtOnce) != 0)
                    gameFadeStart(2, d, 0.5f);
                return;
            }
        }
        if (const game::DemoPlayer* f = game::demoFocusPlayer())
            demoSkipMaskSet(f->st.slot);
        if (!demoIncidentPresentationHeld() && demoSkipPressed() != 0) {
            gameFadeStart(d->fadeKind != 0 ? d->fadeKind : 1, d, 0.5f);
            next(3);
            return;
        }
        if ((flags & demoIncidentFlag::kWaitBeforeFade) == 0) {
            gameFadeStart(2, d, 0.5f);
        } else if ((flags & demoIncidentFlag::kFadeAtOnce) == 0) {
            if (++holdCounter < 6 * rate)
                return;
        }
        waitCounter = 0;
        if (game::Manager* m = match(); m != nullptr && m->ball != nullptr)
            m->ball->placeAt(m->ball->pos[0], m->ball->pos[2]);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (game::Manager* m = match(); m != nullptr)
                if (game::Player* p = m->getPlayerRef(slot))
                    plAiSetBehaviour(p, 55);
        if ((wordF() & (kF800 | kF1000)) != 0)
            advantageByte() = 0;
        {
            float x = 0.0f, z = 0.0f;
            gameGetRestartPosition(&x, &z);
            const game::Player* f = game::demoFocusPlayer();
            // The far half from the focus player's side: the half he defends
            // lies against his direction of attack.
            otherHalf = f != nullptr && x * static_cast<float>(f->st.attackDir) > 0.0f ? 1 : 0;
        }
        if ((wordF() & (kF2000 | kF4000 | kF8000 | kF10000)) == 0 && incidentType != 9)
            flags |= demoIncidentFlag::kStepOneDone;
        next(1);
        return;
    }
    case 1: {
        if (demoIncidentCancelled()) {
            if (game::Manager* mm = match(); mm != nullptr && mm->referees != nullptr)
                mm->referees->incidentState = 1;
            incidentType = 0;
        }
        if (incidentType == 0) {
            next(4);
            return;
        }
        showing = 1;
        demoOwnerNotice(1);
        for (std::uint32_t slot = 0; slot <= 22; ++slot) {
            game::DemoPlayer* a = game::demoCastActor(slot);
            if (a == nullptr || a->anime == nullptr || (slot != 0 && a->st.active == 0))
                continue;
            if (a->anime->f.ready != 0 && a->anime->player != nullptr)
                a->anime->player->resetTrack();
            a->anime->f.blend = 0.001f;
            a->anime->f.blendMode = 0;
        }
        sendDown(this, 0x6040002);
        if ((flags & demoIncidentFlag::kShortened) != 0)
            for (std::uint32_t i = 0; i < skipFrames; ++i)
                gamePlayersRestartReset();
        next(2);
        return;
    }
    case 2: {
        if (gameFadeIsBusy() && !waitedTooLong("the fade into the scene did not end"))
            return;
        demoSceneQuery q;
        sendDown(this, demoSceneQuery::kCode, &q);
        std::int32_t t = static_cast<std::int32_t>(static_cast<float>(rate) * q.duration);
        if ((flags & demoIncidentFlag::kShortened) != 0)
            t -= skipFrames;
        flags |= demoIncidentFlag::kStepOneDone;
        if (advantageByte() != 0 && (flags & demoIncidentFlag::kNoticeWanted) != 0)
            advantageByte() = 0;
        if (demoSkipPressed() != 0)
            waitCounter = static_cast<std::int32_t>(static_cast<float>(rate) * static_cast<float>(t) + 1.0f);
        if (waitCounter == 0) {
            gameFadeSetParam(0.5f);
        } else if (waitCounter > t) {
            gameFadeStart(d->fadeKind != 0 ? d->fadeKind : 1, d, 0.5f);
            sub = 3;
            d->phaseWork[1] = 0;
            boundWait = 0;
        } else if ((wordF() & kF800) == 0 && (flags & demoIncidentFlag::kNoticeWanted) != 0 &&
                   (flags & demoIncidentFlag::kNoticeSent) == 0) {
            if (++noticeCounter >= rate / 2) {
                flags |= demoIncidentFlag::kNoticeSent;
                noticeCounter = 0;
                postNotice26(1);
            }
        }
        ++waitCounter;
        stoppageActions(d);
        return;
    }
    case 3:
        if (gameFadeIsBusy() && !waitedTooLong("the fade out of the scene did not end"))
            return;
        restore(d);
        next(4);
        return;
    default:
        sysActor::killChildren(this);
        postNotice25(1);
        clearBlock();
        pattern = static_cast<std::uint8_t>(sysRandomNext() % 3);
        chosen = false;
        showing = 0;
        d->kindFinished = 1;
        return;
    }
}

void demoRefereeIncident::restore(demoManager* d)
{
    if (showing == 0)
        return;
    showing = 0;
    if (d->modeByte != 1 && d->savedViewType != -1)
        demoViewRestore();
    demoOwnerNotice(0);
    postNotice26(0);
    sendDown(this, 0x6040003);
    if (game::DemoPlayer* r = game::demoCastActor(0)) {
        r->setAction(224, 0);
        if (r->anime != nullptr)
            r->anime->stopPlayer();
    }
    // Everyone on the pitch gets his place at the coming restart and
    // stands; those the scene still holds are handed to the restart code's
    // walk, which takes them to that place.
    const std::uint8_t side = game::demoIncidentRestartSide();
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::DemoPlayer* a = game::demoCastActor(slot);
        if (a == nullptr || a->st.active == 0 || a->st.action == 255)
            continue;
        game::demoActorRestartSpot(a, side);
        if (a->anime != nullptr) {
            const bool early = a->anime->f.motionId < 2230;
            a->anime->startMotionAt(447, 0.0f, a->anime->f.mirror != 0, early ? 3.0f : 1.0f, early ? 2 : 0);
            a->anime->f.blend = 0.001f;
            a->anime->f.blendMode = 0;
        }
        a->demo.sceneKind = 0;
        const std::uint8_t act = a->st.action;
        if (act == 50 || act == 72 || act == 225)
            a->setAction(253, 0);
    }
}

// ------------------------------------------------------------ the camera switch

namespace {

class demoRefereeCameraSwitch : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m == nullptr)
            return true;
        game::Manager* mm = match();
        gameCameraManager* cam = mm != nullptr ? mm->camera : nullptr;
        switch (m->code) {
        case 0x6040002:
        case 0x6040009:
            if (cam != nullptr && cam->getMode() != 12) {
                gameCameraViewResetForMatch();
                cam->setMode(12);
            }
            break;
        case 0x6040003:
            if (cam != nullptr) {
                gameCameraViewResetForMatch();
                if (cam->getMode() != 1)
                    cam->setMode(1);
            }
            break;
        default: break;
        }
        return true;
    }
};

}  // namespace

sysActor* demoRefereeCameraSwitchCreate(sysActor* owner)
{
    auto* s = new demoRefereeCameraSwitch();
    if (owner != nullptr)
        sysActor::attachTo(owner, s);
    return s;
}

demoRefereeIncident* demoRefereeIncidentOf(const demoManager* m)
{
    return m != nullptr ? dynamic_cast<demoRefereeIncident*>(m->kind1Player) : nullptr;
}

// ------------------------------------------------------------ the demo manager's entries

sysActor* demoRefereeIncidentCreate() { return new demoRefereeIncident(); }

snapshotBase* demoRefereeIncidentSnapshot(sysActor* a) { return dynamic_cast<demoRefereeIncident*>(a); }

// The query the demo manager asks when the queue ends after kind 1: the
// incident type its controller chose (0: no scene was shown, so the cursors
// stay as they are).
std::uint8_t demoKind1Answer(demoManager* m)
{
    const demoRefereeIncident* c = demoRefereeIncidentOf(m);
    if (c == nullptr)
        return 0;
    demoSceneQuery q;
    c->exportTo(&q);
    return q.incidentType();
}

bool demoSceneSideTest() { return sideTest(); }

namespace game {

// The referee's two incident actors are the foul record's offender (the
// first: the booked or penalised player the scene is about) and the
// player he fouled (the second), while the match is stopped for that foul:
// the record keeps its last foul's players long after it, and a goal or a
// ball out of play is no incident of theirs.
std::uint8_t demoRefereeIncidentId(int which)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->referees == nullptr ||
        m->state.status.byte(MatchStatus::kStoppageReason) != kStoppageFoul)
        return gameNoneId;
    return m->referees->foulRecord.bytes[which == 0 ? refrec::kOffenderId : refrec::kVictimId];
}

}  // namespace game
