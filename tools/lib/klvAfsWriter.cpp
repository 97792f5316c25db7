/*
 * Serialises three related containers: a plain archive, a data archive with a name directory in
 * front, and a directory image with numbered nodes. AfsArchiveBuilder collects files, derives the
 * directory from them and hands everything to AfsWriter for layout. DirImageWriter collects nodes
 * under handles and turns these into ids only when the image is written, since directory ids
 * depend on the files present. Its output can then pass through packedDirImage, which keeps the
 * header and swaps the body.
 */
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvBytes.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace klvtools {

namespace {

void append32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.resize(out.size() + 4);
    put32(out, out.size() - 4, v);
}

void append16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.resize(out.size() + 2);
    put16(out, out.size() - 2, v);
}

// Rounds up to a whole sector: 0 stays 0, 1 becomes 2048, and 2048 stays as it is.
std::size_t roundSector(std::size_t n) { return (n + kAfsSector - 1) / kAfsSector * kAfsSector; }

bool saveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// --------------------------------------------------------------------- AFS

std::uint32_t AfsWriter::add(std::vector<std::uint8_t> bytes)
{
    entries_.push_back(std::move(bytes));
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

void AfsWriter::replace(std::uint32_t index, std::vector<std::uint8_t> bytes)
{
    // at() throws std::out_of_range for an index that was never added.
    entries_.at(index) = std::move(bytes);
}

std::vector<std::uint8_t> AfsWriter::write() const
{
    // Eight bytes of signature and count, then eight per entry. 255 entries fill exactly one
    // sector, and with 256 the data starts at 4096.
    std::size_t header = 8 + entries_.size() * 8;
    std::size_t at = roundSector(header);
    std::vector<std::uint8_t> out(at, 0);
    out[0] = 'A';
    out[1] = 'F';
    out[2] = 'S';
    out[3] = 0;
    put32(out, 4, static_cast<std::uint32_t>(entries_.size()));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::vector<std::uint8_t>& e = entries_[i];
        // Offsets and sizes are stored in 32 bits, so a larger value throws instead of being cut
        // off.
        if (at > 0xFFFFFFFFu || e.size() > 0xFFFFFFFFu)
            throw std::length_error("AFS archive too large");
        put32(out, 8 + i * 8, static_cast<std::uint32_t>(at));
        put32(out, 12 + i * 8, static_cast<std::uint32_t>(e.size()));
        out.insert(out.end(), e.begin(), e.end());
        // Padding after each entry keeps the next start on a sector. The table holds the unpadded
        // size, and an empty entry has the same offset as the one after it.
        out.resize(roundSector(out.size()), 0);
        at = out.size();
    }
    return out;
}

bool AfsWriter::save(const std::string& path) const { return saveBytes(path, write()); }

// --------------------------------------------------------------------- data archive

std::uint32_t AfsArchiveBuilder::addFile(const std::string& path, std::vector<std::uint8_t> bytes)
{
    // A path needs a last part to name the file, and a leading slash would create a folder with an
    // empty name.
    if (path.empty() || path.front() == '/' || path.back() == '/')
        throw std::invalid_argument("bad archive path: " + path);
    files_.push_back({path, true, std::move(bytes)});
    return static_cast<std::uint32_t>(files_.size());
}

std::uint32_t AfsArchiveBuilder::addUnnamed(std::vector<std::uint8_t> bytes)
{
    files_.push_back({{}, false, std::move(bytes)});
    return static_cast<std::uint32_t>(files_.size());
}

// Walks the files in index order and creates each folder when a path first needs it. Files without
// a name are skipped here but still use up their index.
std::vector<std::uint8_t> AfsArchiveBuilder::nameDirectory() const
{
    DataTreeWriter tree(stamp_);
    tree.setBlockShift(11);
    std::map<std::string, std::uint32_t> folders;  // folder path -> node
    folders[""] = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const File& f = files_[i];
        if (!f.named)
            continue;
        std::uint32_t parent = 0;
        std::string folder;
        std::size_t start = 0;
        for (;;) {
            std::size_t slash = f.path.find('/', start);
            if (slash == std::string::npos)
                break;
            std::string name = f.path.substr(start, slash - start);
            folder += (folder.empty() ? "" : "/") + name;
            // Looked up by full path, so "a/x" and "b/x" become two nodes, while a second file in
            // "a/x" reuses the first.
            auto found = folders.find(folder);
            if (found == folders.end())
                found = folders.emplace(folder, tree.addDirectory(parent, name)).first;
            parent = found->second;
            start = slash + 1;
        }
        // Entry 0 is the directory itself, so file i sits at archive index i + 1. This must match
        // the order in which write() adds the bytes.
        std::uint32_t index = static_cast<std::uint32_t>(i + 1);
        std::uint32_t size = static_cast<std::uint32_t>(f.bytes.size());
        tree.addFileEntry(parent, f.path.substr(start), index, 0, size >> 11,
                          static_cast<std::uint16_t>(size & 2047), 0, 0);
    }
    return tree.write();
}

std::vector<std::uint8_t> AfsArchiveBuilder::write() const
{
    AfsWriter afs;
    afs.add(nameDirectory());
    for (const File& f : files_)
        afs.add(f.bytes);
    return afs.write();
}

bool AfsArchiveBuilder::save(const std::string& path) const { return saveBytes(path, write()); }

// --------------------------------------------------------------------- directory image

DirImageWriter::DirImageWriter(std::uint32_t stamp) : stamp_(stamp)
{
    // The root is pushed before anything else, which makes its handle 0. Handles are positions in
    // nodes_, so nodes must not be removed or reordered.
    Node root;
    root.kind = 2;
    nodes_.push_back(root);
}

std::uint32_t DirImageWriter::addDirectory(std::uint32_t parent, const std::string& name)
{
    Node n;
    n.kind = 2;
    n.name = name;
    nodes_.push_back(n);
    std::uint32_t handle = static_cast<std::uint32_t>(nodes_.size() - 1);
    // Children are kept as handles, because a directory's id can still change while files are
    // being added.
    nodes_.at(parent).children.push_back(handle);
    return handle;
}

std::uint32_t DirImageWriter::addFile(std::uint32_t parent, const std::string& name, std::uint32_t entry,
                                      std::uint32_t sizeUnits, std::uint16_t remainder,
                                      std::uint16_t archiveId)
{
    Node n;
    n.kind = 1;
    n.name = name;
    n.id = entry;
    n.sizeUnits = sizeUnits;
    n.remainder = remainder;
    n.archiveId = archiveId;
    nodes_.push_back(n);
    std::uint32_t handle = static_cast<std::uint32_t>(nodes_.size() - 1);
    nodes_.at(parent).children.push_back(handle);
    return handle;
}

// Sets all three values at once: an argument without a value clears what the node held before.
void DirImageWriter::setValues(std::uint32_t handle, std::optional<std::uint32_t> a,
                               std::optional<std::uint32_t> b, std::optional<std::uint32_t> c)
{
    Node& n = nodes_.at(handle);
    n.values[0] = a;
    n.values[1] = b;
    n.values[2] = c;
}

void DirImageWriter::addRegistration(std::uint16_t archiveId, std::uint16_t shift,
                                     std::optional<std::string> name)
{
    registrations_.push_back({archiveId, shift, std::move(name)});
}

// A file's id is its entry number. Directories follow the largest file id in the order they were
// made: with files 1 and 5, the root gets 6 and the next directory 7. Adding a file with a higher
// number moves them all, so an answer holds only once the files are complete.
std::uint32_t DirImageWriter::idOf(std::uint32_t handle) const
{
    const Node& n = nodes_.at(handle);
    if (n.kind == 1)
        return n.id;
    std::uint32_t next = 0;
    for (const Node& m : nodes_)
        if (m.kind == 1)
            next = std::max(next, m.id + 1);
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].kind != 2)
            continue;
        if (i == handle)
            return next;
        ++next;
    }
    return next;
}

std::vector<std::uint8_t> DirImageWriter::write() const
{
    // Ids of every node, then the nodes in id order.
    std::vector<std::uint32_t> ids(nodes_.size());
    for (std::uint32_t i = 0; i < nodes_.size(); ++i)
        ids[i] = idOf(i);
    std::vector<std::uint32_t> order(nodes_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return ids[a] < ids[b]; });

    // Groups of at most 65535 consecutive ids.
    struct Group {
        std::uint32_t first;
        std::uint32_t span;
        std::vector<std::uint32_t> members;
    };
    std::vector<Group> groups;
    for (std::uint32_t h : order) {
        // A group ends before its span would exceed 65535, the most its 16-bit field can hold: a
        // group from id 0 takes ids up to 65534, and 65535 opens the next.
        if (groups.empty() || ids[h] - groups.back().first >= 65535)
            groups.push_back({ids[h], 0, {}});
        groups.back().members.push_back(h);
        // The span counts gaps too: ids 1, 5 and 6 make three members but a span of 6.
        groups.back().span = ids[h] - groups.back().first + 1;
    }

    std::vector<std::uint8_t> names;  // the first pool's strings
    std::vector<std::uint8_t> section;
    append32(section, static_cast<std::uint32_t>(groups.size()));
    append32(section, static_cast<std::uint32_t>(nodes_.size()));
    // Node 0 is the root, so this tells a reader where the tree starts.
    append32(section, ids[0]);
    // The pool lies behind the records, so its offset is known only when they are all written.
    std::size_t poolField = section.size();
    append32(section, 0);  // first pool offset, set below
    append32(section, 0);  // no second pool
    for (const Group& g : groups) {
        append32(section, 0);
        append32(section, g.first);
        append16(section, static_cast<std::uint16_t>(g.members.size()));
        append16(section, static_cast<std::uint16_t>(g.span));
        for (std::uint32_t h : g.members) {
            const Node& n = nodes_[h];
            std::uint8_t flags = 0;
            // Kind, length, flags and a zero byte, then the 32-bit id.
            std::uint32_t fixed = 8;
            // The record stores only a flag, not an offset: the names lie in the pool in the order
            // of the records that carry the flag. The two loops must therefore keep the same
            // order.
            if (!n.name.empty()) {
                flags |= 1;
                names.insert(names.end(), n.name.begin(), n.name.end());
                names.push_back(0);
            }
            for (int v = 0; v < 3; ++v) {
                if (n.values[v]) {
                    // Values A, B and C set bits 2, 4 and 8, and only those present take up space.
                    flags |= static_cast<std::uint8_t>(2 << v);
                    fixed += 4;
                }
            }
            // Two list counts, the second always zero, and one word per child.
            std::uint32_t lists = n.kind == 2 ? 8 + static_cast<std::uint32_t>(n.children.size()) * 4 : 0;
            // The length in words. A file adds 12 bytes, so without values it is 5 words long. For
            // directories the 2005 stamp counts the child lists as well, while other stamps count
            // just the part before them.
            std::uint32_t words;
            if (n.kind == 1)
                words = (fixed + 12) / 4;
            else if (stamp_ == kStamp2005)
                words = (fixed + lists) / 4;
            else
                words = fixed / 4;
            // The length has one byte. Under the 2005 stamp a directory without values has 4 words
            // plus one per child, so 251 children still fit and 252 throw.
            if (words > 255)
                throw std::length_error("directory record too long");
            section.push_back(n.kind);
            section.push_back(static_cast<std::uint8_t>(words));
            section.push_back(flags);
            section.push_back(0);
            append32(section, ids[h]);
            for (int v = 0; v < 3; ++v)
                if (n.values[v])
                    append32(section, *n.values[v]);
            if (n.kind == 1) {
                append32(section, 0);
                append32(section, n.sizeUnits);
                append16(section, n.remainder);
                append16(section, n.archiveId);
            } else {
                append32(section, static_cast<std::uint32_t>(n.children.size()));
                for (std::uint32_t c : n.children)
                    append32(section, ids[c]);
                append32(section, 0);  // no second list
            }
        }
    }
    while (names.size() % 4)
        names.push_back(0);
    // Offsets count from the start of the image, so the 40-byte header is added. The offset points
    // at the pool's size word, and 0 means there is no pool.
    std::uint32_t poolOffset = 40 + static_cast<std::uint32_t>(section.size());
    put32(section, poolField, names.empty() ? 0 : poolOffset);
    std::vector<std::uint8_t> first = section;
    if (!names.empty()) {
        append32(first, static_cast<std::uint32_t>(names.size()));
        first.insert(first.end(), names.begin(), names.end());
    }

    std::vector<std::uint8_t> second;
    std::uint32_t regOffset = 0;
    if (!registrations_.empty()) {
        // The second part follows the first directly, so the first must be complete before this
        // sum is taken.
        regOffset = 40 + static_cast<std::uint32_t>(first.size());
        std::vector<std::uint8_t> pool;
        for (const Registration& r : registrations_) {
            if (r.name) {
                pool.insert(pool.end(), r.name->begin(), r.name->end());
                pool.push_back(0);
            }
        }
        while (pool.size() % 4)
            pool.push_back(0);
        // An 8-byte head and 16 bytes per registration: with two of them the pool starts 40 bytes
        // into this part.
        std::size_t entriesBytes = 8 + registrations_.size() * 16;
        append32(second, pool.empty() ? 0 : regOffset + static_cast<std::uint32_t>(entriesBytes));
        append16(second, static_cast<std::uint16_t>(registrations_.size()));
        append16(second, 0);
        for (const Registration& r : registrations_) {
            std::size_t at = second.size();
            second.resize(at + 16, 0);
            put16(second, at, r.archiveId);
            put16(second, at + 2, r.shift);
            // Only the presence of a name is recorded. As with the nodes, the strings follow in
            // the order of their entries.
            second[at + 4] = r.name ? 1 : 0;
        }
        if (!pool.empty()) {
            append32(second, static_cast<std::uint32_t>(pool.size()));
            second.insert(second.end(), pool.begin(), pool.end());
        }
    }

    // The word at 36 stays zero in a plain image; packedDirImage fills it.
    std::vector<std::uint8_t> out(40, 0);
    put32(out, 0, stamp_);
    put32(out, 4, 40);
    put32(out, 8, static_cast<std::uint32_t>(first.size()));
    put32(out, 12, regOffset);
    put32(out, 16, static_cast<std::uint32_t>(second.size()));
    put32(out, 20, registration_);
    put16(out, 32, archiveId_);
    put16(out, 34, sizeShift_);
    out.insert(out.end(), first.begin(), first.end());
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

std::vector<std::uint8_t> packedDirImage(const std::vector<std::uint8_t>& image,
                                         const std::vector<std::uint8_t>& packedBody)
{
    // The image must have at least its 40 header bytes. The offsets and sizes in them are left
    // alone, so they still describe the unpacked body.
    std::vector<std::uint8_t> out(image.begin(), image.begin() + 40);
    put32(out, 36, static_cast<std::uint32_t>(packedBody.size()));
    out.insert(out.end(), packedBody.begin(), packedBody.end());
    return out;
}

}  // namespace klvtools
