#pragma once
// A player's abilities: the packed ability words of the player record
// (record bytes 72 to 107) with the fields derived from the record, what
// positions the player can play and how well, the rating formulas the
// line-up weighs, the foot factor, the match reductions, the composite
// values and the default block and appearance record.
//
// Packed words (byte n of the block is "ability byte n"):
//   0 bit 0        strong foot
//   1 bits 4-7     registered position type (0 to 12)
//   2 to 27        26 ability bytes: bits 0-6 the stored value s (0-99),
//                  bit 7 a position aptitude flag (bytes 2-13) or a skill
//                  flag (bytes 14-27)
//   28-31          W7: bits 3-5 weak-foot Y, 8-10 condition class,
//                  11-13 weak-foot X, 14-15 side mode, 16 and 18-23 skills
//   32-35          W8: bits 8-10 a 3-bit value, 13 and 26 skills
// The functions are stateless: they read or change a block the caller owns.
#include <cstdint>

constexpr int kDatmanAbilityWords = 36;       // bytes of packed words
constexpr int kDatmanAppearanceSize = 60;     // record bytes 108 to 167
constexpr int kDatmanPositionTypes = 13;
constexpr int kDatmanRatingCount = 25;

struct datmanAbilityBlock {
    std::uint8_t bytes[kDatmanAbilityWords];
    std::uint8_t id163Flag;
    std::uint8_t codeByte;     // low 8 bits of the appearance's 9-bit code
    std::uint8_t unset0[2];
    std::uint8_t stature;      // S
    std::uint8_t build;
    std::uint8_t unset1;
    std::uint8_t codeGroup;
    std::uint8_t lowCodeFlag;  // 9-bit code <= 30
    std::uint8_t code26Flag;   // 9-bit code == 26
};

// Field readers of a block (n: ability byte 2 to 27).
inline int datmanAbilityStored(const datmanAbilityBlock* b, int n) { return b->bytes[n] & 0x7F; }
inline int datmanAbilityValue(const datmanAbilityBlock* b, int n) { return (b->bytes[n] & 0x7F) + 1; }
inline int datmanAbilityFlag(const datmanAbilityBlock* b, int n) { return b->bytes[n] >> 7; }
int datmanStrongFoot(const datmanAbilityBlock* b);
int datmanRegisteredType(const datmanAbilityBlock* b);
std::uint32_t datmanAbilityW7(const datmanAbilityBlock* b);
std::uint32_t datmanAbilityW8(const datmanAbilityBlock* b);
int datmanConditionClass(const datmanAbilityBlock* b);
int datmanSideMode(const datmanAbilityBlock* b);

// Position aptitude.
int datmanPlayerCanPlay(const datmanAbilityBlock* b, int type);
int datmanAptitudeCount(const datmanAbilityBlock* b);
int datmanPositionGrade(const datmanAbilityBlock* b, int type);
int datmanPositionFit(const datmanAbilityBlock* b, int type);
int datmanPositionFitByCode(const datmanAbilityBlock* b, int code);
int datmanFormationGrade(const datmanAbilityBlock* b, int code);
bool datmanSideFits(int side, const datmanAbilityBlock* b);
bool datmanCanPlaySide(const datmanAbilityBlock* b);
int datmanSidePreference(const datmanAbilityBlock* b);

// Ratings.
int datmanFootFactor(const datmanAbilityBlock* b, int code, int rating);
// Score of formula k; adds its weight to *weightTotal (when given). An index
// outside 0 to 24 answers 0 and adds nothing.
int datmanRate(const datmanAbilityBlock* b, int* weightTotal, int k);
// The weight of formula k (0 outside 0 to 24).
int datmanRateWeight(int k);
float datmanAbilityComposite(const datmanAbilityBlock* b, int kind);
// (v - f) * 100 / (100 - f) when v > f, else 0; a floor of 100 or more
// answers 0.
int datmanScaleAbove(int v, int floor);

// Building and defaults. `source` points at record byte 72 (96 bytes).
void datmanBuildAbilityBlock(datmanAbilityBlock* dst, const std::uint8_t* source, std::uint32_t id);
void datmanDefaultAbilityBlock(datmanAbilityBlock* b);
// The second initialiser: the 36 bytes of packed words only.
void datmanDefaultAbilityWords(std::uint8_t* words36);
void datmanDefaultAppearance(std::uint8_t* record60);
void datmanSetId163Flag(datmanAbilityBlock* b, std::uint32_t id);

// Match reductions.
void datmanApplyAbilityPasses(datmanAbilityBlock* b, int condition, int impairLevel, bool fixed,
                              bool ability26, bool top);
void datmanSetTopAbilities(datmanAbilityBlock* b);
int datmanWeakFootY(const datmanAbilityBlock* b, int side);
int datmanWeakFootX(const datmanAbilityBlock* b, int side);
