#pragma once
// Text textures of the two match teams' names and members, made once per
// pair of teams for the screens and overlays that show them.

// Renders each match team's name into a texture (side 0, then side 1).
void mnGameTexTeamNames();
