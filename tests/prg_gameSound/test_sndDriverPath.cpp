// Cue requests all the way into the sound driver, with banks named as the
// cue table names the cues.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_sound/sdTestRig.h"
#include "sndTestSupport.h"

namespace {

std::vector<std::uint8_t> namedBank()
{
    std::vector<pf::KitBankCue> cues;
    for (const char* name : {"DECIDE", "SE_PASS_01_A", "SE_PASS_01_B", "CL_NORM_01", "CL_START",
                             "Y_ENG_F_PLY_A_001"}) {
        pf::KitBankCue c;
        c.name = name;
        // Five seconds: the device plays in real time, and a cue that ended
        // while a loaded machine ran the test would look like a lost voice.
        c.samples.assign(240000, 8000);
        c.loop = std::strcmp(name, "CL_NORM_01") == 0;
        cues.push_back(c);
    }
    return pf::kitBankImage(cues);
}

struct DriverPath : sdtest::DriverFixture {
    void SetUp() override
    {
        image = namedBank();
        sdtest::DriverFixture::SetUp();
        sndSetDriverCalls(nullptr);
        sndRequestReset();
    }
    void TearDown() override
    {
        sndRequestReset();
        sdtest::DriverFixture::TearDown();
    }
    // A sound frame of ours, then enough driver passes to run what it posted.
    static void run()
    {
        sndtest::frame();
        sdtest::frames(4);
    }
    static sdVoice* voiceOf(const char* name)
    {
        for (sdVoice* v : active())
            if (v->cueName != nullptr && std::strcmp(v->cueName, name) == 0)
                return v;
        return nullptr;
    }
};

TEST_F(DriverPath, CuesReachTheirBanksAndVoices)
{
    sndRequest(0x8C000000);            // DECIDE, sheet 0
    sndRequest(0x8C000009);            // SE_PASS_01 → _A, sheet 1
    sndRequest(0x8C000000 + 963);      // placed voice line, sheet 3
    sndRequest(0x8C000080);            // CL_NORM_01 with its control
    run();
    sdVoice* decide = voiceOf("DECIDE");
    ASSERT_NE(decide, nullptr);
    EXPECT_EQ(decide->bank, 0);
    EXPECT_EQ(decide->tag, 0);
    sdVoice* pass = voiceOf("SE_PASS_01_A");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->bank, 1);
    EXPECT_EQ(pass->tag, 1);
    sdVoice* line = voiceOf("Y_ENG_F_PLY_A_001");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->bank, 3);
    EXPECT_EQ(line->kind, 1);
    EXPECT_EQ(line->angle, -26);
    EXPECT_FLOAT_EQ(line->level, 1.0f);
    sdVoice* norm = voiceOf("CL_NORM_01");
    ASSERT_NE(norm, nullptr);
    EXPECT_EQ(norm->bank, 2);
    EXPECT_STREQ(norm->parameterName, "Reaction_Norm");
    EXPECT_EQ(norm->fadeKind, 2);

    // Stopping by request finds the playing cue and stops it.
    sndStopRequest(0x8C000080);
    run();
    EXPECT_EQ(voiceOf("CL_NORM_01"), nullptr);
    EXPECT_NE(voiceOf("DECIDE"), nullptr);

    // A placeholder row plays nothing and leaves no voice.
    const auto before = active().size();
    sndRequest(0x8C000000 + 308);
    run();
    EXPECT_LE(active().size(), before);
    EXPECT_EQ(voiceOf("Y_ENG_R_AFL_A_001"), nullptr);
}

TEST_F(DriverPath, MusicLevelReachesTheDriversOutputs)
{
    sndSetLevel(0, 10);
    run();
    EXPECT_FLOAT_EQ(sdDriver().masterLevel, 0.7f);
    EXPECT_FLOAT_EQ(sndExec().musicGain, 0.7f);
}

}  // namespace
