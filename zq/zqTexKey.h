#pragma once
// Name ids, texture keys and the texture key registry.
//
// Names of materials and parts are reduced once to a 64-bit name id, names
// of textures to a 128-bit texture key; models store these keys, so both are
// fixed bit for bit. A texture key can also be numeric: two zero words and a
// signed 64-bit number. The registry maps keys to the device textures bound
// to them (main thread only, no lock).
#include <cstdint>

class zqGpuTexture;

// ---- 64-bit name id --------------------------------------------------------------
std::uint64_t zqMakeNameId(const char* name);

// ---- 128-bit texture key -----------------------------------------------------------
struct zqTextureKey {
    std::uint32_t w[4] = {0, 0, 0, 0};

    bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool operator==(const zqTextureKey& other) const
    {
        return w[0] == other.w[0] && w[1] == other.w[1] && w[2] == other.w[2] &&
               w[3] == other.w[3];
    }
};

// The numeric key {0, 0, low, high} of a signed 64-bit number.
zqTextureKey zqTextureKeyNumeric(std::int64_t number);

// Writes the key of the name into `out` and answers it.
zqTextureKey* zqMakeTextureKey(zqTextureKey* out, const char* name);
inline zqTextureKey zqMakeTextureKey(const char* name)
{
    zqTextureKey key;
    zqMakeTextureKey(&key, name);
    return key;
}

// Token matcher: given the normalised name, its length and a position,
// answers the new position and a code (38..42) or -1.
using zqTextureKeyTokenFn = std::uint32_t (*)(const char* text, std::uint32_t length,
                                              std::uint32_t position, std::int32_t* code);
// The default matcher: format prefixes are skipped, "alp", "nrm", "rep",
// "cubedxt" and "merged" give codes 38..42.
std::uint32_t zqTextureKeyToken(const char* text, std::uint32_t length, std::uint32_t position,
                                std::int32_t* code);
// The matcher zqMakeTextureKey calls (null: none); the default one at start.
extern zqTextureKeyTokenFn zqTextureKeyTokenMatcher;
// The token text of codes 38..42, "?" for any other code.
const char* zqTextureKeyTokenName(std::int32_t code);

// ---- texture bindings and the registry ------------------------------------------------
// A device texture bound to a key, with its placement in the texture (offsets
// and scales) and the size and level count read from it. The binding holds
// one reference to the texture; it is owned by whoever made it.
class zqTexBinding {
public:
    // Takes a reference to the texture (which may be null).
    zqTexBinding(zqGpuTexture* texture, const zqTextureKey& key);
    ~zqTexBinding();
    zqTexBinding(const zqTexBinding&) = delete;
    zqTexBinding& operator=(const zqTexBinding&) = delete;

    // Drops the reference to the texture (once).
    void dropTexture();

    zqGpuTexture* texture = nullptr;
    zqTextureKey key;
    float offsetU = 0.0f, offsetV = 0.0f;
    float scaleU = 1.0f, scaleV = 1.0f;
    std::uint32_t width = 0, height = 0, levels = 0;
};

class zqTextureRegistry {
public:
    static constexpr std::uint32_t kBuckets = 1021;

    // The texture of the first binding of the key's bucket with an equal key.
    zqGpuTexture* find(const zqTextureKey& key) const;
    zqTexBinding* findBinding(const zqTextureKey& key) const;
    // Pushes the binding at the head of its bucket (no duplicate test, no
    // reference taken). An all-zero key is never entered: false.
    bool add(zqTexBinding* binding);
    // Unlinks the binding (by identity), drops its texture reference; when
    // the count reaches 0 every node is freed. Unknown bindings: nothing.
    void remove(zqTexBinding* binding);

    std::uint32_t count() const { return count_; }
    // Nodes allocated (in buckets and on the free list).
    std::uint32_t nodeCount() const { return nodes_; }

    static std::uint32_t bucketOf(const zqTextureKey& key);

private:
    struct Node {
        Node* next;
        zqTexBinding* binding;
    };
    void freeAll();

    Node* free_ = nullptr;
    Node* heads_[1024] = {};
    std::uint32_t count_ = 0;
    std::uint32_t nodes_ = 0;
};

// The registry, made empty on first use.
zqTextureRegistry* zqTextureRegistryGet();

// Slot replacement over a model's slot keys: each slot of the first run of
// consecutive slots whose model key equals `oldKey` gets `newKey` in the
// instance's slot value and its overridden mark. Answers how many.
std::uint32_t zqReplaceSlotKeys(const zqTextureKey* modelKeys, std::uint32_t count,
                                zqTextureKey* instanceKeys, bool* overridden,
                                const zqTextureKey& newKey, const zqTextureKey& oldKey);
