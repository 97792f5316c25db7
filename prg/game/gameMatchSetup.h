#pragma once
// What the menus hand to a match and get back from it: the match set-up
// record (applyMatchSetup) and the team sheets of the pause and formation
// screens (fillTeamSheets, gameTeamFillSheet and the sheet helpers).
//
// Both live in memory only, between the screens and the match of one
// process; neither is written to a file or sent to a peer, so they are
// plain structures rather than byte images.
#include <cstdint>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTypes.h"

// The match set-up record of the menus.
struct gameMatchSetup {
    // Copied into the match status (the set-up area below).
    std::uint8_t head[36] = {};
    std::uint32_t words[3] = {};
    // One per controller: its option record (also kept in the manager's
    // padSetups).
    std::uint8_t padBlocks[4][36] = {};
    // Per cursor entry: its four set-up bytes (mode, setupByte,
    // squadIndexSetting, keeperSwitch) and its word.
    struct Cursor {
        std::uint8_t bytes[4] = {3, 0, 0, 0};
        std::uint32_t word = 0;
    } cursors[8];
    // The eight controller bytes: the sides of controllers 0..3, the key pad
    // of side 0 and of side 1, and two bytes that are only stored (255 free).
    std::uint8_t padSides[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    // The four officials' data records and the referee manager's levels.
    game::OfficialData officials[4];
    std::uint8_t refereeStrictness = 0;
    std::uint8_t refereeLevel = 0;
    // Stored in both head coaches.
    std::uint8_t option = 0;
    // The computer level the menus chose for the match (0 easiest .. 5; the
    // readers clamp). It becomes the match's gameComLevelSetting.
    std::int32_t comLevelSetting = 3;
    // The match type (0 a timed match) and the assist switch
    // (gameAiAssistTest, 1 on), both kept with the team AI's side values.
    std::uint8_t matchType = 0;
    std::uint8_t assistSwitch = 0;
};

// A side's set-up from the menus (gameTeamSetup): kit, strategy, line-up
// order (when given), captain and set-piece takers, the four tactic blocks
// with their values and three option bits.
struct gameTeamSetupRecord {
    std::uint8_t kit = 0;
    std::uint8_t strategy[14] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    bool hasOrder = false;
    std::uint8_t order[kGameSquadSize] = {};
    std::uint8_t captain = 0;
    std::uint8_t setPieceTakers[6] = {};
    std::uint8_t tactics[4][80] = {};
    std::uint16_t tacticValues[4] = {};
    std::uint8_t optionBits = 0;  // bits 0..2
};

// Modes of gameTeamSetup: the menus' first set-up lets the database choose
// the line-up; a sheet from the screens keeps its own; a quiet set-up keeps
// it too and leaves the formation view alone.
enum : std::int32_t {
    kGameTeamSetupFirst = 0,
    kGameTeamSetupSheet = 2,
    kGameTeamSetupQuiet = 3,
};

// One squad player on a team sheet.
struct gameTeamSheetEntry {
    std::uint8_t squadByte = 0;  // the side's per-player byte (gameTeamSquadByte)
    std::uint8_t available = 0;  // may play: neither sent off nor otherwise out
    std::uint8_t present = 0;    // playing, or out only by the first exclusion byte
    const game::SquadEntry* data = nullptr;
};

// A team sheet. The six flag bytes are the side's set-piece takers, which
// is what the database's taker routine recomputes on a sheet.
struct gameTeamSheet {
    std::uint8_t side = 0;
    std::uint8_t flags[6] = {};
    std::uint8_t option = 0;
    gameTeamSheetEntry players[kGameSquadSize];
    std::uint8_t tactic[80] = {};
    std::uint16_t tacticValue = 0;
    std::uint8_t lineUp[11] = {};
    // What gameTeamFillSheet adds for the screens: the team's settings with
    // its formation blocks, order and captain, how many of the eleven and of
    // the bench may play, whether the side has the ball, and its short-side
    // marker at a period end (0 none).
    std::uint8_t settings[372] = {};
    std::uint8_t order[kGameSquadSize] = {};
    std::uint8_t captain = 0;
    std::uint8_t availableOnPitch = 0;
    std::uint8_t availableOnBench = 0;
    std::uint8_t holdsBall = 0;
    std::uint8_t resultMarker = 0;
    // What the screens edit and gameTeamApplySheet takes back: the set-up
    // part, the eleven active bits (a special match only), the set-piece
    // block with its value and the pending substitutions.
    gameTeamSetupRecord setup;
    std::uint16_t activeBits = 0x7FF;
    std::uint8_t setPieceBlock[56] = {};
    std::uint16_t setPieceValue = 0;
    std::uint8_t subsPending = 0;
    std::uint8_t subsDone = 0;
    struct Sub {
        std::uint8_t out = 255, in = 255;
    } subs[7];
};

// The side's team data as the sheet builder reads it: the six flag bytes
// (set-piece takers), the option byte, the per-player bytes, a tactic block
// with its value and the line-up.
struct gameTeamSheetSource {
    std::uint8_t flags[6] = {};
    std::uint8_t option = 0;
    std::uint8_t squadBytes[kGameSquadSize] = {};
    std::uint8_t tactic[80] = {};
    std::uint16_t tacticValue = 0;
    std::uint8_t lineUp[11] = {};
};

namespace game {

// Fills the sheet of one side from its team manager.
void gameTeamFillSheet(TeamManager* t, gameTeamSheet* sheet);
// Reads the side's team data into a source block and fills the sheet.
void gameTeamSheetBuild(int side, gameTeamSheet* out);
void gameTeamSheetFill(const gameTeamSheetSource& source, int side, gameTeamSheet* out);
// The sheet's six flag bytes back into the side's team manager.
void gameTeamSheetCopyFlags(int side, const gameTeamSheet* sheet);

// Takes a side's set-up (modes above; null does nothing).
void gameTeamSetup(TeamManager* t, const gameTeamSetupRecord* data, std::int32_t mode);
// Applies a sheet edited in the pause or formation screen.
// keepActions: the match is under way (the pause menu or the formation
// editor closes) and the players who stay on the pitch go on with what they
// are doing; at the break the line-up starts the next period from action 0.
void gameTeamApplySheet(TeamManager* t, const gameTeamSheet* sheet, bool keepActions = false);
// Both sides' sheets (sheets[0], sheets[1]) from the screens.
void gameApplyMenuTeams(const gameTeamSheet* sheets, bool keepActions = false);

}  // namespace game
