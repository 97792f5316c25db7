#pragma once
// The match ball choice: ball keys 0 to 11 are the built-in balls, key 12
// the random ball. The pages' selector offers the short list (keys 0..10
// and 12); the long list holds every key 0..12.
#include <cstdint>

class mnPullDown;
class mnNode;
class mnTextNode;

constexpr std::uint8_t kMnBallRandom = 12;
constexpr std::uint32_t kMnBallShortCount = 12;
constexpr std::uint32_t kMnBallLongCount = 13;
// The menu text naming the random ball.
constexpr std::uint32_t kMnBallRandomText = 0x006C003Au;

struct mnBallEntry {
    std::uint8_t key;
    std::uint8_t animBase;
};
const mnBallEntry* mnBallShortList();
const mnBallEntry* mnBallLongList();

// The name of a key (a key of neither list counts as key 0); the built-in
// names go through one shared 128-byte buffer.
const char* ballName(std::uint8_t key);
// The twelve names of the short list into the pull-down, which is
// remembered for the counter.
void fillBallList(mnPullDown* pullDown);
// Makes the key's entry current (a key the list lacks selects key 0).
void selectBall(bool longList, mnPullDown* pullDown, std::uint8_t key);
// The key of the current entry; with resolveRandom the random entry
// becomes one of keys 0..10 (short list entry random % 11).
std::uint8_t chosenBall(mnPullDown* pullDown, bool resolveRandom);
// The same from an entry index and a random value, for callers without a
// pull-down.
std::uint8_t mnBallKeyOfEntry(std::int32_t index, bool resolveRandom, std::uint32_t random);
// Plays animation (base of entry index) + 7 on the node and writes
// "n / total" of the remembered pull-down into the text node.
void showBallCounter(mnNode* node, std::int32_t index, mnTextNode* text);
// The remembered pull-down (null none); the pull-down's owner clears it
// before deleting it.
mnPullDown* mnBallPullDown();
void mnBallForgetPullDown(mnPullDown* pullDown);

// The ball of the current match (key 0..12; 0 without a match).
std::uint8_t mnBallMatchKey();
