// The default motion catalogue as the data builder made it for this build
// ("cv_0.img" of the built data set): slots 0-3, the part archives, and set
// 223 in slot 4. Shared by the catalogue's own tests and the match tests
// that play motions on it, with the models' archive ("cv_1.img") beside it
// for the ball a match loads as it is set up. The bodies are compiled once
// per test program, in test_anmCatalogueFixture.cpp.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace anmtest {

// The catalogue's unpacked files, read from the built data set once per
// test program (empty files when it is missing: the tests then fail).
const datagen::MotionCatalogue& generatedCatalogue();

class CatalogueArchives : public Archives {
protected:
    void SetUp() override;
};

}  // namespace anmtest
