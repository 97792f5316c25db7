// The walk's pace-change motions: slowing down to a lower gait and speeding
// up to a higher one, each started in step with the current motion.
#include "prg/demo/demoActor.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

DemoPaceMotion demoSlowDownMotion(std::uint8_t gaitClass, std::uint8_t gaitForSpeed, float normTime, bool mirror)
{
    if (gaitForSpeed == 0 && gaitClass != 0)
        return {1318, mirror};
    if (gaitForSpeed == 1 && gaitClass >= 2 && gaitClass < kDemoGaitClasses)
        // Leads with the foot that the current stride puts forward.
        return {static_cast<std::uint16_t>((sysRandomNext() & 1) != 0 ? 1344 : 1498), normTime > 0.5f};
    return {0, mirror};
}

DemoPaceMotion demoSpeedUpMotion(std::uint8_t gaitClass, std::uint8_t gaitForSpeed, float normTime, bool mirror)
{
    if (gaitForSpeed == 2 && gaitClass == 1)
        return {1457, (normTime < 0.4f || normTime > 0.9f) ? !mirror : mirror};
    if (gaitForSpeed == 3)
        return {1497, (normTime < 0.3f || normTime > 0.8f) ? !mirror : mirror};
    return {0, mirror};
}

}  // namespace game
