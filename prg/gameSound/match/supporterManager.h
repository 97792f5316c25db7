#pragma once
// The crowd sound manager: decides the stadium's crowd type, loads the
// crowd's cue banks, starts the crowd scripts, runs the team chant loader
// and, during the ending ceremony, the crowd's ceremony songs and fireworks.
#include <cstdint>
#include <memory>

#include "prg/gameSound/match/sndCrowdHelpers.h"
#include "prg/system/task/sysActor.h"

class sysFileRequest;
struct gameEventNotify;

// The crowd type of two crowd percentages: truncate((0.3 x second / 100 +
// 0.7 x first / 100) x 4) in single precision, at most 3.
std::int32_t supporterCrowdTypeOf(std::uint32_t first, std::uint32_t second);
// The current manager's crowd type (3 without a manager).
std::int32_t supporterCrowdType();

// The chant file (archive file 8045): a relocatable block whose first entry
// is the chant table, rows of {u32 base file key, u32 variant count} by
// chant number.
class sndChantData {
public:
    sndChantData();
    ~sndChantData();
    bool start();
    // 1 loading, 2 loaded (also when the load failed: the table is then
    // empty).
    std::uint8_t state();
    // Row n of the table; false past its rows.
    bool row(std::uint32_t n, std::uint32_t* key, std::uint32_t* count) const;
    std::uint32_t rows() const { return rowCount; }
    // Takes a block as if loaded (the block is copied).
    void take(const std::uint8_t* block, std::size_t size);
    bool requestDone();

private:
    sysFileRequest* request = nullptr;
    std::uint8_t stateByte = 1;
    std::unique_ptr<std::uint8_t[]> block;
    std::size_t blockSize = 0;
    const std::uint8_t* table = nullptr;
    std::uint32_t rowCount = 0;
};

// The chant number of small crowds.
constexpr std::uint32_t kSndSmallCrowdChant = 16;

// The team chant loader: once the chant file is in, one song player per
// side from the chant table's row of the side's chant number (16 for crowd
// types 0 and 1). The file is untrusted: a number past the table's rows, or
// a damaged file, gives a player without songs.
class sndChantLoader {
public:
    explicit sndChantLoader(std::int32_t crowdType);
    ~sndChantLoader();
    void update();
    bool canEnd();
    // Chant start and stop for both sides.
    void chantStart();
    void chantStop();
    // Holds both players (the pause) or releases them.
    void hold(bool on);

    std::int32_t crowdType = 0;
    std::uint8_t runState = 1;  // 1 wait for the data, 2 create, 3 running
    std::unique_ptr<sndChantData> data;
    sndSongPlayer players[2];
    bool made = false;
    std::int32_t lastKey[2] = {-1, -1};
    // The chant numbers the players were made with (tests read them).
    std::uint32_t chantNumber[2] = {0, 0};
};

// The ceremony songs: 11 song ids, the programme list, state and stopped.
struct supporterSongEntry {
    std::uint8_t start, end, stop, slot;
};
struct supporterSongRecord {
    std::uint32_t songs[11] = {};
    const supporterSongEntry* list = nullptr;
    std::int32_t count = 0;
    bool playing[10] = {};
    std::uint8_t state = 0;  // 0 choose, 1 running, 255 none
    std::uint8_t stopped = 0;
};

class supporterManager : public sysActor {
public:
    explicit supporterManager(std::int32_t mode);
    ~supporterManager() override;
    void update() override;
    bool handleMessage(sysActorMessage* message) override;
    bool canEnd() override;
    bool ready() const { return runState > 3; }

    // The ceremony song step and its stop.
    void songStep();
    void songStop();
    void chantEvent(const gameEventNotify& n);
    static const supporterSongEntry* songList(std::uint32_t programme, std::int32_t* count);

    std::int32_t mode = 0;
    std::uint8_t runState = 1;
    std::int32_t crowdType = 0;
    std::unique_ptr<sndChantLoader> chants;
    supporterSongRecord songs;
};

supporterManager* supporterManagerCurrent();
sysActor* supporterManagerCreate(sysActor* owner, std::int32_t mode);
