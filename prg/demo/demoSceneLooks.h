#pragma once
// Looks and reactions of the characters of a referee or injury scene, by
// the answers of the running scene.
namespace game {

class DemoPlayer;

// The scene's answer decides the reaction once the current motion ends:
// answers 1-3 a short reaction (1512, sub-state 1), 6 a turn to the centre
// (1510 or 1511, sub-state 11) with the end cue 1028.
void demoApproachAndReact(DemoPlayer* actor);
// The scene's second actor stands in one of the closing poses.
bool demoSecondActorInPose();
// The head look of a character: sub-state 9 follows the partner (the eyes
// too when the scene asks for it); the others look nowhere.
void demoLookStep(DemoPlayer* actor);
// Whom the actor looks at in a ceremony scene: by his sub-state, the
// motion set loaded for the scene and his motion's frame.
void demoChooseLookTarget(DemoPlayer* actor);
// The other turns and walks away when he stands within 10 m facing more
// than 90 degrees off the actor; true when he does.
bool demoTurnAwayIfClose(DemoPlayer* actor, DemoPlayer* other);

}  // namespace game
