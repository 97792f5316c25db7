#pragma once
// The penalty shoot-out score panel ("pk_score"): both emblems, each side's
// shoot-out score, five kick marks a side and the taker's box. Driven
// entirely by the match's event notifications.
#include <cstdint>
#include <string>

#include "prg/mn/mnWindow.h"

struct gameEventNotify;

// The digit nodes and animations a shoot-out score shows: node 0 the single
// digit, 1 the tens, 2 the units (255: hidden).
struct giPkDigits {
    std::uint32_t anim[3];
};
giPkDigits giPkScoreDigits(std::int32_t score);

class pkScorePanel : public mnWindow {
public:
    pkScorePanel();
    ~pkScorePanel() override;
    bool handleMessage(sysActorMessage* message) override;
    std::int32_t pollResult() override { return 0; }
    bool canEndStep() override;
    bool isReadyToOpen() override;

    void onEvent(const gameEventNotify& m);
    void drawScores();

    std::uint16_t kickNumber = 0;
    std::uint8_t side = 0, series = 0, scored = 0;
    std::int16_t score[2] = {0, 0};
    mnNode* scorePanel = nullptr;
    mnNode* kickerPanel = nullptr;
    std::uint8_t finished = 0;
    std::uint8_t ready = 0;
    // Mark states: 0 hidden, 15 goal, 17 miss; and the kicker text.
    std::uint8_t marks[10] = {};
    std::string kickerText;
    std::uint32_t kickerRole = 0;
    giPkDigits digits[2] = {};
};

pkScorePanel* pkScorePanelCreate();
// Plays a pose on the score panel (the other overlays' moves: 3 while an
// in-match menu is open, 1 when it closes, 5 at a replay's end).
void pkScorePanelPose(pkScorePanel* panel, std::uint32_t anim);
