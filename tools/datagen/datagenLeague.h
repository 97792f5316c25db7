#pragma once
// The invented league of the free default data set: teams, players, kits
// and formations, made by a seeded generator so that every build writes the
// same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// A small deterministic generator (splitmix64).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0 to n - 1 (n > 0).
    std::uint32_t below(std::uint32_t n) { return std::uint32_t(next() % n); }
    // lo to hi, both included.
    int range(int lo, int hi) { return lo + int(below(std::uint32_t(hi - lo + 1))); }

private:
    std::uint64_t state_;
};

// Player archetypes (the position type they are registered for).
enum class Role { Keeper, CentreBack, FullBack, Holding, SideMid, Central, Winger, Attacking, WideForward, Striker };

struct Player {
    std::uint32_t id = 0;
    std::string name;       // "First Last"
    std::string shortName;  // "Last"
    Role role = Role::Central;
    std::uint8_t foot = 0;  // 1 left
    std::uint8_t sideMode = 0;
    std::uint8_t registeredType = 7;
    std::uint32_t aptitude = 0;  // bit t: can play position type t
    std::uint8_t abilities[26] = {};
    std::uint32_t skills = 0;    // top bits of ability bytes 14-27 (bit n-2)
    std::uint32_t w7Skills = 0;
    std::uint8_t weakX = 3, weakY = 3, conditionClass = 3;
    std::uint8_t stature = 30;   // height in cm - 148
    std::uint16_t code = 111;
    std::uint8_t codeGroup = 2;
    std::uint8_t shirt = 0;
    std::int32_t ai[6] = {};
};

struct Formation {
    const char* label;
    std::uint8_t codes[10];  // slots 1-10
};

struct Kit {
    std::uint8_t shirt[3];
    std::uint8_t trim[3];
    std::uint8_t shorts[3];
    std::uint8_t socks[3];
};

struct Team {
    int id = 0;
    std::string name;
    std::string shortName;
    int nation = 0;        // index into the built-in nation table
    int strength = 60;     // base ability
    int formation = 0;     // index into formations()
    Kit home, away, keeperHome, keeperAway;
    std::vector<Player> players;  // roster order: slots 0-10 start in formation slot order
    std::uint8_t takers[6] = {0, 0, 255, 0, 0, 0};
    std::uint8_t captain = 0;
};

const std::vector<Formation>& formations();
// The default spot of a position code (x, y).
void codeSpot(int code, std::uint8_t* x, std::uint8_t* y);

// Every full team (ids 0-218) and the 16 extra teams (271-286, no players).
struct League {
    std::vector<Team> teams;
    std::vector<Team> extraTeams;
};
League makeLeague(std::uint64_t seed);

}  // namespace datagen
