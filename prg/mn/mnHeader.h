#pragma once
// The menu header: the title bar at the top of the menu screens, showing
// the chain of titles of the open screens (up to eight levels). Every push
// records how to undo itself on a stack, and a pop undoes the newest push,
// so the bar mirrors the stack of open screens, its visibility included.
// When the chain is too long for the bar the middle levels collapse to
// stubs and only the first and the last titles show their text.
//
// Undo command (16 bits): low byte a level number; 0x100 the level's
// animation, 0x200 show the bar, 0x400 hide the bar.
// Animations: on the bar 0 show, 3 hide; on a level 5 appear, 6 disappear,
// 9 full title, 10 collapsed stub.
#include <cstdint>
#include <deque>

class mnNode;
class mnTextNode;
class mnWindow;

class mnHeader {
public:
    static constexpr std::int32_t kLevels = 8;

    mnHeader();
    ~mnHeader();
    mnHeader(const mnHeader&) = delete;
    mnHeader& operator=(const mnHeader&) = delete;

    // False when eight levels are shown.
    bool pushTitle(const char* text);
    // The text of an id; -1 hides the bar instead (always true).
    bool pushTitleId(std::int32_t textId);
    // False when there is nothing to undo.
    bool popCommand();
    // The undo-counted hide of a window that shows no title.
    void hide(mnWindow* window);
    void relayout();

    // The title text of a level (0-7), or null.
    mnTextNode* titleText(std::int32_t level) const;

    mnNode* root = nullptr;
    mnNode* levels[kLevels - 1] = {};
    float levelX[kLevels - 1] = {};
    std::deque<std::uint16_t> undo;
    std::int32_t depth = 0;
    float widthLimit = 0.0f;
    float levelPitch = 0.0f;
    std::uint8_t shown = 0;

private:
    void pushHide();
    void placeLevel(std::int32_t level, float x, std::uint32_t anim);
};

// The header, made on first use (null when it cannot be made).
mnHeader* mnHeaderGet();
mnHeader* mnHeaderPeek();
// At the menu system's stop.
void mnHeaderDelete();
