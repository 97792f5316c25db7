#pragma once
// The data of one player, or of two side by side, while the user browses
// the squad: a radar chart of six ratings, a plate with the basic data and
// lists of labelled values over pages turned with two buttons. In the
// second column values that differ from the first carry an arrow.
//
// Groups: the radar (entry 18, or 22 for variant 1), the plate (entry 10,
// or 14 for plate kind 2), the short list of 11 rows (105, or 110 for
// variant 1) and the long list of 24 rows (115). The radar's children 0 to
// 6 are its centre and the six axis ends, 7 to 12 the labels; the plate's
// children 0 and 1 are the columns (0..11 the marks, 12 the side, 13 the
// height, 14 the weight, 15 the foot); a list's first child holds the
// rows, each with the label, the two columns' values and the second
// column's arrow.
#include <cstdint>
#include <string>

#include "prg/formation/formWindow.h"

class mnPrimUnit;

struct formParamValue {
    std::uint8_t kind = 13;
    std::uint8_t value = 0;
    std::int16_t difference = 0;
};

// The labels of a page type's list rows (none for the plate and radar
// pages); `count` receives their number.
const std::uint32_t* formParamLabels(std::int32_t pageType, std::int32_t* count);
// The value lists of a value type for a column: `entry` the 48-byte member
// entry (or none), `second` its 14-byte record, `other*` the other
// column's (for the differences).
void formParamValues(std::int32_t valueType, const std::uint8_t* entry, const std::uint8_t* second,
                     const std::uint8_t* otherEntry, const std::uint8_t* otherSecond, formParamValue out[25]);
// How a value shows: its text and colour (an empty text shows nothing).
std::string formParamText(const formParamValue& v, std::uint8_t rgba[4]);
// The radar point of rating v on the axis from `centre` to `end`: the
// chart grows with the square of the rating.
void formRadarTarget(const float centre[2], const float end[2], std::int32_t rating, float out[2]);
// The side value 0..3 the parameter window shows for a member entry.
std::int32_t datmanPlayerSide(const std::uint8_t* entry);
// A radar rating (0..100) of a member entry, categories 0..5; 70 for
// others.
float datmanRadarRating(const std::uint8_t* entry, std::int32_t category);

class formParam : public mnWindow {
public:
    static constexpr std::int32_t kValues = 25;

    formParam() = default;
    ~formParam() override;

    bool setup(std::uint8_t variant, std::uint8_t flags);
    void setPlayer(std::int32_t column, const std::uint8_t* entry, const std::uint8_t* second);
    void setSecond(const std::uint8_t* entry, const std::uint8_t* second);
    void enableSecond();
    void clearSecond();
    std::int32_t input(std::uint32_t keys);
    void release();

    bool handleMessage(sysActorMessage* message) override;
    bool message(std::int32_t code);
    std::int32_t pollResult() override { return result; }
    bool canEndStep() override;

    // The groups the page type shows: radar, plate kind (0 none, 1, 2),
    // short list, long list.
    void groupsOf(std::int32_t pageType, bool* radar, std::int32_t* plate, bool* shortList, bool* longList) const;
    void buildGroups();
    void refreshColumn(std::int32_t column);
    void moveRadar();

    std::uint8_t active = 0;
    std::uint8_t page = 0, pageCount = 0, pageType = 0;
    std::uint8_t flags = 0, variant = 0;
    std::int32_t result = kFormOpen;
    const std::uint8_t* entries[2] = {nullptr, nullptr};
    const std::uint8_t* seconds[2] = {nullptr, nullptr};
    std::uint8_t twoPlayer = 0;
    std::uint8_t pages[8] = {};
    float radarDrawn[2][6][2] = {};
    float radarTarget[2][6][2] = {};
    std::int32_t ratings[2][6] = {};
    std::uint8_t radarShown = 0;
    std::uint8_t radarSnapped = 0;
    mnWindowContainer* radar = nullptr;
    mnWindowContainer* plate = nullptr;
    mnWindowContainer* shortList = nullptr;
    mnWindowContainer* longList = nullptr;
    std::int32_t plateKind = 0;
    mnPrimUnit* radarLines[2][6] = {};
    // The lists of the current page per column: the page's value type,
    // value type 0, and the long list's.
    formParamValue values[2][3][kValues];
    // What the rows and the plate show now, for reading back.
    std::string rowText[2][24];
    std::int32_t rowArrow[24] = {};
    std::string plateText[2][4];
    std::uint8_t marks[2][12] = {};
    std::int32_t refreshes[2] = {0, 0};
};

formParam* formParamCreate(std::uint8_t variant, std::uint8_t flags);
