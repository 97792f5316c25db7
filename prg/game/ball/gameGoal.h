#pragma once
// A goal: its two net triangle lists (the ball is caught by the net instead
// of flying through it, and the drawn net cloth is told where the ball
// presses), the goal frame that the ball hits (posts, crossbar, and the
// pitch's fixed poles: corner flags, rear net supports) and the ball's
// goal-line watch.
#include <cstdint>
#include <vector>

#include "prg/game/gameTypes.h"

namespace game {

// One net triangle, in metres.
struct NetTriangle {
    float v[3][3] = {};
    float normal[3] = {};
    float push[3] = {};
    float damping[3] = {};
    std::uint32_t flags = 0;  // 1 back, 2 side at -width, 4 side at +width, 8 roof or floor
    std::uint32_t id = 0;
};

// A net holder: its static list is built on first use.
struct NetHolder {
    explicit NetHolder(int which) : which(which) {}
    const std::vector<NetTriangle>& list() const;
    int which = 1;  // 1 inner (netMode 1), 2 outer (netMode 2)
};

// The push record handed to the stadium's net cloth (type 0).
struct gameNetPush {
    std::uint32_t type = 0;
    float ball[3] = {};
    float anchor[3] = {};
    float direction[3] = {};
    float distance = 0.0f;
    float radius = 0.0f;
    std::uint8_t byte = 0;  // 1 when the caller's flag is 0
};

class Goal {
public:
    explicit Goal(std::int32_t side) : side(side), innerNet(new NetHolder(1)), outerNet(new NetHolder(2)) {}
    ~Goal();
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;
    // Made twice by the manager's set-up, sides 0 and 1; none when out of
    // memory.
    static Goal* create(std::int32_t side);

    // ---- the net
    // Runs the ball's step record against the net chosen by netMode (1
    // inner, 2 outer), damping and pushing it.
    void ballStep(BallMotion* record, std::int32_t netMode);
    // Tells the drawn net cloth where the ball presses into it; answers
    // whether a push was made (and fills *out when given).
    static bool pushNet(const float* position, std::int32_t goalIndex, float radius, std::int32_t netMode,
                        std::int32_t flag, gameNetPush* out = nullptr);

    // ---- the frame (posts and crossbar); the forms without a ball work on
    // the match ball
    static void frameCollision();  // once per ball update
    static void frameCollision(Ball* ball);
    static void frameHit(std::int32_t kind);  // the common after-hit step
    static void frameHit(Ball* ball, std::int32_t kind);
    // Reflection off a circular frame part: normal angle, direction, speed
    // (the direction and speed are replaced), push.
    static void reflect(std::uint16_t* normal, std::uint16_t* dir, std::int32_t* speed, std::int32_t push);
    static std::int32_t frameHitTest(float x, float y, float z);  // 1 touches

    std::int32_t side = 0;          // side 1 mirrors x
    NetHolder* innerNet = nullptr;  // netMode 1 triangle list holder
    NetHolder* outerNet = nullptr;  // netMode 2
    std::uint8_t inNet = 0;         // 1 while the ball touches a net triangle
    std::int32_t lastHitKind = 0;   // hit kind of the last net contact (6-11)
    std::uint32_t netHitsPosted = 0;  // net hits told to the AI event list
};

// The goal mouth: height 0..640, |z| <= 951 (y as stored, negative up).
bool gameInGoalMouth(float y, float z);
// (line - |l|) / (|c| - |l|); false when the denominator is 0.
bool gameLineCrossFactor(float line, float c, float l, float* t);
// The goal the ball has gone into: 7 at positive x, 8 at negative x, 0 none.
// A goal needs the ball wholly over the line (the watch's crossing of
// |x| = 13483) between the posts and under the bar.
int gameBallGoalKind(const Ball* ball);

}  // namespace game
