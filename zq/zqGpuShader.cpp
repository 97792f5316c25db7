/*
 * Turns shader input, either text or a binary shader object, into device shaders with a table of
 * named constants, and writes values to the registers those constants occupy. Text is first
 * compiled and wrapped into the same object layout, so one reader checks both kinds of input
 * before the device shader is made from the source held inside. A shader keeps its handle, table
 * and owning backend together; a constant looked up in it copies the register details and no
 * longer needs the table. Destroying a shader touches the shared binding cache only when the
 * handle can be released at once; otherwise the release is queued for the device thread.
 */
#include "zq/zqGpuShader.h"

#include <cstring>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqMath.h"

namespace {

// Assembles the value byte by byte, low byte first, so fields may sit at odd addresses and the
// host's byte order doesn't matter.
std::uint32_t get16(const std::uint8_t* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 8); }
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

// Whether [offset, offset + size) lies within length.
bool inside(std::uint64_t offset, std::uint64_t size, std::uint64_t length)
{
    // Comparing size with what remains, rather than adding offset and size, leaves no sum to wrap;
    // the subtraction is reached only when offset is within length.
    return offset <= length && size <= length - offset;
}

// Tells an object from text by a zero byte among the first 16. An object made here has one, since
// byte 5 stays zero. Input of 16 bytes or fewer counts as text, which also keeps memchr within the
// data.
bool looksCompiled(const void* data, std::uint32_t length)
{
    return length > 16 && std::memchr(data, 0, 16) != nullptr;
}

}  // namespace

// Checks the header, then each constant entry, while filling a local description. The caller's
// description is assigned only at the end, so a failure halfway through the table leaves it
// untouched.
bool zqShaderObjectRead(const void* data, std::size_t length, zqShaderObjectDesc* out)
{
    if (!data || !out || length < kZqShaderObjectHeaderSize)
        return false;
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (std::memcmp(p, kZqShaderObjectMagic, 4) != 0 || get16(p + 4) != kZqShaderObjectVersion ||
        p[6] > 1)
        return false;
    const std::uint32_t total = get32(p + 8);
    const std::uint32_t sourceOffset = get32(p + 12), sourceLength = get32(p + 16);
    const std::uint32_t count = get32(p + 20), tableOffset = get32(p + 24);
    const std::uint32_t poolOffset = get32(p + 28), poolSize = get32(p + 32);
    // The recorded total must equal the given length exactly, so both truncated input and trailing
    // bytes are refused. The table size is multiplied in 64 bits so that a large count can't wrap
    // past the range check.
    if (total != length || count > kZqShaderObjectMaxConstants ||
        !inside(sourceOffset, sourceLength, length) ||
        !inside(tableOffset, static_cast<std::uint64_t>(count) * kZqShaderObjectConstantSize,
                length) ||
        !inside(poolOffset, poolSize, length))
        return false;
    zqShaderObjectDesc desc;
    desc.stage = p[6];
    desc.source.assign(reinterpret_cast<const char*>(p + sourceOffset), sourceLength);
    const std::uint8_t* pool = p + poolOffset;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = p + tableOffset + i * kZqShaderObjectConstantSize;
        const std::uint32_t nameOffset = get32(e);
        // An offset equal to the pool size is refused too, so the search below has at least one
        // byte to look at.
        if (nameOffset >= poolSize)
            return false;
        // The terminator must lie inside the pool; the search is bounded by the bytes left after
        // the name's start, so an unterminated last name fails instead of running on.
        const void* end = std::memchr(pool + nameOffset, 0, poolSize - nameOffset);
        if (!end)
            return false;
        zqShaderObjectConstant c;
        c.name.assign(reinterpret_cast<const char*>(pool + nameOffset),
                      static_cast<const std::uint8_t*>(end) - (pool + nameOffset));
        c.registerSet = e[4];
        if (c.registerSet > kZqRegisterSampler)
            return false;
        c.matrixRows = (e[5] & kZqConstantMatrixRows) != 0;
        c.registerIndex = static_cast<std::uint16_t>(get16(e + 6));
        c.registerCount = static_cast<std::uint16_t>(get16(e + 8));
        c.columns = e[10];
        desc.constants.push_back(std::move(c));
    }
    *out = std::move(desc);
    return true;
}

// ---- constant tables ---------------------------------------------------------------

const zqShaderObjectConstant* zqGpuConstantTable::byName(const char* name) const
{
    if (!name)
        return nullptr;
    for (const zqShaderObjectConstant& c : constants)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Finds the constant covering a register, not just the one starting there: index 4 with count 4
// matches registers 4 to 7. A count of 0 matches nothing, and where ranges overlap the first in
// table order wins. The sum is made in 32 bits so it can't wrap at 16.
const zqShaderObjectConstant* zqGpuConstantTable::byRegister(std::uint8_t registerSet,
                                                             std::uint32_t reg) const
{
    for (const zqShaderObjectConstant& c : constants)
        if (c.registerSet == registerSet && reg >= c.registerIndex &&
            reg < static_cast<std::uint32_t>(c.registerIndex) + c.registerCount)
            return &c;
    return nullptr;
}

// ---- creation ------------------------------------------------------------------------

std::unique_ptr<std::vector<std::uint8_t>> zqGpuCompileShader(
    std::uint32_t kind, const char* source, std::uint32_t length,
    std::unique_ptr<zqGpuConstantTable>* table)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    // The compile call serves as a check here: its result only decides success, and the object
    // built below carries the source text itself. Without a device, text therefore can't become an
    // object.
    if (!b || !source || kind > kZqGpuShaderPixel || !b->compileShader(kind, source, length))
        return nullptr;
    // Text carries no constant table: its object lists no constants.
    if (table)
        *table = std::make_unique<zqGpuConstantTable>();
    auto code = std::make_unique<std::vector<std::uint8_t>>();
    const std::uint32_t total = kZqShaderObjectHeaderSize + length;
    // Zero filling matters: the constant count at 20 and the pool size at 32 are never written and
    // must read as 0.
    code->assign(total, 0);
    std::uint8_t* p = code->data();
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    std::memcpy(p, kZqShaderObjectMagic, 4);
    p[4] = static_cast<std::uint8_t>(kZqShaderObjectVersion);
    p[6] = static_cast<std::uint8_t>(kind);
    put32(8, total);
    put32(12, kZqShaderObjectHeaderSize);
    put32(16, length);
    // The empty table and empty pool both point just past the header. With zero sizes, any offset
    // within the object passes the reader's range checks.
    put32(24, kZqShaderObjectHeaderSize);
    put32(28, kZqShaderObjectHeaderSize);
    std::memcpy(p + kZqShaderObjectHeaderSize, source, length);
    return code;
}

// Returns 0 on success and 1 on failure. Success means the object was valid, not that a device
// shader exists: with a valid object and no device the handle stays none and the table is still
// filled. The handle is cleared first, so early failures leave none in it.
std::uint32_t zqGpuCreateShaderCode(std::uint32_t length, const void* data, std::uint32_t kind,
                                    pf::GpuHandle* shader,
                                    std::unique_ptr<zqGpuConstantTable>* table)
{
    if (shader)
        *shader = pf::kGpuNone;
    if (!data || kind > kZqGpuShaderTableOnly)
        return 1;
    std::unique_ptr<std::vector<std::uint8_t>> compiled;
    const void* object = data;
    std::uint32_t objectLength = length;
    // No table is requested from the compile step, because the table is taken from the parsed
    // object further down for both kinds of input.
    if (!looksCompiled(data, length)) {
        // Text: compiled for the stage asked (a table alone is a vertex
        // stage's).
        compiled = zqGpuCompileShader(kind == kZqGpuShaderPixel ? 1 : 0,
                                      static_cast<const char*>(data), length, nullptr);
        if (!compiled)
            return 1;
        object = compiled->data();
        objectLength = static_cast<std::uint32_t>(compiled->size());
    }
    zqShaderObjectDesc desc;
    if (!zqShaderObjectRead(object, objectLength, &desc))
        return 1;
    // An object for the other stage is refused, except when only the table is wanted, where either
    // stage will do.
    if (kind != kZqGpuShaderTableOnly && desc.stage != kind)
        return 1;
    if (table) {
        *table = std::make_unique<zqGpuConstantTable>();
        (*table)->constants = std::move(desc.constants);
    }
    if (kind != kZqGpuShaderTableOnly && shader) {
        if (pf::GpuBackend* b = zqGpuBackendIfDevice())
            *shader = b->createShader(kind, desc.source.data(),
                                      static_cast<std::uint32_t>(desc.source.size()));
    }
    return 0;
}

namespace {

// Holds the backend and handle by value, because the shader object is already gone when the queued
// release runs.
struct DeferredShaderRelease {
    pf::GpuBackend* owner;
    pf::GpuHandle handle;
};

// Frees its argument after the release, so each queued record must be run exactly once.
void releaseDeferred(void* p)
{
    auto* r = static_cast<DeferredShaderRelease*>(p);
    r->owner->release(r->handle);
    delete r;
}

// Shared by both stages. The result is null only if the code was refused; a shader without a
// device handle is still returned, with its table usable for lookups.
template <class T>
T* createShader(std::uint32_t kind, const void* data, std::uint32_t length)
{
    pf::GpuHandle handle = pf::kGpuNone;
    std::unique_ptr<zqGpuConstantTable> table;
    if (zqGpuCreateShaderCode(length, data, kind, &handle, &table) != 0)
        return nullptr;
    T* s = new T;
    s->stage = kind;
    s->shader = handle;
    s->table = std::move(table);
    // The owner is recorded only along with a real handle; the destructor does nothing when either
    // is missing.
    s->owner = handle != pf::kGpuNone ? zqGpuBackendIfDevice() : nullptr;
    return s;
}

}  // namespace

// Releases through the backend that made the shader, not the current one. On the device thread, or
// with no device, this happens immediately; from another thread it is queued.
zqGpuShader::~zqGpuShader()
{
    if (shader == pf::kGpuNone || !owner)
        return;
    if (zqGpuIsDeviceThread() || !zqGpuDevice().device) {
        // The device must not keep drawing with a shader that is gone.
        pf::GpuHandle& cached =
            stage == kZqGpuShaderVertex ? zqGpuBindings.vertexShader : zqGpuBindings.pixelShader;
        // The cache is cleared before the handle is released, so that a later shader given the
        // same handle value isn't mistaken for one already set. The cached declaration is
        // invalidated for a pixel shader as well as for a vertex shader.
        if (cached == shader) {
            cached = pf::kGpuNone;
            if (pf::GpuBackend* b = zqGpuBackendIfDevice()) {
                if (stage == kZqGpuShaderVertex)
                    b->setVertexShader(pf::kGpuNone);
                else
                    b->setPixelShader(pf::kGpuNone);
            }
            zqGpuBindings.vertexDecl = kZqGpuInvalidDecl;
        }
        owner->release(shader);
    } else {
        // The record passes to the queue, and releaseDeferred deletes it.
        zqGpuDeferCall(&releaseDeferred, new DeferredShaderRelease{owner, shader});
    }
    shader = pf::kGpuNone;
}

zqGpuVertexShader* zqGpuCreateVertexShader(const void* data, std::uint32_t length)
{
    return createShader<zqGpuVertexShader>(kZqGpuShaderVertex, data, length);
}

zqGpuPixelShader* zqGpuCreatePixelShader(const void* data, std::uint32_t length)
{
    return createShader<zqGpuPixelShader>(kZqGpuShaderPixel, data, length);
}

// A null shader gives the none handle, so binding null through the two functions below unsets that
// stage's shader.
pf::GpuHandle zqGpuShaderHandle(const zqGpuShader* shader) { return shader ? shader->shader : pf::kGpuNone; }

void zqGpuBindVertexShader(const zqGpuShader* shader) { zqGpu::setVertexShader(zqGpuShaderHandle(shader)); }
void zqGpuBindPixelShader(const zqGpuShader* shader) { zqGpu::setPixelShader(zqGpuShaderHandle(shader)); }

// The caller receives a newly allocated setter, or null if the name isn't found. It stays usable
// after the shader is gone, since it holds no pointer to it.
zqGpuShaderConstant* zqGpuShader::findConstant(const char* name) const
{
    return stage == kZqGpuShaderVertex ? zqGpuMakeVertexConstant(table.get(), name)
                                       : zqGpuMakePixelConstant(table.get(), name);
}

// ---- constant setters ------------------------------------------------------------------

namespace {

zqGpuShaderConstant* makeConstant(std::uint32_t stage, const zqGpuConstantTable* table,
                                  const char* name)
{
    if (!table)
        return nullptr;
    const zqShaderObjectConstant* c = table->byName(name);
    // A constant occupying no registers gets no setter, so callers must expect null even for a
    // name present in the table.
    if (!c || c->registerCount == 0 || c->registerSet > kZqRegisterSampler)
        return nullptr;
    // For a sampler the stored register becomes its sampler index, which the texture and sampler
    // state setters pass on directly.
    const std::uint16_t reg = c->registerSet == kZqRegisterSampler
                                  ? static_cast<std::uint16_t>(zqGpuConstantTable::samplerIndex(*c))
                                  : c->registerIndex;
    return new zqGpuShaderConstant(stage, c->registerSet, c->matrixRows, reg, c->columns);
}

}  // namespace

zqGpuShaderConstant* zqGpuMakeVertexConstant(const zqGpuConstantTable* table, const char* name)
{
    return makeConstant(kZqGpuShaderVertex, table, name);
}

zqGpuShaderConstant* zqGpuMakePixelConstant(const zqGpuConstantTable* table, const char* name)
{
    return makeConstant(kZqGpuShaderPixel, table, name);
}

// A sampler's register file is stored as float4 and its nature kept in the separate flag, so the
// write functions only have three files to tell apart.
zqGpuShaderConstant::zqGpuShaderConstant(std::uint32_t stage_, std::uint8_t registerSet,
                                         bool matrixRows_, std::uint16_t registerIndex,
                                         std::uint8_t columns_)
    : stage(stage_),
      registerFile(registerSet == kZqRegisterSampler ? kZqRegisterFloat4 : registerSet),
      sampler(registerSet == kZqRegisterSampler),
      matrixRows(matrixRows_),
      reg(registerIndex),
      columns(columns_)
{
}

// Converts to the constant's own register file. Float and integer files read four values per row,
// the boolean file one per register. Rows start at reg, and n isn't compared with the constant's
// register count, so the caller must keep it within range. Without a device the write is dropped
// and not remembered.
void zqGpuShaderConstant::writeRows(const float* rows, std::uint32_t n)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b || n == 0 || n > 256)
        return;
    const bool vertex = stage == kZqGpuShaderVertex;
    if (registerFile == kZqRegisterFloat4) {
        if (vertex)
            b->setVertexShaderConstantF(reg, rows, n);
        else
            b->setPixelShaderConstantF(reg, rows, n);
        return;
    }
    std::int32_t ints[256 * 4];
    if (registerFile == kZqRegisterInt4) {
        // The cast drops the fraction: 2.9 is written as 2 and -2.9 as -2.
        for (std::uint32_t i = 0; i < n * 4; ++i)
            ints[i] = static_cast<std::int32_t>(rows[i]);
        if (vertex)
            b->setVertexShaderConstantI(reg, ints, n);
        else
            b->setPixelShaderConstantI(reg, ints, n);
        return;
    }
    // Booleans: n values from the first n floats.
    for (std::uint32_t i = 0; i < n; ++i)
        ints[i] = static_cast<std::int32_t>(rows[i]);
    if (vertex)
        b->setVertexShaderConstantB(reg, ints, n);
    else
        b->setPixelShaderConstantB(reg, ints, n);
}

// The integer counterpart of writeRows, with the same limits: only a float4 constant needs
// converting, while the other two files take the caller's values directly.
void zqGpuShaderConstant::writeIntRows(const std::int32_t* rows, std::uint32_t n)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b || n == 0 || n > 256)
        return;
    const bool vertex = stage == kZqGpuShaderVertex;
    if (registerFile == kZqRegisterFloat4) {
        float f[256 * 4];
        for (std::uint32_t i = 0; i < n * 4; ++i)
            f[i] = static_cast<float>(rows[i]);
        if (vertex)
            b->setVertexShaderConstantF(reg, f, n);
        else
            b->setPixelShaderConstantF(reg, f, n);
    } else if (registerFile == kZqRegisterInt4) {
        if (vertex)
            b->setVertexShaderConstantI(reg, rows, n);
        else
            b->setPixelShaderConstantI(reg, rows, n);
    } else {
        if (vertex)
            b->setVertexShaderConstantB(reg, rows, n);
        else
            b->setPixelShaderConstantB(reg, rows, n);
    }
}

// Writes a whole register, so y, z and w become 0 rather than keeping earlier values.
void zqGpuShaderConstant::setFloat(float x)
{
    const float r[4] = {x, 0, 0, 0};
    writeRows(r, 1);
}

void zqGpuShaderConstant::setInt(std::int32_t a)
{
    const std::int32_t r[4] = {a, 0, 0, 0};
    writeIntRows(r, 1);
}

// The value is repeated in all four components, so a float4 constant reads 1.0 or 0.0 whichever
// component the shader uses; a boolean register takes just the first.
void zqGpuShaderConstant::setBool(bool b)
{
    const std::int32_t v = b ? 1 : 0;
    const std::int32_t r[4] = {v, v, v, v};
    writeIntRows(r, 1);
}

void zqGpuShaderConstant::setVector(const zqVec4* v)
{
    if (v)
        setVector4(v->x, v->y, v->z, v->w);
}

void zqGpuShaderConstant::setVector4(float x, float y, float z, float w)
{
    const float r[4] = {x, y, z, w};
    writeRows(r, 1);
}

void zqGpuShaderConstant::setVectorArray(const zqVec4* v, std::uint32_t n)
{
    // The count must be checked before the copy, since writeRows would test it only after the
    // 256-row buffer had been filled. A longer array is dropped whole, not shortened.
    if (!v || n == 0 || n > 256)
        return;
    float r[256 * 4];
    for (std::uint32_t i = 0; i < n; ++i) {
        r[i * 4] = v[i].x;
        r[i * 4 + 1] = v[i].y;
        r[i * 4 + 2] = v[i].z;
        r[i * 4 + 3] = v[i].w;
    }
    writeRows(r, n);
}

// Always writes four registers. Without matrixRows the matrix goes out row by row, so m[3][0]
// lands in r[12]; with it the matrix is transposed and the same element lands in r[3].
void zqGpuShaderConstant::setMatrix(const zqMatrix* m)
{
    if (!m)
        return;
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] = matrixRows ? m->m[j][i] : m->m[i][j];
    writeRows(r, 4);
}

// The exact opposite choice to setMatrix: matrixRows now means a straight copy, with m[3][0] in
// r[12], and its absence means transposing, with m[3][0] in r[3].
void zqGpuShaderConstant::setMatrixTransposed(const zqMatrix* m)
{
    if (!m)
        return;
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] = matrixRows ? m->m[i][j] : m->m[j][i];
    writeRows(r, 4);
}

// Meant for sampler constants, where reg is a sampler index; the flag isn't tested here. Vertex
// and pixel samplers are numbered separately, hence the choice by stage.
void zqGpuShaderConstant::setTexture(const zqGpuTexture* texture)
{
    if (stage == kZqGpuShaderVertex)
        zqGpu::setVertexTexture(reg, texture);
    else
        zqGpu::setTexture(reg, texture);
}

void zqGpuShaderConstant::setSamplerState(std::uint32_t state, std::uint32_t value)
{
    if (stage == kZqGpuShaderVertex)
        zqGpu::setVertexSamplerState(reg, state, value);
    else
        zqGpu::setSamplerState(reg, state, value);
}

// The code is passed on unchanged, so it must already be in the form setSamplerState takes;
// setAddress works the same way.
void zqGpuShaderConstant::setFilter(std::uint32_t state, std::uint32_t code)
{
    setSamplerState(state, code);
}

void zqGpuShaderConstant::setAddress(std::uint32_t state, std::uint32_t code)
{
    setSamplerState(state, code);
}
