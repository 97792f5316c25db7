#pragma once
// The result statistics screen ("result_stats"): both scores and thirteen
// statistics of each team, at the breaks of a match (opened by the match
// host) and once more after the final whistle (opened by the scene flow).
// It offers one choice (go on, or leave after the match); after the match
// it updates the play records and tells of news about the members of the
// sides people play. It never changes the match: its answers are messages
// to its owner, 7 at a break and 0x4000022 after the match.
//
// Its packages come from two words: the layout package (with the digit
// picture's package beside it) and the text package, which is the
// language texts package that the menus keep loaded.
#include <cstdint>
#include <string>

#include "prg/gi/gmBase.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/file/sysFileIds.h"

class mnChoiceGroup;
class mnSubmenu;
class mnDialogV;
class giResultStatsPage;

extern sysFileId giResultLayoutPackage;
extern sysFileId giResultTextPackage;

// ---- what the page decides, by itself

// The digit cells a score shows: below 10 one digit, 10 to 99 the tens and
// the units, above 99 two cells 9.
struct giResultDigits {
    std::uint8_t count;
    std::uint8_t cells[2];
};
giResultDigits giResultScoreDigits(std::uint32_t goals);
// The top left corner of digit n's 62 x 84 cell in "game2d_number".
void giResultDigitCell(std::uint32_t n, std::int32_t* x, std::int32_t* y);

// The possession gauge for side 0's share p: a special animation (0 -> 12,
// 1 -> 13, 99 -> 14, 100 and above -> 15), else -1 and the frame p / 100 + 1.
struct giResultGauge {
    std::int32_t anim;
    float frame;
};
giResultGauge giResultPossessionGauge(std::uint32_t p);

// The period code after the match from the statistics' match-time byte.
std::int32_t giResultPeriodCode(std::uint8_t timeByte);
// A team's name from its database record (at most 64 characters, empty for
// an unknown team).
std::string giTeamName(int team);
// The title animation: 7 at a break; after the match with the first flag
// byte clear: period 1 -> 11 or 8, period 3 -> 10 or 9 (by the second flag
// byte); otherwise none (-1).
std::int32_t giResultTitleAnim(std::int32_t mode, std::int32_t periodCode, std::uint8_t flag1, std::uint8_t flag2);
// The choice's text; 0 when no choice is offered (after the match with the
// match-mode byte set).
std::uint32_t giResultChoiceText(std::int32_t mode, std::int32_t breakKind, std::uint8_t matchModeByte);

// The next member whose notice opens a dialog, from (side, member) on:
// sides whose controlling port is 255 are passed over, and a code of 1 to
// 9 opens one. False when none is left.
bool giResultNoticeNext(const std::uint8_t codes[2][32], const std::uint8_t ports[2], std::int32_t* side,
                        std::int32_t* member);

// The statistics shown for a side: the goals and the thirteen values.
struct giResultSideStats {
    std::uint32_t goals = 0;
    std::uint32_t values[13] = {};
};
// Read from a statistics object (15,656 bytes); zeros without one.
giResultSideStats giResultReadStats(const std::uint8_t* object, std::int32_t side);

// ---- the page

class giResultStatsControl : public mnControl {
public:
    explicit giResultStatsControl(giResultStatsPage* p) : page(p) {}
    void onDecide() override;
    void onCancel() override;
    void onAction10() override { switchPage(); }
    void onAction11() override { switchPage(); }
    void switchPage();

    giResultStatsPage* page;
    std::uint8_t pageFlag = 0;
};

// Tells of news about the members of the human sides, one dialog at a time,
// then posts 7 to the result page and ends.
class giResultNoticeWindow : public mnWindow {
public:
    giResultNoticeWindow(std::int32_t mode, const std::uint8_t codes[2][32]);
    void update() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;

    std::int32_t mode;
    std::uint8_t codes[2][32] = {};
    std::uint8_t ports[2] = {255, 255};
    std::int32_t side = 0, member = 0;
    mnDialogV* dialog = nullptr;
    std::uint8_t dialogClosed = 0;
    std::uint8_t done = 0;
    std::int32_t dialogsOpened = 0;
};

class giResultStatsPage : public mnPage {
public:
    // Mode 0 at a break (with the host's record), 1 after the match.
    giResultStatsPage(std::int32_t mode, const gmBreakRecord* record);
    ~giResultStatsPage() override;

    bool isReadyToOpen() override;
    void update() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onClosed() override;
    bool canEndStep() override;
    // Builds the submenu with the choice.
    virtual void buildSubmenu();

    // Shows the statistics (scores, values, names, gauge) in the nodes.
    void showStatistics(const giResultSideStats stats[2], std::uint8_t possession0);

    gmBreakRecord record;
    mnWindowContainer* container = nullptr;
    mnChoiceGroup* statistics = nullptr;
    mnSubmenu* submenu = nullptr;
    giResultNoticeWindow* notice = nullptr;
    giResultStatsControl* controller = nullptr;
    std::int32_t mode;
    std::int32_t kind = 0;
    std::uint32_t choiceText = 0;
    std::uint32_t furtherTexts[4] = {0xA00AD, 0xA0042, 0xA0008, 0xA00AC};
    std::uint8_t noticeCodes[2][32] = {};
    std::uint8_t matchModeByte = 0;
    std::int32_t port = 16;
    std::int32_t chosenRow = -1;
    std::uint8_t headerPushed = 0;
    std::uint8_t ready = 0;
    // A layout that is missing or lacks one of its nodes: the page shows
    // nothing and answers at once as if the choice had been taken.
    std::uint8_t refused = 0;
    std::uint8_t answered = 0;
    // What the page showed last (for the tests).
    std::uint8_t shownDigits[2][3] = {};
    std::int32_t gaugeAnim = -1;
    float gaugeFrame = 0.0f;
    std::int32_t titleAnim = -1;

private:
    void refuse(const char* why);
    void answerOwner();
};

// The break page for the match host: a holder that keeps the record the
// host takes back and passes the page's 7 on to the host.
class giResultBreakHolder : public gmSubScreenPage {
public:
    ~giResultBreakHolder() override;
    void update() override;
    bool handleMessage(sysActorMessage* message) override;
    giResultStatsPage* page = nullptr;
    std::uint8_t pageAdded = 0;
};

// The break page in its holder, which the match host opens at a break
// (null without memory).
gmSubScreenPage* giResultStatsBreakPageCreate(const gmBreakRecord& record);
// The after-match page of the scene flow (null without memory).
mnWindow* giResultStatsPageAfterMatch();
// The match-mode byte of the match now (0 without a match).
std::uint8_t giResultMatchModeByte();
// The notice code the database gives a member of a side after the match.
std::uint8_t giResultNoticeCode(std::int32_t side, std::int32_t member);
