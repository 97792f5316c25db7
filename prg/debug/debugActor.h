#pragma once
// Named actor: the base of every debug actor and of the debug primitives
// that the drawing code hands to the debug manager.
#include <cstdint>
#include <string>

#include "prg/system/task/sysActor.h"

class debugActor : public sysActor {
public:
    explicit debugActor(const char* name);
    // Leaves the debug manager's child list, then the actor's own clean-up.
    ~debugActor() override;

    void update() override {}
    void draw() override {}

    std::uint32_t word = 0;
    std::uint8_t childKind = 0;  // written by the debug manager when it adds the actor
    std::string name;
    std::uint8_t flag = 0;
};
