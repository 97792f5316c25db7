// The camera raw pack reader.
#include "prg/game/camera/gameCameraPack.h"

#include <cstring>
#include <new>

#include "prg/game/gameSnapshot.h"

namespace {

constexpr std::uint32_t kMaxEntries = 4096;
constexpr std::uint32_t kMaxKeys = 64;

// Testing at against size first keeps size - at from wrapping. With size 100, at 96 and n 4 fit, n
// 5 does not, and at 101 fails before the subtraction. The 64-bit arguments let callers add and
// multiply 32-bit file values without overflow.
bool fits(std::size_t size, std::uint64_t at, std::uint64_t n) { return at <= size && n <= size - at; }

}  // namespace

// Reads the first track alone. The kind written to out tells the caller which fields were filled:
// 0 the rotation, 1 three values, 2 a single value. On false, out is left untouched.
bool gameCameraAnimClip::sample(std::uint32_t channel, float time, cameraAnimSample* out) const
{
    if (data_ == nullptr || data_->tracks.empty())
        return false;
    const zqAnimTrack& t = data_->tracks[0];
    if (channel >= t.channels.size())
        return false;
    zqAnimSample s;
    zqAnimSampleInit(&s);
    // A negative time reads the start of the clip. The channel gets the time whole and cut down to
    // an integer, so 12.7 goes in as 12.7 and 12.
    const float x = time < 0.0f ? 0.0f : time;
    if (!zqAnimSampleChannel(t.channels[channel], x, static_cast<std::int32_t>(x), &s))
        return false;
    switch (s.kind) {
    case zqAnimOutRotation:
        out->kind = 0;
        out->rotation = s.rotation;
        out->translation = {0.0f, 0.0f, 0.0f};
        return true;
    case zqAnimOutTranslation:
        out->kind = 1;
        out->value[0] = s.translation.x;
        out->value[1] = s.translation.y;
        out->value[2] = s.translation.z;
        return true;
    case zqAnimOutScalar:
        out->kind = 2;
        out->value[0] = s.scalar;
        return true;
    default:
        return false;
    }
}

void gameCameraPack::clear()
{
    // Uninstalling comes first, so the camera's current pointers are gone before the lists they
    // lead to are emptied. moves and shakes hold plain pointers into items and animations, which
    // is why they are reset ahead of their owners.
    uninstall();
    moves = {};
    shakes = {};
    items.clear();
    animations.clear();
    animationIds.clear();
    scripts.parse(nullptr, 0);
    hasScripts = false;
}

// Works in two passes: the loop reads the table's entries, then names are resolved to animations,
// as an item may stand in the table before the animation it names. The first fault clears ok, and
// the whole pack is then emptied.
bool gameCameraPack::parse(const std::uint8_t* b, std::size_t size)
{
    clear();
    if (b == nullptr || !fits(size, 0, 4))
        return false;
    const std::uint32_t n = gameLe32(b);
    // An entry is 12 bytes: kind, id and offset. Three entries therefore need 4 + 36 bytes.
    if (n > kMaxEntries || !fits(size, 4, std::uint64_t(n) * 12u))
        return false;
    std::vector<std::uint32_t> shakeAnimIds;
    bool haveShakes = false;
    bool ok = true;
    // Holds an index into items and the wanted animation id until the table has been read to its
    // end.
    struct MoveRef {
        std::size_t item;
        std::uint32_t animation;
    };
    std::vector<MoveRef> animMoves;
    for (std::uint32_t i = 0; i < n && ok; ++i) {
        const std::uint8_t* e = b + 4 + i * 12u;
        const std::uint32_t kind = gameLe32(e), id = gameLe32(e + 4), at = gameLe32(e + 8);
        // Four bytes are checked here because the known kinds all begin with a 32-bit word; longer
        // bodies are checked in their own case.
        if (!fits(size, at, 4)) {
            ok = false;
            break;
        }
        const std::uint8_t* p = b + at;
        switch (kind) {
        case kWorkTable: {
            const std::uint32_t len = gameLe32(p);
            if (!fits(size, std::uint64_t(at) + 4u, len)) {
                // The break leaves just the switch; it is the cleared ok that ends the loop.
                ok = false;
                break;
            }
            // A later work table replaces an earlier one. Shake sets differ, as the first one
            // stands, and a second script block refuses the pack.
            moves.workTable.assign(p + 4, p + 4 + len);
            break;
        }
        case kMoveItem: {
            if (!fits(size, at, 8)) {
                ok = false;
                break;
            }
            const std::uint32_t mk = gameLe32(p), value = gameLe32(p + 4);
            auto item = std::make_unique<gameCameraMoveItem>();
            // Kinds 0 to 3 carry a list of keys, 4 an animation id and 5 a position number up to
            // 42. A refused item never reaches items and is freed by its unique_ptr.
            if (mk <= 3) {
                // A key is eight floats, 32 bytes, after an 8-byte head: three keys need 104
                // bytes. An empty list is refused.
                if (value == 0 || value > kMaxKeys || !fits(size, std::uint64_t(at) + 8u, std::uint64_t(value) * 32u)) {
                    ok = false;
                    break;
                }
                item->keys.clear();
                for (std::uint32_t k = 0; k < value; ++k) {
                    const std::uint8_t* q = p + 8 + k * 32u;
                    gameCameraMoveKey key;
                    float f[8];
                    for (int j = 0; j < 8; ++j)
                        f[j] = gameLeFloat(q + j * 4);
                    key.x = f[0];
                    key.y = f[1];
                    key.z = f[2];
                    key.pitch = f[3];
                    key.yaw = f[4];
                    key.roll = f[5];
                    key.fov = f[6];
                    key.time = f[7];
                    item->keys.push_back(key);
                }
            } else if (mk == 4) {
                // items.size() is the index this item is about to get, as the push below follows
                // in the same pass.
                animMoves.push_back({items.size(), value});
            } else if (mk == 5) {
                if (value > 42) {
                    ok = false;
                    break;
                }
                item->position = value;
            } else {
                ok = false;
                break;
            }
            (void)id;
            items.push_back(std::move(item));
            break;
        }
        case kShakeSet: {
            const std::uint32_t count = gameLe32(p);
            if (count > kMaxEntries || !fits(size, std::uint64_t(at) + 4u, std::uint64_t(count) * 4u)) {
                ok = false;
                break;
            }
            // The first set is the one the camera plays.
            if (!haveShakes) {
                haveShakes = true;
                for (std::uint32_t k = 0; k < count; ++k)
                    shakeAnimIds.push_back(gameLe32(p + 4 + k * 4u));
            }
            break;
        }
        case kAnimation: {
            const std::uint32_t len = gameLe32(p);
            if (!fits(size, std::uint64_t(at) + 4u, len)) {
                ok = false;
                break;
            }
            zqAnimData* data = zqAnimDataCreate(p + 4, len);
            if (data == nullptr) {
                ok = false;
                break;
            }
            // The clip takes over data and destroys it. Its id goes into animationIds at the same
            // index, and findAnim depends on the two lists staying in step.
            animations.push_back(std::make_unique<gameCameraAnimClip>(data));
            animationIds.push_back(id);
            break;
        }
        case kScripts: {
            const std::uint32_t len = gameLe32(p);
            if (hasScripts || !fits(size, std::uint64_t(at) + 4u, len) || !scripts.parse(p + 4, len)) {
                ok = false;
                break;
            }
            hasScripts = true;
            break;
        }
        default:
            ok = false;  // an unknown kind means a pack of another layout
            break;
        }
    }
    // Id 0 names no animation, and of two clips with the same id the first is found.
    auto findAnim = [&](std::uint32_t id) -> const cameraAnimData* {
        if (id == 0)
            return nullptr;
        for (std::size_t k = 0; k < animationIds.size(); ++k)
            if (animationIds[k] == id)
                return animations[k].get();
        return nullptr;
    };
    if (ok) {
        for (const MoveRef& r : animMoves) {
            items[r.item]->animation = findAnim(r.animation);
            // A move item cannot do without its animation, so an unknown id refuses the pack.
            if (items[r.item]->animation == nullptr)
                ok = false;
        }
        // An unknown shake id is kept as a null entry instead, so the entries after it hold their
        // place in the set.
        for (std::uint32_t idv : shakeAnimIds)
            shakes.entries.push_back(findAnim(idv));
        for (auto& it : items)
            moves.items.push_back(it.get());
    }
    if (!ok) {
        clear();
        return false;
    }
    return true;
}

// Gives out addresses of this object's members, so the pack must stay where it is until uninstall.
// Without scripts of its own it leaves the current library in place.
void gameCameraPack::install() const
{
    gameCameraWorkMovesCurrent = &moves;
    gameCameraShakeSetCurrent = &shakes;
    if (hasScripts)
        gameCameraScriptLibraryCurrent = &scripts;
}

void gameCameraPack::uninstall() const
{
    // The comparison matters when another pack was installed after this one: dropping the older
    // pack must not take away the newer one's data.
    if (gameCameraWorkMovesCurrent == &moves)
        gameCameraWorkMovesCurrent = nullptr;
    if (gameCameraShakeSetCurrent == &shakes)
        gameCameraShakeSetCurrent = nullptr;
    if (gameCameraScriptLibraryCurrent == &scripts)
        gameCameraScriptLibraryCurrent = nullptr;
}

namespace {

class gameCameraPackContent : public sysPoolContent {
public:
    gameCameraPack pack;
};

}  // namespace

sysPoolContent* gameCameraPackBuild(const std::uint8_t* data, std::size_t size)
{
    auto* c = new (std::nothrow) gameCameraPackContent();
    if (c == nullptr)
        return nullptr;
    // Installing waits for a full parse, so a damaged pack never replaces the one in use.
    if (!c->pack.parse(data, size)) {
        delete c;
        return nullptr;
    }
    c->pack.install();
    return c;
}
