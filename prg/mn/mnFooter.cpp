/*
 * A row of text entries is kept in one shared footer, created on first use and laid out lazily.
 * The nodes for the entries are made once and then only shown, hidden and refilled. Changing an
 * entry just updates its slot and marks the footer dirty; the next tick of the hook measures the
 * entries in use, shrinks their texts together if the row is too long, and places them from left
 * to right.
 */
#include "prg/mn/mnFooter.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnBgmName.h"
#include "prg/mn/mnBlind.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"

namespace {

// Owned here; stays null until a footer has been built completely.
mnFooter* gFooter = nullptr;

// Null for a missing node, a short list or a widget of another type, so callers must test the
// result.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

mnFlex* frameOf(const mnNode* n)
{
    return n != nullptr && !n->widgets[0].empty() ? dynamic_cast<mnFlex*>(n->widgets[0][0]) : nullptr;
}

// The unscaled width of a text node's text in its font.
float measure(const mnTextNode* t)
{
    if (t == nullptr || !t->str.hasText)
        return 0.0f;
    mnFontStrMeasure m;
    m.setFontId(t->str.font);
    // The node's record scale is used rather than the string's current one, which layoutPass may
    // have shrunk; otherwise each pass would measure its own result.
    m.setScale(t->record.scale);
    m.setMode(t->str.mode);
    m.setString(t->str.text.c_str());
    m.rebuild();
    return m.widest;
}

std::uint32_t poseOf(std::int32_t line)
{
    if (line >= 6 && line <= 9)
        return 6;
    if (line >= 14)
        return 7;
    return 5;
}

}  // namespace

void mnFooterHook::tick() { owner->layoutPass(); }

mnFooter::mnFooter()
{
    layout = mnDataFind("cmn_footer");
    // A failed step leaves root null, which mnFooterGet takes as failure.
    if (layout == nullptr)
        return;
    mnTex::resolve(layout);
    root = mnNodeCreateNoId(nullptr, layout, 0);
    if (root == nullptr)
        return;
    // The first line takes the child that came with the root; only the others are created here.
    lineNodes[0] = root->childNodes.empty() ? nullptr : root->childNodes[0];
    for (std::int32_t i = 1; i < kLines; ++i)
        lineNodes[i] = mnNodeCreate(root, layout, 1, 0);
    for (std::int32_t i = 0; i < kLines; ++i) {
        mnNode* n = lineNodes[i];
        if (n == nullptr)
            continue;
        for (std::size_t t = 0; t < 2; ++t)
            if (mnTextNode* text = textOf(n, t))
                text->str.setMode(2);
        // Read before any layout pass widens the frame, so it stays the lower limit for later
        // passes.
        if (const mnFlex* f = frameOf(n))
            frameMinWidth[i] = f->width;
        n->visible = 0;
    }
}

mnFooter::~mnFooter() { delete root; }

void mnFooter::layoutPass()
{
    if (!dirty)
        return;
    float textSum = 0.0f, fixedSum = 0.0f;
    float textWidth[kLines] = {}, fixed[kLines] = {};
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < kLines; ++i) {
        const mnNode* n = lines[i].node;
        if (n == nullptr)
            continue;
        textWidth[i] = measure(textOf(n, 1));
        // The first text and 24 units of spacing keep their size; only the second text can shrink.
        fixed[i] = measure(textOf(n, 0)) + 8.0f + 8.0f + 8.0f;
        textSum += textWidth[i];
        fixedSum += fixed[i];
        ++count;
    }
    // Gaps lie only between lines, and the max keeps an empty footer from counting -1 of them.
    const float need = textSum + fixedSum + kGap * float(std::max(0, count - 1));
    const float over = need - kRoom;
    // With 800 of text and 200 too much, the scale is 600/800 = 0.75. If the fixed parts alone
    // leave no room, no positive scale would fit and the text stays at full size.
    textScale = (over > 0.0f && textSum - over > 0.0f) ? (textSum - over) / textSum : 1.0f;

    float x = 0.0f;
    for (std::int32_t i = 0; i < kLines; ++i) {
        Line& line = lines[i];
        if (line.node == nullptr)
            continue;
        // The node's own offset is compared too, in case something else has moved it.
        if (line.x != x || line.node->offset[0] != x)
            line.node->setOffset(x, 0.0f, 0.0f, 0.0f);
        line.x = x;
        line.textWidth = textWidth[i] * textScale;
        line.width = fixed[i] + line.textWidth;
        // Scaling starts from the record each time, so repeated passes do not shrink the text
        // further.
        if (mnTextNode* t = textOf(line.node, 1))
            t->str.setScale(t->record.scale * textScale);
        if (mnFlex* f = frameOf(line.node)) {
            const float w = std::max(line.width, frameMinWidth[i]);
            if (f->width != w)
                f->setWidth(w);
        }
        x += line.width + kGap;
    }
    dirty = false;
}

mnFooter* mnFooterGet()
{
    if (gFooter != nullptr)
        return gFooter;
    auto* f = new (std::nothrow) mnFooter();
    if (f == nullptr)
        return nullptr;
    // A footer without a root is thrown away and not stored, so the next call tries again and the
    // other functions may use root untested.
    if (f->root == nullptr) {
        delete f;
        return nullptr;
    }
    gFooter = f;
    return gFooter;
}

mnFooter* mnFooterPeek() { return gFooter; }

void mnFooterDestroy()
{
    delete gFooter;
    // Cleared so that a later mnFooterGet builds a new footer; pointers handed out earlier are
    // dead.
    gFooter = nullptr;
}

void mnFooterSetLine(std::int32_t textId, mnFooter* footer, std::int32_t line)
{
    if (footer == nullptr || line < 0 || line >= mnFooter::kLines)
        return;
    mnFooter::Line& l = footer->lines[line];
    // Only a line that was empty is shown and posed; a line already in use just gets its new text.
    if (l.node == nullptr) {
        l.node = footer->lineNodes[line];
        if (l.node == nullptr)
            return;
        l.node->visible = 1;
        l.node->stopAnimeAtEndTree(poseOf(line));
    }
    if (mnTextNode* t = textOf(l.node, 1))
        t->str.setString(mnStrGet(std::uint32_t(textId)));
    l.textId = textId;
    footer->dirty = true;
}

void mnFooterClearLine(mnFooter* footer, std::int32_t line)
{
    if (footer == nullptr || line < 0 || line >= mnFooter::kLines)
        return;
    mnFooter::Line& l = footer->lines[line];
    if (l.node != nullptr)
        l.node->visible = 0;
    // The node stays in lineNodes for reuse. The layout pass skips an empty slot, so the lines
    // after it close up.
    l.node = nullptr;
    l.textId = -1;
    footer->dirty = true;
}

void mnFooterSetLines(mnFooter* footer, const std::int32_t ids[16])
{
    if (footer == nullptr || ids == nullptr)
        return;
    for (std::int32_t i = 0; i < mnFooter::kLines; ++i) {
        // -1 marks an empty line here and in mnFooterGetLines, so a list read there can be passed
        // back to restore the lines. The array must hold kLines entries.
        if (ids[i] == -1)
            mnFooterClearLine(footer, i);
        else
            mnFooterSetLine(ids[i], footer, i);
    }
}

void mnFooterClearAll(mnFooter* footer)
{
    if (footer == nullptr)
        return;
    for (std::int32_t i = 0; i < mnFooter::kLines; ++i)
        mnFooterClearLine(footer, i);
    footer->dirty = true;
}

void mnFooterShow(mnFooter* footer)
{
    if (footer == nullptr)
        return;
    footer->root->visible = 1;
    // Showing starts with an empty footer, so lines must be set after this call;
    // mnFooterSetVisible keeps them.
    mnFooterClearAll(footer);
}

void mnFooterSetVisible(mnFooter* footer, bool visible)
{
    if (footer != nullptr)
        footer->root->visible = visible ? 1 : 0;
}

void mnFooterHide(mnFooter* footer)
{
    if (footer != nullptr)
        footer->root->setAnime(8, true);
}

void mnFooterReveal(mnFooter* footer)
{
    if (footer != nullptr)
        footer->root->setAnime(9, true);
}

void mnFooterGetLines(const mnFooter* footer, std::int32_t out[16])
{
    if (out == nullptr)
        return;
    for (std::int32_t i = 0; i < mnFooter::kLines; ++i)
        out[i] = footer != nullptr ? footer->lines[i].textId : -1;
}

// What the windows and the page controllers call.
void mnFooterSetItem(std::uint32_t index, std::uint32_t textId)
{
    // Creates the footer if needed. An index too large for a signed value turns negative and is
    // rejected by mnFooterSetLine.
    mnFooterSetLine(std::int32_t(textId), mnFooterGet(), std::int32_t(index));
}

// A footer that does not exist yet has nothing to clear or to animate.
void mnFooterClearItem(std::uint32_t index)
{
    if (index < std::uint32_t(mnFooter::kLines))
        mnFooterClearLine(mnFooterPeek(), std::int32_t(index));
}

void mnFooterPlayAnimation(std::uint32_t anim)
{
    if (mnFooter* f = mnFooterPeek())
        f->root->setAnime(anim, true);
}

// The screen singletons of the menu services beside the header and the
// easy-help panel: the music bar, the footer and the blind.
void mnScreenSingletonsDeleteOthers()
{
    mnBgmNameDestroy(mnBgmNamePeek());
    // Harmless when no footer was ever made, since deleting null does nothing.
    mnFooterDestroy();
    mnBlindDestroy();
}
