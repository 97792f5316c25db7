#pragma once
// The title screen's unattended presentations: a match host with its own
// creation, start and frame steps. The creator's argument byte chooses the
// sub-mode (argument & 3) and one of 13 demonstration rows (teams and match
// settings):
//   0  the title demonstration cut-scene over the match scene;
//   1, 3  one of four stored replays as a replay show (match mode 7);
//   2  a computer-against-computer match that ends after 70 seconds of
//      running match or when a controller's button 8 is pressed.
// Everything else (states, messages, the end sequence) is the match host's.
//
// The formation side knows this host as the title demo of the match flow
// (gmTitleDemo with its demo number, kind and pairing index): it is the
// same class. Its start is gmDemoCreate, its prepare createMatchObjects,
// its update updateStep, its restart request startMatch, its button test
// controllerPressed and its message handler filterMessage. Where that
// description differs, this one is built: the press that ends the
// demonstration match is button 8 pressed this frame, not any of the first
// eight held; the time limit is 70 x the match's frames a second, not a
// setting x 70; and the row's four setting bytes go to bytes 36 to 39 (A,
// D, B, C) and its last byte to byte 6 of the match settings record, not
// to "set-up bytes 4 to 7 and 22".
//
// The row's settings leave no controller on a side: besides the four ports'
// side bytes, the key pads and owning pads of both sides (settings bytes
// 226 to 229) are none (255), not the values 4, 0, 100, 100, with which
// the match would count both sides as a person's.
//
// Sub-mode 0 plays the title demonstration cut-scene, the demo event of
// kind 6, under the host. Sub-modes 1 and 3 play the title replay show
// (prg/demo/demoTitleShow.h) with the playlist of their stored replay.
//
// Main thread only.
#include <cstdint>

#include "prg/gi/gmBase.h"

// One demonstration row.
struct gmDemoRow {
    std::uint16_t homeTeam;
    std::uint8_t homeBits;  // 0 clears, 1 sets bits 0 to 5 of the side's team flags
    std::uint16_t awayTeam;
    std::uint8_t awayBits;
    std::uint8_t a, b, c, d;  // to settings bytes 36..39 as A, D, B, C
    std::uint16_t word;       // to the settings word at 44
    std::uint8_t last;        // to settings byte 6
};
constexpr int kGmDemoRows = 13;
const gmDemoRow& gmDemoRowAt(std::uint8_t row);

class gmDemo : public gmBase {
public:
    gmDemo();
    ~gmDemo() override;

    void updateStep() override;
    bool filterMessage(sysActorMessage* message) override;
    void begin() override;
    bool createMatchObjects() override;
    void startMatch() override;

    // The sub-mode's own object after the common match objects: the
    // cut-scene, the manager or the replay title.
    bool createPresentation();

    // The argument's parts.
    static std::int32_t subModeOf(std::uint8_t argument) { return argument & 3; }
    static std::uint8_t rowOf(std::uint8_t argument) { return std::uint8_t(((argument >> 1) & 0x7F) % kGmDemoRows); }
    // The stored replay of sub-modes 1 and 3 (0 to 3).
    static std::uint8_t replayOf(std::uint8_t argument)
    {
        return std::uint8_t(((argument >> 2) & 1) * 2 + ((argument & 3) == 3 ? 1 : 0));
    }

    // Sub-mode 2: counts a frame while the match runs with no screen
    // transition and no file being read; true once the count is past 70
    // seconds of frames.
    bool timeUp();
    // Button 8 pressed this frame on any present pad (never during a screen
    // transition or while files are read, nor while input is locked).
    bool controllerPressed();

    std::int32_t subMode = 0;
    std::uint8_t argument = 0;
    std::uint8_t row = 0;
    std::uint16_t frameCounter = 0;
    std::uint8_t finishing = 0;
    sysActor* replayTitle = nullptr;
    // Which stored replay the show plays (sub-modes 1 and 3).
    std::uint8_t replayNumber = 0;
};

// Makes the demonstration of the argument byte under the owner and begins
// it; null when its match objects cannot be made (or, for now, for
// sub-mode 0), in which case nothing is left behind.
gmDemo* gmDemoCreate(sysActor* owner, std::uint8_t argument);

// The demonstration settings of a row: a fresh match settings record that
// replaces the option data's, and both sides of the match set-up. Nothing
// without option data.
void gmDemoWriteSettings(std::uint8_t row);

// How many demonstration hosts exist, from creation until the host is
// destroyed at the end of its end sequence. The title stays hidden while
// this is not 0.
std::int32_t gmDemoCount();
