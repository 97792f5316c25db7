/*
 * Creates the program's resident actors, connects the director's status to the save counters and
 * the menus, and places the movie picture on the screen. The director and the resident group are
 * each reached through one pointer, which is set on creation and cleared by the destructor. The
 * connected functions look the director up on each call, so they can be installed before it exists
 * and answer false until then. The movie screen works in two steps: update makes and registers the
 * display item, and draw fills it from the movie manager. canEnd then gives the item up.
 */
#include "prg/main/mainDirector.h"

#include "prg/gi/gmBase.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/pfGpuTexture.h"
#include "prg/sound/sds/zqdx9_process_snd.h"
#include "prg/system/env/sysEnv.h"
#include "prg/mn/mnMainLink.h"
#include "prg/system/storage/sysOptionBlock.h"
#include "prg/system/movie/sysMovie.h"
#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/movie/sysMoviePlayer.h"

namespace {

mainDirector* gDirector = nullptr;

// Indexed directly by the status value, so the order must follow mainStatus. The range test in
// mainStatusName ends at CREDITS, and a status added after it needs a name here and a new limit
// there.
const char* const kStatusNames[] = {
    "UNKNOWN",  "TEST_MENU", "TITLE_LOOP", "PROFILE_SETTING", "TOP_MENU",
    "EXHIBITION", "CORVINAL", "LEAGUE",   "CUP",             "NETWORK",
    "TRAINING", "EDIT",      "GALLERY",    "OPTION",          "CREDITS",
};

// The resident group clears its program-wide pointer when it goes.
class ResidentGroup : public sysActorGroup {
public:
    ~ResidentGroup() override;
};

ResidentGroup* gResident = nullptr;

ResidentGroup::~ResidentGroup()
{
    if (gResident == this)
        gResident = nullptr;
}

void attachResident(sysActorGroup* group, sysActor* actor)
{
    // A null actor comes from a service that gave none or from a failed allocation; the group then
    // goes on without it.
    if (actor != nullptr)
        sysActor::attachTo(group, actor);
}

}  // namespace

const char* mainStatusName(std::int32_t status)
{
    if (status < 0 || status > static_cast<std::int32_t>(mainStatus::CREDITS))
        return "?";
    return kStatusNames[status];
}

// ------------------------------------------------------------- the director

mainDirector::mainDirector() = default;

mainDirector::~mainDirector()
{
    // Only the instance the pointer names clears it. Afterwards current() answers null, and get()
    // would build a new director.
    if (gDirector == this)
        gDirector = nullptr;
}

mainDirector* mainDirector::get()
{
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (gDirector == nullptr)
        gDirector = new (std::nothrow) mainDirector();
    return gDirector;
}

mainDirector* mainDirector::current()
{
    return gDirector;
}

void mainDirector::setStatus(std::int32_t status)
{
    status_ = status;
    watch_.reset();
    counting_ = 0;
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "main status: %s\n", mainStatusName(status));
}

std::uint32_t mainDirector::secondsInStatus()
{
    if (counting_ == 0)
        return 0;
    const std::uint32_t elapsed = watch_.elapsedMs();
    // Reading uses the time up: two readers would share the seconds between them instead of both
    // seeing the total. For example, 2750 ms return 2, and the next reading starts from zero.
    watch_.reset();
    return elapsed / 1000;
}

void mainDirector::setFlag(int index, bool on)
{
    if (index < 0 || index >= kFlagCount)
        return;
    flags_[index] = on ? 1 : 0;
}

bool mainDirector::flag(int index) const
{
    if (index < 0 || index >= kFlagCount)
        return false;
    return flags_[index] != 0;
}

// ------------------------------------------------------- the resident group

bool mainStatusClock(std::uint32_t* status, std::uint64_t* seconds)
{
    // Uses current() rather than get(), so asking for the time never creates a director. On
    // failure both outputs stay untouched; on success the counted seconds are taken from the
    // stopwatch, not just looked at.
    mainDirector* director = mainDirector::current();
    if (director == nullptr || status == nullptr || seconds == nullptr)
        return false;
    *status = static_cast<std::uint32_t>(director->status());
    *seconds = director->secondsInStatus();
    return true;
}

namespace {

bool menuStatus(std::int32_t* out)
{
    mainDirector* director = mainDirector::current();
    if (director == nullptr)
        return false;
    *out = director->status();
    return true;
}

bool menuEnterStatus(std::int32_t status)
{
    mainDirector* director = mainDirector::current();
    if (director == nullptr)
        return false;
    director->setStatus(status);
    return true;
}

void menuSetFlag(std::int32_t index, bool on)
{
    if (mainDirector* director = mainDirector::current())
        director->setFlag(index, on);
}

}  // namespace

void mainInstallStatusClock()
{
    sysOptionBlockHooks hooks = sysOptionBlockGetHooks();
    hooks.statusClock = &mainStatusClock;
    sysOptionBlockSetHooks(hooks);
    // The menus read and change the status through their link.
    mnMainLink link;
    link.status = &menuStatus;
    link.enterStatus = &menuEnterStatus;
    link.setFlag = &menuSetFlag;
    mnMainLinkSet(link);
    // The scene flow opens its matches through the match host.
    gmMatchHostInstall();
}

sysActorGroup* mainResidentGroup()
{
    if (gResident != nullptr)
        return gResident;
    ResidentGroup* group = new (std::nothrow) ResidentGroup();
    if (group == nullptr)
        return nullptr;
    // Set before the actors are created, so a creation call below that asks for the resident group
    // gets this one instead of starting a second.
    gResident = group;
    // The director's clock feeds the play-time counters of every save.
    mainInstallStatusClock();
    attachResident(group, mainDirector::get());
    attachResident(group, shaderLibraryCreate());
    attachResident(group, gpuTextureResidentCreate());
    attachResident(group, new (std::nothrow) mainMovieScreen());
    attachResident(group, transResidentActorCreate());
    attachResident(group, mnResidentActorCreate());
    return group;
}

sysActorGroup* mainResidentGroupCurrent()
{
    return gResident;
}

// ------------------------------------------------------------- movie screen

bool mainMovieScreenLayout(std::uint32_t backWidth, std::uint32_t backHeight, std::uint32_t movieWidth,
                           std::uint32_t movieHeight, mainMovieLayout* out)
{
    if (movieWidth == 0 || out == nullptr)
        return false;
    // The width alone decides the scale. A 640 x 480 movie on a 1280 x 720 back buffer gets scale
    // 2 and a height of 960, so y is (720 - 960) / 2 = -120 and equal strips are lost above and
    // below. A 640 x 272 movie becomes 544 high and sits at y = 88.
    const float scale = static_cast<float>(backWidth) / static_cast<float>(movieWidth);
    const float scaled = static_cast<float>(movieHeight) * scale;
    // A picture taller than any back buffer could not be placed; the
    // truncation below must stay inside a 32-bit value.
    if (!(scaled < 2147483648.0f))
        return false;
    out->scale = scale;
    out->x = 0;
    out->y = (static_cast<std::int32_t>(backHeight) - static_cast<std::int32_t>(scaled)) / 2;
    return true;
}

mainMovieScreen::~mainMovieScreen()
{
    // An item that no scene took is still ours.
    if (item_ != nullptr && item_->registered == 0)
        delete item_;
    item_ = nullptr;
}

void mainMovieScreen::update()
{
    if (item_ == nullptr) {
        item_ = new (std::nothrow) mainMovieScreenItem();
        if (item_ == nullptr)
            return;
        // Hidden from the start, because the item can be registered long before draw has a texture
        // for it.
        item_->visible = 0;
    }
    if (item_->registered != 0)
        return;
    if (dsScene* scene = dsManagerFindScene(1)) {
        dsSceneAddItem(scene, item_);
        item_->registered = 1;
        item_->drawValue = dsSceneDrawValue(scene);
    }
}

void mainMovieScreen::hide()
{
    // Needs an item: draw calls this only after its own null test. The item's visible byte and
    // shown_ must change together, since draw decides by shown_ alone.
    item_->visible = 0;
    shown_ = 0;
}

void mainMovieScreen::draw()
{
    if (sysMovieManager* manager = sysMovieManagerGet()) {
        // The volume option is copied only while no movie is listed, so a change of the option
        // does not alter the manager's value here during a movie.
        if (manager->movies.empty())
            manager->volume = sd_option_level();
    }
    // Runs before the item test, so the manager gets its update even when the item could not be
    // made.
    const std::uint32_t flagWord = sysMovieManagerUpdate();
    if (item_ == nullptr)
        return;
    // Leaves before a texture is acquired, so this path has nothing to release.
    if (flagWord != 1) {
        if (shown_ != 0)
            hide();
        return;
    }

    sysMovie* movie = sysMovieManagerMainMovie();
    sysMoviePlayer* player = movie != nullptr ? movie->player : nullptr;
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The texture acquired here is given back at the end of draw; a return added in between would
    // have to release it too.
    pf::GpuTexture* texture = player != nullptr ? player->acquireTexture(rect) : nullptr;

    // After these two branches a set shown_ means that texture is not null, and so player is not
    // null either. The layout code below relies on this when it asks the player for the video
    // size.
    if (shown_ == 0 && texture != nullptr) {
        item_->visible = 1;
        shown_ = 1;
    } else if (shown_ != 0 && texture == nullptr) {
        hide();
    }

    if (shown_ != 0) {
        std::int32_t backWidth = 0;
        std::int32_t backHeight = 0;
        if (sysEnv* env = sysEnv::get()) {
            backWidth = env->appliedBackBuffer.width;
            backHeight = env->appliedBackBuffer.height;
        }
        mainMovieLayout layout;
        if (mainMovieScreenLayout(static_cast<std::uint32_t>(backWidth), static_cast<std::uint32_t>(backHeight),
                                  static_cast<std::uint32_t>(player->videoWidth()),
                                  static_cast<std::uint32_t>(player->videoHeight()), &layout)) {
            item_->setScale(layout.scale);
            item_->setPosition(layout.x, layout.y);
            item_->setTexture(texture);
            // The middle two values change places between the two calls: the default 0, 0, 1, 1 is
            // passed on as 0, 1, 0, 1.
            item_->setTextureRect(rect[0], rect[2], rect[1], rect[3]);
        } else {
            // A movie without a width has no picture to place.
            hide();
        }
    }

    if (texture != nullptr)
        texture->release();
}

bool mainMovieScreen::canEnd()
{
    if (item_ != nullptr) {
        item_->finished = 1;
        // A registered item is deleted by its scene once finished; one that
        // no scene took would be lost.
        if (item_->registered == 0)
            delete item_;
        // Forgetting the item keeps the destructor from touching one that its scene may have
        // deleted by then, and makes a later draw stop at its null test.
        item_ = nullptr;
    }
    return true;
}
