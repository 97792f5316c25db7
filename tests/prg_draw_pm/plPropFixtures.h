#pragma once
// Pieces shared by the animated-prop tests, headless and on a GL context:
// the resource pump wait, and a ball model with a second bone 1 m above the
// first whose lift animation lifts it from 1 m to 3 m over a second.
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "prg/draw/pm/plDataRes.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvMotionWriter.h"
#include "zq/gpuTex.h"

namespace pltest {

// Pumps resources and texture jobs until done() holds; false after
// `seconds`.
template <class Done>
bool pumpUntil(Done done, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plDataPump();
        gpuTexJobPump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The default ball with bone 1 standing 1 m above bone 0; with `meshOnTop`
// the meshes hang from bone 1, so the ball follows it.
inline std::vector<std::uint8_t> twoBoneBallModel(bool meshOnTop)
{
    klvtools::ModelDesc d = klvtools::defaultBallModel();
    d.bones.resize(1);
    klvtools::ModelBone top;
    top.parent = 0;
    top.local[13] = 1.0f;
    top.inverseBind[13] = -1.0f;
    d.bones.push_back(top);
    if (meshOnTop)
        for (klvtools::ModelMesh& m : d.meshes)
            m.bones = {1};
    return klvtools::writeModel(d);
}

// Bone `bone` from 1 m at frame 0 to 3 m at frame 30.
inline std::vector<std::uint8_t> liftAnimation(std::uint8_t bone)
{
    klvtools::KeyChannel c;
    c.format = 4;
    c.target = bone;
    c.frames = {0, 30};
    klvtools::putVectorKey(c.keys, 0.0f, 1.0f, 0.0f);
    klvtools::putVectorKey(c.keys, 0.0f, 3.0f, 0.0f);
    return klvtools::keyFrameBlock(30, {c});
}

}  // namespace pltest
