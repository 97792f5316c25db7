/*
 * Breaks texts into lines that fit a width and gives menu pages time-based values and small
 * drawing aids. mnTextBreak is the core of the line code: it walks the text element by element and
 * adds up advances, and mnTextLineCount calls it until the terminator is reached. The pulses and
 * the blink read the shared counter gFrames and stand still while nobody moves it. Their periods
 * scale with mnHelperFps, so their length in seconds does not follow the display rate. The line
 * rules are one global switch for all callers.
 */
#include "prg/mn/mnTextFit.h"

#include <cmath>
#include <cstring>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnPrim.h"
#include "prg/system/env/sysEnv.h"

namespace {

bool gLineRules = false;
std::uint32_t gFrames = 0;

// Marks a line may not end with.
const char* const kNoLineEnd[16] = {"(", "[", "{", "<", "「", "『", "【", "（",
                                    "｛", "〔", "［", "｢", "〈", "《", "≪", "＜"};
// Marks a line may not start with.
const char* const kNoLineStart[28] = {")", "]", "}", ">", ",", ".", "?", "!", "」", "』",
                                      "】", "）", "｝", "〕", "］", "｣", "〉", "》", "≫", "＞",
                                      "、", "。", "？", "！", "，", "．", "､", "｡"};

template <std::size_t N>
bool startsWithOneOf(const char* p, const char* const (&set)[N])
{
    // The marks are compared as whole UTF-8 byte sequences; the text's terminator ends a
    // comparison early, so nothing behind it is read.
    for (const char* s : set)
        if (std::strncmp(p, s, std::strlen(s)) == 0)
            return true;
    return false;
}

float advanceOf(std::uint32_t code, std::int32_t font)
{
    mnFontChar c;
    c.init(code, font);
    return c.advance;
}

// The width of an inserted text (a button glyph or a word).
float insertedWidth(const char* t, std::uint32_t n, std::int32_t font)
{
    float w = 0.0f;
    std::uint32_t i = 0;
    while (i < n && t[i] != 0) {
        mnTextElement e;
        mnFontScan(t + i, &e, false);
        // A scan that consumes nothing would repeat forever.
        if (e.consumed == 0)
            break;
        if (e.isGlyph)
            w += advanceOf(e.code, font);
        i += e.consumed;
    }
    return w;
}

// The start of the character before q (q > text).
const char* previousChar(const char* text, const char* q)
{
    const char* p = q - 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so p backs up to the lead byte: from
    // just after 「 (E3 80 8C) it passes 8C and 80 and stops at E3.
    while (p > text && (std::uint8_t(*p) & 0xC0) == 0x80)
        --p;
    return p;
}

// The Japanese rules applied to a break where the width ran out at p.
const char* ruledBreak(const char* text, const char* p)
{
    const char* b = p;
    // Closing marks pull the break back first, then opening marks left at the line's end do. If
    // the width runs out at ")" in "a(b)", b moves to "b", then to "(", giving the lines "a" and
    // "(b)".
    while (b > text && *b != 0 && startsWithOneOf(b, kNoLineStart))
        b = previousChar(text, b);
    while (b > text && startsWithOneOf(previousChar(text, b), kNoLineEnd))
        b = previousChar(text, b);
    // Nothing would be left on the line: break where the width ran out.
    return b > text ? b : p;
}

}  // namespace

void mnTextSetLineRules(bool on) { gLineRules = on; }
bool mnTextLineRules() { return gLineRules; }

const char* mnTextBreak(const char* text, float width, std::int32_t font)
{
    if (text == nullptr)
        return nullptr;
    const char* p = text;
    const char* candidate = nullptr;
    float sum = 0.0f;
    while (*p != 0) {
        const auto b = std::uint8_t(*p);
        if (b == '\n')
            return p + 1;
        std::uint32_t len = 1;
        float w = 0.0f;
        // A 0x11 byte may stand for inserted text, and the line is charged with the width of that
        // text, not of the source bytes.
        if (b == 0x11) {
            mnTextElement e;
            mnFontScan(p, &e);
            // At least one byte is taken, so the walk always reaches the terminator.
            len = e.consumed != 0 ? e.consumed : 1;
            if (e.inserted != nullptr)
                w = insertedWidth(e.inserted, e.outputLength, font);
        } else if (b >= 0x20 && b != 0x7F) {
            mnTextElement e;
            mnFontScan(p, &e, false);
            len = e.consumed != 0 ? e.consumed : 1;
            if (e.isGlyph)
                w = advanceOf(e.code, font);
        }
        // Before an opening bracket, unless it opens the text or follows
        // another one.
        if ((b == '(' || b == '[') && p != text && p[-1] != '(' && p[-1] != '[')
            candidate = p;
        // The first element passes however wide it is. With a width of 30 and 10 for each
        // character, "ab cde" fills up to the space (30 is not above 30), then "c" makes 40 and
        // the answer is the candidate after the space.
        if (p != text && sum + w > width) {
            if (gLineRules)
                return ruledBreak(text, p);
            return candidate != nullptr ? candidate : p;
        }
        sum += w;
        const char* next = p + len;
        if (b == ' ') {
            candidate = next;
        } else if (b == '-' || b == '/' || b == ')' || b == ']') {
            // No candidate is set before a closing bracket, full stop or comma, which keeps the
            // marks of "a)." together where another break exists.
            const char n = *next;
            if (n != ')' && n != ']' && n != '.' && n != ',')
                candidate = next;
        }
        p = next;
    }
    return p;
}

std::size_t mnTextLine(char* dst, const char* text, std::int32_t skip, std::size_t size)
{
    if (dst == nullptr || size < 1)
        return 0;
    const char* p = text != nullptr ? text : "";
    // Skipping beyond the last line leaves p on the terminator, which gives the same result as an
    // empty line.
    for (std::int32_t i = 0; i < skip && *p != 0; ++i) {
        while (*p != 0 && *p != '\n')
            ++p;
        if (*p == '\n')
            ++p;
    }
    std::size_t n = 0;
    const char* end = p;
    while (*end != 0 && *end != '\n')
        ++end;
    std::size_t take = std::size_t(end - p);
    if (take > size - 1) {
        // With size 5 and two three-byte characters, take starts at 4, finds a continuation byte
        // there and drops to 3, so one whole character is copied.
        take = size - 1;
        // Never cut a character in two.
        while (take > 0 && (std::uint8_t(p[take]) & 0xC0) == 0x80)
            --take;
    }
    std::memcpy(dst, p, take);
    n = take;
    // Testing end against p tells an empty line from one whose first character did not fit. With
    // size 1 there is room for the terminator alone.
    if (n == 0 && end == p && size >= 2)
        dst[n++] = ' ';
    dst[n] = 0;
    return n + 1;
}

std::int32_t mnTextLineCount(const char* text, float width, std::int32_t font)
{
    if (text == nullptr)
        return 0;
    std::int32_t n = 0;
    const char* p = text;
    while (*p != 0) {
        const char* q = mnTextBreak(p, width, font);
        // A newline at the very end opens no further line: "a" plus a newline counts as 1, an
        // empty text as 0.
        p = q > p ? q : p + 1;
        ++n;
    }
    return n;
}

// ---- timing -----------------------------------------------------------------------------------

std::uint32_t mnHelperFps()
{
    const sysEnv* env = sysEnv::get();
    const std::uint32_t fps = env != nullptr ? env->frameRate() : 60;
    // Never zero, because mnBlink takes a remainder by this value and mnApproach divides by it.
    return fps != 0 ? fps : 60;
}

std::uint32_t mnHelperFrames() { return gFrames; }
void mnHelperFrameTick() { ++gFrames; }
void mnHelperSetFrames(std::uint32_t frames) { gFrames = frames; }

std::uint8_t mnPulse(std::uint8_t a, std::uint8_t b, std::int32_t speed)
{
    const std::int64_t period = std::int64_t(mnHelperFps()) * (speed < 0 ? -speed : speed) / 60;
    // A period of 0 would mean a remainder by zero, and one frame cannot hold a wave, so both give
    // a steady a.
    if (period < 2)
        return a;
    // Signed 64-bit arithmetic lets the wave fall as well as rise. From 191 to 127 at speed 60 and
    // 60 frames a second, the period is 60: t = 15 gives 159, t = 30 gives 127 and t = 45 gives
    // 159 again.
    const std::int64_t t = std::int64_t(gFrames % std::uint64_t(period));
    const std::int64_t up = period / 2;
    const std::int64_t down = period - up;
    std::int64_t v;
    if (t < up)
        v = a + (std::int64_t(b) - a) * t / up;
    else
        v = b + (std::int64_t(a) - b) * (t - up) / down;
    return std::uint8_t(v);
}

void mnPulseColor(std::uint8_t out[4])
{
    out[0] = out[1] = mnPulse(191, 127, 60);
    // Blue rises while red and green fall, as its two ends are in the opposite order.
    out[2] = mnPulse(65, 192, 60);
    out[3] = 255;
}

void mnPulseColorBetween(std::uint8_t out[4], const std::uint8_t from[4], const std::uint8_t to[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = mnPulse(from[i], to[i], 60);
}

bool mnBlink()
{
    const std::uint32_t fps = mnHelperFps();
    return gFrames % fps >= fps / 2;
}

float mnApproach(float current, float target, float speed)
{
    const float fps = float(mnHelperFps());
    const float step = mnAbsf(speed) * 60.0f / fps;
    const float d = target - current;
    // At 60 frames a second with speed 4, going from 0 to 10 gives 4, 8, then half the rest each
    // time: 9, 9.5 and so on. The 0.001 limit ends the halving on the exact target.
    if (mnAbsf(d) > step)
        return d > 0.0f ? current + step : current - step;
    const float move = d * (fps / 60.0f / 2.0f);
    if (mnAbsf(move) < 0.001f)
        return target;
    return current + move;
}

// ---- drawing ----------------------------------------------------------------------------------

namespace {

// Keeper yellow, defence blue, midfield green, attack red, other grey.
const std::uint8_t kRoleNormal[5][4] = {
    {216, 168, 40, 255}, {72, 136, 216, 255}, {72, 168, 72, 255}, {208, 88, 72, 255}, {160, 160, 160, 255}};
const std::uint8_t kRoleHighlighted[5][4] = {
    {248, 216, 96, 255}, {128, 192, 248, 255}, {128, 224, 120, 255}, {248, 144, 120, 255}, {224, 224, 224, 255}};

}  // namespace

void mnRoleColor(std::uint8_t out[4], std::int32_t kind, bool highlighted, bool dimmed)
{
    // Negative kinds also get white, so kind is a valid table index below.
    if (kind < 0 || kind > 4) {
        out[0] = out[1] = out[2] = out[3] = 255;
        return;
    }
    const std::uint8_t* c = highlighted ? kRoleHighlighted[kind] : kRoleNormal[kind];
    std::memcpy(out, c, 4);
    // dimmed has no effect on the normal colours.
    if (highlighted && dimmed)
        out[3] = 160;
}

void mnArrowSprite(const float from[2], const float to[2], mnPrimUnit* sprite, float width)
{
    if (sprite == nullptr)
        return;
    const float dx = to[0] - from[0];
    const float dy = to[1] - from[1];
    // Equal points have length zero, by which the code below would divide.
    if (dx == 0.0f && dy == 0.0f) {
        const float p[4][4] = {{from[0], from[1], 0.0f, 0.0f},
                               {from[0], from[1], 0.0f, 0.0f},
                               {from[0], from[1], 0.0f, 0.0f},
                               {from[0], from[1], 0.0f, 0.0f}};
        sprite->setCornerPositions(p);
        return;
    }
    const float len = std::sqrt(dx * dx + dy * dy);
    // (nx, ny) is the unit normal times half the width. From (0, 0) to (10, 0) with width 4 it is
    // (0, 2), so the band spans y from -2 to 2.
    const float nx = -dy / len * (width / 2.0f);
    const float ny = dx / len * (width / 2.0f);
    const float p[4][4] = {{from[0] + nx, from[1] + ny, 0.0f, 0.0f},
                           {to[0] + nx, to[1] + ny, 0.0f, 0.0f},
                           {from[0] - nx, from[1] - ny, 0.0f, 0.0f},
                           {to[0] - nx, to[1] - ny, 0.0f, 0.0f}};
    sprite->setCornerPositions(p);
}

float mnAbsf(float x) { return x < 0.0f ? -x : x; }

const float kMnHelperPoint[2] = {0.0f, 3.0f};
const mnButtonCell kMnButtonCells[4] = {{0, 81, 60, 18}, {60, 81, 60, 18}, {120, 81, 60, 18}, {180, 81, 60, 18}};

mnMarkStyle mnMarkStyleOf(std::int32_t kind)
{
    switch (kind) {
    case 2: return {100, 'd', 255};
    case 3: return {49, 'x', 255};
    case 4: return {140, ':', 255};
    default: return {0, 0, 255};
    }
}
