// The camera-work script assembler and the library block writer.
#include "tools/lib/klvCameraScriptWriter.h"

#include <map>
#include <sstream>

namespace klvtools {

namespace {

// Emits the low byte first, so 0x01020304 becomes 04 03 02 01 whatever the host byte order.
void put32(std::vector<std::uint8_t>* out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes exactly field bytes: the name, then zeros. The i + 1 < field test keeps the last byte
// zero, so a 14-byte field holds at most 13 characters and a longer name is cut.
void putName(std::vector<std::uint8_t>* out, const std::string& name, std::size_t field)
{
    for (std::size_t i = 0; i < field; ++i)
        out->push_back(i < name.size() && i + 1 < field ? static_cast<std::uint8_t>(name[i]) : 0);
}

}  // namespace

bool assembleCameraScripts(const std::string& text, CameraScriptLibrary* out, std::string* error)
{
    out->groups.clear();
    // A reference to a script by name, resolved after the whole text is read so that a script can
    // refer to one defined further down. It stores indexes because the vectors may reallocate as
    // groups and scripts are added.
    struct Pending {
        std::size_t group, script, word;
        std::string name;
        int line;
    };
    std::vector<Pending> pending;
    std::map<std::string, std::int32_t> ids;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Points into the current group's scripts vector. It stays valid because no group or script
    // can be added until "end" resets it to null.
    CameraScript* open = nullptr;
    auto fail = [&](const std::string& what) {
        if (error != nullptr)
            *error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::size_t hash = raw.find('#');
        std::istringstream line(hash == std::string::npos ? raw : raw.substr(0, hash));
        std::string word;
        if (!(line >> word))
            continue;
        if (word == "group") {
            if (open != nullptr)
                return fail("group inside a script");
            CameraScriptGroup g;
            // 13 characters plus the closing zero fill the 14-byte field that cameraScriptBytes
            // writes; script names are held to 39 for their 40-byte field in the same way.
            if (!(line >> g.name) || g.name.size() > 13)
                return fail("bad group name");
            out->groups.push_back(g);
            continue;
        }
        if (word == "script") {
            if (open != nullptr || out->groups.empty())
                return fail("script outside a group or inside a script");
            CameraScript s;
            if (!(line >> s.name) || s.name.size() > 39)
                return fail("bad script name");
            if (ids.count(s.name) != 0)
                return fail("script named twice: " + s.name);
            CameraScriptGroup& g = out->groups.back();
            // The id is the group index times 1000 plus the script's index in its group, taken
            // before the push: the third script of the second group gets 1 * 1000 + 2 = 1002.
            ids[s.name] = static_cast<std::int32_t>((out->groups.size() - 1) * 1000 + g.scripts.size());
            g.scripts.push_back(s);
            open = &g.scripts.back();
            continue;
        }
        if (word == "end") {
            if (open == nullptr)
                return fail("end without a script");
            // Code grows five words at a time, so size() - 5 is the opcode of the last
            // instruction. An empty script gets a single all-zero instruction.
            if (open->code.size() < 5 || open->code[open->code.size() - 5] != 0)
                open->code.insert(open->code.end(), {0, 0, 0, 0, 0});
            open = nullptr;
            continue;
        }
        if (open == nullptr)
            return fail("instruction outside a script");
        std::vector<std::string> words{word};
        while (line >> word)
            words.push_back(word);
        if (words.size() > 5)
            return fail("more than four operands");
        words.resize(5, "0");
        for (std::size_t i = 0; i < 5; ++i) {
            if (i > 0 && words[i][0] == '@') {
                pending.push_back({out->groups.size() - 1, out->groups.back().scripts.size() - 1, open->code.size(),
                                   words[i].substr(1), lineNo});
                // The placeholder keeps the operand's slot, so p.word still indexes it when the id
                // is filled in.
                open->code.push_back(-1);
                continue;
            }
            try {
                std::size_t used = 0;
                // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal, so 0x10 is 16 and
                // 010 is 8. The used check rejects trailing characters, as in 12x; stoll throws
                // when there is no number at all.
                const long long v = std::stoll(words[i], &used, 0);
                if (used != words[i].size() || v < INT32_MIN || v > INT32_MAX)
                    return fail("bad number " + words[i]);
                open->code.push_back(static_cast<std::int32_t>(v));
            } catch (...) {
                return fail("bad number " + words[i]);
            }
        }
    }
    if (open != nullptr)
        return fail("script without end");
    for (const Pending& p : pending) {
        const auto it = ids.find(p.name);
        if (it == ids.end()) {
            // fail reads lineNo by reference, so this makes the message name the line holding the
            // reference, not the last line read.
            lineNo = p.line;
            return fail("no script named " + p.name);
        }
        out->groups[p.group].scripts[p.script].code[p.word] = it->second;
    }
    return true;
}

std::vector<std::uint8_t> cameraScriptBytes(const CameraScriptLibrary& lib)
{
    std::vector<std::uint8_t> out;
    put32(&out, 0x5357434Bu);
    put32(&out, 1);
    put32(&out, 13);
    std::uint32_t first = 0;
    for (std::size_t g = 0; g < 13; ++g) {
        // The table has 13 entries even when the library has fewer groups; an absent one gets an
        // empty name and a count of 0.
        const CameraScriptGroup* grp = g < lib.groups.size() ? &lib.groups[g] : nullptr;
        putName(&out, grp != nullptr ? grp->name : std::string(), 14);
        const std::uint32_t n = grp != nullptr ? static_cast<std::uint32_t>(grp->scripts.size()) : 0u;
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        // Index of the group's first script in the flat script table: groups of 3 and 5 scripts
        // start at 0 and 3, and the total written after the loop is 8.
        put32(&out, first);
        first += n;
    }
    put32(&out, first);
    std::uint32_t at = 0;
    for (const CameraScriptGroup& g : lib.groups)
        for (const CameraScript& s : g.scripts) {
            putName(&out, s.name, 40);
            // Start and length count instructions, not words or bytes: a script of 10 words has
            // length 2 and moves the next start on by 2.
            put32(&out, at);
            put32(&out, static_cast<std::uint32_t>(s.code.size() / 5));
            at += static_cast<std::uint32_t>(s.code.size() / 5);
        }
    put32(&out, at);
    for (const CameraScriptGroup& g : lib.groups)
        for (const CameraScript& s : g.scripts)
            for (std::int32_t w : s.code)
                put32(&out, static_cast<std::uint32_t>(w));
    return out;
}

CameraScriptLibrary defaultCameraScripts()
{
    CameraScriptLibrary lib;
    std::string error;
    assembleCameraScripts(defaultCameraScriptSource(), &lib, &error);
    return lib;
}

}  // namespace klvtools
