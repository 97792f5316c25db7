/*
 * Keeps one shared cover node, built on first use, and a stack of commands whose last entry is the
 * one in force. A hold plays the change from that entry to its own command and pushes it; a
 * release pops it and plays the way back, so each hold needs its own release. The release leaves
 * the bottom entry alone, and a surplus one does nothing.
 */
#include "prg/mn/mnBlind.h"

#include <new>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnUnbuilt.h"

namespace {
mnBlind* gBlind = nullptr;
}  // namespace

mnScreenDimRecord& mnScreenDim()
{
    static mnScreenDimRecord record;
    return record;
}

mnBlind::~mnBlind() { delete cover; }

mnBlind* mnBlindGet()
{
    if (gBlind != nullptr)
        return gBlind;
    mnOpd* l = mnDataFind("cmn_black");
    if (l == nullptr)
        return nullptr;
    auto* b = new (std::nothrow) mnBlind();
    if (b == nullptr)
        return nullptr;
    mnTex::resolve(l);
    b->cover = mnNodeCreateNoId(nullptr, l, 0);
    if (b->cover == nullptr) {
        delete b;
        return nullptr;
    }
    // This base entry gives the first request something to come from: command 2 then plays
    // animation 9, and its release plays 10.
    b->queue.push_back(0);
    gBlind = b;
    return gBlind;
}

mnBlind* mnBlindPeek() { return gBlind; }

void mnBlindDestroy()
{
    delete gBlind;
    gBlind = nullptr;
}

void mnBlindSet(mnBlind* blind, std::int32_t command, std::int32_t previous)
{
    if (blind == nullptr)
        return;
    std::int32_t anim = -1;
    float level = 0.0f;
    switch (command) {
    case 0:
        anim = previous == 1 ? 8 : (previous == 2 ? 10 : -1);
        break;
    case 1:
        anim = previous == 0 ? 5 : (previous == 2 ? 7 : -1);
        break;
    case 2:
        anim = previous == 0 ? 9 : (previous == 1 ? 6 : -1);
        level = 1.0f;
        break;
    default:
        return;  // no such command
    }
    if (anim >= 0 && blind->cover != nullptr)
        blind->cover->setAnime(std::uint32_t(anim), true);
    // Set even when no animation is chosen: 2 requested on top of 2 plays nothing and keeps the
    // level at 1.0.
    mnScreenDim().level = level;
}

void mnBlindRequest(mnBlind* blind, std::int32_t command)
{
    if (blind == nullptr || command < 0 || command > 2)
        return;
    mnBlindSet(blind, command, blind->queue.empty() ? 0 : blind->queue.back());
    blind->queue.push_back(command);
}

void mnBlindPop(mnBlind* blind)
{
    if (blind == nullptr || blind->queue.size() <= 1)
        return;
    const std::int32_t removed = blind->queue.back();
    blind->queue.pop_back();
    // The popped command is passed as the previous one, which selects the reverse animation.
    mnBlindSet(blind, blind->queue.back(), removed);
}

// What the windows call.
void mnBlindHold(std::int32_t arg) { mnBlindRequest(mnBlindGet(), arg); }
void mnBlindRelease() { mnBlindPop(mnBlindGet()); }
