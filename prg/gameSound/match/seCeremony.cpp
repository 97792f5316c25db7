// The entrance and ending ceremony music managers.
#include "prg/gameSound/match/seCeremony.h"

#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/sndMatchMessages.h"

namespace {

// Plays ceremony music on stream slot 6 through two nested state machines: update follows the
// on/off switch held in active, and sequenceStep walks a constant table of pieces. handleMessage
// just stores the latest programme, step and switch, so a message is heard at the next update.
// Entrance and ending share this code; the ending flag picks the tables, the ceremony values
// listened to and the way a key is formed. Switching off fades the slot and clears everything, so
// another run needs a new step message before it can choose a list.
seCeremonyManager* gEnter = nullptr;

constexpr std::uint8_t kLast = 255;

// Entrance lists (the file key of each piece).
const seCeremonyItem kEnterFlag[] = {{0, kLast, 0, 0x1000014, 0}};
const seCeremonyItem kEnterKind[] = {{0, kLast, 0, 0x1000015, 0}};
// The random count of 10 spreads the key over 0x1000007 to 0x1000010.
const seCeremonyItem kEnterAny[] = {{0, kLast, 0, 0x1000007, 10}};
// Step 1 is past the first piece's end and its stop flag is set, so it fades there; the second
// waits for step 2 and a free slot.
const seCeremonyItem kEnter1[] = {{0, 0, 1, 0x1000011, 0}, {2, kLast, 0, 0x1000012, 0}};
const seCeremonyItem kEnter2Cup[] = {{0, kLast, 0, 0x1000016, 0}};
// With no stop flag the first piece is not faded: the second is due from step 1 but starts only
// once slot 6 is free.
const seCeremonyItem kEnter3[] = {{0, 0, 0, 0x1000017, 0}, {1, kLast, 0, 0x1000013, 0}};
const seCeremonyItem kEnter4[] = {{0, kLast, 0, 0x1000018, 0}};

// Ending lists (the piece kind in the key's place).
const seCeremonyItem kEnd0[] = {{3, kLast, 0, 0, 0}};
const seCeremonyItem kEnd1[] = {{4, kLast, 0, 0, 0}};
const seCeremonyItem kEnd2[] = {{4, 12, 1, 0, 0}, {13, kLast, 0, 1, 0}};
const seCeremonyItem kEnd4[] = {{1, kLast, 0, 0, 0}};

std::int32_t orZero(std::int32_t v) { return v < 0 ? 0 : v; }

}  // namespace

seCeremonyManager::seCeremonyManager(bool isEnding) : ending(isEnding)
{
    if (!ending)
        gEnter = this;
    start();
}

seCeremonyManager::~seCeremonyManager()
{
    // A later entrance manager may have taken the pointer over, so an older one must not clear it.
    if (gEnter == this)
        gEnter = nullptr;
}

seCeremonyManager* seEnterManagerGet() { return gEnter; }

void seCeremonyManager::clear()
{
    runState = 0;
    active = 0;
    itemState = 0;
    list = nullptr;
    listCount = 0;
    index = 0;
    // Programme 255 matches no list and step 255 holds every piece back, so nothing starts until a
    // step message arrives.
    value = programme = 255;
    step = 255;
    situation = 0;
}

void seCeremonyManager::start() { clear(); }

bool seCeremonyManager::canEnd()
{
    if (gEnter == this)
        gEnter = nullptr;
    return true;
}

const seCeremonyItem* seCeremonyManager::entranceList(std::uint32_t p, std::int32_t* count)
{
    const std::int32_t kind = orZero(sndMatchIn().competitionKind());
    const std::int32_t flag = orZero(sndMatchIn().competitionFlag());
    *count = 1;
    switch (p) {
    case 0:
        // The flag outranks the kind: with both set, kEnterFlag is chosen.
        if (flag != 0)
            return kEnterFlag;
        if (kind != 0)
            return kEnterKind;
        return kEnterAny;
    case 1:
        *count = 2;
        return kEnter1;
    case 2:
        return kind == 2 ? kEnter2Cup : kEnterAny;
    case 3:
        *count = 2;
        return kEnter3;
    case 4:
        return kEnter4;
    default:
        *count = 0;
        return nullptr;
    }
}

const seCeremonyItem* seCeremonyManager::endingList(std::uint32_t p, std::int32_t* count)
{
    *count = 1;
    switch (p) {
    case 0:
    case 3:
    case 5:
        return kEnd0;
    case 1:
        return kEnd1;
    case 2:
        *count = 2;
        return kEnd2;
    case 4:
        return kEnd4;
    default:
        *count = 0;
        return nullptr;
    }
}

std::uint32_t seCeremonyManager::endingKey(std::uint8_t kind, std::uint32_t p)
{
    if (kind == 0)
        return p == 1 || p == 2 ? 0x1000004 : p == 3 ? 0x1000003 : 0x1000006;
    // Zero tells sequenceStep to start nothing, yet the item still advances.
    return p == 2 ? 0x1000005 : 0;
}

bool seCeremonyManager::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    if (message->code == kSndMsgCutSceneStep) {
        const auto* m = static_cast<const demoStepMessage*>(message);
        value = m->value;
        programme = m->programme;
        step = static_cast<std::uint8_t>(m->step);
        if (ending)
            situation = m->situation;
    } else if (message->code == kSndMsgCeremony) {
        const auto* m = static_cast<const demoCeremonySwitch*>(message);
        const bool mine = ending ? m->ceremony == 1 : (m->ceremony == 0 || m->ceremony == 6);
        if (mine)
            active = m->flag != 0 ? 1 : 0;
    }
    return true;
}

void seCeremonyManager::update()
{
    if (runState == 0) {
        if (active != 0)
            runState = 1;
        return;
    }
    if (active != 0) {
        sequenceStep();
        return;
    }
    sndMatchOut().streamFadeOut(6, 3000);
    clear();
}

void seCeremonyManager::sequenceStep()
{
    const sndMatchOutput& out = sndMatchOut();
    switch (itemState) {
    case 0:
        // The list stays fixed until clear, whereas an ending key uses the programme current when
        // its piece starts. An unknown programme leaves state 0, so the choice is tried again at
        // the next update.
        list = ending ? endingList(programme, &listCount) : entranceList(programme, &listCount);
        index = 0;
        if (list != nullptr)
            itemState = 1;
        break;
    case 1: {
        if (index >= listCount) {
            itemState = 255;
            break;
        }
        const seCeremonyItem& it = list[index];
        if (out.streamSlotBusy(6) || step == 255 || step < it.start)
            break;
        std::uint32_t key = it.key;
        if (ending)
            key = endingKey(static_cast<std::uint8_t>(it.key), programme);
        else if (it.randomCount != 0)
            key += sndMatchRandom() % it.randomCount;
        if (key != 0)
            out.streamStartKey(0, 6, key, 0);
        // A last piece skips state 2, so no step value can fade it; the switch going off still
        // does.
        itemState = it.end == kLast ? 255 : 2;
        break;
    }
    case 2: {
        const seCeremonyItem& it = list[index];
        if (step == 255 || step <= it.end)
            break;
        if (it.stop != 0)
            out.streamFadeOut(6, 3000);
        ++index;
        itemState = 1;
        break;
    }
    default:
        break;
    }
}
