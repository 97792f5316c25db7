#pragma once
// The match's caption overlays beside the HUD: the event caption board
// ("game_01": goal captions with minute, cards, substitutions, half-time
// and full-time boards), the side information board ("game_02"), the
// entrance line-up board ("enter") and the HUD's one-line caption box.
#include <cstdint>
#include <string>

#include "prg/online2D/mnOverlay.h"

struct gameEventNotify;

// The minute a goal caption shows: the minute plus 45 in period 1, 90 in
// period 2 and 105 in period 3.
std::int32_t mnCaptionGoalMinute(std::uint8_t period, std::int32_t minute);
// The board counters' digits: below 10 one, 10..99 two, 100 and more 9 9;
// each digit d plays pose 64 + d. Answers the count.
std::uint32_t mnCaptionCounterPoses(std::uint32_t value, std::uint32_t poses[2]);

class mnCaptionWindow : public mnOverlayWindow {
public:
    struct Goal {
        std::uint8_t squad = 0;
        std::uint8_t minute = 0;   // 7 bits
        std::uint8_t secondHalf = 0;
        std::uint8_t assist = 0;
    };
    mnCaptionWindow();
    void setUp() override;
    void onMessage(sysActorMessage* message) override;

    void goalCaption(const gameEventNotify& m);
    void drawCounters();
    void substitutions(const gameEventNotify& m);
    void playerCaption(const gameEventNotify& m);
    void goalListCaption(const gameEventNotify& m);

    std::uint8_t status[2][32] = {};
    std::uint8_t status2[2][32] = {};
    Goal goals[2][5] = {};
    std::uint8_t goalCount[2] = {0, 0};
    std::uint8_t period = 0;
    std::uint8_t menuOpen = 0, secondBanner = 0, finalCard = 0, finalBoard = 0;
    // The last goal caption's texts (scorer line, assist line, minute), the
    // player caption's lines, the goal list caption's lines and the
    // substitution lists' rows (per screen side: 14 rows).
    std::string scorerLine, assistLine, minuteText;
    std::string playerLines[2];
    std::string goalLines[4];
    std::string subRows[2][14];
    std::uint32_t counterPoses[2][2] = {};
    // The counters the boards show (the match's two 16-bit counters).
    std::uint16_t counters[2] = {0, 0};
};

class mnInfoWindow : public mnOverlayWindow {
public:
    mnInfoWindow();
    ~mnInfoWindow() override { release(); }
    void setUp() override;
    void onMessage(sysActorMessage* message) override;
    std::int32_t pollResult() override { return 0; }
    void release() override;
    // The panel shows the scene's picture while the scene is shown.
    void update() override;

    std::uint8_t parity = 0;
    std::uint8_t badgeShown[2] = {0, 0};
    std::int32_t lastNumber = -0x7FFFFFFF;
    std::uint8_t hideFlag = 0;
    std::uint8_t bannerState = 0;
    std::string bannerText;
    std::string nameTexts[2];
    std::string badgeTexts[2];
    std::string lineText;
    // Display scene 513 and its binding; the panel's texture over the
    // scene's picture, and the device picture it was made from.
    struct mnRenderTarget* target = nullptr;
    std::uint8_t ownScene = 0;
    // Transition row 1 plays inside the scene while the board holds it.
    std::uint8_t ownRow = 0;
    class gpuTex* picture = nullptr;
    const void* pictureSource = nullptr;
};

class mnEntranceWindow : public mnOverlayWindow {
public:
    explicit mnEntranceWindow(std::uint8_t side);
    void setUp() override;
    void onMessage(sysActorMessage* message) override;

    std::uint8_t side = 0;
    // The starters' lines the last line-up showed ("%d" shirt, name), the
    // match-up's texts (title, the two team names, the stadium) and the
    // commentary panel's three lines.
    std::string lines[11];
    std::string matchUp[4];
    std::string commentary[3];
};

// The commentary panel's text ids by the commentary language index (0..9;
// others count as 0): first and second line.
std::uint32_t mnEntranceCommentaryText(std::uint32_t languageIndex, int line);

// The demo window command (0x6005005): sub-command at +12, shown flag at
// +16.
struct mnDemoWindowMsg : sysActorMessage {
    std::uint32_t subCommand = 0;
    std::uint8_t shown = 0;
    std::uint32_t value = 0;
};

mnCaptionWindow* mnCaptionWindowCreate();
mnInfoWindow* mnInfoWindowCreate();
mnEntranceWindow* mnEntranceWindowCreate(std::uint8_t side);

// A one-line text box: a text node of the menu root.
class mnCaptionBox {
public:
    mnCaptionBox();
    ~mnCaptionBox();
    mnCaptionBox(const mnCaptionBox&) = delete;
    mnCaptionBox& operator=(const mnCaptionBox&) = delete;

    std::string text;
    std::uint8_t kind = 16;
    std::int32_t colourIndex = -1;
    float width = 120.0f, height = 108.0f;
    class mnTextNode* node = nullptr;
};
mnCaptionBox* mnCaptionBoxCreate(std::uint8_t kind);
mnCaptionBox* mnCaptionBoxCreateDefault();
void mnCaptionBoxSetText(mnCaptionBox* box, const char* text, std::uint8_t colourKind);
void mnCaptionBoxDelete(mnCaptionBox* box);
