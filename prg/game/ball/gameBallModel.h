#pragma once
// The drawn ball: a scene model node tied to the shared ball data of one
// ball kind (two meshes, three textures; file id 0x4000002 + kind). The
// match ball, the replay ball and the cut-scene ball each own one holder.
// The operations take the holder so that a null holder is answered safely.
//
// The ball data file (all little-endian):
//   0   "KBAL"          magic
//   4   u32 version     1
//   8   u32 kind
//   12  u32 count       5: two meshes then three textures
//   16  entries         per entry: u32 type (1 mesh, 2 texture), u16
//                       texture number (0 for meshes), u16 reserved 0,
//                       u32 size, then size bytes of content
// The file is refused as a whole when any count, size or type is wrong.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/game/gameTypes.h"

class sysFileRequest;

namespace game {

// One part of the ball data: a mesh or a texture.
struct BallDataPart {
    std::uint32_t type = 0;      // 1 mesh, 2 texture
    std::uint16_t number = 0;    // the texture number
    std::vector<std::uint8_t> bytes;
};

// The shared ball data of one kind.
class BallData {
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kParts = 5;

    // Reads a ball data file; false (and nothing taken) for damaged data.
    bool parse(const std::uint8_t* data, std::size_t size);
    // The file id of kind k.
    static std::uint32_t fileId(std::uint32_t kind);
    void startLoad(std::uint32_t loaderKind);
    // Takes the finished read: answers true once loaded.
    bool poll();
    void unload();
    ~BallData();

    std::uint32_t loaded = 0;
    std::uint8_t damaged = 0;  // the read finished with unusable data
    sysFileRequest* request = nullptr;
    BallDataPart meshA, meshB;
    BallDataPart texture1, texture2, texture3;
    std::uint32_t kind = 0;
};

// The loader of one holder: shares the kind's ball data with every other
// loader of that kind.
class gameBallDataLoader {
public:
    explicit gameBallDataLoader(std::uint32_t kind);
    ~gameBallDataLoader();
    bool ready();
    bool failed() const;  // the read failed or the data was refused
    std::shared_ptr<BallData> data;
    // Loaders alive per kind share one record (the resource list).
    static std::shared_ptr<BallData> find(std::uint32_t kind);
};

// The scene node of a built ball: its display parts and state.
struct BallModelNode {
    // Part kinds: 1 display part on mesh A, 2 on mesh B, 3 the kind-4 model,
    // 4 its hidden twin, 5 the flat 0.3 scene object.
    struct Part {
        int kind = 0;
        std::uint8_t visible = 1;
        std::uint16_t textures[3] = {};  // slots 2, 3, 4
    };
    std::vector<Part> parts;
    float lodThresholds[2] = {0.095f, 0.07f};
    float position[3] = {};
    std::uint8_t positionChanged = 0;
    std::uint8_t visible = 0;
    float spinTilt = 0.0f, spinRate = 0.0f;
    std::uint16_t spinHeading = 0;
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class BallModel {
public:
    BallModel() = default;
    ~BallModel();
    BallModel(const BallModel&) = delete;
    BallModel& operator=(const BallModel&) = delete;

    // The operations take the holder so that a null holder is answered
    // safely.
    // Asks for the ball data of the kind; a second call does nothing.
    static void load(BallModel* holder, std::int32_t kind);
    static bool build(BallModel* holder);        // builds the node once; true
    static bool ensureBuilt(BallModel* holder);  // false while the data loads
    // Places the node at a ball position (1/256 m, height as -y); answers
    // the node, none without one.
    static BallModelNode* setPosition(BallModel* holder, const float* p);
    // The node's world matrix, identity without a node.
    static void worldMatrix(const BallModel* holder, float out[16]);
    static void setSpin(BallModel* holder, float tilt, std::uint16_t heading, float rate);
    // Takes the rotation (the upper 3 x 3) of a world matrix; the position
    // stays.
    static void setRotation(BallModel* holder, const float world[16]);
    static void setVisible(BallModel* holder, bool on);
    static bool release(BallModel* holder);      // frees the holder; true

    // The graphics feature words (quality mask, enabled features).
    static std::uint32_t featureMask;
    static std::uint32_t featureEnabled;

    BallModelNode* node = nullptr;        // the scene model node, owned
    gameBallDataLoader* loader = nullptr; // the ball data loader, owned
    std::uint8_t built = 0;
};

}  // namespace game
