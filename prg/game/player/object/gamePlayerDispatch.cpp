// The action dispatch: a byte table of the codes 0..224 into 49 handler
// entries; codes 251, 253 and 255 are tested first, and every code the
// table does not own goes to the second dispatcher of the special actions.
#include <array>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

using Handler = void (*)(Player*);

// Keeps the method's name beside its call, so one lookup serves both dispatchAction and the name
// query at the end.
struct HandlerEntry {
    const char* name;
    Handler run;
};

// Each enumerator is the index of its entry in kHandlers, so both lists must keep the same order:
// hSlide is 12 and entry 12 there is plActSlideTackle. kHandlerCount has to stay last, since it
// sizes the array.
enum : std::uint8_t {
    hIdle, hRunAction, hChallenge, hDash, hShot, hPass, hRun, hKickToReceiver, hKickToBox, hKick10,
    hPassRun, hBlock, hSlide, hReceive, hPress, hContactReact, hHalt, hJumpClear, hDribble, hPushReact,
    hAction21, hMarkRun, hPositionRun, hPlayOn, hSprintDribble, hGuardPost, hOffBallMove, hCornerRun, hOneTouch30,
    hOneTouch31, hOneTouch32, hOneTouch33, hOneTouch34, hOneTouch38, hOneTouch42, hOneTouch66, hReach, hKickOff,
    hThrowIn, hGoalKick, hCornerKick, hFreeKick, hPenaltyKick, hFreeKickWall, hPenaltyStage, hKickFeint,
    hGiveWay, hDeadBallMove, hSpecial, kHandlerCount
};
// This checks the count only. Two swapped entries would still compile and run the wrong handler.
static_assert(kHandlerCount == 49, "the code table indexes 49 handlers");

// A lambda without captures converts to the plain function pointer in HandlerEntry. The cast to
// void drops the result, so members with different return types fit one signature.
#define KLV_H(member) {#member, [](Player* p) { (void)p->member(); }}
const std::array<HandlerEntry, kHandlerCount> kHandlers = {{
    KLV_H(actIdle), KLV_H(actRun), KLV_H(actChallenge), KLV_H(actDash), KLV_H(stepShot),
    KLV_H(actPass), KLV_H(freeRun), KLV_H(actKickToReceiver), KLV_H(actKickToBox), KLV_H(actKick10),
    KLV_H(stepPassRun), KLV_H(actBlock), KLV_H(plActSlideTackle), KLV_H(actReceive), KLV_H(actPress),
    KLV_H(doContactReaction), KLV_H(actHalt), KLV_H(actJumpClear), KLV_H(actDribble), KLV_H(doPushReaction),
    KLV_H(actAction21), KLV_H(actMarkRun), KLV_H(actPositionRun), KLV_H(actPlayOn), KLV_H(actSprintDribble),
    KLV_H(actGuardPost), KLV_H(actOffBallMove), KLV_H(actCornerRun), KLV_H(actOneTouch30), KLV_H(actOneTouch31),
    KLV_H(actOneTouch32), KLV_H(actOneTouch33), KLV_H(actOneTouch34), KLV_H(actOneTouch38), KLV_H(actOneTouch42),
    KLV_H(actOneTouch66), KLV_H(doBallReach), KLV_H(actKickOff), KLV_H(actThrowIn), KLV_H(actGoalKick),
    KLV_H(actCornerKick), KLV_H(actFreeKick), KLV_H(actPenaltyKick), KLV_H(actFreeKickWall),
    KLV_H(runPenaltyTaker), KLV_H(actKickFeint), KLV_H(actGiveWay), KLV_H(actDeadBallMove),
    KLV_H(dispatchSpecialAction),
}};
#undef KLV_H

// Codes 0..224 to their handler; every code not set here is the second
// dispatcher's.
const std::array<std::uint8_t, 225> kCodeTable = [] {
    std::array<std::uint8_t, 225> t{};
    // The fill must come before the listed pairs. Without it the gaps would stay 0, which is
    // hIdle, and codes such as 28, 35, 41 and 46 would idle instead of reaching the second
    // dispatcher.
    t.fill(hSpecial);
    // Several codes may share a handler: 5 and 6 both run actPass, and 38, 39 and 40 all run
    // actOneTouch38. If a code were listed twice, the later pair would win.
    const std::pair<std::uint8_t, std::uint8_t> own[] = {
        {0, hIdle},           {1, hRunAction},   {2, hChallenge},    {3, hDash},       {4, hShot},
        {5, hPass},           {6, hPass},           {7, hRun},          {8, hKickToReceiver}, {9, hKickToBox},
        {10, hKick10},        {65, hKick10},        {11, hPassRun},     {12, hBlock},        {13, hSlide},
        {68, hSlide},      {14, hReceive},       {15, hPress}, {67, hPress}, {16, hContactReact},
        {17, hHalt},          {18, hJumpClear},     {19, hDribble},     {20, hPushReact},    {21, hAction21},
        {22, hMarkRun},       {23, hPositionRun},   {26, hGuardPost},   {24, hPlayOn},       {25, hSprintDribble},
        {27, hOffBallMove},   {29, hCornerRun},     {30, hOneTouch30},  {31, hOneTouch31},   {32, hOneTouch32},
        {33, hOneTouch33},    {34, hOneTouch34},    {38, hOneTouch38},  {39, hOneTouch38},   {40, hOneTouch38},
        {42, hOneTouch42},    {66, hOneTouch66},    {36, hReach},       {37, hReach},        {43, hKickOff},
        {44, hThrowIn},       {45, hGoalKick},      {47, hCornerKick},  {48, hFreeKick},     {49, hPenaltyKick},
        {53, hFreeKickWall}, {54, hPenaltyStage},  {64, hKickFeint},   {69, hGiveWay},      {224, hDeadBallMove},
    };
    for (const auto& [code, handler] : own)
        t[code] = handler;
    return t;
}();

const HandlerEntry kShotAgain = {"stepShot", [](Player* p) { p->stepShot(); }};
const HandlerEntry kStandAfter = {"actStandAfter", [](Player* p) { p->actStandAfter(); }};
const HandlerEntry kOffPitch = {"actOffPitch", [](Player* p) { p->actOffPitch(); }};

// The three single codes lie above 224, so they have to be tested before the range check, which
// would otherwise send them to the special actions.
const HandlerEntry& handlerOf(std::uint32_t code)
{
    if (code == 251)
        return kShotAgain;
    if (code == 253)
        return kStandAfter;
    if (code == 255)
        return kOffPitch;
    // Keeps the index inside the 225 entries: 224 is the last one and runs actDeadBallMove, while
    // 225 already goes to the second dispatcher.
    if (code > 224)
        return kHandlers[hSpecial];
    return kHandlers[kCodeTable[code]];
}

}  // namespace

void Player::dispatchAction()
{
    // Written before the handler runs, so that the handler finds this player's stick bits. The
    // field belongs to the match state, so the next player's dispatch overwrites it.
    if (MatchState* m = gameMatch())
        m->plSteerOverride = st.stickBits;
    // The entry is picked once from the action held on entry. A handler that changes st.action
    // does not cause a second lookup here.
    handlerOf(st.action).run(this);
}

}  // namespace game

// Every code yields a name: 6 gives "actPass" and 300 gives "dispatchSpecialAction".
const char* gamePlayerActionHandlerName(std::uint32_t code) { return game::handlerOf(code).name; }
