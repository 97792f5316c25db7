// The match ball choice helpers.
#include "prg/mnUtility/mnBallChoice.h"

#include <cstdio>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Position and key agree only for entries 0 to 10. Entry 11 holds key 12, so a row number has to
// go through this table before it is used as a key.
constexpr mnBallEntry kShort[kMnBallShortCount] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},  {5, 5},
                                                   {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {12, 12}};
constexpr mnBallEntry kLong[kMnBallLongCount] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},   {4, 4},   {5, 5},  {6, 6},
                                                 {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}};

// The built-in balls' names.
constexpr const char* kNames[12] = {"Standard",  "Classic",   "Sprint",   "Comet",     "Horizon", "Tidal",
                                    "Ember",     "Glacier",   "Meridian", "Zephyr",    "Aurora",  "Keystone"};

char gName[128];
mnPullDown* gPullDown = nullptr;

std::int32_t indexOf(const mnBallEntry* list, std::uint32_t n, std::uint8_t key)
{
    for (std::uint32_t i = 0; i < n; ++i)
        if (list[i].key == key)
            return std::int32_t(i);
    return -1;
}

}  // namespace

const mnBallEntry* mnBallShortList() { return kShort; }
const mnBallEntry* mnBallLongList() { return kLong; }

const char* ballName(std::uint8_t key)
{
    // An unknown key becomes 0, which keeps the index into kNames in range. Key 12 is in the long
    // list and passes this test, but kNames ends at 11, so it has to return before the lookup.
    if (indexOf(kLong, kMnBallLongCount, key) < 0)
        key = 0;
    if (key == kMnBallRandom)
        return mnStrGet(kMnBallRandomText);
    std::snprintf(gName, sizeof gName, "%.127s", kNames[key]);
    return gName;
}

void fillBallList(mnPullDown* pullDown)
{
    const char* names[kMnBallShortCount];
    // ballName writes the built-in names into one buffer, so each is copied out before the next
    // call overwrites it. The copies are static and outlive this call.
    static char store[kMnBallShortCount][128];
    for (std::uint32_t i = 0; i < kMnBallShortCount; ++i) {
        std::snprintf(store[i], sizeof store[i], "%s", ballName(kShort[i].key));
        names[i] = store[i];
    }
    if (pullDown != nullptr)
        pullDown->setEntryStrings(names, std::int32_t(kMnBallShortCount));
    // A null argument also replaces the remembered pull-down; the counter then shows a total of 0.
    gPullDown = pullDown;
}

void selectBall(bool longList, mnPullDown* pullDown, std::uint8_t key)
{
    if (pullDown == nullptr)
        return;
    const mnBallEntry* list = longList ? kLong : kShort;
    const std::uint32_t n = longList ? kMnBallLongCount : kMnBallShortCount;
    // Key 12 is found at position 11 of the short list and 12 of the long one. Key 11 with the
    // short list gives -1 and falls back to the position of key 0.
    std::int32_t i = indexOf(list, n, key);
    if (i < 0)
        i = indexOf(list, n, 0);
    pullDown->setCurrent(i);
}

std::uint8_t mnBallKeyOfEntry(std::int32_t index, bool resolveRandom, std::uint32_t random)
{
    if (index < 0 || index >= std::int32_t(kMnBallShortCount))
        index = 0;
    // The remainder is 0 to 10, so the random entry never picks itself: a random value of 25 gives
    // entry 3, key 3.
    if (resolveRandom && index == 11)
        return kShort[random % 11].key;
    return kShort[index].key;
}

std::uint8_t chosenBall(mnPullDown* pullDown, bool resolveRandom)
{
    const std::int32_t index = pullDown != nullptr ? pullDown->cursorRow() : 0;
    const bool random = resolveRandom && index == 11;
    // A random number is drawn only when the random entry is current and has to be resolved.
    return mnBallKeyOfEntry(index, resolveRandom, random ? sysRandomNext() : 0);
}

void showBallCounter(mnNode* node, std::int32_t index, mnTextNode* text)
{
    if (index < 0 || index >= std::int32_t(kMnBallShortCount))
        return;
    // Entry 11 has base 12, so it plays animation 19.
    if (node != nullptr)
        node->setAnimeTree(kShort[index].animBase + 7u, true);
    if (text != nullptr) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d / %d", int(index + 1), int(gPullDown != nullptr ? gPullDown->entryCount : 0));
        text->str.setString(buf);
    }
}

mnPullDown* mnBallPullDown() { return gPullDown; }

void mnBallForgetPullDown(mnPullDown* pullDown)
{
    // The comparison keeps the destruction of an older pull-down from clearing a newer one.
    if (gPullDown == pullDown)
        gPullDown = nullptr;
}

std::uint8_t mnBallMatchKey()
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 0;
    const std::uint32_t k = m->ball->ballKind;
    // The range is tested on the full 32-bit value. Narrowed first, 268 would turn into 12 and
    // pass as the random ball.
    return k <= kMnBallRandom ? std::uint8_t(k) : 0;
}
