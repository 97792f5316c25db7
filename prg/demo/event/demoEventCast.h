#pragma once
// The characters of a demo event: one motion channel per slot number of the
// event's character map, built from the member orders, the officials'
// appearances and the coach, loaded before the first scene and released at
// the event's end.
#include <cstdint>
#include <map>

class gameAnime;
class demoEventInfo;

struct demoEventCharacter {
    // What the character is made from.
    enum Kind : std::int32_t { kPlayer, kFigure, kCoach, kUniformFigure, kSpecial };

    ~demoEventCharacter();

    std::int32_t slot = 0;
    std::int32_t kind = kPlayer;
    std::int32_t side = 0;
    std::uint8_t entry = 255;  // the player entry index (players)
    gameAnime* channel = nullptr;
    // The scene scripts may bind it (the model's script flag follows).
    std::uint8_t scriptBound = 1;
    // Its model's script flag.
    std::uint8_t scriptFlag = 0;
    std::uint8_t bound = 0;
    // Shown (the extra characters 11 to 15 of kinds 1 to 4 are switched).
    std::uint8_t active = 1;
    // The model part flag of kinds 0 and 6 (characters 12 and 13).
    std::uint8_t partFlag = 0;
    // The first and captain flags of its model request.
    std::uint8_t firstFlag = 0;
    std::uint8_t captainFlag = 0;
    // The held item of a coach (his record's byte 60).
    std::uint8_t heldItem = 0;
};

using demoEventCast = std::map<std::int32_t, demoEventCharacter*>;

// Builds the characters of the kind into the map and prepares each (the
// animation manager's load counter raised, the model reset, binding
// allowed). `side` is the event's side.
void demoEventBuildCast(demoEventCast& cast, const demoEventInfo* info, std::int32_t kind, std::int32_t variant,
                        std::int32_t side);
// True once every character is bound: a character not yet bound binds as
// soon as its model and the motion archives report loaded.
bool demoEventCastLoaded(demoEventCast& cast);
// After loading: kinds 0 and 6 flag the model parts of characters 12 and
// 13, kinds 1 to 4 switch characters 11 to 15 on.
void demoEventCastPostLoad(demoEventCast& cast, std::int32_t kind);
// Characters 11 to 15 on or off.
void demoEventCastSetExtras(demoEventCast& cast, bool on);
// Releases every character; false while one still holds its archives.
// Released characters are deleted and leave the map.
bool demoEventCastRelease(demoEventCast& cast);
