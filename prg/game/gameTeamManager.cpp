// Team managers: construction, the squad players and staff, the match
// messages, the team record image and the small look-ups.
#include "prg/game/gameTeamManager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

using C = gameCell;

namespace {

// The stamina factor the match settings give when no option record exists
// (the condition block's reset value).
constexpr int kDefaultStaminaFactor = 10;
// The working ability record's byte that holds the player's stamina ability.
constexpr std::uint32_t kStaminaAbility = SquadEntry::kWorkingAbility + 5;

// Every squad player starts the match with the stamina his ability and
// condition allow: counter, maximum and the cap of his recovery all take it.
void recomputeSquadStamina(TeamManager* t)
{
    const std::uint8_t* condition = datmanConditionBlock();
    const int factor = condition != nullptr ? condition[kDatmanCondStaminaFactor] : kDefaultStaminaFactor;
    for (SquadEntry& e : t->squad)
        datmanSetStamina(&e.image[SquadEntry::kPlayerRecord], e.byte(kStaminaAbility) & 0x7F, factor);
}

}  // namespace

TeamManager::TeamManager(int s)
{
    side = s;
    // The fourteen strategy bytes start at 2 and the one after them at 0.
    for (int i = 0; i < 14; ++i)
        teamSettings[i] = 2;
    teamSettings[14] = 0;
    activeMask = 0xFFFFFFFFu;
    for (int i = 0; i < kGameSquadSize; ++i) {
        order[i] = static_cast<std::uint8_t>(i);
        formationOrder[i] = static_cast<std::uint8_t>(i);
    }
    std::memcpy(previousOrder, order, sizeof order);
    previousCaptain = captain;
    requestA = requestB = -1;
    for (SquadEntry& e : squad)
        e.reset();
    // The team record answers to slot 22 (side 0) or 23 (side 1) of the
    // retry recorders for as long as the side lives.
    gameRetryRegister(this, side == 0 ? 22u : 23u);
}

TeamManager::~TeamManager() = default;

TeamManager* gameTeamCreate(Manager* manager, int side, gameTeamPlayerFactory factory)
{
    if (manager == nullptr)
        return nullptr;
    auto* t = new (std::nothrow) TeamManager(side);
    if (t == nullptr)
        return nullptr;
    if (!t->createPlayers(factory)) {
        sysActor::killTree(t, true);
        return nullptr;
    }
    // A side of a match plays by the built-in tactics record until the
    // set-up brings the team's own: a preset of 2 in the strategy bytes
    // would give it flank weights and rates of 2. The formation blocks stay
    // empty until the set-up copies the team's formations in.
    std::uint8_t defaults[kGameTeamSettingsSize];
    gameTeamSettingsInit(defaults);
    std::memcpy(t->teamSettings + kGameTeamTacticsAt, defaults + kGameTeamTacticsAt, kGameTeamTacticCount);
    sysActor::attachTo(manager, t);
    ++t->updateWait;
    t->flags |= zqNode::kUpdateHold;
    return t;
}

bool TeamManager::createPlayers(gameTeamPlayerFactory factory)
{
    const std::uint8_t s = side != 0 ? 1 : 0;
    for (int i = 0; i < kGameSquadSize; ++i) {
        TeamPlayer* p = factory != nullptr ? factory(s, static_cast<std::uint8_t>(i), &squad[i])
                                           : new (std::nothrow) TeamPlayer(s, static_cast<std::uint8_t>(i), &squad[i]);
        if (p == nullptr)
            return false;
        players[i] = p;
        playerObjects[i] = p;
        sysActor::attachTo(this, p);
        sysActor::addLink(this, p);
    }
    benchStaff = new (std::nothrow) StaffActor();
    if (benchStaff != nullptr) {
        sysActor::attachTo(this, benchStaff);
        sysActor::addLink(this, benchStaff);
    }
    headCoach = new (std::nothrow) StaffActor();
    if (headCoach == nullptr)
        return false;
    sysActor::attachTo(this, headCoach);
    sysActor::addLink(this, headCoach);
    return true;
}

void TeamManager::fillSquad(const datmanPlayerEntry* const entries[kGameSquadSize])
{
    for (int i = 0; i < kGameSquadSize; ++i)
        if (entries[i] != nullptr)
            squad[i].fill(*entries[i]);
}

bool TeamManager::handleMessage(sysActorMessage* msg)
{
    if (msg == nullptr)
        return true;
    switch (msg->code) {
    case gameMsg::kSetUp: onStop(); return true;
    case gameMsg::kFrameTick: frameWord = 0; return false;
    case gameMsg::kStartQuery:
        if (!askStart())
            static_cast<gameMsgAnswer*>(msg)->answer = 0;
        return true;
    case gameMsg::kStarted: gameTeamOnStarted(this); return true;
    case gameMsg::kApplyFormation: gameTeamApplyFormation(this); return true;
    case gameMsg::kChildEnded:
    case sysActorMessage::kLinkTargetGone: {
        auto linked = [this](const void* p) {
            return std::find(linksTo.begin(), linksTo.end(), p) != linksTo.end();
        };
        for (int i = 0; i < kGameSquadSize; ++i) {
            if (players[i] != nullptr && !linked(players[i]))
                players[i] = nullptr;
            if (playerObjects[i] != nullptr && !linked(playerObjects[i]))
                playerObjects[i] = nullptr;
        }
        if (benchStaff != nullptr && !linked(benchStaff))
            benchStaff = nullptr;
        if (headCoach != nullptr && !linked(headCoach))
            headCoach = nullptr;
        if (touchline != nullptr && !linked(touchline))
            touchline = nullptr;
        return true;
    }
    default: return true;
    }
}

void TeamManager::onStop()
{
    // The touchline player is made with the side, before the set-up reaches
    // the children, so that he loads with them.
    gameTeamCreateTouchline(this);
    sysActorMessage msg;
    msg.code = gameMsg::kSetUp;
    msg.force = 1;
    for (int p = 0; p < kGameLineUp; ++p)
        if (TeamPlayer* pl = gameTeamLineupTeamPlayerAt(this, static_cast<std::uint32_t>(p)))
            zqNode::sendMessageEx(pl, true, msg.code, &msg);
    if (benchStaff != nullptr)
        zqNode::sendMessageEx(benchStaff, true, msg.code, &msg);
    if (headCoach != nullptr)
        zqNode::sendMessageEx(headCoach, true, msg.code, &msg);
    gameTeamSnapshotOrder(this);
    // In match modes 1 to 3 the squads keep the stamina they bring; any
    // other set-up starts them fresh.
    const MatchState* s = gameMatch();
    const std::uint8_t mode = s != nullptr ? s->status.byte(0) : 0;
    if (mode < 1 || mode > 3)
        recomputeSquadStamina(this);
    // The line-up just saved takes the current formation's places: the
    // team AI's formation targets read them from the side's work record.
    gameTeamApplyPositionSettings(this);
}

bool TeamManager::endSnapshots()
{
    gameRetryUnregister(this);
    for (int i = 0; i < kGameSquadSize; ++i) {
        const std::uint32_t a = (side == 0 ? 156u : 189u) + static_cast<std::uint32_t>(i);
        const std::uint32_t b = (side == 0 ? 306u : 339u) + static_cast<std::uint32_t>(i);
        gameRetryUnregisterSlot(a);
        gameRetryUnregisterSlot(b);
    }
    gameTeamClearPointers(this);
    touchline = nullptr;
    return true;
}

// ------------------------------------------------------------ team record image

namespace {

// Where the tail keeps the named fields of a side (native offsets of the
// team record image). The other tail bytes are kept as they came.
constexpr std::uint32_t kTakers = 14340;         // 6 bytes
constexpr std::uint32_t kCaptain = 14346;
constexpr std::uint32_t kOrder = 14347;          // 32 bytes
constexpr std::uint32_t kFormationOrder = 14379; // 32 bytes
constexpr std::uint32_t kSubsPending = 14411;
constexpr std::uint32_t kSubsDone = 14412;
constexpr std::uint32_t kSubsList = 14430;       // 7 x 8 bytes
constexpr std::uint32_t kSettings = 14492;       // 372 bytes
constexpr std::uint32_t kSide = 14880;           // 32-bit values from here
constexpr std::uint32_t kActiveMask = 14884;
constexpr std::uint32_t kCounters = 14888;
constexpr std::uint32_t kAssignments = 14896;    // 3 x {index word, role and value in a word}
constexpr std::uint32_t kPrevOrder = 15024;      // 32 bytes
constexpr std::uint32_t kPrevCaptain = 15056;
constexpr std::uint32_t kCounterByte = 15057;
constexpr std::uint32_t kRequests = 15058;

const gameCellLayout& teamLayout()
{
    static const gameCellLayout rows = [] {
        gameCellLayout r;
        for (std::uint32_t k = 0; k < 32; ++k)
            gameSquadEntryLayout(&r, static_cast<std::int64_t>(448 * k) - 4, 2032 * k);
        const gameCellLayout tail = {
            {65024, 83, 14340, 1, C::B0},  {65356, 2, 14424, 2, C::H0},  {65364, 2, 14428, 1, C::B0},
            {65384, 57, 14430, 1, C::B0},  {65612, 1, 14488, 1, C::B0},  {65616, 1, 14487, 1, C::B0},
            {65620, 287, 14492, 1, C::B0}, {66768, 20, 14780, 2, C::H0}, {66848, 16, 14820, 1, C::B0},
            {66912, 3, 14836, 4, C::BE32}, {66924, 14, 14848, 1, C::B0}, {66980, 15, 14864, 1, C::B0},
            {67044, 36, 14880, 4, C::BE32}, {67188, 115, 15024, 1, C::B0},
        };
        r.insert(r.end(), tail.begin(), tail.end());
        return r;
    }();
    return rows;
}

}  // namespace

void TeamManager::save(std::uint8_t* d) const
{
    std::memset(d, 0, kSize);
    for (int k = 0; k < kGameSquadSize; ++k) {
        // Entry images keep bytes 0-7 (table pointer, retry id) zero.
        std::memcpy(d + 448 * k + 8, &squad[k].image[8], SquadEntry::kEntryBytes - 8);
    }
    std::memcpy(d + kTail, tailImage.data(), tailImage.size());
    std::memset(d + kTail, 0, 4);
    std::memcpy(d + kTakers, setPieceTakers, 6);
    d[kCaptain] = captain;
    std::memcpy(d + kOrder, order, 32);
    std::memcpy(d + kFormationOrder, formationOrder, 32);
    d[kSubsPending] = subsPending;
    d[kSubsDone] = subsDone;
    for (int i = 0; i < 7; ++i) {
        std::uint8_t* s = d + kSubsList + 8 * i;
        s[0] = subsList[i].out;
        s[1] = subsList[i].in;
        s[2] = subsList[i].minute;
        s[3] = subsList[i].position;
        std::memcpy(s + 4, subsList[i].extra, 4);
    }
    std::memcpy(d + kSettings, teamSettings, sizeof teamSettings);
    gamePutLe32(d + kSide, static_cast<std::uint32_t>(side));
    gamePutLe32(d + kActiveMask, activeMask);
    gamePutLe32(d + kCounters, counters[0]);
    gamePutLe32(d + kCounters + 4, counters[1]);
    for (int k = 0; k < 3; ++k) {
        gamePutLe32(d + kAssignments + 8 * k, setPieceAssignments[k].index);
        d[kAssignments + 8 * k + 4] = setPieceAssignments[k].role;
        d[kAssignments + 8 * k + 5] = setPieceAssignments[k].value;
    }
    std::memcpy(d + kPrevOrder, previousOrder, 32);
    d[kPrevCaptain] = previousCaptain;
    d[kCounterByte] = counterByte;
    d[kRequests] = static_cast<std::uint8_t>(requestA);
    d[kRequests + 1] = static_cast<std::uint8_t>(requestB);
}

void TeamManager::assignSaved(const std::uint8_t* d)
{
    for (int k = 0; k < kGameSquadSize; ++k)
        std::memcpy(&squad[k].image[8], d + 448 * k + 8, SquadEntry::kEntryBytes - 8);
    std::memcpy(tailImage.data(), d + kTail, tailImage.size());
    std::memcpy(setPieceTakers, d + kTakers, 6);
    captain = d[kCaptain];
    std::memcpy(order, d + kOrder, 32);
    std::memcpy(formationOrder, d + kFormationOrder, 32);
    subsPending = d[kSubsPending];
    subsDone = d[kSubsDone];
    for (int i = 0; i < 7; ++i) {
        const std::uint8_t* s = d + kSubsList + 8 * i;
        subsList[i].out = s[0];
        subsList[i].in = s[1];
        subsList[i].minute = s[2];
        subsList[i].position = s[3];
        std::memcpy(subsList[i].extra, s + 4, 4);
    }
    std::memcpy(teamSettings, d + kSettings, sizeof teamSettings);
    activeMask = gameLe32(d + kActiveMask);
    counters[0] = gameLe32(d + kCounters);
    counters[1] = gameLe32(d + kCounters + 4);
    for (int k = 0; k < 3; ++k) {
        setPieceAssignments[k].index = gameLe32(d + kAssignments + 8 * k);
        setPieceAssignments[k].role = d[kAssignments + 8 * k + 4];
        setPieceAssignments[k].value = d[kAssignments + 8 * k + 5];
    }
    std::memcpy(previousOrder, d + kPrevOrder, 32);
    previousCaptain = d[kPrevCaptain];
    counterByte = d[kCounterByte];
    requestA = static_cast<std::int8_t>(d[kRequests]);
    requestB = static_cast<std::int8_t>(d[kRequests + 1]);
    // The side stays the side this team manager was built for.
}

void TeamManager::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePackCells(teamLayout(), dst, kPackedSize, src, kSize);
}

void TeamManager::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(teamLayout(), dst, kSize, src, kPackedSize);
}

// ------------------------------------------------------------ helpers

namespace {
std::uint32_t clampIndex(std::uint32_t i) { return i >= 32 ? 0 : i; }
}  // namespace

TeamPlayer* gameTeamPlayerAt(const TeamManager* t, std::uint32_t i)
{
    return t != nullptr ? t->players[clampIndex(i)] : nullptr;
}

TeamPlayer* gameTeamPlayerObjectAt(const TeamManager* t, std::uint32_t i)
{
    return t != nullptr ? t->playerObjects[clampIndex(i)] : nullptr;
}

TeamPlayer* gameTeamLineupPlayerAt(const TeamManager* t, std::uint32_t p)
{
    if (t == nullptr)
        return nullptr;
    if (p > 10)
        p = 0;
    return t->playerObjects[clampIndex(t->order[p])];
}

TeamPlayer* gameTeamLineupTeamPlayerAt(const TeamManager* t, std::uint32_t p)
{
    if (t == nullptr)
        return nullptr;
    if (p > 10)
        p = 0;
    return t->players[clampIndex(t->order[p])];
}

TeamPlayer* gameTeamFormationPlayerAt(const TeamManager* t, std::uint32_t p)
{
    if (t == nullptr)
        return nullptr;
    return t->players[clampIndex(t->formationOrder[clampIndex(p)])];
}

void gameTeamSetPreviousCaptain(TeamManager* t, std::uint8_t value)
{
    if (t == nullptr)
        return;
    t->previousCaptain = value;
    if (MatchState* s = gameMatch())
        s->lineUpChanged = 1;
}

void gameTeamSnapshotOrder(TeamManager* t)
{
    if (t == nullptr)
        return;
    std::memcpy(t->previousOrder, t->order, 32);
    t->previousCaptain = t->captain;
}

void gameTeamSetFormationOrder(TeamManager* t, const std::uint8_t* order32)
{
    if (t != nullptr && order32 != nullptr)
        std::memcpy(t->formationOrder, order32, 32);
}

void gameTeamClearPointers(TeamManager* t)
{
    if (t == nullptr)
        return;
    for (int i = 0; i < kGameSquadSize; ++i)
        t->players[i] = t->playerObjects[i] = nullptr;
    t->benchStaff = t->headCoach = nullptr;
}

bool gameTeamIsInLineup(const TeamManager* t, std::uint8_t s)
{
    if (t == nullptr)
        return false;
    for (int p = 0; p < kGameLineUp; ++p)
        if (t->order[p] == s)
            return true;
    return false;
}

void gameTeamRecoverAll(TeamManager* t, std::int32_t breakKind)
{
    if (t == nullptr)
        return;
    for (SquadEntry& e : t->squad)
        e.recover(breakKind);
}

bool gameTeamOrderChanged(const TeamManager* t)
{
    if (t == nullptr)
        return false;
    if (t->order[0] != t->previousOrder[0] || t->captain != t->previousCaptain)
        return true;
    for (int p = 1; p < kGameLineUp; ++p) {
        bool wasOnPitch = false;
        for (int q = 0; q < kGameLineUp; ++q)
            if (t->previousOrder[q] == t->order[p])
                wasOnPitch = true;
        if (!wasOnPitch)
            return true;
    }
    return false;
}

namespace {

constexpr std::uint32_t kEntryGone = 64;     // entry byte: the player has left the match
constexpr std::uint32_t kEntryUnusable = 66; // entry byte: may not come on
constexpr std::uint32_t kEntryCards = 65;    // entry byte: cards
constexpr std::uint32_t kEntryNoSub = 67;    // entry byte: may not be substituted

int positionOf(const std::uint8_t* order, std::uint8_t s)
{
    for (int p = 0; p < kGameSquadSize; ++p)
        if (order[p] == s)
            return p;
    return -1;
}

const SquadEntry* entryOf(const TeamManager* t, std::uint8_t s)
{
    return s < kGameSquadSize ? &t->squad[s] : nullptr;
}

}  // namespace

bool gameTeamSubValid(const TeamManager* t, std::uint32_t i)
{
    if (t == nullptr || t->subsDone + i >= 7)
        return false;
    const TeamManager::SubsSlot& slot = t->subsList[t->subsDone + i];
    const std::uint8_t x = slot.out, y = slot.in;
    const SquadEntry* ex = entryOf(t, x);
    const SquadEntry* ey = entryOf(t, y);
    if (ex == nullptr || ey == nullptr)  // unset (255) or outside the squad
        return false;
    if (ex->byte(kEntryNoSub) != 0)
        return false;
    const int py = positionOf(t->order, y);
    const int px = positionOf(t->order, x);
    if (py < 0 || py > 10 || px < 11)
        return false;
    return ey->byte(kEntryUnusable) == 0 && ey->byte(kEntryCards) < 2;
}

void gameTeamDropInvalidSubs(TeamManager* t)
{
    if (t == nullptr)
        return;
    std::uint32_t i = 0;
    while (i < t->subsPending) {
        if (gameTeamSubValid(t, i)) {
            ++i;
            continue;
        }
        const std::uint32_t at = t->subsDone + i;
        if (at >= 7)
            break;
        for (std::uint32_t k = at; k < 6; ++k)
            t->subsList[k] = t->subsList[k + 1];
        t->subsList[6] = TeamManager::SubsSlot{};
        t->subsList[6].extra[0] = 0;
        --t->subsPending;
    }
}

bool gameTeamIsSelectable(const TeamManager* t, std::uint8_t a)
{
    if (t == nullptr || a >= kGameSquadSize)
        return false;
    const bool keeperGone = t->squad[t->previousOrder[0] < 32 ? t->previousOrder[0] : 0].byte(kEntryGone) != 0;
    if ((a == t->previousOrder[0] && t->squad[a].byte(kEntryGone) != 0) || a == t->order[0])
        return true;
    const std::uint8_t keeper = keeperGone ? t->previousOrder[0] : t->order[0];
    for (std::uint32_t i = 0; i < t->subsPending && t->subsDone + i < 7; ++i) {
        const TeamManager::SubsSlot& slot = t->subsList[t->subsDone + i];
        if (slot.out == a && slot.in == keeper)
            return true;
    }
    if ((gameLe16(t->squad[a].workingAbility()) & 0xF000u) != 0)
        return false;
    for (int p = 0; p < kGameLineUp; ++p)
        if (t->order[p] == a || t->previousOrder[p] == a)
            return false;
    if (t->subsPending == 0)
        return true;
    for (std::uint32_t i = 0; i < t->subsPending && t->subsDone + i < 7; ++i)
        if (t->subsList[t->subsDone + i].out == a)
            return false;
    return true;
}

}  // namespace game

namespace game {

// Counts over the eleven: a player whose entry byte 64 is set counts in the
// answer; any other who may still take part (byte 66 clear, at most one
// card, byte 26 of 2, or 0 or 1 with byte 16 set) adds to *outCount and
// counts in the answer only as the incoming player of a pending
// substitution.
std::int32_t gameTeamCountOut(const TeamManager* t, std::int32_t* outCount)
{
    if (t == nullptr)
        return 0;
    std::int32_t answer = 0;
    for (int p = 0; p < kGameLineUp; ++p) {
        const std::uint8_t s = t->order[p];
        if (s >= kGameSquadSize)
            continue;  // a damaged order entry names nobody
        const SquadEntry& e = t->squad[s];
        if (e.byte(kEntryGone) != 0) {
            ++answer;
            continue;
        }
        const std::uint8_t b26 = e.byte(26);
        const bool eligible = e.byte(kEntryUnusable) == 0 && e.byte(kEntryCards) <= 1 &&
                              (b26 == 2 || (b26 <= 1 && e.byte(SquadEntry::kAvailable) != 0));
        if (!eligible)
            continue;
        if (outCount != nullptr)
            ++*outCount;
        const std::uint32_t pending = std::min<std::uint32_t>(t->subsPending, 7);
        for (std::uint32_t i = 0; i < pending; ++i) {
            const std::uint32_t slot = t->subsDone + i;
            if (slot < 7 && t->subsList[slot].in == s) {
                ++answer;
                break;
            }
        }
    }
    return answer;
}

}  // namespace game
