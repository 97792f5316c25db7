/*
 * Looks each GL function up by name through SDL, stopping at the first that SDL cannot find;
 * extension lookups go through two of the loaded pointers, so load must come first, with a context
 * current.
 */
#include "platform/pfGpuGlFunctions.h"

#include <SDL.h>

#include <cstring>

namespace pf {

bool GlFunctions::load(const char** missing)
{
// After a failure the entries from the missing one on keep no usable pointer; missing may be null.
#define KLV_GL_LOAD(type, name)                                                 \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));          \
    if (name == nullptr) {                                                      \
        if (missing)                                                            \
            *missing = "gl" #name;                                              \
        return false;                                                           \
    }
    KLV_GL_FUNCTIONS(KLV_GL_LOAD)
#undef KLV_GL_LOAD
    return true;
}

bool GlFunctions::hasExtension(const char* name) const
{
    if (!GetIntegerv || !GetStringi)
        return false;
    GLint n = 0;
    GetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const auto* e = reinterpret_cast<const char*>(GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0)
            return true;
    }
    return false;
}

}  // namespace pf
