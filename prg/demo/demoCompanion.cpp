// The demo companion: a prop model attached to a player or standing at a
// fixed placement.
#include "prg/demo/demoCompanion.h"

#include <cmath>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The player's stature in centimetres.
float statureOf(const game::Player* p) { return static_cast<float>(p->ability(40) + 148); }

}  // namespace

// The returns inside the non-negative branch leave whatever is in `out` by then, so `out` has to
// be complete at each of them.
void demoCompanionColour(std::int8_t index, const float (*table)[4], std::uint32_t count, float playerAlpha,
                         float out[4])
{
    // White is written first so that -2, which no branch below tests, comes out white.
    for (int k = 0; k < 4; ++k)
        out[k] = 1.0f;
    if (index >= 0) {
        // An index past the player's table keeps white.
        if (table == nullptr || static_cast<std::uint32_t>(index) >= count)
            return;
        for (int k = 0; k < 4; ++k)
            out[k] = table[index][k];
        // Written as a negated range test so that a NaN alpha also falls back to white.
        if (!(out[3] >= 0.6f && out[3] <= 1.4f))
            for (int k = 0; k < 4; ++k)
                out[k] = 1.0f;
        return;
    }
    if (index == demoCompanion::kWhitePlayerAlpha) {
        out[3] = playerAlpha;
    } else if (index == demoCompanion::kAlphaOnly) {
        for (int k = 0; k < 4; ++k)
            out[k] = playerAlpha;
    }
}

demoCompanion::~demoCompanion() { mdlHumanReleaseResources(&model); }

bool demoCompanion::canEnd() { return mdlHumanReleaseResources(&model); }

// The release comes first: if it must wait, modelFile and animation are still those of the old
// model. Clearing animation keeps step() idle until the next play().
bool demoCompanion::setModel(std::uint32_t modelFile)
{
    if (!mdlHumanReleaseResources(&model))
        return false;
    model.modelFile = modelFile;
    animation = -1;
    if (modelFile != 0) {
        mdlPropSetup(&model, 1, 0, 0);
        mdlPropAcquire(&model);
    }
    return true;
}

// From flags 0 this gives 0x16 (attached, follow, colours pending); from kFixed alone it gives
// 0x25, so a fixed companion is raised by stature and copies no colours unless they were already
// pending.
void demoCompanion::attach(game::Player* player)
{
    if (player == attached && flags == kAttached)
        return;
    attached = player;
    flags = static_cast<std::uint8_t>(flags | kAttached);
    if ((flags & kFixed) != 0)
        flags = static_cast<std::uint8_t>(flags | kRaise);
    else
        flags = static_cast<std::uint8_t>(flags | kFollow | kColourPending);
    if ((flags & kColourPending) == 0 || player == nullptr)
        return;
    float table[kDemoPlayerColourCount][4] = {};
    std::uint32_t count = 0;
    float alpha = 1.0f;
    // Without a player model the table is passed on as null, so entries 0 and up turn white and
    // the alpha entries use 1.0.
    if (!demoPlayerModelColours(player, table, kDemoPlayerColourCount, &count, &alpha)) {
        count = 0;
        alpha = 1.0f;
    }
    materialColour.assign(colourIndex.size(), {1.0f, 1.0f, 1.0f, 1.0f});
    for (std::size_t i = 0; i < colourIndex.size(); ++i)
        demoCompanionColour(colourIndex[i], count != 0 ? table : nullptr, count, alpha, materialColour[i].data());
    // Has no effect before the model is built; place() applies the stored colours again right
    // after building it.
    demoCompanionApplyColours(this);
}

void demoCompanion::play(std::int32_t anim, float startFrame, bool mirrorWanted, float)
{
    // The start frame is compared with the current frame, not with the stored offset, so repeating
    // a play request restarts the animation once it has advanced.
    if (anim == animation && startFrame == frame)
        return;
    const bool following = attached != nullptr && (flags & kFollow) != 0 && attached->anime != nullptr;
    float start = startFrame;
    bool m = mirrorWanted;
    // A follower takes mirror and time from the player's motion. A start of -10 with the player at
    // frame 4 gives -6, which is held at 0.
    if (following) {
        m = attached->anime->f.mirror != 0;
        start = startFrame + static_cast<float>(attached->anime->f.frame);
        if (start < 0.0f)
            start = 0.0f;
    }
    // Frames per tick: the player's play speed, else the match's rate.
    if (attached != nullptr && attached->anime != nullptr)
        frameStep = attached->anime->f.frameStep;
    else if (frameStep == 0.0f)
        frameStep = game::gameFrameFactor();
    animation = anim;
    // The offset is kept as requested, before clamping, because step() adds it to the player's
    // frame again.
    startOffset = startFrame;
    frame = start;
    mirror = m ? 1 : 0;
    mdlPropSetAnimation(&model, static_cast<std::uint32_t>(anim < 0 ? 0 : anim));
    mdlPropPlay(&model, start / 60.0f, 1.0f / 60.0f);
}

void demoCompanion::step()
{
    if (animation < 0)
        return;
    // The frame is recomputed from the player's and not accumulated, so the prop cannot drift and
    // follows jumps or loops in his motion.
    if (attached != nullptr && (flags & kFollow) != 0 && attached->anime != nullptr) {
        frame = startOffset + static_cast<float>(attached->anime->f.frame);
        if (frame < 0.0f)
            frame = 0.0f;
    } else {
        frame += frameStep;
    }
    mdlPropSetTime(&model, frame / 60.0f);
}

void demoCompanion::setFixed(const float rotation[4], const float pos[4])
{
    for (int k = 0; k < 4; ++k) {
        fixedRotation[k] = rotation[k];
        fixedPosition[k] = pos[k];
    }
    flags = static_cast<std::uint8_t>(flags | kFixed);
}

void demoCompanion::setVisible(bool on)
{
    visible = on ? 1 : 0;
    mdlPropApplyTransform(&model, visible);
}

// kFixed is tested before kFollow, so a fixed placement wins when both are set. With neither
// usable, the last transform stays.
void demoCompanion::place()
{
    float angles[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if ((flags & kFixed) != 0) {
        for (int k = 0; k < 4; ++k) {
            angles[k] = fixedRotation[k];
            position[k] = fixedPosition[k];
        }
    } else if ((flags & kFollow) != 0 && attached != nullptr) {
        const float* p = attached->getPositionRef();
        // A full turn of facing is 65536, so 0x4000 becomes a quarter turn, plus the quarter turn
        // added here: pi. Positions have 256 units to the metre and the height changes sign.
        angles[1] = static_cast<float>(attached->st.facing) * 2.0f * kPi / 65536.0f + kPi / 2.0f;
        position[0] = p[0] / 256.0f;
        position[1] = -p[1] / 256.0f;
        position[2] = p[2] / 256.0f;
        position[3] = 1.0f;
    } else {
        return;
    }
    // 180 cm is the neutral stature: a player of 190 cm shifts the height by 0.1 m.
    if ((flags & kRaise) != 0 && attached != nullptr)
        position[1] += (statureOf(attached) - 180.0f) * 0.01f;
    yaw = angles[1];
    // Freezes the placement, raise included. With the flags cleared, later calls return early and
    // the model stays where this call puts it.
    if ((flags & kKeep) != 0) {
        for (int k = 0; k < 4; ++k) {
            fixedRotation[k] = angles[k];
            fixedPosition[k] = position[k];
        }
        flags = 0;
    }
    // This overrides an earlier setVisible() as long as a player is attached.
    if (attached != nullptr)
        visible = attached->st.active != 0 ? 1 : 0;
    // The model is built once its files have loaded.
    if (!model.built && model.modelFile != 0 && mdlPropIsLoaded(&model)) {
        mdlPropBuild(&model);
        // Colours copied before the model was there.
        demoCompanionApplyColours(this);
    }
    for (int k = 0; k < 4; ++k) {
        model.angles[k] = angles[k];
        model.position[k] = position[k];
    }
    mdlPropApplyTransform(&model, visible);
}
