// The driver's request side: the queue, the banks, the voices and the
// sound-frame step.
#include "prg/sound/sds/zqdx9_process_snd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/pfAudio.h"
#include "platform/pfKitAudio.h"
#include "zq/zqGlobals.h"
#include "zq/zqMemory.h"
#include "zq/zqSoundDevice.h"

namespace {

using Handler = void (*)(const sdRequest& request);

// Error word for kit calls that belong to no bank.
std::int32_t looseError = 0;

// Set through sd_option_record_source. While it is null, sd_option_level falls back to 1.0.
const std::uint8_t* (*optionRecordSource)() = nullptr;

// Gives null before a bank table is installed and after sd_exit as well as for an index out of
// range, so callers need one null test for these cases.
sdBank* bankAt(std::int32_t index)
{
    sdDriverState& d = sdDriver();
    if (d.banks == nullptr || index < 0 || index >= d.bankCount)
        return nullptr;
    return &d.banks[index];
}

// A cleared voice has bank -1, so errors raised on its behalf land in looseError instead of
// indexing outside the table.
std::int32_t* errorOf(std::int32_t bankIndex)
{
    sdBank* bank = bankAt(bankIndex);
    return bank != nullptr ? &bank->error : &looseError;
}

bool failed(const std::int32_t* error) { return *error != pf::kKitOk; }

// Gives a voice back: reset (destroying its player when asked) and free.
void dropVoice(sdVoice* voice, std::int32_t destroy)
{
    sd_voice_clear(voice, destroy);
    sd_voice_give(voice);
}

// Prep counts as sounding, so a cue stopped right after its start is caught before it becomes
// audible.
bool soundingStatus(std::int32_t status) { return status == pf::KitStatusPrep || status == pf::KitStatusPlaying; }

// A voice without a player reads as stopped. That lets the stop loops call through v->player once
// soundingStatus has passed, and it makes sd_execute hand such a voice back.
std::int32_t playerStatus(const sdVoice* voice)
{
    return voice->player != nullptr ? voice->player->status() : pf::KitStatusStop;
}

// The player set-up every new voice gets; false after a kit failure.
bool playerSetup(pf::KitPlayer* player, std::int32_t* error)
{
    // Row 0 starts silent and row 1 at full level. The pan play later overwrites row 0 with the
    // voice's own channel levels.
    static const float zeros[8] = {};
    static const float ones[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    player->setChannelLevels(0, zeros, error);
    if (failed(error))
        return false;
    player->setChannelLevels(1, ones, error);
    if (failed(error))
        return false;
    player->setPitch(0.0f, error);
    if (failed(error))
        return false;
    player->setBusSend(0, 0.0f, 1.0f, error);
    if (failed(error))
        return false;
    player->setPanMix(0.0f, 1.0f, error);
    return !failed(error);
}

// Cue number and name of the voice from the request's name, or from its
// cue number when there is no name.
bool resolveCue(sdVoice* voice, const sdBank& bank, const char* name, std::int32_t number, std::int32_t* error)
{
    // The name is turned into a number and then read back from the sheet, so the voice keeps the
    // sheet's string and not the request's pointer. This matters for the fade play, whose name
    // lives inside the request copy and is gone once the handler returns.
    if (name != nullptr) {
        voice->cueNumber = bank.cueSheet->cueNumber(name, error);
        if (!failed(error)) {
            voice->cueName = bank.cueSheet->cueName(voice->cueNumber, error);
            if (!failed(error))
                return true;
        }
        voice->cueNumber = -1;
        return false;
    }
    voice->cueNumber = number;
    voice->cueName = bank.cueSheet->cueName(number, error);
    if (failed(error)) {
        voice->cueName = nullptr;
        return false;
    }
    return true;
}

// Cue of the player by name, or by number when the name fails (or there is
// none).
bool setPlayerCue(sdVoice* voice, const sdBank& bank, std::int32_t* error)
{
    // A failed name lookup is not final: the number that resolveCue stored is tried next, and that
    // second result decides the return value.
    if (voice->cueName != nullptr) {
        voice->player->setCueByName(bank.cueSheet, voice->cueName, error);
        if (!failed(error))
            return true;
    }
    voice->player->setCueByNumber(bank.cueSheet, voice->cueNumber, error);
    return !failed(error);
}

// The bank a play request may use: its cue sheet and sound object exist
// and a voice is still free; null otherwise.
sdBank* playableBank(const sdRequest& r)
{
    // The posts made similar checks, but requests run later and a release queued in between may
    // have emptied the bank, so the state is tested again when the handler runs.
    sdBank* bank = bankAt(r.bank);
    if (bank == nullptr || bank->cueSheet == nullptr || bank->soundObject == nullptr ||
        sdDriver().activeCount >= static_cast<std::uint32_t>(kSdVoiceCount))
        return nullptr;
    return bank;
}

// Declared ahead because startOrDrop uses it before its definition.
bool startPlayer(sdVoice* voice, std::int32_t* error);

// A free voice with the cue resolved on the bank; null when none is free or
// the cue does not resolve (the voice is given back).
sdVoice* takeVoiceForCue(sdBank& bank, const char* name, std::int32_t number)
{
    // Taking the voice puts it on the active list at once, so a cue that does not resolve must go
    // through dropVoice. No player exists yet, hence the destroy argument 0.
    sdVoice* v = sd_voice_take();
    if (v == nullptr)
        return nullptr;
    if (!resolveCue(v, bank, name, number, &bank.error)) {
        dropVoice(v, 0);
        return nullptr;
    }
    return v;
}

// The voice's player on the bank's sound object; false when it failed.
bool createPlayer(sdVoice* v, sdBank& bank)
{
    // Both the pointer and the error word must be good. A player that was created with an error is
    // still stored in the voice, so the caller's dropVoice destroys it.
    v->player = pf::KitPlayer::create(bank.soundObject, &bank.error);
    return v->player != nullptr && !failed(&bank.error);
}

// Master volume, then start; a play that failed on the way gives its voice
// back.
void startOrDrop(sdVoice* v, bool ok, std::int32_t* error)
{
    // The level is the one last stored by runLevel, so a new voice starts at the current master
    // volume. Passing ok as false skips straight to the clean-up, which lets handlers chain their
    // steps without returning early.
    if (ok) {
        v->player->setVolume(sdDriver().masterLevel, error);
        ok = !failed(error);
    }
    if (ok)
        ok = startPlayer(v, error);
    if (!ok)
        dropVoice(v, 1);
}

// Start and update below the usage limit; false when the play must fail.
bool startPlayer(sdVoice* voice, std::int32_t* error)
{
    // usageTotal was summed at the end of the previous sd_execute, so the limit is compared with
    // the state one step ago.
    if (sdDriver().usageTotal >= kSdUsageLimit)
        return false;
    voice->player->start(error);
    if (failed(error))
        return false;
    voice->player->update(error);
    return !failed(error);
}

// ------------------------------------------------------------------ handlers

void runNone(const sdRequest&) {}

// Voice, player, cue, set-up and start must follow in this order. A failure before a voice is
// taken simply returns; a later one reaches startOrDrop with ok false, so the voice goes back to
// the free list.
void runCuePlay(const sdRequest& r)
{
    sdBank* bank = playableBank(r);
    if (bank == nullptr)
        return;
    // A request with neither a name nor a number names no cue, so it is dropped before it uses up
    // a voice.
    if (r.value == -1 && r.cueName == nullptr)
        return;
    sdVoice* v = takeVoiceForCue(*bank, r.cueName, r.value);
    if (v == nullptr)
        return;
    std::int32_t* error = &bank->error;
    v->tag = r.tag;
    bool ok = createPlayer(v, *bank);
    if (ok) {
        if (v->cueName != nullptr)
            v->player->setCueByName(bank->cueSheet, v->cueName, error);
        else
            v->player->setCueByNumber(bank->cueSheet, v->cueNumber, error);
        ok = !failed(error);
    }
    if (ok) {
        // The bank is recorded after the cue is set. If an earlier step fails, the voice still has
        // bank -1 and the player's destruction reports to looseError.
        v->bank = r.bank;
        v->kind = 0;
        ok = playerSetup(v->player, error);
    }
    startOrDrop(v, ok, error);
}

// Works like runCuePlay up to playerSetup, then adds the pan values. It repeats the volume and
// start steps itself because the pan calls have to come between them.
void runCuePlayPan(const sdRequest& r)
{
    sdDriverState& d = sdDriver();
    sdBank* bank = playableBank(r);
    if (bank == nullptr)
        return;
    if (r.value == -1 && r.cueName == nullptr)
        return;
    sdVoice* v = takeVoiceForCue(*bank, r.cueName, r.value);
    if (v == nullptr)
        return;
    std::int32_t* error = &bank->error;
    v->tag = r.tag;
    bool ok = createPlayer(v, *bank);
    if (ok)
        ok = setPlayerCue(v, *bank, error);
    if (ok) {
        v->bank = r.bank;
        v->angle = r.angle;
        v->panValue[0] = r.panValue[0];
        v->panValue[1] = r.panValue[1];
        v->panWord = 0;
        v->level = r.panLevel;
        v->panExtra = r.panExtra;
        v->kind = 1;
        ok = playerSetup(v->player, error);
    }
    if (ok) {
        v->player->setVolume(d.masterLevel, error);
        ok = !failed(error);
    }
    if (ok) {
        // The angle was already shifted by -90 when the request was posted, so it is passed on
        // unchanged here.
        v->player->setPanAngle(static_cast<float>(v->angle), 0.0f, error);
        ok = !failed(error);
    }
    if (ok) {
        // playerSetup left this pair at 0 and 1. It is swapped here to bring in the pan, so this
        // call has to stay after playerSetup.
        v->player->setPanMix(1.0f, 0.0f, error);
        ok = !failed(error);
    }
    if (ok) {
        // The request's level is scaled by the master level: 0.5 with a master of 0.8 gives 0.4.
        v->player->setPanLevels(v->level * d.masterLevel, 0.0f, error);
        ok = !failed(error);
    }
    if (ok) {
        v->player->setChannelLevels(0, v->channelLevels, error);
        ok = !failed(error);
    }
    if (ok)
        ok = startPlayer(v, error);
    if (!ok)
        dropVoice(v, 1);
}

// The teardown runs from user to used: detach the sheet while both objects exist, destroy the
// sound object, then release the sheet's data and the sheet. Clearing both pointers makes later
// plays on the bank fail in playableBank, and a repeated release finds nothing to destroy.
void runBankRelease(const sdRequest& r)
{
    sdBank* bank = bankAt(r.bank);
    if (bank == nullptr)
        return;
    if (bank->soundObject != nullptr) {
        if (bank->cueSheet != nullptr)
            bank->soundObject->detachCueSheet(bank->cueSheet, &bank->error);
        pf::KitSoundObject::destroy(bank->soundObject, &bank->error);
        bank->soundObject = nullptr;
    }
    if (bank->cueSheet != nullptr) {
        bank->cueSheet->releaseData(&bank->error);
        pf::KitCueSheet::destroy(bank->cueSheet, &bank->error);
        bank->cueSheet = nullptr;
    }
    // State 1 was set when the release was posted; 2 marks it as carried out.
    bank->state = 2;
}

// Both cue number and bank must match, since another bank may use the same number. Voices stay on
// the active list here; sd_execute collects them once their player reports that it has stopped.
void runCueStop(const sdRequest& r)
{
    for (sdVoice* v = sdDriver().activeHead; v != nullptr; v = v->next) {
        if (v->cueNumber == r.value && v->bank == r.bank && soundingStatus(playerStatus(v)))
            v->player->stop(r.mode, errorOf(v->bank));
    }
}

void runCuePlayFade(const sdRequest& r)
{
    sdDriverState& d = sdDriver();
    sdBank* bank = playableBank(r);
    if (bank == nullptr)
        return;
    const sdFadeBlock& block = r.fade;
    // Fades that earlier plays left armed are started first. Bit 1 of the flags starts voices of
    // kind 1 and bit 2 those of kind 2. The new voice is taken after this loop, so its own request
    // cannot start its fade. A request with flags but an empty cue name still starts the waiting
    // fades.
    if (block.fadeFlags != 0) {
        for (sdVoice* v = d.activeHead; v != nullptr; v = v->next) {
            if (v->fadeState != sdFadeArmed)
                continue;
            if (v->fadeKind == 1 && (block.fadeFlags & 1)) {
                // Kind 1 moves by 0x2000 a step and reaches full level after 1016 steps; kind 2
                // moves by 0x3000 and needs 678. The arithmetic is in sd_fade_step.
                v->fadeStep = 0x2000;
                v->fadeState = sdFadeRunning;
            } else if (v->fadeKind == 2 && (block.fadeFlags & 2)) {
                v->fadeStep = 0x3000;
                v->fadeState = sdFadeRunning;
            }
        }
    }
    // The fade play names its cue inline; without a name there is nothing
    // to play (no cue number is carried to fall back on).
    if (block.cueName[0] == '\0')
        return;
    sdVoice* v = takeVoiceForCue(*bank, block.cueName, r.value);
    if (v == nullptr)
        return;
    std::int32_t* error = &bank->error;
    v->bank = r.bank;
    v->kind = 0;
    v->tag = r.tag;
    // Without a parameter name the voice plays normally and takes no part in fading. With one it
    // is armed and waits for a later fade play whose flags match its kind. The name is copied into
    // the voice, cut to fit and terminated, because sd_fade_step needs it long after this request
    // is gone.
    if (block.parameterName != nullptr && block.parameterName[0] != '\0') {
        v->fadeState = sdFadeArmed;
        v->fadeKind = block.fadeKind;
        std::strncpy(v->parameterName, block.parameterName, sizeof v->parameterName - 1);
        v->parameterName[sizeof v->parameterName - 1] = '\0';
    }
    bool ok = createPlayer(v, *bank);
    if (ok)
        ok = setPlayerCue(v, *bank, error);
    if (ok)
        ok = playerSetup(v->player, error);
    startOrDrop(v, ok, error);
}

// Resets the state to 0, which also clears a release mark, and replaces a sheet that is already
// there. The sheet is empty until a load request follows.
void runSheetCreate(const sdRequest& r)
{
    sdBank* bank = bankAt(r.bank);
    if (bank == nullptr)
        return;
    bank->state = 0;
    if (bank->cueSheet != nullptr) {
        pf::KitCueSheet::destroy(bank->cueSheet, &bank->error);
        bank->cueSheet = nullptr;
    }
    bank->cueSheet = pf::KitCueSheet::create(sdDriver().heap, &bank->error);
}

// Needs the sheet made by an earlier create request; otherwise the load is dropped without an
// error. The data comes from memory, so no path is passed.
void runSheetLoad(const sdRequest& r)
{
    sdBank* bank = bankAt(r.bank);
    if (bank == nullptr || bank->cueSheet == nullptr)
        return;
    bank->cueSheet->load(nullptr, r.block, r.size, &bank->error);
}

// A sheet must exist first, because the new sound object is tied to it at the end. The order of
// posts for a bank is therefore sheet create, sheet load, object create, and playable refuses
// plays until the object is there.
void runObjectCreate(const sdRequest& r)
{
    sdDriverState& d = sdDriver();
    sdBank* bank = bankAt(r.bank);
    if (bank == nullptr || bank->cueSheet == nullptr)
        return;
    if (bank->soundObject != nullptr) {
        pf::KitSoundObject::destroy(bank->soundObject, &bank->error);
        bank->soundObject = nullptr;
    }
    bank->soundObject = pf::KitSoundObject::create(d.heap, d.renderer, "TEST", 16, &bank->error);
    if (bank->error != -1 && bank->soundObject != nullptr)
        bank->soundObject->attachCueSheet(bank->cueSheet, &bank->error);
}

// The loop starts at 1, so bank 0 keeps sounding through a pause. The first failing bank ends the
// loop and leaves the banks after it as they were.
void runPause(const sdRequest& r)
{
    sdDriverState& d = sdDriver();
    for (std::int32_t i = 1; i < d.bankCount; ++i) {
        sdBank& bank = d.banks[i];
        if (bank.soundObject == nullptr)
            continue;
        bank.soundObject->pauseAll(r.flag == 1, &bank.error);
        if (failed(&bank.error))
            break;
    }
}

// The master level is stored whatever the tag, so it applies to later plays of other tags too.
// Among voices already playing, those whose tag equals r.value change at once; update pushes the
// new volume to a running player.
void runLevel(const sdRequest& r)
{
    sdDriverState& d = sdDriver();
    d.masterLevel = r.level;
    for (sdVoice* v = d.activeHead; v != nullptr; v = v->next) {
        if (v->tag != r.value)
            continue;
        std::int32_t status = playerStatus(v);
        if (status != pf::KitStatusPrep && status != pf::KitStatusPlaying && status != pf::KitStatusPlayEnd)
            continue;
        std::int32_t* error = errorOf(v->bank);
        v->player->setVolume(r.level, error);
        if (failed(error))
            break;
        v->player->update(error);
        if (failed(error))
            break;
    }
}

void runFree(const sdRequest& r)
{
    void* block = r.block;
    zq::freeHeld(&block);
}

// Installs the table that sd_bank_table_set allocated and takes ownership of it. Size holds the
// number of banks, not bytes. A table with a bad count is deleted here, as nobody else holds it.
void runBankTable(const sdRequest& r)
{
    sdDriverState& d = sdDriver();
    auto* table = static_cast<sdBank*>(r.block);
    const std::int32_t count = static_cast<std::int32_t>(r.size);
    if (table == nullptr || count < 1 || count > kSdBankCount) {
        delete[] table;
        return;
    }
    if (d.banks != nullptr) {
        // The old table's voices and kit objects go with it: left alone they
        // would keep sounding while the new table counts no use.
        for (sdVoice* v = d.activeHead; v != nullptr;) {
            // The next pointer is saved first, because dropVoice relinks the voice into the free
            // list.
            sdVoice* next = v->next;
            dropVoice(v, 1);
            v = next;
        }
        // Sound objects go after the voices, so players are destroyed before the objects they were
        // made on. The old array must still exist here, since errorOf hands out pointers into it
        // while the voices are dropped.
        for (std::int32_t i = 0; i < d.bankCount && i < kSdBankCount; ++i) {
            sdBank& bank = d.banks[i];
            if (bank.soundObject != nullptr) {
                bank.soundObject->stopAll(&bank.error);
                pf::KitSoundObject::destroy(bank.soundObject, &bank.error);
            }
            if (bank.cueSheet != nullptr)
                pf::KitCueSheet::destroy(bank.cueSheet, &bank.error);
        }
    }
    delete[] d.banks;
    d.banks = table;
    for (std::int32_t i = 0; i < count; ++i) {
        sdBank& bank = table[i];
        bank.soundObject = nullptr;
        bank.cueSheet = nullptr;
        bank.state = 0;
        pf::kitAudioFileSystemInit(&bank.error);
        d.usage[i] = 0;
    }
    d.usageTotal = 0;
    d.suspend = 0;
    d.closed = 0;
    d.bankCount = count;
    d.banksConfigured = 1;
    // Opens the driver to the other posts, which acceptingPosts refuses until now. It comes last
    // so that the table, the count and the usage figures are already in place.
    d.driverReady = 1;
}

void runStopAll(const sdRequest& r) { sd_stop_all_run(r); }
void runBankStop(const sdRequest& r) { sd_bank_stop_run(r); }
void runKitStart(const sdRequest& r) { sd_kit_start(r); }

// The position in this table is the request code, from 0 to 15. Reordering it sends requests to
// the wrong handler, and a new code also needs the range check in sd_request_run raised.
const Handler handlers[16] = {
    runNone,        runCuePlay,    runCuePlayPan,   runStopAll,    runBankStop,    runBankRelease,
    runCueStop,     runCuePlayFade, runSheetCreate, runSheetLoad,  runObjectCreate, runPause,
    runLevel,       runFree,       runKitStart,     runBankTable,
};

// ------------------------------------------------------------------ posting

// The common refusals of every post but the bank table.
bool acceptingPosts()
{
    // After sd_init the queue is ready but the driver is not, so posts are refused until a bank
    // table has been installed by sd_execute.
    sdDriverState& d = sdDriver();
    return d.suspend == 0 && d.queueReady.load() == 1 && d.driverReady.load() == 1;
}

bool queueFull() { return sdDriver().queued >= kSdQueueSize; }

// Appends a request; called under the request lock with room checked.
void append(const sdRequest& request)
{
    sdDriverState& d = sdDriver();
    d.queue[d.queued] = request;
    ++d.queued;
}

// Play requests also need the output and a bank with sheet and object.
bool playable(std::int32_t bankIndex)
{
    if (sdOutput().streamReady.load() != 1)
        return false;
    sdBank* bank = bankAt(bankIndex);
    return bank != nullptr && bank->cueSheet != nullptr && bank->soundObject != nullptr;
}

std::int32_t post(const sdRequest& request)
{
    append(request);
    return 1;
}

// Shuts the driver down if the sound device goes away under it.
void closeHook()
{
    // After a normal sd_exit both conditions are false, so a late call does nothing.
    if (sdDriver().queueReady.load() == 1 || sdOutput().thread != nullptr)
        sd_exit();
}

}  // namespace

// Allocated on first use and not destroyed at program exit, so code that runs in late static
// destructors still finds a valid state.
sdDriverState& sdDriver()
{
    static sdDriverState* state = new sdDriverState();
    return *state;
}

// ------------------------------------------------------------------ posts

std::int32_t sd_cue_play(std::int32_t bank, const char* cueName, std::int32_t tag, std::uint32_t extra)
{
    // As in the other posts, 1 means that the request was queued and 0 that it was refused; the
    // sound itself may still fail when the handler runs. The name is queued as a pointer, so the
    // caller's string must stay valid until then.
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || !playable(bank) || cueName == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeCuePlay;
    r.bank = bank;
    r.cueName = cueName;
    r.tag = tag;
    r.extra = extra;
    return post(r);
}

std::int32_t sd_cue_play_pan(std::int32_t bank, const char* cueName, std::int32_t angle, float level,
                             float extraValue, const std::int32_t* tag)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || !playable(bank) || cueName == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeCuePlayPan;
    r.bank = bank;
    r.cueName = cueName;
    // Shifts the caller's angle by a quarter turn: 90 becomes 0 and 0 becomes -90.
    r.angle = angle - 90;
    r.panLevel = level;
    r.panExtra = extraValue;
    r.panValue[0] = 12;
    r.panValue[1] = 1;
    r.tag = tag != nullptr ? *tag : 0;
    return post(r);
}

std::int32_t sd_stop_all()
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeStopAll;
    // Mode 0 makes the handler stop voice by voice with an immediate stop; mode 1 would stop whole
    // sound objects.
    r.mode = 0;
    return post(r);
}

std::int32_t sd_bank_stop(std::int32_t bank, std::int32_t mode)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || bankAt(bank) == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeBankStop;
    r.bank = bank;
    r.mode = mode;
    return post(r);
}

// The state turns to 1 as soon as the request is queued, so a pending release can be told from a
// finished one. The full-queue test comes before that, so a refused post leaves the state
// unchanged.
std::int32_t sd_bank_release(std::int32_t bank)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || bankAt(bank) == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeBankRelease;
    r.bank = bank;
    r.block = nullptr;
    bankAt(bank)->state = 1;
    return post(r);
}

std::int32_t sd_cue_stop(std::int32_t cueNumber, std::int32_t bank)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || bankAt(bank) == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeCueStop;
    r.value = cueNumber;
    r.bank = bank;
    r.mode = 0;
    return post(r);
}

std::int32_t sd_cue_play_fade(std::int32_t bank, const sdFadeBlock* block, std::int32_t tag, std::uint32_t extra)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || !playable(bank) || block == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeCuePlayFade;
    r.bank = bank;
    // The block is copied whole, so the caller may reuse it after the call, and the cue name is
    // terminated by force. The parameter name is a pointer inside the block, and its string must
    // live until the request has run.
    r.fade = *block;
    r.fade.cueName[sizeof r.fade.cueName - 1] = '\0';
    r.tag = tag;
    r.extra = extra;
    return post(r);
}

std::int32_t sd_bank_sheet_create(std::int32_t bank)
{
    zqLockGuard hold(sdRequestLock());
    // The cast turns a negative index into a huge value, so one comparison rejects both ends: -1
    // becomes 4294967295. The handler checks the index again against the installed table.
    if (!acceptingPosts() || static_cast<std::uint32_t>(bank) > 4 || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeSheetCreate;
    r.bank = bank;
    return post(r);
}

std::int32_t sd_bank_sheet_load(std::int32_t bank, const void* data, std::uint32_t size)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || static_cast<std::uint32_t>(bank) > 4 || data == nullptr || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeSheetLoad;
    r.bank = bank;
    r.cueName = nullptr;
    // The driver's request has one writable block pointer for several uses, hence the cast. The
    // data is not copied here and must stay in place until the load has run.
    r.block = const_cast<void*>(data);
    r.size = size;
    return post(r);
}

std::int32_t sd_bank_object_create(std::int32_t bank)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || static_cast<std::uint32_t>(bank) > 4 || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeObjectCreate;
    r.bank = bank;
    return post(r);
}

std::int32_t sd_pause_set(std::uint8_t flag)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodePause;
    r.value = 1;
    // A value other than 1 means resume, so 2 is queued as 0.
    r.flag = flag == 1 ? 1 : 0;
    return post(r);
}

std::int32_t sd_level_set(std::int32_t tag, float level)
{
    zqLockGuard hold(sdRequestLock());
    if (!acceptingPosts() || queueFull())
        return 0;
    sdRequest r;
    r.code = sdCodeLevel;
    // The tag travels in the value field, where runLevel compares it with the voices' tags.
    r.value = tag;
    r.level = level;
    return post(r);
}

std::int32_t sd_bank_table_set()
{
    zqLockGuard hold(sdRequestLock());
    // Skips acceptingPosts on purpose: the driver becomes ready through this very request, so
    // testing for that here would block the first table for good.
    if (sdDriver().queueReady.load() != 1 || queueFull())
        return 0;
    // Room in the queue is known before the allocation, so the table cannot be left without an
    // owner. From here it belongs to the request: runBankTable installs or deletes it, and sd_exit
    // deletes it if it is still waiting.
    auto* table = new (std::nothrow) sdBank[kSdBankCount]();
    if (table == nullptr)
        return 0;
    sdRequest r;
    r.code = sdCodeBankTable;
    r.block = table;
    r.size = kSdBankCount;
    return post(r);
}

// ------------------------------------------------------------------ voices

void sd_voice_clear(sdVoice* voice, std::int32_t destroy)
{
    // Resets the playing state but leaves the list links alone; sd_voice_give handles those. With
    // destroy 0 an existing player would stay attached, so that value suits voices that have none.
    voice->cueNumber = -1;
    voice->cueName = nullptr;
    voice->kind = 0;
    voice->status = 0;
    voice->word08 = 0;
    voice->soundWord = 0xFFFF;
    voice->soundValue = 0.0f;
    voice->fadeStep = 0;
    voice->fadeAccumulator = 0;
    voice->fadeLevel = 0.0f;
    voice->fadeByte = 0;
    voice->fadeKind = 0;
    voice->fadeState = sdFadeNone;
    voice->fadeWord = 0;
    std::memset(voice->parameterName, 0, sizeof voice->parameterName);
    std::fill(std::begin(voice->channelLevels), std::end(voice->channelLevels), 0.0f);
    if (destroy == 1 && voice->player != nullptr) {
        pf::KitPlayer::destroy(voice->player, errorOf(voice->bank));
        voice->player = nullptr;
    }
    // Must stay last, because errorOf above needs the old bank to report a failed destruction in
    // the right place.
    voice->bank = -1;
}

// Unlinks the voice from the active list and pushes it on the front of the free list. The voice
// must be on the active list, otherwise the count goes wrong. The fields are not reset here, so
// dropVoice calls sd_voice_clear first.
void sd_voice_give(sdVoice* voice)
{
    sdDriverState& d = sdDriver();
    if (voice->prev != nullptr)
        voice->prev->next = voice->next;
    else if (d.activeHead == voice)
        d.activeHead = voice->next;
    if (voice->next != nullptr)
        voice->next->prev = voice->prev;
    if (d.activeCount > 0)
        --d.activeCount;
    voice->prev = nullptr;
    voice->next = d.freeHead;
    if (d.freeHead != nullptr)
        d.freeHead->prev = voice;
    d.freeHead = voice;
}

// Moves the first free voice to the front of the active list, so loops over that list meet the
// newest voice first. The fields are used as they are, relying on the reset made by sd_init or
// sd_voice_clear.
sdVoice* sd_voice_take()
{
    sdDriverState& d = sdDriver();
    sdVoice* voice = d.freeHead;
    if (voice == nullptr)
        return nullptr;
    d.freeHead = voice->next;
    if (d.freeHead != nullptr)
        d.freeHead->prev = nullptr;
    voice->prev = nullptr;
    voice->next = d.activeHead;
    if (d.activeHead != nullptr)
        d.activeHead->prev = voice;
    d.activeHead = voice;
    ++d.activeCount;
    return voice;
}

// ------------------------------------------------------------------ queue and fades

std::int32_t sd_request_run()
{
    sdDriverState& d = sdDriver();
    if (d.queue == nullptr || d.queued <= 0)
        return 1;
    // The handler works on a copy of the first entry. One request is run per call, so three posts
    // made together are carried out over three sound frames.
    const sdRequest head = d.queue[0];
    const bool known = static_cast<std::uint32_t>(head.code) <= 15;
    if (known)
        handlers[head.code](head);
    // An unknown code is dropped too, so that it cannot block the queue.
    --d.queued;
    if (d.queueReady.load() == 1 && d.queue != nullptr) {
        // Closes the gap at the front and keeps the posting order. With three requests queued the
        // count is now 2, entries 1 and 2 move to 0 and 1, and slot 2 is blanked.
        std::memmove(static_cast<void*>(&d.queue[0]), &d.queue[1], sizeof(sdRequest) * static_cast<std::size_t>(d.queued));
        d.queue[d.queued] = sdRequest{};
    }
    return known ? 1 : 0;
}

void sd_fade_step()
{
    for (sdVoice* v = sdDriver().activeHead; v != nullptr; v = v->next) {
        if (v->fadeState != sdFadeRunning || (v->fadeKind != 1 && v->fadeKind != 2) || v->player == nullptr)
            continue;
        std::int32_t* error = errorOf(v->bank);
        // Completion is handled one step after the level reached 1.0, so the full value has been
        // sent to the player before. Kind 1 then stops its voice, while kind 2 keeps playing and
        // returns to the armed state, ready for another fade.
        if (v->fadeLevel >= 1.0f) {
            if (v->fadeKind == 1) {
                v->fadeState = sdFadeNone;
                v->player->stop(pf::KitStopNormal, error);
            } else {
                v->player->setParameter(v->parameterName, 1.0f, error);
                v->player->update(error);
                v->fadeState = sdFadeArmed;
                v->fadeStep = 0;
                v->fadeAccumulator = 0;
                v->fadeLevel = 0.0f;
            }
            continue;
        }
        v->fadeAccumulator += v->fadeStep;
        if (v->fadeAccumulator > 0x1FFFFFFEu)
            v->fadeAccumulator = v->fadeStep;
        // The upper bits of the accumulator count from 0 to 127. With a step of 0x2000 the count
        // rises once in 8 calls: after 8 calls the level is 1/127, after 1016 it is 127/127 and
        // the fade is complete.
        float level = static_cast<float>(v->fadeAccumulator >> 16) / 127.0f;
        v->fadeLevel = std::min(level, 1.0f);
        v->player->setParameter(v->parameterName, v->fadeLevel, error);
        v->player->update(error);
    }
}

// Mode 1 stops through the sound objects, which does not depend on the voice list. Other modes
// walk the active voices and leave those that have already stopped alone. Neither path frees a
// voice; sd_execute does that afterwards.
void sd_stop_all_run(const sdRequest& request)
{
    sdDriverState& d = sdDriver();
    if (request.mode == 1) {
        for (std::int32_t i = 0; i < d.bankCount; ++i)
            if (d.banks[i].soundObject != nullptr)
                d.banks[i].soundObject->stopAll(&d.banks[i].error);
        return;
    }
    for (sdVoice* v = d.activeHead; v != nullptr; v = v->next)
        if (soundingStatus(playerStatus(v)))
            v->player->stop(pf::KitStopImmediate, errorOf(v->bank));
}

// The same two ways of stopping as sd_stop_all_run, limited to one bank.
void sd_bank_stop_run(const sdRequest& request)
{
    sdBank* bank = bankAt(request.bank);
    if (bank == nullptr)
        return;
    if (request.mode == 1) {
        if (bank->soundObject != nullptr)
            bank->soundObject->stopAll(&bank->error);
        return;
    }
    for (sdVoice* v = sdDriver().activeHead; v != nullptr; v = v->next)
        if (v->bank == request.bank && soundingStatus(playerStatus(v)))
            v->player->stop(pf::KitStopImmediate, &bank->error);
}

// Runs as the first queued request, so the kit is built inside sd_execute and not in sd_init. The
// heap lives in the work area and the renderer in the heap, which fixes the order here and the
// reverse order in sd_exit.
void sd_kit_start(const sdRequest&)
{
    sdDriverState& d = sdDriver();
    d.heap = pf::KitHeap::create(d.workArea, kSdWorkAreaBytes, &d.rendererError);
    d.renderer = pf::KitRenderer::create(d.heap, 48000.0f, 128, 64, &d.rendererError);
    if (d.renderer != nullptr)
        d.renderer->setOutputMode(0, &d.rendererError);
    sd_primary_open();
    sdStream* stream = sd_stream_start();
    d.stream = stream;
    if (sdOutput().streamReady.load() == 1) {
        // The callback gets the renderer as its argument and is set before the start, so the first
        // mix already has its source.
        stream->setCallback(&sd_mix_callback, d.renderer);
        stream->start();
    }
}

// ------------------------------------------------------------------ other operations

void sd_init()
{
    zqLockGuard hold(sdRequestLock());
    sdDriverState& d = sdDriver();
    // A second call while the driver runs changes nothing.
    if (d.queueReady.load() == 1)
        return;
    pf::kitSetErrorCallback(&sd_error_hook, nullptr);
    auto* queue = new (std::nothrow) sdRequest[kSdQueueSize]();
    auto* voices = new (std::nothrow) sdVoice[kSdVoiceCount]();
    auto* work = static_cast<std::uint8_t*>(::operator new(kSdWorkAreaBytes, std::nothrow));
    // Either the three blocks exist or none is kept. Deleting a null pointer is harmless, so the
    // failed ones need no test.
    if (queue == nullptr || voices == nullptr || work == nullptr) {
        delete[] queue;
        delete[] voices;
        ::operator delete(work);
        return;
    }
    std::memset(work, 0, kSdWorkAreaBytes);
    d.queue = queue;
    d.voices = voices;
    d.freeHead = nullptr;
    // Built from the last voice back, so that the free list begins with voice 0 and follows the
    // array order.
    for (std::int32_t i = kSdVoiceCount - 1; i >= 0; --i) {
        sdVoice& v = voices[i];
        v.cueNumber = -1;
        v.cueName = nullptr;
        v.soundWord = 0xFFFF;
        v.prev = nullptr;
        v.next = d.freeHead;
        if (d.freeHead != nullptr)
            d.freeHead->prev = &v;
        d.freeHead = &v;
    }
    d.activeHead = nullptr;
    d.activeCount = 0;
    d.workArea = work;
    sdRequest start;
    start.code = sdCodeKitStart;
    // Written straight into the queue, because a post would be refused this early. The ready flag
    // is raised after the entry is in place.
    d.queue[0] = start;
    d.queued = 1;
    d.queueReady = 1;
    zqSoundDeviceSetCloseHook(&closeHook);
}

std::int32_t sd_execute()
{
    // The whole step under the lock, so that a shut-down on another thread
    // cannot free the tables under it.
    zqLockGuard hold(sdRequestLock());
    // The order within a step is: kit update, one request, fades, collection of a finished voice,
    // usage count. A play run in this step is therefore already included in the usage that the
    // next play is checked against.
    sdDriverState& d = sdDriver();
    if (d.driverReady.load() == 1)
        pf::KitSoundObject::executeAll(d.banks != nullptr ? &d.banks[0].error : &looseError);
    if (d.queueReady.load() == 1) {
        sd_request_run();
        sd_fade_step();
    }
    if (d.driverReady.load() == 1 && d.queueReady.load() == 1) {
        for (sdVoice* v = d.activeHead; v != nullptr; v = v->next) {
            v->status = playerStatus(v);
            if (v->status == pf::KitStatusStop || v->status == pf::KitStatusPlayEnd) {
                dropVoice(v, 1);
                // dropVoice has moved the voice to the free list, so its next pointer no longer
                // leads through the active voices and the loop has to end. One voice is collected
                // per step; three that finish together take three steps.
                break;
            }
        }
    }
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < d.bankCount && i < kSdBankCount; ++i) {
        // A bank without a sound object uses nothing (a released bank must
        // not keep its last count, or the driver never reads as idle).
        d.usage[i] = d.banks[i].soundObject != nullptr ? d.banks[i].soundObject->voicesUsed() : 0;
        total += d.usage[i];
    }
    d.usageTotal = total;
    return 1;
}

// Gives 0 while the driver is not ready, -1 for a bank without a sheet or a cue that is not found,
// and otherwise the cue number.
std::int32_t sd_cue_find(std::int32_t bank, const char* cueName)
{
    // Under the lock: the frame step may be replacing the cue sheet.
    zqLockGuard hold(sdRequestLock());
    sdDriverState& d = sdDriver();
    if (d.suspend != 0 || d.driverReady.load() != 1 || d.queueReady.load() != 1)
        return 0;
    sdBank* b = bankAt(bank);
    if (b == nullptr || b->cueSheet == nullptr)
        return -1;
    // A local error word keeps a failed lookup from marking the bank as faulty.
    std::int32_t error = 0;
    std::int32_t number = b->cueSheet->cueNumber(cueName, &error);
    return error != pf::kKitOk ? -1 : number;
}

// Idle means that no voice is active and no bank reported use in the last sd_execute. Requests
// still waiting in the queue do not count, so a play posted just now may still read as idle.
std::int32_t sd_is_idle()
{
    zqLockGuard hold(sdRequestLock());
    sdDriverState& d = sdDriver();
    if (d.activeHead != nullptr)
        return 0;
    for (std::int32_t i = 0; i < d.bankCount && i < kSdBankCount; ++i)
        if (d.usage[i] != 0)
            return 0;
    return 1;
}

void sd_option_record_source(const std::uint8_t* (*source)()) { optionRecordSource = source; }

float sd_option_level_of(const std::uint8_t* record)
{
    if (record == nullptr)
        return 1.0f;
    static const float table[15] = {0.0f,  0.07f, 0.14f, 0.21f, 0.28f, 0.35f, 0.42f, 0.49f,
                                    0.56f, 0.63f, 0.7f,  0.77f, 0.84f, 0.91f, 0.98f};
    // The record must hold at least 0x41 bytes. The byte is scaled by 13/15 and rounded down: 15
    // gives index 13 and 0.91, 8 gives index 6 and 0.42. A value of 1 would round to 0, so it is
    // raised to index 1 and stays audible at 0.07; 0 is silent. From 18 upwards the index leaves
    // the table and the level is 1.0.
    const std::uint32_t v = record[0x40];
    std::uint32_t index = 0;
    if (v != 0)
        index = std::max<std::uint32_t>(v * 13 / 15, 1);
    return index < 15 ? table[index] : 1.0f;
}

float sd_option_level() { return sd_option_level_of(optionRecordSource != nullptr ? optionRecordSource() : nullptr); }

// Takes the driver down in stages: the tables under the request lock, then the stream and its
// thread without that lock, then the renderer and heap, and the work area last. The pointers are
// tested before use, so a driver that was only partly started can be closed as well.
void sd_exit()
{
    sdDriverState& d = sdDriver();
    sdOutputState& out = sdOutput();
    {
        zqLockGuard hold(sdRequestLock());
        // Lowering the flags first makes later posts and steps refuse work once they get the lock.
        d.banksConfigured = 0;
        d.queueReady = 0;
        d.driverReady = 0;
        // Players of voices still in use go with their voices.
        for (sdVoice* v = d.activeHead; v != nullptr; v = v->next) {
            if (v->player != nullptr) {
                pf::KitPlayer::destroy(v->player, errorOf(v->bank));
                v->player = nullptr;
            }
        }
        // A bank table still waiting in the queue was never installed.
        for (std::int32_t i = 0; d.queue != nullptr && i < d.queued; ++i)
            if (d.queue[i].code == sdCodeBankTable)
                delete[] static_cast<sdBank*>(d.queue[i].block);
        // The scan for waiting bank tables reads the queue, so the queue may not be freed before
        // it.
        delete[] d.voices;
        delete[] d.queue;
        d.voices = nullptr;
        d.queue = nullptr;
        d.queued = 0;
        d.freeHead = nullptr;
        d.activeHead = nullptr;
        d.activeCount = 0;
        // The kit objects go now but the array stays until the end, so indexes remain valid while
        // the stream is closed. Null pointers and state 2 make the banks read as released.
        for (std::int32_t i = 0; i < d.bankCount && i < kSdBankCount; ++i) {
            sdBank& bank = d.banks[i];
            if (bank.soundObject != nullptr) {
                bank.soundObject->stopAll(&bank.error);
                pf::KitSoundObject::destroy(bank.soundObject, &bank.error);
                bank.soundObject = nullptr;
            }
            if (bank.cueSheet != nullptr) {
                pf::KitCueSheet::destroy(bank.cueSheet, &bank.error);
                bank.cueSheet = nullptr;
            }
            d.usage[i] = 0;
            bank.state = 2;
        }
        d.usageTotal = 0;
    }

    sdStream& stream = sdStreamObject();
    if (out.streamReady.load() == 1) {
        // Stopping comes before the callback is removed, and both come before the renderer is
        // destroyed, since the callback was given that renderer.
        stream.stop();
        stream.setCallback(nullptr, nullptr);
    }
    bool threadEnded = true;
    if (out.thread != nullptr) {
        out.thread->stopRequest = 1;
        // The thread sees the request within one tick; a bounded wait keeps
        // a stuck renderer from holding up the shut-down.
        threadEnded = out.thread->timedWait(&out.thread->exitValue) == 0;
        out.thread->release();
        out.thread = nullptr;
    }
    stream.reset();
    // If the wait ran out, the thread may still be writing to the ring, so the buffer is left
    // untouched.
    if (threadEnded) {
        // Stop and give back the ring, so that it does not loop its last
        // contents until the device goes.
        zqLockGuard hold(sdStreamLock());
        if (stream.buffer != nullptr) {
            stream.buffer->stop();
            stream.buffer->release();
            stream.buffer = nullptr;
        }
        out.streamReady = 0;
        stream.enabled = 0;
    }
    sd_primary_close();

    // The reverse of sd_kit_start: the renderer was created from the heap and has to go before it.
    if (d.renderer != nullptr) {
        pf::KitRenderer::destroy(d.renderer, &d.rendererError);
        d.renderer = nullptr;
    }
    pf::kitAudioFileSystemFinish();
    if (d.heap != nullptr) {
        pf::KitHeap::destroy(d.heap, &d.rendererError);
        d.heap = nullptr;
    }
    {
        // The work area backs the heap, so it is freed after the heap is destroyed. The lock is
        // taken again because sd_execute and sd_is_idle read the bank array and its count under
        // it.
        zqLockGuard hold(sdRequestLock());
        delete[] d.banks;
        d.banks = nullptr;
        d.bankCount = 0;
        ::operator delete(d.workArea);
        d.workArea = nullptr;
        d.stream = nullptr;
        d.closed = 1;
    }
    zqSoundDeviceSetCloseHook(nullptr);
}
