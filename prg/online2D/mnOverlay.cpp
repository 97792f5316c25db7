/*
 * Shared base of the overlay windows plus the helpers they use to read event messages and fill
 * layout nodes. A window polls isReadyToOpen until its layout is found, builds its nodes there,
 * runs setUp and turns active; from then on handleMessage passes messages to onMessage. The mnNote
 * readers decode a message's payload, and the text, emblem and pose helpers put the results on
 * nodes, ignoring a null node. canEndStep tears the nodes down. A layout that cannot be used still
 * ends as ready, but never active.
 */
#include "prg/online2D/mnOverlay.h"

#include <cstdio>
#include <cstring>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/game/gameEvent.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextNode.h"

// Offsets count from the start of the whole message, whose first 20 bytes are not in payload.
// Reading outside the data gives 0, so the wider readers built on this need no length checks of
// their own.
std::uint8_t mnNoteByte(const gameEventNotify& m, std::uint32_t at)
{
    if (at < 20)
        return 0;
    const std::size_t i = at - 20;
    // The byte count can end the data before payload does: with bytes 24 and a payload of 8,
    // offset 23 reads payload[3] and offset 24 reads 0.
    const std::size_t posted = m.bytes > 20 ? std::size_t(m.bytes - 20) : 0;
    return (i < m.payload.size() && i < posted) ? m.payload[i] : 0;
}

std::uint16_t mnNoteU16(const gameEventNotify& m, std::uint32_t at)
{
    // Low byte first: 0x2C then 0x01 gives 0x012C, 300.
    return std::uint16_t(mnNoteByte(m, at) | (mnNoteByte(m, at + 1) << 8));
}

std::uint32_t mnNoteU32(const gameEventNotify& m, std::uint32_t at)
{
    return std::uint32_t(mnNoteU16(m, at)) | (std::uint32_t(mnNoteU16(m, at + 2)) << 16);
}

float mnNoteF32(const gameEventNotify& m, std::uint32_t at)
{
    const std::uint32_t b = mnNoteU32(m, at);
    float f;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&f, &b, 4);
    return f;
}

// Stops at the first zero byte or after size bytes, so text cut short by the message's end stops
// there too.
std::string mnNoteText(const gameEventNotify& m, std::uint32_t at, std::uint32_t size)
{
    std::string s;
    for (std::uint32_t i = 0; i < size; ++i) {
        const std::uint8_t c = mnNoteByte(m, at + i);
        if (c == 0)
            break;
        s.push_back(char(c));
    }
    return s;
}

// Kind 6 carries three more bytes ahead of the scores than kind 5. On false, out is left
// untouched.
bool mnGoalNoteRead(const gameEventNotify& m, mnGoalNote* out)
{
    if (m.kind != 5 && m.kind != 6)
        return false;
    // The end of the second score less the 20 leading bytes: 45 + 8 - 20 = 33 for kind 6, 42 + 8 -
    // 20 = 30 for kind 5.
    const std::uint32_t need = m.kind == 6 ? 33 : 30;
    const std::uint32_t posted = m.bytes > 20 ? m.bytes - 20 : 0;
    if (m.payload.size() < need || posted < need)
        return false;
    mnGoalNote g;
    g.clock = mnNoteByte(m, 20);
    g.side = mnNoteU32(m, 21);
    g.scorer = mnNoteByte(m, 25);
    std::uint32_t scores = 20 + 6 + 16;
    if (m.kind == 6) {
        g.assist = mnNoteByte(m, 27);
        g.assistIndex = mnNoteByte(m, 28);
        scores = 20 + 9 + 16;
    }
    g.scores[0] = mnNoteU32(m, scores);
    g.scores[1] = mnNoteU32(m, scores + 4);
    *out = g;
    return true;
}

// 0xFFFF leaves that team's emblem as it is. Only this node's own widgets are touched, not its
// children's.
void mnOverlaySetEmblems(const mnNode* n, std::uint16_t first, std::uint16_t second)
{
    if (n == nullptr)
        return;
    for (std::uint32_t kind : {7u, 13u}) {
        const std::int32_t a = mnWidgetArrayOf(kind);
        if (a < 0)
            continue;
        for (mnObject* o : n->widgets[std::size_t(a)])
            if (auto* e = dynamic_cast<mnEmblemPrim*>(o)) {
                if (first != 0xFFFF)
                    e->setTeamEmblem(0, first);
                if (second != 0xFFFF)
                    e->setTeamEmblem(1, second);
                // A cell without an emblem picture shows nothing rather
                // than a plain box.
                for (mnPrimUnit* u : e->units)
                    u->visible = u->textureObject != nullptr ? 1 : 0;
            }
    }
}

// Walks the whole tree and only ever hides, so units a window hid on purpose stay hidden.
void mnOverlayHideEmptyEmblems(const mnNode* n)
{
    if (n == nullptr)
        return;
    for (std::uint32_t kind : {7u, 13u}) {
        const std::int32_t a = mnWidgetArrayOf(kind);
        if (a < 0)
            continue;
        for (mnObject* o : n->widgets[std::size_t(a)])
            if (auto* e = dynamic_cast<mnEmblemPrim*>(o))
                for (mnPrimUnit* u : e->units)
                    if (u->textureObject == nullptr)
                        u->visible = 0;
    }
    for (const mnNode* c : n->childNodes)
        mnOverlayHideEmptyEmblems(c);
}

mnTextNode* mnOverlayText(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

void mnOverlaySetText(const mnNode* n, std::size_t i, const char* text)
{
    if (mnTextNode* t = mnOverlayText(n, i))
        t->str.setString(text != nullptr ? text : "");
}

std::uint8_t mnOverlayOption(std::uint32_t at)
{
    // Not the save storage's image: that holds the option records packed.
    const std::uint8_t* o = datmanOptionBlock();
    return (o != nullptr && at < std::uint32_t(kDatmanOptionBlockSize)) ? o[at] : 0;
}

// Only the first %d takes the value, and %% becomes one percent sign: "%d%% %d" with 5 gives "5%
// %d". Anything else is copied as it stands.
std::string mnFormatInt(const char* format, long value)
{
    if (format == nullptr)
        return std::string();
    std::string out;
    bool done = false;
    for (const char* p = format; *p != 0; ++p) {
        if (!done && p[0] == '%' && p[1] == 'd') {
            out += std::to_string(value);
            ++p;
            done = true;
        } else if (p[0] == '%' && p[1] == '%') {
            out.push_back('%');
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

namespace {

// A text row without a text of its own (id 0) is one the window fills in
// later: it starts empty instead of reading as a missing text.
void clearUnnamedTexts(const mnNode* n)
{
    if (n == nullptr)
        return;
    for (mnObject* o : n->widgets[3])
        if (auto* t = dynamic_cast<mnTextNode*>(o); t != nullptr && t->record.textId == 0)
            t->str.setString("");
    for (const mnNode* c : n->childNodes)
        clearUnnamedTexts(c);
}

}  // namespace

mnOverlayWindow::mnOverlayWindow(const char* name) : layoutName(name)
{
    // The overlays play no window transitions.
    setTransitions(0, 0, 0, 0, nullptr);
}

mnOverlayWindow::~mnOverlayWindow()
{
    for (mnNode* n : nodes)
        delete n;
}

// False means the layout is not there yet and the caller has to ask again. Once ready is set the
// answer stays true, so the nodes are built once.
bool mnOverlayWindow::isReadyToOpen()
{
    if (ready)
        return true;
    mnOpd* l = mnDataFind(layoutName);
    if (l == nullptr)
        return false;
    std::vector<std::uint16_t> wanted = nodeIds;
    wanted.insert(wanted.end(), requiredIds.begin(), requiredIds.end());
    // Every id is checked before any node is created, so a failure leaves no half-built window.
    for (std::uint16_t id : wanted)
        if (l->node(id) == nullptr) {
            error = std::string("layout \"") + layoutName + "\" has no node " + std::to_string(id);
            std::fprintf(stderr, "overlay: %s; the overlay stays off\n", error.c_str());
            ready = 1;
            return true;
        }
    mnTex::resolve(l);
    layout = l;
    for (std::uint16_t id : nodeIds) {
        nodes.push_back(mnNodeCreate(nullptr, l, id, 0xFFFF));
        // Must run before setUp, or it would wipe texts setUp writes into rows with id 0.
        clearUnnamedTexts(nodes.back());
    }
    setUp();
    // Runs after setUp, so emblems given a picture there stay visible.
    for (const mnNode* n : nodes)
        mnOverlayHideEmptyEmblems(n);
    active = 1;
    ready = 1;
    return true;
}

void mnOverlayWindow::update()
{
    mnWindow::update();
    // Without this the window would wait for its layout forever. Setting ready also keeps the
    // error from being printed again on the next update.
    if (!ready && state == 0 && failedPackage != 0) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08X", unsigned(failedPackage));
        error = std::string("package ") + id + " of layout \"" + layoutName + "\" will never load";
        std::fprintf(stderr, "overlay: %s; the overlay stays off\n", error.c_str());
        ready = 1;
    }
}

// The window sees the message first, but the base class always gets it too and its answer is the
// one returned.
bool mnOverlayWindow::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && active)
        onMessage(message);
    return mnWindow::handleMessage(message);
}

bool mnOverlayWindow::canEndStep()
{
    // Comes before the deletes, while the nodes still exist for the window's own cleanup.
    release();
    for (mnNode* n : nodes)
        delete n;
    // Keeps the destructor from deleting the same nodes again, and makes node() answer null from
    // here on.
    nodes.clear();
    active = 0;
    return true;
}

// nodes is filled in the order of nodeIds, so the two share an index. Ids listed only in
// requiredIds are not found here.
mnNode* mnOverlayWindow::node(std::uint16_t id) const
{
    for (std::size_t i = 0; i < nodeIds.size() && i < nodes.size(); ++i)
        if (nodeIds[i] == id)
            return nodes[i];
    return nullptr;
}

void mnOverlayWindow::pose(mnNode* n, std::uint32_t anim, bool held)
{
    if (n == nullptr)
        return;
    // A held pose plays once and stays on its last frame; one that is not
    // held is played the same way here, its layout deciding whether it
    // loops.
    (void)held;
    n->setAnimeTree(anim, true);
}

void mnOverlayWindow::poseOff(mnNode* n, std::uint32_t anim)
{
    if (n != nullptr)
        n->stopAnimeAtStartTree(anim);
}

void mnOverlayWindow::poseFixed(mnNode* n, std::uint32_t anim)
{
    if (n != nullptr)
        n->stopAnimeAtEndTree(anim);
}

void mnOverlayWindow::show(mnNode* n, bool on)
{
    if (n != nullptr)
        n->visible = on ? 1 : 0;
}
