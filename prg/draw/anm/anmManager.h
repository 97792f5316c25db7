#pragma once
// The animation manager: the single owner of the loaded motion archives
// (nine slots) and part archives (three slots) and of the motion table of
// 3419 entries indexed by motion id.
//
// Archives load through file requests. The file threads only read and check
// an archive and build its motions; the motion table and the loaded flags
// change on the main thread, when the manager next looks at its slots
// (every query of a slot, the per-frame step and every release), so the
// table needs no lock. A missing, unreadable or damaged archive ends as
// loaded and failed, with no motions: nothing waits for it forever.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/anm/anmMotion.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/utility/sysRelocate.h"

class anmManager;

// The loaded bytes of one archive and their checked entry table.
struct anmArchivePack {
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    sysRelocateHolder holder;
    ~anmArchivePack();
    // Bytes from entry i's data to the end of the archive, 0 when empty.
    std::size_t entryBytes(std::uint32_t i) const;
};

class anmMotionArchive : public sysFileRequest {
public:
    anmMotionArchive(sysFileId id, anmManager* manager);
    ~anmMotionArchive() override;
    bool onLoaded() override;
    bool onCancelled() override;

    std::uint32_t count() const { return loaded && !failed ? std::uint32_t(motions.size()) : 0; }
    anmMotion* motion(std::uint32_t i) const { return i < count() ? motions[i] : nullptr; }
    // Main thread: ends loading once the file threads let go of the
    // request; answers the loaded flag.
    bool settle();

    anmArchivePack pack;
    std::uint8_t loaded = 0;
    std::vector<anmMotion*> motions;
    anmManager* manager = nullptr;
    std::uint8_t failed = 0;
    sysFileId archiveFileId = 0;

private:
    std::atomic<std::uint8_t> built_{0};
};

struct anmPartEntry {
    const std::uint8_t* data = nullptr;
    std::vector<anmPartItem> items;
    ~anmPartEntry();
    anmPartEntry() = default;
    anmPartEntry(anmPartEntry&& o) noexcept : data(o.data), items(std::move(o.items)) { o.items.clear(); }
    anmPartEntry(const anmPartEntry&) = delete;
    anmPartEntry& operator=(const anmPartEntry&) = delete;
};

class anmPartArchive : public sysFileRequest {
public:
    anmPartArchive(sysFileId id, anmManager* manager);
    ~anmPartArchive() override;
    bool onLoaded() override;
    bool onCancelled() override;
    bool settle();

    std::uint32_t count() const { return loaded && !failed ? std::uint32_t(entries.size()) : 0; }
    const anmPartEntry* entry(std::uint32_t j) const { return j < count() ? &entries[j] : nullptr; }
    // Entry j's item of that name (up to 4 characters), searched from the
    // last item to the first.
    const anmPartItem* find(std::uint32_t j, const char* name) const;

    anmArchivePack pack;
    std::uint8_t loaded = 0;
    sysFileId archiveFileId = 0;
    std::vector<anmPartEntry> entries;
    anmManager* manager = nullptr;
    std::uint8_t failed = 0;

private:
    std::atomic<std::uint8_t> built_{0};
};

class anmManager {
public:
    static constexpr std::uint32_t kMotionSlots = 9;
    static constexpr std::uint32_t kPartSlots = 3;
    static constexpr std::uint32_t kTableSize = 3419;

    static anmManager* instance();
    static anmManager* peek();
    static void destroy();

    bool createTables();
    void createPartTables();
    anmMotionArchive* createArchive(std::uint32_t slot, sysFileId id);
    anmPartArchive* createPartArchive(std::uint32_t slot, sysFileId id);
    bool releaseArchive(std::uint32_t slot);
    bool releasePartArchive(std::uint32_t slot);
    bool releaseAll();
    // Part slots 0 to 2 from the three files, for every slot that is empty
    // or whose load failed (a failed one is released first).
    void ensurePartArchives(sysFileId part0, sysFileId part1, sysFileId part2);
    void cancelPending();
    // Brings finished loads into the table (main thread).
    void poll();

    bool isArchiveLoaded(std::uint32_t slot);
    bool isPartArchiveLoaded(std::uint32_t slot);
    sysFileId archiveFileId(std::uint32_t slot);
    anmMotionArchive* archive(std::uint32_t slot) const;
    anmPartArchive* partArchive(std::uint32_t slot) const;
    bool hasTables() const { return !table_.empty(); }

    anmMotion* motion(std::uint32_t id) const;
    std::int32_t frames(std::uint32_t id) const;
    std::int32_t startFrame(std::uint32_t id) const;
    std::int32_t endFrame(std::uint32_t id) const;
    std::int32_t playFrames(std::uint32_t id) const;
    const std::uint8_t* timeline(std::uint32_t id) const;
    // The motion's per-frame table, else motion 0's; null when neither has
    // one. The motion whose table it is goes to *owner.
    const std::uint8_t* frameTable(std::uint32_t id, const anmMotion** owner = nullptr) const;
    std::int32_t turnPerFrame(std::uint32_t id, std::int32_t frame) const;
    // The same share at a frame that need not be whole (a channel's time x
    // 60): the turning section's bounds are compared with the frame as it
    // stands, so a frame just past a bound is outside.
    std::int32_t turnPerFrameAt(std::uint32_t id, float frame) const;
    float contactWeight(std::uint32_t id, float time, std::int32_t overrideFrame) const;

    // The animation rate and frame time, fixed when the manager is made.
    float rate = 30.0f;
    float frameTime = 1.0f / 30.0f;

private:
    anmManager();
    ~anmManager();
    void enter(anmMotionArchive* a);

    std::vector<anmMotionArchive*> slots_;
    std::vector<anmMotion*> table_;
    std::vector<anmPartArchive*> partSlots_;
};

// Frame count of a motion (twice its stored frame count), 0 without key
// frames.
std::int32_t anmMotionFrames(const anmMotion* m);
