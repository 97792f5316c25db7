#include "prg/mn/mnDispObj.h"

#include "zq/zqUnbuilt.h"

dispObj::dispObj() = default;
dispObj::~dispObj() = default;

void dispObj::update() { KLV_UNBUILT(); }

bool dispObj::handleMessage(sysActorMessage* message) { return sysActor::handleMessage(message); }

dispObj* dispObjCreate()
{
    KLV_UNBUILT();
    return nullptr;
}

void dispObjLoadModel(dispObj*, std::uint32_t) { KLV_UNBUILT(); }
void dispObjSetPlay(dispObj*, std::int32_t) { KLV_UNBUILT(); }

std::int32_t dispObjResourceState(const dispObj*)
{
    KLV_UNBUILT();
    return 0;
}

bool dispObjIsLoaded(const dispObj*)
{
    KLV_UNBUILT();
    return false;
}

bool dispObjFailed(const dispObj*)
{
    KLV_UNBUILT();
    return false;
}

void dispObjSetParam(dispObj*, std::uint32_t, float) { KLV_UNBUILT(); }
void dispObjCameraJump(dispObj*) { KLV_UNBUILT(); }

bool dispObjReplaceTexture(dispObj*, const char*, zqGpuTexture*)
{
    KLV_UNBUILT();
    return false;
}
