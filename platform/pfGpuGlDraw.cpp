// The GL backend's declarations, shaders, programs, constant registers and
// draws.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/pfGpuGlAttributes.h"
#include "platform/pfGpuGlState.h"

namespace pf {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// What the pixel stage draws with when no pixel shader is set: the vertex
// colour, times texture 0 when one is set (the fixed stage's default).
constexpr const char* kFallbackPixel =
    "#version 330 core\nuniform sampler2D ps0;\nuniform int klvTextured;\nin vec4 vColor0;\n"
    "in vec2 vTexCoord0;\nout vec4 oColor;\nvoid main()\n{\n"
    "    oColor = klvTextured != 0 ? texture(ps0, vTexCoord0) * vColor0 : vColor0;\n}\n";

// Compares plain ASCII ranges instead of calling the locale-dependent ctype functions, so the
// answer is the same for a negative char. Digits count as word characters too: a number such as
// 330 becomes a word of its own in words().
bool identChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The words of a source without its comments.
std::vector<std::string> words(const std::string& s)
{
    // A small scanner, not a GLSL parser. Identifiers and numbers come out whole, the marks `;`,
    // `{`, `}` and `(` as words of one character, and other characters only separate words. `out
    // vec4 c; // out vec4 d` gives out, vec4, c and `;`, so a name in a comment is never taken for
    // a declaration.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Comments are tested before identifiers. A comment that is never closed, or a line
        // comment on the last line, ends the scan and leaves the words found so far.
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            i += 2;
        } else if (identChar(s[i])) {
            std::size_t j = i;
            while (j < s.size() && identChar(s[j]))
                ++j;
            out.push_back(s.substr(i, j - i));
            i = j;
        } else {
            if (s[i] == ';' || s[i] == '{' || s[i] == '}' || s[i] == '(')
                out.emplace_back(1, s[i]);
            ++i;
        }
    }
    return out;
}

// The colour outputs of a pixel stage, in the order declared.
std::vector<std::string> colourOutputs(const std::string& source)
{
    // Looks for `out`, an optional precision word, `vec4` and a name. `out highp vec4 a; out vec4
    // b;` gives a, b. The order matters twice: program() binds entry i to colour number i, and
    // wrap() runs the alpha test on entry 0.
    std::vector<std::string> out;
    const std::vector<std::string> w = words(source);
    for (std::size_t i = 0; i + 2 < w.size(); ++i) {
        if (w[i] != "out")
            continue;
        std::size_t j = i + 1;
        if (w[j] == "highp" || w[j] == "mediump" || w[j] == "lowp")
            ++j;
        // The word after `vec4` must start like an identifier, so that a punctuation mark from
        // words() is not taken for an output's name.
        if (j + 1 < w.size() && w[j] == "vec4" && !w[j + 1].empty() && identChar(w[j + 1][0]))
            out.push_back(w[j + 1]);
    }
    return out;
}

// The source with its main renamed and a main of ours around it that keeps
// the device's conventions (see pfGpuGl.h).
std::string wrap(std::uint32_t stage, const std::string& source, const std::vector<std::string>& outputs)
{
    // GLSL wants `#version` ahead of everything but comments and blank space, so a source that
    // begins with that line has it split off and put back in front of the added `#define`. A
    // source that doesn't begin with it gets version 330 core.
    std::string head, body = source;
    if (body.compare(0, 8, "#version") == 0) {
        const std::size_t eol = body.find('\n');
        head = eol == std::string::npos ? body + "\n" : body.substr(0, eol + 1);
        body = eol == std::string::npos ? std::string() : body.substr(eol + 1);
    } else {
        head = "#version 330 core\n";
    }
    // The macro renames the stage's own main to klvStageMain for the length of the body. It has to
    // be undefined before the text below, which defines the real main and calls the renamed one.
    std::string s = head + "#define main klvStageMain\n" + body + "\n#undef main\n";
    // Three changes to the position, in this order. Y is flipped. Then x and y move by half a
    // pixel: clip space is 2 wide, so with a 640 pixel viewport half a pixel is 1/640, multiplied
    // by w to survive the perspective divide. Last, depth goes from 0..w to GL's -w..w: z = 0
    // becomes -w and z = w stays w.
    if (stage == kGpuVertexStage) {
        s += "uniform vec2 klvHalfPixel;\n"
             "void main()\n{\n    klvStageMain();\n"
             "    gl_Position.y = -gl_Position.y;\n"
             "    gl_Position.xy += klvHalfPixel * gl_Position.w;\n"
             "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n}\n";
    } else if (!outputs.empty()) {
        // A core context has no fixed alpha test, so the shader does it. Alpha is clamped and
        // rounded to 0..255 to compare as whole numbers: 0.5 gives int(127.5 + 0.5) = 128, which
        // passes function 7 against a reference of 128 and fails function 5. A function without a
        // case here lets the pixel through.
        s += "uniform int klvAlphaFunc;\nuniform int klvAlphaRef;\n"
             "void main()\n{\n    klvStageMain();\n"
             "    int a = int(clamp(" + outputs[0] + ".a, 0.0, 1.0) * 255.0 + 0.5);\n"
             "    bool pass = true;\n"
             "    switch (klvAlphaFunc) {\n"
             "    case 1: pass = false; break;\n"
             "    case 2: pass = a < klvAlphaRef; break;\n"
             "    case 3: pass = a == klvAlphaRef; break;\n"
             "    case 4: pass = a <= klvAlphaRef; break;\n"
             "    case 5: pass = a > klvAlphaRef; break;\n"
             "    case 6: pass = a != klvAlphaRef; break;\n"
             "    case 7: pass = a >= klvAlphaRef; break;\n"
             "    default: break;\n"
             "    }\n"
             "    if (!pass)\n        discard;\n}\n";
    } else {
        // A pixel stage without a vec4 output has no alpha to test, so its main only calls the
        // stage.
        s += "void main()\n{\n    klvStageMain();\n}\n";
    }
    return s;
}

// The GL mode of a primitive type; kNoMode for an unknown type (GL_POINTS
// is 0, the same value as GL_NONE, so GL_NONE cannot mark it).
constexpr GLenum kNoMode = 0xFFFFFFFFu;
// Callers must compare the result with kNoMode and not with zero, since zero is the valid mode for
// points.
GLenum modeOf(std::uint32_t type)
{
    switch (type) {
    case gpuprim::PointList: return GL_POINTS;
    case gpuprim::LineList: return GL_LINES;
    case gpuprim::LineStrip: return GL_LINE_STRIP;
    case gpuprim::TriangleList: return GL_TRIANGLES;
    case gpuprim::TriangleStrip: return GL_TRIANGLE_STRIP;
    case gpuprim::TriangleFan: return GL_TRIANGLE_FAN;
    default: return kNoMode;
    }
}

// Translates an element type into the arguments of glVertexAttribPointer. Normalized types reach
// the shader scaled to 0..1 or -1..1; the others keep their value as a float, so a UByte4 byte of
// 200 arrives as 200.0. GL accepts the GL_BGRA size only with normalized set, and the packed
// 2_10_10_10 types only with four components or GL_BGRA. False means the type has no GL format,
// and setupAttributes then skips the element.
bool attributeFormat(std::uint8_t type, GLint* size, GLenum* glType, GLboolean* normalized)
{
    namespace d = gpudecltype;
    *normalized = GL_FALSE;
    switch (type) {
    case d::Float1: *size = 1; *glType = GL_FLOAT; return true;
    case d::Float2: *size = 2; *glType = GL_FLOAT; return true;
    case d::Float3: *size = 3; *glType = GL_FLOAT; return true;
    case d::Float4: *size = 4; *glType = GL_FLOAT; return true;
    // Bytes blue, green, red, alpha: GL takes them in that order.
    case d::Color: *size = GL_BGRA; *glType = GL_UNSIGNED_BYTE; *normalized = GL_TRUE; return true;
    case d::UByte4: *size = 4; *glType = GL_UNSIGNED_BYTE; return true;
    case d::Short2: *size = 2; *glType = GL_SHORT; return true;
    case d::Short4: *size = 4; *glType = GL_SHORT; return true;
    case d::UByte4N: *size = 4; *glType = GL_UNSIGNED_BYTE; *normalized = GL_TRUE; return true;
    case d::Short2N: *size = 2; *glType = GL_SHORT; *normalized = GL_TRUE; return true;
    case d::Short4N: *size = 4; *glType = GL_SHORT; *normalized = GL_TRUE; return true;
    case d::UShort2N: *size = 2; *glType = GL_UNSIGNED_SHORT; *normalized = GL_TRUE; return true;
    case d::UShort4N: *size = 4; *glType = GL_UNSIGNED_SHORT; *normalized = GL_TRUE; return true;
    case d::UDec3: *size = 4; *glType = GL_UNSIGNED_INT_2_10_10_10_REV; return true;
    case d::Dec3N: *size = 4; *glType = GL_INT_2_10_10_10_REV; *normalized = GL_TRUE; return true;
    case d::Float16x2: *size = 2; *glType = GL_HALF_FLOAT; return true;
    case d::Float16x4: *size = 4; *glType = GL_HALF_FLOAT; return true;
    default: return false;
    }
}

// The position in this table is the number of a register file everywhere below: 0 to 2 are the
// vertex stage's float, int and bool registers, 3 to 5 the pixel stage's. The generation counters,
// the data table in uploadConstants and a program's location, count and uploaded arrays use the
// same order, so a change here must be made in all of them.
constexpr const char* kFileNames[6] = {"vc", "vi", "vb", "pc", "pi", "pb"};
constexpr GLint kFileSizes[6] = {kGlFloatRegistersVertex, kGlIntRegisters, kGlBoolRegisters,
                                 kGlFloatRegistersPixel, kGlIntRegisters, kGlBoolRegisters};

}  // namespace

// ---- shaders and programs ----------------------------------------------------------

GLuint GpuGlBackend::State::compile(GlResource& r)
{
    // Compiles at most once per resource: a finished shader is returned as it is, and a source
    // that failed is not tried again. A call off the GL thread also returns 0 but doesn't mark the
    // resource as failed, so a later call on the GL thread can still compile it.
    if (r.shader != 0)
        return r.shader;
    if (r.compileFailed || !onGlThread())
        return 0;
    const std::string text = wrap(r.stage, r.source, r.outputs);
    GLuint shader = gl.CreateShader(r.stage == kGpuVertexStage ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const GLchar* p = text.c_str();
    const auto n = static_cast<GLint>(text.size());
    gl.ShaderSource(shader, 1, &p, &n);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The buffer starts zeroed and GL is offered one byte less than its size, so the log is
        // terminated even if the driver writes nothing.
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        error = std::string("shader: ") + log;
        gl.DeleteShader(shader);
        r.compileFailed = true;
        return 0;
    }
    r.shader = shader;
    return shader;
}

// Drops the linked programs that use the shader in either stage, including entries that only
// remember a failure, and unbinds the handle. Without this the cache would go on answering for a
// pair whose shader is gone.
void GpuGlBackend::State::forgetShader(GpuHandle h)
{
    for (auto it = programs.begin(); it != programs.end();) {
        if (it->first.first == h || it->first.second == h) {
            if (onGlThread() && it->second.program)
                gl.DeleteProgram(it->second.program);
            it = programs.erase(it);
        } else {
            ++it;
        }
    }
    if (vertexShader == h)
        vertexShader = kGpuNone;
    if (pixelShader == h)
        pixelShader = kGpuNone;
}

// Returns the linked program for the bound pair of shaders, building it on first use. The key
// holds handles, so a pair with no pixel shader has its own entry, with kGpuNone as the second
// half.
GlProgram* GpuGlBackend::State::program()
{
    const std::pair<GpuHandle, GpuHandle> key{vertexShader, pixelShader};
    auto it = programs.find(key);
    if (it != programs.end())
        return it->second.failed ? nullptr : &it->second;
    GlProgram& p = programs[key];
    // The entry counts as failed until linking succeeds, so every early return below leaves a
    // remembered failure. Later draws with the same pair then return null at once instead of
    // linking again, until forgetShader or destroyDeviceObjects removes the entry.
    p.failed = true;
    GlResource* vs = find(vertexShader);
    if (!vs || vs->kind != GlResource::Kind::Shader || vs->stage != kGpuVertexStage)
        return nullptr;
    GlResource* ps = nullptr;
    if (pixelShader != kGpuNone) {
        ps = find(pixelShader);
        if (!ps || ps->kind != GlResource::Kind::Shader || ps->stage != kGpuPixelStage)
            return nullptr;
    } else if (fallbackPixelShader == 0) {
        // The fallback goes through compile() like any other pixel shader, so it gets the alpha
        // test as well. The resource is a temporary: only the GL name is kept, shared by all
        // programs without a pixel shader and deleted in destroyDeviceObjects.
        GlResource f;
        f.stage = kGpuPixelStage;
        f.source = kFallbackPixel;
        f.outputs = colourOutputs(f.source);
        fallbackPixelShader = compile(f);
    }
    const GLuint vsName = compile(*vs);
    const GLuint psName = pixelShader != kGpuNone ? compile(*ps) : fallbackPixelShader;
    if (vsName == 0 || psName == 0)
        return nullptr;
    const GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, vsName);
    gl.AttachShader(prog, psName);
    // Locations bound by name take effect only at the next link, so these loops have to run before
    // LinkProgram. GL rejects a location at or above the driver's limit, so those entries are left
    // out. Binding a name the shader doesn't declare does no harm.
    for (const GpuGlAttribute& a : kGpuGlAttributes)
        if (a.location < maxAttributes)
            gl.BindAttribLocation(prog, a.location, a.name);
    const std::vector<std::string>& outputs =
        pixelShader != kGpuNone ? ps->outputs : std::vector<std::string>{"oColor"};
    for (std::size_t i = 0; i < outputs.size() && static_cast<GLint>(i) < maxDrawBuffers; ++i)
        gl.BindFragDataLocation(prog, static_cast<GLuint>(i), outputs[i].c_str());
    gl.LinkProgram(prog);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
        error = std::string("program: ") + log;
        gl.DeleteProgram(prog);
        return nullptr;
    }
    // From here on the entry is usable. It takes the point size flag from the vertex shader, so
    // that prepare() need not look the shader up for each draw.
    p.program = prog;
    p.failed = false;
    p.pointSize = vs->pointSize;
    // The register files it reads, and how many registers of each.
    GLint active = 0;
    gl.GetProgramiv(prog, GL_ACTIVE_UNIFORMS, &active);
    for (GLint i = 0; i < active; ++i) {
        char name[64] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(prog, static_cast<GLuint>(i), sizeof name - 1, &length, &size, &type, name);
        // GL reports a uniform array as `vc[0]`, so a name matches when the file's name is
        // followed by its end or by a bracket; `vcTint` matches nothing. The reported size may be
        // smaller than the declared one if the shader reads only the lower registers, and then
        // only those are uploaded. The table's size caps it, so that an upload never runs past the
        // register file.
        for (int f = 0; f < 6; ++f) {
            const std::size_t l = std::strlen(kFileNames[f]);
            if (std::strncmp(name, kFileNames[f], l) == 0 && (name[l] == 0 || name[l] == '[')) {
                p.location[f] = gl.GetUniformLocation(prog, kFileNames[f]);
                p.count[f] = std::min(size, kFileSizes[f]);
            }
        }
    }
    // glUniform calls act on the program in use, so the new one is made current before its
    // samplers are set.
    gl.UseProgram(prog);
    // Sampler uniforms hold their unit for the life of the program, so once after linking is
    // enough. Pixel samplers take the units from 0 and vertex samplers follow after the last pixel
    // unit: `vs0` reads unit kGlPixelSamplers. A location of -1 means that the program doesn't use
    // the sampler.
    for (std::uint32_t n = 0; n < kGlPixelSamplers; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "ps%u", n);
        const GLint l = gl.GetUniformLocation(prog, name);
        if (l >= 0)
            gl.Uniform1i(l, static_cast<GLint>(n));
    }
    for (std::uint32_t n = 0; n < kGlVertexSamplers; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "vs%u", n);
        const GLint l = gl.GetUniformLocation(prog, name);
        if (l >= 0)
            gl.Uniform1i(l, static_cast<GLint>(kGlPixelSamplers + n));
    }
    p.alphaFunc = gl.GetUniformLocation(prog, "klvAlphaFunc");
    p.alphaRef = gl.GetUniformLocation(prog, "klvAlphaRef");
    p.halfPixel = gl.GetUniformLocation(prog, "klvHalfPixel");
    p.textured = gl.GetUniformLocation(prog, "klvTextured");
    return &p;
}

// Sends only what changed since this program last had it; the program must already be in use. Each
// register file has a counter that its setters raise, and each program remembers the count it last
// sent. If programs A and B both hold count 5 of a file and a setter makes it 6, each uploads the
// file once, at its own next draw.
void GpuGlBackend::State::uploadConstants(GlProgram& p)
{
    const void* data[6] = {vc, vi, vb, pc, pi, pb};
    for (int f = 0; f < 6; ++f) {
        if (p.location[f] < 0 || p.count[f] <= 0 || p.uploaded[f] == generation[f])
            continue;
        p.uploaded[f] = generation[f];
        if (f == 0 || f == 3)
            gl.Uniform4fv(p.location[f], p.count[f], static_cast<const GLfloat*>(data[f]));
        else if (f == 1 || f == 4)
            gl.Uniform4iv(p.location[f], p.count[f], static_cast<const GLint*>(data[f]));
        else
            gl.Uniform1iv(p.location[f], p.count[f], static_cast<const GLint*>(data[f]));
    }
    // The discard code is part of every program that has the test, so a disabled alpha test is
    // sent as the comparison Always. The reference is cut to its low 8 bits to match the 0..255
    // alpha in the shader.
    if (p.alphaUploaded != alphaGeneration) {
        p.alphaUploaded = alphaGeneration;
        if (p.alphaFunc >= 0)
            gl.Uniform1i(p.alphaFunc, static_cast<GLint>(alphaTest ? alphaFunc : gpucmp::Always));
        if (p.alphaRef >= 0)
            gl.Uniform1i(p.alphaRef, static_cast<GLint>(alphaRef & 255u));
    }
    // Half a pixel in clip space is 1 / size, because the viewport spans 2 units. An empty
    // viewport gives no shift instead of a division by zero.
    if (p.halfPixelUploaded != viewportGeneration && p.halfPixel >= 0) {
        p.halfPixelUploaded = viewportGeneration;
        gl.Uniform2f(p.halfPixel, viewport.width ? 1.0f / static_cast<float>(viewport.width) : 0.0f,
                     viewport.height ? 1.0f / static_cast<float>(viewport.height) : 0.0f);
    }
    // Sent for every draw, as no counter follows the texture bindings. The fallback shader samples
    // a sampler2D, so a cube or volume texture on unit 0 counts as no texture.
    if (p.textured >= 0)
        gl.Uniform1i(p.textured, textures[0] != kGpuNone && unitTarget[0] == GL_TEXTURE_2D ? 1 : 0);
}

// A trial compile: nothing is stored and the GL shader is deleted again, so only the result, and
// the error text on failure, remain. It needs the GL thread, because the answer can't be put off.
bool GpuGlBackend::compileShader(std::uint32_t stage, const char* source, std::uint32_t length)
{
    Guard g(s_->mutex);
    if (stage > kGpuPixelStage || !source || length == 0 || !s_->onGlThread())
        return false;
    GlResource r;
    r.stage = stage;
    r.source.assign(source, length);
    r.outputs = colourOutputs(r.source);
    const GLuint shader = s_->compile(r);
    if (shader == 0)
        return false;
    s_->gl.DeleteShader(shader);
    return true;
}

GpuHandle GpuGlBackend::createShader(std::uint32_t stage, const char* source, std::uint32_t length)
{
    Guard g(s_->mutex);
    if (!s_->device || stage > kGpuPixelStage || !source || length == 0)
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Shader;
    r.stage = stage;
    r.pool = kGpuPoolManaged;
    r.source.assign(source, length);
    // Both results are needed later without reading the source again: the pixel outputs by wrap()
    // and program(), the point size flag by prepare(). The search goes through words(), so a
    // gl_PointSize in a comment doesn't count.
    if (stage == kGpuPixelStage)
        r.outputs = colourOutputs(r.source);
    else
        for (const std::string& w : words(r.source))
            if (w == "gl_PointSize")
                r.pointSize = true;
    const GpuHandle h = s_->add(std::move(r));
    // On the GL thread a bad source is reported here, by returning no handle. On another thread
    // the handle is returned uncompiled and program() compiles it at the first draw; an error then
    // shows up as a failed draw.
    if (s_->onGlThread() && s_->compile(*s_->find(h)) == 0) {
        s_->resources.erase(h);
        return kGpuNone;
    }
    return h;
}

// Only records the handle. Whether it names a shader of the right stage is checked in program() at
// the next draw; the same holds for setPixelShader.
void GpuGlBackend::setVertexShader(GpuHandle shader)
{
    Guard g(s_->mutex);
    s_->vertexShader = shader;
}

void GpuGlBackend::setPixelShader(GpuHandle shader)
{
    Guard g(s_->mutex);
    s_->pixelShader = shader;
}

// ---- constant registers ------------------------------------------------------------

namespace {

// Copies whole registers of W values into a file of N and raises its counter, which makes
// uploadConstants send the file again. A range that runs over the end is cut: in a file of 256,
// ten registers from 250 on store six. A call that stores nothing leaves the counter alone.
template <typename T, std::size_t N, std::size_t W>
void store(T (&file)[N][W], std::uint32_t first, const T* values, std::uint32_t count, std::uint64_t* generation)
{
    if (!values || first >= N || count == 0)
        return;
    const std::uint32_t n = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(N) - first);
    std::memcpy(&file[first][0], values, sizeof(T) * W * n);
    ++*generation;
}

// Like store(), but with one value per register. Any nonzero value is stored as 1, so the file
// holds only 0 and 1.
template <std::size_t N>
void storeBools(std::int32_t (&file)[N], std::uint32_t first, const std::int32_t* values, std::uint32_t count,
                std::uint64_t* generation)
{
    if (!values || first >= N || count == 0)
        return;
    const std::uint32_t n = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(N) - first);
    for (std::uint32_t i = 0; i < n; ++i)
        file[first + i] = values[i] != 0 ? 1 : 0;
    ++*generation;
}

}  // namespace

// The count is in registers of four floats, not in floats. The generation index in this and the
// five setters below must be the file's position in kFileNames; with a wrong index the change
// would not reach the shader.
void GpuGlBackend::setVertexShaderConstantF(std::uint32_t first, const float* values, std::uint32_t count4)
{
    Guard g(s_->mutex);
    store(s_->vc, first, values, count4, &s_->generation[0]);
}

void GpuGlBackend::setVertexShaderConstantI(std::uint32_t first, const std::int32_t* values, std::uint32_t count4)
{
    Guard g(s_->mutex);
    store(s_->vi, first, values, count4, &s_->generation[1]);
}

void GpuGlBackend::setVertexShaderConstantB(std::uint32_t first, const std::int32_t* values, std::uint32_t count)
{
    Guard g(s_->mutex);
    storeBools(s_->vb, first, values, count, &s_->generation[2]);
}

void GpuGlBackend::setPixelShaderConstantF(std::uint32_t first, const float* values, std::uint32_t count4)
{
    Guard g(s_->mutex);
    store(s_->pc, first, values, count4, &s_->generation[3]);
}

void GpuGlBackend::setPixelShaderConstantI(std::uint32_t first, const std::int32_t* values, std::uint32_t count4)
{
    Guard g(s_->mutex);
    store(s_->pi, first, values, count4, &s_->generation[4]);
}

void GpuGlBackend::setPixelShaderConstantB(std::uint32_t first, const std::int32_t* values, std::uint32_t count)
{
    Guard g(s_->mutex);
    storeBools(s_->pb, first, values, count, &s_->generation[5]);
}

// ---- declarations and streams ------------------------------------------------------

GpuHandle GpuGlBackend::createVertexDeclaration(const GpuVertexElement* elements, std::uint32_t count)
{
    Guard g(s_->mutex);
    if (!s_->device || (count > 0 && !elements) || count > 64)
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Declaration;
    r.pool = kGpuPoolManaged;
    for (std::uint32_t i = 0; i < count; ++i) {
        // An element the attribute table cannot place is refused, as the
        // device refuses a declaration it cannot take.
        if (elements[i].stream >= kGlStreams ||
            (elements[i].type != gpudecltype::Unused && gpuDeclTypeBytes(elements[i].type) == 0))
            return kGpuNone;
    }
    // An empty declaration is allowed and stays without elements. Unused elements are kept in the
    // list; setupAttributes passes over them because attributeFormat has no format for them.
    if (count > 0)
        r.elements.assign(elements, elements + count);
    return s_->add(std::move(r));
}

void GpuGlBackend::setVertexDeclaration(GpuHandle declaration)
{
    Guard g(s_->mutex);
    s_->declaration = declaration;
}

// A stream number out of range is ignored. The buffer, offset and stride are stored unchecked and
// are tested against the buffer's size in setupAttributes, when the highest vertex is known.
void GpuGlBackend::setStreamSource(std::uint32_t stream, GpuHandle buffer, std::uint32_t offset, std::uint32_t stride)
{
    Guard g(s_->mutex);
    if (stream < kGlStreams)
        s_->streams[stream] = {buffer, offset, stride};
}

void GpuGlBackend::setIndices(GpuHandle buffer)
{
    Guard g(s_->mutex);
    s_->indices = buffer;
}

void GpuGlBackend::setFVF(std::uint32_t)
{
    // Fixed-function vertex formats do not exist on a core context; the
    // device layer draws through declarations.
}

void GpuGlBackend::setTextureStageState(std::uint32_t, std::uint32_t, std::uint32_t)
{
    // The fixed pixel stage's default (texture times colour) is what the
    // pixel stage draws with when no pixel shader is set; nothing else of it
    // exists here.
}

// Points the GL attributes at the streams of the current declaration. `high` is the highest vertex
// the draw reads and limits the reach into each buffer. With `fromMemory`, stream 0 comes from the
// streaming buffer at streamUsed, where drawPrimitiveUP has just put its data, while other streams
// still come from their own buffers. False means that the draw must not go ahead.
bool GpuGlBackend::State::setupAttributes(std::uint32_t low, std::uint64_t high, bool fromMemory,
                                          std::uint32_t memoryStride)
{
    GlResource* d = find(declaration);
    if (!d || d->kind != GlResource::Kind::Declaration)
        return false;
    std::uint32_t used = 0;
    for (const GpuVertexElement& e : d->elements) {
        const GpuGlAttribute* a = gpuGlAttribute(e.usage, e.usageIndex);
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalized = GL_FALSE;
        // An element without an attribute, a usable location or a format is skipped, not refused,
        // and the draw goes on without it. Locations stop at 32 because the enabled set is a
        // 32-bit mask.
        if (!a || a->location >= maxAttributes || a->location >= 32 || e.stream >= kGlStreams ||
            !attributeFormat(e.type, &size, &type, &normalized))
            continue;
        GLuint buffer = 0;
        std::uint64_t base = 0, stride = 0, bytes = 0;
        if (fromMemory && e.stream == 0) {
            buffer = streamBuffer;
            base = streamUsed;
            stride = memoryStride;
            bytes = ~0ull;
        } else {
            const Stream& s = streams[e.stream];
            GlResource* b = find(s.buffer);
            if (!b || b->kind != GlResource::Kind::VertexBuffer || !realize(s.buffer))
                continue;
            buffer = b->buffer;
            // The check below takes the end of this element in the highest vertex. With offset 0,
            // stride 20, high 99 and a Float2 at byte 12, it ends at 1980 + 12 + 8 = 2000, so a
            // buffer of 2000 bytes is just enough.
            base = s.offset;
            stride = s.stride;
            bytes = b->shadow.size();
            // Nothing is read past the buffer's end.
            const std::uint64_t last = base + high * stride + e.offset + gpuDeclTypeBytes(e.type);
            if (last > bytes)
                return false;
        }
        (void)low;
        // VertexAttribPointer takes its buffer from the current GL_ARRAY_BUFFER binding, so the
        // bind must come first for each element. The pointer argument is then a byte offset into
        // that buffer.
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.VertexAttribPointer(a->location, size, type, normalized, static_cast<GLsizei>(stride),
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(base + e.offset)));
        if (!(enabledAttributes & (1u << a->location)))
            gl.EnableVertexAttribArray(a->location);
        used |= 1u << a->location;
    }
    // Switches off what an earlier draw enabled and this one doesn't use, so that no attribute
    // goes on reading an old buffer. With locations 0, 1 and 3 enabled and only 0 and 1 used, 3 is
    // disabled.
    for (std::uint32_t l = 0; l < 32; ++l)
        if ((enabledAttributes & ~used) & (1u << l))
            gl.DisableVertexAttribArray(l);
    enabledAttributes = used;
    return true;
}

// ---- draws ---------------------------------------------------------------------------

namespace {

// Everything a draw needs bound; the program, or null when it cannot draw.
GlProgram* prepare(GpuGlBackend::State& s)
{
    // The order counts: the texture loop may change unitTarget, which uploadConstants reads to
    // decide whether unit 0 is textured, and the program must be in use before its constants are
    // sent.
    s.bindDrawTargets();
    // Textures written since they were bound go up now.
    for (std::uint32_t u = 0; u < kGlUnits; ++u) {
        GlResource* t = s.find(s.textures[u]);
        // True for a texture with no GL object yet, with changes not yet uploaded, or with
        // outdated mip levels. Others keep the binding they have.
        if (t && (t->texture == 0 || !t->dirty.empty() || t->mipsStale)) {
            s.realize(s.textures[u]);
            s.gl.ActiveTexture(GL_TEXTURE0 + u);
            s.refreshMips(*t);
            s.gl.BindTexture(t->target, t->texture);
            s.unitTarget[u] = t->target;
        }
    }
    GlProgram* p = s.program();
    if (!p)
        return nullptr;
    s.gl.UseProgram(p->program);
    s.uploadConstants(*p);
    // With the enable set, GL takes the size from the shader's gl_PointSize. A shader that doesn't
    // write it would leave the size undefined, so those programs draw with a fixed size of 1.
    if (p->pointSize) {
        s.gl.Enable(GL_PROGRAM_POINT_SIZE);
    } else {
        s.gl.Disable(GL_PROGRAM_POINT_SIZE);
        s.gl.PointSize(1.0f);
    }
    return p;
}

}  // namespace

std::uint32_t GpuGlBackend::drawPrimitive(std::uint32_t type, std::uint32_t startVertex, std::uint32_t primitiveCount)
{
    Guard g(s_->mutex);
    const GLenum mode = modeOf(type);
    // Counted in 64 bits, so that the sum with startVertex can't wrap before it is compared with
    // INT_MAX, the most that GL's signed arguments hold.
    const std::uint64_t n = gpuPrimitiveVertices(type, primitiveCount);
    if (!s_->device || !s_->onGlThread() || mode == kNoMode || n > INT_MAX ||
        static_cast<std::uint64_t>(startVertex) + n > INT_MAX)
        return kGpuErrInvalidCall;
    // Nothing to draw is a success, but only after the arguments have passed. Returning here also
    // keeps `startVertex + n - 1` below from wrapping when both are zero.
    if (n == 0)
        return kGpuOk;
    if (!prepare(*s_) || !s_->setupAttributes(startVertex, startVertex + n - 1, false, 0))
        return kGpuErrInvalidCall;
    s_->gl.DrawArrays(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(n));
    s_->markTargetsDrawn();
    ++s_->draws;
    return kGpuOk;
}

// The two unnamed arguments are ignored. The range of vertices is found by reading the indices
// themselves, so every call costs a pass over its index range in the CPU copy.
std::uint32_t GpuGlBackend::drawIndexedPrimitive(std::uint32_t type, std::int32_t baseVertex, std::uint32_t,
                                                 std::uint32_t, std::uint32_t startIndex,
                                                 std::uint32_t primitiveCount)
{
    Guard g(s_->mutex);
    const GLenum mode = modeOf(type);
    const std::uint64_t n = gpuPrimitiveVertices(type, primitiveCount);
    if (!s_->device || !s_->onGlThread() || mode == kNoMode || n > INT_MAX)
        return kGpuErrInvalidCall;
    if (n == 0)
        return kGpuOk;
    GlResource* ib = s_->find(s_->indices);
    if (!ib || ib->kind != GlResource::Kind::IndexBuffer || !s_->realize(s_->indices))
        return kGpuErrInvalidCall;
    // The end of the index range in bytes must lie inside the buffer: 3 indices of 16 bits from
    // index 6 on need (6 + 3) * 2 = 18 bytes.
    const std::uint32_t size = ib->indexFormat == kGpuIndex32 ? 4 : 2;
    if ((static_cast<std::uint64_t>(startIndex) + n) * size > ib->shadow.size())
        return kGpuErrInvalidCall;
    // The vertices the indices reach must lie inside the streams.
    std::uint32_t lo = UINT32_MAX, hi = 0;
    const std::uint8_t* p = ib->shadow.data() + static_cast<std::size_t>(startIndex) * size;
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint32_t v;
        // Indices are put together from bytes, low byte first, which needs no aligned pointer: the
        // bytes 0x34, 0x12 give 0x1234.
        if (size == 2)
            v = static_cast<std::uint32_t>(p[2 * i] | (p[2 * i + 1] << 8));
        else
            v = static_cast<std::uint32_t>(p[4 * i]) | (static_cast<std::uint32_t>(p[4 * i + 1]) << 8) |
                (static_cast<std::uint32_t>(p[4 * i + 2]) << 16) | (static_cast<std::uint32_t>(p[4 * i + 3]) << 24);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The base vertex may be negative as long as no vertex ends up below zero: base -10 with a
    // lowest index of 12 reads from vertex 2. The sums are made in 64 bits and checked before the
    // casts to unsigned below, which would turn a negative value into a huge one.
    const std::int64_t low = static_cast<std::int64_t>(baseVertex) + lo;
    const std::int64_t high = static_cast<std::int64_t>(baseVertex) + hi;
    if (low < 0 || high > INT_MAX)
        return kGpuErrInvalidCall;
    if (!prepare(*s_) || !s_->setupAttributes(static_cast<std::uint32_t>(low), static_cast<std::uint64_t>(high), false, 0))
        return kGpuErrInvalidCall;
    s_->gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->buffer);
    // GL adds the base vertex to each index itself, so the indices stay as stored. The pointer
    // argument is a byte offset into the bound index buffer: index 6 of 16 bits starts at byte 12.
    s_->gl.DrawElementsBaseVertex(mode, static_cast<GLsizei>(n), size == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * size),
                                  baseVertex);
    s_->markTargetsDrawn();
    ++s_->draws;
    return kGpuOk;
}

std::uint32_t GpuGlBackend::drawPrimitiveUP(std::uint32_t type, std::uint32_t primitiveCount, const void* data,
                                            std::uint32_t stride)
{
    Guard g(s_->mutex);
    // Stream 0 is let go after a draw from memory, whatever the draw does.
    s_->streams[0] = State::Stream();
    const GLenum mode = modeOf(type);
    const std::uint64_t n = gpuPrimitiveVertices(type, primitiveCount);
    // With n within INT_MAX and a 32-bit stride the product fits in 64 bits. The limit of 1 << 28
    // bytes (256 MiB) then lets it be cast to 32 bits below.
    const std::uint64_t bytes = n * stride;
    if (!s_->device || !s_->onGlThread() || !data || stride == 0 || mode == kNoMode || n > INT_MAX ||
        bytes > (1u << 28))
        return kGpuErrInvalidCall;
    if (n == 0)
        return kGpuOk;
    auto& gl = s_->gl;
    GlProgram* p = prepare(*s_);
    if (!p)
        return kGpuErrInvalidCall;
    // The streaming buffer: appended to, thrown away and started again when
    // full, so that no draw waits for an earlier one to finish reading.
    gl.BindBuffer(GL_ARRAY_BUFFER, s_->streamBuffer);
    const auto size = static_cast<std::uint32_t>(bytes);
    // A draw larger than the buffer makes it grow to that size, and to at least 4 MiB. If the data
    // merely doesn't fit behind what is there, the same size is requested again: BufferData with
    // null gives fresh storage while GL keeps the old one for draws still reading it.
    if (size > s_->streamSize) {
        s_->streamSize = std::max<std::uint32_t>(size, 4u << 20);
        gl.BufferData(GL_ARRAY_BUFFER, s_->streamSize, nullptr, GL_STREAM_DRAW);
        s_->streamUsed = 0;
    } else if (s_->streamUsed + size > s_->streamSize) {
        gl.BufferData(GL_ARRAY_BUFFER, s_->streamSize, nullptr, GL_STREAM_DRAW);
        s_->streamUsed = 0;
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, s_->streamUsed, size, data);
    // Must run after the upload and before streamUsed moves on, since it uses streamUsed as the
    // start of stream 0. If it fails, the position stays, and the next draw writes over the same
    // bytes.
    if (!s_->setupAttributes(0, n - 1, true, stride))
        return kGpuErrInvalidCall;
    gl.DrawArrays(mode, 0, static_cast<GLsizei>(n));
    s_->markTargetsDrawn();
    // The next draw's data starts at a multiple of 16: after 100 bytes from 0, (100 + 15) & ~15 =
    // 112.
    s_->streamUsed = (s_->streamUsed + size + 15u) & ~15u;
    ++s_->draws;
    return kGpuOk;
}

// Deletes the GL objects that the state itself owns and resets their names and counters; off the
// GL thread it does nothing. Shaders and buffers that belong to resources are not touched here.
// Zeroed names make a second call harmless, because GL ignores the name 0 when deleting.
void GpuGlBackend::State::destroyDeviceObjects()
{
    if (!onGlThread())
        return;
    // A query still running is ended first, so that none stays active when its handle is cleared.
    if (activeQuery != kGpuNone)
        gl.EndQuery(GL_SAMPLES_PASSED);
    activeQuery = kGpuNone;
    for (auto& [key, p] : programs)
        if (p.program)
            gl.DeleteProgram(p.program);
    programs.clear();
    if (fallbackPixelShader)
        gl.DeleteShader(fallbackPixelShader);
    fallbackPixelShader = 0;
    if (vertexArray)
        gl.DeleteVertexArrays(1, &vertexArray);
    vertexArray = 0;
    GLuint fbos[3] = {drawFramebuffer, readFramebuffer, scratchFramebuffer};
    gl.DeleteFramebuffers(3, fbos);
    drawFramebuffer = readFramebuffer = scratchFramebuffer = 0;
    if (streamBuffer)
        gl.DeleteBuffers(1, &streamBuffer);
    streamBuffer = 0;
    // A size of zero makes the next draw from memory allocate storage again, as any amount of data
    // is then larger than the buffer.
    streamSize = streamUsed = 0;
    gl.DeleteSamplers(kGlUnits, samplers);
    std::fill(std::begin(samplers), std::end(samplers), 0u);
    // The enabled set described the vertex array deleted above; a new one starts with all
    // attributes disabled.
    enabledAttributes = 0;
}

}  // namespace pf
