// The camera-work script library as read from the camera-work data block.
// Layout (little-endian), written by tools/lib/klvCameraScriptWriter.h:
//   u32 magic "KCWS", u32 version 1, u32 group count (13);
//   13 groups of {char name[14], u16 script count, u32 first script};
//   u32 script count; scripts of {char name[40], u32 first instruction,
//   u32 instruction count};
//   u32 instruction count; instructions of {i32 opcode, i32 p1..p4}.
// The block is data from disk: every count, index and name is checked and a
// damaged block is refused as a whole.
#include <cstring>

#include "prg/game/camera/gameCameraScript.h"

namespace {

constexpr std::uint32_t kMagic = 0x5357434Bu;  // "KCWS"

struct Reader {
    const std::uint8_t* p;
    std::size_t size;
    std::size_t at = 0;
    bool ok = true;
    bool has(std::size_t n) const { return ok && n <= size - at; }
    std::uint32_t u32()
    {
        if (!has(4)) {
            ok = false;
            return 0;
        }
        const std::uint32_t v = static_cast<std::uint32_t>(p[at]) | (static_cast<std::uint32_t>(p[at + 1]) << 8) |
                                (static_cast<std::uint32_t>(p[at + 2]) << 16) |
                                (static_cast<std::uint32_t>(p[at + 3]) << 24);
        at += 4;
        return v;
    }
    std::uint16_t u16()
    {
        if (!has(2)) {
            ok = false;
            return 0;
        }
        const std::uint16_t v = static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
        at += 2;
        return v;
    }
    // A zero-terminated name in a field of n bytes.
    bool name(char* out, std::size_t n)
    {
        if (!has(n)) {
            ok = false;
            return false;
        }
        if (std::memchr(p + at, 0, n) == nullptr) {
            ok = false;
            return false;
        }
        std::memcpy(out, p + at, n);
        at += n;
        return true;
    }
};

}  // namespace

bool gameCameraScriptLibrary::parse(const std::uint8_t* data, std::size_t size)
{
    storage.clear();
    for (gameCameraScriptGroup& g : groups)
        g = gameCameraScriptGroup{};
    if (data == nullptr)
        return false;
    Reader r{data, size};
    if (r.u32() != kMagic || r.u32() != 1u || r.u32() != static_cast<std::uint32_t>(kGroups))
        return false;
    struct GroupHead {
        char name[14];
        std::uint32_t count, first;
    } heads[kGroups];
    for (GroupHead& h : heads) {
        r.name(h.name, sizeof h.name);
        h.count = r.u16();
        h.first = r.u32();
    }
    const std::uint32_t scriptCount = r.u32();
    if (!r.ok || !r.has(static_cast<std::uint64_t>(scriptCount) * 48u))
        return false;
    struct ScriptHead {
        std::uint32_t first, count;
    };
    std::vector<ScriptHead> scripts(scriptCount);
    storage.resize(scriptCount);
    for (std::uint32_t i = 0; i < scriptCount; ++i) {
        r.name(storage[i].name, sizeof storage[i].name);
        scripts[i].first = r.u32();
        scripts[i].count = r.u32();
    }
    const std::uint32_t codeCount = r.u32();
    if (!r.ok || !r.has(static_cast<std::uint64_t>(codeCount) * kInstructionSize)) {
        storage.clear();
        return false;
    }
    const std::size_t codeAt = r.at;
    for (std::uint32_t i = 0; i < scriptCount; ++i) {
        const ScriptHead& h = scripts[i];
        if (h.count == 0 || h.first > codeCount || h.count > codeCount - h.first) {
            storage.clear();
            return false;
        }
        std::vector<gameCameraInstruction>& code = storage[i].code;
        code.resize(h.count);
        Reader c{data, size, codeAt + static_cast<std::size_t>(h.first) * kInstructionSize};
        for (gameCameraInstruction& in : code) {
            in.opcode = static_cast<std::int32_t>(c.u32());
            for (std::int32_t& q : in.p)
                q = static_cast<std::int32_t>(c.u32());
        }
        // Every list ends with opcode 0: the interpreter never runs off it.
        if (!c.ok || code.back().opcode != 0) {
            storage.clear();
            return false;
        }
    }
    for (std::int32_t g = 0; g < kGroups; ++g) {
        const GroupHead& h = heads[g];
        if (h.count > 1000 || h.first > scriptCount || h.count > scriptCount - h.first) {
            storage.clear();
            for (gameCameraScriptGroup& gg : groups)
                gg = gameCameraScriptGroup{};
            return false;
        }
        std::memcpy(groups[g].name, h.name, sizeof h.name);
        for (std::uint32_t i = 0; i < h.count; ++i)
            groups[g].entries.push_back(&storage[h.first + i]);
    }
    return true;
}

const gameCameraScriptEntry* gameCameraScriptLibrary::lookup(std::int32_t id) const
{
    if (id < 0)
        return nullptr;
    const std::int32_t g = id / 1000;
    const std::int32_t i = id % 1000;
    if (g >= kGroups || static_cast<std::size_t>(i) >= groups[g].entries.size())
        return nullptr;
    return groups[g].entries[static_cast<std::size_t>(i)];
}

std::int32_t gameCameraScriptLibrary::find(const char* name) const
{
    for (std::int32_t g = 0; g < kGroups; ++g)
        for (std::size_t i = 0; i < groups[g].entries.size(); ++i)
            if (std::strcmp(groups[g].entries[i]->name, name) == 0)
                return g * 1000 + static_cast<std::int32_t>(i);
    return -1;
}

std::size_t gameCameraScriptLibrary::scriptCount() const
{
    std::size_t n = 0;
    for (const gameCameraScriptGroup& g : groups)
        n += g.entries.size();
    return n;
}
