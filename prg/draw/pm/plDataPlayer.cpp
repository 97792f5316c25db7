/*
 * Makes the keys that decide which players share a face, name or number texture. plDataAcquire
 * binds a slot to the first cached resource whose key matches and creates one otherwise, so a
 * setting left out of a key cannot keep two looks apart.
 */
#include "prg/draw/pm/plDataPlayer.h"

#include "prg/draw/pm/plDataKinds.h"

// ------------------------------------------------------------------------------ face

plDataCache& plDataFaceRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataFace::computeKey()
{
    // Without an appearance the key comes from a default record, so such slots share one face.
    if (const plData* d = plWorkAppearance(owner))
        key = plFaceKeyOf(*d);
    else
        key = plFaceKeyOf(plData{});
}

plDataRes* plDataFace::createResource()
{
    auto* r = new plDataFaceRes();
    // plDataAcquire caches the resource without setting its key; later lookups match against this
    // copy.
    r->key = key;
    return r;
}

// ---------------------------------------------------------------------- name, number

plTextStyle plTextStyleOf(const plUniRecord& r)
{
    plTextStyle s;
    s.fontNumber = r.fontNumber;
    s.numberFontKind = r.numberFontKind;
    s.nameFontKind = r.nameFontKind;
    for (std::size_t i = 0; i < s.textColour.size(); ++i)
        s.textColour[i] = std::uint16_t(r.textColour[i]);
    return s;
}

plNameKey plNameKeyOf(const plUniRecord& r, const char* name, std::int32_t value)
{
    plNameKey k;
    k.style = plTextStyleOf(r);
    k.layout = r.nameLayout;
    // Any nonzero value becomes 1, so 1 and 2 give equal keys.
    k.shown = r.nameShown != 0 ? 1 : 0;
    k.spacing = value;
    k.text = name != nullptr ? plStrCutText(name) : std::string();
    return k;
}

plNumKey plNumKeyOf(const plUniRecord& r, std::uint8_t number)
{
    plNumKey k;
    k.style = plTextStyleOf(r);
    // The number font's third image comes from this choice: kits that differ
    // in it must not share their number textures.
    k.regionChoice1 = r.regionChoice[1];
    k.number = number;
    return k;
}
