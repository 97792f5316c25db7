#pragma once
// Text textures of the two match teams' names and members, made once per
// pair of teams for the screens and overlays that show them.
//
// Member textures are made per side (32 members each), plus four labels:
// 0 the text 0xA0009, 1 the text 0x44000B, 2 the text 0xB003F, 3 " ". They
// are made again whenever either match team changes.
#include <cstddef>
#include <cstdint>
#include <string>

class mnTexHandle;
class mnAnime;

constexpr std::uint32_t kMnGameTexMembers = 32;
constexpr std::uint32_t kMnGameTexLabelIds[3] = {0x000A0009u, 0x0044000Bu, 0x000B003Fu};

struct mnGameTex {
    mnTexHandle* members[2][kMnGameTexMembers] = {};
    std::uint16_t teamIds[2] = {0xFFFF, 0xFFFF};
    mnTexHandle* labels[4] = {};

    // Index 32, 33, 34: labels 0, 1, 2 whatever the side; a side above 1 or
    // an index above 34: label 3 (" "); else member `index` of `side`.
    mnTexHandle* texture(std::uint32_t side, std::uint32_t index) const;
};

// The single object, made on first use; rebuilt when the match teams differ
// from the ones it was made for.
mnGameTex* mnGameTexGet();
// As mnGameTexGet without making it (null when it does not exist).
mnGameTex* mnGameTexRefresh();
mnGameTex* mnGameTexPeek();
// Gives back every texture and forgets the single object; Destroy also
// frees it.
void mnGameTexRelease();
void mnGameTexDestroy();

// The 16-bit team id of match side 0 or 1 (0xFFFF without a match set-up).
std::uint16_t mnGameTexTeamId(int side);
// The text a member's texture shows: the unknown-name text when the
// record says so, its name when it has one, else "name[HOME:07]" (AWAY for
// side 1) with the member number.
std::string mnGameTexMemberName(int side, std::uint32_t member);
// A text texture: 512 x 32, or 256 x 32 when the text measures at most 256
// pixels. Null when no font can draw it.
mnTexHandle* mnMakeTextTexture(const char* text);
// The width of a team-name texture for a text `textWidth` pixels wide: the
// smallest power of two of at least 4 not below it (2 up to 2 pixels).
std::uint32_t mnGameTexTeamNameWidth(float textWidth);

// Renders each match team's name into a texture (side 0, then side 1).
void mnGameTexTeamNames();

// Sprite helpers: the texture and its width (at least 164); the x offset
// that centres a narrower texture in the 164-pixel box.
void showNameTexture(mnAnime* sprite, mnTexHandle* texture);
void centreNameTexture(mnAnime* sprite, mnTexHandle* texture, float scale);
