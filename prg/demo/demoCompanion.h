#pragma once
// The demo companion: an extra posed model (a celebration prop, the
// substitution board, a carried object) that can be attached to a player,
// plays its animation in step with him and follows him, or stands at a
// fixed placement of its own.
//
// Its model base is the prop model (prg/draw/pm/mdlProp.h), which owns the
// model, its scene node and its animation and loads them through the file
// pools: the objects the scenes attach are props, not people.
#include <array>
#include <cstdint>
#include <vector>

#include "prg/draw/pm/mdlProp.h"
#include "prg/system/task/sysActor.h"

namespace game {
class Player;
}

class demoCompanion : public sysActor {
public:
    static constexpr std::uint8_t kFixed = 0x01;
    static constexpr std::uint8_t kFollow = 0x02;
    static constexpr std::uint8_t kAttached = 0x04;
    static constexpr std::uint8_t kColourPending = 0x10;
    static constexpr std::uint8_t kRaise = 0x20;
    static constexpr std::uint8_t kKeep = 0x40;
    // Colour list entries below 0.
    static constexpr std::int8_t kWhitePlayerAlpha = -1;
    static constexpr std::int8_t kWhite = -2;
    static constexpr std::int8_t kAlphaOnly = -3;

    demoCompanion() = default;
    ~demoCompanion() override;
    bool canEnd() override;

    // Takes another model file (0: none); the old one is released first.
    // False, keeping the old one, while its release must wait.
    bool setModel(std::uint32_t modelFile);
    // Nothing when already attached to that player with exactly the attached
    // flag; else attaches and copies the player's colours when pending.
    void attach(game::Player* player);
    // Starts an animation (by file index) at a start frame (60 Hz).
    void play(std::int32_t animation, float startFrame, bool mirror, float blend);
    // Advances the animation: with the player it follows, to his motion's
    // frame; else by its own frame step.
    void step();
    // Builds the model's transform from the flags and shows the model as
    // the attached player is shown.
    void place();
    void setFixed(const float rotation[4], const float position[4]);
    void clearFlags() { flags = 0; }
    void setKeep() { flags = static_cast<std::uint8_t>(flags | kKeep); }
    void setVisible(bool on);

    mdlProp model;
    std::uint8_t flags = 0;
    game::Player* attached = nullptr;
    // Frames per tick; 0 until a play sets it.
    float frameStep = 0.0f;
    // Per material the index of the player's colour to copy (its length is
    // the list's length byte).
    std::vector<std::int8_t> colourIndex;
    // The material colours copied from the player (r, g, b, a).
    std::vector<std::array<float, 4>> materialColour;
    float fixedRotation[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fixedPosition[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The animation playing and its frame; -1 none.
    std::int32_t animation = -1;
    float frame = 0.0f;
    float startOffset = 0.0f;
    std::uint8_t mirror = 0;
    // The last placement built (yaw in radians, position in metres).
    float yaw = 0.0f;
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::uint8_t visible = 0;
    // Its animation is to be stepped (the celebration prop's flag).
    std::uint8_t animating = 0;
};

// One material's colour from a colour list entry: entries 0 and up copy
// that entry of the player's colour table (white when the table has none),
// and a copied alpha outside 0.6..1.4 makes all four 1.0; -1 is white with
// the player's alpha, -2 white, -3 the player's alpha in all four.
void demoCompanionColour(std::int8_t index, const float (*table)[4], std::uint32_t count, float playerAlpha,
                         float out[4]);
// The player model's colour table (at most `capacity` entries) and his
// alpha, for the companion's colour copy: false when he has no player model
// (a match run without graphics animates skeletons only).
constexpr std::uint32_t kDemoPlayerColourCount = 15;
bool demoPlayerModelColours(const game::Player* player, float (*table)[4], std::uint32_t capacity,
                            std::uint32_t* count, float* alpha);
// Gives the companion's built model its material colours (nothing before it
// is built or when no colours were copied).
void demoCompanionApplyColours(demoCompanion* companion);
