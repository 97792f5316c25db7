// The GL backend's resources: formats, textures, surfaces, locks, copies,
// vertex and index buffers, references.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/pfGpuGlState.h"

namespace pf {
namespace {

// Level and face share one key, level * kFaces + face, in bytes, locked and dirty. Six is used for
// every kind of texture, so key / 6 and key % 6 give both back without knowing the kind; level 3
// of a 2D texture is key 18.
constexpr std::uint32_t kFaces = 6;
using Guard = std::lock_guard<std::recursive_mutex>;

// True for colour and depth targets. Their contents come from drawing in GL, so a copy in memory
// goes stale; realize and lock treat such copies as short-lived.
bool isTargetUsage(std::uint32_t usage)
{
    return (usage & (kGpuUsageRenderTarget | kGpuUsageDepthStencil)) != 0;
}

// Says which stored channel feeds the red, green, blue and alpha that a shader reads. The order
// must stay like this, because realize hands the array to GL_TEXTURE_SWIZZLE_RGBA as it is.
void setSwizzle(GlFormat* f, GLint r, GLint g, GLint b, GLint a)
{
    f->swizzle[0] = r;
    f->swizzle[1] = g;
    f->swizzle[2] = b;
    f->swizzle[3] = a;
}


}  // namespace

// Translates a format into what GL needs to make, fill and read a texture. False means there is no
// match, or a compressed format without s3tc. The result is reset first, so nothing of an earlier
// format survives in it. renderable speaks of colour targets only: depth formats leave it false
// and set depth instead.
bool glFormatOf(std::uint32_t format, bool s3tc, GlFormat* f)
{
    namespace g = gpufmt;
    *f = GlFormat();
    // Leaves the swizzle at its default, so a case that needs another one calls setSwizzle
    // afterwards. It returns true to let the plain cases fit on one line.
    auto set = [&](GLenum internal, GLenum fmt, GLenum type, bool renderable) {
        f->internal = internal;
        f->format = fmt;
        f->type = type;
        f->renderable = renderable;
        return true;
    };
    switch (format) {
    // The names list the channels from the highest bits down. On a little-endian machine the bytes
    // of A8R8G8B8 lie as blue, green, red, alpha, which is GL_BGRA read by bytes.
    case g::A8R8G8B8: return set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, true);
    // An X format has four bytes a texel in memory, but its internal format stores no alpha: the
    // spare byte is dropped at the upload and a shader reads alpha as 1.
    case g::X8R8G8B8: return set(GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, true);
    case g::A8B8G8R8: return set(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true);
    case g::X8B8G8R8: return set(GL_RGB8, GL_RGBA, GL_UNSIGNED_BYTE, true);
    case g::R8G8B8: return set(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, true);
    case g::R5G6B5: return set(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true);
    case g::X1R5G5B5: return set(GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true);
    // The _REV types put the first component in the lowest bits, so with GL_BGRA blue is lowest
    // and alpha highest. The value 0x801F is opaque blue.
    case g::A1R5G5B5: return set(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true);
    case g::A4R4G4B4: return set(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true);
    case g::X4R4G4B4: return set(GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true);
    case g::A2R10G10B10: return set(GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, true);
    case g::A2B10G10R10: return set(GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, true);
    case g::G16R16:
        set(GL_RG16, GL_RG, GL_UNSIGNED_SHORT, true);
        // GL would give 0 for a blue that is not stored; here the missing channels read as 1. The
        // float formats with one or two channels do the same.
        setSwizzle(f, GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        return true;
    case g::A16B16G16R16: return set(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, true);
    case g::A8:
        set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false);
        // Core GL has no alpha-only format. The value is stored as red and read as alpha, with
        // black for the colour.
        setSwizzle(f, GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
        return true;
    case g::L8:
        set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false);
        // Luminance is stored once and spread over three channels: a byte of 128 reads as about
        // (0.5, 0.5, 0.5, 1).
        setSwizzle(f, GL_RED, GL_RED, GL_RED, GL_ONE);
        return true;
    case g::L16:
        set(GL_R16, GL_RED, GL_UNSIGNED_SHORT, false);
        setSwizzle(f, GL_RED, GL_RED, GL_RED, GL_ONE);
        return true;
    case g::A8L8:
        set(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, false);
        // The low byte is luminance and arrives as GL's red; the high byte is alpha and arrives as
        // green.
        setSwizzle(f, GL_RED, GL_RED, GL_RED, GL_GREEN);
        return true;
    // The SNORM formats keep the sign: a byte of -127 reads as -1 and 127 as 1.
    case g::V8U8:
        set(GL_RG8_SNORM, GL_RG, GL_BYTE, false);
        setSwizzle(f, GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        return true;
    case g::Q8W8V8U8: return set(GL_RGBA8_SNORM, GL_RGBA, GL_BYTE, false);
    case g::V16U16:
        set(GL_RG16_SNORM, GL_RG, GL_SHORT, false);
        setSwizzle(f, GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        return true;
    case g::R16F:
        set(GL_R16F, GL_RED, GL_HALF_FLOAT, true);
        setSwizzle(f, GL_RED, GL_ONE, GL_ONE, GL_ONE);
        return true;
    case g::G16R16F:
        set(GL_RG16F, GL_RG, GL_HALF_FLOAT, true);
        setSwizzle(f, GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        return true;
    case g::A16B16G16R16F: return set(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true);
    case g::R32F:
        set(GL_R32F, GL_RED, GL_FLOAT, true);
        setSwizzle(f, GL_RED, GL_ONE, GL_ONE, GL_ONE);
        return true;
    case g::G32R32F:
        set(GL_RG32F, GL_RG, GL_FLOAT, true);
        setSwizzle(f, GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        return true;
    case g::A32B32G32R32F: return set(GL_RGBA32F, GL_RGBA, GL_FLOAT, true);
    case g::D16:
    case g::D16Lockable:
        set(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false);
        f->depth = true;
        return true;
    case g::D24X8:
        set(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false);
        f->depth = true;
        return true;
    case g::D32:
    case g::D32FLockable:
        set(GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, false);
        f->depth = true;
        return true;
    // The formats with stencil bits share GL's packed depth and stencil format. The stencil flag
    // later picks the combined attachment point, so it has to agree with the internal format;
    // otherwise the stencil would be lost or the framebuffer incomplete.
    case g::D24S8:
    case g::D24X4S4:
    case g::D15S1:
    case g::D24FS8:
        set(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false);
        f->depth = true;
        f->stencil = true;
        return true;
    case g::DXT1:
    case g::DXT2:
    case g::DXT3:
    case g::DXT4:
    case g::DXT5:
        if (!s3tc)
            return false;
        // DXT2 and DXT4 have the block layouts of DXT3 and DXT5, so each pair shares a GL format.
        // The transfer format and type stay unset, since compressed uploads take the internal
        // format instead.
        f->internal = format == g::DXT1                          ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                      : (format == g::DXT2 || format == g::DXT3) ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                 : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        f->compressed = true;
        return true;
    default:
        return false;
    }
}

// Gives the bytes in a row and the number of rows of a level stored without padding. For block
// formats a row is a row of 4x4 blocks, rounded up: with 8-byte blocks, 10 by 6 texels make (10 +
// 3) / 4 = 3 blocks, a pitch of 24, and (6 + 3) / 4 = 2 rows. Uploads, locks and reads all count
// on this layout.
void glLevelLayout(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                   std::uint32_t* pitch, std::uint32_t* rows)
{
    const std::uint32_t block = gpuFormatBlockBytes(format);
    if (block) {
        *pitch = block * ((width + 3) / 4);
        *rows = (height + 3) / 4;
    } else {
        *pitch = gpuFormatTexelBytes(format) * width;
        *rows = height;
    }
}

// GL numbers the six faces in a row, +X, -X, +Y, -Y, +Z, -Z, so face 3 is -Y. For other targets
// the face has no effect.
GLenum glFaceTarget(const GlResource& t, std::uint32_t face)
{
    return t.target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : t.target;
}

// ---- GL objects, made and filled on the device thread --------------------------

void GpuGlBackend::State::uploadLevel(GlResource& r, std::uint32_t key)
{
    // Sends the memory copy of one level and face to GL. The texture must have its storage
    // already, because the SubImage calls only fill it. A key without a copy is passed over.
    auto it = r.bytes.find(key);
    if (it == r.bytes.end() || r.texture == 0)
        return;
    GlFormat f;
    if (!glFormatOf(r.format, s3tc, &f))
        return;
    // Takes the key apart: 13 is level 2, face 1. A volume uses face 0 only, and the whole depth
    // of the level goes up in one call.
    const std::uint32_t level = key / kFaces, face = key % kFaces;
    const std::uint32_t w = glLevelSide(r.width, level), h = glLevelSide(r.height, level);
    const std::uint32_t d = r.texKind == kGpuTextureVolume ? glLevelSide(r.depth, level) : 1;
    std::uint32_t pitch = 0, rows = 0;
    glLevelLayout(r.format, w, h, &pitch, &rows);
    const std::size_t size = static_cast<std::size_t>(pitch) * rows * d;
    // GL reads size bytes from the pointer without knowing where the copy ends, so a shorter copy
    // must not reach it.
    if (it->second.size() < size)
        return;
    gl.BindTexture(r.target, r.texture);
    // The rows lie back to back. With GL's default alignment of 4, a row of five 3-byte texels
    // would be taken as 16 bytes instead of 15, and each following row would slip.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum target = glFaceTarget(r, face);
    const void* data = it->second.data();
    const auto gw = static_cast<GLsizei>(w), gh = static_cast<GLsizei>(h), gd = static_cast<GLsizei>(d);
    if (r.texKind == kGpuTextureVolume) {
        if (f.compressed)
            gl.CompressedTexSubImage3D(target, static_cast<GLint>(level), 0, 0, 0, gw, gh, gd, f.internal,
                                       static_cast<GLsizei>(size), data);
        else
            gl.TexSubImage3D(target, static_cast<GLint>(level), 0, 0, 0, gw, gh, gd, f.format, f.type, data);
    } else if (f.compressed) {
        gl.CompressedTexSubImage2D(target, static_cast<GLint>(level), 0, 0, gw, gh, f.internal,
                                   static_cast<GLsizei>(size), data);
    } else {
        gl.TexSubImage2D(target, static_cast<GLint>(level), 0, 0, gw, gh, f.format, f.type, data);
    }
    // Only a new top level rebuilds the smaller ones, and this replaces whatever they held.
    if (level == 0 && (r.usage & kGpuUsageAutoGenMipMap) && r.levels > 1 && !f.compressed)
        gl.GenerateMipmap(r.target);
}

// Makes sure that the GL object behind a handle exists and holds the latest contents from memory.
// It can be called before each use, since it does little when nothing has changed. Off the GL
// thread it returns false and the changes wait for a later call. It may rebind the texture of the
// active unit and GL_ARRAY_BUFFER, so callers must not count on either binding afterwards.
bool GpuGlBackend::State::realize(GpuHandle h)
{
    GlResource* r = find(h);
    if (!r || !onGlThread())
        return false;
    switch (r->kind) {
    case GlResource::Kind::Surface:
        // A level surface has no GL object of its own; its texture is what must be ready.
        if (r->parent != kGpuNone)
            return realize(r->parent);
        // A plain surface lives in memory alone, so there is nothing to make.
        if (r->plain)
            return true;
        // What is left is a colour or depth surface with a texture of its own, made just like a
        // texture resource.
        [[fallthrough]];
    case GlResource::Kind::Texture: {
        if (r->texture == 0) {
            GlFormat f;
            if (!glFormatOf(r->format, s3tc, &f))
                return false;
            // Drops errors left by earlier calls, so that the check after the loop speaks of this
            // texture only.
            clearErrors();
            gl.GenTextures(1, &r->texture);
            gl.BindTexture(r->target, r->texture);
            gl.TexParameteri(r->target, GL_TEXTURE_BASE_LEVEL, 0);
            // Without this limit GL expects a chain down to 1x1 and treats a shorter one as
            // incomplete, so it could not be sampled properly.
            gl.TexParameteri(r->target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(r->levels - 1));
            gl.TexParameteriv(r->target, GL_TEXTURE_SWIZZLE_RGBA, f.swizzle);
            const std::uint32_t faces = r->target == GL_TEXTURE_CUBE_MAP ? kFaces : 1;
            // Null data only sets the storage aside; the contents follow from the dirty levels
            // below. A cube needs all six faces at each level to be complete.
            for (std::uint32_t level = 0; level < r->levels; ++level) {
                const std::uint32_t w = glLevelSide(r->width, level), hh = glLevelSide(r->height, level);
                const std::uint32_t d = r->texKind == kGpuTextureVolume ? glLevelSide(r->depth, level) : 1;
                std::uint32_t pitch = 0, rows = 0;
                glLevelLayout(r->format, w, hh, &pitch, &rows);
                for (std::uint32_t face = 0; face < faces; ++face) {
                    const GLenum target = glFaceTarget(*r, face);
                    const auto l = static_cast<GLint>(level);
                    if (r->texKind == kGpuTextureVolume) {
                        if (f.compressed)
                            gl.CompressedTexImage3D(target, l, f.internal, static_cast<GLsizei>(w),
                                                    static_cast<GLsizei>(hh), static_cast<GLsizei>(d), 0,
                                                    static_cast<GLsizei>(pitch * rows * d), nullptr);
                        else
                            gl.TexImage3D(target, l, static_cast<GLint>(f.internal), static_cast<GLsizei>(w),
                                          static_cast<GLsizei>(hh), static_cast<GLsizei>(d), 0, f.format,
                                          f.type, nullptr);
                    } else if (f.compressed) {
                        // GL checks this byte count against the size and format even though no
                        // data is given, so it must be the exact size of the level.
                        gl.CompressedTexImage2D(target, l, f.internal, static_cast<GLsizei>(w),
                                                static_cast<GLsizei>(hh), 0,
                                                static_cast<GLsizei>(pitch * rows), nullptr);
                    } else {
                        gl.TexImage2D(target, l, static_cast<GLint>(f.internal), static_cast<GLsizei>(w),
                                      static_cast<GLsizei>(hh), 0, f.format, f.type, nullptr);
                    }
                }
            }
            // A lack of memory or a refused size shows up only here. Setting the name back to 0
            // lets a later call try again, and keeps the deleted name from being deleted a second
            // time at the release.
            if (gl.GetError() != GL_NO_ERROR) {
                gl.DeleteTextures(1, &r->texture);
                r->texture = 0;
                return false;
            }
        }
        // Serves new textures and later changes alike: levels written off the GL thread wait in
        // dirty until a call gets here. A copy that is locked is kept even for a target, because
        // the caller still holds a pointer into it.
        if (!r->dirty.empty()) {
            for (std::uint32_t key : r->dirty)
                uploadLevel(*r, key);
            r->dirty.clear();
            // Targets keep no copy: what they hold lives in GL.
            if (isTargetUsage(r->usage))
                for (auto it = r->bytes.begin(); it != r->bytes.end();)
                    it = r->locked.count(it->first) ? std::next(it) : r->bytes.erase(it);
        }
        return true;
    }
    case GlResource::Kind::VertexBuffer:
    case GlResource::Kind::IndexBuffer:
        // Index buffers go through GL_ARRAY_BUFFER too. The GL_ELEMENT_ARRAY_BUFFER binding
        // belongs to the bound vertex array object, and using it here would change that object. A
        // new buffer takes the whole shadow, which covers any pending range.
        if (r->buffer == 0) {
            gl.GenBuffers(1, &r->buffer);
            gl.BindBuffer(GL_ARRAY_BUFFER, r->buffer);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r->shadow.size()), r->shadow.data(),
                          (r->usage & kGpuUsageDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
            r->dirtyBegin = r->dirtyEnd = 0;
        } else if (r->dirtyEnd > r->dirtyBegin) {
            // An existing buffer takes only the changed bytes: a range from 256 to 320 sends 64
            // bytes, starting at shadow + 256.
            gl.BindBuffer(GL_ARRAY_BUFFER, r->buffer);
            gl.BufferSubData(GL_ARRAY_BUFFER, r->dirtyBegin, r->dirtyEnd - r->dirtyBegin,
                             r->shadow.data() + r->dirtyBegin);
            r->dirtyBegin = r->dirtyEnd = 0;
        }
        return true;
    case GlResource::Kind::Shader:
        return compile(*r) != 0;
    case GlResource::Kind::Query:
        if (r->query == 0)
            gl.GenQueries(1, &r->query);
        return r->query != 0;
    case GlResource::Kind::Declaration:
        return true;
    }
    return false;
}

// GL names can be deleted only where the context is current. A release on another thread just adds
// to the dead lists, and they wait for the next call on the GL thread.
void GpuGlBackend::State::deleteDead()
{
    if (!onGlThread())
        return;
    if (!deadTextures.empty())
        gl.DeleteTextures(static_cast<GLsizei>(deadTextures.size()), deadTextures.data());
    if (!deadBuffers.empty())
        gl.DeleteBuffers(static_cast<GLsizei>(deadBuffers.size()), deadBuffers.data());
    for (GLuint s : deadShaders)
        gl.DeleteShader(s);
    if (!deadQueries.empty())
        gl.DeleteQueries(static_cast<GLsizei>(deadQueries.size()), deadQueries.data());
    // The lists must be emptied once the names are gone: GL may hand a freed name out again, and a
    // second delete would then destroy a newer object.
    deadQueries.clear();
    deadTextures.clear();
    deadBuffers.clear();
    deadShaders.clear();
}

// Drops one reference; the last one removes the resource. Its GL names go to the dead lists, the
// device state that still names the handle is cleared, the entry is erased, and a level surface
// then gives back the reference it held on its texture. An unknown handle is ignored.
void GpuGlBackend::State::releaseResource(GpuHandle h)
{
    GlResource* r = find(h);
    if (!r || r->refs == 0)
        return;
    if (--r->refs != 0)
        return;
    // Copied now, because r points into the entry that is erased further down.
    const GpuHandle parent = r->parent;
    if (r->texture)
        deadTextures.push_back(r->texture);
    if (r->buffer)
        deadBuffers.push_back(r->buffer);
    if (r->shader)
        deadShaders.push_back(r->shader);
    if (r->kind == GlResource::Kind::Query && activeQuery == h) {
        // GL cannot delete a query that still counts.
        if (onGlThread())
            gl.EndQuery(GL_SAMPLES_PASSED);
        activeQuery = kGpuNone;
    }
    if (r->query)
        deadQueries.push_back(r->query);
    if (r->kind == GlResource::Kind::Shader)
        forgetShader(h);
    // Whatever still points at it lets go (GL unbinds deleted objects too).
    for (GpuHandle& t : textures)
        if (t == h)
            t = kGpuNone;
    // A lost target marks the framebuffer dirty, so that the next bindDrawTargets detaches it.
    for (GpuHandle& t : targets)
        if (t == h) {
            t = kGpuNone;
            framebufferDirty = true;
        }
    if (depthTarget == h) {
        depthTarget = kGpuNone;
        framebufferDirty = true;
    }
    for (Stream& s : streams)
        if (s.buffer == h)
            s = Stream();
    if (indices == h)
        indices = kGpuNone;
    if (declaration == h)
        declaration = kGpuNone;
    resources.erase(h);
    // For example, a texture with one level surface has 2 references. Releasing the texture leaves
    // 1 and it lives on; releasing the surface then brings it to 0 here and frees it.
    if (parent != kGpuNone) {
        // A level surface held its texture; the texture's own level may be
        // attached to the framebuffer through another surface, which keeps it.
        releaseResource(parent);
    }
    deleteDead();
}

// Resolves a handle to the texture, level and target that copies and reads work on. A level
// surface gives its texture as the owner, others give themselves. Whole cubes and volumes are
// refused; a cube face comes in through getSurfaceLevel. True does not promise a GL texture: the
// name is 0 when it could not be made, so callers check it. owner is a bare pointer, good only
// while the mutex is held and the resource lives.
bool GpuGlBackend::State::image(GpuHandle surface, Image* out)
{
    GlResource* r = find(surface);
    if (!r)
        return false;
    Image img;
    if (r->kind == GlResource::Kind::Surface && r->parent != kGpuNone) {
        GlResource* t = find(r->parent);
        if (!t)
            return false;
        img.owner = t;
        img.ownerHandle = r->parent;
        img.level = static_cast<GLint>(r->parentLevel);
        // The same key that lock uses, so a caller can find this level's copy in the owner's
        // bytes.
        img.key = r->parentLevel * kFaces + r->parentFace;
        img.target = glFaceTarget(*t, r->parentFace);
        img.width = glLevelSide(t->width, r->parentLevel);
        img.height = glLevelSide(t->height, r->parentLevel);
        img.format = t->format;
        // Brings waiting changes to GL as well, so that a copy or read sees what was last written
        // through a lock.
        if (onGlThread())
            realize(r->parent);
        img.texture = t->texture;
    } else if (r->kind == GlResource::Kind::Surface ||
               (r->kind == GlResource::Kind::Texture && r->texKind == kGpuTexture2D)) {
        img.owner = r;
        img.ownerHandle = surface;
        img.plain = r->plain;
        img.width = r->width;
        img.height = r->height;
        img.format = r->format;
        img.target = GL_TEXTURE_2D;
        if (!r->plain && onGlThread())
            realize(surface);
        img.texture = r->texture;
    } else {
        return false;
    }
    *out = img;
    return true;
}

// Sets one attachment point of the framebuffer that is bound to the given target. A null, plain or
// unmade image clears the point instead, so no older texture stays on it.
void GpuGlBackend::State::attach(GLenum framebuffer, GLenum attachment, const Image* img)
{
    if (!img || img->plain || img->texture == 0) {
        gl.FramebufferTexture2D(framebuffer, attachment, GL_TEXTURE_2D, 0, 0);
        return;
    }
    gl.FramebufferTexture2D(framebuffer, attachment, img->target, img->texture, img->level);
}

// Readies the framebuffer that draws go to. It is bound on each call, because fills and copies
// leave the scratch framebuffer bound; the attachments are redone only when a target has changed.
void GpuGlBackend::State::bindDrawTargets()
{
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    if (!framebufferDirty)
        return;
    framebufferDirty = false;
    GLenum buffers[kGlTargets];
    GLsizei n = 0;
    // GL pairs entry i of buffers with shader output i, so gaps must stay in place: targets 0 and
    // 2 give COLOR0, NONE, COLOR2 and n = 3.
    for (std::uint32_t i = 0; i < kGlTargets; ++i) {
        Image img;
        const bool have = targets[i] != kGpuNone && image(targets[i], &img) && !img.plain;
        if (static_cast<GLint>(i) < maxDrawBuffers)
            attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, have ? &img : nullptr);
        buffers[i] = have ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
        if (have)
            n = static_cast<GLsizei>(i + 1);
    }
    // With no colour target, one GL_NONE entry turns colour output off and leaves a depth-only
    // framebuffer.
    if (n == 0) {
        buffers[0] = GL_NONE;
        n = 1;
    }
    // GL refuses a count above its limit, even if the entries past it are GL_NONE.
    gl.DrawBuffers(std::min<GLsizei>(n, maxDrawBuffers), buffers);
    Image depthImage;
    const bool haveDepth = depthTarget != kGpuNone && image(depthTarget, &depthImage);
    GlFormat f;
    const bool stencil = haveDepth && glFormatOf(depthImage.format, s3tc, &f) && f.stencil;
    // A depth-only format must not stay behind on the stencil point.
    attach(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, nullptr);
    if (haveDepth)
        attach(GL_DRAW_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, &depthImage);
}

// Notes that the smaller levels no longer match what was drawn. Only a flag is set, so many draws
// cost a single rebuild in refreshMips. The flag lives on the texture, which is why a level
// surface is followed to its parent.
void GpuGlBackend::State::markTargetsDrawn()
{
    for (GpuHandle t : targets) {
        GlResource* r = find(t);
        if (r && r->parent != kGpuNone)
            r = find(r->parent);
        if (r && r->kind == GlResource::Kind::Texture && (r->usage & kGpuUsageAutoGenMipMap) && r->levels > 1)
            r->mipsStale = true;
    }
}

// Rebuilds the smaller levels from level 0 if something marked them stale. While the texture is
// not made yet the flag stays set for a later call. The texture is left bound to the active unit.
void GpuGlBackend::State::refreshMips(GlResource& t)
{
    if (!t.mipsStale || t.texture == 0)
        return;
    t.mipsStale = false;
    gl.BindTexture(t.target, t.texture);
    gl.GenerateMipmap(t.target);
}

// Copies one level from GL to out. out must have room for pitch * rows as glLevelLayout gives
// them, times the depth for a volume; nothing here can check that, so callers size their buffer
// first.
bool GpuGlBackend::State::readLevel(const Image& img, std::uint8_t* out)
{
    GlFormat f;
    if (!onGlThread() || img.texture == 0 || !glFormatOf(img.format, s3tc, &f))
        return false;
    clearErrors();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Compressed blocks cannot be read through a framebuffer, and a volume comes back with all its
    // slices in one call.
    if (f.compressed || img.owner->texKind == kGpuTextureVolume) {
        gl.BindTexture(img.owner->target, img.texture);
        if (f.compressed)
            gl.GetCompressedTexImage(img.target, img.level, out);
        else
            gl.GetTexImage(img.target, img.level, f.format, f.type, out);
        return gl.GetError() == GL_NO_ERROR;
    }
    // Through a framebuffer: it reads what was drawn, rows top first.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    const GLenum point = f.depth ? (f.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT)
                                 : GL_COLOR_ATTACHMENT0;
    attach(GL_READ_FRAMEBUFFER, point, &img);
    if (!f.depth)
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl.ReadPixels(0, 0, static_cast<GLsizei>(img.width), static_cast<GLsizei>(img.height), f.format, f.type, out);
    // Detached again, since a texture deleted later would otherwise be kept alive by this
    // framebuffer.
    attach(GL_READ_FRAMEBUFFER, point, nullptr);
    return gl.GetError() == GL_NO_ERROR;
}

// ---- textures and surfaces ------------------------------------------------------

GpuHandle GpuGlBackend::createTexture(std::uint32_t kind, std::uint32_t width, std::uint32_t height,
                                      std::uint32_t depth, std::uint32_t levels, std::uint32_t usage,
                                      std::uint32_t format, std::uint32_t pool)
{
    // On the GL thread the texture is made at once, and a failure gives kGpuNone. On another
    // thread the caller gets the handle first and the texture is made at a later realize, so a
    // failure shows only then.
    Guard g(s_->mutex);
    GlFormat f;
    const auto maxSide = static_cast<std::uint32_t>(s_->maxTextureSize);
    if (!s_->device || kind > kGpuTextureVolume || width == 0 || height == 0 || width > maxSide ||
        height > maxSide || !glFormatOf(format, s_->s3tc, &f))
        return kGpuNone;
    if ((usage & kGpuUsageRenderTarget) && !f.renderable)
        return kGpuNone;
    if ((usage & kGpuUsageDepthStencil) && !f.depth)
        return kGpuNone;
    if (kind == kGpuTextureVolume && (depth == 0 || depth > 512 || f.depth))
        return kGpuNone;
    if (kind == kGpuTextureCube && width != height)
        return kGpuNone;
    // Counts the levels down to 1x1 by halving the longest side: 256 by 64 is halved eight times,
    // so full is 9, and a side of 100 gives 7.
    std::uint32_t full = 1;
    for (std::uint32_t s = std::max({width, height, kind == kGpuTextureVolume ? depth : 1u}); s > 1; s >>= 1)
        ++full;
    GlResource r;
    r.kind = GlResource::Kind::Texture;
    r.texKind = kind;
    r.width = width;
    r.height = height;
    r.depth = kind == kGpuTextureVolume ? depth : 1;
    // Zero asks for the whole chain, and a longer one than exists is cut: 12 levels for 256 by 64
    // become 9.
    r.levels = (levels == 0 || levels > full || ((usage & kGpuUsageAutoGenMipMap) && levels == 0)) ? full : levels;
    r.usage = usage;
    r.format = format;
    r.pool = pool;
    r.target = kind == kGpuTextureCube ? GL_TEXTURE_CUBE_MAP
               : kind == kGpuTextureVolume ? GL_TEXTURE_3D
                                            : GL_TEXTURE_2D;
    const GpuHandle h = s_->add(std::move(r));
    if (s_->onGlThread() && !s_->realize(h)) {
        // When realize fails here it has left no GL name behind, and nobody else has the handle
        // yet, so erasing the entry is enough.
        s_->resources.erase(h);
        return kGpuNone;
    }
    return h;
}

// Makes a colour surface that has its own texture and no parent. Sample counts of 0 and 1 are
// taken alike and higher ones refused; the last two arguments have no effect.
GpuHandle GpuGlBackend::createRenderTarget(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                           std::uint32_t multiSample, std::uint32_t, bool)
{
    Guard g(s_->mutex);
    GlFormat f;
    const auto maxSide = static_cast<std::uint32_t>(s_->maxTextureSize);
    if (!s_->device || width == 0 || height == 0 || width > maxSide || height > maxSide ||
        multiSample > 1 || !glFormatOf(format, s_->s3tc, &f) || !f.renderable)
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Surface;
    r.width = width;
    r.height = height;
    r.format = format;
    r.usage = kGpuUsageRenderTarget;
    const GpuHandle h = s_->add(std::move(r));
    if (s_->onGlThread() && !s_->realize(h)) {
        s_->resources.erase(h);
        return kGpuNone;
    }
    return h;
}

// Works like createRenderTarget, but asks for a depth format. It must not test renderable, which
// glFormatOf leaves false for those.
GpuHandle GpuGlBackend::createDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                  std::uint32_t format, std::uint32_t multiSample,
                                                  std::uint32_t, bool)
{
    Guard g(s_->mutex);
    GlFormat f;
    const auto maxSide = static_cast<std::uint32_t>(s_->maxTextureSize);
    if (!s_->device || width == 0 || height == 0 || width > maxSide || height > maxSide ||
        multiSample > 1 || !glFormatOf(format, s_->s3tc, &f) || !f.depth)
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Surface;
    r.width = width;
    r.height = height;
    r.format = format;
    r.usage = kGpuUsageDepthStencil;
    const GpuHandle h = s_->add(std::move(r));
    if (s_->onGlThread() && !s_->realize(h)) {
        s_->resources.erase(h);
        return kGpuNone;
    }
    return h;
}

// Makes a surface that lives in bytes[0] and gets no GL texture, so making, locking and filling it
// works on any thread.
GpuHandle GpuGlBackend::createOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                    std::uint32_t format, std::uint32_t pool)
{
    Guard g(s_->mutex);
    GlFormat f;
    const auto maxSide = static_cast<std::uint32_t>(s_->maxTextureSize);
    // The format is looked up as if S3TC were there, because compressed blocks that stay in memory
    // need no support from GL.
    if (!s_->device || width == 0 || height == 0 || width > maxSide || height > maxSide ||
        (gpuFormatTexelBytes(format) == 0 && gpuFormatBlockBytes(format) == 0) ||
        !glFormatOf(format, true, &f) || f.depth)
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Surface;
    r.plain = true;
    r.width = width;
    r.height = height;
    r.format = format;
    r.pool = pool;
    std::uint32_t pitch = 0, rows = 0;
    glLevelLayout(format, width, height, &pitch, &rows);
    // The copy has its full size from the start, so lock can hand it out as it is.
    r.bytes[0].assign(static_cast<std::size_t>(pitch) * rows, 0);
    return s_->add(std::move(r));
}

// Each call makes a new handle, even for a level asked for before. The surface holds no texels:
// lock, unlock and image go on to the texture with the level and face kept here. A volume has no
// level surfaces.
GpuHandle GpuGlBackend::getSurfaceLevel(GpuHandle texture, std::uint32_t level, std::uint32_t face)
{
    Guard g(s_->mutex);
    GlResource* t = s_->find(texture);
    if (!t || t->kind != GlResource::Kind::Texture || t->texKind == kGpuTextureVolume ||
        level >= t->levels || face >= (t->texKind == kGpuTextureCube ? kFaces : 1))
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Surface;
    // The surface carries the size of its level: level 2 of a 256 by 64 texture is 64 by 16.
    r.width = glLevelSide(t->width, level);
    r.height = glLevelSide(t->height, level);
    r.format = t->format;
    r.usage = t->usage;
    r.pool = t->pool;
    r.parent = texture;
    r.parentLevel = level;
    r.parentFace = face;
    // Keeps the texture alive as long as the surface; releaseResource gives this reference back.
    ++t->refs;
    return s_->add(std::move(r));
}

// Zero stands for an unknown handle as well as for a resource that is not a texture.
std::uint32_t GpuGlBackend::levelCount(GpuHandle texture)
{
    Guard g(s_->mutex);
    const GlResource* t = s_->find(texture);
    return t && t->kind == GlResource::Kind::Texture ? t->levels : 0;
}

// A level surface already has its level's size, so level 0 describes it. The depth counts only for
// a volume and is 1 otherwise.
std::uint32_t GpuGlBackend::levelDesc(GpuHandle resource, std::uint32_t level, GpuLevelDesc* desc)
{
    Guard g(s_->mutex);
    const GlResource* r = s_->find(resource);
    if (!r || !desc || level >= r->levels ||
        (r->kind != GlResource::Kind::Texture && r->kind != GlResource::Kind::Surface))
        return kGpuErrInvalidCall;
    desc->format = r->format;
    desc->usage = r->usage;
    desc->pool = r->pool;
    desc->multiSampleType = r->multiSample;
    desc->width = glLevelSide(r->width, level);
    desc->height = glLevelSide(r->height, level);
    desc->depth = r->texKind == kGpuTextureVolume && r->kind == GlResource::Kind::Texture
                      ? glLevelSide(r->depth, level)
                      : 1;
    return kGpuOk;
}

std::uint32_t GpuGlBackend::lock(GpuHandle resource, std::uint32_t level, std::uint32_t face,
                                 std::uint32_t flags, GpuLocked* locked)
{
    // Hands out a pointer into the memory copy of a level; GL is asked only when there is no copy
    // and the old contents matter. The copy must not move or vanish before the unlock, which is
    // why code that drops copies checks locked first.
    Guard g(s_->mutex);
    GlResource* r = s_->find(resource);
    if (!r || !locked || (r->kind != GlResource::Kind::Texture && r->kind != GlResource::Kind::Surface))
        return kGpuErrInvalidCall;
    // A level surface locks its texture's level.
    GlResource* owner = r;
    if (r->kind == GlResource::Kind::Surface) {
        // A surface is a single level, so only 0 and 0 are taken; for a level surface the parent's
        // numbers then replace them.
        if (level != 0 || face != 0)
            return kGpuErrInvalidCall;
        if (r->parent != kGpuNone) {
            owner = s_->find(r->parent);
            level = r->parentLevel;
            face = r->parentFace;
            if (!owner)
                return kGpuErrInvalidCall;
        }
    }
    if (level >= owner->levels || face >= (owner->texKind == kGpuTextureCube ? kFaces : 1))
        return kGpuErrInvalidCall;
    const std::uint32_t key = level * kFaces + face;
    // A level and face can be locked once at a time, while others of the same texture stay free.
    // The record is kept with the texture, so a lock through a surface also blocks one through the
    // texture itself.
    if (owner->locked.count(key))
        return kGpuErrInvalidCall;
    const std::uint32_t w = glLevelSide(owner->width, level), h = glLevelSide(owner->height, level);
    const std::uint32_t d = owner->texKind == kGpuTextureVolume ? glLevelSide(owner->depth, level) : 1;
    std::uint32_t pitch = 0, rows = 0;
    glLevelLayout(owner->format, w, h, &pitch, &rows);
    const std::size_t size = static_cast<std::size_t>(pitch) * rows * d;
    std::vector<std::uint8_t>& bytes = owner->bytes[key];
    // A copy of the right size is taken as current, without a look at GL. Code that changes a
    // level in GL must therefore erase its copy, as colorFill and stretchRect do. A level that has
    // no copy and no GL texture yet starts as zeros.
    if (bytes.size() != size) {
        bytes.assign(size, 0);
        // What a target holds is in GL: read it, unless the lock throws it
        // away.
        if (!owner->plain && (isTargetUsage(owner->usage) || owner->texture != 0) &&
            !(flags & kGpuLockDiscard)) {
            if (!s_->onGlThread()) {
                // The zeros must not stay behind, or the next lock would take them for the level's
                // contents.
                owner->bytes.erase(key);
                return kGpuErrInvalidCall;
            }
            s_->realize(owner == r ? resource : r->parent);
            State::Image img;
            img.owner = owner;
            img.texture = owner->texture;
            img.target = glFaceTarget(*owner, face);
            img.level = static_cast<GLint>(level);
            img.width = w;
            img.height = h;
            img.format = owner->format;
            if (!s_->readLevel(img, bytes.data())) {
                owner->bytes.erase(key);
                return kGpuErrInvalidCall;
            }
        }
    }
    owner->locked.insert(key);
    locked->bits = bytes.data();
    locked->pitch = pitch;
    // For a volume this is the step from one slice to the next: a pitch of 256 and 64 rows give
    // 16384.
    locked->slicePitch = pitch * rows;
    return kGpuOk;
}

std::uint32_t GpuGlBackend::unlock(GpuHandle resource, std::uint32_t level, std::uint32_t face)
{
    // Ends a lock and passes the level on to GL. A surface is mapped to its texture just as in
    // lock, so that both arrive at the same key.
    Guard g(s_->mutex);
    GlResource* r = s_->find(resource);
    if (!r)
        return kGpuErrInvalidCall;
    GlResource* owner = r;
    GpuHandle ownerHandle = resource;
    if (r->kind == GlResource::Kind::Surface && r->parent != kGpuNone) {
        ownerHandle = r->parent;
        owner = s_->find(r->parent);
        level = r->parentLevel;
        face = r->parentFace;
        if (!owner)
            return kGpuErrInvalidCall;
    }
    const std::uint32_t key = level * kFaces + face;
    // erase returns 0 when the level was not locked. A stray unlock is thus an error and does not
    // mark the level dirty.
    if (!owner->locked.erase(key))
        return kGpuErrInvalidCall;
    // For a plain surface the copy is the surface, so nothing goes up.
    if (owner->plain)
        return kGpuOk;
    // Off the GL thread the key waits here until a realize on that thread.
    owner->dirty.insert(key);
    if (s_->onGlThread())
        s_->realize(ownerHandle);
    return kGpuOk;
}

std::uint32_t GpuGlBackend::loadSurfaceFromMemory(GpuHandle surface, const void* source,
                                                  std::uint32_t sourceFormat, std::uint32_t sourcePitch,
                                                  const GpuRect& rect)
{
    // Fills the whole surface from a rectangle of the source; rect picks source texels and never a
    // place in the destination. With equal format and size the bytes are copied in memory, which
    // works on any thread. The lock and unlock calls below take the mutex again, so it has to be
    // recursive.
    Guard g(s_->mutex);
    State::Image dest;
    if (!source || rect.right <= rect.left || rect.bottom <= rect.top || rect.left < 0 || rect.top < 0 ||
        !s_->image(surface, &dest))
        return kGpuErrInvalidCall;
    const auto w = static_cast<std::uint32_t>(rect.right - rect.left);
    const auto h = static_cast<std::uint32_t>(rect.bottom - rect.top);
    const auto* src = static_cast<const std::uint8_t*>(source);
    std::uint32_t destPitch = 0, destRows = 0;
    glLevelLayout(dest.format, dest.width, dest.height, &destPitch, &destRows);
    if (sourceFormat == dest.format && w == dest.width && h == dest.height) {
        // Same layout and size: the rows as they are.
        std::uint32_t srcRowBytes = 0, srcRows = 0;
        glLevelLayout(sourceFormat, w, h, &srcRowBytes, &srcRows);
        const std::uint32_t block = gpuFormatBlockBytes(sourceFormat);
        // The offset of the rectangle's first byte. Block formats count in 4x4 blocks: top 4 and
        // left 8 with 16-byte blocks give 1 * sourcePitch + 2 * 16.
        const std::size_t first = block ? static_cast<std::size_t>(rect.top / 4) * sourcePitch +
                                              static_cast<std::size_t>(rect.left / 4) * block
                                        : static_cast<std::size_t>(rect.top) * sourcePitch +
                                              static_cast<std::size_t>(rect.left) * gpuFormatTexelBytes(sourceFormat);
        GpuLocked locked;
        // Every row is about to be overwritten, so discarding saves a read from GL.
        if (lock(surface, 0, 0, kGpuLockDiscard, &locked) != kGpuOk)
            return kGpuErrInvalidCall;
        // Source rows are sourcePitch apart and may have padding between them, while the copy's
        // rows are tight, so each row is copied on its own.
        for (std::uint32_t y = 0; y < std::min(srcRows, destRows); ++y)
            std::memcpy(locked.bits + static_cast<std::size_t>(y) * locked.pitch,
                        src + first + static_cast<std::size_t>(y) * sourcePitch, std::min(srcRowBytes, locked.pitch));
        return unlock(surface, 0, 0);
    }
    // Another format or size: GL converts and scales, through a texture of
    // the source drawn onto the destination.
    GlFormat sf, df;
    if (!s_->onGlThread() || dest.plain || !glFormatOf(sourceFormat, s_->s3tc, &sf) || sf.compressed ||
        sf.depth || !glFormatOf(dest.format, s_->s3tc, &df) || !df.renderable ||
        gpuFormatTexelBytes(sourceFormat) == 0)
        return kGpuErrInvalidCall;
    auto& gl = s_->gl;
    s_->clearErrors();
    GLuint temp = 0;
    gl.GenTextures(1, &temp);
    gl.BindTexture(GL_TEXTURE_2D, temp);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint32_t tb = gpuFormatTexelBytes(sourceFormat);
    // GL takes the step between rows in texels, so the pitch must be a whole number of them: 1024
    // bytes at 4 a texel is 256, but 1022 cannot be expressed.
    if (sourcePitch % tb != 0) {
        gl.DeleteTextures(1, &temp);
        return kGpuErrInvalidCall;
    }
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(sourcePitch / tb));
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(sf.internal), static_cast<GLsizei>(w),
                  static_cast<GLsizei>(h), 0, sf.format, sf.type,
                  src + static_cast<std::size_t>(rect.top) * sourcePitch + static_cast<std::size_t>(rect.left) * tb);
    // Zero means tight rows again. uploadLevel does not set this value, so one left behind would
    // garble its uploads.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s_->readFramebuffer);
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, temp, 0);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    // The destination goes on a framebuffer of its own, which leaves the attachments of
    // drawFramebuffer alone.
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, s_->scratchFramebuffer);
    s_->attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, &dest);
    const GLenum buffer = GL_COLOR_ATTACHMENT0;
    gl.DrawBuffers(1, &buffer);
    // The scissor box clips blits as well, so it is off during the copy; applyScissor then puts
    // the device's setting back.
    gl.Disable(GL_SCISSOR_TEST);
    // At equal size only the format changes, and nearest keeps each texel as it is; a scaled copy
    // is smoothed.
    gl.BlitFramebuffer(0, 0, static_cast<GLint>(w), static_cast<GLint>(h), 0, 0, static_cast<GLint>(dest.width),
                       static_cast<GLint>(dest.height), GL_COLOR_BUFFER_BIT,
                       (w == dest.width && h == dest.height) ? GL_NEAREST : GL_LINEAR);
    s_->applyScissor();
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    s_->attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, nullptr);
    gl.DeleteTextures(1, &temp);
    // Makes the next bindDrawTargets attach the targets afresh.
    s_->framebufferDirty = true;
    const bool ok = gl.GetError() == GL_NO_ERROR;
    // The level's kept copy no longer holds what GL has: the next lock
    // reads it back.
    if (!dest.owner->locked.count(dest.key))
        dest.owner->bytes.erase(dest.key);
    // A blit changes one level only and GL does not follow with the smaller ones, so they are left
    // for refreshMips.
    if (dest.owner->usage & kGpuUsageAutoGenMipMap)
        dest.owner->mipsStale = true;
    return ok ? kGpuOk : kGpuErrInvalidCall;
}

// Fills a whole surface with one colour. A plain surface is filled in memory, on any thread;
// others are cleared by GL, which takes the GL thread and a renderable format.
std::uint32_t GpuGlBackend::colorFill(GpuHandle surface, std::uint32_t colour)
{
    Guard g(s_->mutex);
    State::Image img;
    if (!s_->image(surface, &img))
        return kGpuErrInvalidCall;
    if (img.plain) {
        // Sixteen bytes hold four 32-bit floats, the widest texel among the formats of glFormatOf.
        std::uint8_t texel[16] = {};
        const std::uint32_t b = gpuFormatTexelBytes(img.format);
        if (b == 0 || !gpuEncodeTexel(img.format, colour, texel))
            return kGpuErrInvalidCall;
        std::vector<std::uint8_t>& bytes = img.owner->bytes[0];
        // Stops as soon as less than a whole texel is left, so the copy never writes past the end.
        for (std::size_t i = 0; i + b <= bytes.size(); i += b)
            std::memcpy(bytes.data() + i, texel, b);
        return kGpuOk;
    }
    GlFormat f;
    if (!s_->onGlThread() || img.texture == 0 || !glFormatOf(img.format, s_->s3tc, &f) || !f.renderable)
        return kGpuErrInvalidCall;
    auto& gl = s_->gl;
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, s_->scratchFramebuffer);
    s_->attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, &img);
    const GLenum buffer = GL_COLOR_ATTACHMENT0;
    gl.DrawBuffers(1, &buffer);
    gl.Disable(GL_SCISSOR_TEST);
    // A clear obeys the colour mask and the scissor box, so both are opened first and set again
    // after it.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The colour is packed as 0xAARRGGBB: 0x80FF0000 clears to red 1, green 0, blue 0 and alpha
    // 128 / 255, about 0.5.
    gl.ClearColor(static_cast<float>((colour >> 16) & 255) / 255.0f, static_cast<float>((colour >> 8) & 255) / 255.0f,
                  static_cast<float>(colour & 255) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // Bits 1, 2, 4 and 8 of the mask stand for red, green, blue and alpha; 7 writes the colour and
    // leaves alpha alone.
    const std::uint32_t m = s_->colourWrite[0];
    gl.ColorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
    s_->applyScissor();
    s_->attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, nullptr);
    s_->framebufferDirty = true;
    if (!img.owner->locked.count(img.key))
        img.owner->bytes.erase(img.key);
    if (img.owner->usage & kGpuUsageAutoGenMipMap)
        img.owner->mipsStale = true;
    return kGpuOk;
}

// Copies a whole surface onto another, scaling and converting colour where needed. The source may
// be plain, but the destination must have a GL texture. Depth goes only to depth, and only at
// equal size.
std::uint32_t GpuGlBackend::stretchRect(GpuHandle source, GpuHandle dest, std::uint32_t filter)
{
    Guard g(s_->mutex);
    State::Image from, to;
    if (!s_->onGlThread() || !s_->image(source, &from) || !s_->image(dest, &to) || to.plain)
        return kGpuErrInvalidCall;
    GlFormat sf, df;
    if (!glFormatOf(from.format, true, &sf) || !glFormatOf(to.format, s_->s3tc, &df) || df.compressed ||
        sf.depth != df.depth || (!df.depth && !df.renderable))
        return kGpuErrInvalidCall;
    auto& gl = s_->gl;
    s_->clearErrors();
    GLuint temp = 0;
    if (from.plain) {
        // A surface in memory goes through a texture first.
        if (sf.compressed || !glFormatOf(from.format, s_->s3tc, &sf))
            return kGpuErrInvalidCall;
        gl.GenTextures(1, &temp);
        gl.BindTexture(GL_TEXTURE_2D, temp);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(sf.internal), static_cast<GLsizei>(from.width),
                      static_cast<GLsizei>(from.height), 0, sf.format, sf.type, from.owner->bytes[0].data());
        // from is a local description, so the temporary texture can take the place of the memory
        // surface without any change to the resource.
        from.texture = temp;
        from.target = GL_TEXTURE_2D;
        from.level = 0;
        from.plain = false;
    }
    // image also succeeds when the texture could not be made, so the names are tested here. The
    // temporary texture has to be deleted on this way out as well.
    if (from.texture == 0 || to.texture == 0) {
        if (temp)
            gl.DeleteTextures(1, &temp);
        return kGpuErrInvalidCall;
    }
    const GLenum point = df.depth ? (df.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT)
                                  : GL_COLOR_ATTACHMENT0;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s_->readFramebuffer);
    s_->attach(GL_READ_FRAMEBUFFER, point, &from);
    if (!df.depth)
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, s_->scratchFramebuffer);
    s_->attach(GL_DRAW_FRAMEBUFFER, point, &to);
    // In a depth copy no colour image is attached, so the draw buffer must be off for the
    // framebuffer to be complete.
    const GLenum buffer = df.depth ? GL_NONE : GL_COLOR_ATTACHMENT0;
    gl.DrawBuffers(1, &buffer);
    gl.Disable(GL_SCISSOR_TEST);
    // Stencil is copied only when both formats have it; otherwise the depth goes alone.
    const GLbitfield mask = df.depth ? (GL_DEPTH_BUFFER_BIT | (df.stencil && sf.stencil ? GL_STENCIL_BUFFER_BIT : 0))
                                     : GL_COLOR_BUFFER_BIT;
    const bool sameSize = from.width == to.width && from.height == to.height;
    if (df.depth && !sameSize) {
        s_->attach(GL_READ_FRAMEBUFFER, point, nullptr);
        s_->attach(GL_DRAW_FRAMEBUFFER, point, nullptr);
        if (temp)
            gl.DeleteTextures(1, &temp);
        s_->framebufferDirty = true;
        return kGpuErrInvalidCall;
    }
    // GL refuses linear filtering for depth and stencil, and at equal size nearest already copies
    // exactly. Linear is used only when asked for and the colour is really scaled.
    gl.BlitFramebuffer(0, 0, static_cast<GLint>(from.width), static_cast<GLint>(from.height), 0, 0,
                       static_cast<GLint>(to.width), static_cast<GLint>(to.height), mask,
                       (filter == gpusamp::FilterLinear && !df.depth && !sameSize) ? GL_LINEAR : GL_NEAREST);
    s_->applyScissor();
    s_->attach(GL_READ_FRAMEBUFFER, point, nullptr);
    s_->attach(GL_DRAW_FRAMEBUFFER, point, nullptr);
    if (temp)
        gl.DeleteTextures(1, &temp);
    s_->framebufferDirty = true;
    const bool ok = gl.GetError() == GL_NO_ERROR;
    if (!to.owner->locked.count(to.key))
        to.owner->bytes.erase(to.key);
    if (to.owner->usage & kGpuUsageAutoGenMipMap)
        to.owner->mipsStale = true;
    return ok ? kGpuOk : kGpuErrInvalidCall;
}

// Reads a target back into another surface of the same size and format; nothing is scaled or
// converted. GL has to finish the drawing first, so the call may wait.
std::uint32_t GpuGlBackend::getRenderTargetData(GpuHandle target, GpuHandle systemSurface)
{
    Guard g(s_->mutex);
    State::Image from, to;
    if (!s_->onGlThread() || !s_->image(target, &from) || !s_->image(systemSurface, &to) || from.plain ||
        from.width != to.width || from.height != to.height || from.format != to.format)
        return kGpuErrInvalidCall;
    std::uint32_t pitch = 0, rows = 0;
    glLevelLayout(to.format, to.width, to.height, &pitch, &rows);
    std::vector<std::uint8_t>& bytes = to.owner->bytes[to.key];
    // readLevel writes without knowing the room, so the copy gets its full size before the call.
    bytes.resize(static_cast<std::size_t>(pitch) * rows);
    if (!s_->readLevel(from, bytes.data()))
        return kGpuErrInvalidCall;
    // A destination with a texture must get the new contents too, by the same path that unlock
    // uses.
    if (!to.plain) {
        to.owner->dirty.insert(to.key);
        s_->realize(to.ownerHandle);
    }
    return kGpuOk;
}

// Each added reference needs its own release. An unknown handle is ignored.
void GpuGlBackend::addRef(GpuHandle resource)
{
    Guard g(s_->mutex);
    if (GlResource* r = s_->find(resource))
        ++r->refs;
}

void GpuGlBackend::release(GpuHandle resource)
{
    Guard g(s_->mutex);
    s_->releaseResource(resource);
}

// ---- buffers ---------------------------------------------------------------------

GpuHandle GpuGlBackend::createVertexBuffer(std::uint32_t size, std::uint32_t usage, std::uint32_t pool)
{
    // The shadow keeps the contents in memory for the buffer's whole life: locks write to it and
    // realize sends the changes on, so nothing is ever read back from GL. The limit of 1 << 30
    // bytes keeps the offsets well inside 32 bits.
    Guard g(s_->mutex);
    if (!s_->device || size == 0 || size > (1u << 30))
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::VertexBuffer;
    r.usage = usage;
    r.pool = pool;
    r.width = size;
    r.shadow.assign(size, 0);
    const GpuHandle h = s_->add(std::move(r));
    // On another thread the GL buffer is made later, and its first upload then takes the shadow
    // with everything written until then.
    if (s_->onGlThread())
        s_->realize(h);
    return h;
}

GpuHandle GpuGlBackend::createIndexBuffer(std::uint32_t size, std::uint32_t usage, std::uint32_t format,
                                          std::uint32_t pool)
{
    Guard g(s_->mutex);
    // The size limits are those of vertex buffers; in addition, only 16-bit and 32-bit indices are
    // taken.
    if (!s_->device || size == 0 || size > (1u << 30) || (format != kGpuIndex16 && format != kGpuIndex32))
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::IndexBuffer;
    r.usage = usage;
    r.pool = pool;
    r.width = size;
    r.indexFormat = format;
    r.format = format;
    r.shadow.assign(size, 0);
    const GpuHandle h = s_->add(std::move(r));
    if (s_->onGlThread())
        s_->realize(h);
    return h;
}

std::uint32_t GpuGlBackend::lockBuffer(GpuHandle buffer, std::uint32_t offset, std::uint32_t size,
                                       std::uint32_t, void** data)
{
    // The flags have no effect: a lock shows the shadow's current contents and never waits for GL.
    // A buffer can be locked once at a time, whatever the range.
    Guard g(s_->mutex);
    GlResource* r = s_->find(buffer);
    if (!data || !r || (r->kind != GlResource::Kind::VertexBuffer && r->kind != GlResource::Kind::IndexBuffer))
        return kGpuErrInvalidCall;
    const std::uint64_t total = r->shadow.size();
    // A size of 0 means up to the end. The sum is made in 64 bits, since in 32 an offset of
    // 0xFFFFFFF0 plus 0x20 would wrap to 0x10 and pass the test.
    const std::uint64_t end = size == 0 ? total : static_cast<std::uint64_t>(offset) + size;
    if (r->bufferLocked || offset > total || end > total)
        return kGpuErrInvalidCall;
    r->bufferLocked = true;
    // The whole locked range goes up at the unlock.
    if (r->dirtyEnd > r->dirtyBegin) {
        // One range covers all pending changes: 0 to 64 and then 256 to 320 become 0 to 320. The
        // bytes between go up too, which does no harm because the shadow holds their current
        // values.
        r->dirtyBegin = std::min<std::uint32_t>(r->dirtyBegin, offset);
        r->dirtyEnd = std::max<std::uint32_t>(r->dirtyEnd, static_cast<std::uint32_t>(end));
    } else {
        r->dirtyBegin = offset;
        r->dirtyEnd = static_cast<std::uint32_t>(end);
    }
    *data = r->shadow.data() + offset;
    return kGpuOk;
}

std::uint32_t GpuGlBackend::unlockBuffer(GpuHandle buffer)
{
    Guard g(s_->mutex);
    GlResource* r = s_->find(buffer);
    if (!r || !r->bufferLocked)
        return kGpuErrInvalidCall;
    // Off the GL thread the range stays pending, and further locks widen it until a realize on
    // that thread sends it in one piece.
    r->bufferLocked = false;
    if (s_->onGlThread())
        s_->realize(buffer);
    return kGpuOk;
}

}  // namespace pf
