/*
 * Names the GL functions once, in a macro that takes another macro, and builds both the struct's
 * members and its loader from that list, so the two cannot drift apart. A GlFunctions starts out
 * with null pointers; load fills them in list order, and the backend then calls GL through the
 * members. hasExtension works through the loaded GetIntegerv and GetStringi, so it answers false
 * until both are there. Nothing here checks that a context is current when a member is called:
 * that is up to the caller.
 */
#pragma once
// The OpenGL 3.3 core entry points the GL graphics backend calls, loaded
// through SDL once a context is current. Only the types and constants of the
// system's core-profile header are used; nothing links the GL library
// itself, so the game starts on machines without one.
#include <GL/glcorearb.h>

namespace pf {

// Calls X with a pointer type and a function name without its gl prefix. The loader puts the
// prefix back: X(PFNGLCLEARPROC, Clear) is looked up as glClear and kept in the member Clear. A
// new function needs just one more line here. Its type must fit its name, because the loader casts
// the pointer and the compiler cannot notice a mismatch. Every line but the last ends in a
// backslash, and a // comment must not stand inside the list, since it would swallow the lines
// joined after it.
#define KLV_GL_FUNCTIONS(X)                                                     \
    X(PFNGLGETERRORPROC, GetError)                                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                        \
    X(PFNGLGETFLOATVPROC, GetFloatv)                                            \
    X(PFNGLGETSTRINGPROC, GetString)                                            \
    X(PFNGLGETSTRINGIPROC, GetStringi)                                          \
    X(PFNGLENABLEPROC, Enable)                                                  \
    X(PFNGLDISABLEPROC, Disable)                                                \
    X(PFNGLFINISHPROC, Finish)                                                  \
    X(PFNGLFLUSHPROC, Flush)                                                    \
    X(PFNGLCLEARPROC, Clear)                                                    \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                          \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                          \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                      \
    X(PFNGLCOLORMASKPROC, ColorMask)                                            \
    X(PFNGLCOLORMASKIPROC, ColorMaski)                                          \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                            \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                        \
    X(PFNGLVIEWPORTPROC, Viewport)                                              \
    X(PFNGLDEPTHRANGEPROC, DepthRange)                                          \
    X(PFNGLSCISSORPROC, Scissor)                                                \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                            \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                    \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                            \
    X(PFNGLCULLFACEPROC, CullFace)                                              \
    X(PFNGLFRONTFACEPROC, FrontFace)                                            \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                        \
    X(PFNGLSTENCILOPPROC, StencilOp)                                            \
    X(PFNGLPOINTSIZEPROC, PointSize)                                            \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                        \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                        \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                  \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                        \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                    \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                          \
    X(PFNGLTEXIMAGE3DPROC, TexImage3D)                                          \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                    \
    X(PFNGLTEXSUBIMAGE3DPROC, TexSubImage3D)                                    \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D)                      \
    X(PFNGLCOMPRESSEDTEXIMAGE3DPROC, CompressedTexImage3D)                      \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, CompressedTexSubImage2D)                \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC, CompressedTexSubImage3D)                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                    \
    X(PFNGLTEXPARAMETERIVPROC, TexParameteriv)                                  \
    X(PFNGLGETTEXIMAGEPROC, GetTexImage)                                        \
    X(PFNGLGETCOMPRESSEDTEXIMAGEPROC, GetCompressedTexImage)                    \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                  \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                          \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                  \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                        \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                          \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                          \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                    \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                          \
    X(PFNGLBUFFERDATAPROC, BufferData)                                          \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                          \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                        \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)              \
    X(PFNGLCREATESHADERPROC, CreateShader)                                      \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                      \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                    \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                        \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                              \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                      \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                    \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                      \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                          \
    X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)                      \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                        \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                      \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                            \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                    \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                          \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                              \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                            \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                                          \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                            \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                            \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                          \
    X(PFNGLUNIFORM4IVPROC, Uniform4iv)                                          \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                        \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                  \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                        \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                            \
    X(PFNGLSAMPLERPARAMETERFPROC, SamplerParameterf)                            \
    X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv)                          \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                          \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)                  \
    X(PFNGLGENQUERIESPROC, GenQueries)                                          \
    X(PFNGLDELETEQUERIESPROC, DeleteQueries)                                    \
    X(PFNGLBEGINQUERYPROC, BeginQuery)                                          \
    X(PFNGLENDQUERYPROC, EndQuery)                                              \
    X(PFNGLGETQUERYOBJECTUIVPROC, GetQueryObjectuiv)

// A table of plain pointers; copying it copies the pointers and owns nothing. Each function in the
// list is required: one that a context may lack must not be added, or load would fail there
// altogether. When load fails, the pointers before the missing one are already set, so the return
// value, not a non-null member, tells whether the table can be used. On some platforms the
// pointers belong to the context they were looked up in, so a new context needs another load,
// which overwrites the entries one by one.
struct GlFunctions {
// Turns a row of the list into a data member: X(PFNGLFLUSHPROC, Flush) becomes PFNGLFLUSHPROC
// Flush = nullptr. The null start is what hasExtension tests to notice a table that is not loaded
// yet. The other members get no such test, so calling one before a successful load goes through a
// null pointer.
#define KLV_GL_MEMBER(type, name) type name = nullptr;
    // The members are public and have the short names, so the backend writes gl.BindTexture(...)
    // like a method call. A name in the list must differ from the others and from load and
    // hasExtension, or the struct does not compile. The helper macro is dropped right after its
    // use and does not reach the files that include this header; KLV_GL_FUNCTIONS stays defined,
    // because the loader expands it a second time.
    KLV_GL_FUNCTIONS(KLV_GL_MEMBER)
#undef KLV_GL_MEMBER

    // Loads every entry point of the current context; false, naming the
    // first one missing, when the context lacks any.
    bool load(const char** missing);
    // Whether the current context lists the extension.
    bool hasExtension(const char* name) const;
};

}  // namespace pf
