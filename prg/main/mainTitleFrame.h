#pragma once
// The title state's own frame until the title screen is there: a scene that
// clears the whole frame (colour, depth and stencil) through the graphics
// device every draw, so that a window shows a defined frame at the title
// rather than whatever the back buffer held.
class sysActorGroup;

// The clear colour of the title frame, 0xAARRGGBB.
constexpr unsigned kMainTitleFrameColour = 0xFF000000u;

sysActorGroup* mainTitleFrameCreate();
