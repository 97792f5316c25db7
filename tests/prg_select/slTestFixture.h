#pragma once
// The title screens' and the top menu's fixture: the menu layer with the
// default data set's title and top menu layouts, a hand-moved clock, four
// scripted controllers for the title screens, a scripted menu pad for the
// top menu and the main status.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "prg/mn/mnBlind.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnDs.h"
#include "prg/select/slTitle.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActor.h"
#include "support/klvTestDefaultData.h"
#include "zq/zqClock.h"

namespace sltest {

using Bytes = std::vector<std::uint8_t>;

// A clock that moves only when the test moves it (microsecond ticks).
struct HandClock : zqHiResClock {
    std::uint64_t frequency() override { return 1000000; }
    std::uint64_t counter() override { return now; }
    void sleepUntil(std::uint64_t) override {}
    std::uint64_t now = 1000000;
};

// The four controllers as the title screens read them.
struct Pads {
    bool connected[4] = {true, true, true, true};
    std::set<std::pair<std::int32_t, std::uint32_t>> held;  // (pad, control)
    bool locked = false;
};
inline Pads gPads;
inline bool padConnected(std::int32_t pad) { return pad >= 0 && pad < 4 && gPads.connected[pad]; }
inline bool padHeld(std::int32_t pad, std::uint32_t control) { return gPads.held.count({pad, control}) != 0; }
inline bool padLocked() { return gPads.locked; }

// The menu pad of the top menu: (mode, button) pairs that answer this frame.
inline std::set<std::pair<std::int32_t, std::int32_t>> gMenuPad;
inline bool menuPad(std::int32_t mode, std::int32_t, std::int32_t button) { return gMenuPad.count({mode, button}) != 0; }

inline std::int32_t gStatus = -1;
inline bool status(std::int32_t* out)
{
    *out = gStatus;
    return true;
}
inline bool enterStatus(std::int32_t s)
{
    gStatus = s;
    return true;
}

// Records what its children tell it.
struct Owner : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPads = Pads{};
        gMenuPad.clear();
        gStatus = 0;
        zqHiResClockInstall(&clock);
        slPadReader reader;
        reader.connected = &padConnected;
        reader.held = &padHeld;
        reader.locked = &padLocked;
        slPadReaderSet(&reader);
        mnPadSetTestStandIn(&menuPad);
        mnMainLink link;
        link.status = &status;
        link.enterStatus = &enterStatus;
        mnMainLinkSet(link);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        for (sysFileId id : {sysFileIdMenuTitleLogoLayouts, sysFileIdMenuLogoLayouts, sysFileIdMenuTopBackLayouts,
                             sysFileIdMenuStage2LayoutsA, sysFileIdMenuStage2LayoutsB})
            load(id);
    }
    void TearDown() override
    {
        mnFooterDestroy();
        mnEasyHelpDestroy();
        mnBlindDestroy();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnStrDataUnitManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnSoundDelete();
        mnTxsManagerDelete();
        mnStrDataManagerDelete();
        mnOpsManagerDelete();
        mnPadSetTestStandIn(nullptr);
        mnMainLinkSet(mnMainLink{});
        slPadReaderSet(nullptr);
        zqHiResClockInstall(nullptr);
    }
    // The layouts of a package of the default data set, through the game's
    // package and layout readers.
    void load(sysFileId id)
    {
        const Bytes block = klvtest::defaultFile(id);
        ASSERT_FALSE(block.empty()) << std::hex << id;
        ASSERT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            mnOpd* e = mnDataLoad(name, d, n);
            if (e != nullptr)
                loaded.push_back(e);
            return e != nullptr;
        })) << std::hex << id;
    }
    // One frame of 1/60 s: the menu's animations move on.
    void tick(std::uint32_t ms = 16)
    {
        clock.now += std::uint64_t(ms) * 1000;
        mnUpdate();
    }
    std::uint32_t nowMs() const { return std::uint32_t(clock.now / 1000); }

    HandClock clock;
    std::vector<mnOpd*> loaded;
};

}  // namespace sltest
