#pragma once
// Small match pieces that sit with the camera code: the cut-scenes' event
// request, the word of a team player entry and the team-side prop actor.
#include <cstdint>
#include <memory>

#include "prg/game/gameEvent.h"
#include "prg/system/task/sysActor.h"

// The cut-scenes' request (type 27, 40 bytes): a value word, the match's
// event player and two bytes.
struct gameEventSceneRequest : gameEventRequest {
    static constexpr std::uint32_t kType = 27;
    std::int32_t value = 0;
    std::uint8_t player = 0xFF;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventSceneRequest>(*this); }
    std::uint32_t wireSize() const override { return 40; }
};
void gameEventRequestMake(gameEventSceneRequest* r, std::int32_t value, std::uint8_t a, std::uint8_t b);
// Posts a copy to the match's event queue; a record whose code is not the
// event request code is not posted.
void gameEventRequestPost(const gameEventSceneRequest& r);

// The word at entry byte 372 of squad index `index` of a side (its bits
// 8..10 hold the player's grade); 0 for a side or index that is not there.
std::uint32_t gameTeamEntryWord(std::int32_t side, std::uint32_t index);

// A kit-coloured prop made for a team side; the prop kit supplies it.
class gameTeamProp {
public:
    virtual ~gameTeamProp() = default;
    virtual void refreshAppearance() = 0;
    virtual void setShown(bool on) = 0;
    virtual void requestFiles() = 0;
    virtual bool isReady() = 0;
    virtual void build() = 0;
    // Releases the model resources; true once they are gone.
    virtual bool release() = 0;

    // count := min(value / 2, 11); a negative value gives 0, as the count
    // runs 0..11.
    void setCount(std::int8_t value);
    // count × 2 − 1 when the side byte is set, else 0.
    std::int32_t countValue() const;

    std::uint8_t side = 0;
    std::uint8_t count = 0;
    std::uint8_t flag = 0;
    std::uint8_t bytes[2] = {0, 0};
    std::uint32_t word = 0;
    std::uint8_t byte = 0;
    float values[2] = {0.0f, 0.0f};
};
// The prop kit's maker (null when it cannot make one).
gameTeamProp* gameTeamPropMake(std::uint8_t side);
// The kit-coloured prop inside a prop the maker made (null for another).
class mdlPropKit;
mdlPropKit* gameTeamPropKitOf(gameTeamProp* prop);

class gameTeamPropActor : public sysActor {
public:
    // Null when no prop can be made; otherwise attached to the owner.
    static gameTeamPropActor* create(sysActor* owner, std::uint8_t side);
    explicit gameTeamPropActor(gameTeamProp* prop) : prop_(prop) {}
    ~gameTeamPropActor() override;

    bool handleMessage(sysActorMessage* message) override;
    bool canEnd() override;
    gameTeamProp* prop() const { return prop_; }

private:
    // Shown only while bit 27 is set in both display flag words.
    void show(bool on);
    gameTeamProp* prop_;
};
