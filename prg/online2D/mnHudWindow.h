#pragma once
// The match's head-up display on layout "game_00": score board with both
// emblems, clock, per-side name, level and lamp panels and two gauges, a
// radar of the pitch and a marker for each controller's player. It shows
// what the match's messages and objects say and changes nothing.
#include <cstdint>
#include <string>

#include "prg/online2D/mnOverlay.h"

class mnCaptionBox;

// Digit sheet cell of digit d (24 x 32 pixels).
struct mnHudRect {
    std::int32_t x, y, w, h;
};
mnHudRect mnHudDigitRect(std::uint32_t d);
// The digits a score shows: below 10 one, 10..99 two, 100 and more 9 9.
// Answers the count; digits[0] the tens (when two), last the units.
std::uint32_t mnHudScoreDigits(std::uint32_t score, std::uint8_t digits[2]);
// The gauge A frame (negative: the full pose instead) and gauge B frame.
float mnHudGaugeAFrame(float v);
float mnHudGaugeBFrame(float v);
// Radar position of a pitch point (1/256 m) in a w x h frame.
void mnHudRadarPoint(bool vertical, float w, float h, const float pos[3], float out[3]);
// The fixed dot palette (index 1..9).
const std::uint8_t* mnHudPalette(std::uint32_t index);

class mnHudWindow : public mnOverlayWindow {
public:
    mnHudWindow();
    ~mnHudWindow() override;

    void setUp() override;
    void onMessage(sysActorMessage* message) override;
    std::int32_t pollResult() override;
    void release() override;

    // Applying shown state to the elements.
    void showAll(bool on);
    void applyOptions();
    void drawScore();
    void drawClock();
    void drawLamps();
    void drawLevels();
    void drawGauges();
    void drawNames();
    void updateRadar();
    void readOptions();
    // The side shown on the left (period bit 0 swaps).
    std::uint32_t leftSide() const { return period & 1u; }

    std::int32_t showState = 0;
    std::uint32_t showTime = 0;
    std::uint8_t period = 0;
    std::uint32_t scores[2] = {0, 0};
    std::int16_t minutes = 0;
    std::int8_t seconds = 0;
    std::uint8_t clockStopped = 0;
    std::uint8_t clockAnimStarted = 0;
    // The name code starts on none (the blank label) until the match names
    // a player for the side.
    struct Panel {
        std::uint8_t nameCode = 255, icon = 0, level = 0, lamps[4] = {}, extra[2] = {};
    } panels[2];
    std::uint8_t strategy[2] = {0, 0};
    float gaugeA[2] = {0.0f, 0.0f};
    float gaugeB[2] = {0.0f, 0.0f};
    float ball[3] = {0.0f, 0.0f, 0.0f};
    struct Marker {
        std::int8_t side = -1;
        std::uint8_t index = 255, flag = 0;
        float pos[3] = {0.0f, 0.0f, 0.0f};
        float gauge = 0.0f;
    } markers[4];
    float players[22][3] = {};
    std::uint8_t onRadar[22] = {};
    std::uint8_t plateColour[22] = {};
    // Option copies.
    std::uint8_t radarType = 0, radarColour[2] = {0, 0}, showNames = 1, showGaugeA = 1, showLevels = 1, showClock = 1,
                 showBoard = 1, showLamps = 1, vertical = 0;
    std::uint8_t markerOption[4] = {};
    std::uint8_t portActive[4] = {1, 1, 1, 1};
    std::uint8_t replay = 0, subsOpen = 0, cutScene = 0, markersOn = 0, ended = 0, firstShow = 0, formationPending = 0,
                 skipNext = 0, noOffset = 0;
    std::uint8_t everythingShown = 0;
    // What the status log last said of the clock (1) and board (2); -1 none.
    int loggedShown = -1;
    std::uint16_t teams[2] = {0xFFFF, 0xFFFF};
    mnCaptionBox* caption = nullptr;
    std::uint32_t captionTimes[2] = {0, 0};
    float screenHalf[2] = {640.0f, 360.0f};
    // What the board shows, for the tests and the draw: per side the
    // digits (255 hidden) and the clock's four digits (255 hidden), the
    // minutes and seconds shown.
    std::uint8_t scoreDigits[2][3] = {{255, 255, 255}, {255, 255, 255}};
    std::uint8_t clockDigits[4] = {255, 255, 255, 255};
    std::int32_t shownMinutes = 0;
    std::int32_t shownSeconds = 0;
    std::uint32_t clockPose = 5;
    float radarDots[22][3] = {};
    float radarBall[3] = {};
    float radarMarkers[4][3] = {};
    mnNode* radarFrame = nullptr;
    std::uint16_t radarFrameId = 28;
    // On the radar frame: the 22 player dots, the ball dot and the four
    // ports' markers (layout nodes 1, 3 and 2).
    mnNode* dots[22] = {};
    mnNode* ballDot = nullptr;
    mnNode* portMarkers[4] = {};
    // Over each port's player: the plate root (layout node 5) with its
    // marker and name plate; the number text each plate shows for marker
    // option 0.
    mnNode* plates[4] = {};
    std::string plateNumbers[4];
    std::uint8_t dotColours[2][4] = {};
    // The icon cells the left and right name panels show, and the text
    // each panel's text line was last given.
    std::uint8_t iconCells[2] = {0, 0};
    std::string nameTexts[2];

    // Makes the radar frame of the current type and orientation with its
    // dots and markers (the old frame and its children go).
    void buildRadar();
    void colourDots();
    // The frame's size from its current key (160 x 104 without one).
    void frameSize(float* w, float* h) const;
};

// The fixed colours of the four ports' radar markers.
const std::uint8_t* mnHudPortColour(std::uint32_t port);

// Made only by the overlay director: requests the HUD's texture package.
mnHudWindow* mnHudWindowCreate();

// The text of the name texture a side's name code picks (as
// mnGameTex::texture picks the texture).
std::string mnHudNameText(std::uint32_t side, std::uint32_t index);

// The clock's period offset: period 1 adds 45 minutes, period 3 15.
std::int32_t mnHudPeriodOffset(std::uint8_t period);
// The message milliseconds clock the HUD times its caption box with (tests
// replace it).
using mnHudClock = std::uint32_t (*)();
void mnHudSetClock(mnHudClock clock);
