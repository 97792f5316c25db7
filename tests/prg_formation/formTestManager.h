#pragma once
// A data manager for the editor's tests: its sides are set up by hand with
// the test sheet, and each side's keys are scripted instead of read from a
// pad. The layout is marked as found, so editing starts without the menu
// data.
#include <cstdint>
#include <memory>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formFlow.h"
#include "prg/system/task/sysActor.h"
#include "prg_formation/formTestSheet.h"

namespace formtest {

template <class Base>
class Scripted : public Base {
public:
    Scripted(std::int32_t mode, std::uint16_t kind) : Base(mode, kind) {}
    // In the game the task tree ends a manager's child windows before the
    // manager itself; these managers run outside any task group, so they
    // end their children here, in the same order.
    ~Scripted() override { sysActor::killChildren(this); }
    std::uint32_t pollInput(int side) override
    {
        ++polls[side & 1];
        return keys[side & 1];
    }
    std::uint32_t keys[2] = {};
    int polls[2] = {};
};

using Manager = Scripted<formDataManage>;
using PerSideManager = Scripted<formDataManagePerSide>;

inline const int kLayoutStandIn = 0;

// Both sides get the test sheet (team ids 11 and 12) and the given ports.
template <class M>
void setUp(M& d, std::uint8_t port0, std::uint8_t port1)
{
    d.initWork();
    d.port[0] = port0;
    d.port[1] = port1;
    for (int side = 0; side < 2; ++side) {
        formTeamWork& w = d.work[side];
        const auto s = sheet();
        std::copy(s.begin(), s.end(), w.team);
        formSheetSetU16(w.team, kFsTeamId, std::uint16_t(11 + side));
        d.setupSide(side);
    }
    d.layout = &kLayoutStandIn;
}

}  // namespace formtest
