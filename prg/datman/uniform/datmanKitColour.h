#pragma once
// Kit colours and clash avoidance: a Lab-like colour space, a perceptual
// difference that weighs hue, a 0-100 contrast scale, the 77-colour palette
// with its 21 contrast buckets, and the decisions built on them (which kit
// parts both teams wear, a third outfit that stands apart from both, and the
// adjustment of a clashing colour pair to palette colours).
#include <cstdint>

struct kitRgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct kitLab {
    double L = 0.0, a = 0.0, b = 0.0;
};

// Parts of a kit and of an outfit.
enum : int { kKitShirtMain = 0, kKitShirtSecond = 1, kKitShorts = 2, kKitSocks = 3 };

// One kit: shirt main, shirt second, shorts, socks.
struct kitColours {
    kitRgb parts[4];
};

// Two kits (0 home, 1 away) and the flag of a set whose parts may not be
// mixed.
struct kitColourBlock {
    kitColours kits[2];
    std::uint8_t noMix = 0;
};

// Which kit each part comes from: c0 the shirt (both colours), c1 the
// shorts, c2 the socks; each 0 or 1.
struct kitChoice {
    std::uint8_t parts[3] = {0, 0, 0};
};

struct kitChoicePair {
    kitChoice team[2];
};

struct kitOutfit {
    kitLab parts[4];
};

// Both kits of a block in Lab.
struct kitLabTable {
    kitLab kits[2][4];
};

constexpr int kKitPaletteSize = 77;
constexpr int kKitBucketCount = 21;

// Palette colour i; black outside 0 to 76.
kitRgb kitPaletteColour(int index);

// All four colours of the kit := c.
void kitSetColours(kitColours* kit, kitRgb c);
// 8-bit channels of a 5:5:5 colour word.
kitRgb kitRgbFrom555(std::uint32_t word);

kitLab kitRgbToLab(kitRgb c);
// Euclidean distance; without `raw` the mapped contrast 0 to 100.
double kitLabDistance(const kitLab& x, const kitLab& y, bool raw);
// Distance d mapped to 0-100: 0 up to 30, 100 from 100, linear between.
double kitMapContrast(double d);
double kitRgbContrast(kitRgb x, kitRgb y);
double kitColourDifference(const kitLab& x, const kitLab& y);
double kitOutfitDifference(const kitOutfit& p, const kitOutfit& q);
double kitOutfitContrast(const kitOutfit& candidate, const kitOutfit& outfit);

kitLabTable kitLabTableOf(const kitColourBlock& block);
kitOutfit kitOutfitOf(const kitLabTable& table, const kitChoice& choice);
double kitChoiceScore(const kitChoicePair& pair, const kitLabTable tables[2]);
// Searches the choice pair for both teams' kit sets (below); answers the
// best score and leaves the kept pair in *pair. With `fixedFirst` the first
// team's triple stays as given.
double kitChooseParts(const kitColourBlock sets[2], kitChoicePair* pair, bool fixedFirst);
// kitChooseParts with the fixed-first flag once per side: side 0's triple
// fixed to choose side 1's, then side 1's fixed to choose side 0's.
void kitChooseBothSides(const kitColourBlock sets[2], const kitChoicePair& current, kitChoicePair* next);
// Index 0-3 of the candidate (5:5:5 words) that stands apart best from both
// teams' outfits; 0 when none qualifies.
int kitChooseThird(const kitColourBlock blocks[2], const kitChoicePair& choices,
                   const std::uint32_t candidates[4]);

// Key (palette index) of the bucket of the nearest palette colour.
int kitNearestKey(kitRgb c);
int kitContrastKey(int key);
// Adjusts one or both keys so that their palette colours stand apart. Keys
// outside the palette are left alone.
void kitResolveClash(int* a, int* b);
// The two palette colours after resolving the clash of their nearest keys.
void kitClashColours(kitRgb x, kitRgb y, kitRgb* outX, kitRgb* outY);
