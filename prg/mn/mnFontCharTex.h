#pragma once
// Font character textures: one small texture per character (and, for edged
// text, per colour pair), made from the font's glyph bitmap and shared by
// every text that shows it. Plain characters of the main font stay in a
// cache list after their last user, their textures kept for the most
// acquired ones up to the capacity.
#include <cstdint>
#include <list>
#include <vector>

class gpuTex;

// Edge styles: 0 none, 1 drop shadow, 2 outline.
constexpr std::int32_t kMnEdgeStyles = 3;
constexpr std::uint16_t kMnCharTexId = 22000;

struct mnFontCharTex {
    gpuTex* texture = nullptr;  // null once dropped (or for a code no font has)
    std::int32_t font = 0;
    std::int32_t style = 0;
    std::uint32_t code = 0;
    std::uint8_t textColour[4] = {0, 0, 0, 0};
    std::uint8_t edgeColour[4] = {0, 0, 0, 0};
    std::uint32_t refs = 0;
    std::uint32_t acquisitions = 0;
    std::uint8_t flags = 0;  // bit 0: kept
    bool inBucket = false;
};

struct mnFontCharTexManager {
    std::vector<mnFontCharTex*> cache;
    std::list<mnFontCharTex*> buckets[2 * kMnEdgeStyles];
    std::int32_t fontCount = 2;
    std::uint32_t capacity = 0;
    std::int32_t mainFont = 0;
    std::uint8_t changed = 0;
    std::uint8_t enabled = 0;
};

mnFontCharTexManager* mnFontCharTexManagerGet();
mnFontCharTexManager* mnFontCharTexManagerPeek();
void mnFontCharTexManagerDestroy();
// The menu system's names for creation and destruction.
void mnFontCharTexManagerCreate();
void mnFontCharTexManagerDelete();
// Capacity of the kept cache and the enabled flag.
void mnFontCharTexSetup(std::int32_t keepLimit, bool enabled);

// Finds or makes the entry and takes a reference; null for a font slot
// outside 0..1. A style outside 0..2 (from layout data) is drawn plain.
mnFontCharTex* mnFontCharTexGet(std::int32_t font, std::int32_t style, std::uint32_t code,
                                const std::uint8_t text[4], const std::uint8_t edge[4]);
void mnFontCharTexRelease(mnFontCharTex* entry);
// Queues the texture's upload unless its job is queued, running or done.
void mnFontCharTexUpload(mnFontCharTex* entry);
// The per-frame pass over the cache list (only after a change).
void mnFontCharTexFlush();
// The trim after drawing: the same pass.
void mnFontCharTexTrim();

// The texture of a glyph (exposed for tests): w x h indices and the font's
// palette; null for an empty glyph.
gpuTex* mnFontCharTexMake(std::int32_t font, std::int32_t style, std::uint32_t code, const std::uint8_t text[4],
                          const std::uint8_t edge[4]);
