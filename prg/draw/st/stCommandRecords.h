#pragma once
// The records of the stadium commands: one typed record per command code,
// posted to the draw-request actor (dsRouter) by address. A command that
// answers writes its answer into the record. The records live in this
// process only: two of them carry raw pointers (the set-up record of
// 0x2020001 and the jet points of 0x2040002), so no code may ever build one
// from a datagram or a file.
//
// The senders of the match use these records under their own names:
// gameNetDrawRequest is stGoalnetRequest (0x2020006), gameAnimeTurfMessage
// is stSplashRequest (0x2020010), gameCameraStadiumMaskMsg is
// stPresetRequest (0x2040003), the team manager's coach and bench queries
// gameCoachSettingMsg and gameStaffPlaceMsg are stPointCountRequest
// (0x202000A) and stPointRequest (0x202000B): they go to the match's
// owner, which passes them on to the stadium unchanged.
//
// What a match's loading posts and gets back:
//   0x2020001 stSetupRequest   the 10-byte stadium set-up record (copied)
//   0x2020002 sysActorMessage  start the build
//   0x2020003 sysActorMessage  release the stadium
//   0x2020004 stAnswerRequest  answer 1 once the stadium is ready, else 0
//   0x2020005 stAnswerRequest  answer 1 once it is released (or there is
//                              no stadium manager), else 0
#include <cstdint>

#include "prg/system/task/sysActorMessage.h"

class mdlObj;

// Codes 0x0202xxxx: single operations and queries.
constexpr std::int32_t kStCmdSetup = 0x02020001;
constexpr std::int32_t kStCmdBuild = 0x02020002;
constexpr std::int32_t kStCmdRelease = 0x02020003;
constexpr std::int32_t kStCmdIsReady = 0x02020004;
constexpr std::int32_t kStCmdIsReleased = 0x02020005;
constexpr std::int32_t kStCmdGoalnet = 0x02020006;
constexpr std::int32_t kStCmdCollide = 0x02020007;
constexpr std::int32_t kStCmdInside = 0x02020008;
constexpr std::int32_t kStCmdHalfLine = 0x02020009;
constexpr std::int32_t kStCmdPointCount = 0x0202000A;
constexpr std::int32_t kStCmdPoint = 0x0202000B;
constexpr std::int32_t kStCmdModel = 0x0202000C;
constexpr std::int32_t kStCmdStadiumFlag = 0x0202000D;
constexpr std::int32_t kStCmdCornerFlag = 0x0202000E;
constexpr std::int32_t kStCmdOffside = 0x0202000F;
constexpr std::int32_t kStCmdSplash = 0x02020010;
constexpr std::int32_t kStCmdNothing = 0x02020011;
constexpr std::int32_t kStCmdProjection = 0x02020012;
constexpr std::int32_t kStCmdDemoLoad = 0x02020013;
constexpr std::int32_t kStCmdDemoFinish = 0x02020014;
constexpr std::int32_t kStCmdDemoLoaded = 0x02020015;
constexpr std::int32_t kStCmdDemoIdle = 0x02020016;
constexpr std::int32_t kStCmdSide = 0x02020017;
// Codes 0x0204xxxx: the per-frame draw settings.
constexpr std::int32_t kStCmdDrawFlags = 0x02040001;
constexpr std::int32_t kStCmdObjectKinds = 0x02040002;
constexpr std::int32_t kStCmdPreset = 0x02040003;
constexpr std::int32_t kStCmdDemoGroups = 0x02040004;

// The common head: the code, and the force word the senders set to 1.
template <std::int32_t Code>
struct stRequest : sysActorMessage {
    static constexpr std::int32_t kCode = Code;
    stRequest()
    {
        code = Code;
        force = 1;
    }
};

// 0x2020001: the set-up record (10 bytes, copied by the command).
struct stSetupRequest : stRequest<kStCmdSetup> {
    const std::uint8_t* setup = nullptr;
};

// An answer byte (0x2020004, 0x2020005, 0x2020015, 0x2020016).
struct stAnswerRequest : sysActorMessage {
    explicit stAnswerRequest(std::int32_t c = kStCmdIsReady)
    {
        code = c;
        force = 1;
    }
    std::uint8_t answer = 0;
};

// 0x2020006: a goal net's command record and the goal (0 or 1).
struct stGoalnetRequest : stRequest<kStCmdGoalnet> {
    const void* command = nullptr;
    std::uint32_t value = 0;
};

// 0x2020007: the ball's movement this frame from its position, in metres;
// answers 1 (a pitch-side boundary), 2 (a stadium surface) or 0, with the
// hit point and the reflected unit direction.
struct stCollideRequest : stRequest<kStCmdCollide> {
    std::int32_t answer = 0;
    float hitPoint[3] = {0.0f, 0.0f, 0.0f};
    float reflected[3] = {0.0f, 0.0f, 0.0f};
    float position[3] = {0.0f, 0.0f, 0.0f};
    float movement[3] = {0.0f, 0.0f, 0.0f};
};

// 0x2020008: answers 1 when the point lies inside the stadium's rectangle.
struct stInsideRequest : stRequest<kStCmdInside> {
    std::uint8_t answer = 0;
    float point[3] = {0.0f, 0.0f, 0.0f};
};

// 0x2020009: the end line's x into point[0] and halfLength into value.
struct stHalfLineRequest : stRequest<kStCmdHalfLine> {
    std::uint8_t answer = 0;
    float point[3] = {0.0f, 0.0f, 0.0f};
    float value = 0.0f;
};

// 0x202000A: the number of points of reference-point table 0 or 1.
struct stPointCountRequest : stRequest<kStCmdPointCount> {
    std::uint8_t answer = 0;
    std::int32_t selector = 0;
    std::int32_t count = 0;
};

// 0x202000B: point `index` of table 0 or 1 (-1: the table's origin).
struct stPointRequest : stRequest<kStCmdPoint> {
    std::uint8_t answer = 0;
    std::int32_t selector = 0;
    std::int32_t index = 0;
    float point[3] = {0.0f, 0.0f, 0.0f};
};

// 0x202000C: the stadium's model object (null when not ready).
struct stModelRequest : stRequest<kStCmdModel> {
    mdlObj* model = nullptr;
};

// 0x202000D: the manager's stadium flag.
struct stFlagRequest : stRequest<kStCmdStadiumFlag> {
    std::uint8_t value = 0;
};

// 0x202000E: a corner flag's valid byte by kind.
struct stCornerFlagRequest : stRequest<kStCmdCornerFlag> {
    std::uint8_t value = 0;
    std::int32_t kind = 0;
};

// 0x202000F: the offside line (flags 1 on, 2 off, 4 colour, 8 position,
// the position in 1/256 metre).
struct stOffsideRequest : stRequest<kStCmdOffside> {
    std::uint8_t flags = 0;
    std::uint32_t colour = 0;
    float position = 0.0f;
};

// 0x2020010: a splash (the ball's bounce puff): the point, the direction
// and the size; `words` and `position2` are the sender's and are not read.
struct stSplashRequest : stRequest<kStCmdSplash> {
    std::uint32_t words[2] = {0, 1};
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float position2[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float direction[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float scale = 0.0f;
};

// 0x2020012: the field projection (flags 1 or 2, a value).
struct stProjectionRequest : stRequest<kStCmdProjection> {
    std::uint32_t flags = 0;
    std::int32_t value = 0;
};

// 0x2020017: which side of the stadium a value lies on.
struct stSideRequest : stRequest<kStCmdSide> {
    std::uint8_t answer = 0;
    float value = 0.0f;
};

// 0x2040001: scene and staff settings for this frame.
struct stDrawFlagsRequest : stRequest<kStCmdDrawFlags> {
    std::uint8_t flags = 0;
    std::int32_t placement = 0;
    std::int32_t motionA = 0;
    std::int32_t motionB = 0;
    std::int32_t control = 0;
    std::int32_t sceneFlag = 0;
    std::int32_t staffScene = 0;
};

// 0x2040002: stadium object kinds to show and hide, and the jets to re-aim
// (`count` points of three floats).
struct stObjectKindsRequest : stRequest<kStCmdObjectKinds> {
    std::uint32_t flags = 0;
    std::uint32_t show = 0;
    std::uint32_t hide = 0;
    std::int32_t count = 0;
    const float* points = nullptr;
};

// 0x2040003: an effect preset entry: key (0 taken as 1), mode (1 ORs the
// flag words in, else replaces them), flag words A and B, values A and B.
struct stPresetRequest : stRequest<kStCmdPreset> {
    std::int32_t key = 0;
    std::int32_t mode = 0;
    std::uint32_t flagsA = 0;
    std::uint32_t flagsB = 0;
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
};

// 0x2040004: the cut-scene object groups and the moves of objects 1 and 4.
struct stDemoGroupsRequest : stRequest<kStCmdDemoGroups> {
    std::uint32_t flags = 0;
    float position1[3] = {0.0f, 0.0f, 0.0f};
    float position4[3] = {0.0f, 0.0f, 0.0f};
};

// Hands a stadium command to the stadium: what the draw-request actor calls
// for every code with a bit of 0x60000. True when the code is a stadium
// command.
bool stCommandHandle(sysActorMessage* message);

// Installs stCommandHandle as the draw-request actor's stadium handler.
void stCommandsInstall();
