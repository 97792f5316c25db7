// The in-game overlay director: makes the standing overlays at the match
// start, the occasional ones when the match announces them, and hands each
// the match messages it needs.
#include <algorithm>
#include <new>

#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/gi/giOverlayDirectorImpl.h"
#include "prg/gi/giPkScorePanel.h"
#include "prg/gi/giReplayPanel.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/online2D/mnHudWindow.h"

namespace {

// Takes over the window: it ends up in the slot and among the director's children, or is deleted.
// The slot is overwritten unseen, so callers make sure it is empty first.
bool attachOverlay(giOverlayDirector* d, int slot, mnWindow* w)
{
    if (w == nullptr)
        return false;
    if (sysActor::attachTo(d, w) != 0) {
        delete w;
        return false;
    }
    sysActor::addLink(d, w);
    d->overlays[slot] = w;
    return true;
}

}  // namespace

// An empty slot counts as ready, while a window that is not an mnOverlayWindow does not.
bool giOverlayReady(const mnWindow* overlay)
{
    if (const auto* o = dynamic_cast<const mnOverlayWindow*>(overlay))
        return o->ready != 0;
    return overlay == nullptr;
}

giOverlayDirector::~giOverlayDirector()
{
    // The registry is looked up again because it may be gone before the director is.
    if (registered)
        if (gameListenerRegistry* r = gameListenerRegistry::instance())
            gameListenerRemove(r, this);
}

sysActor* giOverlayDirectorCreate(sysActor* parent)
{
    gameListenerRegistry* registry = gameListenerRegistry::instance();
    if (registry == nullptr)
        return nullptr;
    auto* d = new (std::nothrow) giOverlayDirector();
    if (d == nullptr)
        return nullptr;
    gameListenerAdd(registry, d);
    // Set before the overlays are made, so that a director destroyed on the failure path below
    // also leaves the registry.
    d->registered = true;
    // The first failure stops the chain, and killTree takes down whatever was attached so far. A
    // null parent is accepted and leaves the director without an owner.
    if (!attachOverlay(d, giOverlayDirector::kMain, mnHudWindowCreate()) ||
        !attachOverlay(d, giOverlayDirector::kInfo, mnInfoWindowCreate()) ||
        !attachOverlay(d, giOverlayDirector::kCaption, mnCaptionWindowCreate()) ||
        (parent != nullptr && sysActor::attachTo(parent, d) != 0)) {
        sysActor::killTree(d, true);
        return nullptr;
    }
    return d;
}

void giOverlayDirectorEnter(sysActor* director, int parameter)
{
    auto* d = dynamic_cast<giOverlayDirector*>(director);
    if (d == nullptr || d->overlays[giOverlayDirector::kEnter] != nullptr)
        return;
    // The parameter is cut to its low eight bits, so 256 arrives as 0.
    attachOverlay(d, giOverlayDirector::kEnter, mnEntranceWindowCreate(std::uint8_t(parameter)));
}

// Tests for null itself, because giOverlayReady would accept an empty slot.
bool giOverlayDirector::standingReady() const
{
    for (int slot : {kMain, kInfo, kCaption})
        if (overlays[slot] == nullptr || !giOverlayReady(overlays[slot]))
            return false;
    return true;
}

void giOverlayDirector::update()
{
    // A latch: once set it stays set here, even after the standing overlays are killed. Until then
    // handleMessage forwards nothing.
    if (!active && standingReady())
        active = 1;
}

void giOverlayDirector::forward(sysActorMessage* message, int slot)
{
    if (overlays[slot] != nullptr)
        sysActorPostMessage(message, overlays[slot]);
}

void giOverlayDirector::killSlot(int slot)
{
    if (overlays[slot] != nullptr) {
        // Links are cut in both directions before the kill, so neither side still refers to the
        // other when the overlay goes.
        sysActor::dropLinkTo(this, overlays[slot]);
        sysActor::dropLinkFrom(overlays[slot], this);
        overlays[slot]->kill();
    }
    overlays[slot] = nullptr;
}

// The result says whether the message should also go on to the children: false for a forced one.
// Messages that arrive before the director is active are passed on untouched.
bool giOverlayDirector::handleMessage(sysActorMessage* message)
{
    if (message == nullptr || !active)
        return true;
    const std::int32_t code = message->code;
    const auto to = [&](std::initializer_list<int> slots) {
        for (int s : slots)
            forward(message, s);
    };
    switch (code) {
    case sysActorMessage::kLinkerGone:
    case sysActorMessage::kLinkTargetGone:
    case sysActorMessage::kKilled: {
        // An overlay that is no longer among the children is forgotten.
        for (mnWindow*& w : overlays)
            if (w != nullptr && std::find(children.begin(), children.end(), w) == children.end())
                w = nullptr;
        return true;
    }
    case 8:
        // Sends a forced message of the same code to the owner, then empties the slot without
        // killing the overlay.
        if (overlays[kFurther2] != nullptr) {
            sysActorMessage up;
            up.code = 8;
            up.force = 1;
            if (owner != nullptr)
                sysActorPostMessage(&up, owner);
            overlays[kFurther2] = nullptr;
        }
        break;
    case gameMsg::kNotify: {
        const auto& n = *static_cast<gameEventNotify*>(message);
        // A cut-scene of kind 1 or 16 starting takes the shoot-out score
        // away first.
        if (n.kind == 25 && (mnNoteByte(n, 20) == 1 || mnNoteByte(n, 20) == 16) && mnNoteByte(n, 24) == 0)
            pkScorePanelPose(dynamic_cast<pkScorePanel*>(overlays[kPenalty]), 3);
        to({kMain, kInfo, kPenalty, kCaption});
        const game::Manager* m = game::Manager::current();
        // Comes after the forwarding above, so a panel made here does not get this notification
        // through it.
        if (m != nullptr && m->runState == 3 && n.kind == 30 && overlays[kPenalty] == nullptr)
            attachOverlay(this, kPenalty, pkScorePanelCreate());
        break;
    }
    case 0x300001D:
        // A second start keeps the existing panel. The message itself goes to the other overlays,
        // not to the replay panel.
        if (overlays[kReplay] == nullptr)
            attachOverlay(this, kReplay, giReplayPanelCreate());
        to({kMain, kInfo, kCaption});
        break;
    case 0x300001E:
        killSlot(kReplay);
        to({kMain, kInfo, kCaption});
        pkScorePanelPose(dynamic_cast<pkScorePanel*>(overlays[kPenalty]), 5);
        break;
    case 0x3000020:
    case 0x3000021:
        to({kMain, kCaption});
        pkScorePanelPose(dynamic_cast<pkScorePanel*>(overlays[kPenalty]), code == 0x3000020 ? 3 : 1);
        break;
    case 0x3000022:
    case 0x3000023:
        to({kMain, kCaption});
        break;
    case 0x300002F:
    case 0x3000030:
    case 0x4000016:
    case 0x4000017:
    case 0x4000018:
    case 0x400001A:
        to({kMain});
        break;
    case 0x3000031:
        to({kCaption, kReplay});
        break;
    case 0x3000033:
    case 0x3000037:
        to({kInfo});
        break;
    case 0x3000039:
    case 0x400001C:
        to({kMain, kInfo});
        break;
    case 0x6005004: {
        const auto& d = *static_cast<demoCeremonySwitch*>(message);
        // With flag set, ceremony 1 clears the four match overlays, after kFurther2 has had the
        // message if it is ready. With flag 0, ceremony 0 ends kEnter and ceremony 1 ends
        // kFurther2. Other values change nothing.
        if (d.flag != 0) {
            if (d.ceremony == 1) {
                if (overlays[kFurther2] != nullptr && giOverlayReady(overlays[kFurther2]))
                    forward(message, kFurther2);
                // The slots become null, and forward skips them, so later match messages do no
                // harm.
                for (int s : {kMain, kInfo, kCaption, kPenalty})
                    killSlot(s);
            }
        } else if (d.ceremony == 0) {
            killSlot(kEnter);
        } else if (d.ceremony == 1) {
            killSlot(kFurther2);
        }
        break;
    }
    case 0x6005005:
        to({kEnter, kFurther1, kFurther2});
        break;
    default:
        break;
    }
    // A forced message was routed here; passing it on to the children as
    // well would deliver it twice.
    return message->force == 0;
}
