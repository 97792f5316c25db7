// The stadium commands: the draw-request actor hands every code with a bit
// of 0x60000 here. Codes 0x0202xxxx act at once (most only while the
// stadium is ready); codes 0x0204xxxx write the draw settings that the
// update control applies once a frame. Every index a record carries is
// checked before use, and float operands that are not finite numbers are
// refused: the records come from the match, whose values are not trusted
// further than that.
#include "prg/draw/st/stCommandRecords.h"

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCollision.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stReferencePoints.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stUpdateControl.h"

namespace {

// Carries out stadium commands by switching on the message code and casting the message to the
// record that belongs to that code, so code and record type must agree. Queries write their
// answers into the record; draw settings are left in the update control's settings for it to apply
// later. Most cases go through readyManager or readySettings and do nothing, or give a default
// answer, while the stadium is not ready. Some object commands need only gStCore and its object
// set. A true result from stCommandHandle means that the code belongs to the stadium, not that the
// command had an effect.
bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

stManager* readyManager()
{
    // A release request ends readiness at once, even while the state is still 2. Callers may use
    // core without a null check, but its members can still be null.
    stManager* m = stManagerGet();
    if (m == nullptr || m->releaseRequested != 0 || m->state != 2 || m->core == nullptr)
        return nullptr;
    return m;
}

stDrawSettings* readySettings()
{
    stManager* m = readyManager();
    return m != nullptr && m->core->updateControl != nullptr ? &m->core->updateControl->settings : nullptr;
}

void drawFlags(const stDrawFlagsRequest& r)
{
    stDrawSettings* s = readySettings();
    if (s == nullptr)
        return;
    // Each setting has an on bit and an off bit. Neither leaves it alone, and off is tested last,
    // so flags 3 ends with scenes at 0.
    if (r.flags & 1)
        s->scenes = 1;
    if (r.flags & 2)
        s->scenes = 0;
    if (r.flags & 4)
        s->loadedFlag = 1;
    if (r.flags & 8)
        s->loadedFlag = 0;
    if (r.sceneFlag == 1)
        s->sceneFlag = 1;
    else if (r.sceneFlag == 2)
        s->sceneFlag = 0;
    // The sense is reversed against sceneFlag above: 1 clears the switch and 2 sets it. Any other
    // value keeps it.
    if (r.control == 1)
        s->controlSwitch = 0;
    else if (r.control == 2)
        s->controlSwitch = 1;
    // Placements count from 1 so that 0 can mean no change: 1 is stored as 0 and 7 as 6.
    if (r.placement >= 1 && r.placement <= 7)
        s->staffPlacement = std::uint8_t(r.placement - 1);
    if (r.motionA != 0)
        s->staffMotionA = stStaffMotionKind(r.motionA);
    if (r.motionB != 0)
        s->staffMotionB = stStaffMotionKind(r.motionB);
    // A staff scene beyond the staff-scene table would be read past it.
    if (r.staffScene > 0 && std::uint32_t(r.staffScene) < stStaffSceneTable(nullptr))
        s->staffScene = std::uint8_t(r.staffScene);
}

void objectKinds(const stObjectKindsRequest& r)
{
    stDrawSettings* s = readySettings();
    if (s == nullptr)
        return;
    stObjEntry* objects = gStCore != nullptr ? gStCore->objectSet : nullptr;
    std::uint32_t show = r.show & 0xFFFFu, hide = r.hide & 0xFFFFu;
    // The two top bits override the masks of the record, and the highest wins if both are set.
    // 0x8012 and 0x7FED are complements within 16 bits, so each kind is either shown or hidden.
    if (r.flags & 0x80000000u) {
        show = 0x8012;
        hide = 0x7FED;
        if (objects != nullptr)
            stObjLensFlareSelect(objects, 1);
    } else if (r.flags & 0x40000000u) {
        show = 0;
        hide = 0xFFFF;
        if (objects != nullptr)
            stObjLensFlareSelect(objects, 0);
    } else {
        if (objects != nullptr && (r.flags & 1))
            stObjLensFlareSelect(objects, 0);
        if (objects != nullptr && (r.flags & 2))
            stObjLensFlareSelect(objects, 1);
    }
    // Masks are ORed in, so several commands posted before the settings are applied add up instead
    // of replacing one another.
    if (show != 0) {
        s->showMask |= show;
        s->showPending = 1;
    }
    if (hide != 0) {
        s->hideMask |= hide;
        s->hidePending = 1;
    }
    if ((r.flags & 0xC) == 0 || r.points == nullptr || r.count <= 0 || objects == nullptr)
        return;
    // Three paper jets and three jet smokes: the points past them are not
    // read.
    const std::int32_t n = r.count < kStJetCount ? r.count : kStJetCount;
    for (std::int32_t i = 0; i < n; ++i) {
        // Point i belongs to jet i, so a point that is not finite skips its own jet without
        // shifting the later ones.
        const float* p = r.points + 3 * i;
        if (!finite3(p))
            continue;
        // With both 4 and 8 set, only the paper jets are aimed.
        if (r.flags & 4) {
            const float emitter[4] = {0.0f, 4.0f, 0.0f, 1.0f};
            stObjPaperJetAim(objects, i, p, emitter, 15.0f);
        } else {
            const float emitter[4] = {0.0f, 0.9f, 0.0f, 1.0f};
            stObjJetSmokeAim(objects, i, p, emitter, 3.0f);
        }
    }
}

void preset(const stPresetRequest& r)
{
    stDrawSettings* s = readySettings();
    if (s == nullptr)
        return;
    // The entry is changed in place through the reference. A negative key turns into a large
    // unsigned one.
    stPresetEntry& e = s->entry(r.key == 0 ? 1u : std::uint32_t(r.key));
    // Mode 1 can only add bits: 0x1 with 0x4 gives 0x5. Clearing a bit takes another mode, which
    // replaces both words.
    if (r.mode == 1) {
        e.flagsA |= r.flagsA;
        e.flagsB |= r.flagsB;
    } else {
        e.flagsA = r.flagsA;
        e.flagsB = r.flagsB;
    }
    // Zero means keep the stored value, in either mode.
    if (r.valueA != 0)
        e.valueA = r.valueA;
    if (r.valueB != 0)
        e.valueB = r.valueB;
}

void demoGroups(const stDemoGroupsRequest& r)
{
    stDrawSettings* s = readySettings();
    if (s == nullptr)
        return;
    // Two bits per group, on then off: group 3 uses 0x40 and 0x80, and off wins if both are set.
    // Five groups fill bits 0 to 9, which is why the moves below start at 0x400.
    for (int g = 0; g < 5; ++g) {
        if (r.flags & (1u << (2 * g)))
            s->demoActive[g] = 1;
        if (r.flags & (2u << (2 * g)))
            s->demoActive[g] = 0;
    }
    if ((r.flags & 0x400) && finite3(r.position1)) {
        s->demoMove1 = 1;
        std::memcpy(s->move1Pos, r.position1, sizeof s->move1Pos);
    }
    if ((r.flags & 0x800) && finite3(r.position4)) {
        s->demoMove4 = 1;
        std::memcpy(s->move4Pos, r.position4, sizeof s->move4Pos);
    }
}

void collide(stCollideRequest& r)
{
    r.answer = 0;
    stManager* m = readyManager();
    stCollisionSet* set = m != nullptr ? m->core->layoutRecord : nullptr;
    // The finite checks matter for the result: hitTriangle rejects by comparisons, and these are
    // all false for a NaN, so it would come out as a hit. No default set steps in here; without a
    // ready stadium the answer stays 0.
    if (set == nullptr || !finite3(r.position) || !finite3(r.movement))
        return;
    r.answer = set->collide(r.movement, r.position, r.hitPoint, r.reflected);
}

void inside(stInsideRequest& r)
{
    const stManager* m = readyManager();
    // Unlike the other queries, this one answers 1 when there is no rectangle to test against.
    if (m == nullptr || m->core->params == nullptr) {
        r.answer = 1;
        return;
    }
    // The edges count as inside and the height is not looked at: with a half length of 57, x = 57
    // is inside and 57.5 is not.
    const float hl = m->core->params->halfLength, hw = m->core->params->halfWidth;
    const float x = r.point[0], z = r.point[2];
    // A NaN compares false both ways: it is not inside.
    r.answer = x >= -hl && x <= hl && z >= -hw && z <= hw ? 1 : 0;
}

void point(stPointRequest& r)
{
    r.answer = 0;
    if (readyManager() == nullptr)
        return;
    // Read into a local first, so a failed lookup leaves the record's point untouched. The height
    // found in the table is dropped and 0 is answered.
    float p[3];
    if (!stReferencePointGet(r.selector != 0 ? 1 : 0, r.index, p))
        return;
    r.point[0] = p[0];
    r.point[1] = 0.0f;
    r.point[2] = p[2];
    r.answer = 1;
}

}  // namespace

bool stCommandHandle(sysActorMessage* message)
{
    if (message == nullptr)
        return false;
    // Taken without the readiness test, because set-up, build, release and the released query have
    // to work when the stadium is not ready.
    stManager* manager = stManagerGet();
    switch (message->code) {
    case kStCmdSetup: {
        auto* r = static_cast<stSetupRequest*>(message);
        if (manager != nullptr && r->setup != nullptr) {
            // The bytes are copied into a local record, so manager->setup never sees the sender's
            // pointer.
            stSetupRecord rec;
            std::memcpy(rec.bytes, r->setup, sizeof rec.bytes);
            manager->setup(rec);
        }
        return true;
    }
    case kStCmdBuild:
        if (manager != nullptr)
            manager->requestBuild();
        return true;
    case kStCmdRelease:
        if (manager != nullptr)
            manager->requestRelease();
        return true;
    case kStCmdIsReady:
        static_cast<stAnswerRequest*>(message)->answer = readyManager() != nullptr ? 1 : 0;
        return true;
    case kStCmdIsReleased:
        // Not the opposite of the ready answer: in state 2 with a release requested, both queries
        // answer 0.
        static_cast<stAnswerRequest*>(message)->answer =
            manager == nullptr || (manager->state == 0 && manager->releaseRequested == 0) ? 1 : 0;
        return true;
    case kStCmdGoalnet: {
        // The command object names its side; the record's value is the
        // sender's byte.
        const auto* r = static_cast<const stGoalnetRequest*>(message);
        const auto* c = static_cast<const stGoalnetCommand*>(r->command);
        // The side is checked before the cast to unsigned, where a negative one would become a
        // huge index.
        if (readyManager() != nullptr && c != nullptr && c->side >= 0 && c->side < 2)
            if (stGoalnetHandle* cloth = gStCore->goalnetClothOf(std::uint32_t(c->side)))
                stGoalnetCommandApply(cloth, c);
        return true;
    }
    case kStCmdCollide:
        collide(*static_cast<stCollideRequest*>(message));
        return true;
    case kStCmdInside:
        inside(*static_cast<stInsideRequest*>(message));
        return true;
    case kStCmdHalfLine: {
        auto* r = static_cast<stHalfLineRequest*>(message);
        // The answer does not tell whether the point was written: it reflects five[1], while x and
        // value are filled in for any ready stadium. Otherwise the record stays as it was sent.
        if (const stManager* m = readyManager()) {
            const stStadiumParams* p = m->core->params;
            r->point[0] = -p->halfLength;
            r->value = p->halfLength;
            r->answer = p->five[1] != 0 ? 1 : 0;
        }
        return true;
    }
    case kStCmdPointCount: {
        auto* r = static_cast<stPointCountRequest*>(message);
        if (readyManager() != nullptr) {
            r->count = std::int32_t(stReferencePointCount(r->selector != 0 ? 1 : 0));
            r->answer = 1;
        } else {
            r->count = 0;
            r->answer = 0;
        }
        return true;
    }
    case kStCmdPoint:
        point(*static_cast<stPointRequest*>(message));
        return true;
    case kStCmdModel: {
        const stManager* m = readyManager();
        static_cast<stModelRequest*>(message)->model = m != nullptr ? m->core->model : nullptr;
        return true;
    }
    case kStCmdStadiumFlag:
        if (manager != nullptr)
            manager->stadiumFlag = static_cast<const stFlagRequest*>(message)->value;
        return true;
    case kStCmdCornerFlag: {
        const auto* r = static_cast<const stCornerFlagRequest*>(message);
        if (gStCore != nullptr && gStCore->objectSet != nullptr)
            stObjCornerFlagValid(gStCore->objectSet, r->kind, r->value);
        return true;
    }
    case kStCmdOffside: {
        const auto* r = static_cast<const stOffsideRequest*>(message);
        // The division turns 1/256 metre into metres: 2560 becomes 10.
        if (gStCore != nullptr && gStCore->objectSet != nullptr && std::isfinite(r->position))
            stObjOffsideLineRequest(gStCore->objectSet, r->flags, r->colour, r->position / 256.0f);
        return true;
    }
    case kStCmdSplash: {
        const auto* r = static_cast<const stSplashRequest*>(message);
        const stStadiumParams* p = gStCore != nullptr ? gStCore->params : nullptr;
        // A splash is emitted only in a stadium whose rainSwitch is set; otherwise the command is
        // accepted and dropped.
        if (p != nullptr && p->rainSwitch != 0 && gStCore->objectSet != nullptr && finite3(r->position) &&
            finite3(r->direction) && std::isfinite(r->scale))
            stObjSplashEmit(gStCore->objectSet, r->position, r->direction, r->scale);
        return true;
    }
    case kStCmdProjection:
        // The field projection is never created: nothing to drive.
        return true;
    case kStCmdDemoLoad:
        if (gStSDemo != nullptr)
            gStSDemo->requestLoad();
        return true;
    case kStCmdDemoFinish:
        if (gStSDemo != nullptr)
            gStSDemo->requestFinish();
        return true;
    case kStCmdDemoLoaded:
        static_cast<stAnswerRequest*>(message)->answer = gStSDemo != nullptr && gStSDemo->isLoaded() ? 1 : 0;
        return true;
    case kStCmdDemoIdle:
        static_cast<stAnswerRequest*>(message)->answer = stSDemoIsIdle() ? 1 : 0;
        return true;
    case kStCmdSide: {
        auto* r = static_cast<stSideRequest*>(message);
        const stStadiumParams* p = gStCore != nullptr ? gStCore->params : nullptr;
        const bool flipped = p != nullptr && p->sideSwitch != 0;
        // Zero belongs to the negative side: it answers 1 normally and 0 when flipped. A value of
        // -3 does the same, and 3 the reverse.
        r->answer = flipped ? (r->value > 0.0f ? 1 : 0) : (r->value <= 0.0f ? 1 : 0);
        return true;
    }
    case kStCmdDrawFlags:
        drawFlags(*static_cast<const stDrawFlagsRequest*>(message));
        return true;
    case kStCmdObjectKinds:
        objectKinds(*static_cast<const stObjectKindsRequest*>(message));
        return true;
    case kStCmdPreset:
        preset(*static_cast<const stPresetRequest*>(message));
        return true;
    case kStCmdDemoGroups:
        demoGroups(*static_cast<const stDemoGroupsRequest*>(message));
        return true;
    // 0x02020011 has bit 0x20000 and is accepted without effect; a code such as 0x02010001 has
    // neither bit and is refused.
    default:
        // 0x2020011 and every other code with a bit of 0x60000.
        return (message->code & 0x60000) != 0;
    }
}

// The handler looks up the manager for each message, so it can be installed before a stadium
// exists.
void stCommandsInstall() { dsRouterSetStadium(stCommandHandle); }
