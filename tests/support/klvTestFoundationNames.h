#pragma once
// The foundations that the screens and the cut-scenes stand on: texture
// packs and their scene scripts, the rail and goal-mouth cameras, the
// cut-scene actor steps and scene actions, the menu model view, the prop
// models, lights and silhouette look, the situation hooks, the match
// sound's inputs and the engine and database services they read. A boot or
// a match that reaches a placeholder of one of these has met unfinished
// work; each entry is matched as a part of the reported operation's name.
#include <string>

namespace klvtest {

inline const char* const kFoundationNames[] = {
    // texture packs, pack scenes, the texture job queue's work
    "respack", "gpuTextureJobRun",
    // the frame's animation step and the movie item's draw
    "anmFrameStep", "mainMovieItemDraw",
    // rail and goal-mouth cameras, the camera position choice's player facts
    "gameCameraRail", "GoalMouth", "gameMotionProfileStep", "gameCameraPlayerAttackParity",
    "gameCameraPlayerClassValue",
    // the scene actions and the cut-scene actor steps
    "demoSceneOwnerAction(", "demoSceneCharacterAction(", "demoRestartWalk", "demoTurnToFocusWithMotion(",
    "demoStartFacingFocus(", "demoApproachFocus(", "demoStartMoveTowardFocus(", "demoJoinFocus(",
    "demoFollowStep(", "demoCelebrationStep(", "demoChooseReaction(", "demoChooseCelebration(",
    "demoStartCelebration(", "demoIdleCountdown(", "demoIsNearAndFacing(", "demoIsNearAndBehind(",
    "demoLookAtFocus(", "demoPickIdleAction(", "demoIdleMotionStep(", "demoStartWalkOff(",
    "demoFinishMotionThenPick(", "demoStartPendingMotion(", "demoStartPair(", "demoStartMotionNoBlend(",
    "demoTurnThenIdle(",
    // menu model view, prop models, lights, the silhouette figure
    "mdlView", "mdlProp", "gameSilhouetteAppearance", "gameLightSetSceneFlag",
    // situation hooks
    "hookEvent", "hookValue", "hookInit", "matchFlagsToBytes", "matchSituation",
    // the match sound and its inputs
    "sndSource", "sndMatch", "sndScript", "seManager", "supporter",
    // the database's services to the match, the sound and the models
    "datmanCompetition", "datmanHomeBias", "datmanTieEvaluation", "datmanUniformDetail",
    "datmanMatchEnvironment", "datmanEditData", "datmanTeamEmblemNumber", "datmanTeamChantNumber",
    "datmanVenueSettings", "datmanClimate", "datmanMatchPrepare",
};

// The first foundation name that a reported operation carries, or null.
inline const char* klvFoundationNamed(const std::string& operation)
{
    for (const char* name : kFoundationNames)
        if (operation.find(name) != std::string::npos)
            return name;
    return nullptr;
}

}  // namespace klvtest
