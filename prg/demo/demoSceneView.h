#pragma once
// The cut-scenes' view and their notices to the screen that owns the match.
#include <cstdint>

namespace game {
class Player;
}

// Saves the environment's view type in the demo manager and shows the
// cut-scene view (type 3); not in a network match of mode 1.
void demoViewSwitch();
// Puts the saved view type back and forgets it.
void demoViewRestore();
// Makes sure the environment record exists.
void demoViewEnsure();
// Message 0x0300003F with the byte to the match's owner scene.
void demoOwnerNotice(std::uint8_t value);
// Both feet (bones 7 and 8) more than 0.5 m up.
bool demoActorBothFeetUp(const game::Player* actor);

struct dsDrawRequest;
// A draw request for the display scene's effects as the cut-scenes send it:
// scene 1 with every switch off, delivered even to a held receiver.
void dsLayerRequestInit(dsDrawRequest* request);
