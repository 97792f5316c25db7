/*
 * Loads, animates and turns player figures for menu screens. A view model compares the appearance,
 * kit, name and number wanted with those in use and steps through states 0 to 3, replacing the
 * figure or refreshing it in place when they differ. Its driver keeps the wanted motion and time
 * and hands them to the animation player. A script tick advances the driver first, then judges the
 * current step by the frame it reports. The view scene owns the models, a display scene and a
 * camera that can follow the height of a bone.
 */
#include "prg/draw/pm/mdlView.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"

namespace {

std::uint32_t le32(const std::uint8_t* p)
{
    // Built byte by byte, so neither the host's byte order nor the pointer's alignment matters:
    // the bytes 57 0D 00 00 (hex) give 3415.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float leFloat(const std::uint8_t* p)
{
    const std::uint32_t v = le32(p);
    float f;
    // Copies the bits unchanged; reading the integer through a float pointer would break the
    // aliasing rules.
    std::memcpy(&f, &v, 4);
    return f;
}

// The motion the table holds for an id; the first motion stands in for an
// id the table lacks.
std::uint32_t tableId(std::uint32_t id)
{
    const anmManager* m = anmManager::peek();
    return m != nullptr && m->motion(id) != nullptr ? id : 0;
}

}  // namespace

bool mdlViewReadSteps(const std::uint8_t* data, std::size_t size, std::vector<mdlViewStep>* out)
{
    // Cleared before the check, so a refused table leaves an empty list. 48 bytes give two steps,
    // 50 are refused, and a size of 0 with a valid pointer succeeds with none.
    out->clear();
    if (data == nullptr || size % 24 != 0)
        return false;
    for (std::size_t at = 0; at < size; at += 24) {
        const std::uint8_t* p = data + at;
        mdlViewStep s;
        s.motion = le32(p);
        s.startFrame = leFloat(p + 4);
        s.endFrame = leFloat(p + 8);
        s.repeat = std::int32_t(le32(p + 12));
        s.blendFrames = leFloat(p + 16);
        s.blendMode = std::int32_t(le32(p + 20));
        out->push_back(s);
    }
    return true;
}

// ---- motion driver ------------------------------------------------------------------------------

void mdlViewDriver::start(std::uint32_t id, float startFrame, float blendFrames, std::int32_t mode)
{
    // Only records the request; the animation player hears of it in the next sync.
    frameStep = 1.0f;
    motionId = id;
    time = startFrame / 60.0f;
    frame = std::int32_t(std::lround(startFrame));
    // The longest blend asked for since the last restart wins: starts with 10 and then 0 frames
    // before one sync still blend over 10/60 s.
    if (blendFrames / 60.0f > blend)
        blend = blendFrames / 60.0f;
    blendMode = mode;
    const anmManager* m = anmManager::peek();
    motion = m != nullptr ? m->motion(tableId(id)) : nullptr;
}

void mdlViewDriver::sync()
{
    if (player == nullptr)
        return;
    const anmTrack& t = player->mainTrack();
    // Compared by the id that really plays. With the raw id, a motion missing from the table would
    // differ from the player's id every frame and restart without end.
    const std::uint32_t id = tableId(motionId);
    // Exact float comparison works here because advance copies the time back from the track; a
    // difference therefore means that a start or an outside change came in between.
    if (player->currentId == id && t.mirrored() == (mirror != 0) && t.time == time)
        return;
    // A restart never cuts a blend in progress short.
    float b = blend;
    if (b < player->blendLeft())
        b = player->blendLeft();
    player->playById(id, time, mirror != 0, b, std::int16_t(blendMode), 1.0f / 60.0f);
    blend = 0.0f;
}

void mdlViewDriver::advance()
{
    sync();
    if (player == nullptr)
        return;
    if (player->mainTrack().motion != nullptr)
        player->advance(frameStep / 60.0f, 0);
    // Taking the time from the track lets whatever the player did with it, such as wrapping, reach
    // the driver without the next sync seeing a difference.
    time = player->mainTrack().time;
    frame = std::int32_t(std::lround(time * 60.0f));
    // Pose updates are queued only once buildFigure has bound the player to a built figure.
    if (bound != 0)
        anmPlayerUpdater::instance()->enqueue(player);
}

bool mdlViewDriver::isAtFrame(float f) const
{
    // Half a step either way, so stepping by whole steps cannot jump over the frame: with a step
    // of 1, frame 30 matches from 29.5 to 30.5, and the small addition absorbs rounding. An
    // unbound driver matches no frame.
    return bound != 0 && std::fabs(time * 60.0f - f) < frameStep / 2.0f + 0.0001f;
}

float mdlViewDriver::blendLeft() const { return player != nullptr ? player->blendLeft() : 0.0f; }

std::int32_t mdlViewDriver::frameCount() const
{
    const anmManager* m = anmManager::peek();
    return m != nullptr ? m->frames(tableId(motionId)) : 0;
}

bool mdlViewDriver::ended() const
{
    return player != nullptr && (player->mainTrack().flags & anmTrack::kEnded) != 0;
}

void mdlViewDriver::setFacing(std::uint16_t a)
{
    if (figure != nullptr)
        mdlSetFacing(figure, a);
}

void mdlViewDriver::load()
{
    if (player == nullptr)
        player = new anmPlayer();
}

void mdlViewDriver::release()
{
    if (player != nullptr) {
        // The player is detached from the figure before either is deleted.
        player->attach(nullptr);
        delete player;
        player = nullptr;
    }
    if (figure != nullptr) {
        figure->clear();
        delete figure;
        figure = nullptr;
    }
    bound = 0;
    ready = 0;
}

// ---- view model ---------------------------------------------------------------------------------

mdlView::mdlView(std::int32_t id) : sceneId(id) {}

mdlView::~mdlView()
{
    // Takes the model off its owner's list so that no dead pointer stays there. When the scene
    // itself is being deleted it has cleared this pointer first.
    if (scene != nullptr)
        std::erase(scene->models, this);
    driver.release();
}

void mdlView::setAppearance(const std::uint8_t* block)
{
    // Only the wanted copy changes; prepare notices the difference from the one in use. Null keeps
    // the old appearance, and any other pointer must have 60 readable bytes.
    if (block != nullptr)
        std::memcpy(key, block, kKeySize);
}

void mdlView::setKit(std::uint32_t t, std::uint8_t choice)
{
    team = t;
    kitChoice = choice;
}

void mdlView::setName(const std::string& text, std::uint8_t shownNumber)
{
    name = text;
    number = shownNumber;
}

void mdlView::setMotionScript(const mdlViewStep* s, std::size_t count)
{
    // The table is not copied and must outlive its use here. An empty script becomes null, so a
    // non-null pointer means there is at least one step.
    steps = count != 0 ? s : nullptr;
    stepCount = steps != nullptr ? count : 0;
}

void mdlView::startScript()
{
    step = 0;
    repeat = 0;
    if (steps == nullptr)
        return;
    // State 5 marks a running script; scriptStep changes it to 6 when the last step is done.
    motionState = 5;
    driver.start(steps[0].motion, steps[0].startFrame, steps[0].blendFrames, steps[0].blendMode);
}

void mdlView::setFacing(std::uint16_t a)
{
    // Kept in the model too, so a figure built later starts with this facing.
    angle = a;
    driver.setFacing(a);
}

void mdlView::setVisible(bool on)
{
    visible = on ? 1 : 0;
    if (driver.figure != nullptr) {
        driver.figure->visible = visible;
        driver.figure->isActive = visible;
    }
}

void mdlView::load()
{
    // Release deletes the old figure and player, so pointers to them die here. The driver's motion
    // id and time survive and carry over to the new player.
    driver.release();
    driver.figure = new plWork();
    driver.load();
    driver.figure->setFacing(float(angle));
}

void mdlView::buildFigure()
{
    plWork* w = driver.figure;
    // The figure's scene model joins the current display scene: the view's.
    dsSceneManager* m = dsSceneManagerGet();
    // The current scene is global to the manager, so it is saved here and put back after the
    // build.
    const std::int32_t before = m != nullptr ? m->currentSceneId : 1;
    if (m != nullptr && sceneId != -1)
        m->currentSceneId = sceneId;
    if (w->sceneModel() == nullptr) {
        w->build();
        if (driver.player != nullptr)
            driver.player->attach(w);
    } else {
        // Only the name or number changed: the built figure takes the new
        // pieces.
        w->refreshUniform();
    }
    if (m != nullptr)
        m->currentSceneId = before;
    w->visible = visible;
    w->isActive = visible;
    mdlSetFacing(w, angle);
    if (anmSkeleton* k = w->bodySkeleton())
        k->updateAll();
    // From here on the driver queues its poses and isAtFrame can match.
    driver.bound = 1;
    driver.ready = 1;
}

void mdlView::prepare()
{
    switch (state) {
    case 0: {
        // addModel sets this to 1, so the first call only counts down and settings made before the
        // next one still go into the first load.
        if (waitFrames > 0) {
            --waitFrames;
            return;
        }
        plManager* pm = plManager::peek();
        if (pm == nullptr || pm->state != 2 || !pm->waitedFor.empty())
            return;
        // A changed appearance or kit needs a new figure; a changed name or number alone keeps the
        // existing one and its player.
        const bool look = std::memcmp(key, used, kKeySize) != 0 || team != usedTeam || kitChoice != usedKit ||
                          driver.figure == nullptr;
        if (look) {
            std::memcpy(used, key, kKeySize);
            usedTeam = team;
            usedKit = kitChoice;
            load();
            // A reload in mid-script takes up the current step again from its start frame and asks
            // for no blend, as the new figure has no earlier pose to blend from.
            if (motionState == 5 && steps != nullptr)
                driver.start(steps[step].motion, steps[step].startFrame, 0.0f, steps[step].blendMode);
        }
        if (look || name != usedName || number != usedNumber) {
            usedName = name;
            usedNumber = number;
        }
        plWork* w = driver.figure;
        w->setUniform(usedTeam, usedKit);
        w->setAppearance(used);
        w->number = usedNumber;
        w->setName(usedName.c_str(), usedNumber);
        if (look)
            w->prepare();
        state = 1;
        break;
    }
    case 1:
        // Loading takes two rounds: the first wait ends in select, which may ask for more pieces,
        // and state 2 waits for those. An early return keeps the state, so the next call asks
        // again.
        if (!driver.figure->checkLoaded())
            return;
        // The colour texture, the name and the number are keyed anew; the
        // other pieces stay while their keys do.
        driver.figure->select();
        state = 2;
        break;
    case 2:
        if (!driver.figure->checkLoaded())
            return;
        buildFigure();
        state = 3;
        break;
    default: {
        const bool changed = std::memcmp(key, used, kKeySize) != 0 || team != usedTeam || kitChoice != usedKit ||
                             name != usedName || number != usedNumber;
        // Going back to state 0 deletes nothing yet; the old figure stays until a later call there
        // finds the player manager ready.
        if (driver.figure == nullptr || !driver.figure->checkLoaded() || changed)
            state = 0;
        break;
    }
    }
}

void mdlView::scriptTick()
{
    driver.advance();
    scriptStep();
}

void mdlView::scriptStep()
{
    if (motionState != 5 || steps == nullptr || step >= stepCount)
        return;
    // The motion's own turn for this frame.
    if (const anmManager* m = anmManager::peek())
        angle = std::uint16_t(angle + std::uint16_t(m->turnPerFrame(driver.motionId, driver.frame)));
    driver.setFacing(angle);

    const mdlViewStep& s = steps[step];
    // An end frame of 0 leaves the end to the motion itself. The second test catches a driver
    // already past the frame: with an end of 40, frame 41 still finishes the step.
    const bool atEnd = s.endFrame != 0.0f && (driver.isAtFrame(s.endFrame) || float(driver.frame) > s.endFrame);
    const bool over = driver.ended() || atEnd;
    if (!over)
        return;
    // A repeat of 2 plays the motion three times in all, and a negative one never moves on.
    // Repeats begin at frame 0, not at the step's start frame.
    if (s.repeat < 0 || repeat < s.repeat) {
        ++repeat;
        driver.start(s.motion, 0.0f, 0.0f, 0);
        return;
    }
    repeat = 0;
    if (++step >= stepCount) {
        // The 16-bit wrap gives the shorter way round: from 60000 to 56797 is -3203, small enough
        // for a 10-frame blend, while from 100 it is -8839, so the end motion starts without one.
        const std::int16_t turn = std::int16_t(std::uint16_t(endAngle - angle));
        const bool small = turn > -8192 && turn < 8192;
        angle = endAngle;
        driver.setFacing(angle);
        driver.start(endMotion, 0.0f, small ? 10.0f : 0.0f, 1);
        motionState = 6;
        return;
    }
    const mdlViewStep& next = steps[step];
    driver.start(next.motion, next.startFrame, next.blendFrames, next.blendMode);
}

// ---- view scene ---------------------------------------------------------------------------------

std::int32_t mdlViewCreateDisplayScene(std::uint32_t w, std::uint32_t h)
{
    dsSceneManager* m = dsSceneManagerGet();
    if (m == nullptr)
        return -1;
    std::int32_t id = -1;
    for (std::int32_t i = kMdlViewSceneFirst; i < kMdlViewSceneEnd; ++i)
        if (m->find(i) == nullptr) {
            id = i;
            break;
        }
    if (id == -1)
        return -1;
    const std::int32_t before = m->currentSceneId;
    dsScene* scene = m->createScene(id, 1);
    if (scene == nullptr)
        return -1;
    m->currentSceneId = id;
    scene->setPriority(0x82);
    scene->type = 3;
    // An existing render target is kept, and the size given is then not used.
    if (scene->targetsCreated == 0)
        scene->setRenderTarget(w, h, 1, 2, 0, 6, true);
    scene->addLayers(256);
    scene->enabled = 1;
    m->currentSceneId = before;
    return id;
}

mdlViewScene::mdlViewScene(const mdlViewCamera& s, std::uint32_t w, std::uint32_t h)
{
    // The id must be known before addModel, since each model copies it and builds its figure into
    // that display scene.
    sceneId = mdlViewCreateDisplayScene(w, h);
    setCamera(s);
    addModel();
}

mdlViewScene::~mdlViewScene()
{
    if (holder != nullptr)
        *holder = nullptr;
    // Each model's destructor would erase itself from the list being walked, hence the copy and
    // the cleared back pointer. The models go before the display scene that their figures joined.
    const std::vector<mdlView*> list = models;
    models.clear();
    for (mdlView* v : list) {
        v->scene = nullptr;
        delete v;
    }
    if (sceneId != -1)
        if (dsSceneManager* m = dsSceneManagerGet()) {
            // The display scene was given the address of this object's camera, so it must let go
            // of it before the camera dies.
            if (dsScene* scene = m->find(sceneId))
                scene->setCamera(nullptr, false);
            m->destroyScene(sceneId);
        }
    sceneId = -1;
}

mdlView* mdlViewScene::addModel()
{
    auto* v = new mdlView(sceneId);
    v->scene = this;
    models.push_back(v);
    sysActor::attachTo(this, v);
    v->waitFrames = 1;
    return v;
}

void mdlViewScene::setCamera(const mdlViewCamera& s)
{
    setup = s;
    view.setPosition(s.eye);
    view.lookAt(s.target);
    if (s.fov > 0.0f)
        view.setFov(s.fov);
    updateCamera();
}

void mdlViewScene::updateCamera()
{
    // The follow model is an index into the list; with no such model, or no bone set, the target
    // stays as it is.
    if (setup.followBone >= 0 && setup.followModel >= 0 && std::size_t(setup.followModel) < models.size()) {
        plWork* figure = models[std::size_t(setup.followModel)]->driver.figure;
        zqMatrix a, b;
        if (figure != nullptr && figure->boneWorldMatrix(std::uint32_t(setup.followBone), &a)) {
            float y = a.m[3][1];
            // Only the target's height follows: bones at 1.0 and 1.4 with a blend of 0.5 give 1.2,
            // while x and z stay. If the second bone cannot be read, the first one's height is
            // used alone.
            if (setup.secondBone >= 0 && figure->boneWorldMatrix(std::uint32_t(setup.secondBone), &b))
                y += (b.m[3][1] - y) * setup.blend;
            zqVec3 t = view.getTarget();
            t.y = y;
            view.lookAt(t);
        }
    }
    if (dsScene* scene = sceneId != -1 ? dsSceneFind(sceneId) : nullptr)
        scene->setCamera(&view, false);
}

void mdlViewScene::drawRequest(std::uint32_t request, std::int32_t modelIndex)
{
    if (request == kMdlViewCameraRequest && modelIndex == setup.followModel)
        updateCamera();
}
