// The pack scene script: the byte code of a pack's entry 0, run once a
// frame by the pack actor until an instruction yields. Every read is held
// inside the script's own range and every object number, switch entry and
// jump target is checked; a script that breaks one of them is refused (the
// scene ends with an error and a log line) rather than read or jump
// outside the pack.
#include <cstdio>
#include <cstring>

#include "prg/draw/respack/respackModel.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/mnModelNode.h"
#include "zq/gpuTex.h"
#include "zq/zqNode.h"

namespace {

// Codes the actor layer acts on itself (end, killed, links gone): a script
// may not send them.
bool reservedCode(std::int32_t code)
{
    return code == sysActorMessage::kEnd || code == sysActorMessage::kKilled ||
           code == sysActorMessage::kLinkerGone || code == sysActorMessage::kLinkTargetGone;
}

}  // namespace

// One run of the script over the actor's range of the pack.
class respackScriptRun {
public:
    // `bytes` points at the pack's whole block, so `at` and `end` are offsets from the start of
    // the block, not of the script. The context and its pack are dereferenced here, so runScript()
    // must have checked both before an object of this class is built.
    explicit respackScriptRun(respackModel& a)
        : actor(a), pack(*a.context->pack), bytes(pack.block().data()), end(a.scriptEnd)
    {
    }

    void run();

private:
    // Next goes on with the following instruction in the same frame. Yield and Stop both save `at`
    // and leave run(); they differ in what step() did before: a yielding case has set `at` back to
    // its own code, so it runs again next time, while Stop leaves it after the instruction. Error
    // ends the scene.
    enum class Step { Next, Yield, Stop, Error };

    // Operand readers: false (and the script refused) past the range.
    bool align(std::uint32_t n)
    {
        // Rounds `at` up to a multiple of n, counted from the start of the block: with n = 4, 13
        // becomes 16 and 16 stays. The 64-bit sum cannot wrap near the top of the 32-bit range.
        const std::uint64_t p = (std::uint64_t(at) + n - 1) / n * n;
        // A position equal to `end` passes here; the room() call that follows in the readers
        // refuses the read itself.
        if (p > end)
            return fail("operand past the end of the script");
        at = static_cast<std::uint32_t>(p);
        return true;
    }
    bool room(std::uint32_t n) { return std::uint64_t(at) + n <= end || fail("operand past the end of the script"); }
    bool b(std::int32_t& v)
    {
        if (!room(1))
            return false;
        // Sign-extended: the byte 0xFF reads as -1, which is how object numbers below zero are
        // written.
        v = static_cast<std::int8_t>(bytes[at++]);
        return true;
    }
    bool s(std::int32_t& v)
    {
        if (!align(2) || !room(2))
            return false;
        // Put together low byte first, whatever the host's byte order, then narrowed to get the
        // sign: 0x00 0x80 gives -32768.
        v = static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return true;
    }
    bool w(std::uint32_t& v)
    {
        if (!align(4) || !room(4))
            return false;
        // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more
        // shifted as an int would land in the sign bit.
        v = std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) | (std::uint32_t(bytes[at + 2]) << 16) |
            (std::uint32_t(bytes[at + 3]) << 24);
        at += 4;
        return true;
    }
    bool f(float& v)
    {
        std::uint32_t u = 0;
        if (!w(u))
            return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool z(const char*& text)
    {
        // Must come before the search: with `at` beyond `end` the unsigned length end - at would
        // wrap to a huge count.
        if (at >= end)
            return fail("text past the end of the script");
        const void* zero = std::memchr(bytes + at, 0, end - at);
        if (zero == nullptr)
            return fail("text without its end");
        // The text is not copied; it points into the pack's block and holds only as long as the
        // block does. `at` then moves past the zero byte and may be left unaligned, which the next
        // wider reader corrects by itself.
        text = reinterpret_cast<const char*>(bytes + at);
        at = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(zero) - bytes) + 1;
        return true;
    }

    // Returns false so that a reader can record the reason and refuse in one expression. Only the
    // pointer is kept, until run() prints it, so pass string literals.
    bool fail(const char* why)
    {
        reason = why;
        return false;
    }

    // The object of a number, or null (the script refused) when the table
    // has none.
    respackNode* object(std::int32_t number)
    {
        // Tested before the cast, because narrowing would turn 128 into -128 and pick some other
        // object.
        if (number < -128 || number > 127)
            return fail("object number out of range"), nullptr;
        const auto it = actor.context->objects.find(static_cast<std::int8_t>(number));
        if (it == actor.context->objects.end() || it->second == nullptr)
            return fail("object number not in the table"), nullptr;
        return it->second;
    }
    // A range first .. first + count - 1 of object numbers must stay within
    // a signed byte.
    bool range(std::int32_t first, std::int32_t count)
    {
        // With first = 120, a count of 8 ends at 127 and passes, and 9 is refused. A count of 0
        // passes and makes the caller's loop do nothing. The lower end needs no test, as the
        // callers read `first` from a signed byte.
        if (count < 0 || first + count - 1 > 127)
            return fail("object range out of range");
        return true;
    }
    bool jump(std::uint32_t offset)
    {
        // Offsets count from scriptBase, not from the block. Comparing with the script's length
        // instead of adding first keeps a huge offset from wrapping: for a script at 64 to 164,
        // offsets 0 to 99 pass and 100 is refused. runScript() has made sure that the length is
        // above zero.
        if (offset >= end - actor.scriptBase)
            return fail("jump target outside the script");
        at = actor.scriptBase + offset;
        return true;
    }
    // Skips `index` words of the table that starts at the pointer and
    // jumps to the word after them.
    bool jumpFromTable(std::int32_t index)
    {
        if (index < 0)
            return fail("switch entry out of range");
        if (!align(4))
            return false;
        // The table is word-aligned, so with `at` = 40 an index of 2 reads its target from bytes
        // 48 to 51. The 64-bit product keeps a large index from wrapping back into the script.
        const std::uint64_t word = std::uint64_t(at) + 4 * std::uint64_t(index);
        if (word + 4 > end)
            return fail("switch entry out of range");
        at = static_cast<std::uint32_t>(word);
        std::uint32_t target = 0;
        return w(target) && jump(target);
    }

    // Entry data (null past the table or without data).
    const std::uint8_t* entry(std::int32_t i, std::size_t* size) const
    {
        // A negative number would become a very large one in the cast below, so it is answered
        // here as an entry without data.
        if (i < 0) {
            *size = 0;
            return nullptr;
        }
        *size = pack.dataSize(static_cast<std::uint32_t>(i));
        return pack.data(static_cast<std::uint32_t>(i));
    }

    bool create(std::int32_t kind, std::uint32_t order);
    Step step(std::uint32_t code);
    // The rate of a timed move (259, 263): 1 / (time - scene time) while
    // the time lies ahead, then the instruction yields; else 1.
    float rateFor(float time, bool* yield) const
    {
        *yield = time != 0.0f && time > actor.sceneTime;
        // With the scene time at 10 and a time of 14 the rate is 1/4, then 1/3, 1/2 and 1 as the
        // scene time moves on by one, and at 14 it is 1 without a yield. The divisor is above zero
        // whenever it is used. A time of 0 means at once.
        return *yield ? 1.0f / (time - actor.sceneTime) : 1.0f;
    }

    respackModel& actor;
    respackPack& pack;
    const std::uint8_t* bytes;
    // One past the script's last byte, as an offset in the block.
    std::uint32_t end;
    std::uint32_t at = 0;
    const char* reason = nullptr;
};

// Object first + k is made from entry firstEntry + k. The whole number range is checked before the
// first node is made, so a bad count leaves the object table as it was.
bool respackScriptRun::create(std::int32_t kind, std::uint32_t order)
{
    std::int32_t first = 0, firstEntry = 0, count = 0;
    if (!b(first) || !b(firstEntry) || !b(count) || !range(first, count))
        return false;
    for (std::int32_t k = 0; k < count; ++k) {
        std::size_t size = 0;
        const std::uint8_t* data = entry(firstEntry + k, &size);
        mnModelNode* model = data != nullptr ? mnModelNodeCreate(const_cast<std::uint8_t*>(data), size) : nullptr;
        // An entry without data still gets a node, with a null model, so that later instructions
        // find the number in the table and are not refused.
        auto* node = new respackNode(model, kind);
        const auto number = static_cast<std::int8_t>(first + k);
        // Drop the number's earlier object first; the assignment below would overwrite the table's
        // pointer to it.
        actor.context->dropObject(number);
        actor.context->objects[number] = node;
        // Order 0 leaves the node with the draw order it was made with.
        if (order != 0)
            node->setDrawOrder(order);
    }
    return true;
}

// Runs one instruction whose code has just been read, so `at` stands on its first operand.
// Operands must be read in the encoded order and all of them even when the instruction turns out
// to do nothing, because the next code is read from wherever `at` ends up.
respackScriptRun::Step respackScriptRun::step(std::uint32_t code)
{
    // The offset of the code word itself. A waiting case puts `at` back here, so next time the
    // instruction reads its operands again and repeats its test.
    const std::uint32_t start = at - 4;
    std::int32_t o = 0, e = 0, n = 0, v = 0, v2 = 0;
    switch (code) {
    case 0:
        actor.state = respackModel::kStateEnded;
        return Step::Stop;
    case 1:
    // Both codes start a sub-scene: 1 runs another entry of the pack, 2 a part of this script.
    case 2: {
        std::uint32_t offset = 0;
        std::size_t size = 0;
        const std::uint8_t* data = nullptr;
        if (code == 1) {
            if (!b(e))
                return Step::Error;
            data = entry(e, &size);
        } else {
            if (!w(offset))
                return Step::Error;
            if (offset >= end - actor.scriptBase)
                return fail("sub-scene script outside the script"), Step::Error;
        }
        // A missing entry, like a sub-actor that could not be made, is passed over and the script
        // goes on.
        if (code == 1 && data == nullptr)
            return Step::Next;
        respackModel* sub = actor.createSubActor();
        if (sub == nullptr)
            return Step::Next;
        // The context is shared, so the sub-scene works on the same objects, labels and textures:
        // an object it creates under a number replaces the one this script had there.
        sub->context = actor.context;
        if (code == 1) {
            sub->scriptBase = sub->ip = pack.dataOffset(static_cast<std::uint32_t>(e));
            sub->scriptEnd = sub->scriptBase + static_cast<std::uint32_t>(size);
        } else {
            // Its own script starts there, and its offsets count from there.
            sub->scriptBase = sub->ip = actor.scriptBase + offset;
            // Bounded by this script's end, so it can jump forward up to there but not back before
            // its own base. With a base of 100 and an offset of 40, its jump to 8 lands on 148.
            sub->scriptEnd = actor.scriptEnd;
        }
        sysActor::attachTo(&actor, sub);
        sub->state = respackModel::kStateLoading;
        return Step::Next;
    }
    case 3: {
        float t = 0.0f;
        if (!f(t))
            return Step::Error;
        // The clock that the timed waits, moves and motions below compare with. Setting it back
        // makes a wait that had already passed hold again.
        actor.sceneTime = t;
        return Step::Next;
    }
    case 4:
        // Waits until the actor has no children left.
        if (!actor.children.empty()) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    case 5:
        // Raises the flag that code 7 waits on. No instruction lowers it, so it has to be cleared
        // from outside the script.
        actor.waitFlag = 5;
        return Step::Next;
    case 6: {
        float t = 0.0f;
        if (!f(t))
            return Step::Error;
        // Waits until the scene time reaches t; an equal time passes.
        if (t > actor.sceneTime) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    }
    case 7:
        if (actor.waitFlag != 0) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    case 8: {
        std::uint32_t c = 0, value = 0;
        if (!w(c) || !w(value))
            return Step::Error;
        // Tested after both operands are read, so a message that is not sent still leaves `at` on
        // the next code and the script goes on.
        if (reservedCode(static_cast<std::int32_t>(c))) {
            std::fprintf(stderr, "texture pack %08x: script message %d not sent (the actor layer's own)\n",
                         actor.fileId, static_cast<std::int32_t>(c));
            return Step::Next;
        }
        // Sender and target come from the context's owner, not from this actor, so a sub-scene's
        // message also goes to the parent of the owner.
        respackModel* owner = actor.context->owner;
        zqNode* target = owner != nullptr ? owner->parent : nullptr;
        if (target != nullptr) {
            // Lives on the stack for the length of this call, so a receiver has to copy what it
            // wants to keep.
            respackScriptMessage m;
            m.code = static_cast<std::int32_t>(c);
            m.param = 0;
            m.force = 1;
            m.value = value;
            m.sender = owner;
            zqNode::sendMessage(target, m.code, &m);
        }
        return Step::Next;
    }
    case 9: {
        std::uint32_t offset = 0;
        // A jump back is allowed; a loop that holds no yielding instruction is ended by the step
        // limit in run().
        return w(offset) && jump(offset) ? Step::Next : Step::Error;
    }
    case 10: {
        std::uint32_t key = 0;
        if (!w(key))
            return Step::Error;
        // The label gives an index into the jump table that follows the key. A key without a label
        // falls back to the label 0xFFFFFFFF, the default; with neither the script is refused, as
        // there is no place to go on from.
        auto it = actor.context->labels.find(key);
        if (it == actor.context->labels.end())
            it = actor.context->labels.find(0xFFFFFFFFu);
        if (it == actor.context->labels.end())
            return fail("switch key without an entry"), Step::Error;
        return jumpFromTable(it->second) ? Step::Next : Step::Error;
    }
    case 11: {
        std::uint32_t value = 0;
        if (!w(value))
            return Step::Error;
        // Same table layout as code 10, but the actor's select() picks the index.
        return jumpFromTable(actor.select(value)) ? Step::Next : Step::Error;
    }
    case 12:
        // `at` is not set back, so the script rests for this frame and goes on with the following
        // instruction at the next run.
        return Step::Stop;
    case 13: {
        std::uint32_t words[4];
        for (std::uint32_t& x : words)
            if (!w(x))
                return Step::Error;
        dsScene* scene = nullptr;
        if (dsSceneManager* m = dsSceneManagerGet())
            scene = m->find(m->currentSceneId);
        // Without a manager or a current scene the four words are read and dropped.
        if (scene != nullptr) {
            for (int i = 0; i < 4; ++i)
                scene->viewRect[i] = static_cast<std::int32_t>(words[i]);
            scene->setViewRect(true);
        }
        return Step::Next;
    }
    case 257:
    case 278: {
        if (!b(o) || !b(n) || !range(o, n))
            return Step::Error;
        bool any = false;
        for (std::int32_t k = 0; k < n; ++k) {
            respackNode* node = object(o + k);
            if (node == nullptr)
                return Step::Error;
            // Called outside the `any` test on purpose of effect: each object in the range gets
            // its step in this frame, even after an earlier one has answered 1. Moving the call
            // behind `any ||` would hold the later objects back.
            const std::int32_t answer =
                code == 257 ? actor.stepTest(node, actor.sceneId) : actor.stepTestSecond(node, actor.sceneId);
            any = any || answer == 1;
        }
        if (any) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    }
    case 258: {
        float x = 0, y = 0, zz = 0;
        if (!b(o) || !f(x) || !f(y) || !f(zz))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        // Scales 256 script units to 100, so 512 becomes 200. Code 279 places an object with the
        // values as they are.
        node->placeScaled(x / 2.56f, y / 2.56f, zz / 2.56f);
        node->refresh();
        return Step::Next;
    }
    case 259: {
        std::int32_t yaw = 0;
        float x = 0, y = 0, zz = 0, t = 0;
        if (!b(o) || !s(yaw) || !f(x) || !f(y) || !f(zz) || !f(t))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        bool yield = false;
        // The instruction is repeated from its code while the time lies ahead, so the rate is
        // worked out afresh each frame; the run in which the time is reached still makes a last
        // move, with rate 1.
        const float rate = rateFor(t, &yield);
        node->move(static_cast<std::int16_t>(yaw), {x / 256.0f, y / 256.0f, zz / 256.0f}, rate);
        if (yield) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    }
    case 260: {
        std::int32_t flag = 0;
        if (!b(o) || !b(e) || !b(flag) || !b(n) || !range(o, n))
            return Step::Error;
        for (std::int32_t k = 0; k < n; ++k) {
            respackNode* node = object(o + k);
            if (node == nullptr)
                return Step::Error;
            std::size_t size = 0;
            const std::uint8_t* data = entry(e + k, &size);
            // Called even when the entry has no data, with a null pointer; codes 271 to 273 skip
            // the call in that case.
            node->bindPart(data, size, flag);
        }
        return Step::Next;
    }
    case 261: {
        if (!b(o) || !b(n) || !range(o, n))
            return Step::Error;
        bool any = false;
        for (std::int32_t k = 0; k < n; ++k) {
            respackNode* node = object(o + k);
            if (node == nullptr)
                return Step::Error;
            // Here the order of the test does matter little to the objects' lookup but stops the
            // asking: once one is busy, busy() is not called for the rest, though their numbers
            // are still checked.
            any = any || node->busy(actor.sceneTime);
        }
        if (any) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    }
    case 262:
    case 282:
        // These carry no operands; the next word is already the next code.
        return Step::Next;
    case 263: {
        // Eight values and the time; the eighth is carried by the encoding
        // and has no use in the move.
        float p[8];
        float t = 0;
        if (!b(o))
            return Step::Error;
        for (float& x : p)
            if (!f(x))
                return Step::Error;
        if (!f(t))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        bool yield = false;
        const float rate = rateFor(t, &yield);
        // Script units are 1/256, and y changes its sign for both points: a y of 512 becomes -2.
        node->moveTwoPoint({p[0] / 256.0f, -p[1] / 256.0f, p[2] / 256.0f}, {p[3] / 256.0f, -p[4] / 256.0f, p[5] / 256.0f},
                           p[6], rate);
        if (yield) {
            at = start;
            return Step::Yield;
        }
        return Step::Next;
    }
    case 264:
        return create(respackNode::kKindModel, 0) ? Step::Next : Step::Error;
    case 270:
        return create(respackNode::kKindSecond, 0) ? Step::Next : Step::Error;
    case 281:
        // As code 264, but the new nodes also get draw order 0x90.
        return create(respackNode::kKindModel, 0x90) ? Step::Next : Step::Error;
    case 265: {
        const char* name = nullptr;
        if (!b(o) || !z(name) || !b(e))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        // Entry 0 stands for all: every loaded texture is bound under its own name in the table,
        // and the name operand is read but not used.
        if (e == 0) {
            for (auto& [texName, t] : actor.context->textures)
                if (t.texture != nullptr)
                    node->bindTexture(texName.c_str(), t.texture->id);
            return Step::Next;
        }
        const char* entryName = e > 0 ? pack.name(static_cast<std::uint32_t>(e)) : nullptr;
        if (entryName == nullptr)
            return Step::Next;
        // The table is searched by the pack entry's name while the binding uses the script's name,
        // so a texture can be put in the place of one with a different name. An unknown or
        // unloaded texture binds nothing.
        const auto it = actor.context->textures.find(entryName);
        if (it != actor.context->textures.end() && it->second.texture != nullptr)
            node->bindTexture(name, it->second.texture->id);
        return Step::Next;
    }
    case 266: {
        std::int32_t flag = 0;
        if (!b(o) || !b(flag) || !b(n) || !range(o, n))
            return Step::Error;
        for (std::int32_t k = 0; k < n; ++k) {
            respackNode* node = object(o + k);
            if (node == nullptr)
                return Step::Error;
            node->show(flag);
        }
        return Step::Next;
    }
    case 267:
        actor.uploadPendingTextures();
        return Step::Next;
    case 268: {
        const char* name = nullptr;
        std::uint32_t index = 0;
        std::int32_t c[4];
        if (!z(name) || !w(index) || !b(c[0]) || !b(c[1]) || !b(c[2]) || !b(c[3]))
            return Step::Error;
        // The readers sign-extend, and the cast brings the byte back: 0xFF was read as -1 and
        // becomes 255 again.
        const std::uint8_t colour[4] = {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3])};
        // A missing palette entry is only logged; the script goes on.
        if (!respackSetTextureEntry(colour, name, &actor, index))
            std::fprintf(stderr, "texture pack %08x: palette entry %u of \"%s\" not there\n", actor.fileId, index, name);
        return Step::Next;
    }
    case 269: {
        std::int32_t other = 0;
        if (!b(o) || !b(other) || !b(v))
            return Step::Error;
        respackNode* node = object(o);
        // Looked up only when the first object was found, so the logged reason is that of the
        // first failure, and a non-null `to` proves `node` as well.
        respackNode* to = node != nullptr ? object(other) : nullptr;
        if (to == nullptr)
            return Step::Error;
        node->link(to, v);
        return Step::Next;
    }
    case 271:
    case 272:
    case 273: {
        if (!b(o) || !b(e))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        std::size_t size = 0;
        const std::uint8_t* data = entry(e, &size);
        if (data == nullptr)
            return Step::Next;  // no data: nothing to give
        if (code == 271)
            node->setMotion(data, size);
        else if (code == 272)
            node->setTextureAnime(data, size);
        else
            node->addSecondPart(data, size);
        return Step::Next;
    }
    case 274:
        if (!room(2))
            return Step::Error;
        // Two bytes are passed over without use. The next code is aligned again, so the
        // instruction takes eight bytes in all.
        at += 2;
        return Step::Next;
    case 275: {
        std::int32_t x = 0, y = 0, zz = 0;
        // After the one-byte object number each angle aligns to two bytes: with the code at 0 the
        // number is at 4 and the angles at 6, 8 and 10.
        if (!b(o) || !s(x) || !s(y) || !s(zz))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        node->setAngles(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(zz));
        node->refresh();
        return Step::Next;
    }
    case 276: {
        std::int32_t flag = 0;
        if (!b(o) || !b(v) || !b(flag) || !b(n) || !range(o, n))
            return Step::Error;
        for (std::int32_t k = 0; k < n; ++k) {
            respackNode* node = object(o + k);
            if (node == nullptr)
                return Step::Error;
            node->showPart(v, flag);
        }
        return Step::Next;
    }
    case 277:
    case 283: {
        std::int32_t other = 0;
        if (!b(o) || !b(v) || !b(other) || !b(v2))
            return Step::Error;
        respackNode* node = object(o);
        respackNode* child = node != nullptr ? object(other) : nullptr;
        if (child == nullptr)
            return Step::Error;
        // Operand order is parent, v, child, v2. The two codes differ only in the last argument.
        node->attachChild(child, v, v2, code == 277 ? 1 : 2);
        return Step::Next;
    }
    case 279: {
        float x = 0, y = 0, zz = 0;
        if (!b(o) || !f(x) || !f(y) || !f(zz))
            return Step::Error;
        respackNode* node = object(o);
        if (node == nullptr)
            return Step::Error;
        node->place(x, y, zz);
        node->refresh();
        return Step::Next;
    }
    case 280:
    case 284: {
        if (!b(o) || !b(n) || !range(o, n))
            return Step::Error;
        for (std::int32_t k = 0; k < n; ++k) {
            respackNode* node = object(o + k);
            if (node == nullptr)
                return Step::Error;
            if (code == 280)
                node->startMotion(actor.sceneTime);
            else
                node->holdMotion(actor.sceneTime);
        }
        return Step::Next;
    }
    default:
        // An unknown code cannot be passed over, since the length of its operands is not known.
        return fail("unknown opcode"), Step::Error;
    }
}

void respackScriptRun::run()
{
    // Goes on where the last run stopped: after a Stop, or on the code of the instruction that
    // yielded.
    at = actor.ip;
    for (std::uint32_t steps = 0;; ++steps) {
        // Counts the instructions of this run only. It ends a script that loops without yielding,
        // which would otherwise hold up the frame for good.
        if (steps >= kRespackStepLimit) {
            reason = "no yield within the step limit";
            break;
        }
        std::uint32_t code = 0;
        // A script that runs off its end without a stop fails here, as there is no word left to
        // read as a code.
        if (!w(code))
            break;
        const Step r = step(code);
        if (r == Step::Next)
            continue;
        if (r == Step::Error)
            break;
        actor.ip = at;
        return;
    }
    actor.ip = at;
    // The offset is where reading stopped, which can lie inside the instruction's operands. The
    // comparison keeps the unsigned difference from wrapping when `at` is below the base. What
    // earlier instructions did stays done.
    std::fprintf(stderr, "texture pack %08x: scene script refused at offset %u: %s\n", actor.fileId,
                 at >= actor.scriptBase ? at - actor.scriptBase : 0u, reason != nullptr ? reason : "?");
    actor.scriptError = 1;
    actor.state = respackModel::kStateEnded;
}

void respackModel::runScript()
{
    // These tests carry the bounds of the whole run: the constructor dereferences the context and
    // pack, jump() needs a length above zero, and the readers index the block up to scriptEnd.
    // When one fails the script does not run and the state stays as it is.
    if (context == nullptr || context->pack == nullptr || !context->pack->relocated() || scriptEnd <= scriptBase ||
        scriptEnd > context->pack->block().size())
        return;
    respackScriptRun(*this).run();
}
