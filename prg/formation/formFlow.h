#pragma once
// The editor's flow: each side runs its own stack of editor states; the
// handler of the top state runs once a frame with the side's keys. A
// handler answers 0 stay, 1 to 37 go to that state (ids from 32 replace the
// top instead of deepening the stack), 38 back, 39 the side has finished.
#include <cstdint>

#include "prg/formation/formDataManage.h"

using formStateHandler = std::int32_t (*)(formTeamWork* work, std::int32_t phase);
constexpr std::int32_t kFormEnter = 0, kFormFrame = 1, kFormLeave = 2;
constexpr std::int32_t kFormBack = 38, kFormFinished = 39;

// The handler of a state id; null for an id outside 1..39 or without one.
formStateHandler formStateLookup(std::int32_t id);
// Whether a state's handler exists yet (menu items that lead to a state
// without one are disabled).
bool formStateBuilt(std::int32_t id);

void formPushState(formTeamWork* work, std::int32_t id);
void formPopState(formTeamWork* work);
// One frame of the top state; true when the side counts as finished.
bool formFrameStep(formTeamWork* work);
std::uint8_t formCursorGet(const formTeamWork* work);
void formCursorSet(formTeamWork* work, std::uint8_t v);
std::uint8_t formCursorParent(const formTeamWork* work);
std::uint8_t formTopState(const formTeamWork* work);

void formSetGuideCode(formTeamWork* work, std::uint8_t code);
bool formAnyGuideActive(const formTeamWork* work);

// The editor key word of one frame from what the pad reports: the four
// directions (second reading) combine; every later control replaces the
// word, so a frame carries either directions or exactly one button.
struct formKeyReading {
    bool repeated[26] = {};  // by pad control
    bool pressed[26] = {};
    bool action16 = false;   // menu actions 16 and 19
    bool action19 = false;
};
std::uint32_t formKeysCompose(const formKeyReading& r);

// Frames of the intro message: the display's rate divided by its frame
// divisor (one second).
std::uint32_t formIntroFrames(std::uint32_t rate, std::uint32_t divisor);
std::uint32_t formIntroFramesNow();

// The help topic of a side's page (its guide code, refined on the
// formation menu by the screen's display mode).
std::int32_t formHelpTopic(const formTeamWork* work);

bool formStart(formDataManage* d);
bool formSideFrame(formDataManage* d, formTeamWork* work);
void formFinishSide(formTeamWork* work, std::int32_t* result);

// States of the flow itself.
std::int32_t formStateTeamSetting(formTeamWork* work, std::int32_t phase);   // 22
std::int32_t formStateIdle(formTeamWork* work, std::int32_t phase);          // 23
std::int32_t formStateMainMenu(formTeamWork* work, std::int32_t phase);      // 32
std::int32_t formStateMainMenu2(formTeamWork* work, std::int32_t phase);     // 33
std::int32_t formStateFormMenu(formTeamWork* work, std::int32_t phase);      // 34
std::int32_t formStateFormMenuEnd(formTeamWork* work, std::int32_t phase);   // 35
std::int32_t formStateIntro(formTeamWork* work, std::int32_t phase);         // 36
std::int32_t formStateLineupWarn(formTeamWork* work, std::int32_t phase);    // 37
