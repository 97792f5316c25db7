#pragma once
// The music title bar (layout "cmn_bgmbar", node 4): shows the title and
// genre of a menu music track when the playlist starts it. A staying bar
// remains until its animation 5 has ended; otherwise it stays until any
// input hides it. The bar plays animation 7 or 6 to appear (7 for the
// screens whose menu pad owner word asks for it), 3 to go.
#include <cstdint>

#include "prg/mn/mnRoot.h"

class mnNode;
class mnBgmName;

class mnBgmNameHook : public mnFrameHook {
public:
    explicit mnBgmNameHook(mnBgmName* b) : owner(b) {}
    void tick() override;
    mnBgmName* owner;
};

struct mnBgmTrack {
    std::uint32_t requestId;  // the music stream's key
    const char* title;
    const char* genre;
};
constexpr std::int32_t kMnBgmTracks = 59;
// The track table (kMnBgmTracks rows).
const mnBgmTrack* mnBgmTable();

class mnBgmName {
public:
    mnBgmName() = default;
    ~mnBgmName();
    mnBgmName(const mnBgmName&) = delete;
    mnBgmName& operator=(const mnBgmName&) = delete;

    // Once a frame: lets go of a bar that has finished.
    void tick();

    mnBgmNameHook hook{this};
    mnNode* bar = nullptr;
    std::uint8_t enabled = 1;
    std::uint8_t stay = 0;
    std::uint8_t hiding = 0;
};

// Made on first use; registers the playlist's track hook.
mnBgmName* mnBgmNameGet();
mnBgmName* mnBgmNamePeek();
void mnBgmNameDestroy(mnBgmName* bar);
void mnBgmNameShowTrack(mnBgmName* bar, std::uint32_t requestId, bool stay);
void mnBgmNameShow(mnBgmName* bar, const char* title, const char* genre, bool stay);
void mnBgmNameHide();
// The playlist's hook: shows the track that starts, staying.
void mnBgmNameOnTrack(std::uint32_t requestId);
const char* mnBgmTitle(std::uint32_t requestId);
const char* mnBgmGenre(std::uint32_t requestId);

// Of the menu pad (later work): its second owner word (-1 none) and the
// hook it runs on the next input.
std::int32_t mnPadOwnerWord2();
using mnPadInputHook = void (*)();
void mnPadSetNextInputHook(mnPadInputHook hook);
