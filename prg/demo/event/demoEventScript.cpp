/*
 * Runs one scene package of a demo event: each frame it advances the package, sets the scene
 * camera from its script object and then moves the bound cast. Script messages pass through
 * handleMessage to command, which binds characters to objects, prepares textures, fills the
 * variables that select reads back, or turns stadium codes into draw requests. Several commands
 * only leave state for later ones, so the bind count, path object, path count and side override
 * must be set before the commands that use them. Event data is found by walking up the owner
 * chain, and where no manager stands above the scene, defaults apply. Copies of a scene stay
 * inactive and run no commands.
 */
#include "prg/demo/event/demoEventScript.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/demo/event/demoEventData.h"
#include "prg/demo/event/demoEventInfo.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventTable.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsPostRequest.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/mn/mnFont.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqUnbuilt.h"

namespace {

// The notices after which a kind-1 scene's fade command starts no fade.
constexpr std::int32_t kNoticeNoFadeA = 0x6004020;
constexpr std::int32_t kNoticeNoFadeB = 0x6004024;
// While this is the last notice, sceneSide lets the event table's side win over the override and
// the event's own side.
constexpr std::int32_t kNoticeTableSide = 0x6004029;
constexpr std::int32_t kSymbolKindTeam = 7;

// The state the scenes last gave the overlay layer of display scene 1; the
// layer starts shown.
std::uint8_t gOverlayRecorded = 1;

// Widens a five-bit channel to eight by repeating its top three bits below it, so that full stays
// full: 31 gives 248 + 7 = 255, 16 gives 128 + 4 = 132, and 0 stays 0. Higher bits are masked off,
// so a caller may pass a colour word that is merely shifted.
std::uint8_t widen5(std::uint32_t v) { return static_cast<std::uint8_t>(((v & 31u) << 3) | ((v & 31u) >> 2)); }

}  // namespace

// Writes to the layer only when the wanted state differs from the recorded one. When display scene
// 1 or its overlay is not there, the record is left alone too, so a later call with the same value
// still takes effect.
void demoEventOverlaySwitch(bool on)
{
    dsScene* main = dsSceneFind(1);
    dsScene* layer = main != nullptr ? main->effects.overlay() : nullptr;
    const std::uint8_t wanted = on ? 1 : 0;
    if (layer == nullptr || gOverlayRecorded == wanted)
        return;
    layer->enabled = wanted;
    gOverlayRecorded = wanted;
}

std::uint8_t demoEventOverlayRecorded() { return gOverlayRecorded; }

// ---- construction ----------------------------------------------------------

demoEventScript::demoEventScript() = default;
demoEventScript::demoEventScript(demoEventScript* parent) : respackModel(parent) {}

demoEventScript::~demoEventScript()
{
    // A scene destroyed with its event (the event's owner ended both at
    // once) must not leave its camera on the draw camera stack.
    if (cameraPushed != 0)
        cameraStackGet()->remove(&camera);
    // Only a title this scene made is released. canEnd clears ownsTitle after its own release,
    // which keeps this from being a second one.
    if (ownsTitle != 0 && titleTexture != nullptr)
        titleTexture->release();
    titleTexture = nullptr;
}

// Starts the loads, marks the scene active and hands it to the owner last. Without an owner
// nothing is created. A negative model number that is not kDemoStadiumModel means the scene has no
// further model to request.
demoEventScript* demoEventScript::create(sysActor* owner, std::int32_t sceneId, std::int32_t modelId)
{
    if (owner == nullptr)
        return nullptr;
    auto* s = new demoEventScript();
    s->loadPackage(sysFileIdMake(sysFileKindCv0, static_cast<std::uint32_t>(sceneId)));
    if (modelId == kDemoStadiumModel) {
        // The request is also the reply: the stadium model is read out of the same record straight
        // after posting, and it may be null.
        stModelRequest r;
        dsPostRequest(&r);
        s->stadiumModel = r.model;
        // The stadium's demo model without its resource yet loads model 725.
        if (s->stadiumModel != nullptr && s->stadiumModel->texRequest == nullptr)
            s->stadiumModel->attachTexture(sysFileIdModelObjectDemoTexture);
    } else if (modelId >= 0) {
        s->requestModel(sysFileIdMake(sysFileKindCv0, static_cast<std::uint32_t>(modelId)));
    }
    s->active = 1;
    sysActor::attachTo(owner, s);
    return s;
}

// The copy is built on this scene as its parent and is inactive, so command refuses it and
// handleMessage answers only the release message. An attached copy becomes a child of this scene
// and starts in the loading state; otherwise attaching it is left to the caller.
demoEventScript* demoEventScript::createCopy(bool attached)
{
    auto* c = new demoEventScript(this);
    c->active = 0;
    if (attached) {
        sysActor::attachTo(this, c);
        c->state = kStateLoading;
    }
    return c;
}

respackModel* demoEventScript::createSubActor() { return createCopy(false); }

// Climbs from the direct owner upwards and returns the nearest manager, so an attached copy finds
// the event through its parent scene. The result is null when no owner is a manager, and callers
// must test for that.
demoEventManager* demoEventScript::event() const
{
    for (const sysActor* a = owner; a != nullptr; a = a->owner)
        if (auto* m = dynamic_cast<demoEventManager*>(const_cast<sysActor*>(a)))
            return m;
    return nullptr;
}

// Gives 0 to n - 1 by remainder: a draw of 17 with n = 5 gives 2. For n of zero or less the result
// is 0 and no number is drawn, which also avoids dividing by zero.
std::int32_t demoEventScript::random(std::int32_t n)
{
    return n <= 0 ? 0 : static_cast<std::int32_t>(demoEvent::draw() % static_cast<std::uint32_t>(n));
}

// The value is the number of a variable, as stored by the query commands from 0x600001C on. One
// that was never set reads as 0.
std::int32_t demoEventScript::select(std::uint32_t value)
{
    const auto it = variables.find(static_cast<std::int32_t>(value));
    return it != variables.end() ? it->second : 0;
}

// ---- the frame -------------------------------------------------------------

void demoEventScript::replaceTexture(const char* name, gpuTex* texture)
{
    // A null texture means there is no replacement, and the package keeps its own. Callers rely on
    // this and pass optional textures without testing them.
    if (texture == nullptr || context == nullptr)
        return;
    // The package's own texture of that name is its to release.
    auto it = context->textures.find(name);
    // The old texture is released only if the entry is in use, it is not the very texture being
    // put in, and this scene owns the context. A scene working in another's context must leave the
    // release to that owner.
    if (it != context->textures.end() && it->second.wait != 0 && it->second.texture != nullptr &&
        it->second.texture != texture && context->owner == this)
        it->second.texture->release();
    respackAddTexture(this, name, texture);
}

void demoEventScript::update()
{
    // Command 0x600002C sets applyTextures. Until the load of each texture that is present is
    // done, update returns here, so the script, the camera and the cast all wait. Missing textures
    // do not hold the scene up.
    if (applyTextures != 0) {
        for (const gpuTex* t : {flagTexture, emblemTexture, titleTexture})
            if (t != nullptr && t->loadState.load() != kGpuTexLoadDone)
                return;
        const std::pair<const char*, gpuTex*> swaps[] = {
            {"emblem.tex", emblemTexture}, {"flag.tex", flagTexture}, {"vt_title99.tex", titleTexture}};
        for (const auto& [name, t] : swaps)
            replaceTexture(name, t);
        // Cleared so that the swap happens once per request. From here the scene counts as
        // started, just as after command 0x600002D.
        applyTextures = 0;
        started = 1;
    }
    // An ended scene waits for the event to end it (the pack actor would
    // end itself).
    if (state == kStateEnded)
        return;
    // The package is advanced before the camera and the cast are placed, so both take the
    // positions the objects have after this frame's step.
    respackModel::update();
    // Object -1 is the camera's script object: the scene's camera stands
    // where it is and looks at its aim point.
    if (context != nullptr) {
        const auto it = context->objects.find(static_cast<std::int8_t>(-1));
        if (it != context->objects.end() && it->second != nullptr) {
            camera.setPosition(it->second->position);
            camera.lookAt(it->second->aim);
        }
    }
    stepCast();
}

bool demoEventScript::canEnd()
{
    // Clearing the pointer and the ownership with the release makes repeated calls harmless to the
    // title. An inactive scene leaves its title to the destructor.
    if (active != 0 && ownsTitle != 0 && titleTexture != nullptr) {
        titleTexture->release();
        titleTexture = nullptr;
        ownsTitle = 0;
    }
    // The flag and emblem textures belong to the symbol manager: they are
    // only borrowed here.
    flagTexture = nullptr;
    emblemTexture = nullptr;
    return respackModel::canEnd();
}

// ---- binds -------------------------------------------------------------------

// The binds and the cast's frame are in demoEventSceneCast.cpp.

void demoEventScript::setCameraFocus(std::int32_t object, float a, float b, float c)
{
    camera.setFNumber(a);
    camera.setNearExtra(b);
    camera.setFarExtra(c);
    // An object that does not exist leaves this at the origin, and the distance is then measured
    // to there.
    float p[3] = {0.0f, 0.0f, 0.0f};
    if (context != nullptr) {
        const auto it = context->objects.find(static_cast<std::int8_t>(object));
        if (it != context->objects.end() && it->second != nullptr) {
            p[0] = it->second->position.x;
            p[1] = it->second->position.y;
            p[2] = it->second->position.z;
        }
    }
    // Straight-line distance from the camera's place at the time of the call: differences of 3, 0
    // and 4 give 5. It is not measured again here when the camera or the object moves later.
    const float dx = p[0] - camera.position.x, dy = p[1] - camera.position.y, dz = p[2] - camera.position.z;
    camera.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
}

// ---- commands ----------------------------------------------------------------

std::int32_t demoEventScript::sceneSide() const
{
    const demoEventManager* m = event();
    // An override other than -1 comes first, then the event's side, then 0. The result need not be
    // 0 or 1, since command 0x6005003 can store any byte, so code that indexes by side must check
    // it first.
    std::int32_t s = sideOverride != -1 ? sideOverride : (m != nullptr ? m->side : 0);
    if (lastNotice == kNoticeTableSide && m != nullptr && m->table != nullptr) {
        // For kind 8 the side follows the entry, 3 giving 0 and 4 giving 1, and is written into
        // the shared table. Asking for the side therefore changes event state although the method
        // is const.
        if (m->kind == 8)
            m->table->side = m->entry > 3 ? 1 : 0;
        // 255 in the table means no side is set there, and the side chosen above stands.
        if (m->table->side != 255)
            s = m->table->side;
    }
    return s;
}

bool demoEventScript::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return false;
    // The base class sees each message first, active scene or not. What it returns is not used.
    respackModel::handleMessage(message);
    if (active == 0)
        return message->code == kRespackMsgRelease;
    const auto* m = static_cast<const respackScriptMessage*>(message);
    const std::int32_t code = message->code;
    // Only these codes go on to command, and only for them is the message's value read. The
    // message counts as handled even when command refuses it.
    const bool fromScript = (code >= 0x6000001 && code <= 0x6001FFF) || code == kDemoNoticeScript ||
                            code == 0x6005003 || code == kDemoSceneSkip || code == kDemoSceneEnd;
    if (fromScript)
        command(code, static_cast<std::int32_t>(m->value));
    return true;
}

void demoEventScript::bindOrder(std::int32_t count)
{
    demoEventManager* m = event();
    if (m == nullptr || m->info == nullptr)
        return;
    // A count beyond the order is refused whole instead of being cut down, so no object is bound.
    if (count < 0 || count > demoEventInfo::kOrderLength) {
        std::fprintf(stderr, "demo event scene %u: %d characters asked of a 16-member order; refused\n", fileId,
                     count);
        return;
    }
    const std::int32_t side = sceneSide();
    if (side != 0 && side != 1)
        return;
    // Object i gets the member at place i of the side's order. Characters of side 1 are numbered
    // 16 higher, so order value 3 is character 3 on side 0 and 19 on side 1. Display scene 0 asks
    // for none in particular, and stepCast falls back on the scene's own.
    for (std::int32_t i = 0; i < count; ++i)
        bindCharacter(i, m->info->order[side][i] + (side == 1 ? 16 : 0), 0);
}

bool demoEventScript::command(std::int32_t code, std::int32_t arg)
{
    if (active == 0)
        return false;
    demoEventManager* m = event();
    // Taken before the switch, so a case that changes the override still holds the old side here.
    // bindOrder asks for the side again and sees the change.
    const std::int32_t side = sceneSide();
    const datmanSideRecord* team = demoEvent::sideTeam(side);
    const int teamId = demoEvent::sideTeamId(side);
    const std::int32_t kind = m != nullptr ? m->kind : 0;
    const std::int32_t variant = m != nullptr ? m->variant : 0;
    // Binds bindCount objects in a row starting at object arg, and skips those whose character is
    // negative. With a count of 3 and arg 20, command 0x600000C binds objects 20, 21 and 22 to
    // characters 11, 12 and 13. The count comes from an earlier 0x6000010.
    const auto bindRun = [&](auto characterOf) {
        for (std::int32_t i = 0; i < bindCount; ++i) {
            const std::int32_t c = characterOf(i);
            if (c >= 0)
                bindCharacter(arg + i, c, 0);
        }
    };
    switch (code) {
    case 0x6000001: {
        if (team == nullptr)
            return true;
        // A team with its flag set is looked up by its number plus 0x3000, so team 5 becomes
        // 0x3005; others go by the team's word.
        const std::uint32_t value = datmanTeamFlag(teamId) != 0 ? std::uint32_t(teamId) + 0x3000
                                                                 : std::uint32_t(datmanTeamWord(teamId));
        if (symbolDataManager* s = symbolDataManager::peek())
            flagTexture = s->findByKind(value, kSymbolKindTeam, 0, 0);
        if (flagTexture != nullptr) {
            // The upload is asked for now, since update waits for the load to be done before it
            // swaps the texture in.
            flagTexture->update();
            flagTexture->requestUpload();
        }
        return true;
    }
    case 0x6000002:
        if (team == nullptr)
            return true;
        if (symbolDataManager* s = symbolDataManager::peek())
            emblemTexture = s->findByKind(datmanTeamWord(teamId), kSymbolKindTeam, 0, 0);
        if (emblemTexture != nullptr) {
            emblemTexture->update();
            emblemTexture->requestUpload();
        }
        return true;
    case 0x6000003: {
        if (team == nullptr)
            return true;
        for (int n = 1; n <= 2; ++n) {
            const std::uint32_t c = datmanTeamColourWord(teamId, n) & 0xFFFFu;
            // The colour word holds three five-bit channels, taken from bits 14 to 10, 9 to 5 and
            // 4 to 0, with a full fourth byte added: 0x7C00 becomes 255, 0, 0, 255. Both entries
            // are written before the one upload below.
            const std::uint8_t bytes[4] = {widen5(c >> 10), widen5(c >> 5), widen5(c), 255};
            respackSetTextureEntry(bytes, "teamcolor.tex", this, static_cast<std::uint32_t>(n));
        }
        uploadPendingTextures();
        return true;
    }
    case 0x6000004:
    case 0x6000005:
        // Stands for the uniform cache of the player models: without it the
        // package keeps its own "uniform.tex".
        KLV_UNBUILT();
        return true;
    case 0x6000006: {
        // The player models' shared maps, once the appearance manager has
        // loaded them; before, the package keeps its own.
        const plManager* pm = plManager::peek();
        if (pm == nullptr || pm->state != 2)
            return true;
        const std::pair<const char*, std::uint32_t> maps[] = {
            {"ps3_head_normal.tex", 4}, {"ps3_head_specular.tex", 6}, {"ps3_head_occlusion.tex", 7},
            {"uni_normal.tex", 17},     {"ps3_eye_normal.tex", 0},    {"uni_occlusion.tex", 20}};
        // A map that is not ready comes back null or is passed on as it is; replaceTexture ignores
        // a null.
        for (const auto& [name, index] : maps)
            replaceTexture(name, pm->readyTexture(index));
        return true;
    }
    case 0x6000007:
        // Here arg is the number of characters, bound from object 0 on, whereas for the bindRun
        // commands it is the first object.
        bindOrder(arg);
        return true;
    case 0x6000008:
        if (m != nullptr && m->info != nullptr && (side == 0 || side == 1))
            bindRun([&](std::int32_t i) {
                // Starts at place 11 of the order, behind the first eleven. Places past its end
                // give -1, which bindRun skips, so a large bind count does not read outside the
                // array.
                const std::int32_t p = 11 + i;
                return p < demoEventInfo::kOrderLength ? m->info->order[side][p] + (side == 1 ? 16 : 0) : -1;
            });
        return true;
    case 0x6000009:
        if (m != nullptr && m->info != nullptr)
            bindRun([&](std::int32_t i) {
                if (kind >= 1 && kind <= 4)
                    return 16 + i;
                const std::int32_t other = side == 0 ? 1 : 0;
                return i < demoEventInfo::kOrderLength ? 16 + m->info->order[other][i] : -1;
            });
        return true;
    case 0x600000A:
    case 0x600000B:
        // The override stays in force for later commands. It must be set before bindOrder, which
        // works out the side itself.
        sideOverride = code == 0x600000A ? 0 : 1;
        bindOrder(arg);
        return true;
    case 0x600000C:
        bindRun([](std::int32_t i) { return 11 + i; });
        return true;
    case 0x600000D:
        bindRun([](std::int32_t i) { return 27 + i; });
        return true;
    case 0x600000E:
        // The command still counts as handled; only the fade is left out.
        if (kind == 1 && (lastNotice == kNoticeNoFadeA || lastNotice == kNoticeNoFadeB))
            return true;
        demoEventFadeStart(1, 0.5f);
        return true;
    case 0x600000F:
        // One number serves as both side and first object: 0 places side 0 on objects 0 to 10, and
        // 11 places side 1 on objects 11 to 21.
        placeFormation(arg != 0 ? 1 : 0, arg);
        return true;
    case 0x6000010:
        if (arg < 0 || arg > kDemoBindLimit) {
            std::fprintf(stderr, "demo event scene %u: bind count %d past %d; refused\n", fileId, arg,
                         kDemoBindLimit);
            // After a refused count the bindRun commands bind nothing, instead of working on with
            // an older count.
            bindCount = 0;
            return false;
        }
        bindCount = arg;
        return true;
    case 0x6000011:
        demoEventOverlaySwitch(arg != 0);
        return true;
    case 0x6000012:
        endNotice = arg != 0 ? 1 : 0;
        return true;
    case 0x6000016:
        demoEventFadeStart(1, 0.5f);
        return true;
    case 0x6000017:
        // An argument of 0 stands for the default of 0.5; other values are passed on as they are.
        demoEventFadeOpen(arg != 0 ? static_cast<float>(arg) : 0.5f);
        return true;
    case 0x6000018:
        if (m != nullptr)
            demoEventCastSetExtras(m->characters, false);
        return true;
    case 0x6000019:
        titleTextureFor(arg != 0);
        return true;
    case 0x600001A:
        storedWord = arg;
        return true;
    case 0x600001B:
        pathObject = arg;
        return true;
    case 0x600001C: {
        const datmanPlayerEntry* e =
            demoEvent::entryOf(team, m != nullptr && m->info != nullptr ? m->info->member(side, 0) : 255);
        const int s = demoEvent::statureOf(e);
        // Sorts the value into five bands of ten, the highest first: 43 and up gives 0, 33 to 42
        // gives 1, 23 to 32 gives 2, 13 to 22 gives 3 and anything lower 4. So 35 gives 1.
        variables[arg] = s >= 43 ? 0 : s >= 33 ? 1 : s >= 23 ? 2 : s >= 13 ? 3 : 4;
        return true;
    }
    case 0x600001D:
        // In an event of another kind the variable is not written and keeps its earlier value; in
        // one of this kind, a variant outside 1 to 4 gives 0.
        if (kind == 0)
            variables[arg] = variant >= 1 && variant <= 4 ? variant : 0;
        return true;
    case 0x600001E:
        if (kind == 1)
            variables[arg] = variant >= 1 && variant <= 5 ? variant : 0;
        return true;
    case 0x600001F:
        // Variant 2 gives 0, variant 0 gives 1 only when the event's mode is not zero, and the
        // other variants give 1.
        if (kind == 0)
            variables[arg] =
                (variant == 0 && m != nullptr && m->mode != 0) || (variant != 0 && variant != 2) ? 1 : 0;
        return true;
    case 0x6000020: {
        const int s = demoEvent::optionsByte(16412);
        // 0 and 1 both give 0, and above that the value is one less than the option, so 3 gives 2.
        variables[arg] = s == 0 ? 0 : s - 1;
        return true;
    }
    case 0x6000021:
        variables[arg] = m != nullptr && m->side == 1 ? 1 : 0;
        return true;
    case 0x6000022:
        variables[arg] = kind == 1 ? 1 : 0;
        return true;
    case 0x6000023:
        variables[arg] = team != nullptr && datmanTeamQuadByte(teamId, 3) == 2 ? 1 : 0;
        return true;
    case 0x6000024:
        variables[arg] = team != nullptr && datmanTeamQuadByte(teamId, 1) == 2 ? 1 : 0;
        return true;
    case 0x6000025:
        // Brings the table's side up to date for kind 8 before it is read, by the same rule as
        // sceneSide. A table without a side (255) then gives 0.
        if (m != nullptr && m->table != nullptr && m->kind == 8)
            m->table->side = m->entry > 3 ? 1 : 0;
        variables[arg] = m != nullptr && m->table != nullptr && m->table->side == 1 ? 1 : 0;
        return true;
    case 0x6000026:
        variables[arg] = demoEvent::competitionState() == 1 ? 1 : 0;
        return true;
    case 0x6000027: {
        const int b = demoEvent::competitionByte(472);
        variables[arg] = b == 1 || b == 2 ? b : 0;
        return true;
    }
    case 0x6000029:
        if (arg < 0 || arg > kDemoPathLimit) {
            std::fprintf(stderr, "demo event scene %u: path count %d past %d; refused\n", fileId, arg,
                         kDemoPathLimit);
            // The count sizes the point list in stadiumEffect, so a refused one becomes 0 and
            // leaves that list empty.
            pathCount = 0;
            return false;
        }
        pathCount = arg;
        return true;
    case 0x600002A:
        variables[arg] = kind == 8 ? 0 : kind == 9 ? 1 : 2;
        return true;
    case 0x600002C:
        applyTextures = 1;
        return true;
    case 0x600002D:
        started = 1;
        return true;
    case kDemoNoticeScript:
        lastNotice = arg;
        return true;
    case 0x6005003:
        // Kept as a byte from 0 to 255, so this command cannot store the -1 that stands for no
        // override.
        sideOverride = static_cast<std::int32_t>(static_cast<std::uint8_t>(arg));
        return true;
    case 0x6000013:
    case 0x6000014:
    case 0x6000015:
    case 0x6000028:
    case 0x600002B:
        return true;
    default:
        if (code >= 0x6001001 && code <= 0x600102A) {
            stadiumEffect(code, arg);
            return true;
        }
        return false;
    }
}

// ---- formation ---------------------------------------------------------------

void demoEventFormationCells(std::int32_t side, std::int32_t cells[11][2])
{
    const datmanSideRecord* t = demoEvent::sideTeam(side);
    // Row 0 has a fixed cell near its own end, in the middle across. The ten rows after it come
    // from the team's formation.
    cells[0][0] = 2;
    cells[0][1] = 52;
    for (int i = 0; i < 10; ++i)
        demoEvent::formationCell(t, i, &cells[1 + i][0], &cells[1 + i][1]);
    // A second player on a taken cell stands one cell across from it.
    for (int j = 2; j < 11; ++j)
        for (int i = 1; i < j; ++i)
            if (cells[i][0] == cells[j][0] && cells[i][1] == cells[j][1]) {
                // Cells below 53 move up by one and the rest down by one, so 40 becomes 41 and 60
                // becomes 59, which keeps the moved player inside the grid. Row 0 is not compared.
                cells[j][1] += cells[j][1] < 53 ? 1 : -1;
                break;
            }
    // Side 0's last two rows get fixed cells in place of their formation ones, about 5.5 m short
    // of the halfway line and 1.3 m to either side of the middle. This comes after the duplicate
    // check, which would otherwise work on these cells.
    if (side == 0) {
        cells[9][0] = 43;
        cells[9][1] = 50;
        cells[10][0] = 43;
        cells[10][1] = 54;
    }
}

void demoEventCellToMetres(std::int32_t gx, std::int32_t gz, std::int32_t side, float* x, float* z)
{
    const float s = side == 1 ? -1.0f : 1.0f;
    *x = s * (float(gx) * 26930.0f / 48.0f * 0.5f - 13465.0f) / 256.0f;
    *z = s * (float(gz) * 17458.0f / 104.0f - 8729.0f) / 256.0f;
}

void demoEventScript::placeFormation(std::int32_t side, std::int32_t first)
{
    // Eleven objects from first on must fit the signed byte that keys the object table, so first
    // may run from -128 to 117. Beyond that the casts below would wrap round to other objects.
    if (first < -128 || first + 10 > 127) {
        std::fprintf(stderr, "demo event scene %u: formation objects from %d outside the table; refused\n",
                     fileId, first);
        return;
    }
    std::int32_t cells[11][2];
    demoEventFormationCells(side, cells);
    for (int j = 0; j < 11; ++j) {
        float x = 0.0f, z = 0.0f;
        demoEventCellToMetres(cells[j][0], cells[j][1], side, &x, &z);
        // The place is recorded even when the package has no such object; only an object that
        // exists is moved as well.
        placed[first + j] = {x, z};
        if (context == nullptr)
            continue;
        const auto it = context->objects.find(static_cast<std::int8_t>(first + j));
        if (it != context->objects.end() && it->second != nullptr)
            it->second->place(x, 0.0f, z);
    }
}

// ---- title -------------------------------------------------------------------

std::int32_t demoEventTitleWidth(const char* name)
{
    // The length is counted in bytes: 12 still fits the 256 wide texture, 13 takes 512. A null
    // name gets 256.
    return name != nullptr && std::strlen(name) >= 13 ? 512 : 256;
}

void demoEventScript::titleTextureFor(bool white)
{
    // The command may come more than once, so the title made before is released before its pointer
    // is overwritten.
    if (ownsTitle != 0 && titleTexture != nullptr)
        titleTexture->release();
    titleTexture = nullptr;
    ownsTitle = 0;
    const char* name = demoEvent::competitionName();
    const std::int32_t width = demoEventTitleWidth(name);
    // The name in the menu font, one line of 32 pixels.
    mnFontStrImage text;
    text.colourFlag = 1;
    const std::uint8_t shade = white ? 255 : 0;
    text.colour[0] = text.colour[1] = text.colour[2] = shade;
    text.colour[3] = 255;
    const float box[2] = {static_cast<float>(width), 32.0f};
    text.setup(1.0f, name, box);
    gpuTex* image = mnFontTexMake(&text);
    // With a blank image in its place the title is never null after this call, so the swap in
    // update still replaces the package's own title texture.
    if (image == nullptr) {
        // No name (or no font to lay it in): the title stays clear.
        image = new gpuTex(kGpuTex32, static_cast<std::uint16_t>(width), 32, 0);
    }
    titleTexture = image;
    ownsTitle = 1;
    titleTexture->update();
    titleTexture->requestUpload();
}

// ---- stadium effects ------------------------------------------------------------

void demoEventScript::pathPoint(std::int32_t, float out[3]) const
{
    // Stands for sampling the path object's motion at a frame (the package
    // layer's object motion): the object's present place serves every frame.
    KLV_UNBUILT();
    // Set first, so that a missing context or path object yields the origin and not unset values.
    out[0] = out[1] = out[2] = 0.0f;
    if (context == nullptr)
        return;
    const auto it = context->objects.find(static_cast<std::int8_t>(pathObject));
    if (it == context->objects.end() || it->second == nullptr)
        return;
    out[0] = it->second->position.x;
    out[1] = it->second->position.y;
    out[2] = it->second->position.z;
}

void demoEventScript::stadiumEffect(std::int32_t code, std::int32_t arg)
{
    // This and the helpers below each post a fresh request in which only the fields the effect
    // needs are set; the others keep the record's defaults.
    const auto drawFlags = [](auto fill) {
        stDrawFlagsRequest r;
        fill(r);
        dsPostRequest(&r);
    };
    const auto kinds = [](std::uint32_t flags, std::uint32_t show, std::uint32_t hide) {
        stObjectKindsRequest r;
        r.flags = flags;
        r.show = show;
        r.hide = hide;
        dsPostRequest(&r);
    };
    const auto preset = [](auto fill) {
        stPresetRequest r;
        r.mode = 1;
        fill(r);
        dsPostRequest(&r);
    };
    const auto groups = [](std::uint32_t flags) {
        stDemoGroupsRequest r;
        r.flags = flags;
        dsPostRequest(&r);
    };
    // Arguments 1 to 3 pass unchanged and anything else becomes 4, so 0 and 7 both give 4.
    const std::int32_t upTo3 = arg >= 1 && arg <= 3 ? arg : 4;
    switch (code) {
    case 0x6001001: drawFlags([](stDrawFlagsRequest& r) { r.motionA = 8; r.motionB = 8; }); return;
    case 0x6001002: drawFlags([](stDrawFlagsRequest& r) { r.motionA = 5; r.motionB = 5; }); return;
    case 0x6001003: case 0x6001004: case 0x6001005: case 0x6001006: case 0x6001007: {
        // The five codes skip placements 4 and 5, which have codes of their own below: 0x6001005
        // gives 3 and 0x6001006 gives 6.
        static constexpr std::int32_t kPlacement[5] = {1, 2, 3, 6, 7};
        const std::int32_t v = kPlacement[code - 0x6001003];
        drawFlags([v](stDrawFlagsRequest& r) { r.placement = v; });
        return;
    }
    case 0x6001025: drawFlags([](stDrawFlagsRequest& r) { r.placement = 4; }); return;
    case 0x6001026: drawFlags([](stDrawFlagsRequest& r) { r.placement = 5; }); return;
    case 0x6001027: drawFlags([](stDrawFlagsRequest& r) { r.motionA = 3; r.motionB = 3; }); return;
    case 0x600102A: drawFlags([arg](stDrawFlagsRequest& r) { r.sceneFlag = arg == 1 ? 2 : 1; }); return;
    case 0x600100F: case 0x6001010: case 0x6001011: case 0x6001012: case 0x6001013:
        // The code's distance from 0x600100F is the bit to set, so 0x6001012 gives 1 << 3 = 8.
        kinds(1u << (code - 0x600100F), 0, 0);
        return;
    case 0x6001014:
    case 0x6001015: {
        // Three floats for each point. The request carries only a pointer into this list, which
        // ends with this case, so the points can be used only while the request is being posted.
        std::vector<float> points(static_cast<std::size_t>(3 * pathCount));
        for (std::int32_t i = 0; i < pathCount; ++i)
            pathPoint(arg + i, &points[static_cast<std::size_t>(3 * i)]);
        stObjectKindsRequest r;
        r.flags = code == 0x6001014 ? 32 : 64;
        r.hide = code == 0x6001014 ? 4 : 8;
        r.count = pathCount;
        r.points = points.empty() ? nullptr : points.data();
        dsPostRequest(&r);
        return;
    }
    case 0x6001016: case 0x6001017: case 0x6001018: case 0x6001019: case 0x600101A: case 0x600101B:
    case 0x600101C: case 0x600101D: case 0x600101E: {
        // The flags do not rise evenly with the code, 0x6001018 and 0x600101E standing out of the
        // row, so they are looked up instead of shifted.
        static constexpr std::uint32_t kFlags[9] = {128, 256, 0x8000, 512, 1024, 2048, 4096, 8192, 0x4000};
        kinds(kFlags[code - 0x6001016], 0, 0);
        return;
    }
    case 0x600101F: kinds(0, 0xFFFF, 0); return;
    case 0x6001020: preset([](stPresetRequest& r) { r.flagsB = 64; }); return;
    case 0x6001021: preset([upTo3](stPresetRequest& r) { r.valueA = std::uint32_t(upTo3); }); return;
    case 0x6001022: preset([](stPresetRequest& r) { r.flagsB = 1024; }); return;
    case 0x6001023: preset([](stPresetRequest& r) { r.flagsB = 1; }); return;
    case 0x6001024: preset([](stPresetRequest& r) { r.flagsB = 2; }); return;
    case 0x6001028: preset([upTo3](stPresetRequest& r) { r.valueB = std::uint32_t(upTo3); }); return;
    case 0x6001029: preset([](stPresetRequest& r) { r.flagsA = 0x3C0000; }); return;
    // In this and the next two effects the argument picks one flag of a pair: here 16 for anything
    // but zero, and 32 for zero.
    case 0x6001008: groups(arg != 0 ? 16 : 32); return;
    case 0x6001009: groups(arg != 0 ? 256 : 512); return;
    case 0x600100A: groups(arg != 0 ? 1 : 2); return;
    case 0x600100C: groups(8); return;
    case 0x600100E: groups(128); return;
    case 0x600100B:
    case 0x600100D: {
        stDemoGroupsRequest r;
        r.flags = code == 0x600100B ? 1028 : 2112;
        // The position goes into the field that belongs to the chosen flags. It comes from the
        // path object, so command 0x600001B has to name that object first.
        pathPoint(arg, code == 0x600100B ? r.position1 : r.position4);
        dsPostRequest(&r);
        return;
    }
    default:
        return;
    }
}
