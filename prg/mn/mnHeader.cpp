/*
 * Keeps the chain of screen titles together with a stack of 16-bit undo commands. A push plays its
 * animations and records how to reverse them; a pop takes the newest command and plays the
 * reverse. Pushing a title and popping both end in relayout, which measures the titles and places
 * the levels from 1 up. Level 0 has its text under the root's first child and is not moved, while
 * level n lives in levels[n - 1], so that shift by one runs through all the code here.
 */
#include "prg/mn/mnHeader.h"

#include <new>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWindow.h"

namespace {

mnHeader* gHeader = nullptr;

constexpr std::uint16_t kUndoLevel = 0x100;
constexpr std::uint16_t kUndoShow = 0x200;
constexpr std::uint16_t kUndoHide = 0x400;

mnTextNode* firstText(const mnNode* n)
{
    return n != nullptr && !n->widgets[3].empty() ? dynamic_cast<mnTextNode*>(n->widgets[3][0]) : nullptr;
}

mnNode* firstChild(const mnNode* n) { return n != nullptr && !n->childNodes.empty() ? n->childNodes[0] : nullptr; }

// The width of a title laid out with the title text's font, scale and format.
float measure(const mnTextNode* t)
{
    if (t == nullptr || !t->str.hasText)
        return 0.0f;
    mnFontStrMeasure m;
    m.setFontId(t->str.font);
    m.setScale(t->str.scale);
    m.setMode(t->str.mode);
    m.setExtraPitch(t->str.extraPitch);
    m.setIntegerPitch(t->str.integerPitch);
    m.setString(t->str.text.c_str());
    m.rebuild();
    return m.widest;
}

}  // namespace

mnHeader::mnHeader()
{
    mnOpd* l = mnDataFind("cmn_header");
    if (l == nullptr)
        return;
    mnTex::resolve(l);
    root = mnNodeCreateNoId(nullptr, l, 0);
    mnNode* strip = firstChild(root);
    // Without the strip the level nodes stay null; the code that uses them checks for that, so the
    // title count and the undo stack work even with nothing to draw.
    for (mnNode*& level : levels)
        level = strip != nullptr ? mnNodeCreateNoId(strip, l, 2) : nullptr;
    mnNode* first = firstChild(levels[0]);
    // Level 1 supplies the measures for the whole bar: its text's box width is the limit for the
    // chain, and the width of its slot 0 is the step between titles.
    if (const mnTextNode* t = firstText(first))
        widthLimit = t->str.boxWidth;
    mnPlacement slot;
    if (first != nullptr && first->lerpKey(0, &slot))
        levelPitch = slot.width;
}

mnHeader::~mnHeader()
{
    // The level nodes go with the strip they hang under.
    delete root;
}

mnTextNode* mnHeader::titleText(std::int32_t level) const
{
    if (level == 0)
        return firstText(firstChild(root));
    if (level < 1 || level >= kLevels)
        return nullptr;
    return firstText(firstChild(levels[level - 1]));
}

bool mnHeader::pushTitle(const char* text)
{
    // Tested before anything changes, so a refused push leaves no undo command behind.
    if (depth >= kLevels)
        return false;
    // The low byte is the depth before the push, which is the index of the level being added. A
    // first title on a hidden bar records 0x500; a third title on a visible bar records 0x102, and
    // its pop plays animation 6 on levels[1].
    auto command = std::uint16_t(kUndoLevel | std::uint16_t(depth));
    if (shown == 0) {
        if (root != nullptr)
            root->setAnimeTree(0, true);
        shown = 1;
        command |= kUndoHide;
    }
    undo.push_back(command);
    if (depth >= 1 && levels[depth - 1] != nullptr)
        levels[depth - 1]->setAnimeTree(5, true);
    if (mnTextNode* t = titleText(depth))
        t->str.setString(text != nullptr ? text : "");
    ++depth;
    relayout();
    return true;
}

void mnHeader::pushHide()
{
    // A hide pushes a command even when the bar is already hidden. That command has no flag set
    // and its pop changes nothing, but it keeps pushes and pops paired.
    auto command = std::uint16_t(depth);
    if (shown != 0) {
        if (root != nullptr)
            root->setAnimeTree(3, true);
        shown = 0;
        command |= kUndoShow;
    }
    undo.push_back(command);
}

bool mnHeader::pushTitleId(std::int32_t textId)
{
    if (textId == -1) {
        pushHide();
        return true;
    }
    return pushTitle(mnStrGet(std::uint32_t(textId)));
}

void mnHeader::hide(mnWindow* window)
{
    pushHide();
    if (window != nullptr)
        ++window->headerCommands;
}

bool mnHeader::popCommand()
{
    if (undo.empty())
        return false;
    const std::uint16_t command = undo.back();
    undo.pop_back();
    if ((command & kUndoShow) && shown == 0) {
        if (root != nullptr)
            root->setAnimeTree(0, true);
        shown = 1;
    }
    if ((command & kUndoHide) && shown != 0) {
        if (root != nullptr)
            root->setAnimeTree(3, true);
        shown = 0;
    }
    // Level 0 has no node of its own in levels, so undoing it plays no level animation and just
    // lowers the depth.
    if (command & kUndoLevel) {
        const std::int32_t n = command & 0xFF;
        if (n >= 1 && n < kLevels && levels[n - 1] != nullptr)
            levels[n - 1]->setAnimeTree(6, true);
        if (depth > 0)
            --depth;
    }
    relayout();
    return true;
}

void mnHeader::placeLevel(std::int32_t level, float x, std::uint32_t anim)
{
    // The level counts from 1 here; 0 would index before the array.
    mnNode* n = levels[level - 1];
    if (n == nullptr)
        return;
    n->setAnimeTree(anim, false);
    // The node is marked dirty just when its position really changes.
    if (n->offset[0] != x) {
        n->offset[0] = x;
        n->dirty |= 1;
    }
}

void mnHeader::relayout()
{
    if (depth <= 1)
        return;
    float width[kLevels] = {};
    for (std::int32_t i = 0; i < depth; ++i)
        width[i] = measure(titleText(i));
    // Natural positions, and the position after the last level.
    float x[kLevels + 1] = {};
    x[1] = width[0];
    for (std::int32_t n = 1; n < depth; ++n)
        x[n + 1] = x[n] + levelPitch + width[n];
    // These are the natural positions, kept even when the levels are placed closer together below.
    for (std::int32_t n = 1; n < depth; ++n)
        levelX[n - 1] = x[n];
    // With widths 100, 80 and 60 and a pitch of 20, the natural positions are 100 and 200 and the
    // chain ends at 280. Under a limit of 250, level 1 becomes a stub at 100 and level 2 keeps its
    // full title at 120.
    if (x[depth] > widthLimit) {
        for (std::int32_t n = 1; n <= depth - 2; ++n)
            placeLevel(n, x[1] + float(n - 1) * levelPitch, 10);
        placeLevel(depth - 1, x[1] + float(depth - 2) * levelPitch, 9);
    } else {
        for (std::int32_t n = 1; n < depth; ++n)
            placeLevel(n, x[n], 9);
    }
}

mnHeader* mnHeaderGet()
{
    if (gHeader == nullptr)
        gHeader = new (std::nothrow) mnHeader();
    return gHeader;
}

mnHeader* mnHeaderPeek() { return gHeader; }

void mnHeaderDelete()
{
    delete gHeader;
    gHeader = nullptr;
}

// What windows call for the header commands they count.
void mnHeaderPushCommand(std::int32_t value)
{
    if (mnHeader* h = mnHeaderGet())
        h->pushTitleId(value);
}

void mnHeaderPopCommand()
{
    // Uses an existing header without making one, since a new header would have nothing to undo.
    if (mnHeader* h = mnHeaderPeek())
        h->popCommand();
}
