#include "prg/select/slSysPageOpen.h"
#include "zq/zqUnbuilt.h"

// -- the 2D, sound, other, colour and language pages --

mnWindow* slSys2dPageCreate(std::int32_t, std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* slSysSoundPageCreate(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* slSysOtherPageCreate(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* slSysColorPageCreate(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnWindow* slSysLanguagePageCreate(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}
