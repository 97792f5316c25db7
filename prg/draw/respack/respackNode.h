#pragma once
// The scene object of a pack scene: what the scene script places, turns,
// moves, binds, shows, links and attaches. It keeps the script's view of
// the object (in metres, y up, angles as unsigned 16-bit turns) and applies
// it to the menu model node it draws with, when it has one: an entry that
// is no model resource gives an object without a drawn model, which the
// script can still place and time.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "zq/zqMath.h"

class mnModelNode;

class respackNode {
public:
    // Kinds: the plain model node, and the second kind (made by its own
    // opcode), which starts in state 3.
    static constexpr std::int32_t kKindModel = 1;
    static constexpr std::int32_t kKindSecond = 2;

    // Takes the drawn model (may be null).
    respackNode(mnModelNode* model, std::int32_t kind);
    ~respackNode();
    respackNode(const respackNode&) = delete;
    respackNode& operator=(const respackNode&) = delete;

    // Placement in hundredths of a metre.
    void placeScaled(float x, float y, float z);
    // Placement in metres.
    void place(float x, float y, float z);
    // Angles about x, y and z (65536 a whole turn).
    void setAngles(std::int16_t x, std::int16_t y, std::int16_t z);
    // Moves the given fraction of the way to the target (metres) and turns
    // the same fraction of the way to the heading `yaw` (about y, the
    // shorter way round). A rate of 1 arrives.
    void move(std::int16_t yaw, const zqVec3& target, float rate);
    // Moves the given fraction of the way to `from` and the aim point the
    // same fraction to `to`; `roll` is the turn about the line of sight in
    // 65536ths of a turn, taken as it is.
    void moveTwoPoint(const zqVec3& from, const zqVec3& to, float roll, float rate);
    // Pushes the placement and the angles to the drawn model.
    void refresh();

    // Entry data handed to the node (the data must outlive the node).
    // A part model shown or hidden by the flag.
    void bindPart(const std::uint8_t* data, std::size_t size, std::int32_t flag);
    // The motion archive; its first motion plays from the scene time of
    // the last range start.
    void setMotion(const std::uint8_t* data, std::size_t size);
    // The texture animation of the materials.
    void setTextureAnime(const std::uint8_t* data, std::size_t size);
    // A part model of the second part kind.
    void addSecondPart(const std::uint8_t* data, std::size_t size);

    // The drawn model's texture slot called `name` draws with the texture
    // of that number (its numeric key). Kept by name for the scene too.
    void bindTexture(const char* name, std::uint16_t number);
    // Shows or hides the whole node.
    void show(std::int32_t flag);
    // Shows or hides part model `index`.
    void showPart(std::int32_t index, std::int32_t flag);
    // This node hangs from `other` at joint `joint` (-1 its root).
    void link(respackNode* other, std::int32_t joint);
    // `other` hangs from this node at joint `joint`; `mode` tells the first
    // (1) from the second (2) attach and `value` is kept with it.
    void attachChild(respackNode* other, std::int32_t joint, std::int32_t value, std::int32_t mode);
    // Range actions: the motion starts again from the scene time, or holds
    // where it is.
    void startMotion(float sceneTime);
    void holdMotion(float sceneTime);
    // True while the motion plays at the scene time.
    bool busy(float sceneTime) const;
    // The value every object of a pack receives at once; the drawn model's
    // texture colour factor.
    void setValue(float v);
    // The order byte of the drawn model's draw flags (bits 4-11).
    void setDrawOrder(std::uint32_t order);
    // Once a frame after the script: the motion at the scene time, and the
    // placement pushed.
    void frame(float sceneTime);

    std::int32_t kind;
    std::int32_t state = 0;
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 aim{0.0f, 0.0f, 0.0f};
    float roll = 0.0f;
    std::uint16_t angles[3] = {0, 0, 0};
    std::uint8_t shown = 1;
    std::map<std::int32_t, std::int32_t> partFlags;
    std::map<std::string, std::uint16_t> textures;
    respackNode* linkedTo = nullptr;
    std::int32_t linkJoint = -1;
    struct Attached {
        respackNode* node;
        std::int32_t joint, value, mode;
    };
    std::map<respackNode*, Attached> attached;
    const std::uint8_t* motionData = nullptr;
    std::size_t motionSize = 0;
    float motionStart = 0.0f;
    std::uint8_t motionHeld = 0;
    float heldTime = 0.0f;
    float value = 0.0f;
    std::uint32_t drawOrder = 0;
    std::int32_t parts = 0;
    mnModelNode* model;
};
