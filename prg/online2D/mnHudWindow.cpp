// The match HUD.
#include "prg/online2D/mnHudWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnTextNode.h"
#include "zq/gpuTex.h"
#include "prg/mn/mnScissor.h"
#include "prg/mn/mnStr.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/online2D/mnHudMatch.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/zqClock.h"

namespace {

// Null stands for zqGetTimeMs. mnHudSetClock swaps the source, and giving it null brings the real
// clock back. The times are 32-bit milliseconds.
mnHudClock gClock = nullptr;
std::uint32_t now() { return gClock != nullptr ? gClock() : std::uint32_t(zqGetTimeMs()); }

constexpr std::uint16_t kClock = 4, kBoard = 6;
// Per screen side (left, right): name, level, lamps, gauge A, gauge B.
constexpr std::uint16_t kName[2] = {8, 18}, kLevel[2] = {10, 20}, kLamps[2] = {12, 22}, kGaugeA[2] = {14, 24},
                        kGaugeB[2] = {16, 26};
constexpr std::uint16_t kPanels[12] = {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26};
// Indexed by the panel's icon value, which drawNames caps at 17, so the table must keep 18
// entries.
constexpr std::uint8_t kIconCells[18] = {0, 3, 2, 2, 6, 5, 8, 11, 10, 12, 15, 14, 16, 20, 19, 21, 22, 0};
constexpr std::uint8_t kPalette[9][3] = {{255, 255, 255}, {132, 130, 132}, {255, 255, 89}, {255, 156, 0}, {232, 40, 104},
                                         {255, 154, 206}, {132, 44, 247},  {0, 195, 255},  {39, 179, 0}};
constexpr std::uint8_t kPortColours[4][4] = {{230, 40, 40, 255}, {40, 110, 240, 255}, {240, 210, 30, 255}, {40, 200, 70, 255}};
constexpr std::uint16_t kDotNode = 1, kMarkerNode = 2, kBallDotNode = 3, kPlateNode = 5, kPlateMarkerNode = 7,
                        kNamePlateNode = 9;
constexpr std::uint8_t kPlateNormal[4] = {255, 255, 255, 255}, kPlateHighlight[4] = {255, 220, 40, 255};
constexpr std::uint32_t kCaptionMs = 2500;
// A port's marker option: byte 1 of its cursor word in the match's
// condition block.
constexpr std::uint32_t kCondCursorWords = kDatmanCondPadWords;

std::uint8_t optionByte(std::uint32_t at) { return mnOverlayOption(at); }

// The value 255 is the blank digit: it hides the sprite and leaves its frame alone. Any other
// value is used directly as the frame number.
void setDigit(mnNode* sprite, std::uint8_t d)
{
    if (sprite == nullptr)
        return;
    sprite->visible = d == 255 ? 0 : 1;
    if (d != 255)
        sprite->setFrame(float(d));
}

// Answers null for a null parent or a missing child, so lookups can be nested without a check at
// each step.
mnNode* child(mnNode* n, std::size_t i) { return n != nullptr && i < n->childNodes.size() ? n->childNodes[i] : nullptr; }

}  // namespace

// The digits lie eight to a row, 24 wide and 32 high, with rows 33 apart. Digit 9 gives x 24, y
// 33.
mnHudRect mnHudDigitRect(std::uint32_t d) { return {std::int32_t(24 * (d % 8)), std::int32_t(33 * (d / 8)), 24, 32}; }

// Leading digit first: 7 gives {7, 255} and answers 1, 42 gives {4, 2} and answers 2. From 100 on
// the result stays at 9 9.
std::uint32_t mnHudScoreDigits(std::uint32_t score, std::uint8_t digits[2])
{
    if (score >= 100) {
        digits[0] = digits[1] = 9;
        return 2;
    }
    if (score >= 10) {
        digits[0] = std::uint8_t(score / 10);
        digits[1] = std::uint8_t(score % 10);
        return 2;
    }
    digits[0] = std::uint8_t(score);
    digits[1] = 255;
    return 1;
}

// A full gauge answers -1, which drawGauges takes as the sign to play a pose instead of setting a
// frame. Up to 0.16 the frame runs from 0 to 0.96; above that it jumps to 2 and climbs towards 3,
// so 0.58 gives 0.42 / 0.84 + 2 = 2.5.
float mnHudGaugeAFrame(float v)
{
    if (v >= 1.0f)
        return -1.0f;
    if (v <= 0.16f)
        return v * 6.0f;
    return (v - 0.16f) / 0.84f + 2.0f;
}

// Frames 1 to 2 for 0 to 1, so 0.5 gives 1.5. There is no limit here; drawGauges caps the value
// first.
float mnHudGaugeBFrame(float v) { return v + 1.0f; }

// Maps pitch coordinates, with the origin in the middle, to the frame's top-left origin. Lying
// flat, x of -13465..13465 spans the width: with w 160, x 0 lands on 80 and x 13465 on 160.
// Upright, z runs across and x runs up, hence the subtraction. The height passes through unscaled,
// and points beyond the range are not clamped, so they land outside the frame.
void mnHudRadarPoint(bool vertical, float w, float h, const float pos[3], float out[3])
{
    if (!vertical) {
        out[0] = pos[0] * (w / 2.0f) / 13465.0f + w / 2.0f;
        out[1] = pos[2] * (h / 2.0f) / 8729.0f + h / 2.0f;
    } else {
        out[0] = pos[2] * (w / 2.0f) / 8729.0f + w / 2.0f;
        out[1] = h / 2.0f - pos[0] * (h / 2.0f) / 13465.0f;
    }
    out[2] = pos[1];
}

const std::uint8_t* mnHudPortColour(std::uint32_t port) { return port < 4 ? kPortColours[port] : nullptr; }

// The colour option counts from 1. Option 0 answers null, which colourDots takes as "use the
// team's own colour".
const std::uint8_t* mnHudPalette(std::uint32_t index) { return index >= 1 && index <= 9 ? kPalette[index - 1] : nullptr; }

// Minute 20 of period 1 reads 65 and minute 5 of period 3 reads 20; periods 0 and 2 add nothing.
std::int32_t mnHudPeriodOffset(std::uint8_t period) { return period == 1 ? 45 : period == 3 ? 15 : 0; }

void mnHudSetClock(mnHudClock clock) { gClock = clock; }

const char* mnHudFixedCaption(int which) { return which == 0 ? "Play resumes" : "Play stopped"; }

mnHudWindow::mnHudWindow() : mnOverlayWindow("game_00")
{
    nodeIds.assign(std::begin(kPanels), std::end(kPanels));
    // 28, 30, 32 and 34 are the four radar frames buildRadar chooses between, since a change of
    // options can call for another one.
    requiredIds = {kDotNode, kMarkerNode, kBallDotNode, kPlateNode, kPlateMarkerNode, kNamePlateNode, 28, 30, 32, 34};
    teams[0] = mnGameTexTeamId(0);
    teams[1] = mnGameTexTeamId(1);
    readOptions();
}

mnHudWindow::~mnHudWindow() { release(); }

mnHudWindow* mnHudWindowCreate()
{
    auto* w = new mnHudWindow();
    w->useTexturePackage(sysFileIdMenuHudTextures);
    w->useLayoutPackage(sysFileIdMenuGameLayouts);
    return w;
}

// Only refreshes the stored option values, with 0 in place of those out of range. Nothing on
// screen changes until the caller runs buildRadar, colourDots and applyOptions, as the option
// messages in onMessage do.
void mnHudWindow::readOptions()
{
    radarType = optionByte(kMnOptRadarType);
    if (radarType > 3)
        radarType = 0;
    for (int s = 0; s < 2; ++s) {
        radarColour[s] = optionByte(kMnOptRadarColour + std::uint32_t(s));
        if (radarColour[s] > 9)
            radarColour[s] = 0;
    }
    showNames = optionByte(kMnOptShowNames) != 0;
    showGaugeA = optionByte(kMnOptShowGaugeA) != 0;
    showLevels = optionByte(kMnOptShowLevels) != 0;
    showClock = optionByte(kMnOptShowClock) != 0;
    showBoard = optionByte(kMnOptShowBoard) != 0;
    showLamps = optionByte(kMnOptShowLamps) != 0;
    // Views 9 to 11 turn the radar upright, which changes both the frame and the mapping in
    // mnHudRadarPoint.
    const std::uint8_t view = optionByte(kMnOptView);
    vertical = (view >= 9 && view <= 11) ? 1 : 0;
    const std::uint8_t* cond = datmanConditionBlock();
    for (std::uint32_t port = 0; port < 4; ++port) {
        // Each port has a 4-byte word, and its byte 1 is read: port 2 reads offset 9 from the
        // start of the words. Without a condition block the option is 0.
        std::uint8_t v = cond != nullptr ? cond[kCondCursorWords + 4 * port + 1] : 0;
        if (v > 3)
            v = 0;
        markerOption[port] = v;
        // Option 3 means no marker name; updateRadar hides the plate's name for it too.
        portActive[port] = v == 3 ? 0 : 1;
    }
}

// Builds the plates and the radar and leaves everything hidden with showState 0. Nothing is drawn
// by pollResult until notice 13 moves the state to 1.
void mnHudWindow::setUp()
{
    // The shared name textures, made again when the match teams changed.
    mnGameTexGet();
    // The plates have no parent node, so this window owns them and release() must delete each one.
    for (std::uint32_t p = 0; p < 4; ++p) {
        plates[p] = mnNodeCreate(nullptr, layout, kPlateNode, 0xFFFF);
        if (plates[p] != nullptr)
            plates[p]->visible = 0;
        // Kept as a member because updateRadar puts the number back whenever a port has no name
        // texture to show.
        plateNumbers[p] = std::to_string(p + 1);
        if (mnNode* plate = child(plates[p], 1))
            mnOverlaySetText(plate, 0, plateNumbers[p].c_str());
    }
    for (const mnNode* plate : plates)
        mnOverlayHideEmptyEmblems(plate);
    buildRadar();
    mnOverlaySetEmblems(child(node(kBoard), 0), teams[0], teams[1]);
    drawScore();
    showState = 0;
    showAll(false);
    if (radarFrame != nullptr)
        radarFrame->visible = 0;
}

// Measures the radar frame from the bounding box of its current key's first part. It falls back to
// 160 by 104 when there is no frame, key or shape, or when the box has no area, so the radar
// mapping has a usable size in each case.
void mnHudWindow::frameSize(float* w, float* h) const
{
    *w = 160.0f;
    *h = 104.0f;
    const mnKeyRec* k = radarFrame != nullptr ? radarFrame->currentKey : nullptr;
    if (k == nullptr || k->parts.empty() || k->parts[0].shapes.empty())
        return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const mnPos& p : k->parts[0].shapes) {
        // Shape coordinates are in sixteenths: 2560 is 160 units.
        x0 = std::min(x0, float(p.x) / 16.0f);
        x1 = std::max(x1, float(p.x) / 16.0f);
        y0 = std::min(y0, float(p.y) / 16.0f);
        y1 = std::max(y1, float(p.y) / 16.0f);
    }
    if (x1 > x0 && y1 > y0) {
        *w = x1 - x0;
        *h = y1 - y0;
    }
}

// Makes the radar anew from radarType and vertical, so readOptions must have run first. Called
// again when the options change during a match.
void mnHudWindow::buildRadar()
{
    // The frame by type and orientation.
    const bool second = radarType == 1 || radarType == 3;
    // Types 0 and 2 use frame 28 flat and 34 upright; types 1 and 3 use 32 flat and 30 upright.
    radarFrameId = vertical ? (second ? 30 : 34) : (second ? 32 : 28);
    delete radarFrame;  // its dots and markers with it
    radarFrame = nullptr;
    // The children went with the frame, so these pointers are only cleared. Deleting them here
    // would free them twice, and leaving them would let updateRadar write to freed nodes.
    ballDot = nullptr;
    std::fill(std::begin(dots), std::end(dots), nullptr);
    std::fill(std::begin(portMarkers), std::end(portMarkers), nullptr);
    if (layout == nullptr)
        return;
    radarFrame = mnNodeCreate(nullptr, layout, radarFrameId, 0xFFFF);
    pose(radarFrame, (radarType == 0 || radarType == 1) ? 8 : 9);
    if (radarFrame == nullptr)
        return;
    for (mnNode*& d : dots)
        d = mnNodeCreate(radarFrame, layout, kDotNode, 0xFFFF);
    ballDot = mnNodeCreate(radarFrame, layout, kBallDotNode, 0xFFFF);
    for (std::uint32_t p = 0; p < 4; ++p)
        if ((portMarkers[p] = mnNodeCreate(radarFrame, layout, kMarkerNode, 0xFFFF)) != nullptr) {
            portMarkers[p]->setColor(kPortColours[p]);
            portMarkers[p]->visible = 0;
        }
    // A rebuild while the HUD is hidden must not bring the radar up, so the new frame takes the
    // current state.
    radarFrame->visible = everythingShown;
    mnOverlayHideEmptyEmblems(radarFrame);
    // The new dots carry no team colour yet.
    colourDots();
}

// Picks each side's colour in order: the option's palette entry, the side record's shirt colour,
// then white for side 0 and dark grey for side 1. Dots 0..10 take side 0's colour and 11..21 side
// 1's.
void mnHudWindow::colourDots()
{
    for (int side = 0; side < 2; ++side) {
        std::uint8_t* c = dotColours[side];
        const std::uint8_t* fixed = mnHudPalette(radarColour[side]);
        if (fixed != nullptr) {
            c[0] = fixed[0];
            c[1] = fixed[1];
            c[2] = fixed[2];
        } else if (const datmanSideRecord* r = datmanSideRecordOf(side)) {
            c[0] = r->shirtColour[0];
            c[1] = r->shirtColour[1];
            c[2] = r->shirtColour[2];
        } else {
            c[0] = c[1] = c[2] = std::uint8_t(side == 0 ? 255 : 60);
        }
        c[3] = 255;
        for (int i = 0; i < 11; ++i)
            if (mnNode* d = dots[side * 11 + i])
                d->setColor(c);
    }
}

// Pointers are cleared after deletion, so a second call, such as the one from the destructor, does
// nothing. The dots and port markers are children of the radar frame and go with it.
void mnHudWindow::release()
{
    for (mnNode*& p : plates) {
        delete p;
        p = nullptr;
    }
    delete radarFrame;
    radarFrame = nullptr;
    ballDot = nullptr;
    std::fill(std::begin(dots), std::end(dots), nullptr);
    std::fill(std::begin(portMarkers), std::end(portMarkers), nullptr);
    if (caption != nullptr) {
        mnCaptionBoxDelete(caption);
        caption = nullptr;
    }
}

// Turns on every panel, including those the options switch off, so callers that want the options
// respected run applyOptions straight after. The plates are not touched here: updateRadar sets
// them from everythingShown and markersOn.
void mnHudWindow::showAll(bool on)
{
    everythingShown = on ? 1 : 0;
    for (mnNode* n : nodes)
        show(n, on);
    if (radarFrame != nullptr)
        radarFrame->visible = on ? 1 : 0;
}

// Narrows what showAll(true) turned on to what the options allow.
void mnHudWindow::applyOptions()
{
    // While the HUD is hidden, a change of options must not make single panels appear.
    if (!everythingShown)
        return;
    // Play mode 4 drops the clock, the score board and the right-hand panels; the left-hand ones
    // still follow their options.
    const bool mode4 = mnHudMatchPlayMode() == 4;
    show(node(kClock), showClock && !mode4);
    // With KLV_LOG_STATUS set, whether the clock and the score board show
    // is logged as it changes, for whoever watches the game run.
    const int shown = (showClock && !mode4 ? 1 : 0) | (showBoard && !mode4 ? 2 : 0);
    if (shown != loggedShown && std::getenv("KLV_LOG_STATUS") != nullptr) {
        loggedShown = shown;
        std::fprintf(stderr, "hud: clock %s, score board %s\n", (shown & 1) != 0 ? "shown" : "hidden",
                     (shown & 2) != 0 ? "shown" : "hidden");
    }
    show(node(kBoard), showBoard && !mode4);
    const std::pair<const std::uint16_t*, std::uint8_t> pairs[] = {
        {kName, showNames}, {kGaugeA, showGaugeA}, {kLevel, showLevels}, {kLamps, showLamps}};
    for (const auto& [ids, flag] : pairs) {
        show(node(ids[0]), flag != 0);
        show(node(ids[1]), flag != 0 && !mode4);
    }
    // Has to come after the loop above, which would show the lamps again. The panels go by screen
    // side and strategy by team side; leftSide() ^ s turns one into the other.
    for (int s = 0; s < 2; ++s)
        if (strategy[leftSide() ^ s] >= 3)
            show(node(kLamps[s]), false);
    // Gauge B has no option of its own. Its visibility comes from its value, and showAll may just
    // have turned on an empty one.
    drawGauges();
}

// Each side has three digit slots: the first for a one-digit score, the other two for a two-digit
// one. A score of 7 fills {7, blank, blank} and 12 fills {blank, 1, 2}.
void mnHudWindow::drawScore()
{
    for (int side = 0; side < 2; ++side) {
        std::uint8_t d[2];
        const std::uint32_t n = mnHudScoreDigits(scores[side], d);
        scoreDigits[side][0] = n == 1 ? d[0] : 255;
        scoreDigits[side][1] = n == 2 ? d[0] : 255;
        scoreDigits[side][2] = n == 2 ? d[1] : 255;
    }
    // The board's six digit sprites, three a screen side.
    mnNode* digits = child(node(kBoard), 1);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k)
            setDigit(child(digits, std::size_t(s * 3 + k)), scoreDigits[leftSide() ^ std::uint32_t(s)][k]);
}

// Digits are stored units first: 57:08 becomes 7, 5, 8, 0. Below ten minutes the tens sprite is
// blank, while the seconds keep their leading zero.
void mnHudWindow::drawClock()
{
    shownMinutes = minutes + (noOffset ? 0 : mnHudPeriodOffset(period));
    shownSeconds = seconds;
    const std::int32_t m = std::clamp(shownMinutes, 0, 999), s = std::clamp(shownSeconds, 0, 59);
    clockDigits[0] = std::uint8_t(m % 10);
    clockDigits[1] = m < 10 ? 255 : std::uint8_t((m / 10) % 10);
    clockDigits[2] = std::uint8_t(s % 10);
    clockDigits[3] = std::uint8_t(s / 10);
    mnNode* clock = node(kClock);
    const std::uint32_t want = (period == 2 || (period == 3 && !ended)) ? 6 : 5;
    // This runs at every poll, so a pose is applied only when it differs from the last one.
    // Leaving pose 7 restarts pose 5 or 6 because clockPose no longer matches.
    if (clockStopped) {
        if (clockPose != 7) {
            clockPose = 7;
            pose(clock, 7);
        }
    } else if (want != clockPose || !clockAnimStarted) {
        clockPose = want;
        clockAnimStarted = 1;
        pose(clock, want);
    }
    for (std::size_t k = 0; k < 4; ++k)
        setDigit(child(clock, k), clockDigits[k]);
}

// Each lamp's pose depends on the side's strategy mode and the lamp's place; whether it is lit
// comes from the panel's lamps.
void mnHudWindow::drawLamps()
{
    static constexpr std::uint8_t kPoses[3][4] = {{50, 49, 51, 52}, {57, 53, 55, 54}, {53, 54, 56, 55}};
    for (int s = 0; s < 2; ++s) {
        const std::uint32_t side = leftSide() ^ std::uint32_t(s);
        mnNode* n = node(kLamps[s]);
        // Modes of 3 and above have no row in kPoses, so this check also guards the index below.
        if (strategy[side] >= 3) {
            show(n, false);
            continue;
        }
        for (std::size_t k = 0; k < 4; ++k)
            if (mnNode* lamp = child(n, k)) {
                pose(lamp, kPoses[strategy[side]][k]);
                lamp->visible = panels[side].lamps[k] != 0 ? 1 : 0;
            }
    }
}

// Poses count down as the level rises: level 5 plays 16 on the left and 30 on the right. The cap
// at 21 keeps the left-hand subtraction from going below zero.
void mnHudWindow::drawLevels()
{
    for (int s = 0; s < 2; ++s) {
        const std::uint8_t level = std::min<std::uint8_t>(panels[leftSide() ^ std::uint32_t(s)].level, 21);
        pose(child(node(kLevel[s]), 0), std::uint32_t((s == 0 ? 21 : 35) - level));
    }
}

// The right-hand poses are the left-hand ones plus 14. This is also the last word on whether gauge
// B is visible, so code that hides it by hand does so only until the next call.
void mnHudWindow::drawGauges()
{
    for (int s = 0; s < 2; ++s) {
        const std::uint32_t side = leftSide() ^ std::uint32_t(s);
        if (mnNode* a = node(kGaugeA[s])) {
            const float f = mnHudGaugeAFrame(gaugeA[side]);
            if (f < 0.0f)
                pose(a, s == 0 ? 16 : 30);
            else
                a->setFrame(f);
        }
        if (mnNode* b = node(kGaugeB[s])) {
            const float v = gaugeB[side];
            // 0 and 0.01 are matched exactly and have poses of their own; a value merely close to
            // 0.01 goes to the frame branch.
            if (v == 0.0f)
                pose(b, s == 0 ? 10 : 24);
            else if (v == 0.01f)
                pose(b, s == 0 ? 11 : 25);
            else
                b->setFrame(mnHudGaugeBFrame(std::min(v, 1.0f)));
            b->visible = (v > 0.0f && !replay && everythingShown) ? 1 : 0;
        }
    }
}

// Shows each panel's name as a texture and as text, since the layout decides which of the two the
// panel has.
void mnHudWindow::drawNames()
{
    mnGameTex* tex = mnGameTexPeek();
    for (int s = 0; s < 2; ++s) {
        const std::uint32_t side = leftSide() ^ std::uint32_t(s);
        mnNode* n = node(kName[s]);
        if (n == nullptr)
            continue;
        const std::uint8_t code = panels[side].nameCode;
        // Codes 0..31 are squad slots and 32..34 fixed labels. Everything above becomes 35, for
        // which mnHudNameText answers a single space.
        const std::uint32_t index = code < 32 ? code : (code <= 34 ? code : 35);
        if (tex != nullptr)
            showNameTexture(child(n, 0), tex->texture(side, index));
        // A panel whose layout gives it a text line rather than a sprite
        // shows the same text there.
        const std::string text = mnHudNameText(side, index);
        // Compared by screen side, so the text is set again when the name changes or when the
        // teams change ends.
        if (text != nameTexts[s]) {
            nameTexts[s] = text;
            mnOverlaySetText(n, 0, text.c_str());
        }
        iconCells[s] = kIconCells[std::min<std::uint8_t>(panels[side].icon, 17)];
        for (mnObject* o : n->widgets[std::size_t(mnWidgetArrayOf(9))])
            if (auto* icon = dynamic_cast<mnPosition*>(o))
                icon->setIconCell(iconCells[s], 10);
    }
}

// Labels are the same for both sides and are looked up before the side is checked. A side or index
// out of range gives a space.
std::string mnHudNameText(std::uint32_t side, std::uint32_t index)
{
    if (index >= 32 && index <= 34)
        return mnStrGet(kMnGameTexLabelIds[index - 32]);
    if (side > 1 || index > 34)
        return " ";
    return mnGameTexMemberName(int(side), index);
}

// Places the ball, the 22 dots, the port markers and the name plates from the latest match
// information. The frame is measured on each call, as its current key may have changed.
void mnHudWindow::updateRadar()
{
    float w, h;
    frameSize(&w, &h);
    mnHudRadarPoint(vertical != 0, w, h, ball, radarBall);
    if (ballDot != nullptr)
        ballDot->setOffset(radarBall[0], radarBall[1], 1.0f, 0.0f);
    // The players as the match objects have them: actors 1 to 22, side 0
    // first.
    const game::Manager* m = game::Manager::current();
    for (std::uint32_t i = 0; i < 22; ++i) {
        const game::Player* p = m != nullptr ? m->getPlayerRef(i + 1) : nullptr;
        // Without a player the dot is hidden, and players[i] keeps its last position.
        onRadar[i] = p != nullptr ? 1 : 0;
        if (p != nullptr) {
            float pt[4] = {};
            p->getPoint(0, pt);
            players[i][0] = pt[0];
            players[i][1] = pt[1];
            players[i][2] = pt[2];
        }
        mnHudRadarPoint(vertical != 0, w, h, players[i], radarDots[i]);
        if (mnNode* d = dots[i]) {
            d->visible = onRadar[i];
            d->setOffset(radarDots[i][0], radarDots[i][1], 1.0f, 0.0f);
        }
    }
    for (std::uint32_t port = 0; port < 4; ++port) {
        const Marker& mk = markers[port];
        mnNode* n = portMarkers[port];
        if (mk.side < 0) {
            if (n != nullptr)
                n->visible = 0;
            continue;
        }
        mnHudRadarPoint(vertical != 0, w, h, mk.pos, radarMarkers[port]);
        // markersOn keeps the markers up while the rest of the HUD is hidden. Index 255 means the
        // port has no player to mark.
        const bool on = (markersOn || everythingShown) && mk.index != 255;
        if (n != nullptr) {
            n->visible = on ? 1 : 0;
            n->setOffset(radarMarkers[port][0], radarMarkers[port][1], 2.0f, 0.0f);
        }
        mnNode* plate = plates[port];
        if (plate == nullptr)
            continue;
        plate->visible = on ? 1 : 0;
        if (mnNode* gauge = child(plate, 0); gauge != nullptr && mnHudMatchPlayMode() != 4)
            pose(gauge, mk.gauge > 0.0f ? 58 : 59);
        // The plate over the player: the port record's screen point from
        // the screen's centre, 10 pixels up.
        plate->setOffset(mk.pos[0] + screenHalf[0], mk.pos[1] + screenHalf[1] - 10.0f, 4800.0f, 0.0f);
        if (mnNode* marker = child(plate, 0))
            pose(marker, 36 + port);
        mnNode* name = child(plate, 1);
        if (name == nullptr)
            continue;
        const std::uint8_t option = markerOption[port];
        name->visible = option != 3 && on ? 1 : 0;
        mnTexHandle* tex = nullptr;
        // Options 1 and 2 ask for the name texture. Option 0, or a texture that is not there,
        // leaves tex null and the plate shows the port number.
        if (option == 1 || option == 2)
            if (mnGameTex* t = mnGameTexPeek())
                tex = t->texture(std::uint32_t(mk.side), mk.index);
        showNameTexture(name, tex);
        // The text is emptied when a texture is shown, so name and number never overlap.
        mnOverlaySetText(name, 0, tex != nullptr ? "" : plateNumbers[port].c_str());
        const float texW = tex != nullptr && tex->texture != nullptr ? float(tex->texture->width) : 164.0f;
        // Centres the name by moving it left by half its width at scale 0.65. The width counts for
        // at most 164, so the shift is at most 53.3; a 100 wide texture moves by 32.5.
        name->setOffset(-0.65f * std::min(texW, 164.0f) / 2.0f, -30.0f, 0.0f, 0.0f);
        // Eleven entries a side: side 1, index 4 reads entry 15. An index of 11 or more reads the
        // side's first entry.
        const std::uint32_t player = std::uint32_t(mk.side) * 11 + (mk.index < 11 ? mk.index : 0);
        if (mnTextNode* t = mnOverlayText(name, 0))
            t->setColor(player < 22 && plateColour[player] != 0 && mnHudMatchPlayMode() != 4 ? kPlateHighlight
                                                                                            : kPlateNormal);
    }
}

// Runs the display states: 0 waits for notice 13, 1 reveals the HUD once, 2 redraws at every poll,
// and 3 redraws the score once and falls back to 2. The answer is always 0, so the HUD never
// reports a result.
std::int32_t mnHudWindow::pollResult()
{
    if (!active)
        return 0;
    switch (showState) {
    case 1:
        showAll(true);
        applyOptions();
        showState = 2;
        showTime = now();
        break;
    case 2: {
        if (caption != nullptr) {
            // A second time, when set, replaces the first as the start of the 2500 ms. The
            // unsigned difference stays right when the millisecond counter wraps: from 4294967000
            // to 2204 is 2500.
            const std::uint32_t from = captionTimes[1] != 0 ? captionTimes[1] : captionTimes[0];
            if (now() - from >= kCaptionMs) {
                mnCaptionBoxDelete(caption);
                caption = nullptr;
                // Withdrawn with the caption; otherwise the next notice 14 would find the same
                // request and show it again.
                mnHudMatchClearCaptionRequest();
            }
        }
        drawLevels();
        drawLamps();
        drawClock();
        drawGauges();
        drawNames();
        updateRadar();
        break;
    }
    case 3:
        drawScore();
        showState = 2;
        break;
    default:
        break;
    }
    return 0;
}

// Match notices are sorted by kind and end inside the first block; other messages are sorted by
// code. Most handlers only store values or switch visibility, and pollResult does the regular
// drawing. The casts rely on the code naming the message's real type.
void mnHudWindow::onMessage(sysActorMessage* msg)
{
    const std::int32_t code = msg->code;
    const game::Manager* manager = game::Manager::current();
    if (code == gameMsg::kNotify) {
        const auto& m = *static_cast<gameEventNotify*>(msg);
        const auto asKind12 = [&]() {
            showAll(true);
            applyOptions();
            drawGauges();
        };
        switch (m.kind) {
        case 4:
            // skipNext swallows exactly one of these notices, leaving the HUD as it is.
            if (skipNext) {
                skipNext = 0;
                break;
            }
            showAll(false);
            gaugeB[0] = gaugeB[1] = 0.0f;
            drawGauges();
            break;
        case 5:
        case 6: {
            mnGoalNote g;
            // The new score is only stored here; state 3 makes the next poll draw it. A notice
            // that cannot be read leaves the score alone.
            if (mnGoalNoteRead(m, &g)) {
                scores[0] = g.scores[0];
                scores[1] = g.scores[1];
                showState = 3;
            }
            break;
        }
        case 12:
            if (!mnHudMatchHoldFlag())
                asKind12();
            break;
        case 13:
            period = std::uint8_t(mnNoteByte(m, 20) & 3);
            drawLamps();
            drawScore();
            // Only the first of these notices starts the reveal. Later ones find the state already
            // moved on and leave the running HUD as it is.
            if (showState == 0)
                showState = 1;
            break;
        case 14: {
            const std::uint8_t sub = mnNoteByte(m, 21);
            if (sub == 2)
                showAll(false);
            else if (sub == 0 && period == 0 && !formationPending)
                showAll(false);
            else {
                showAll(true);
                drawLamps();
                applyOptions();
            }
            // Comes after applyOptions, whose drawGauges may have shown gauge B again.
            for (int s = 0; s < 2; ++s)
                show(node(kGaugeB[s]), false);
            const std::uint8_t request = mnHudMatchCaptionRequest();
            // Request 70 shows "Play resumes" and 71 "Play stopped". An older caption is deleted
            // first because this window owns it, and the second time is zeroed so that the wait
            // counts from now.
            if (request == 70 || request == 71) {
                if (caption != nullptr)
                    mnCaptionBoxDelete(caption);
                caption = mnCaptionBoxCreateDefault();
                mnCaptionBoxSetText(caption, mnHudFixedCaption(request - 70), 0);
                captionTimes[0] = now();
                captionTimes[1] = 0;
            }
            break;
        }
        case 20:
            if (mnNoteByte(m, 20) == 0) {
                // The same notice opens and closes: the first one sets subsOpen, the next brings
                // the HUD back.
                if (subsOpen) {
                    showAll(true);
                    applyOptions();
                    subsOpen = 0;
                } else {
                    subsOpen = 1;
                    // The second side's bytes lie 0x3D after the first's: 0x74 becomes 0xB1 and
                    // 0x3A becomes 0x77. The HUD hides if either side's count is still below the
                    // sum of its two others.
                    const bool pending0 = mnNoteByte(m, 0x74) < mnNoteByte(m, 0x3A) + mnNoteByte(m, 0x3B);
                    const bool pending1 = mnNoteByte(m, 0xB1) < mnNoteByte(m, 0x77) + mnNoteByte(m, 0x78);
                    if (pending0 || pending1)
                        showAll(false);
                }
            }
            break;
        case 25: {
            for (int s = 0; s < 2; ++s)
                show(node(kGaugeB[s]), false);
            const std::uint8_t on = mnNoteByte(m, 24);
            cutScene = on == 0 ? 1 : 0;
            switch (mnNoteByte(m, 20)) {
            case 1: case 16: case 3: case 4: showAll(false); break;
            case 18: markersOn = on; break;
            case 19: showAll(false); markersOn = 1; break;
            default:
                showAll(on != 0);
                if (on)
                    applyOptions();
                break;
            }
            // Undoes the hiding above: with the flag on and no hold, even kinds 1, 3, 4, 16 and 19
            // end with the HUD shown. They stay hidden only when the flag is off or the HUD is
            // held.
            if (on && !mnHudMatchHoldFlag())
                asKind12();
            break;
        }
        case 29:
            if (mnNoteU32(m, 20) == 3)
                markersOn = 0;
            break;
        case 30:
            // From here on option message 0x4000018 is ignored, and in period 3 the clock goes
            // back to pose 5.
            ended = 1;
            markersOn = 1;
            showAll(false);
            break;
        default:
            break;
        }
        return;
    }
    switch (code) {
    case 0x300001C:
    case 0x300001D:
        replay = 1;
        showAll(false);
        break;
    case 0x300001E:
        // Cleared before applyOptions, because drawGauges keeps gauge B hidden while replay is
        // set.
        replay = 0;
        showAll(true);
        applyOptions();
        break;
    case 0x3000020:
    case 0x3000039:
        showAll(false);
        break;
    case 0x3000022:
        showAll(true);
        for (int s = 0; s < 2; ++s)
            show(node(kGaugeB[s]), false);
        if (manager != nullptr && manager->subPhase == 7 && !ended)
            markersOn = 1;
        // The clock now shows the bare minutes, without the period's offset, until message
        // 0x3000023 clears this.
        noOffset = 1;
        break;
    case 0x3000023:
        // The two strategy modes travel in the message's value word.
        strategy[0] = std::uint8_t(msg->param);
        strategy[1] = std::uint8_t(msg->param >> 8);
        drawLamps();
        markersOn = 1;
        if (manager != nullptr && manager->subPhase == 7) {
            showAll(true);
            applyOptions();
        }
        noOffset = 0;
        break;
    case gameMsg::kMatchInfo: {
        // Match information counts only in run state 3; otherwise the last values stay on screen.
        if (manager == nullptr || manager->runState != 3)
            break;
        const auto& info = *static_cast<gameMatchInfo*>(msg);
        minutes = std::int16_t(info.minutes);
        seconds = std::int8_t(std::min<std::uint8_t>(info.seconds, 59));
        clockStopped = info.clockStopped;
        std::copy(std::begin(info.ball), std::end(info.ball), ball);
        for (int p = 0; p < 4; ++p) {
            const gameMatchMarker& mk = info.markers[p];
            // Any side other than 0 or 1 becomes -1, which updateRadar reads as a port without a
            // marker.
            markers[p].side = mk.side <= 1 ? std::int8_t(mk.side) : std::int8_t(-1);
            markers[p].index = mk.index;
            markers[p].flag = mk.flag;
            std::copy(mk.pos, mk.pos + 3, markers[p].pos);
            // The fourth component of the position carries the gauge value.
            markers[p].gauge = mk.pos[3];
        }
        // Each side's name panel names the player a person holds there, else
        // the side's ball holder; with neither it keeps the last name.
        for (int side = 0; side < 2; ++side) {
            std::uint8_t slot = 0, role = 0;
            if (mnHudMatchPanelPlayer(side, &slot, &role)) {
                panels[side].nameCode = slot;
                panels[side].icon = role;
            }
        }
        drawGauges();
        break;
    }
    case 0x4000016:
    case 0x4000017:
    case 0x4000018:
    case 0x400001A:
        if (!ended || code != 0x4000018) {
            // Remembered because 0x4000018 rebuilds the radar only if its type or orientation
            // changed, while the other three codes always rebuild it. The colours are set again
            // either way, as the colour option can change alone.
            const std::uint8_t oldType = radarType, oldVertical = vertical;
            readOptions();
            if (code != 0x4000018 || oldType != radarType || oldVertical != vertical)
                buildRadar();
            colourDots();
            applyOptions();
        }
        break;
    case 0x400001C:
        // Read by notice 14, where it keeps the HUD up for sub-kind 0 in period 0.
        formationPending = 1;
        break;
    default:
        break;
    }
}
