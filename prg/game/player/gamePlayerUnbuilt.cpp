// Placeholders of the player object's operations that the player issues
// build (the match only creates, holds and tears down its players so far).
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

#include "zq/zqUnbuilt.h"


namespace game {




}  // namespace game

namespace game {




}  // namespace game

namespace game {




// ======== Actions, decisions and queries, by topic

// ---- Kick-off positioning
// ---- Angle, turn, speed and contact-point helpers
// ---- Free running (action 7)
// ---- Locomotion: standing, stopping and walking
// ---- Player separation and body contact
// ---- Free-running motion steps
// ---- Run steering
// ---- Run turns and run steps
// ---- Small player queries and value helpers
// ---- Motion, turn and ball-approach helpers of the player
// ---- Player object
// ---- Jump-clear action
// ---- Off-pitch action
// ---- Network sync records
// ---- Sync event posting
// ---- Sync applying
// ---- Play-on after a ball action
// ---- Ball call and small player helpers
// ---- Ball interception planning
// ---- Kick values, touch corrections and ability rolls
// ---- Opponent queries, speed rules and small player helpers
// ---- Players against the goal frame
// ---- Run-up to the ball for an on-ball action
// ---- Locomotion steering
// ---- Ball-contact motion timing
// ---- Duel motions
// ---- Stopping and facing
// ---- Walking gait
// ---- Ball-reach planner
// ---- Body contact
// ---- Push reactions
// ---- Player state queries
// ---- Ball target table
// ---- Ball situation tests
// ---- Body-part contact test
// ---- Ball arrival judgements
// ---- Ball chase coordination
// ---- Ball contest helpers
// ---- Go-for-ball decision
// ---- Ball-winning judgement
// ---- Run-on and approach judgements
// ---- Turn helpers
// ---- Ball-touch starters
// It starts action 14, whose handler is not built yet, and the built
// next-action and go-for-ball decisions call it: a started touch would leave
// the player standing in it.
// ---- Contact motion test
// ---- Running to the ball target
// ---- Ball holder touches and push helpers
std::int32_t Player::startBlockerReaction(Player*) { KLV_UNBUILT(); return {}; }
// ---- Contested and control touches
// ---- Restart framework
// ---- Goal kick
// ---- Corner kick
// ---- Dead-ball walk and wait
// ---- Free-kick wall
// ---- Free-kick taker
// ---- Set-piece kick choice and aim
// ---- Restart placement and free-kick events
// ---- Throw-in
// ---- Penalty kick set-up and the goalkeeper's wait
// ---- Penalty taker (action 54)
// ---- Shot action
// ---- Shot strike
// ---- Shared kick steps
// ---- Pass run (action 11)
// ---- Slide tackle and slide at the ball
// ---- Slide motion search and slide tests
// ---- Computer slide decisions
// ---- Reading an opponent's strike
// ---- Goalkeeper holding the ball
// ---- Goalkeeper throw and kick from the hands
// ---- Goalkeeper coming for the ball
// ---- Goalkeeper landing and getting up
// ---- Goalkeeper stepping and facing a penalty
// ---- Goalkeeper ball-handling helpers
// ---- Body-ball contact
// ---- Goalkeeper diving save (action 137)
// ---- Goalkeeper catch (action 145)
// ---- Goalkeeper block and jump saves (actions 138 and 135)
// ---- Goalkeeper planned dive with claim (action 143)
// ---- Goalkeeper reaction saves (actions 140, 144 and 173)
// ---- Goalkeeper rush out (action 147)
// ---- Goalkeeper decision helpers
// ---- Goalkeeper claim, parry and landing choice
// ---- Aerial volley shot
// ---- Cross
// ---- Headers
// ---- Cross target choice
// ---- Attacking run into the box
// ---- Kick motion and speed helpers
// ---- Lofted pass
// ---- Kick aim input
// ---- Kick feint and dribble tricks
// ---- Long clearance
// ---- Idle action
// ---- Dribble action
// ---- Challenge action: frame loop, running touches and hand-over
// ---- Free run action
// ---- Dash and sprint dribble actions
// ---- Challenge action: kick and flick families
// ---- Pass action
// ---- Pass and kick helpers
// ---- Pass kick executor
// ---- Pass follow-up
// ---- Off-ball run target decisions
// ---- Corner run action (action 29)
// ---- Off-ball run locomotion mode
// ---- Off-ball run stops, turns and follow-ups
// ---- Block action (action 12)
// ---- Block technique selection
// ---- Block contact step
// ---- Block ball deflection
// ---- Block starters: poke, step-in, turning reach, leg out
// ---- Block starters: stretch and running reach
// ---- Block starters: body charges
// ---- One-touch shot start test
// ---- One-touch shot action
// ---- Jumping volley and diving header actions
// ---- Header action
// ---- One-touch kick action
// ---- Header and one-touch kick start tests
// ---- Volley, diving header and first-time shot start tests
// ---- Motion turn and contact geometry
// ---- Contact motion check
// ---- Ball-path blocked test
// ---- Contact situation tests and touch directions
// ---- Halt action
// ---- Ball-contact decision entry
// ---- Reception decision
// ---- Touch decision
// ---- Running first touch
// ---- Running reception
// ---- Mid-height reception motion
// ---- Back flick and fallback touch
// ---- Low receptions and the reception start
// ---- Lunge for a passing ball
// ---- Touch selectors
// ---- First-touch kick, follow-up motion and reception end
// ---- Reception action (action 14)
// ---- Loose-ball decision
// ---- Post guard action (action 26)
// ---- Block run into the ball's path
// ---- First touch of the reception, families 8 and 16 to 21
// ---- First touch of the reception, families 48 to 176
// ---- Pressing the opposing ball player (actions 15 and 67)
// ---- Marking run (action 22)

// ---- Positioning run (action 23)

// ---- Marking plan and hand-over decision

// ---- Decision to press the ball player (from marking)
// ---- Covering position and hand-over decision

// ---- Press, dash and reaction tests
// ---- Marking and covering geometry
// ---- Kick power gauge
// ---- Take-ball decision
// ---- Resumption of a saved on-ball action
// ---- Next-action decision
// ---- Challenge technique selectors and helpers
// The aerial pass's preparation names its steps only by the summaries of
// other topics (the receiver choice, the aerial aim helpers, the reach
// test) and leaves "the lead" open between the first lead player and the
// lead opponent; no handler's own rules call it. It stays open until one
// of them does.
std::int32_t Player::prepareAerialPass() { KLV_UNBUILT(); return {}; }
// ---- Goalkeeper decision step 1
// ---- Goalkeeper decision step 2
// ---- Goalkeeper decision step 3
// ---- Goalkeeper shot reaction
// ---- Goalkeeper reach catch and facing choice
// ---- Goalkeeper catch plans
// ---- Goalkeeper deflect plans
// ---- Goalkeeper ball situation and readiness
// ---- Goalkeeper decision step 4
// ---- Kick geometry helpers
// ---- Goalkeeper save choice
// ---- Goalkeeper covering move
// ---- Pass start
// ---- Kick speed and strike at contact
// ---- Block reaction
// ---- Kick aim and lane helpers
// ---- Aerial one-touch start
// ---- Shot start
// ---- Kick error, shot direction, computer kick power and power gauge
// ---- Blocked path, jump clear and the after-kick notice
// ---- Shot technique families, quick strike and curled finish
// ---- Shot kind switches
// ---- Pass receiver rating and choice
// ---- Motion turn step

}  // namespace game


namespace game {

}  // namespace game
