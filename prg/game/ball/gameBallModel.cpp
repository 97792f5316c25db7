// The ball model holder and the shared ball data.
#include "prg/game/ball/gameBallModel.h"

#include <map>
#include <utility>
#include <new>

#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileRequest.h"

namespace game {

namespace {

// Reads the ball data of a kind, shares it between holders and builds the scene node that draws
// the ball. load creates a loader, which joins the live data of its kind or starts a read.
// ensureBuilt must then be called until it answers true, since its calls to ready are what take
// the finished read, parse it and lead to build. The setters write to the node and do nothing
// before it exists. The holder owns its node and loader, while loaders share the data through a
// list of weak pointers.
std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The records of the kinds some loader still uses.
std::map<std::uint32_t, std::weak_ptr<BallData>>& resources()
{
    // The weak pointers do not keep data alive: it goes with its last loader, and the expired
    // entry stays until a new loader of that kind replaces it.
    static std::map<std::uint32_t, std::weak_ptr<BallData>> list;
    return list;
}

}  // namespace

// A bit counts only when set in both words; with both at 0, build takes the kind 5 part.
std::uint32_t BallModel::featureMask = 0;
std::uint32_t BallModel::featureEnabled = 0;

// ------------------------------------------------------------ ball data

std::uint32_t BallData::fileId(std::uint32_t k) { return sysFileIdBallModelBase + k; }

// Parts are gathered in a local array and moved into the members after the last check, so refused
// data leaves the object untouched. The smallest accepted file is 16 + 5 * 12 = 76 bytes.
bool BallData::parse(const std::uint8_t* d, std::size_t size)
{
    if (d == nullptr || size < 16 || d[0] != 'K' || d[1] != 'B' || d[2] != 'A' || d[3] != 'L')
        return false;
    if (le32(d + 4) != kVersion || le32(d + 12) != kParts)
        return false;
    BallDataPart parts[kParts];
    std::size_t at = 16;
    for (std::uint32_t i = 0; i < kParts; ++i) {
        // at does not pass size, because n is checked against the rest first, so this unsigned
        // subtraction cannot wrap.
        if (size - at < 12)
            return false;
        const std::uint32_t type = le32(d + at);
        const std::uint32_t want = i < 2 ? 1u : 2u;
        const std::uint32_t n = le32(d + at + 8);
        // Comparing n with what is left, rather than adding it to at, keeps a huge size from
        // overflowing.
        if (type != want || (d[at + 6] | d[at + 7]) != 0 || n > size - at - 12)
            return false;
        parts[i].type = type;
        parts[i].number = static_cast<std::uint16_t>(d[at + 4] | (d[at + 5] << 8));
        parts[i].bytes.assign(d + at + 12, d + at + 12 + n);
        at += 12 + n;
    }
    if (at != size)
        return false;  // trailing bytes: not a file we wrote
    meshA = std::move(parts[0]);
    meshB = std::move(parts[1]);
    texture1 = std::move(parts[2]);
    texture2 = std::move(parts[3]);
    texture3 = std::move(parts[4]);
    kind = le32(d + 8);
    return true;
}

void BallData::startLoad(std::uint32_t loaderKind)
{
    kind = loaderKind;
    request = new (std::nothrow) sysFileRequest();
    if (request == nullptr)
        return;
    // A read that cannot start counts as damaged, which lets ensureBuilt go on without textures.
    if (!request->setup(fileId(kind)) || !request->startRead()) {
        delete request;
        request = nullptr;
        damaged = 1;
    }
}

bool BallData::poll()
{
    if (loaded != 0)
        return true;
    if (request == nullptr || damaged != 0)
        return false;
    if (request->readState() != sysFileRequest::kDone)
        return false;
    // parse overwrites kind with the one in the file, so the wanted kind is kept for comparison
    // and put back on failure.
    const std::uint32_t wantKind = kind;
    if (request->failed() || !parse(request->data, request->dataSize) || kind != wantKind) {
        kind = wantKind;
        damaged = 1;
    } else {
        loaded = 1;
    }
    // The parts hold their own copies of the bytes, so the buffer can go. With request null, later
    // calls answer from loaded alone.
    request->releaseBuffer();
    delete request;
    request = nullptr;
    return loaded != 0;
}

void BallData::unload()
{
    if (request != nullptr) {
        // On 2 the request passes to sysFileDropRequest and must not be deleted here; otherwise it
        // is released and deleted at once.
        if (request->cancel() == 2) {
            sysFileDropRequest(request);
        } else {
            request->releaseBuffer();
            delete request;
        }
        request = nullptr;
    }
    meshA = BallDataPart{};
    meshB = BallDataPart{};
    texture1 = BallDataPart{};
    texture2 = BallDataPart{};
    texture3 = BallDataPart{};
}

BallData::~BallData() { unload(); }

gameBallDataLoader::gameBallDataLoader(std::uint32_t k)
{
    // Two holders of one kind thus share one read, and whichever polls first completes it for
    // both.
    data = find(k);
    if (data == nullptr) {
        data = std::make_shared<BallData>();
        // Listed before the read starts; the assignment also replaces an expired entry.
        resources()[k] = data;
        data->startLoad(k);
    }
}

gameBallDataLoader::~gameBallDataLoader() = default;

bool gameBallDataLoader::ready() { return data != nullptr && data->poll(); }

bool gameBallDataLoader::failed() const { return data == nullptr || data->damaged != 0; }

std::shared_ptr<BallData> gameBallDataLoader::find(std::uint32_t k)
{
    auto it = resources().find(k);
    if (it == resources().end())
        return nullptr;
    // Gives null once the last loader of the kind is gone, which makes the constructor load
    // afresh.
    return it->second.lock();
}

// ------------------------------------------------------------ holder

BallModel::~BallModel()
{
    delete node;
    delete loader;
}

void BallModel::load(BallModel* h, std::int32_t k)
{
    // The first kind stays for the holder's life; another kind needs a new holder.
    if (h != nullptr && h->loader == nullptr)
        h->loader = new (std::nothrow) gameBallDataLoader(static_cast<std::uint32_t>(k));
}

// Answers true even for a null holder or a failed allocation, so callers must still test node.
bool BallModel::build(BallModel* h)
{
    if (h == nullptr || h->node != nullptr)
        return true;
    // A reference, so the assignment below lands in the holder itself.
    BallModelNode*& node = h->node;
    gameBallDataLoader* loader = h->loader;
    node = new (std::nothrow) BallModelNode();
    if (node == nullptr)
        return true;
    node->parts.push_back({1, 1, {}});
    node->parts.push_back({2, 1, {}});
    if ((featureMask & 0x1000000u) != 0 && (featureEnabled & 0x1000000u) != 0) {
        node->parts.push_back({3, 1, {}});
        node->parts.push_back({4, 0, {}});
    } else {
        node->parts.push_back({5, 1, {}});
    }
    const BallData* d = loader != nullptr ? loader->data.get() : nullptr;
    // Without loaded data the texture numbers stay 0.
    if (d != nullptr && d->loaded != 0)
        for (auto& p : node->parts) {
            p.textures[0] = d->texture1.number;
            p.textures[1] = d->texture2.number;
            p.textures[2] = d->texture3.number;
        }
    // Stays hidden until ensureBuilt or setVisible shows it.
    node->visible = 0;
    return true;
}

bool BallModel::ensureBuilt(BallModel* h)
{
    if (h == nullptr)
        return false;
    if (h->built != 0)
        return true;
    // ready is asked before failed because it does the polling; a read found damaged in this call
    // is then accepted at once.
    gameBallDataLoader* loader = h->loader;
    // Data that could not be read or was refused does not hold the match up:
    // the node is built without its textures.
    if (loader == nullptr || (!loader->ready() && !loader->failed()))
        return false;
    h->built = build(h) ? 1 : 0;
    if (h->node != nullptr)
        h->node->visible = 1;
    return h->built != 0;
}

BallModelNode* BallModel::setPosition(BallModel* h, const float* p)
{
    BallModelNode* node = h != nullptr ? h->node : nullptr;
    if (node == nullptr || p == nullptr)
        return node;
    node->position[0] = p[0] / 256.0f;
    // Turns 1/256 units with height negative upward into whole units with height positive: y -512
    // becomes 2.
    node->position[1] = -p[1] / 256.0f;
    node->position[2] = p[2] / 256.0f;
    // Elements 12 to 14 are the translation, which setRotation leaves alone.
    node->world[12] = node->position[0];
    node->world[13] = node->position[1];
    node->world[14] = node->position[2];
    node->positionChanged = 1;
    return node;
}

void BallModel::worldMatrix(const BallModel* holder, float* out)
{
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float* m = (holder != nullptr && holder->node != nullptr) ? holder->node->world : kIdentity;
    for (int i = 0; i < 16; ++i)
        out[i] = m[i];
}

void BallModel::setRotation(BallModel* h, const float* world)
{
    BallModelNode* node = h != nullptr ? h->node : nullptr;
    if (node == nullptr || world == nullptr)
        return;
    // Skips every fourth element and the last row, so the place set by setPosition survives.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            node->world[r * 4 + c] = world[r * 4 + c];
    node->positionChanged = 1;
}

void BallModel::setSpin(BallModel* h, float tilt, std::uint16_t heading, float rate)
{
    if (h == nullptr || h->node == nullptr)
        return;
    h->node->spinTilt = tilt;
    h->node->spinHeading = heading;
    h->node->spinRate = rate;
}

// A call before the node exists is lost, and ensureBuilt shows the node when it builds it, so hide
// the ball after that.
void BallModel::setVisible(BallModel* h, bool on)
{
    if (h != nullptr && h->node != nullptr)
        h->node->visible = on ? 1 : 0;
}

bool BallModel::release(BallModel* holder)
{
    // Deletes the holder with its node and loader; the caller's pointer is dead afterwards. Null
    // is allowed.
    delete holder;
    return true;
}

}  // namespace game
