#pragma once
// The loading-screen controller: the blinking loading light while a covered
// transition waits for file reads, the full loading screen before a match,
// and the demo logo; and the easy-help panel, one line of help at the foot
// of the screen that scrolls as a marquee when it is wider than the panel.
// Both tick from frame hooks of the menu root.
#include <cstdint>

#include "prg/mn/mnRoot.h"

class mnNode;
class mnTextNode;

using mnLoadingClock = std::uint32_t (*)();

class mnLoadingController;
class mnLoadingHook : public mnFrameHook {
public:
    explicit mnLoadingHook(mnLoadingController* c) : owner(c) {}
    void tick() override;
    mnLoadingController* owner;
};

class mnLoadingController {
public:
    mnLoadingController();
    ~mnLoadingController();
    void tick();
    void show(std::int32_t kind);
    void hide();
    void setAllowed(std::uint8_t v);
    void setLogoDemo(std::uint8_t v);
    // The light goes away at once.
    void removeLight();
    void deleteNodes();

    std::int32_t memberState = 0;  // 0 none, 1 requested, 2 drawn
    mnNode* nodes[6] = {};  // loading root (or the light), part 0, background, guide or home panel, away panel, part 2
    mnNode* logo = nullptr;
    std::uint8_t allowed = 0;
    std::uint8_t lightShown = 0;
    std::uint8_t forceHide = 0;
    std::uint8_t lightAnim = 255;  // 0 intro, 4 loop, 1 outro
    std::uint8_t screenShown = 0;
    std::uint8_t memberPending = 0;
    std::uint8_t forceShow = 0;
    std::uint8_t logoWanted = 0;
    std::uint8_t timerRunning = 0;
    std::int32_t timerTransition = 2;
    std::uint32_t timerStart = 0;
    mnLoadingHook hook;
    mnLoadingClock clock;

private:
    void drawMemberPanels();
    bool buildGuide(std::int32_t kind);
};

mnLoadingController* mnSystemGet();
mnLoadingController* mnSystemPeek();
void mnSystemDestroy();
void mnLoadingShow(std::int32_t kind);
void mnLoadingHide();
void mnLoadingSetAllowed(std::uint8_t v);
void mnLogoDemoSet(std::uint8_t v);
void mnLoadingTransitionIn();
void mnLoadingTransitionInIfShown();
// The boot allows the light once common stage 1 is in.
void mnLoadingLightAllow();
// The screen singletons go with the common data.
void mnScreenSingletonsDelete();

class mnEasyHelp;
class mnEasyHelpHook : public mnFrameHook {
public:
    explicit mnEasyHelpHook(mnEasyHelp* p) : owner(p) {}
    void tick() override;
    mnEasyHelp* owner;
};

class mnEasyHelp {
public:
    mnEasyHelp();
    ~mnEasyHelp();
    void show(const char* text);
    void hide();
    void tick();
    // One frame: waits for the show animation, holds a text that fits,
    // scrolls a wider one as an endless marquee and finishes the hide.
    void update();
    // Once the show animation has ended: notes the time and holds.
    void startScroll();

    mnEasyHelpHook hook;
    mnNode* panel = nullptr;
    mnTextNode* text = nullptr;
    mnTextNode* copy = nullptr;
    std::int32_t state = 0;  // 0 hidden, 1 appearing, 2 shown, 3 scrolling, 4 disappearing
    std::int32_t wraps = 0;  // wrap phase: 1 while the trailing copy is in view
    std::uint32_t stateTime = 0;
    float widthGap = 0.0f;     // repeat width: text width + 52
    float overflowGap = 0.0f;  // lead-in width: overflow + 52
    std::uint8_t flags = 0;    // bit 0: wider than the panel
    float scroll = 0.0f;       // how far the main text has moved left
    mnLoadingClock clock;
};

mnEasyHelp* mnEasyHelpGet();
mnEasyHelp* mnEasyHelpPeek();
void mnEasyHelpDestroy();
void mnEasyHelpShow(const char* text);
void mnEasyHelpHide();
