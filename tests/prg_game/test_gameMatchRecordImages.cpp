// Every match record loads a short image as far as it goes and keeps the
// rest, and takes only its own size of a longer one: loading the first k
// bytes of an image is loading the whole record image with those k bytes in
// front of what the record held.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes saveOf(const snapshotBase& r)
{
    Bytes b(r.size(), 0xCD);
    r.save(b.data());
    return b;
}

Bytes noise(std::size_t n, std::uint32_t seed)
{
    sysRandomState s = sysRandomSeeded(seed);
    Bytes b(n);
    for (auto& v : b)
        v = static_cast<std::uint8_t>(sysRandomNext(&s));
    return b;
}

void expectTolerant(snapshotBase& r, const std::string& name)
{
    const std::uint32_t n = r.size();
    const Bytes a = noise(n, 3);
    const Bytes b = noise(n + 16, 4);
    for (std::uint32_t k : {0u, 1u, n / 2, n - 1}) {
        r.load(n, a.data());
        Bytes joined = saveOf(r);
        std::memcpy(joined.data(), b.data(), k);
        r.load(n, joined.data());
        const Bytes expected = saveOf(r);

        r.load(n, a.data());
        r.load(k, b.data());
        EXPECT_EQ(saveOf(r), expected) << name << ": " << k << " of " << n << " bytes";
    }
    // A longer image: only the record's own bytes count.
    r.load(n, b.data());
    const Bytes whole = saveOf(r);
    r.load(n, a.data());
    r.load(n + 16, b.data());
    EXPECT_EQ(saveOf(r), whole) << name << ": a longer image";
}

}  // namespace

TEST(GameMatchRecordImages, ShortAndLongImagesFillOnlyWhatTheyHold)
{
    game::MatchClock clock;
    expectTolerant(clock, "clock");
    game::MatchTimer timer;
    expectTolerant(timer, "timer");
    auto status = std::make_unique<game::MatchStatus>();
    expectTolerant(*status, "status block");
    std::uint8_t bytes[6] = {};
    game::PhaseRecord phase(bytes);
    expectTolerant(phase, "phase record");
    game::EventRegister events;
    expectTolerant(events, "event register");
    game::SquadEntry entry;
    expectTolerant(entry, "squad entry");
    auto team = std::make_unique<game::TeamManager>(0);
    expectTolerant(*team, "team record");
    gameActorTable table;
    gameActorTableRecord tableRecord(&table);
    expectTolerant(tableRecord, "actor table");
    auto demo = std::make_unique<demoManager>();
    demoStateSnapshot demoState(demo.get());
    expectTolerant(demoState, "demo state");
}

TEST(GameMatchRecordImages, TheManagerRecordToo)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    ASSERT_NE(match.manager->managerRecord, nullptr);
    expectTolerant(*match.manager->managerRecord, "manager record");
    match.end();
}
