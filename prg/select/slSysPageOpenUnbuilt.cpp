/*
 * Creators for three system menu pages that run KLV_UNBUILT and answer null, so the caller gets no
 * page.
 */
#include "prg/select/slSysPageOpen.h"
#include "zq/zqUnbuilt.h"

// The settings pages still to come.
mnWindow* slSysPortSelectPageCreate(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* slSysPortMenuPageCreate(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* slSysDataPageCreate(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}
