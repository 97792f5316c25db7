#pragma once
// A layout looked up once by name and shared by every widget of one kind:
// the widgets count themselves as users, and the last one gone forgets the
// cached pointer (the layout itself stays loaded with its package).
#include <cstdint>

#include "prg/mn/mnOpd.h"

struct mnSharedLayout {
    const mnOpd* layout = nullptr;
    std::uint32_t users = 0;

    const mnOpd* find(const char* name)
    {
        if (layout == nullptr)
            layout = mnDataFind(name);
        return layout;
    }
    void drop()
    {
        if (users > 0 && --users == 0)
            layout = nullptr;
    }
};
