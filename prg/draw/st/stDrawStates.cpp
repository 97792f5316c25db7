#include "prg/draw/st/stDrawStates.h"

#include "zq/zqGpuRenderState.h"

void stDrawStatesRestore()
{
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendOff();
    zqGpuMarkRenderStatesChanged();
}
