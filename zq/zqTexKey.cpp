#include "zq/zqTexKey.h"

#include <cstring>

#include "zq/zqGpuResource.h"

namespace {

// Names are kept to this many characters; longer ones are cut.
constexpr std::uint32_t kNameLimit = 259;

enum class KeyKind { NameId, TextureKey };

struct Normalised {
    char text[kNameLimit + 1];
    std::uint32_t length = 0;
    std::uint64_t dropped = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Lower-cases letters, keeps digits, keeps only the last path component,
// skips the dots that the id kind skips and ends at the others, and counts
// every other character as dropped.
void normalise(const char* name, KeyKind kind, Normalised* out)
{
    out->length = 0;
    out->dropped = 0;
    if (!name)
        name = "";
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        if (c >= 'A' && c <= 'Z') {
            if (out->length < kNameLimit)
                out->text[out->length++] = static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || isDigit(c)) {
            if (out->length < kNameLimit)
                out->text[out->length++] = c;
        } else if (c == '/' || c == '\\') {
            out->length = 0;
            out->dropped = 0;
        } else if (c == '.') {
            const char n = p[1];
            const bool skip = kind == KeyKind::NameId
                                  ? isDigit(n)
                                  : (isDigit(n) || n == '/' || n == '\\' || n == '.');
            if (!skip)
                break;
        } else {
            ++out->dropped;
        }
    }
    out->text[out->length] = '\0';
}

std::uint64_t codeOf(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint64_t>(c - 'a' + 1);
    if (isDigit(c))
        return static_cast<std::uint64_t>(c - '0' + 28);
    return 0;
}

bool matchesAt(const char* text, std::uint32_t length, std::uint32_t position, const char* word)
{
    const std::size_t n = std::strlen(word);
    return position <= length && length - position >= n &&
           std::memcmp(text + position, word, n) == 0;
}

}  // namespace

// ---- name id ---------------------------------------------------------------------------

std::uint64_t zqMakeNameId(const char* name)
{
    Normalised n;
    normalise(name, KeyKind::NameId, &n);
    std::uint64_t result = 0;
    std::uint32_t i = 0;
    do {
        std::uint64_t acc = 0;
        for (int slot = 0; slot < 10; ++slot, ++i)
            acc = (acc << 6) | (i < n.length ? codeOf(n.text[i]) : 0);
        result ^= acc;
    } while (i < n.length);
    const std::uint32_t low = static_cast<std::uint32_t>(result);
    const std::uint32_t high = static_cast<std::uint32_t>(result >> 32) |
                               (static_cast<std::uint32_t>(n.dropped) << 28);
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// ---- texture key -------------------------------------------------------------------------

std::uint32_t zqTextureKeyToken(const char* text, std::uint32_t length, std::uint32_t position,
                                std::int32_t* code)
{
    static const char* const kPrefixes[] = {"abgr16f", "argb16f", "a8r8g8b8", "a8b8g8r8"};
    static const char* const kTokens[] = {"alp", "nrm", "rep", "cubedxt", "merged"};
    for (const char* prefix : kPrefixes)
        if (matchesAt(text, length, position, prefix))
            position += static_cast<std::uint32_t>(std::strlen(prefix));
    for (std::int32_t t = 0; t < 5; ++t)
        if (matchesAt(text, length, position, kTokens[t])) {
            *code = 38 + t;
            return position + static_cast<std::uint32_t>(std::strlen(kTokens[t]));
        }
    *code = -1;
    return position;
}

zqTextureKeyTokenFn zqTextureKeyTokenMatcher = &zqTextureKeyToken;

const char* zqTextureKeyTokenName(std::int32_t code)
{
    switch (code) {
    case 38: return "alp";
    case 39: return "nrm";
    case 40: return "rep";
    case 41: return "cubedxt";
    case 42: return "merged";
    default: return "?";
    }
}

zqTextureKey zqTextureKeyNumeric(std::int64_t number)
{
    zqTextureKey key;
    const auto u = static_cast<std::uint64_t>(number);
    key.w[2] = static_cast<std::uint32_t>(u);
    key.w[3] = static_cast<std::uint32_t>(u >> 32);
    return key;
}

zqTextureKey* zqMakeTextureKey(zqTextureKey* out, const char* name)
{
    Normalised n;
    normalise(name, KeyKind::TextureKey, &n);
    zqTextureKey key;
    std::uint32_t position = 0;
    std::uint64_t acc = 0;
    std::uint32_t blocks = 0;
    do {
        ++blocks;
        std::uint64_t halfA = 0;
        for (int slot = 1; slot <= 20; ++slot) {
            std::int32_t code = -1;
            if (zqTextureKeyTokenMatcher)
                position = zqTextureKeyTokenMatcher(n.text, n.length, position, &code);
            std::uint64_t value = 0;
            if (code >= 0) {
                value = static_cast<std::uint64_t>(code);
            } else if (position < n.length) {
                value = codeOf(n.text[position]);
                ++position;
            }
            acc = (acc << 6) | value;
            if (slot == 10) {
                halfA = acc;
                acc = 0;
            }
        }
        // Half B stays in the accumulator: the next block's half A starts
        // from it.
        key.w[0] ^= static_cast<std::uint32_t>(halfA);
        key.w[1] ^= static_cast<std::uint32_t>(halfA >> 32);
        key.w[2] ^= static_cast<std::uint32_t>(acc);
        key.w[3] ^= static_cast<std::uint32_t>(acc >> 32);
    } while (position < n.length);
    const std::uint32_t flag = blocks > 1 ? 12u : 8u;
    key.w[1] |= ((static_cast<std::uint32_t>(n.dropped) & 3u) | flag) << 28;
    if (out)
        *out = key;
    return out;
}

// ---- bindings ------------------------------------------------------------------------------

zqTexBinding::zqTexBinding(zqGpuTexture* t, const zqTextureKey& k) : texture(t), key(k)
{
    if (texture) {
        texture->addRef();
        width = texture->width;
        height = texture->height;
        levels = texture->levels;
    }
}

zqTexBinding::~zqTexBinding() { dropTexture(); }

void zqTexBinding::dropTexture()
{
    if (texture) {
        zqGpuTexture* t = texture;
        texture = nullptr;
        t->release();
    }
}

// ---- registry --------------------------------------------------------------------------------

std::uint32_t zqTextureRegistry::bucketOf(const zqTextureKey& key)
{
    const std::uint64_t v = (static_cast<std::uint64_t>(key.w[1] ^ key.w[3]) << 32) |
                            static_cast<std::uint64_t>(key.w[0] ^ key.w[2]);
    return static_cast<std::uint32_t>(v % kBuckets);
}

zqTexBinding* zqTextureRegistry::findBinding(const zqTextureKey& key) const
{
    for (const Node* n = heads_[bucketOf(key)]; n; n = n->next)
        if (n->binding->key == key)
            return n->binding;
    return nullptr;
}

zqGpuTexture* zqTextureRegistry::find(const zqTextureKey& key) const
{
    const zqTexBinding* b = findBinding(key);
    return b ? b->texture : nullptr;
}

bool zqTextureRegistry::add(zqTexBinding* binding)
{
    if (!binding || binding->key.isZero())
        return false;
    Node* node = free_;
    if (node) {
        free_ = node->next;
    } else {
        node = new Node;
        ++nodes_;
    }
    Node*& head = heads_[bucketOf(binding->key)];
    node->binding = binding;
    node->next = head;
    head = node;
    ++count_;
    return true;
}

void zqTextureRegistry::remove(zqTexBinding* binding)
{
    if (!binding)
        return;
    for (Node** link = &heads_[bucketOf(binding->key)]; *link; link = &(*link)->next) {
        Node* node = *link;
        if (node->binding != binding)
            continue;
        *link = node->next;
        node->binding = nullptr;
        node->next = free_;
        free_ = node;
        binding->dropTexture();
        if (--count_ == 0)
            freeAll();
        return;
    }
}

void zqTextureRegistry::freeAll()
{
    auto drop = [this](Node* n) {
        while (n) {
            Node* next = n->next;
            delete n;
            --nodes_;
            n = next;
        }
    };
    drop(free_);
    free_ = nullptr;
    for (Node*& head : heads_) {
        drop(head);
        head = nullptr;
    }
}

zqTextureRegistry* zqTextureRegistryGet()
{
    static zqTextureRegistry* registry = new zqTextureRegistry;  // never destroyed
    return registry;
}

// ---- slot replacement ------------------------------------------------------------------------

std::uint32_t zqReplaceSlotKeys(const zqTextureKey* modelKeys, std::uint32_t count,
                                zqTextureKey* instanceKeys, bool* overridden,
                                const zqTextureKey& newKey, const zqTextureKey& oldKey)
{
    if (!modelKeys || !instanceKeys)
        return 0;
    std::uint32_t replaced = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (modelKeys[i] == oldKey) {
            instanceKeys[i] = newKey;
            if (overridden)
                overridden[i] = true;
            ++replaced;
        } else if (replaced > 0) {
            break;
        }
    }
    return replaced;
}
