/*
 * Plays screen transitions: loads a package per kind, animates its nodes in, over and out on a
 * row, and publishes how far row 0 is covered. The packages belong to the kinds and are shared by
 * the rows, while each row has its own unit per kind and at most one current kind. A unit goes
 * from loading to idle, coming in, covering, going out and back to idle. transManagerInit must
 * come before transLoad, and transPoll must have seen the load finish before transIn or transOut
 * can succeed. After that the task's update moves the states on, with gTrans as the shared state
 * behind the free functions.
 */
#include "prg/mn/transManager.h"

#include <new>

#include "prg/mn/mnDs.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/transCapture.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileIds.h"

namespace {

constexpr sysFileId trans(std::uint32_t n) { return sysFileIdMake(sysFileKindCv0, n); }
constexpr std::uint16_t kNone = 0xFFFF;

transManager* gTrans = nullptr;
transTask* gTransTask = nullptr;

bool validRow(std::int32_t row) { return row >= 0 && row < kTransRowCount; }

// Also false before transManagerInit, while the kinds array is still null, so callers need no
// separate test for that.
bool validKind(const transManager* m, std::int32_t kind)
{
    return m != nullptr && m->kinds != nullptr && kind >= 0 && kind < m->kindCount;
}

transUnit* unitOf(std::int32_t row, std::int32_t kind)
{
    transManager* m = gTrans;
    if (!validRow(row) || !validKind(m, kind))
        return nullptr;
    return &m->rows[row].units[kind];
}

// The capture node was found inside the root's tree, so its pointer is cleared together with the
// root.
void deleteRoot(transUnit& u)
{
    delete u.root;
    u.root = nullptr;
    u.capture = nullptr;
}

void stopUnit(transUnit& u)
{
    // Relies on the order of the states: loading lies below idle and the playing states above it.
    // A unit that is not playing keeps its state, so stopping cannot make an unloaded kind look
    // idle. The row's current kind is left alone here; transUpdate clears it on its next pass.
    if (u.state <= kTransIdle)
        return;
    deleteRoot(u);
    u.state = kTransIdle;
}

const mnOpd* firstLayout(const transData& k)
{
    // The cast gives null for a missing holder as well as for another package type, and makeNodes
    // then fails.
    const auto* p = dynamic_cast<const mnMixedPackage*>(k.holder);
    return p != nullptr && !p->layouts.empty() ? p->layouts.front() : nullptr;
}

// Without an environment record the wide layout is chosen.
bool wideDisplay()
{
    const sysEnv* env = sysEnv::get();
    return env == nullptr || env->wideMode() == 1;
}

// The nodes of a unit that has none yet, on the row's screen.
bool makeNodes(transManager* m, std::int32_t row, std::int32_t kind)
{
    transDs& r = m->rows[row];
    transUnit& u = r.units[kind];
    // Existing nodes are kept, so this may be called again for a unit that is already built.
    if (u.root != nullptr)
        return true;
    const transTableRow& t = *m->kinds[kind].row;
    const bool wide = wideDisplay();
    const mnOpd* layout = firstLayout(m->kinds[kind]);
    if (layout == nullptr)
        return false;
    u.root = mnNodeCreateNoId(nullptr, layout, wide ? t.rootWide : t.root43);
    if (u.root == nullptr)
        return false;
    const std::uint16_t capture = wide ? t.captureWide : t.capture43;
    u.capture = capture != kNone ? u.root->findByIndex(capture) : nullptr;
    // A row with an attached scene draws in that scene's list; a row without a hook uses screen 2.
    const std::int32_t screen = r.hook != nullptr ? r.hook->listIndex : 2;
    if (r.mode == 0 && (kind == 0 || kind == 1)) {
        u.root->setScreen(screen);
        u.root->setLayer(1);
        if (kind == 1)
            u.root->setDepthOffset(15975.0f);  // behind everything else in its list
    } else {
        u.root->setScreenAndLayer(screen);
    }
    if (capture != kNone) {
        // The capture node shows the picture of the row's display scene.
        const bool first = r.mode == 0 && (kind == 0 || kind == 1);
        // The call also asks the scene for a new capture, so it belongs to the building of the
        // nodes, at the start of a transition. Without a picture the node keeps its own texture.
        gpuTex* picture = transSceneCapture(r.sceneId, first ? 0 : 1);
        if (picture != nullptr && u.capture != nullptr)
            u.capture->setTextureOverride(picture);
    }
    return true;
}

bool startUnit(transManager* m, std::int32_t row, std::int32_t kind, float seconds, bool in)
{
    transUnit& u = m->rows[row].units[kind];
    if (u.state <= kTransLoading)
        return false;
    // Going out from idle needs new nodes as well, for a transition that starts with the screen
    // already covered. Going out from a playing state uses the nodes at hand.
    if ((in || u.state == kTransIdle) && !makeNodes(m, row, kind))
        return false;
    if (u.root == nullptr)
        return false;
    // Animation 0 is the way in and 1 the way out; transUpdate sets 4 while covering.
    const std::uint32_t anim = in ? 0 : 1;
    u.root->setAnimeTree(anim, true);
    float speed = 1.0f;
    // Zero seconds means the animation's own speed, which also avoids a division by zero.
    // Otherwise the length at 60 frames a second is fitted to the time asked for: frames 0 to 59
    // are 60 frames or 1 second, so 0.5 seconds gives speed 2.
    if (seconds != 0.0f) {
        const float frames = float(int(u.root->endFrame) - int(u.root->startFrame) + 1);
        speed = (frames / 60.0f) / seconds;
    }
    u.root->setSpeed(speed);
    u.state = in ? kTransComingIn : kTransGoingOut;
    return true;
}

// Decides what happens to the row's current transition before the new one starts. Asking again for
// the direction already under way is refused, so callers may repeat a request without restarting
// it. Coming in while the same kind goes out drops the old nodes and starts afresh.
bool request(std::int32_t row, std::int32_t kind, float seconds, bool in)
{
    transManager* m = gTrans;
    if (!validRow(row) || !validKind(m, kind))
        return false;
    transDs& r = m->rows[row];
    if (r.current == kind) {
        transUnit& u = r.units[kind];
        if (in) {
            if (u.state == kTransComingIn || u.state == kTransCovering)
                return false;
            stopUnit(u);
        } else {
            if (u.state == kTransGoingOut || u.state == kTransIdle)
                return false;
            // Coming in or covering: it goes out with the nodes it has.
            if (u.state != kTransComingIn && u.state != kTransCovering)
                stopUnit(u);
        }
    } else if (r.current >= 0) {
        // Kinds 0 and 1 give way to any other kind, but cannot replace a current kind of 2 or
        // more. With 4 current, a request for 0 is refused and one for 7 stops 4; with 0 current,
        // a request for 4 stops 0.
        if (r.current == 0 || r.current == 1)
            stopUnit(r.units[r.current]);
        else if (kind == 0 || kind == 1)
            return false;
        else
            stopUnit(r.units[r.current]);
    }
    // The current kind changes after a successful start. A refused start leaves the old number in
    // place, and transUpdate clears it once its unit is idle.
    if (!startUnit(m, row, kind, seconds, in))
        return false;
    r.current = kind;
    return true;
}

float unitProgress(const transUnit& u)
{
    const mnNode* n = u.root;
    if (n == nullptr)
        return 0.0f;
    // An animation of one frame has no span to divide by, so it counts as either finished or not
    // begun.
    if (n->endFrame == n->startFrame)
        return std::uint32_t(n->time) == n->endFrame ? 1.0f : 0.0f;
    return n->time / float(int(n->endFrame) - int(n->startFrame));
}

}  // namespace

// The position in the table is the kind number that callers pass, so entries must keep their
// order. Kinds 1 and 3 share file 0x41C, and kind 2 has no capture node in either layout.
const transTableRow kTransTable[kTransKindCount] = {
    {trans(0x432), 0, 1, 0, 1},       {trans(0x41C), 0, 1, 0, 1},       {trans(0x415), 0, 1, kNone, kNone},
    {trans(0x41C), 0, 1, 0, 1},       {trans(0x41D), 4, 9, 3, 8},       {trans(0x416), 4, 9, 3, 8},
    {trans(0x417), 4, 9, 3, 8},       {trans(0x418), 4, 9, 3, 8},       {trans(0x419), 4, 9, 3, 8},
    {trans(0x41A), 4, 9, 3, 8},       {trans(0x41B), 4, 9, 3, 8},       {trans(0x424), 4, 9, 3, 8},
    {trans(0x425), 3, 7, 2, 6},       {trans(0x427), 3, 7, 2, 6},       {trans(0x428), 3, 7, 2, 6},
    {trans(0x429), 3, 7, 2, 6},       {trans(0x426), 4, 9, 3, 8},       {trans(0x41E), 4, 9, 3, 8},
    {trans(0x41F), 4, 9, 3, 8},       {trans(0x421), 4, 9, 3, 8},       {trans(0x422), 4, 9, 3, 8},
    {trans(0x423), 4, 9, 3, 8},       {trans(0x420), 4, 9, 3, 8},       {trans(0x430), 4, 9, 3, 8},
    {trans(0x42F), 4, 9, 3, 8},       {trans(0x42A), 4, 9, 3, 8},       {trans(0x42B), 4, 9, 3, 8},
    {trans(0x42C), 4, 9, 3, 8},       {trans(0x42E), 4, 9, 3, 8},       {trans(0x431), 4, 9, 3, 8},
    {trans(0x42D), 4, 9, 3, 8},
};
// 0x415 (kind 2) and 0x432 (kind 0) are the lowest and highest file numbers in the table.
static_assert(sysFileIdIndex(sysFileIdTransFirst) == 0x415 && sysFileIdIndex(sysFileIdTransLast) == 0x432);

transManager* transManagerGet()
{
    // Row 0 starts on scene 1, so transAttachScene, which wants a row at -1, refuses it until it
    // has been detached.
    if (gTrans == nullptr) {
        gTrans = new (std::nothrow) transManager();
        if (gTrans != nullptr)
            gTrans->rows[0].sceneId = 1;
    }
    return gTrans;
}

transManager* transManagerPeek() { return gTrans; }

void transManagerDestroy()
{
    transManager* m = gTrans;
    if (m == nullptr)
        return;
    // The order matters: transUnload and transDetachScene find the manager through gTrans and read
    // its arrays, so both loops run before anything is freed. The capture textures go last, when
    // the nodes that showed them are deleted.
    for (std::int32_t k = 0; k < m->kindCount; ++k)
        transUnload(k);
    for (std::int32_t r = 0; r < kTransRowCount; ++r)
        transDetachScene(r);
    delete[] m->kinds;
    delete m;
    gTrans = nullptr;
    transSceneCaptureRelease();
}

bool transManagerInit()
{
    transManager* m = transManagerGet();
    // A second call answers false and leaves loaded kinds untouched.
    if (m == nullptr || m->kinds != nullptr)
        return false;
    m->kinds = new (std::nothrow) transData[kTransKindCount];
    if (m->kinds == nullptr)
        return false;
    m->kindCount = kTransKindCount;
    for (std::int32_t k = 0; k < kTransKindCount; ++k) {
        m->kinds[k].row = &kTransTable[k];
        m->kinds[k].number = k;
    }
    for (transDs& r : m->rows)
        for (transUnit& u : r.units)
            u = transUnit();
    return true;
}

std::int32_t transKindCount()
{
    const transManager* m = gTrans;
    return m != nullptr && m->kinds != nullptr ? m->kindCount : 0;
}

bool transLoad(std::int32_t kind)
{
    transManager* m = gTrans;
    // A kind that already has a holder is refused, so one acquire is matched by the one release in
    // transUnload.
    if (!validKind(m, kind) || m->kinds[kind].holder != nullptr)
        return false;
    mnMixedDataManager* mixed = mnMixedDataManagerGet();
    mnDataHolder* h = mixed != nullptr ? mixed->acquire(m->kinds[kind].row->file, 0, 1) : nullptr;
    if (h == nullptr)
        return false;
    m->kinds[kind].holder = h;
    m->kinds[kind].state = kTransLoading;
    // The rows share the package, so the kind's unit changes state in each of them.
    for (transDs& r : m->rows)
        r.units[kind].state = kTransLoading;
    return true;
}

void transPoll()
{
    transManager* m = gTrans;
    if (m == nullptr || m->kinds == nullptr)
        return;
    for (std::int32_t k = 0; k < m->kindCount; ++k) {
        transData& d = m->kinds[k];
        // Loaded and usable: a refused archive never becomes idle.
        if (d.state != kTransLoading || d.holder == nullptr || !d.holder->loaded())
            continue;
        // This cannot overwrite a running transition, because startUnit refuses units that are
        // still loading.
        d.state = kTransIdle;
        for (transDs& r : m->rows)
            r.units[k].state = kTransIdle;
    }
}

sysFileId transFailedFile(std::int32_t kind)
{
    transManager* m = gTrans;
    if (!validKind(m, kind) || m->kinds[kind].holder == nullptr)
        return 0;
    // 0 stands for no failure, and equally for an unknown kind or one that was not requested.
    return m->kinds[kind].holder->loadFailed() ? m->kinds[kind].row->file : 0;
}

void transUnload(std::int32_t kind)
{
    transManager* m = gTrans;
    if (!validKind(m, kind))
        return;
    // The nodes were built from the package's layout, so they are deleted before the package is
    // released.
    for (transDs& r : m->rows) {
        deleteRoot(r.units[kind]);
        r.units[kind].state = kTransNotLoaded;
        if (r.current == kind)
            r.current = -1;
    }
    transData& d = m->kinds[kind];
    if (d.holder != nullptr)
        if (mnMixedDataManager* mixed = mnMixedDataManagerPeek())
            mixed->release(d.row->file);
    d.holder = nullptr;
    d.state = kTransNotLoaded;
}

bool transIn(std::int32_t row, std::int32_t kind, float seconds) { return request(row, kind, seconds, true); }
bool transOut(std::int32_t row, std::int32_t kind, float seconds) { return request(row, kind, seconds, false); }
// Row 0 and kind 0 at the animation's own speed, as 0 seconds skips the scaling in startUnit.
bool transIn() { return transIn(0, 0, 0.0f); }
bool transOut() { return transOut(0, 0, 0.0f); }

bool transOutCurrent(std::int32_t row, float seconds)
{
    const transManager* m = gTrans;
    if (m == nullptr || !validRow(row) || m->rows[row].current < 0)
        return false;
    return transOut(row, m->rows[row].current, seconds);
}

void transUpdate()
{
    transManager* m = gTrans;
    if (m == nullptr || m->kinds == nullptr)
        return;
    for (transDs& r : m->rows) {
        if (r.current < 0)
            continue;
        transUnit& u = r.units[r.current];
        // When the root no longer reports animation 0 the way in is over, and the unit holds the
        // screen until transOut.
        if (u.state == kTransComingIn && u.root != nullptr && !u.root->isAnimeTree(0)) {
            u.root->setAnimeTree(4, true);
            u.state = kTransCovering;
        } else if (u.state == kTransGoingOut && (u.root == nullptr || !u.root->isAnimeTree(1))) {
            // Deleting the nodes makes the next start build them anew, with the display mode and
            // the captured picture of that moment.
            deleteRoot(u);
            u.state = kTransIdle;
        }
        // Also catches units that stopUnit put to idle since the last pass.
        if (u.state <= kTransIdle)
            r.current = -1;
    }
    float cover = 0.0f;
    const transDs& r0 = m->rows[0];
    // Kinds 0 and 1 and the other rows do not count as cover. A quarter of the way in gives 0.25,
    // a quarter of the way out 0.75.
    if (r0.current > 1) {
        const transUnit& u = r0.units[r0.current];
        if (u.state == kTransComingIn)
            cover = unitProgress(u);
        else if (u.state == kTransCovering)
            cover = 1.0f;
        else if (u.state == kTransGoingOut)
            cover = 1.0f - unitProgress(u);
    }
    m->coverLevel = cover;
    // Published on each pass, zero included, so the level falls back when a transition ends.
    transPublishCover(cover);
}

bool transIsLoaded(std::int32_t row, std::int32_t kind)
{
    const transUnit* u = unitOf(row, kind);
    return u != nullptr && u->state >= kTransIdle;
}

std::int32_t transState(std::int32_t row, std::int32_t kind)
{
    const transUnit* u = unitOf(row, kind);
    return u != nullptr ? u->state : kTransNone;
}

std::int32_t transCurrentState(std::int32_t row)
{
    const transManager* m = gTrans;
    if (m == nullptr || !validRow(row) || m->rows[row].current < 0)
        return kTransNone;
    return transState(row, m->rows[row].current);
}

// Rises from 0 in both directions, unlike the cover level, which falls on the way out.
float transProgress(std::int32_t row)
{
    const transManager* m = gTrans;
    if (m == nullptr || !validRow(row) || m->rows[row].current < 0)
        return 0.0f;
    const transUnit* u = unitOf(row, m->rows[row].current);
    return u != nullptr ? unitProgress(*u) : 0.0f;
}

void transStopCurrent(std::int32_t row)
{
    transManager* m = gTrans;
    if (m == nullptr || !validRow(row))
        return;
    const std::int32_t k = m->rows[row].current;
    // Kind 0 is left running; the test for k > 0 also covers a row without a current kind.
    if (k > 0 && validKind(m, k))
        stopUnit(m->rows[row].units[k]);
}

bool transAttachScene(std::int32_t row)
{
    transManager* m = gTrans;
    if (m == nullptr || !validRow(row) || m->rows[row].sceneId != -1)
        return false;
    mnRenderTarget* bound = mnRenderTargetBind(513);
    if (bound == nullptr)
        return false;
    m->rows[row].sceneId = 513;
    // From here on makeNodes takes the screen from this hook and the captured picture from scene
    // 513.
    m->rows[row].hook = bound->layer;
    bound->layer = nullptr;  // the row keeps the hook
    delete bound;
    return true;
}

void transDetachScene(std::int32_t row)
{
    transManager* m = gTrans;
    if (m == nullptr || !validRow(row))
        return;
    transDs& r = m->rows[row];
    if (r.hook != nullptr)
        r.hook->dead = 1;  // its scene deletes it
    r.hook = nullptr;
    // Back at -1, the row can be attached again.
    r.sceneId = -1;
}

void transEnable(bool flag)
{
    // Creates the manager if needed, so the flag can be set before transManagerInit.
    if (transManager* m = transManagerGet())
        m->enabled = flag ? 1 : 0;
}

// ---- the task ---------------------------------------------------------------------------------

transTask::~transTask()
{
    // Lets transTaskGet make a new task later, and leaves the pointer alone if it names another
    // one.
    if (gTransTask == this)
        gTransTask = nullptr;
}

void transTask::update()
{
    transManager* m = gTrans;
    if (m == nullptr)
        return;
    // Loads are followed even while the manager is disabled; just the animations wait.
    transPoll();
    if (m->enabled)
        transUpdate();
}

bool transTask::handleMessage(sysActorMessage* message)
{
    transManager* m = gTrans;
    if (message == nullptr || m == nullptr)
        return true;
    // Code 0 ends a transition of kinds 1 to 30 on row 0. Code 0x2000001 advances the transitions
    // while update() does not, so the two never both step them under the same setting.
    if (message->code == 0) {
        if (m->rows[0].current >= 1 && m->rows[0].current <= 30)
            transStopCurrent(0);
    } else if (message->code == 0x2000001 && !m->enabled) {
        transUpdate();
    }
    return true;
}

transTask* transTaskGet()
{
    if (gTransTask == nullptr)
        gTransTask = new (std::nothrow) transTask();
    return gTransTask;
}
