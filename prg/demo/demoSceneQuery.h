#pragma once
// The queries the demo manager and the scene actors send down the actor tree
// to the scene objects that run (the referee incident and injury follow-up
// scenes answer them); with no such object the answers stay zero.
#include <cstdint>

#include "prg/system/task/sysActorMessage.h"

// Message 0x06040008: one record for every asker. The asker may set a
// pattern to play; the running scene writes its pattern, status and
// duration, the cues it wants and the five state answers.
struct demoSceneQuery : sysActorMessage {
    static constexpr std::int32_t kCode = 0x06040008;
    demoSceneQuery()
    {
        code = kCode;
        param = 1;
        force = 1;
    }
    std::uint8_t pattern = 0;     // in: a pattern to set (0 none); out: the scene's pattern
    std::uint8_t status = 0;      // the scene's status bits
    std::uint16_t cue = 0;        // the camera cue the scene asks for
    std::uint16_t cueAlt = 0;     // its second cue
    std::uint8_t cueByte = 0;     // the cue's byte value
    float duration = 0.0f;        // seconds the scene lasts (its low byte gives a mirror)
    std::uint8_t answer[5] = {};  // the state answers 0..4

    // The referee incident's part of the reply, written by its controller:
    // answer bytes 0-1 are its 16-bit flag word (0x40 and 0x80 the camera
    // options, 0x200 and 0x800 read by the partner's approach), byte 2 the
    // incident type (also put in `status`, the status byte the referee
    // scenes' players read: 4, 6, 7 and 8 name the scene), byte 3 zero and
    // byte 4 the other-half byte. The referee scene writes `pattern` and
    // `duration`. No one writes a mirror: the scenes' mirror fetch reads 0.
    std::uint16_t flagWord() const { return static_cast<std::uint16_t>(answer[0] | (answer[1] << 8)); }
    std::uint8_t incidentType() const { return answer[2]; }
    std::uint8_t otherHalf() const { return answer[4]; }
};

// Messages 0x06050006, 0x06050008 and 0x06050009: a byte answer each.
struct demoSceneByteQuery : sysActorMessage {
    explicit demoSceneByteQuery(std::int32_t c)
    {
        code = c;
        param = 1;
        force = 1;
    }
    std::uint8_t answer = 0;
};
