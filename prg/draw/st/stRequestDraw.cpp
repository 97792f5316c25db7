/*
 * Draws the stadium core's boards from a single object in scene 1, chooses motion states for 32
 * staff persons, sets two material parameters on a model and reports a scene's target size. The
 * board object hands the running scene's depth flag to each board it draws. For the staff,
 * stStaffGather fills the person array that stStaffSelectStates then works on. Nothing is cached
 * here: the core, manager and scene are looked up again on each call.
 */
#include "prg/draw/st/stRequestDraw.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stRenderObjKinds.h"
#include "zq/zqModel.h"

#include <cstring>

namespace {

// kStaffA is only tested for zero or not, so 1 and 2 count alike. kStaffB tells 0, 1 and other
// values apart and covers the first eight persons only.
constexpr std::uint8_t kStaffA[16] = {1, 0, 1, 0, 1, 0, 0, 1, 2, 0, 1, 2, 1, 0, 1, 0};
constexpr std::uint8_t kStaffB[8] = {2, 0, 1, 2, 1, 0, 1, 0};

// The scene-kind table: kind -> state, -1 when the kind is not in it.
std::int32_t kindState(std::int32_t kind)
{
    // State 0 is a real result, given by kind 9, so callers must test for a negative value and not
    // for zero. Kind 2 gives 4.
    static const std::int32_t kStates[10] = {1, 3, 4, 5, 6, 7, 8, 9, 11, 0};
    return kind >= 0 && kind < 10 ? kStates[kind] : -1;
}

}  // namespace

void stRequestDrawObj::enter()
{
    if (dsSceneManagerGet() == nullptr)
        return;
    // The inScene test keeps a second call from adding the object twice.
    if (dsScene* s1 = dsSceneFind(1))
        if (inScene == 0)
            s1->addObject(this);
    setOrderByte(0x9E);
}

void stRequestDrawObj::draw()
{
    const stManager* m = stManagerGet();
    const stCore* c = gStCore;
    if (m == nullptr || m->scenesOn == 0 || c == nullptr)
        return;
    const bool depth = frameSceneHasDepth();
    // The kind loop is the outer one, so a 0x4 board is drawn after the 0x2 boards wherever it
    // stands in the list. Within a kind the list order holds.
    for (const std::uint32_t kind : {0x2u, 0x4u, 0x8u, 0x10u, 0x40000u, 0x2000u, 0x800u})
        for (stRenderObj* o : c->boards)
            if (o->kindBit == kind) {
                o->setOrderByte(0x10);
                // The shaded class does not override drawAlt, whose base version draws nothing, so
                // it needs its own call.
                if (auto* shaded = dynamic_cast<stRenderObjShaded*>(o))
                    shaded->drawWithDepth(depth);
                else
                    o->drawAlt(depth);
            }
}

stRequestDrawObj* stRequestDrawObjCreate()
{
    auto* o = new stRequestDrawObj();
    // The object is returned even if no scene could be entered; enter() may then be called again.
    o->enter();
    return o;
}

void stStaffGather(void* out[32])
{
    const stCore* c = gStCore;
    for (std::size_t i = 0; i < 32; ++i)
        out[i] = c != nullptr && i < c->staffPersons.size() ? c->staffPersons[i] : nullptr;
}

// Kind a governs persons 0 to 15 and kind k persons 16 to 31; 255 leaves that half at -1. Kind 9
// for a chooses person by person from the channel c, while other kinds give the whole half one
// state, with 1 for an unknown kind.
void stStaffSelectStates(void* const persons[32], std::int32_t a, std::int32_t k, std::int32_t c,
                         bool (*query)(void*), stStaffSetState setState, std::int32_t states[32])
{
    for (int i = 0; i < 32; ++i)
        states[i] = -1;
    if (a == 9) {
        std::int32_t previous = 1;
        for (int j = 0; j < 16; ++j) {
            // A missing person or query counts as a "no", but the person still gets a state.
            const bool q = query != nullptr && persons[j] != nullptr && query(persons[j]);
            // A channel that sets nothing repeats the previous person's state, starting from 1.
            // Channel 48 sets persons 0 to 7 only, so 8 to 15 all copy the 5 of person 7.
            std::int32_t s = previous;
            switch (c) {
            case 7: s = kStaffA[j] ? 1 : 5; break;
            case 20: case 22: case 42: s = q ? 6 : 2; break;
            case 21: case 23: case 49: case 52: case 53: s = q ? 3 : 1; break;
            case 30: case 31: s = kStaffA[j] ? 5 : 7; break;
            case 36: s = kStaffA[j] ? 6 : 10; break;
            case 37: s = kStaffA[j] ? 5 : 10; break;
            case 38: s = kStaffA[j] ? 7 : 5; break;
            case 48:
                if (j < 8)
                    s = kStaffB[j] == 0 ? 5 : kStaffB[j] == 1 ? 3 : 7;
                break;
            default: break;
            }
            states[j] = s;
            previous = s;
        }
    } else if (a != 255) {
        const std::int32_t s = kindState(a);
        for (int j = 0; j < 16; ++j)
            states[j] = s < 0 ? 1 : s;
    }
    if (k != 255) {
        std::int32_t s = kindState(k);
        if (s < 0) {
            // The state chosen last.
            s = 1;
            // An unknown k takes over the state of the first half: with a = 2 persons 0 to 15 have
            // 4, so 16 to 31 get 4 too. If a was 255 there is none to find and 1 stays.
            for (int j = 15; j >= 0; --j)
                if (states[j] >= 0) {
                    s = states[j];
                    break;
                }
        }
        for (int j = 16; j < 32; ++j)
            states[j] = s;
    }
    if (setState != nullptr)
        for (int j = 0; j < 32; ++j)
            if (states[j] >= 0 && persons[j] != nullptr)
                setState(persons[j], 0, states[j], c);
}

void stModelSetFrameParams(zqModel* model, std::int64_t n)
{
    if (model == nullptr)
        return;
    // A 64-bit integer in the last two words of the parameter.
    const auto wide = [](std::int64_t v) {
        zqVec4 out{0.0f, 0.0f, 0.0f, 0.0f};
        // The bytes are copied, not converted, because a float holds whole numbers exactly only up
        // to 2^24. This needs z and w to lie next to each other.
        std::memcpy(&out.z, &v, sizeof v);
        return out;
    };
    for (std::uint32_t i = 0; i < model->meshCount(); ++i)
        if (zqModelMesh* mesh = model->mesh(i)) {
            mesh->setParameter(12161, wide(12160));
            mesh->setParameter(12170, wide(n));
        }
}

std::int32_t dsSceneObjTargetWidth(const dsSceneObj* o)
{
    // The result is 0 without an object, without its scene, or for a scene type other than 1, 3, 4
    // and 5, so test it before dividing.
    const dsScene* s = o != nullptr ? dsSceneFind(o->frameSceneId) : nullptr;
    if (s == nullptr)
        return 0;
    if (s->type == 1 || s->type == 5) {
        std::int32_t w = 0, h = 0, ms = 0;
        dsScene::displaySize(&w, &h, &ms);
        return w;
    }
    return s->type == 3 || s->type == 4 ? s->targetWidth : 0;
}

std::int32_t dsSceneObjTargetHeight(const dsSceneObj* o)
{
    const dsScene* s = o != nullptr ? dsSceneFind(o->frameSceneId) : nullptr;
    if (s == nullptr)
        return 0;
    // The scene types are sorted as in dsSceneObjTargetWidth; the two must change together or
    // width and height would come from different sources.
    if (s->type == 1 || s->type == 5) {
        std::int32_t w = 0, h = 0, ms = 0;
        dsScene::displaySize(&w, &h, &ms);
        return h;
    }
    return s->type == 3 || s->type == 4 ? s->targetHeight : 0;
}
