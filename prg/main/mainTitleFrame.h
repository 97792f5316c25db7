#pragma once
// The title state's own frame until the title screen is there: display
// scene 1 cleared to the title colour with a band in the bottom-right
// corner, composed onto the back buffer, so that a window shows a defined
// frame at the title rather than whatever the back buffer held. Without a
// scene 1 (no scene manager) it clears the frame itself.
class sysActorGroup;

// The clear colour of the title frame, 0xAARRGGBB: a deep blue, so that a
// shown frame is told from a window nothing has drawn into (black).
constexpr unsigned kMainTitleFrameColour = 0xFF0A1A2Eu;
// The band's colour: gold.
constexpr unsigned kMainTitleBandColour = 0xFFE8C547u;
// The band's size in pixels.
constexpr unsigned kMainTitleBandWidth = 64;
constexpr unsigned kMainTitleBandHeight = 16;

sysActorGroup* mainTitleFrameCreate();
// True while a match host lives: the frame then neither clears nor shows
// its band, and gives scene 1 back the clear a scene starts with.
bool mainTitleFrameStandsAside();
