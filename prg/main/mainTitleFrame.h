#pragma once
// The title state's own frame until the title screen is there: a scene that
// clears the whole frame (colour, depth and stencil) through the graphics
// device every draw, so that a window shows a defined frame at the title
// rather than whatever the back buffer held.
class sysActorGroup;

// The clear colour of the title frame, 0xAARRGGBB: a deep blue, so that a
// shown frame is told from a window nothing has drawn into (black).
constexpr unsigned kMainTitleFrameColour = 0xFF0A1A2Eu;

sysActorGroup* mainTitleFrameCreate();
