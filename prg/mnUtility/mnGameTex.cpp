// The match's name textures: one per squad member of each side, four
// labels and the two team names.
#include "prg/mnUtility/mnGameTex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "zq/gpuTex.h"

namespace {

mnGameTex* gTex = nullptr;

// The name text of a player entry: record bytes 4..49 (personal bytes 64..).
constexpr int kNameAt = kDatmanPersData;
constexpr int kNameBytes = 46;
// A team record's name text: bytes 0..69.
constexpr int kTeamNameBytes = 70;

// Takes the pointer by reference so that the owner's handle becomes null and a repeated release
// does nothing.
void releaseOne(mnTexHandle*& h)
{
    if (h != nullptr)
        mnTexRelease(h);
    h = nullptr;
}

void releaseAll(mnGameTex* t)
{
    for (auto& side : t->members)
        for (mnTexHandle*& h : side)
            releaseOne(h);
    for (mnTexHandle*& h : t->labels)
        releaseOne(h);
}

void rebuild(mnGameTex* t)
{
    // The old handles are released before their slots are overwritten, otherwise they would be
    // lost. Both sides are made anew even if only one team changed, and the ids stored here are
    // what teamsChanged compares against.
    releaseAll(t);
    for (int side = 0; side < 2; ++side) {
        t->teamIds[side] = mnGameTexTeamId(side);
        for (std::uint32_t i = 0; i < kMnGameTexMembers; ++i)
            t->members[side][i] = mnMakeTextTexture(mnGameTexMemberName(side, i).c_str());
    }
    for (int i = 0; i < 3; ++i)
        t->labels[i] = mnMakeTextTexture(mnStrGet(kMnGameTexLabelIds[i]));
    // The blank texture that texture() returns for a side or index out of range.
    t->labels[3] = mnMakeTextTexture(" ");
}

// Only the team ids are compared; other changes to the squads do not trigger a rebuild.
bool teamsChanged(const mnGameTex* t) { return t->teamIds[0] != mnGameTexTeamId(0) || t->teamIds[1] != mnGameTexTeamId(1); }

float textureWidth(const mnTexHandle* h) { return (h != nullptr && h->texture != nullptr) ? float(h->texture->width) : 0.0f; }

}  // namespace

mnTexHandle* mnGameTex::texture(std::uint32_t side, std::uint32_t index) const
{
    // Indexes 32 to 34 are labels shared by both sides, so they are handled before side is tested:
    // 33 gives labels[1] whatever the side.
    if (index >= 32 && index <= 34)
        return labels[index - 32];
    if (side > 1 || index > 34)
        return labels[3];
    return members[side][index];
}

mnGameTex* mnGameTexGet()
{
    if (gTex == nullptr) {
        gTex = new (std::nothrow) mnGameTex();
        if (gTex == nullptr)
            return nullptr;
    }
    // A new object passes through the same refresh as an existing one, so the textures are made
    // where the team ids differ.
    return mnGameTexRefresh();
}

mnGameTex* mnGameTexRefresh()
{
    if (gTex != nullptr && teamsChanged(gTex))
        rebuild(gTex);
    return gTex;
}

mnGameTex* mnGameTexPeek() { return gTex; }

void mnGameTexRelease()
{
    if (gTex != nullptr)
        releaseAll(gTex);
    gTex = nullptr;
}

void mnGameTexDestroy()
{
    // The pointer is kept because mnGameTexRelease sets gTex to null. Deleting null does nothing,
    // so a second call is harmless.
    mnGameTex* t = gTex;
    mnGameTexRelease();
    delete t;
}

std::uint16_t mnGameTexTeamId(int side)
{
    const int id = datmanSideGivenTeamId(side);
    // 0xFFFF marks a side without a team; a negative id never reaches the callers.
    return id < 0 ? 0xFFFF : std::uint16_t(id);
}

std::string mnGameTexMemberName(int side, std::uint32_t member)
{
    const datmanSideRecord* r = datmanSideRecordOf(side);
    if (r != nullptr && member < std::uint32_t(kDatmanRosterSlots)) {
        const std::uint8_t* p = r->players[member].personal;
        // An empty roster slot shows the text of the second label instead of a name.
        if (p[kDatmanPersEmpty] != 0)
            return mnStrGet(kMnGameTexLabelIds[1]);
        const char* name = reinterpret_cast<const char*>(p + kNameAt);
        // A name can fill its whole field without a terminator, so the length is bounded. An empty
        // one falls through to the placeholder below.
        const std::size_t n = strnlen(name, kNameBytes);
        if (n > 0)
            return std::string(name, n);
    }
    char buf[32];
    // Member 7 of side 1 becomes "name[AWAY:07]". The remainder keeps the number to two digits.
    std::snprintf(buf, sizeof buf, "name[%s:%02u]", side == 0 ? "HOME" : "AWAY", unsigned(member % 100));
    return buf;
}

mnTexHandle* mnMakeTextTexture(const char* text)
{
    if (text == nullptr)
        return nullptr;
    mnFontStrImage s;
    const float box[2] = {512.0f, 32.0f};
    s.setup(1.0f, text, box);
    // Two widths are used: text 256 wide still gets 256, text 300 wide gets 512.
    const float w = s.widest <= 256.0f ? 256.0f : 512.0f;
    return mnFontSetupAndMake(&s, text, w, 32.0f);
}

std::uint32_t mnGameTexTeamNameWidth(float textWidth)
{
    // Written as a negation so that a NaN width also ends here with 2.
    if (!(textWidth > 2.0f))
        return 2;
    std::uint32_t w = 4;
    // Doubles from 4 until the text fits: 100 gives 128. It stops at 32768 however wide the text
    // is.
    while (float(w) < textWidth && w < (1u << 15))
        w <<= 1;
    return w;
}

void mnGameTexTeamNames()
{
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t* rec = datmanTeamRecordAt(mnGameTexTeamId(side));
        if (rec == nullptr)
            return;
        const std::string name(reinterpret_cast<const char*>(rec), strnlen(reinterpret_cast<const char*>(rec), kTeamNameBytes));
        if (name.empty())
            return;
        mnFontStrMeasure m;
        const float open[2] = {4096.0f, 32.0f};
        m.setup(1.0f, name.c_str(), open);
        mnFontStrImage s;
        if (mnTexHandle* h = mnFontSetupAndMake(&s, name.c_str(), float(mnGameTexTeamNameWidth(m.widest)), 32.0f))
            mnTexRelease(h);
    }
}

void showNameTexture(mnAnime* sprite, mnTexHandle* texture)
{
    if (sprite == nullptr)
        return;
    sprite->setTextureOverride(texture != nullptr ? texture->texture : nullptr);
    // Narrow or missing textures still get a width of 164, while one 256 wide keeps its 256.
    sprite->placement.width = std::max(164.0f, textureWidth(texture));
    // placement was written directly, so the change is flagged here by hand.
    sprite->dirty |= 1;
}

void centreNameTexture(mnAnime* sprite, mnTexHandle* texture, float scale)
{
    if (sprite == nullptr)
        return;
    const float w = textureWidth(texture);
    // Half the free space as a fraction of 164, times scale: width 100 at scale 1 gives 32 / 164,
    // about 0.195. A null texture counts as width 0 and gives half of scale; from 164 upwards
    // there is no shift.
    const float x = w < 164.0f ? (164.0f - w) / 2.0f * scale / 164.0f : 0.0f;
    // Only the first offset changes; the other three are passed back as they were.
    sprite->setOffset(x, sprite->offset[1], sprite->offset[2], sprite->offset[3]);
}
