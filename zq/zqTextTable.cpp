#include "zq/zqTextTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/pfUser.h"

namespace {

constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kTextEntrySize = 8;
constexpr std::size_t kWideLimit = 2048;

struct DirectoryEntry {
    std::uint32_t language = 0;
    std::uint32_t country = 0;
    std::uint32_t dataOffset = 0;
    std::uint16_t unit = 0;
    std::uint16_t count = 0;
};

struct TextTable {
    std::uint32_t language = 0;
    std::uint32_t country = 0;
    DirectoryEntry entry;
    std::map<std::uint16_t, const char*> texts;
    std::vector<char> block;  // owns the texts, with one extra zero at the end
};

using TableMap = std::multimap<std::uint16_t, std::unique_ptr<TextTable>>;

struct TextTableState {
    std::mutex lock;
    TableMap tables;
};

TextTableState& state()
{
    static TextTableState s;
    return s;
}

std::atomic<std::uint32_t> gLanguage{0};
std::atomic<std::uint32_t> gCountry{0};

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads exactly n bytes at an absolute position of the stream.
bool readAt(std::istream& in, std::uint64_t pos, std::uint64_t streamSize, void* dst, std::size_t n)
{
    if (pos > streamSize || n > streamSize - pos)
        return false;
    if (n == 0)
        return true;
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(pos), std::ios_base::beg))
        return false;
    in.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

// Packs up to four characters the way the directory stores them: the first
// character in the lowest byte.
std::uint32_t packCode(const char* text, bool upper)
{
    std::uint32_t word = 0;
    if (!text)
        return 0;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        word |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return word;
}

// Parses one table of the resource; false when any part of it lies outside
// the stream.
bool readTable(std::istream& in, std::uint64_t streamSize, std::uint64_t dataBase,
               const DirectoryEntry& dir, TextTable& table)
{
    table.language = dir.language;
    table.country = dir.country;
    table.entry = dir;

    const std::uint64_t entriesPos = dataBase + dir.dataOffset;
    const std::size_t entriesBytes = static_cast<std::size_t>(dir.count) * kTextEntrySize;
    std::vector<unsigned char> entries(entriesBytes);
    if (!readAt(in, entriesPos, streamSize, entries.data(), entriesBytes))
        return false;

    // The block's size follows from the last entry; it is padded to 16 bytes,
    // a missing pad at the very end of the resource is tolerated.
    std::uint64_t needed = 0;
    if (dir.count > 0) {
        const unsigned char* last = entries.data() + entriesBytes - kTextEntrySize;
        needed = static_cast<std::uint64_t>(le32(last + 4)) + le16(last + 2) + 1;
    }
    const std::uint64_t padded = (needed + 15) & ~std::uint64_t{15};
    const std::uint64_t blockPos = entriesPos + entriesBytes;
    if (blockPos > streamSize || needed > streamSize - blockPos)
        return false;
    const std::uint64_t blockSize = std::min(padded, streamSize - blockPos);

    table.block.assign(static_cast<std::size_t>(blockSize) + 1, '\0');
    if (!readAt(in, blockPos, streamSize, table.block.data(), static_cast<std::size_t>(blockSize)))
        return false;

    for (std::uint16_t i = 0; i < dir.count; ++i) {
        const unsigned char* e = entries.data() + static_cast<std::size_t>(i) * kTextEntrySize;
        const std::uint16_t number = le16(e);
        const std::uint64_t length = le16(e + 2);
        const std::uint64_t offset = le32(e + 4);
        if (offset + length >= blockSize)
            return false;
        // A text that does not end in its zero would run on into the next.
        if (table.block[static_cast<std::size_t>(offset + length)] != '\0')
            return false;
        table.texts[number] = table.block.data() + offset;
    }
    return true;
}

const TextTable* selectTable(const TableMap& tables, std::uint16_t unit)
{
    const auto range = tables.equal_range(unit);
    if (range.first == range.second)
        return nullptr;
    const std::uint32_t language = gLanguage.load(std::memory_order_relaxed);
    const std::uint32_t country = gCountry.load(std::memory_order_relaxed);

    for (auto it = range.first; it != range.second; ++it)
        if (it->second->language == language && it->second->country == country)
            return it->second.get();
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->language == language && (it->second->country == 0 || country == 0))
            return it->second.get();
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->language == language)
            return it->second.get();
    return range.first->second.get();
}

}  // namespace

bool zqTextTableLoad(std::istream& in)
{
    std::vector<std::unique_ptr<TextTable>> loaded;
    try {
        in.clear();
        if (!in.seekg(0, std::ios_base::end))
            return false;
        const std::streamoff end = in.tellg();
        if (end < 0)
            return false;
        const std::uint64_t streamSize = static_cast<std::uint64_t>(end);

        unsigned char header[kHeaderSize];
        if (!readAt(in, 0, streamSize, header, sizeof header))
            return false;
        if (header[0] != 'S' || header[1] != 'T' || header[2] != 'R' || header[3] != 'D')
            return false;
        const std::uint32_t count = le32(header + 8);
        const std::uint64_t dataBase = kHeaderSize + std::uint64_t{kDirectoryEntrySize} * count;
        if (dataBase > streamSize)
            return false;

        for (std::uint32_t i = 0; i < count; ++i) {
            unsigned char raw[kDirectoryEntrySize];
            if (!readAt(in, kHeaderSize + std::uint64_t{kDirectoryEntrySize} * i, streamSize, raw, sizeof raw))
                return false;
            DirectoryEntry dir;
            dir.language = le32(raw);
            dir.country = le32(raw + 4);
            dir.dataOffset = le32(raw + 8);
            dir.unit = le16(raw + 12);
            dir.count = le16(raw + 14);

            auto table = std::make_unique<TextTable>();
            if (!readTable(in, streamSize, dataBase, dir, *table))
                return false;
            loaded.push_back(std::move(table));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    // The whole resource was sound: now it replaces what was loaded before.
    TextTableState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& table : loaded) {
        const std::uint16_t unit = table->entry.unit;
        auto range = s.tables.equal_range(unit);
        auto same = std::find_if(range.first, range.second, [&](const auto& kv) {
            return kv.second->language == table->language && kv.second->country == table->country;
        });
        if (same != range.second)
            same->second = std::move(table);
        else
            s.tables.emplace(unit, std::move(table));
    }
    return true;
}

bool zqTextTableSetLanguage(const char* language, const char* country)
{
    gLanguage.store(packCode(language, false), std::memory_order_relaxed);
    gCountry.store(packCode(country, true), std::memory_order_relaxed);
    return true;
}

const char* zqTextTableGet(zqTextId id)
{
    TextTableState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const TextTable* table = selectTable(s.tables, zqTextIdUnit(id));
    if (!table)
        return nullptr;
    auto it = table->texts.find(zqTextIdEntry(id));
    return it == table->texts.end() ? nullptr : it->second;
}

std::wstring zqTextToWide(const char* text)
{
    static_assert(sizeof(wchar_t) >= 4, "wide strings hold whole code points here");
    std::wstring out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0 && out.size() < kWideLimit) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++p;
            continue;
        }
        int more;
        char32_t cp;
        unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0)
                lo = 0xA0;  // no overlong forms
            if (lead == 0xED)
                hi = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            cp = lead & 0x07;
            if (lead == 0xF0)
                lo = 0x90;
            if (lead == 0xF4)
                hi = 0x8F;  // nothing above U+10FFFF
        } else {
            out += static_cast<wchar_t>(0xFFFD);
            ++p;
            continue;
        }
        ++p;
        bool ok = true;
        for (int k = 0; k < more; ++k) {
            const unsigned char c = *p;
            const unsigned char min = k == 0 ? lo : 0x80;
            const unsigned char max = k == 0 ? hi : 0xBF;
            if (c < min || c > max) {
                ok = false;  // the bytes read so far form one bad sequence
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
            ++p;
        }
        out += static_cast<wchar_t>(ok ? cp : 0xFFFD);
    }
    return out;
}

std::uint16_t zqUserLanguageId()
{
    return static_cast<std::uint16_t>(pf::userPrimaryLanguageId() & 0x3FF);
}
