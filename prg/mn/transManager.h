#pragma once
// Screen transitions: 31 kinds, each a layout archive with a root node (and
// a capture node that shows the picture of a display scene), played in two
// rows. A transition comes in with animation 0, covers with animation 4 held
// and goes out with animation 1. Row 0 covers the whole screen and publishes
// the cover level each frame; row 1 draws inside display scene 513.
//
// Rows are created with mode 0, and nothing in the game sets another mode:
// mode 0 is the only one whose screen and layer rules are defined (kinds 0
// and 1 drawn in list 1, kind 1 behind the rest), every other mode puts the
// nodes into the row's own list.
#include <cstdint>

#include "prg/system/file/sysFileId.h"
#include "prg/system/task/sysActor.h"

class mnNode;
class mnDataHolder;
class mnLayerObject;

constexpr std::int32_t kTransKindCount = 31;
constexpr std::int32_t kTransRowCount = 2;

struct transTableRow {
    sysFileId file;
    std::uint16_t rootWide, root43, captureWide, capture43;  // 0xFFFF: no capture node
};
extern const transTableRow kTransTable[kTransKindCount];

// States of a kind and of a unit.
enum : std::int32_t {
    kTransNotLoaded = 0,
    kTransLoading = 1,
    kTransIdle = 2,
    kTransComingIn = 3,
    kTransCovering = 4,
    kTransGoingOut = 5,
    kTransNone = 6,
};

struct transData {
    const transTableRow* row = nullptr;
    mnDataHolder* holder = nullptr;
    std::int32_t number = 0;
    std::int32_t state = kTransNotLoaded;
};

struct transUnit {
    mnNode* root = nullptr;
    mnNode* capture = nullptr;
    std::int32_t state = kTransNotLoaded;
};

struct transDs {
    mnLayerObject* hook = nullptr;
    transUnit units[kTransKindCount];
    std::int32_t mode = 0;
    std::int32_t sceneId = -1;
    std::int32_t current = -1;
};

struct transManager {
    transDs rows[kTransRowCount];
    transData* kinds = nullptr;
    std::int32_t kindCount = 0;
    std::uint8_t enabled = 1;
    // The last cover level published from row 0.
    float coverLevel = 0.0f;
};

transManager* transManagerGet();
transManager* transManagerPeek();
void transManagerDestroy();
// Creates the kind records and units once (false when they exist).
bool transManagerInit();

bool transLoad(std::int32_t kind);
void transPoll();
void transUnload(std::int32_t kind);
// The file id of a requested kind whose archive will never load, else 0.
sysFileId transFailedFile(std::int32_t kind);

bool transIn(std::int32_t row, std::int32_t kind, float seconds);
bool transOut(std::int32_t row, std::int32_t kind, float seconds);
// Kind 0 on row 0, at once.
bool transIn();
bool transOut();
// The row's current kind goes out.
bool transOutCurrent(std::int32_t row, float seconds);
void transUpdate();

bool transIsLoaded(std::int32_t row, std::int32_t kind);
std::int32_t transState(std::int32_t row, std::int32_t kind);
std::int32_t transCurrentState(std::int32_t row);
float transProgress(std::int32_t row);
void transStopCurrent(std::int32_t row);
bool transAttachScene(std::int32_t row);
void transDetachScene(std::int32_t row);
void transEnable(bool flag);
// The kinds the manager holds (0 before the records exist).
std::int32_t transKindCount();

class transTask : public sysActor {
public:
    ~transTask() override;
    void update() override;
    bool handleMessage(sysActorMessage* message) override;

    std::uint32_t word = 0;
};
transTask* transTaskGet();
