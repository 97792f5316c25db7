/*
 * Builds one archive in memory from a list of files, where some entries borrow the bytes of an
 * earlier one. The add methods only append to a shared list, and a file's place in it fixes its
 * archive index, one higher than its position. write() makes the name tree first, lets AfsWriter
 * lay out the entries, then patches the table so that borrowing entries point at their target's
 * bytes. save() puts that result on disk.
 */
#include "tools/lib/klvAfsSharedWriter.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvDataTreeWriter.h"

namespace klvtools {

std::uint32_t AfsSharedArchiveBuilder::addFile(const std::string& path, std::vector<std::uint8_t> bytes)
{
    if (path.empty() || path.front() == '/' || path.back() == '/')
        throw std::invalid_argument("bad archive path: " + path);
    files_.push_back({path, true, 0, std::move(bytes)});
    return static_cast<std::uint32_t>(files_.size());
}

std::uint32_t AfsSharedArchiveBuilder::addUnnamed(std::vector<std::uint8_t> bytes)
{
    files_.push_back({{}, false, 0, std::move(bytes)});
    return static_cast<std::uint32_t>(files_.size());
}

std::uint32_t AfsSharedArchiveBuilder::addShared(const std::string& path, std::uint32_t target)
{
    // The target must be an earlier entry with bytes of its own. Refusing a shared entry as target
    // rules out chains, so one lookup finds the bytes.
    if (target == 0 || target > files_.size() || files_[target - 1].target != 0)
        throw std::invalid_argument("shared entry without its file: " + path);
    files_.push_back({path, true, target, {}});
    return static_cast<std::uint32_t>(files_.size());
}

std::vector<std::uint8_t> AfsSharedArchiveBuilder::write() const
{
    DataTreeWriter tree;
    tree.setBlockShift(11);
    std::map<std::string, std::uint32_t> folders;
    folders[""] = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const File& f = files_[i];
        if (!f.named)
            continue;
        std::uint32_t parent = 0;
        std::string folder;
        std::size_t start = 0;
        for (;;) {
            const std::size_t slash = f.path.find('/', start);
            if (slash == std::string::npos)
                break;
            const std::string name = f.path.substr(start, slash - start);
            // The map is keyed by the whole path so far, so equal folder names under different
            // parents stay apart.
            folder += (folder.empty() ? "" : "/") + name;
            auto found = folders.find(folder);
            if (found == folders.end())
                found = folders.emplace(folder, tree.addDirectory(parent, name)).first;
            parent = found->second;
            start = slash + 1;
        }
        const File& data = f.target ? files_[f.target - 1] : f;
        // The size is split into 2048-byte blocks and a remainder: 5000 bytes give 2 and 904.
        const std::uint32_t size = static_cast<std::uint32_t>(data.bytes.size());
        tree.addFileEntry(parent, f.path.substr(start), static_cast<std::uint32_t>(i + 1), 0, size >> 11,
                          static_cast<std::uint16_t>(size & 2047), 0, 0);
    }
    AfsWriter afs;
    afs.add(tree.write());
    // Shared entries go in empty to hold their index, and add nothing to the archive.
    for (const File& f : files_)
        afs.add(f.target ? std::vector<std::uint8_t>{} : f.bytes);
    std::vector<std::uint8_t> out = afs.write();
    auto copy = [&out](std::uint32_t to, std::uint32_t from) {
        for (int b = 0; b < 4; ++b)
            out[to + b] = out[from + b];
    };
    // The fields can be copied only now, when the layout has settled the offsets.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].target)
            continue;
        const std::uint32_t index = static_cast<std::uint32_t>(i + 1);
        copy(AfsWriter::offsetField(index), AfsWriter::offsetField(files_[i].target));
        copy(AfsWriter::sizeField(index), AfsWriter::sizeField(files_[i].target));
    }
    return out;
}

bool AfsSharedArchiveBuilder::save(const std::string& path) const
{
    const std::vector<std::uint8_t> bytes = write();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace klvtools
