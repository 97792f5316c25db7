#pragma once
// The camera work playing on a camera other than the match camera: a
// look-at camera of a display scene (the demo window's) with a view record,
// a director state (work clock, rules, situation), script inputs and context
// and fixed camera positions of its own. The match camera keeps its own
// set, untouched by the other camera's work.
//
// While one of its operations runs, the camera work reads and moves this
// set; before it returns the match camera's set is in place again. Main
// thread only, never from inside a script run of the match camera.
#include <cstdint>

#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "zq/zqCamera.h"

namespace game {
class Player;
}

class gameCameraScriptCamera {
public:
    gameCameraScriptCamera();

    // A clean interpreter playing on `cam` for display scene `sceneId`,
    // with `target` as the player it follows. The work moves a camera of
    // its own in match units and copies its pose into `cam` after every
    // start and step: the owner may convert `cam` for its scene in place
    // (metres, height up) without the next step starting from that.
    void reset(cameraLookAt* cam, std::uint32_t sceneId, game::Player* target);
    // The subject the scripts take as their main subject: a match slot
    // (0-22) or one of the extra subjects (23-26, the target's slot).
    void setSubjectSlot(std::uint8_t slot);
    // The scripts' fixed point (their subject 28) and its facing.
    void setBasePoint(float x, float y, float z, std::uint16_t angle);
    // Runs camera-work script `id`; it starts the camera work.
    void start(std::int32_t id);
    // One frame of the camera work (the clock and the view).
    void step();
    void stop();

    gameCameraView view;
    cameraLookAt working;
    cameraLookAt* shown = nullptr;
    gameCameraDirector::State director;
    gameCameraScript::Inputs inputs;
    gameCameraScript::Context context;
    // The fixed positions' working state.
    zqVec4 positionBase[gameCameraPosition::kCount];
    zqVec4 positionOffset[gameCameraPosition::kCount];
    float positionRailSpeed[gameCameraPosition::kCount];
    std::uint8_t positionSubject[gameCameraPosition::kCount];
    game::Player* target = nullptr;
    std::uint8_t subjectSlot = gameCameraView::kNoSubject;
    // Frames the work ran since the reset, counted up to the view's set-up.
    static constexpr int kSetUpFrames = 3;
    static constexpr float kChestHeight = 256.0f;  // 1 m, match units
    int framesRun = 0;

    // Puts this set in place of the match camera's for its lifetime.
    class Playing {
    public:
        explicit Playing(gameCameraScriptCamera* c);
        ~Playing();
        Playing(const Playing&) = delete;
        Playing& operator=(const Playing&) = delete;
        // False when another camera's turn is running: nothing may be done
        // then, or it would land on that camera's set.
        bool active() const { return camera != nullptr; }

    private:
        gameCameraScriptCamera* camera;
        gameCameraView* oldView = nullptr;
        gameCameraScript::Inputs* oldInputs = nullptr;
        gameCameraScript::Context* oldContext = nullptr;
        std::uint8_t oldPitchBlend = 0;
    };

private:
    void swapShared();
    void showPose();
};
