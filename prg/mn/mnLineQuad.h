#pragma once
// A line of a given width on the menu screen, drawn as a filled quad.

struct mnPoint2 {
    float x = 0.0f;
    float y = 0.0f;
};

// The quad's corners (from + n, to + n, to - n, from - n with n the unit
// normal times width / 2) go to `out` and are drawn filled; false, nothing
// drawn and `out` untouched, for equal end points or a width of 0.
bool lineQuad(const mnPoint2& from, const mnPoint2& to, mnPoint2 out[4], float width);
// The menu framework's filled 2D primitive over four corners.
void mnPrimDrawFilledQuad(const mnPoint2 corners[4]);
