#pragma once
// The highlight store: the live replay recorder that also watches the match
// for moments worth keeping (goals, shots, saves, attacks, set pieces, play
// near the goal, fouls) and keeps up to six of them as highlight entries,
// each with up to three clips copied out of the live records.
#include <climits>
#include <cstdint>

#include "prg/game/replay/gameReplayRecorder.h"

namespace game {

class Manager;
class Player;

constexpr std::uint32_t kHighlightNoClip = 21;
constexpr int kHighlightEntries = 6;

struct HighlightEntry {
    std::uint8_t period = 0;
    std::uint8_t clockFlag = 0;
    std::uint8_t goalRecordByte = 0;
    std::uint8_t mainPlayer = 255;
    std::uint8_t sideFlag = 255;
    std::uint8_t mainChannel = 255;
    std::uint8_t previousChannel = 255;
    std::uint8_t mainSide = 255;
    std::uint8_t mainSquad = 255;
    std::uint8_t secondSquad = 255;
    std::uint8_t source = 0;
    std::uint8_t kickKind = 255;
    std::uint8_t sceneCode = 8;
    std::uint8_t importance = 0;
    std::uint8_t clockStamp = 0;
    std::uint8_t lineUp[22] = {};
    std::uint8_t sideBytes[2] = {};
    std::uint16_t goals[2] = {};
    std::int32_t clock = 0;
    std::int32_t frameCounter = 0;
    std::int32_t mainClip = kHighlightNoClip;
    std::int32_t secondClip = kHighlightNoClip;
    std::int32_t shortClip = kHighlightNoClip;

    void reset();
    // Releases the clips the entry holds, then resets it.
    void clear();
};

struct HighlightCandidate {
    std::int32_t kind = 0;  // 0 free, 1 foul, 2 player watch
    std::uint8_t armed = 0;
    std::uint8_t countdown = 0;
    std::uint8_t usedForReplay = 0;
    std::int32_t stamp = 0;
    std::int32_t value = 0;
    std::uint8_t playerId = 0;
    HighlightEntry entry;
};

// What the selection reads of the match, taken once per call.
struct HighlightFacts {
    std::uint8_t controlByte0 = 0, controlByte1 = 0;
    std::uint8_t phase = 0;  // the manager's phase byte (2 blocks highlights)
    std::int8_t period = 0;
    std::int32_t clock = 0;  // match time in frames
    std::uint8_t clockFlag = 0;
    std::uint8_t clockStamp = 0;
    std::int32_t frameCounter = 0;
    std::uint32_t fps = 60;
    float frameFactor = 1.0f;
    std::uint8_t restartByte = 0;
    std::uint8_t restartKind = 7;
    std::uint8_t lastKickKind = 0;
    // The last goal: scorer slot, the record's second byte, second slot,
    // the side it counts for, and both sides' goals after it.
    std::uint8_t goalScorerSlot = 255, goalRecordByte = 0, goalSecondSlot = 255, goalSide = 0;
    std::uint16_t goals[2] = {0, 0};
    float spot[3] = {0.0f, 0.0f, 0.0f};  // the stored ball spot
    std::uint8_t touchIds[2] = {255, 255};
    std::uint8_t referenceSlot = 0;
    std::uint8_t controlledId = 255;
    std::uint8_t lastFoulPlayerSlot = 255;
    std::uint8_t decisionByte = 0;
    // The foul record: present, its player's position class and level, the
    // foul spot and the attack direction of its first player.
    bool foulRecord = false;
    std::uint8_t foulClass = 7, foulLevel = 0;
    float foulSpot[2] = {0.0f, 0.0f};
    std::int32_t foulAttackDir = 1;
    std::uint32_t foulLength = 0;
    std::uint8_t focusSlot = 255;
    float ball[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t ballState = 0;
    std::int32_t ballPower = 0;
    std::uint8_t ballSubKind = 0;
    // The AI event list's current event (type 0: none).
    std::uint8_t aiEventType = 0, aiEventFlag = 0, aiEventByte1 = 0;
    std::int32_t aiEventValue = 0, aiReferenceValue = 0;
    // The squad index (player id >> 3) in each of the 22 line-up places,
    // and the two sides' formation bytes.
    std::uint8_t lineUp[22] = {};
    std::uint8_t sideBytes[2] = {};
};

class HighlightDataManager : public ReplayRecorder {
public:
    HighlightDataManager();
    ~HighlightDataManager() override;
    void reset() override;
    void update(Manager* m) override;

    // The candidates the replay requests offer (type 0 goal, 2 shot or
    // attack, 3 foul); the immediate form of the attack offer.
    void offerForRequest(Manager* m, std::int32_t type);
    int offerGoal(Manager* m);
    int offerShot(Manager* m);
    int offerFoul(Manager* m);
    // The foul of the referee's incident as its scene shows it, before any
    // replay is asked for: offered as a foul replay's request would offer
    // it, about the player that replay follows.
    int offerIncidentFoul(Manager* m);
    int offerAttackNow(Manager* m);

    bool registerFoul(Manager* m, std::uint8_t playerId);
    bool registerPlayerWatch(Manager* m, std::uint8_t playerId, std::int32_t value);
    void clearAll(Manager* m);
    std::uint8_t findCandidate(std::int32_t kind, std::uint8_t playerId, std::int32_t value, Manager* m);
    void flushFouls();
    void flushPlayerWatches(Manager* m, bool force);

    void setSetPiece(std::int32_t importance);
    void setAttackTrigger(std::uint8_t importance);
    void clearAttackTrigger();

    // The common offer: the index of the entry made, -1 when refused.
    int offer(Manager* m, std::uint8_t mainSlot, std::uint8_t secondSlot, std::int32_t importance,
              std::uint8_t source);

    // What the match is now; a test may stand in for it.
    virtual HighlightFacts takeFacts(Manager* m);

    std::uint8_t stoppageWindow = 0;
    std::uint8_t attackFlag = 0;
    std::uint8_t goalAreaWatch = 0;
    std::uint8_t followUpWatch = 0;
    std::uint8_t currentHighlight = 0;
    std::uint8_t attackTrigger = 0;
    std::uint8_t attackImportance = 0;
    std::uint8_t attackWatch = 0;
    std::uint8_t setPieceFlag = 0;
    std::uint8_t setPieceImportance = 0;
    std::uint8_t setPieceState = 0;
    std::uint8_t setPieceSubKind = 0;
    std::uint16_t freeKickCount = 0;
    std::uint16_t cornerCount = 0;
    std::int32_t lastStamp = INT_MAX;
    // The mode of the last goal-line out the match told of (0 before any).
    // It is only recorded: no rule of the selection reads it.
    std::uint8_t goalLineOut = 0;
    HighlightCandidate candidates[kHighlightEntries];
    HighlightEntry entries[kHighlightEntries];

private:
    void detectors(Manager* m, const HighlightFacts& f);
    int offerFoulWith(Manager* m, const HighlightFacts& f);
    int offerWith(Manager* m, const HighlightFacts& f, std::uint8_t mainSlot, std::uint8_t secondSlot,
                  std::int32_t importance, std::uint8_t source, HighlightEntry* slotEntry);
    bool build(Manager* m, const HighlightFacts& f, HighlightEntry& e, std::uint8_t mainSlot,
               std::uint8_t secondSlot, std::int32_t importance, std::uint8_t source, bool hasKick9);
    bool saveClips(const HighlightFacts& f, HighlightEntry& e, bool hasKick9);
    void clearDetectors();
    std::uint32_t freeRecord(const HighlightEntry* building) const;
    void replaceSmallest(HighlightEntry& with);
};

// The goal-mouth test of a shot: the stored ball spot lies within 2344 of
// the pitch's long axis and some frame of the live record has the ball past
// 13493 of x, below 1136 of height and within 1707 of z (the goal mouth).
bool gameHighlightGoalMouth(const float spot[3]);

// The match's highlight store (null without one).
HighlightDataManager* gameHighlightStore(Manager* m);
// The match's own facts for the selection.
HighlightFacts gameHighlightMatchFacts(Manager* m);
// The facts the last stoppage and the referee keep: the stored ball spot,
// the ball's power and restart byte, the recorded touchers, the reference
// player, the player in possession, the foul's player, class, spot and
// side, and the focus player of the replay kind asked for.
void gameHighlightStoppageFacts(Manager* m, HighlightFacts* f);
// The AI event list's current event: type, flag byte, first byte and value
// of its newest entry (type 0 while the list is empty), and the list's
// reference value.
void gameHighlightAiEventFacts(HighlightFacts* f);
// The player a replay of the given kind follows (0: none, the ball), from
// the facts of the match.
std::uint8_t gameHighlightFocusOfKind(Manager* m, const HighlightFacts& f, std::uint8_t kind);
// True while the player's current referee record still carries a watch's
// value, with his id and a positive top byte.
bool gameHighlightWatchHeld(const Player* p, std::int32_t value);

}  // namespace game
