/*
 * Gives the settings pages pointers into the current option record, turns their choices into
 * stored bytes and back, and repairs option blocks after a load. The accessors keep no state: they
 * ask the game database for the block again at each call and answer null when it has none. Once
 * slSysOptionInstallLoadHook has run, the storage's hook leads to slSysOptionAfterLoad, which
 * repairs first and applies second, because the apply routines read the same current block and
 * slSysApplyColor relies on its offsets being in range.
 */
#include "prg/mn/slSysOption.h"

#include <bit>
#include <cstring>
#include <initializer_list>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/storage/sysOptionBlock.h"

// Ties the page offsets to the database's own layout, so that a change there stops the build
// instead of shifting pointers. Here 8 + 16368 = 16376.
static_assert(kSlRecBlock + kDatmanOptionBlockSize == kSlRecMatchSettings);
static_assert(kSlRecMatchSettings + kDatmanCondPadBlocks == kSlRecLiveKeyRecords);
static_assert(kSlRecMatchSettings + kDatmanCondPadWords == kSlRecLiveCursorWords);
static_assert(kSlRecMatchSettings + kDatmanCondPadSide == kSlRecSideRecord);
static_assert(kSlRecMatchSettings + kDatmanCondStadium == kSlRecStadium);
static_assert(kSlOptKeyRecords == kDatmanOptPadBlocks && kSlOptCursorWords == kDatmanOptPadWords);

std::uint8_t* slOptionBlock() { return datmanOptionBlock(); }

std::uint8_t* slOptionMatchSettings() { return datmanConditionBlock(); }

std::uint8_t* slOptionLive(int offset)
{
    std::uint8_t* settings = datmanConditionBlock();
    if (settings == nullptr || offset < kSlRecMatchSettings ||
        offset >= kSlRecMatchSettings + kDatmanConditionSize)
        return nullptr;
    // Rebases a record offset onto the match settings: 16422 becomes settings + 46.
    return settings + (offset - kSlRecMatchSettings);
}

std::uint8_t* slOptionLiveKeyRecordEdit(std::int32_t port)
{
    if (port < 0 || port >= kSlPorts)
        return nullptr;
    return slOptionLive(kSlRecLiveKeyRecords + kSlKeyRecordSize * port);
}

const std::uint8_t* slOptionLiveKeyRecord(std::int32_t port) { return slOptionLiveKeyRecordEdit(port); }

std::uint8_t* slOptionLiveCursorWord(std::int32_t port)
{
    if (port < 0 || port >= kSlPorts)
        return nullptr;
    return slOptionLive(kSlRecLiveCursorWords + 4 * port);
}

// ---- encodings ----------------------------------------------------------------

std::uint8_t slOptionSoundSwitchStored(std::int32_t choice) { return choice == 0 ? 1 : 0; }

std::uint8_t slOptionSoundChoiceBStored(std::int32_t choice)
{
    static constexpr std::uint8_t kTable[3] = {2, 1, 0};
    // An unknown choice is stored as 2, the byte of choice 0; the next encoding falls back to 0
    // instead.
    return choice >= 0 && choice < 3 ? kTable[choice] : kTable[0];
}

std::uint8_t slOptionSoundChoiceCStored(std::int32_t choice)
{
    static constexpr std::uint8_t kTable[3] = {0, 2, 1};
    return choice >= 0 && choice < 3 ? kTable[choice] : kTable[0];
}

std::uint8_t slOptionOther1Map(std::uint8_t value)
{
    // The table swaps 0 and 1 and keeps 2, so mapping twice gives the value back. That is why one
    // function serves both directions.
    static constexpr std::uint8_t kTable[3] = {1, 0, 2};
    // Out of range: the default (stored 2, which is choice 2).
    return value < 3 ? kTable[value] : 2;
}

std::uint8_t slOptionOther2Map(std::uint8_t value)
{
    static constexpr std::uint8_t kTable[2] = {1, 0};
    return value < 2 ? kTable[value] : 1;
}

// ---- the check on load ---------------------------------------------------------

bool slOptionKeyRecordValid(const std::uint8_t* r)
{
    if (r == nullptr)
        return false;
    if (r[0] > 1 || r[1] > 4 || r[2] > 1 || r[3] > 1 || r[4] > 1)
        return false;
    // Set A is bytes 15..22 and set B bytes 23..30, position by position.
    const std::uint8_t* a = r + 15;
    const std::uint8_t* b = r + 23;
    std::uint32_t seenA = 0, seenB = 0;
    for (int p = 0; p < 8; ++p) {
        // The range is tested before the shift, which keeps the bit number at 15 or less. Eight
        // positions without a repeat among eight codes mean that none is missing.
        if (a[p] < 8 || a[p] > 15 || (seenA & (1u << a[p])) != 0)
            return false;
        seenA |= 1u << a[p];
        // For example, 9 in set A needs 9 at the same position in set B, while 12 in set A needs
        // one of 16..19 there.
        const bool shared = b[p] >= 8 && b[p] <= 11;
        if (!(shared || (b[p] >= 16 && b[p] <= 19)) || (seenB & (1u << b[p])) != 0)
            return false;
        seenB |= 1u << b[p];
        // A shared button holds the same position in both sets.
        if ((a[p] <= 11 || shared) && a[p] != b[p])
            return false;
    }
    return true;
}

namespace {

// Answers true when the byte was changed, so that callers can gather the repairs of a group into
// one bit.
bool fixByte(std::uint8_t* p, std::uint8_t max, std::uint8_t fallback)
{
    if (*p <= max)
        return false;
    *p = fallback;
    return true;
}

}  // namespace

std::uint32_t slOptionBlockCheck(std::uint8_t* b)
{
    if (b == nullptr)
        return 0;
    std::uint32_t repaired = 0;
    bool sound = fixByte(b + kSlOptSoundSwitch, 1, 0);
    // With |= the call runs even after an earlier repair; a short-circuiting || would leave later
    // bytes unchecked.
    sound |= fixByte(b + kSlOptSoundChoiceB, 2, 2);
    sound |= fixByte(b + kSlOptSoundChoiceC, 2, 0);
    // Relies on the three levels lying side by side at 0x36..0x38. A bad level becomes 15, the top
    // of the range.
    for (int level = kSlOptVoiceLevel; level <= kSlOptEffectsLevel; ++level)
        sound |= fixByte(b + level, 15, 15);
    if (sound)
        repaired |= kSlRepairSound;
    bool other = fixByte(b + kSlOptOther1, 2, 2);
    other |= fixByte(b + kSlOptOther2, 1, 0);
    if (other)
        repaired |= kSlRepairOther;
    for (int i = 0; i < 4; ++i) {
        // The byte must be read as signed: 0xFA is -6 and stays, 0xF9 is -7 and becomes 0.
        const auto offset = static_cast<std::int8_t>(b[kSlOptColour + i]);
        if (offset < -6 || offset > 6) {
            b[kSlOptColour + i] = 0;
            repaired |= kSlRepairColour;
        }
    }
    for (int at : {kSlOptScaleNormal, kSlOptScaleWide}) {
        const float scale = std::bit_cast<float>(datmanLe32(b + at));
        // Written as "not inside" so that a NaN is caught too.
        if (!(scale >= 0.8f && scale <= 1.0f)) {
            datmanPut32(b + at, std::bit_cast<std::uint32_t>(1.0f));
            repaired |= kSlRepairScale;
        }
    }
    for (int port = 0; port < kSlPorts; ++port) {
        // The four records fill 0x4C..0xDB, directly before the cursor words at 0xDC.
        std::uint8_t* record = b + kSlOptKeyRecords + kSlKeyRecordSize * port;
        if (!slOptionKeyRecordValid(record)) {
            datmanPadBlockReset(record);
            repaired |= kSlRepairKeyRecord;
        }
        std::uint8_t* word = b + kSlOptCursorWords + 4 * port;
        // Bytes 0, 1 and 3 have their own limits and defaults; byte 2 passes through unchanged.
        bool cursor = fixByte(word + 0, 10, 3);
        cursor |= fixByte(word + 1, 3, 0);
        cursor |= fixByte(word + 3, 1, 0);
        if (cursor)
            repaired |= kSlRepairCursor;
    }
    return repaired;
}

namespace {

void afterLoadHook(const std::uint8_t*, std::size_t) { slSysOptionAfterLoad(); }

}  // namespace

void slSysOptionAfterLoad()
{
    // The saved copy is a separate block and gets its own check. A missing current block is
    // harmless here, since the check and the apply routines return on null.
    slOptionBlockCheck(datmanOptionBlock());
    if (datmanSavedOptionRecord* saved = datmanOptionSaved())
        slOptionBlockCheck(saved->block);
    slSysApplySound();
    slSysApplyScreen();
    slSysApplyColor();
}

void slSysOptionInstallLoadHook()
{
    // Starts from the installed set and changes one entry, so hooks set by others survive.
    sysOptionBlockHooks hooks = sysOptionBlockGetHooks();
    hooks.pagesApply = &afterLoadHook;
    sysOptionBlockSetHooks(hooks);
}

// ---- the settings screen's packages --------------------------------------------------

void slSysPageResources(slSysPageResourceList* out)
{
    // Static because the caller's list keeps pointers to these arrays after the return. Later
    // calls write the same ids again.
    static std::uint32_t textures[2];
    static std::uint32_t layouts[2];
    if (out == nullptr)
        return;
    // The counts double as write positions below, so a reused list must start again from 0.
    out->textureCount = out->layoutCount = out->textCount = 0;
    textures[out->textureCount++] = sysFileIdMenuSysCursorTextures;
    layouts[out->layoutCount++] = sysFileIdMenuSysCursorLayouts;
    textures[out->textureCount++] = sysFileIdMenuSysKeyConTextures;
    layouts[out->layoutCount++] = sysFileIdMenuSysKeyConLayouts;
    out->textures = textures;
    out->layouts = layouts;
    out->texts = nullptr;
}
