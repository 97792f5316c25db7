#pragma once
// What the overlay tests share: the menu system without a display, the
// overlays' layouts from the data builder's sources, and notifications
// built as the match builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/game/gameEvent.h"
#include "prg/game/records/gameNotify.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnWindow.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvOverlayLayouts.h"

namespace overlaytest {

inline std::uint32_t gNow = 1000;
inline std::uint32_t clock() { return gNow; }

// Loads a layout from source; the bytes must outlive the registry entry.
inline mnOpd* loadLayout(const std::string& source, std::vector<std::uint8_t>* keep)
{
    std::vector<klvtools::MenuLayout> parsed;
    std::string error;
    EXPECT_TRUE(klvtools::menuLayoutParse(source, &parsed, &error)) << error;
    if (parsed.empty())
        return nullptr;
    *keep = klvtools::menuLayoutFile(parsed.at(0));
    return mnDataLoad(parsed.at(0).name.c_str(), keep->data(), keep->size());
}

class MenuSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvSetClock(&clock);
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
    }
    void TearDown() override
    {
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    mnOpd* load(const std::string& name)
    {
        files.emplace_back();
        mnOpd* l = loadLayout(klvtools::overlayLayoutSource(name), &files.back());
        if (l != nullptr)
            layouts.push_back(l);
        return l;
    }
    // Runs a window's updates until it has opened (at most n).
    static void open(mnWindow* w, int n = 8)
    {
        for (int i = 0; i < n && w->state != 3; ++i)
            w->update();
    }
    std::vector<mnOpd*> layouts;
    std::vector<std::vector<std::uint8_t>> files;
};

// A goal (kind 6, or 5 for an own goal) as the match's stoppage record
// writes it: clock, side, scorer, [penalty, assist flag, assisting index,]
// the ball position and 1.0, the two scores.
inline gameEventNotify goalNote(std::uint32_t kind, std::uint8_t clockByte, std::uint32_t side, std::uint8_t scorer,
                                std::uint32_t score0, std::uint32_t score1, std::uint8_t assist = 255)
{
    gameEventNotify n;
    gameNotifyBegin(&n, kind);
    gameNotifyWriter w{n};
    w.u8(clockByte);
    w.u32(side);
    w.u8(scorer);
    if (kind == 6) {
        w.u8(0);
        w.u8(assist != 255 ? 1 : 0);
        w.u8(assist);
    }
    for (float f : {100.0f, 0.0f, -50.0f, 1.0f})
        w.f32(f);
    w.u32(score0);
    w.u32(score1);
    gameNotifyEnd(&n, true);
    return n;
}

// A notification whose payload is the given bytes from offset +20.
inline gameEventNotify bytesNote(std::uint32_t kind, const std::vector<std::pair<std::uint32_t, std::uint8_t>>& at,
                                 std::uint32_t size = 64)
{
    gameEventNotify n;
    gameNotifyBegin(&n, kind);
    n.payload.assign(size - 20, 0);
    for (const auto& [off, v] : at)
        n.payload.at(off - 20) = v;
    n.bytes = size;
    return n;
}

// The period notification (kind 13) as the match start posts it: one
// 32-bit value, 24 bytes.
inline gameEventNotify periodNote(std::uint8_t period)
{
    gameEventNotify n;
    n.kind = 13;
    n.payload.assign(4, 0);
    n.payload[0] = period;
    n.bytes = 24;
    return n;
}

}  // namespace overlaytest
