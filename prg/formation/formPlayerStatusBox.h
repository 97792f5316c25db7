#pragma once
// The small box beside the member list that tells why a player cannot be
// chosen: an icon by the player's status and a text. Entry 191, or 193 /
// 195 beside the list (second variant); the icon node plays animation
// (icon kind + 5).
#include <cstdint>
#include <string>

#include "prg/mn/mnWindow.h"

// A player's status as the box reads it: with a limit value, and a status
// other than 10 and 11, 14 once the count reached the limit, else 15 with
// the second flag set.
std::int32_t formPlayerStatusOf(std::int32_t status, std::int32_t limit, std::int32_t count, bool secondFlag);

// Icon kind and text id of a status; `shown` false when no box appears
// (an unknown status with a number value of 0).
struct formPlayerStatusLook {
    std::int32_t iconKind = 0;
    std::uint32_t textId = 0;
    bool formatted = false;  // the text takes the number value
    bool shown = true;
};
formPlayerStatusLook formPlayerStatusLookOf(std::int32_t status, std::int32_t numberValue);

// What the member screen shows when its cursor moves (modes 1 and 3).
struct formStatusRefreshInput {
    std::int32_t mode = 0;
    bool paired = false;        // the player belongs to a listed pair
    bool outOrStatus10 = false; // out of the line-up, or status 10
    std::int32_t firstCount = 0;
    bool blockFlag = false;
    std::int32_t limit = 0;
    std::int32_t secondCount = 0;
    bool secondFlag = false;
    std::int32_t status = 0;
    std::int32_t rowCount = 0;  // the row's count (mode 3)
};
// 0 nothing, 1 the status box, 2 the player box with the partner, 3 the
// player box with the row's player.
std::int32_t formStatusRefreshChoice(const formStatusRefreshInput& in);

// A text with its first "%d" replaced by the number (nothing else of the
// text is read as a format).
std::string formTextWithNumber(const char* text, std::int32_t number);

class formPlayerStatusBox {
public:
    formPlayerStatusBox() = default;
    ~formPlayerStatusBox();
    formPlayerStatusBox(const formPlayerStatusBox&) = delete;
    formPlayerStatusBox& operator=(const formPlayerStatusBox&) = delete;

    // Shows the box for a status; false when no box is shown.
    bool show(std::int32_t status, std::int32_t numberValue, bool besideList, std::uint8_t variant2,
              std::int32_t screenKind);
    void release();

    mnWindowContainer* group = nullptr;
    formPlayerStatusLook look;
    std::string text;
    std::uint8_t iconShown = 0;
};
