#pragma once
// A small world for the demo event tests: two match teams in the team list
// and the match set-up (player entries with grades and statures, member
// lists, captains and formations written at their record offsets), the
// options record, an optional competition record, and the presentation
// generator seeded. A reference generator works out the draws the tests
// expect. What the world changes outside itself goes back as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "prg/datman/datmanLayout.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/utility/sysRandom.h"

namespace demoeventtest {

constexpr int kTeam0 = 5;
constexpr int kTeam1 = 6;
constexpr std::uint32_t kSeed = 4242;

template <class Base>
class WorldOf : public Base {
protected:
    void SetUp() override
    {
        keepGenerators();
        Base::SetUp();
        list = std::make_unique<datmanTeamList>();
        datmanTeamListReset(list.get());
        list->highestId = 297;
        savedList = datmanTeamListGet();
        datmanTeamListSet(list.get());
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        savedInfo = datmanTeamInfoGet();
        datmanTeamInfoSet(info);
        for (int s = 0; s < 2; ++s) {
            datmanSideRecord* t = info->sides[s];
            t->givenTeamId = t->sourceTeamId = static_cast<std::int16_t>(s == 0 ? kTeam0 : kTeam1);
            for (int p = 0; p < 32; ++p) {
                member(s, p) = static_cast<std::uint8_t>(p);
                setGrade(s, p, 1);
                setStature(s, p, 30);
                for (int o : {228, 232, 233, 234, 235, 248, 249})
                    entryByte(s, p, o) = 0;
            }
            captain(s) = 0;
        }
        if (datmanOptionCurrent() == nullptr)
            ownOptions = datmanOptionCurrentCreate();
        ASSERT_NE(datmanConditionBlock(), nullptr);
        if (ownOptions == nullptr) {
            savedCondition.assign(datmanConditionBlock(), datmanConditionBlock() + kDatmanConditionSize);
            optionsWithCondition = datmanOptionCurrent();
        }
        std::memset(datmanConditionBlock(), 0, kDatmanConditionSize);
        seed(kSeed);
    }
    void TearDown() override
    {
        if (competition != nullptr)
            datmanLCInfoFree(competition);
        datmanTeamInfoSet(savedInfo);
        datmanTeamInfoDestroy(info);
        datmanTeamListSet(savedList);
        if (ownOptions != nullptr)
            datmanOptionCurrentDestroy(ownOptions);
        if (optionsWithCondition != nullptr && datmanOptionCurrent() == optionsWithCondition)
            std::copy(savedCondition.begin(), savedCondition.end(), datmanConditionBlock());
        giveBackGenerators();
        Base::TearDown();
    }

    // The two numbered generators: those this world finds go back to the
    // states it found, those it made (or the event code's first draw made)
    // go again, so that a later test in the same run meets what it would
    // meet alone. A match that finds the presentation generator draws its
    // camera work from it, one that finds none draws zeros.
    void keepGenerators()
    {
        hadGenerators = sysRandomGenerator(0) != nullptr && sysRandomGenerator(1) != nullptr;
        if (hadGenerators)
            for (std::uint32_t n = 0; n < 2; ++n)
                savedGenerators[n] = *sysRandomGenerator(n);
    }
    void giveBackGenerators()
    {
        if (!hadGenerators) {
            sysRandomShutdown();
            return;
        }
        for (std::uint32_t n = 0; n < 2; ++n)
            if (sysRandomState* g = sysRandomGenerator(n))
                *g = savedGenerators[n];
    }

    // Generator 0 and the reference both start from the seed.
    void seed(std::uint32_t s)
    {
        sysRandomGet();
        sysRandomSeed(sysRandomGenerator(0), s);
        reference.seed(s);
    }
    std::uint32_t next() { return static_cast<std::uint32_t>(reference()); }

    std::uint8_t* competitionBytes()
    {
        if (competition == nullptr)
            competition = datmanLCInfoMake();
        return competition->bytes;
    }
    std::uint8_t& option(int recordOffset) { return datmanConditionBlock()[recordOffset - 16376]; }

    // Team record fields by their record offsets.
    std::uint8_t& member(int side, int position)
    {
        return info->sides[side]->squad[kDatmanSquadOffset + kDatmanSquadOrder + position];
    }
    std::uint8_t& captain(int side) { return info->sides[side]->squad[kDatmanSquadOffset + kDatmanSquadCaptain]; }
    std::uint8_t& memberByte(int side, int position)
    {
        return info->sides[side]->squad[kDatmanSquadOffset + kDatmanSquadFormations + 1 + kDatmanLayoutCodes +
                                        position];
    }
    void setCell(int side, int i, int x, int z)
    {
        std::uint8_t* f = &info->sides[side]->squad[kDatmanSquadOffset + kDatmanSquadFormations + 1];
        f[2 * i] = static_cast<std::uint8_t>(x);
        f[2 * i + 1] = static_cast<std::uint8_t>(z);
    }
    // A byte of the 344-byte entry at its offset.
    std::uint8_t& entryByte(int side, int index, int offset)
    {
        datmanPlayerEntry& e = info->sides[side]->players[index];
        return offset < 244 ? e.personal[offset] : e.block[offset - 244];
    }
    void setGrade(int side, int index, int grade)
    {
        std::uint8_t& hi = entryByte(side, index, 281);
        hi = static_cast<std::uint8_t>((hi & ~7u) | (grade & 7));
    }
    void setStature(int side, int index, int stature)
    {
        std::uint8_t& lo = entryByte(side, index, 284);
        lo = static_cast<std::uint8_t>((lo & ~63u) | (stature & 63));
    }
    // Height in cm: stature + 148.
    void setHeight(int side, int index, int cm) { setStature(side, index, cm - 148); }

    // The team list: flag bit, class (quad byte 0), style (quad byte 2),
    // kind (12-byte entry byte 1).
    void setTeamFlag(int team, bool on)
    {
        list->entries[team][6] = static_cast<std::uint8_t>(on ? 2 : 0);
    }
    void setTeamClass(int team, int c) { list->quads[team][0] = static_cast<std::uint8_t>(c); }
    void setTeamStyle(int team, int s) { list->quads[team][2] = static_cast<std::uint8_t>(s); }
    void setTeamKind(int team, int k) { list->bytes12[team][1] = static_cast<std::uint8_t>(k); }

    std::unique_ptr<datmanTeamList> list;
    datmanTeamList* savedList = nullptr;
    datmanTeamInfo* info = nullptr;
    datmanTeamInfo* savedInfo = nullptr;
    datmanOptionRecord* ownOptions = nullptr;
    datmanLCInfo* competition = nullptr;
    std::mt19937 reference;
    // What the world found and gives back.
    datmanOptionRecord* optionsWithCondition = nullptr;
    std::vector<std::uint8_t> savedCondition;
    bool hadGenerators = false;
    sysRandomState savedGenerators[2] = {};
};

using World = WorldOf<::testing::Test>;

}  // namespace demoeventtest
