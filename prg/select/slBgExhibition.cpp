/*
 * Drives a menu background made of a root node and two emblem nodes below it. The constructor
 * requests the packages, and isReadyToOpen builds the nodes once the layout is found. After that,
 * messages step the mode, choose the teams or play a stadium animation, while updateOpen moves a
 * passing mode on to its resting one when the root's animation ends. A single instance is held in
 * gBg, and the free functions work through it.
 */
#include "prg/select/slBgExhibition.h"

#include <cstdio>
#include <new>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnOpd.h"
#include "prg/system/file/sysFileThread.h"

namespace {

slBgExhibition* gBg = nullptr;

constexpr std::int32_t kStatusTraining = 10;
// The root's animations: the stadium position adds to 12; the flash is 36
// (on) and 37 (off); the emblems show with 33 (side 0) or 35 (side 1) and
// hide with 32 or 34; 4 is played on the three nodes when built.
constexpr std::uint32_t kStadiumAnimBase = 12;
constexpr std::uint32_t kFlashOn = 36, kFlashOff = 37;
constexpr std::uint32_t kEmblemHide[2] = {32, 34};
constexpr std::uint32_t kEmblemShow[2] = {33, 35};
constexpr std::uint32_t kBuiltAnim = 4;
// Menu use of a symbol picture.
constexpr std::int32_t kSymbolMenuKind = 6;
// Texture slot of side s's emblem in the layout: s + 3.
constexpr std::uint32_t kEmblemSlot = 3;

void play(mnNode* n, std::uint32_t anim)
{
    if (n != nullptr)
        n->setAnimeTree(anim, true);
}

// Keeps the low 12 bits: a team word of 0x5034 gives symbol 52, which slBgEmblemFrame turns into
// frame 56.
std::int32_t teamSymbolIndex(std::int32_t team) { return std::int32_t(datmanTeamWord(team) & 0x0FFFu); }

}  // namespace

std::int32_t slBgEmblemFrame(std::int32_t symbol)
{
    if (symbol < 0 || symbol > 58)
        return 58;
    if (symbol <= 51 || symbol >= 57)
        return symbol;
    // Symbol 52 is placed after 53 to 56, which each move down one: 53 gives 52 and 56 gives 55.
    // Frames therefore stay unique over 0 to 58.
    return symbol == 52 ? 56 : symbol - 1;
}

slBgExhibition::slBgExhibition(std::int32_t start) : startMode(start)
{
    started = 1;
    openKind = closeKind = reopenKind = hideKind = 0;
    // Remembers whether each request was accepted, so that the destructor gives back only what was
    // taken.
    if (mnLoader* l = mnPackLoader())
        requested[0] = l->request(kSlBgTextures) ? 1 : 0;
    if (mnLoader* l = mnLayoutLoader())
        requested[1] = l->request(kSlBgLayouts) ? 1 : 0;
}

slBgExhibition::~slBgExhibition()
{
    // slBgExhibitionDestroy clears gBg before the kill, so a newer instance may already be
    // registered here and must be left alone.
    if (gBg == this)
        gBg = nullptr;
    for (int s = 0; s < 2; ++s)
        symbolTex[s] = nullptr;
    // Cleared before the delete so that root is not left pointing at a freed node.
    if (root == rootNode)
        root = nullptr;
    // The emblems hang below the root and go with it.
    delete rootNode;
    rootNode = nullptr;
    emblem[0] = emblem[1] = nullptr;
    if (requested[0] != 0)
        if (mnLoader* l = mnPackLoader())
            l->giveBack(kSlBgTextures);
    if (requested[1] != 0)
        if (mnLoader* l = mnLayoutLoader())
            l->giveBack(kSlBgLayouts);
}

// Answers false only while the layout is missing and files are still loading. A missing layout or
// node is reported and answers true with nothing built, so the opening is not held up.
bool slBgExhibition::isReadyToOpen()
{
    mnOpd* layout = mnDataFind("bg_exhibition");
    if (layout == nullptr && !sysFileThreadsIdle())
        return false;
    if (layout == nullptr) {
        std::fprintf(stderr, "exhibition background: no layout \"bg_exhibition\"\n");
        return true;
    }
    if (rootNode == nullptr) {
        // All three nodes are checked before any is created, so an incomplete layout leaves no
        // half-built tree.
        for (std::uint32_t n : {kSlBgRootNode, kSlBgEmblemNode[0], kSlBgEmblemNode[1]})
            if (layout->node(n) == nullptr) {
                std::fprintf(stderr, "exhibition background: layout \"bg_exhibition\" has no node %u\n",
                             unsigned(n));
                return true;
            }
        mnTex::resolve(layout);
        rootNode = mnNodeCreate(nullptr, layout, kSlBgRootNode, 0xFFFF);
        if (rootNode == nullptr)
            return true;
        // The emblems hang below the root's fourth child, or below the root itself when it has
        // fewer than four.
        mnObject* holder = rootNode->childNodes.size() > 3 ? static_cast<mnObject*>(rootNode->childNodes[3])
                                                           : static_cast<mnObject*>(rootNode);
        for (int s = 0; s < 2; ++s)
            emblem[s] = mnNodeCreate(holder, layout, kSlBgEmblemNode[s], kSlBgEmblemId);
    }
    play(rootNode, kBuiltAnim);
    play(emblem[0], kBuiltAnim);
    play(emblem[1], kBuiltAnim);
    // 0xFF lies outside the modes 0 to 8, so setMode cannot take the start mode for the current
    // one and skip its animation.
    mode = 0xFF;
    setMode(startMode);
    rootNode->setFrame(0.0f);
    showTeam(0, -1);
    showTeam(1, -1);
    openKind = closeKind = reopenKind = hideKind = 0;
    // The resting poses: both emblems hidden.
    play(rootNode, kEmblemHide[0]);
    play(rootNode, kEmblemHide[1]);
    return true;
}

void slBgExhibition::playRoot(std::uint32_t a)
{
    play(rootNode, a);
}

void slBgExhibition::setMode(std::int32_t m)
{
    if (m < 0 || m > 8 || m == mode)
        return;
    mode = std::uint8_t(m);
    anim = kSlBgStationAnim[m];
    // Animations 5 to 8 are the ones settle waits for; with any other, the mode rests until a step
    // is asked for.
    moving = anim >= 5 && anim <= 8 ? 1 : 0;
    play(rootNode, anim);
    play(emblem[0], anim);
    play(emblem[1], anim);
}

void slBgExhibition::stepForward()
{
    // Going from 6 to 7 hides the root instead of playing an animation, so setMode is bypassed.
    // Clearing moving keeps settle from acting on the hidden mode; stepBack only shows the root
    // again.
    if (mode == 6) {
        mode = 7;
        anim = 0;
        moving = 0;
        if (rootNode != nullptr)
            rootNode->visible = 0;
        return;
    }
    if (mode < 6)
        setMode(mode + 1);
}

void slBgExhibition::stepBack()
{
    if (mode == 7) {
        mode = 6;
        if (rootNode != nullptr)
            rootNode->visible = 1;
        return;
    }
    if (mode == 0 || mode > 7)
        return;
    setMode(mode - 1);
}

// Turns a passing mode into its resting one once the root stops playing; the emblems' own
// animations are not waited for. Forward from 0 the modes run 1, 3, then 4, 6 on the next step;
// back from 6 they run 5, 3, then 2, 0.
void slBgExhibition::settle()
{
    if (moving == 0)
        return;
    if (rootNode != nullptr && rootNode->isPlayingTree())
        return;
    switch (mode) {
    case 1: setMode(3); break;
    case 4: setMode(6); break;
    case 2: setMode(0); break;
    case 5: setMode(3); break;
    default: moving = 0; break;
    }
}

void slBgExhibition::updateOpen() { settle(); }

void slBgExhibition::showTeam(std::int32_t side, std::int32_t t)
{
    if (side < 0 || side > 1)
        return;
    // With no team the emblem shows frame 57. A symbol above 56 is replaced by symbol 0 with frame
    // 58.
    std::int32_t sym = 0, frame = 57;
    if (t >= 0) {
        sym = teamSymbolIndex(t);
        if (sym > 56) {
            sym = 0;
            frame = 58;
        } else {
            frame = slBgEmblemFrame(sym);
        }
    }
    // The emblem's frame sprite is its first child node, one key per frame
    // code.
    emblemFrame[side] = frame;
    if (emblem[side] != nullptr && !emblem[side]->childNodes.empty())
        emblem[side]->childNodes[0]->setFrame(float(frame));
    symbol[side] = sym;
    // The frame and symbol are already refreshed by now; for an unchanged team the picture is not
    // built again and no animation restarts.
    if (t == team[side])
        return;
    mnOpd* layout = mnDataFind("bg_exhibition");
    if (t == -1) {
        if (team[side] != -1)
            play(rootNode, kEmblemHide[side]);
        symbolTex[side] = nullptr;
        if (layout != nullptr)
            layout->setTextureOverride(kEmblemSlot + std::uint32_t(side), nullptr);
        team[side] = -1;
        return;
    }
    // Read before team[side] is overwritten. Changing from one team to another swaps the picture
    // only; the show animation plays just when the side had no team.
    const bool wasShown = team[side] != -1;
    // The symbol pictures stay the symbol sets'; dropping one is letting go
    // of the pointer.
    symbolTex[side] = teamSymbolBuild(std::uint32_t(t), kSymbolMenuKind);
    ++symbolLoads[side];
    if (layout != nullptr)
        layout->setTextureOverride(kEmblemSlot + std::uint32_t(side), symbolTex[side]);
    team[side] = t;
    if (!wasShown)
        play(rootNode, kEmblemShow[side]);
}

bool slBgExhibition::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // The signed conversion lets a -1 sent in the pointer-sized parameter arrive as -1, which
    // showTeam takes as no team.
    const auto value = std::int32_t(std::intptr_t(param));
    switch (code) {
    case kSlBgMsgForward:
        stepForward();
        return true;
    case kSlBgMsgBack:
        stepBack();
        return true;
    case kSlBgMsgTeam0:
        showTeam(0, value);
        return true;
    case kSlBgMsgTeam1:
        // In training the message still counts as handled, but side 1 keeps its emblem.
        if (mnMainStatus() != kStatusTraining)
            showTeam(1, value);
        return true;
    case kSlBgMsgStadium:
        // Stadium 3 plays animation 15; values outside 0 to 255 are swallowed without effect.
        if (value >= 0 && value < 256)
            playRoot(kStadiumAnimBase + std::uint32_t(value));
        return true;
    default:
        return false;
    }
}

slBgExhibition* slBgExhibitionCreate(sysActor* owner, std::int32_t startMode)
{
    // An existing instance is returned as it is, and the given owner and start mode are then
    // ignored.
    if (gBg != nullptr)
        return gBg;
    auto* w = new (std::nothrow) slBgExhibition(startMode);
    if (w == nullptr)
        return nullptr;
    gBg = w;
    // A group takes the window as a member, while another kind of actor has it attached. With a
    // null owner neither happens.
    if (auto* group = dynamic_cast<sysActorGroup*>(owner))
        sysActorGroupAdd(group, w);
    else if (owner != nullptr)
        sysActor::attachTo(owner, w);
    return w;
}

slBgExhibition* slBgExhibitionGet() { return gBg; }

void slBgExhibitionShowRoot(bool visible)
{
    // Changes only the visible flag; the mode stays as it was, unlike in stepForward.
    if (gBg != nullptr && gBg->rootNode != nullptr)
        gBg->rootNode->visible = visible ? 1 : 0;
}

void slBgExhibitionFlash(bool on)
{
    if (gBg != nullptr)
        play(gBg->rootNode, on ? kFlashOn : kFlashOff);
}

void slBgExhibitionDestroy()
{
    if (gBg == nullptr)
        return;
    // gBg is cleared before the kill, so slBgExhibitionGet answers null at once and a new instance
    // can be created without waiting for this one's destructor.
    slBgExhibition* w = gBg;
    gBg = nullptr;
    w->kill();
}
