#pragma once
// What the placement tests share: the two displays they work their figures
// for, the menus' screen record set as the game's hook sets it for one of
// them, and root nodes of a layout placed at a frame and let go at the end.
#include <cstdint>
#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"

namespace klvtest {

struct Display {
    std::int16_t width, height;
    bool wide;
};
constexpr Display kFourThree{1024, 768, false}, kWide{1280, 720, true};

// The screen record of the menus' render list 1 for the display.
inline void menuDisplay(const Display& d)
{
    mnScreenSetup s;
    s.X = d.width;
    s.Y = d.height;
    s.mode = 1;
    mnEnvSetScreenWide(s, 1, d.wide);
}

class PlacedNodes {
public:
    PlacedNodes() = default;
    PlacedNodes(const PlacedNodes&) = delete;
    PlacedNodes& operator=(const PlacedNodes&) = delete;
    ~PlacedNodes() { clear(); }
    // A root node `id` of the layout at `frame`, updated `updates` times.
    mnNode* place(mnOpd* layout, std::uint16_t id, float frame, int updates)
    {
        if (layout == nullptr)
            return nullptr;
        mnNode* n = mnNodeCreate(nullptr, layout, id, 0xFFFF);
        if (n == nullptr)
            return nullptr;
        nodes.push_back(n);
        n->setFrame(frame);
        for (int i = 0; i < updates; ++i)
            n->update();
        return n;
    }
    void clear()
    {
        for (mnNode* n : nodes)
            delete n;
        nodes.clear();
    }

private:
    std::vector<mnNode*> nodes;
};

}  // namespace klvtest
