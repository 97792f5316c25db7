#pragma once
// Camera position choice: the plan of the next shot, its lazily measured
// facts, the shot tests, the suitability rule of each fixed camera position,
// the orderings of the 43 positions and the choice from an ordering.
#include <cstdint>

#include "zq/zqMath.h"

class gameCameraShotPlan {
public:
    enum : std::uint8_t { kSubjectValid = 1, kPositionValid = 2, kNewShot = 4 };

    void setMain(std::uint8_t s);
    void setSecond(std::uint8_t s);
    void setPosition(std::uint8_t p);

    std::uint8_t planFlags = kNewShot;
    std::uint8_t planMain = 29;
    std::uint8_t planSecond = 29;
    std::uint8_t position = 43;
    float shotFrameSize = 0.0f;
    float viewFrameSize = 0.0f;
    std::uint8_t shotSize = 8;
    std::uint8_t middleShare = 0;
    std::uint8_t highShare = 0;
    std::uint32_t excludedKinds = 0;

    // Subject measurements.
    zqVec4 mainPos{0.0f, 0.0f, 0.0f, 1.0f};
    float mainSpeed = 0.0f;
    std::uint8_t attackParity = 0;
    std::uint8_t classValue = 0;
    float goalMargin = 0.0f;
    float touchMargin = 0.0f;
    std::uint16_t goalAngle = 0, goalTurn = 0;
    std::uint16_t touchAngle = 0, touchTurn = 0;
    float secondDistSq = 400000000.0f;
    float lineTime[3] = {100.0f, 100.0f, 100.0f};
    // Position measurements.
    zqVec4 posPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float posDistSq = 0.0f;
    float posFlatDistSq = 0.0f;
    std::uint16_t posTurn = 0;

    void measureSubject();
    void measurePosition();
};

namespace gameCameraPositionChoice {

constexpr std::int32_t kCount = 43;
extern const std::uint8_t kKinds[kCount];

// Folded difference of two 16-bit angles (0..0x8000).
std::uint16_t foldedAngle(std::uint16_t a, std::uint16_t b);
// A subject's speed value: its ground speed in 1/256 m per second.
float subjectSpeed(std::uint8_t id);

bool shotTest(gameCameraShotPlan* plan, std::int32_t t, float x);
bool positionSuits(gameCameraShotPlan* plan);
void orderByDirection(std::uint8_t subject, std::uint16_t angle, std::int32_t* list);
void orderByTurn(std::uint8_t subject, std::uint16_t turn, std::int32_t* list);
void orderByOffset(std::uint8_t subject, std::uint16_t offset, std::int32_t* list);
void orderByDistance(std::uint8_t subject, std::int32_t* list);
std::uint16_t ruleAngle(std::int32_t rule, std::uint8_t main, std::uint8_t second);
void choosePosition(gameCameraShotPlan* plan, const std::int32_t* list);
void sideGoalEnd(gameCameraShotPlan* plan);
void sideCentre(gameCameraShotPlan* plan);
void sideCorner(gameCameraShotPlan* plan);
gameCameraShotPlan planForCheck();

}  // namespace gameCameraPositionChoice
