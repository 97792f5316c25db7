#pragma once
// Writer of the demo event scene packages: texture packs whose script (entry
// 0) follows one template that every scene of the default data set shares:
//
//   264 (-1, -1, 1)        object -1, the camera's script object
//   264 (0, -1, 27)        objects 0 to 26, the cast's places (no models)
//   8 (code, arg) ...      the demo event commands of the scene's kind
//   8 (0x600002D, 0)       "started": the event may show the scene
//   5, 7                   hold until the event starts the scene
//   3 (0.0)                scene time 0
//   263 (-1, eye, aim, 0, 0, length)  the camera moves until `length`
//   0                      the end: the event goes on to its next scene
//
// Scene time counts 60 a second, so `length` 120 plays two seconds.
#include <cstdint>
#include <utility>
#include <vector>

namespace klvtools {

struct DemoSceneDesc {
    // (command, argument) pairs sent before "started".
    std::vector<std::pair<std::uint32_t, std::uint32_t>> commands;
    float length = 120.0f;
    // Where the camera's move ends: its eye and the point it looks at, in
    // 1/256 m. Scripts count heights downwards as the match does (263
    // negates y for the scene), so -512 stands 2 m above the ground.
    float from[3] = {0.0f, -512.0f, -2560.0f};
    float to[3] = {0.0f, -512.0f, -1280.0f};
};

// The script alone (entry 0's data).
std::vector<std::uint8_t> demoSceneScript(const DemoSceneDesc& d);
// The unpacked package and the package file (a deflated compressed block).
std::vector<std::uint8_t> demoScenePackage(const DemoSceneDesc& d);
std::vector<std::uint8_t> demoScenePackageFile(const DemoSceneDesc& d);

// The scene ids the demo event tables name: 232-269, 289-415, 475-530.
std::vector<std::uint32_t> demoSceneIds();
// The commands a scene of the default data sends, by the event kinds that
// play it (the scene id tells which): the walk-outs and line-ups of the
// pre-match (232-269, 364-415) bind the starters, place both sides on their
// formations and dress the scene in the team colours; the ceremonies
// (289-363) bind the event side's players and read the variant; the
// showcases (475-530) bind their one character.
DemoSceneDesc demoSceneForId(std::uint32_t sceneId);

}  // namespace klvtools
