#pragma once
// A goal: its nets (the ball caught by the net triangles, the cloth told
// where the ball presses), the collision of the ball with the frame (posts,
// crossbar) and the pitch's fixed poles (corner flags, rear net supports),
// and the goal-line watch of the ball.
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

// A net holder: builds its static list on first use.
struct NetHolder {
    explicit NetHolder(int which) : which(which) {}
    const std::vector<NetTriangle>& list() const;
    int which = 1;  // 1 inner (netMode 1), 2 outer (netMode 2)
};

// The push record handed to the stadium's net cloth (type 0), or a net
// command (types 1-3).
struct gameNetPush {
    std::uint32_t type = 0;
    float ball[3] = {};
    float anchor[3] = {};
    float direction[3] = {};
    float distance = 0.0f;
    float radius = 0.0f;
    std::uint8_t byte = 0;
};

class Goal {
public:
    explicit Goal(int side) : side(side), innerNet(new NetHolder(1)), outerNet(new NetHolder(2)) {}
    ~Goal();
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;
    static Goal* create(int side);

    // Nets.
    void ballStep(BallMotion* m, std::int32_t netMode);
    // Answers whether a push was made (and fills *out when given).
    static bool pushNet(const float* p, int goalIndex, float radius, std::int32_t netMode, int flag,
                        gameNetPush* out = nullptr);
    // Kept for the callers that drive the nets directly.
    void update() {}
    void netHit(const float*, std::int32_t) {}
    void resetNet() { inNet = 0; }

    // Frame collision of the ball's last movement (goal may be null).
    static void frameCollision(Ball* ball, Goal* goal);
    static void frameHit(Ball* ball, std::int32_t kind);
    static void reflect(std::uint16_t* n, std::uint16_t* d, std::int32_t* s, std::int32_t k);
    static int frameHitTest(float x, float y, float z);
    bool frameHit(BallMotion* m);
    void watchLine(Ball* ball);
    bool postTest(const float* pos);
    bool crossbarTest(const float* pos);

    int side = 0;
    NetHolder* innerNet = nullptr;
    NetHolder* outerNet = nullptr;
    std::uint8_t inNet = 0;
    std::int32_t lastHitKind = 0;       // hit kind of the last net contact (6-11)
    std::uint32_t netHitsPosted = 0;    // net hits told to the AI event list
    float netRows[32][4] = {};
    std::uint32_t memberA = 0;  // the two member objects of a goal
    std::uint32_t memberB = 0;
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
