#pragma once
// Text fitting and the small drawing helpers that the editor windows and a
// few menu pages share: breaking a text into lines that fit a width (with
// the Japanese line-start and line-end rules while they are switched on),
// colour pulses and blinking tied to the display rate, easing a value
// toward a target, a band sprite between two points and the role colours.
#include <cstddef>
#include <cstdint>

class mnPrimUnit;

// ---- line breaking ----------------------------------------------------------------------------

// The Japanese line rules: a line never starts with a closing mark and
// never ends with an opening one.
void mnTextSetLineRules(bool on);
bool mnTextLineRules();

// Where the next line starts when the text is laid out in `width` pixels of
// font `font`. A newline ends a line at once (the next line starts after
// it); without the line rules a too long line ends at its last break
// candidate (after a space, before an opening bracket, after a hyphen,
// slash or closing bracket), or where the width ran out when it has none.
// A line always takes at least one character, so a character wider than
// the width still moves on. At the end of the text the answer points at
// the terminator.
const char* mnTextBreak(const char* text, float width, std::int32_t font);

// Copies the line that follows `skip` newline-ended lines into dst (size
// bytes with the terminator), stopping at a newline, the end of the text or
// the buffer; an empty line becomes a single space. Answers the bytes
// written including the terminator (0 for a size below 1).
std::size_t mnTextLine(char* dst, const char* text, std::int32_t skip, std::size_t size);

// The number of lines mnTextBreak makes of the text; without a width only
// newlines end lines.
std::int32_t mnTextLineCount(const char* text, float width = 3.4e38f, std::int32_t font = 0);

// ---- timing -----------------------------------------------------------------------------------

// The display rate in frames a second (the environment's refresh rate over
// its frame-skip divisor; 60 without an environment).
std::uint32_t mnHelperFps();
// The frame counter the pulses and the blink run on; the menu update
// advances it once a frame.
std::uint32_t mnHelperFrames();
void mnHelperFrameTick();
void mnHelperSetFrames(std::uint32_t frames);

// A triangle wave from a to b and back with a period of fps * speed / 60
// frames.
std::uint8_t mnPulse(std::uint8_t a, std::uint8_t b, std::int32_t speed);
// Red and green between 191 and 127, blue between 65 and 192, alpha 255.
void mnPulseColor(std::uint8_t out[4]);
// Each component between the two colours.
void mnPulseColorBetween(std::uint8_t out[4], const std::uint8_t from[4], const std::uint8_t to[4]);
// True in the second half of each second of frames.
bool mnBlink();
// current moved toward target by at most |speed| * 60 / fps; within one
// step it eases in by fps / 60 / 2 of the rest, and a move below 0.001
// lands on the target.
float mnApproach(float current, float target, float speed);

// ---- drawing ----------------------------------------------------------------------------------

// Role kinds 0 to 4 (keeper, defence, midfield, attack, other); kinds above
// 4 are opaque white. The dimmed look gives the highlighted set alpha 160.
void mnRoleColor(std::uint8_t out[4], std::int32_t kind, bool highlighted, bool dimmed);
// A band of `width` from `from` to `to` (x, y) on the sprite's corners;
// equal points collapse it onto the point.
void mnArrowSprite(const float from[2], const float to[2], mnPrimUnit* sprite, float width);
float mnAbsf(float x);

// Constant records of the editor helpers.
struct mnButtonCell {
    std::int16_t x, y, w, h;
};
extern const float kMnHelperPoint[2];
extern const mnButtonCell kMnButtonCells[4];
struct mnMarkStyle {
    std::int32_t width;
    char mark;
    std::uint8_t last;
};
// Kind 2: width 100, mark 'd'; 3: 49, 'x'; 4: 140, ':'; others none.
mnMarkStyle mnMarkStyleOf(std::int32_t kind);
