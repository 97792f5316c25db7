/*
 * Shows a bar with a track's title and genre and frees it once its animation is over. The playlist
 * callback leads through the track table to mnBgmNameShow, which creates or reuses the bar's node,
 * and tick() later releases it. One shared object, gBar, holds the state, and its stay and hiding
 * flags tell tick() which animation to wait for.
 */
#include "prg/mn/mnBgmName.h"

#include <new>

#include "prg/gameSound/sndStream.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnTextNode.h"

namespace {

mnBgmName* gBar = nullptr;

const mnBgmTrack* find(std::uint32_t id)
{
    const mnBgmTrack* t = mnBgmTable();
    for (std::int32_t i = 0; i < kMnBgmTracks; ++i)
        if (t[i].requestId == id)
            return &t[i];
    return nullptr;
}

// Null for a missing slot or a widget of another type; the caller then skips that text.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

mnNode* childOf(const mnNode* n) { return n != nullptr && !n->childNodes.empty() ? n->childNodes[0] : nullptr; }

void hideOnInput() { mnBgmNameHide(); }

void release(mnBgmName* b)
{
    delete b->bar;
    b->bar = nullptr;
}

}  // namespace

void mnBgmNameHook::tick() { owner->tick(); }

mnBgmName::~mnBgmName() { delete bar; }

void mnBgmName::tick()
{
    if (bar == nullptr)
        return;
    if (stay) {
        // A staying bar is timed by animation 5 of its first child, a hiding one by animation 3 of
        // the bar itself. With neither flag set, the bar waits for input.
        const mnNode* child = childOf(bar);
        const bool playing5 = child != nullptr && child->playing() && child->currentAnim == 5;
        if (bar->visible == 0 || !playing5) {
            release(this);
            stay = 0;
        }
    } else if (hiding) {
        if (bar->visible == 0 || !(bar->playing() && bar->currentAnim == 3)) {
            release(this);
            hiding = 0;
        }
    }
}

mnBgmName* mnBgmNameGet()
{
    if (gBar != nullptr)
        return gBar;
    gBar = new (std::nothrow) mnBgmName();
    if (gBar != nullptr)
        sndPlaylistSetTitleCallback(&mnBgmNameOnTrack);
    return gBar;
}

mnBgmName* mnBgmNamePeek() { return gBar; }

void mnBgmNameDestroy(mnBgmName* bar)
{
    if (bar == nullptr || bar != gBar)
        return;
    // Left registered, the callback would create a new object through mnBgmNameGet at the next
    // track start.
    sndPlaylistSetTitleCallback(nullptr);
    delete gBar;
    gBar = nullptr;
}

void mnBgmNameShow(mnBgmName* b, const char* title, const char* genre, bool stay)
{
    if (b == nullptr || b->enabled == 0 || title == nullptr)
        return;
    if (b->bar == nullptr) {
        mnOpd* l = mnDataFind("cmn_bgmbar");
        if (l == nullptr)
            return;
        mnTex::resolve(l);
        b->bar = mnNodeCreateNoId(nullptr, l, 4);
        if (b->bar == nullptr)
            return;
        b->bar->setFrame(3.0f);
        b->bar->visible = 0;
    }
    b->stay = stay ? 1 : 0;
    // Cancels a hide in progress; otherwise tick() would find animation 3 replaced and release the
    // bar just shown.
    b->hiding = 0;
    if (mnTextNode* t = textOf(b->bar, 0))
        t->str.setString(title);
    if (mnTextNode* t = textOf(b->bar, 1))
        t->str.setString(genre != nullptr ? genre : "");
    b->bar->visible = 1;
    const std::int32_t owner = mnPadOwnerWord2();
    // Owner 5 gives animation 7, as does -1 for a staying bar; everything else gives 6.
    b->bar->setAnime((owner == 5 || (owner == -1 && stay)) ? 7 : 6, true);
    mnNode* child = childOf(b->bar);
    if (stay) {
        if (child != nullptr)
            child->setAnime(5, true);
    } else {
        if (child != nullptr)
            child->setAnime(0, true);
        mnPadSetNextInputHook(&hideOnInput);
    }
}

void mnBgmNameShowTrack(mnBgmName* bar, std::uint32_t requestId, bool stay)
{
    const mnBgmTrack* t = find(requestId);
    if (t != nullptr)
        mnBgmNameShow(bar, t->title, t->genre, stay);
}

void mnBgmNameHide()
{
    // Uses gBar because the input hook passes no arguments; a null gBar is tolerated.
    mnBgmName* b = gBar;
    if (b != nullptr && b->bar != nullptr) {
        b->bar->setAnime(3, true);
        b->stay = 0;
        b->hiding = 1;
    }
    mnPadSetNextInputHook(nullptr);
}

// mnBgmNameGet may answer null when memory is short, which mnBgmNameShow ignores.
void mnBgmNameOnTrack(std::uint32_t requestId) { mnBgmNameShowTrack(mnBgmNameGet(), requestId, true); }

const char* mnBgmTitle(std::uint32_t requestId)
{
    const mnBgmTrack* t = find(requestId);
    return t != nullptr ? t->title : nullptr;
}

const char* mnBgmGenre(std::uint32_t requestId)
{
    const mnBgmTrack* t = find(requestId);
    return t != nullptr ? t->genre : nullptr;
}
