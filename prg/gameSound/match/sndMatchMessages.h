#pragma once
// The cut-scene messages the match sound logic listens to, and the view of
// a match notification that its tables are written against.
#include <cstdint>

#include "prg/system/task/sysActorMessage.h"

struct gameEventNotify;

constexpr std::int32_t kSndMsgStarted = 0x300000A;
constexpr std::int32_t kSndMsgBallInPlay = 0x300000B;
constexpr std::int32_t kSndMsgBallOut = 0x300000C;
constexpr std::int32_t kSndMsgNotify = 0x300000F;
constexpr std::int32_t kSndMsgReadyQuery = 0x3000009;
constexpr std::int32_t kSndMsgPause = 0x3000018;
constexpr std::int32_t kSndMsgReplayA = 0x300001C;
constexpr std::int32_t kSndMsgReplayB = 0x300001D;
constexpr std::int32_t kSndMsgReplayEnd = 0x300001E;
constexpr std::int32_t kSndMsgHalfTime = 0x3000020;
constexpr std::int32_t kSndMsgHalfTimeEnd = 0x3000021;
constexpr std::int32_t kSndMsgUnmark = 0x3000036;
constexpr std::int32_t kSndMsgEnd = 0x4000023;
constexpr std::int32_t kSndMsgCutSceneStep = 0x6005001;
constexpr std::int32_t kSndMsgCeremony = 0x6005004;
constexpr std::int32_t kSndMsgCutSceneBytes = 0x6005006;

// A cut-scene step (0x6005001).
struct demoStepMessage : sysActorMessage {
    std::uint32_t situation = 0;
    std::uint32_t value = 0;
    std::uint32_t programme = 0;
    std::uint32_t step = 0;
    demoStepMessage() { code = kSndMsgCutSceneStep; }
};

// A ceremony switch (0x6005004): on or off, ceremony 0 or 6 the entrance,
// 1 the ending, and the variant (which ending song).
struct demoCeremonySwitch : sysActorMessage {
    std::uint8_t flag = 0;
    std::uint32_t ceremony = 0;
    std::uint8_t variant = 0;
    demoCeremonySwitch() { code = kSndMsgCeremony; }
};

// 0x6005006: two bytes for the sound status.
struct demoSoundBytes : sysActorMessage {
    std::uint8_t bytes[2] = {0, 0};
    demoSoundBytes() { code = kSndMsgCutSceneBytes; }
};

// The readiness query (0x3000009): a not-ready actor clears the answer.
struct sndReadyQuery : sysActorMessage {
    std::uint8_t answer = 1;
    sndReadyQuery() { code = kSndMsgReadyQuery; }
};

// A match notification as the sound tables read it: kind, actor id (index
// in bits 3-7, side in bits 0-2; 0xFF none), value and extra word, taken
// from the notification's payload by kind:
//   1, 2, 3, 4, 5, 6, 12: actor from the side and index, extra = the side;
//     value: 2 the stop flags byte, 4 the restart type, 12 the touch type;
//   8, 9, 10: value = the match-over byte;
//   14: value = the restart kind, extra = the stop reason;
//   17, 18, 19, 32: actor and value the first payload byte;
//   20, 27, 30: value the first payload byte;
//   25, 26: extra = the overlay kind, value = the state byte, actor = the
//     side value;
//   29: extra = the step, value = the result code;
//   31: actor from the side and kicker, value = the scored byte;
//   33: actor from the side and slot;
//   34: value the byte; 35-38: value the 32-bit value.
struct sndNotifyView {
    std::uint32_t kind = 0;
    std::uint8_t actor = 0xFF;
    std::uint32_t value = 0;
    std::uint32_t extra = 0;
};
sndNotifyView sndNotifyDecode(const gameEventNotify& n);
