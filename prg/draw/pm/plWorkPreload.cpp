// Warming the appearance caches without a model: menus and cut-scenes hold
// a look, a kit or a whole player through preload slots, test whether it
// has loaded and let it go by key.
#include "prg/draw/pm/plWork.h"

// Each slot is found by a key worked out from the record, so a holder must pass the same
// appearance values to releaseLook later; changed values give other keys, and the slots first
// requested stay held.
void preloadLook(const plData& r)
{
    plDataBodyTexOps::preload(plBodyTextureFile(r));
    plDataHigeOps::preload(plHigeKeyOf(r));
    plDataFacePreload(r);
    plDataOverlayOps::preload(plOverlayKeyOf(r));
    plDataKitOps::preload(plKitKeyOf(r));
}

void releaseLook(const plData& r)
{
    plDataBodyTexOps::releaseByKey(plBodyTextureFile(r));
    plDataHigeOps::releaseByKey(plHigeKeyOf(r));
    plDataFaceReleaseByKey(r);
    plDataOverlayOps::releaseByKey(plOverlayKeyOf(r));
    plDataKitReleaseByRecord(r);
}

// The tests run left to right and stop at the first slot that is not in, so one missing piece
// makes the whole look count as not loaded.
bool isLookLoaded(const plData& r)
{
    return plDataBodyTexOps::isLoadedByKey(plBodyTextureFile(r)) && plDataHigeOps::isLoadedByKey(plHigeKeyOf(r)) &&
           plDataFaceIsLoadedByKey(r) && plDataOverlayOps::isLoadedByKey(plOverlayKeyOf(r)) &&
           plDataKitOps::isLoadedByKey(plKitKeyOf(r));
}

void preloadKit(const plUniRecord& record)
{
    plDataBodyOps::preload(record.bodyModel);
    // The uniform slot is requested with a plUniCopy of the record, while the release and the test
    // pass the caller's record itself.
    plUniRecord key;
    plUniCopy(&key, record);
    plDataUniOps::preload(key);
}

void releaseKit(const plUniRecord& record)
{
    plDataBodyOps::releaseByKey(record.bodyModel);
    plDataUniOps::releaseByKey(record);
}

bool isKitLoaded(const plUniRecord& record)
{
    return plDataBodyOps::isLoadedByKey(record.bodyModel) && plDataUniOps::isLoadedByKey(record);
}

namespace {

// The three-value overloads rebuild the record on every call, so preload, test and release meet at
// the same slots only while uniformBuild gives the same record for the same three values.
plUniRecord built(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice)
{
    plUniform u;
    uniformBuild(&u, keeper, teamId, kitChoice);
    return u.record;
}

// The colour texture a model with this appearance asks for (no custom
// colour is set outside a model).
plColourKey colourKey(const plData& r) { return plColourKeyOf(r, 0); }

}  // namespace

void preloadKit(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice)
{
    preloadKit(built(keeper, teamId, kitChoice));
}

void releaseKit(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice)
{
    releaseKit(built(keeper, teamId, kitChoice));
}

bool isKitLoaded(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice)
{
    return isKitLoaded(built(keeper, teamId, kitChoice));
}

// The uniform only feeds the number and name keys here. Its body and uniform slots are not
// requested, so a caller who needs them loaded also calls preloadKit.
void preloadPlayer(const plData& r, const plUniRecord& uniform, std::uint8_t number, const char* name,
                   std::int32_t nameValue)
{
    plDataNumPreload(plNumKeyOf(uniform, number));
    plDataNamePreload(plNameKeyOf(uniform, name, nameValue));
    plDataColourTexOps::preload(colourKey(r));
    // From here on the requests are those of preloadLook written out, and releasePlayer returns
    // them through releaseLook: a slot added to one list must be added to the other.
    plDataHigeOps::preload(plHigeKeyOf(r));
    plDataBodyTexOps::preload(plBodyTextureFile(r));
    plDataFacePreload(r);
    plDataOverlayOps::preload(plOverlayKeyOf(r));
    plDataKitOps::preload(plKitKeyOf(r));
}

// The name comes before the uniform here, unlike in preloadPlayer and releasePlayer. A true result
// says nothing about the kit, which isKitLoaded tests.
bool isPlayerLoaded(const plData& r, const char* name, const plUniRecord& uniform, std::uint8_t number,
                    std::int32_t nameValue)
{
    return isLookLoaded(r) && plDataColourTexOps::isLoadedByKey(colourKey(r)) &&
           plDataNumIsLoadedByKey(plNumKeyOf(uniform, number)) &&
           plDataNameIsLoadedByKey(plNameKeyOf(uniform, name, nameValue));
}

void releasePlayer(const plData& r, const plUniRecord& uniform, std::uint8_t number, const char* name,
                   std::int32_t nameValue)
{
    plDataColourTexOps::releaseByKey(colourKey(r));
    plDataNumReleaseByKey(plNumKeyOf(uniform, number));
    plDataNameReleaseByKey(plNameKeyOf(uniform, name, nameValue));
    releaseLook(r);
}
