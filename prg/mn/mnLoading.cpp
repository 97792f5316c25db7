/*
 * Runs the loading display and the scrolling help line. The loading controller's tick reads the
 * state of screen transition 0 and the file threads and from them shows or removes a small light,
 * while show and hide put up and take down the full loading screen. Light and screen share the
 * nodes array, so only one of them can be up at a time; the logo has its own pointer. The help
 * panel is a small state machine driven by its own tick. Both objects are made on first request
 * and can be deleted and made again.
 */
#include "prg/mn/mnLoading.h"

#include <cstdio>
#include <new>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoadingGuide.h"
#include "prg/mn/mnLoadingMembers.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysFileThread.h"
#include "zq/zqClock.h"

namespace {

mnLoadingController* gLoading = nullptr;
mnEasyHelp* gEasyHelp = nullptr;

// A node of a registered layout, its texture names resolved first.
mnNode* layoutNode(const char* name, std::uint32_t index)
{
    // An unknown name gives null, which callers have to expect. The node made here belongs to the
    // caller, who releases it with deleteNode.
    mnOpd* l = mnDataFind(name);
    if (l == nullptr)
        return nullptr;
    mnTex::resolve(l);
    return mnNodeCreateNoId(nullptr, l, index);
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void deleteNode(mnNode*& n)
{
    delete n;
    n = nullptr;
}

}  // namespace

// ---- the loading-screen controller ------------------------------------------------------------

void mnLoadingHook::tick() { owner->tick(); }

// The hook keeps a pointer to this object, so the controller must stay at its address. Times are
// in milliseconds.
mnLoadingController::mnLoadingController() : hook(this), clock(&zqGetTimeMs) {}

mnLoadingController::~mnLoadingController()
{
    deleteNode(logo);
    deleteNodes();
}

void mnLoadingController::deleteNodes()
{
    for (mnNode*& n : nodes)
        deleteNode(n);
}

// Empties the whole nodes array, not just the light's node, so it must not run while the loading
// screen is up. 255 stands for no animation, as the light uses 0, 4 and 1.
void mnLoadingController::removeLight()
{
    lightShown = 0;
    deleteNodes();
    lightAnim = 255;
}

// Withdrawing the permission removes the light at once, without its closing animation, but leaves
// a loading screen alone.
void mnLoadingController::setAllowed(std::uint8_t v)
{
    if (allowed && !screenShown && v == 0)
        removeLight();
    allowed = v;
}

// While the loading screen is up the wish is only stored, and tick makes the logo once the screen
// has gone.
void mnLoadingController::setLogoDemo(std::uint8_t v)
{
    logoWanted = v;
    if (v == 1) {
        if (!screenShown && logo == nullptr)
            logo = layoutNode("logo_demo", 0);
    } else if (v == 0) {
        deleteNode(logo);
    }
}

// First decides whether the light is due, then creates it, moves its animation on, and last
// handles the loading screen or the logo.
void mnLoadingController::tick()
{
    transManager* tm = transManagerPeek();
    const std::int32_t current = tm != nullptr ? tm->rows[0].current : -1;
    const std::int32_t s = transCurrentState(0);
    const std::uint32_t now = clock();
    if (timerRunning && (s < 3 || s > 5))
        timerRunning = 0;
    bool due = false;
    if (!lightShown) {
        if (timerRunning) {
            if (s != 4)
                timerRunning = 0;
            else
                due = now - timerStart >= (timerTransition == 3 ? 400u : 100u);
        } else if (s == 4 && (current == 2 || current == 3)) {
            timerRunning = 1;
            timerStart = now;
            timerTransition = current;
        }
    }
    // Allowed, the light follows the file threads while the cover lasts.
    if (allowed && timerRunning)
        due = !sysFileThreadsIdle();
    // The order sets the priority: forceShow beats forceHide, and a visible loading screen beats
    // both.
    if (forceHide)
        due = false;
    if (forceShow)
        due = true;
    if (screenShown)
        due = false;

    // If the layout is not found, lightShown stays 0 and the next tick on which the light is due
    // tries again.
    if (due && !lightShown) {
        nodes[0] = layoutNode("loading_light", 0);
        if (nodes[0] != nullptr) {
            nodes[0]->setAnimeTree(0, true);
            nodes[0]->setScreenAndLayer(3);
            lightShown = 1;
            lightAnim = 0;
        }
    }
    // The light plays animation 0, then 4 until it is told to go, then 1, after which it is
    // deleted.
    if (lightShown && nodes[0] != nullptr) {
        if (lightAnim == 0 && !nodes[0]->isAnimeTree(0)) {
            nodes[0]->setAnimeTree(4, true);
            lightAnim = 4;
        } else if (lightAnim == 1 && !nodes[0]->isAnimeTree(1)) {
            removeLight();
        }
    }
    if (lightShown && !forceShow) {
        if (s == 5)
            timerRunning = 0;
        // The normal exit waits until animation 4 has been reached, while forceHide cuts in
        // earlier. The test for 1 keeps the closing animation from starting over. lightShown is
        // set only with a node in nodes[0], so that node can be used here unchecked.
        if ((!timerRunning && lightAnim == 4) || (forceHide && lightAnim != 1)) {
            nodes[0]->setAnimeTree(1, true);
            lightAnim = 1;
        }
    }
    // The member panels are filled on the first tick after show. The screen takes itself down when
    // the transition reaches state 4, with no call to hide.
    if (screenShown) {
        if (memberPending)
            drawMemberPanels();
        if (s == 4) {
            memberPending = 0;
            memberState = 0;
            screenShown = 0;
            deleteNodes();
        }
    } else if (logoWanted && logo == nullptr) {
        logo = layoutNode("logo_demo", 0);
    }
}

bool mnLoadingController::buildGuide(std::int32_t kind)
{
    // Four button places in two rows: eight labels, each from the key
    // assignment of the current device's port.
    std::uint32_t ids[8];
    // All eight ids are looked up before any node is made, so a missing one leaves nodes[3] empty
    // and show can put a member panel there.
    for (std::uint32_t place = 0; place < 8; ++place) {
        ids[place] = mnLoadingGuideTextId(kind, place);
        if (ids[place] == 0)
            return false;
    }
    nodes[3] = layoutNode("bg_loading", 1);
    if (nodes[3] == nullptr)
        return false;
    for (std::uint32_t place = 0; place < 8; ++place)
        if (mnTextNode* t = mnNodeTextOf(nodes[3], place))
            t->str.setString(mnStrGet(ids[place]));
    return true;
}

// A member panel ("loading_member" node 4 home, node 0 away): text 0 the
// team name, texts 1 to 11 the eleven's shirt numbers and 12 to 22 their
// names, its logo slot the team emblem and its picture slot one unit a row
// showing the player's position icon, a 58 x 32 cell of the icon sheet
// chosen by the position group (one column of cells).
void mnLoadingController::drawMemberPanels()
{
    // Cleared first so that tick fills the panels once for each show.
    memberPending = 0;
    memberState = 2;
    for (int side = 0; side < 2; ++side) {
        mnNode* panel = nodes[3 + side];
        if (panel == nullptr)
            continue;
        const char* name = mnLoadingTeamName(side);
        // A missing or empty team name is replaced by a fixed one.
        if (mnTextNode* t = mnNodeTextOf(panel, 0))
            t->str.setString(name != nullptr && name[0] != 0 ? name : "QL Team");
        const std::int32_t team = mnLoadingTeamId(side);
        // The slot may be empty or hold another kind of widget; the emblem is then left as it is.
        if (team >= 0 && !panel->widgets[9].empty())
            if (auto* logo = dynamic_cast<mnEmblemPrim*>(panel->widgets[9][0]))
                logo->setTeamEmblem(0, std::uint16_t(team));
        mnPrim* icons = panel->widgets[6].empty() ? nullptr : dynamic_cast<mnPrim*>(panel->widgets[6][0]);
        for (int place = 0; place < 11; ++place) {
            mnLoadingMemberRow row;
            // row is read only when has is true. A place without a player gets blank texts and a
            // hidden icon.
            const bool has = mnLoadingMember(side, place, &row);
            if (mnTextNode* t = mnNodeTextOf(panel, std::size_t(1 + place))) {
                char number[8] = "";
                if (has)
                    std::snprintf(number, sizeof number, "%d", int(row.number));
                t->str.setString(number);
            }
            if (mnTextNode* t = mnNodeTextOf(panel, std::size_t(12 + place)))
                t->str.setString(has && row.name != nullptr ? row.name : "");
            if (icons != nullptr && std::size_t(place) < icons->units.size()) {
                mnPrimUnit* u = icons->units[std::size_t(place)];
                u->visible = has ? 1 : 0;
                // Group 3 shows the cell that starts at 96, since 3 * 32 = 96.
                if (has)
                    u->setUvRect({0, std::int16_t(32 * (row.group & 0xFF)), 58, 32});
            }
        }
    }
}

// Kind 0 shows the button guide when the option is 0 to 2 and the guide can be built, and
// otherwise the two member panels. Kind 1 tries the guide whatever the option and has no fallback.
// A call while the screen is up does nothing.
void mnLoadingController::show(std::int32_t kind)
{
    if (screenShown)
        return;
    // Has to come before the new nodes are stored, because it deletes everything in the array.
    removeLight();
    deleteNode(logo);
    screenShown = 1;
    nodes[0] = layoutNode("loading", 1);
    if (nodes[0] != nullptr)
        nodes[0]->setAnimeTree(4, true);
    nodes[1] = layoutNode("loading", 0);
    nodes[5] = layoutNode("loading", 2);
    nodes[2] = layoutNode("bg_loading", 0);
    const std::int32_t option = mnLoadingGuideOption();
    if (kind == 0) {
        const bool guide = option >= 0 && option <= 2 && buildGuide(kind);
        if (!guide) {
            nodes[3] = layoutNode("loading_member", 4);
            nodes[4] = layoutNode("loading_member", 0);
            memberState = 1;
            memberPending = 1;
        }
    } else if (kind == 1) {
        buildGuide(kind);
    }
    transOutCurrent(0, 0.0f);
}

// Leaves the logo wish alone, so a logo still wanted comes back on the next tick.
void mnLoadingController::hide()
{
    if (!screenShown)
        return;
    memberPending = 0;
    screenShown = 0;
    deleteNodes();
}

// Can return null when memory runs out, which is why the functions below test the result.
mnLoadingController* mnSystemGet()
{
    if (gLoading == nullptr)
        gLoading = new (std::nothrow) mnLoadingController();
    return gLoading;
}

mnLoadingController* mnSystemPeek() { return gLoading; }

void mnSystemDestroy()
{
    delete gLoading;
    gLoading = nullptr;
}

void mnLoadingShow(std::int32_t kind)
{
    if (mnLoadingController* c = mnSystemGet())
        c->show(kind);
}

// This also makes the controller if there is none yet.
void mnLoadingHide()
{
    if (mnLoadingController* c = mnSystemGet())
        c->hide();
}

void mnLoadingSetAllowed(std::uint8_t v)
{
    if (mnLoadingController* c = mnSystemGet())
        c->setAllowed(v);
}

void mnLogoDemoSet(std::uint8_t v)
{
    if (mnLoadingController* c = mnSystemGet())
        c->setLogoDemo(v);
}

void mnLoadingTransitionIn()
{
    // Transition kind 2 is used only if that many kinds are registered.
    if (transKindCount() > 2)
        transIn(0, 2, 0.15f);
}

void mnLoadingTransitionInIfShown()
{
    // Looks at the pointer directly, so asking does not create a controller.
    if (gLoading != nullptr && gLoading->screenShown)
        mnLoadingTransitionIn();
}

void mnLoadingLightAllow() { mnLoadingSetAllowed(1); }

void mnScreenSingletonsDelete()
{
    mnHeaderDelete();
    mnScreenSingletonsDeleteOthers();
    mnEasyHelpDestroy();
    mnSystemDestroy();
}

// ---- the easy-help panel ----------------------------------------------------------------------

void mnEasyHelpHook::tick() { owner->tick(); }

// Without its layout the object still exists but has no panel, and show, hide and update then
// return at once.
mnEasyHelp::mnEasyHelp() : hook(this), clock(&zqGetTimeMs)
{
    panel = layoutNode("cmn_easyhelp", 0);
    if (panel == nullptr)
        return;
    for (std::uint32_t a = 0; a < 16; ++a)
        panel->stopAnimeAtStartTree(a);
    panel->visible = 0;
    text = mnNodeTextOf(panel, 0);
    copy = mnTextNodeCreateNoId(panel);
    for (mnTextNode* t : {text, copy})
        if (t != nullptr) {
            t->str.setMode(2);
            t->visible = 1;
        }
    // With the same record and scale the copy lines up with the main text and can take over from
    // it unnoticed.
    if (text != nullptr && copy != nullptr) {
        // The copy runs on the main text's line.
        copy->record = text->record;
        copy->str.setScale(text->str.scale);
    }
}

mnEasyHelp::~mnEasyHelp() { delete panel; }

// Restarts the panel with a new text. For a text 300 wide in a box of 200, widthGap is 352, the
// distance between the two copies, and overflowGap is 152. After moving 152 the text ends 52 short
// of the box's right edge, and the copy starts exactly at that edge.
void mnEasyHelp::show(const char* t)
{
    if (panel == nullptr || text == nullptr || t == nullptr)
        return;
    panel->visible = 1;
    text->str.setString(t);
    mnFontStrMeasure m;
    m.setScale(text->str.scale);
    m.setString(t);
    m.rebuild();
    const float box = text->str.boxWidth;
    scroll = 0.0f;
    wraps = 0;
    text->setOffset(0.0f, 0.0f, 0.0f, 0.0f);
    widthGap = m.widest + 52.0f;
    if (m.widest > box) {
        overflowGap = m.widest - box + 52.0f;
        // Bit 0 marks a text too wide for its box; without it update never leaves state 2.
        flags |= 1;
        if (copy != nullptr) {
            copy->str.setString(t);
            copy->setOffset(widthGap + text->record.x, text->record.y, 0.0f, 0.0f);
            copy->visible = 1;
        }
    } else {
        overflowGap = 0.0f;
        flags &= std::uint8_t(~1u);
        if (copy != nullptr)
            copy->visible = 0;
    }
    panel->setAnimeTree(0, true);
    state = 1;
    // The footer's own animation belongs to the footer, which is not made
    // here.
}

// The panel stays visible until update sees animation 3 end.
void mnEasyHelp::hide()
{
    if (panel == nullptr)
        return;
    panel->setAnimeTree(3, false);
    state = 4;
}

void mnEasyHelp::tick() { update(); }

// Waits for the opening animation to end, then starts the pause before scrolling.
void mnEasyHelp::startScroll()
{
    if (panel == nullptr || panel->isAnimeTree(0))
        return;
    stateTime = clock();
    state = 2;
}

void mnEasyHelp::update()
{
    if (panel == nullptr)
        return;
    const std::uint32_t now = clock();
    switch (state) {
    case 1:
        startScroll();
        break;
    case 2:
        // The text rests for 2000 ms so that its beginning can be read.
        if ((flags & 1) && now - stateTime > 1999) {
            stateTime = now;
            state = 3;
        }
        break;
    case 3: {
        // 64 layout units a second. The trailing copy comes into view once
        // the leading one has moved by the lead-in width; when the leading
        // one has moved by a whole repeat width the two have swapped
        // places, so it jumps back and the trailing copy goes out again.
        const std::uint32_t elapsed = now - stateTime;
        // From here on stateTime holds the time of the last tick, so each tick moves the text by
        // the time since then.
        stateTime = now;
        // scroll is the distance moved and x its negative: 250 ms add 16 units.
        float x = -scroll - float(elapsed) * 0.001f * 64.0f;
        if (wraps == 1) {
            // With a widthGap of 352, an x of -355 becomes -3, just where the copy stood, so the
            // jump does not show.
            if (x < -widthGap) {
                x += widthGap;
                if (copy != nullptr)
                    copy->visible = 0;
                wraps = 0;
            }
        } else if (x < -overflowGap) {
            if (copy != nullptr)
                copy->visible = 1;
            wraps = 1;
        }
        scroll = -x;
        if (text != nullptr) {
            text->setOffset(x, 0.0f, 0.0f, 0.0f);
            if (copy != nullptr)
                copy->setOffset(x + widthGap + text->record.x, text->record.y, 0.0f, 0.0f);
        }
        break;
    }
    case 4:
        // Animation 0 is set again and the panel hidden only after the closing animation has
        // ended; state 0 then does nothing until the next show or hide.
        if (!panel->isAnimeTree(3)) {
            panel->setAnimeTree(0, true);
            panel->visible = 0;
            state = 0;
        }
        break;
    default:
        break;
    }
}

// The first call builds the panel, so its layout has to be registered by then; a later call does
// not look for it again.
mnEasyHelp* mnEasyHelpGet()
{
    if (gEasyHelp == nullptr)
        gEasyHelp = new (std::nothrow) mnEasyHelp();
    return gEasyHelp;
}

mnEasyHelp* mnEasyHelpPeek() { return gEasyHelp; }

void mnEasyHelpDestroy()
{
    delete gEasyHelp;
    gEasyHelp = nullptr;
}

void mnEasyHelpShow(const char* text)
{
    if (mnEasyHelp* e = mnEasyHelpGet())
        e->show(text);
}

void mnEasyHelpHide()
{
    if (mnEasyHelp* e = mnEasyHelpGet())
        e->hide();
}
