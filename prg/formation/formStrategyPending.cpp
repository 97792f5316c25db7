// Stand-ins until the strategy choice and its list window are built: no
// controller is made, so the screens that use it skip its calls.
#include "prg/formation/formStrategy.h"

#include "zq/zqUnbuilt.h"

formStrategy* formStrategy::create(std::uint8_t)
{
    KLV_UNBUILT();  // waits for formStrategy and formStrategyWindow
    return nullptr;
}
void formStrategy::destroy(formStrategy*) { KLV_UNBUILT(); }
void formStrategy::setup(const std::uint8_t*, std::int32_t, std::int32_t) { KLV_UNBUILT(); }
void formStrategy::setCursor(std::int32_t) { KLV_UNBUILT(); }
std::int32_t formStrategy::input(std::uint32_t)
{
    KLV_UNBUILT();
    return 0;
}
void formStrategy::show(bool) { KLV_UNBUILT(); }
mnWindow* formStrategy::window() const
{
    KLV_UNBUILT();
    return nullptr;
}
