// Placeholders of what the demo window uses of work still to come.
#include "prg/demo/demoWindowParts.h"

#include "zq/zqUnbuilt.h"

// The camera-work interpreter plays on the match camera only: the view
// record it moves is the one static record, and the director's work clock,
// the script context and inputs and the fixed camera positions are single
// too. Its form on a look-at camera of a display scene (the window's camera
// with its target player, subject slot, base point and bench settings)
// needs those as objects of their own per camera, and comes with the match
// camera's camera work for display scenes. Until then the window's camera
// stays where it is.
void demoWindowWorkReset([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
void demoWindowWorkStart([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
void demoWindowWorkStep([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
void demoWindowWorkStop([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
