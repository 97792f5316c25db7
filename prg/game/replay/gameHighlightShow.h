#pragma once
// The highlight show: the replay manager the match owns, which after the
// match plays the kept highlight entries one scene each, every scene made of
// shots with their own camera kind, speed and hold, with fades between.
#include <cstdint>

#include "prg/game/replay/gameReplayManager.h"

namespace game {

// What the highlight camera is handed for each shot of a scene.
struct ScenePlan {
    std::uint16_t leadIn = 600;
    std::uint16_t keyFrame = 600;
    std::uint16_t actionFrame = 600;
    std::uint8_t flag = 1;
    std::uint8_t cameraChannel = 0;
    std::uint8_t nearestPlayer = 0;
    std::int32_t shotCamera = 0;
    std::uint8_t sceneCode = 0;
    std::int32_t ballSide = 0;
};

class HighlightManager : public ReplayManager {
public:
    static constexpr std::uint8_t kScenes = 6;

    HighlightManager();
    // One frame of the show, before the replay's own step.
    void highlightStep();
    void restoreAfter() override;
    void selectClipRecord() override;
    // Starts the show (only from its idle state).
    void startShow(std::uint8_t loop, std::uint8_t highlightFlag);
    bool anySkip(int mode);

    std::uint8_t highlightState = 0;
    std::uint8_t sceneIndex = 0;
    std::uint8_t shotStep = 0;
    std::uint8_t showActive = 0;
    std::uint8_t replanningOff = 0;
    std::uint8_t shotDone = 0;
    std::uint8_t loopFlag = 0;
    float shotSpeed = 1.0f;
    std::int32_t nextRecord = 21;
    std::int32_t holdCountdown = 0;
    ScenePlan plans[kScenes];
    // The fade a state has started and waits on.
    std::uint8_t fadeStarted = 0;
    std::uint8_t savedCameraView = 0;
    // Scenes skipped because their clip could not be played.
    std::uint32_t skippedScenes = 0;
    // Both teams' score words as the match last summed itself up.
    std::uint16_t scoreWords[2] = {0, 0};

private:
    bool fadeThen(std::int32_t kind);
    bool selectRecord(std::int32_t r);
    void planScene();
    void setUpShot();
    void planShot();
    void playShot();
    void endScene();
    void aimCamera();
    std::int32_t stillPoint() const;
    void repackCurrent();
};

// The match's highlight show (null when its replay manager is a plain one).
HighlightManager* gameHighlightShow(Manager* m);

// What the show hands to or asks of the camera, the menus and the match's
// presentation; placeholders until those are built.
void gameHighlightCameraPlan(ReplayManager* r, const ScenePlan& plan);
void gameHighlightCaptions(std::uint8_t scene, bool lineUp);
void gameHighlightPresentation(Manager* m, bool on);

}  // namespace game
