#pragma once
// The main director: the resident actor that holds which part of the game
// the player is in (title loop, top menu, exhibition, ...) and since when.
// It lives with the other resident actors in the resident group, which the
// game's root slotted task group runs for the whole game. One of those, the
// movie screen, puts the frames of the playing movie on the screen.
// Main thread only.
#include <cstdint>

#include "prg/main/mainServices.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysActorGroup.h"
#include "zq/zqClock.h"

enum class mainStatus : std::int32_t {
    UNKNOWN = 0,
    TEST_MENU = 1,
    TITLE_LOOP = 2,
    PROFILE_SETTING = 3,
    TOP_MENU = 4,
    EXHIBITION = 5,
    CORVINAL = 6,
    LEAGUE = 7,
    CUP = 8,
    NETWORK = 9,
    TRAINING = 10,
    EDIT = 11,
    GALLERY = 12,
    OPTION = 13,
    CREDITS = 14,
};

// The name the program keeps for a status ("UNKNOWN" ... "CREDITS"); "?"
// for a value outside 0 to 14.
const char* mainStatusName(std::int32_t status);

class mainDirector : public sysActor {
public:
    static constexpr int kFlagCount = 4;

    // The program-wide director, created on first use.
    static mainDirector* get();
    // The director when it exists, else null.
    static mainDirector* current();
    ~mainDirector() override;

    std::int32_t status() const { return status_; }
    void setStatus(mainStatus status) { setStatus(static_cast<std::int32_t>(status)); }
    // Stores the status, restarts the stopwatch and stops counting play
    // time. With the environment variable KLV_LOG_STATUS set, the change is
    // written to standard error ("main status: TITLE_LOOP").
    void setStatus(std::int32_t status);
    // Seconds of counted play time since the last call (or the status
    // change): 0 while not counting; else the whole seconds elapsed, and the
    // stopwatch starts again (the fraction is dropped).
    std::uint32_t secondsInStatus();

    // Play time is counted from this call on (until the next status change).
    void startCounting() { counting_ = 1; }
    bool counting() const { return counting_ != 0; }
    // Flag bytes 0 to 3; other indices are ignored (and read as 0).
    void setFlag(int index, bool on);
    bool flag(int index) const;

    zqStopwatch& stopwatch() { return watch_; }

private:
    mainDirector();

    std::int32_t status_ = 0;
    std::uint8_t flags_[kFlagCount] = {0, 0, 0, 0};
    zqStopwatch watch_;
    std::uint8_t counting_ = 0;
};

// The status clock of the option block's play-time counters: the current
// director's status and its secondsInStatus; false without a director.
bool mainStatusClock(std::uint32_t* status, std::uint64_t* seconds);
// Installs it among the option block's hooks, keeping the others.
void mainInstallStatusClock();

// The resident actor group, created on first use with its actors attached
// in this order: the main director, the shader library object, the texture
// code's resident actor, the movie screen, the menu layer's resident actor
// (services not built yet give no actor and are left out). Creating it
// installs the status clock.
sysActorGroup* mainResidentGroup();
// The group when it exists, else null.
sysActorGroup* mainResidentGroupCurrent();

// Where the movie picture goes on the back buffer: the scale that fits the
// movie's width to the back buffer, and the position that centres it
// vertically (negative when the scaled picture is taller). False for a
// movie without width (nothing can be shown).
struct mainMovieLayout {
    float scale = 0.0f;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
bool mainMovieScreenLayout(std::uint32_t backWidth, std::uint32_t backHeight, std::uint32_t movieWidth,
                           std::uint32_t movieHeight, mainMovieLayout* out);

// The movie screen item: a display item of scene 1 that shows the movie.
class mainMovieScreenItem : public dsDisplayItem {
public:
    void storeByte(std::uint8_t value) override { second = value; }

    std::uint32_t words[2] = {0, 0};
    std::uint8_t first = 0;
    std::uint8_t second = 0;
};

// The movie screen: shows the pictures of the movie that the movie manager
// lists with mode byte 1 through its display item.
class mainMovieScreen : public sysActor {
public:
    mainMovieScreen() = default;
    ~mainMovieScreen() override;

    // Makes the item when missing and registers it with scene 1 once that
    // scene exists.
    void update() override;
    // Runs the movie manager's frame and shows or hides the picture.
    void draw() override;
    // Hands the item back (finished) to its scene; answers true.
    bool canEnd() override;

    mainMovieScreenItem* item() const { return item_; }
    bool shown() const { return shown_ != 0; }

private:
    void hide();

    mainMovieScreenItem* item_ = nullptr;
    std::uint8_t shown_ = 0;
};
