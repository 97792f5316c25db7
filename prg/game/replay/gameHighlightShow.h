#pragma once
// The highlight show: the replay manager the match owns, which after the
// match plays the kept highlight entries one scene each, every scene made of
// shots with their own camera kind, speed and hold, with fades between.
#include <cstdint>
#include <string>

#include "prg/game/replay/gameReplayManager.h"

namespace game {

struct HighlightEntry;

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

// The line-up captions the show hands to its menu overlay for a scene: each
// side's eleven names and shirt numbers, as the scene's players are dressed
// from the snapshot's records, and the side's kit choice. Only the record is
// kept here: the menus have no show overlay yet that draws it, and `open`
// goes back to 0 when the show ends (the overlay's close).
struct HighlightLineUpCaptions {
    std::uint8_t open = 0;
    std::uint8_t scene = 0;  // the scene they were sent for
    std::string names[2][11];
    std::uint8_t numbers[2][11] = {};
    std::uint8_t kit[2] = {};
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
    HighlightLineUpCaptions lineUpCaptions;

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
    void sendLineUpCaptions();
};

// The match's highlight show (null when its replay manager is a plain one).
HighlightManager* gameHighlightShow(Manager* m);

// The scene plan handed to the replay camera for a shot. The least the
// camera's summary asks: the camera follows the plan's player channel (the
// ball when that channel is not in the scene) through its target record,
// as target cycling moves it. How a shot camera kind, the plan's frames,
// flag and ball side become camera moves belongs to the highlight camera,
// which the match camera does not have; the replay camera stays in its
// neutral type meanwhile.
void gameHighlightCameraPlan(ReplayManager* r, const ScenePlan& plan);
// The caption record of a scene (the store's four caption bytes): byte 0
// is kept; the clock value takes the entry's clock stamp; the named players
// are store player indices, side x 11 + squad index, 22 for none. Scene
// codes 0, 1, 11 and 18 name the second player first, and those codes and
// 9 name the main player second. A negative squad index (as a signed byte),
// a side other than 0 or 1, or an index past 21 names nobody.
void gameHighlightCaptionRecord(const HighlightEntry& e, std::uint8_t record[4]);
// What the match's presentation does around a shot of the show (on: the
// stored shot vector cleared) and after the show (off).
void gameHighlightPresentation(Manager* m, bool on);

}  // namespace game
