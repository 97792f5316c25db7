#pragma once
// The settings pages' fixture: the menu layer with the default data set's
// common layouts and the settings pages' own packages, the option record,
// the sound levels back at their start values and a fresh environment
// record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/mn/mnHeader.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/task/sysActorGroup.h"
#include "slTestFixture.h"

namespace sltest {

// Deletes a page with the windows it opened (dialogs, submenus), which the
// task tree would end in the game: their widgets hold shared layouts that
// the fixture releases.
inline void endTree(sysActorGroup* g)
{
    if (g == nullptr)
        return;
    const std::vector<sysActorGroup*> children(g->groupChildren.begin(), g->groupChildren.end());
    for (sysActorGroup* c : children)
        endTree(c);
    delete g;
}
struct PageDeleter {
    void operator()(sysActorGroup* g) const { endTree(g); }
};
template <class T>
using PagePtr = std::unique_ptr<T, PageDeleter>;

class SysPages : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        for (sysFileId id : {sysFileIdMenuSysSoundLayouts, sysFileIdMenuSysOtherLayouts, sysFileIdMenuSysColorLayouts,
                             sysFileIdMenuSys2dData, sysFileIdMenuCursorFixedLayouts})
            load(id);
        record = datmanOptionCurrentCreate();
        sndRequestReset();
        env = sysEnv::get();
        ASSERT_NE(env, nullptr);
        env->wideSetting = 0;
    }
    void TearDown() override
    {
        sysEnv::release();
        datmanOptionCurrentDestroy(record);
        // The header holds nodes of layouts the fixture releases.
        mnHeaderDelete();
        MenuFixture::TearDown();
    }
    std::uint8_t* block() { return record->block; }

    datmanOptionRecord* record = nullptr;
    sysEnv* env = nullptr;
};

}  // namespace sltest
