#pragma once
// The camera-work script assembler and library writer: a readable text form
// to the 20-byte instructions and the 13 groups of the camera-work data
// block, byte for byte as prg/game/camera/gameCameraScriptLibrary.cpp reads
// it.
//
// Text form: "group NAME" starts a group; "script NAME" starts a script of
// the current group, "end" closes it; every other line is one instruction,
// an opcode and up to four operands (missing ones are 0). An operand
// "@NAME" is the id of the script of that name. "#" starts a comment. A
// script that does not end with opcode 0 gets one.
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

struct CameraScript {
    std::string name;
    std::vector<std::int32_t> code;  // 5 words per instruction
};

struct CameraScriptGroup {
    std::string name;
    std::vector<CameraScript> scripts;
};

struct CameraScriptLibrary {
    std::vector<CameraScriptGroup> groups;
};

// Assembles the text; false with a message naming the line on any error.
bool assembleCameraScripts(const std::string& text, CameraScriptLibrary* out, std::string* error);
std::vector<std::uint8_t> cameraScriptBytes(const CameraScriptLibrary& lib);
// The game's library: the 836 scripts of the 13 groups.
std::string defaultCameraScriptSource();
CameraScriptLibrary defaultCameraScripts();

}  // namespace klvtools
