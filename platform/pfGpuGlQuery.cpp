// The GL backend's occlusion queries: GL's samples-passed queries. A query
// is made in GL at its first begin, on the device thread; a read asks
// whether the result is there before it takes it, so that it never waits.
#include <mutex>

#include "platform/pfGpuGlState.h"

namespace pf {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}

GpuHandle GpuGlBackend::createQuery(std::uint32_t kind)
{
    Guard g(s_->mutex);
    if (!s_->device || kind != kGpuQueryOcclusion)
        return kGpuNone;
    GlResource r;
    r.kind = GlResource::Kind::Query;
    r.pool = kGpuPoolDefault;
    const GpuHandle h = s_->add(std::move(r));
    if (s_->onGlThread() && !s_->realize(h)) {
        s_->releaseResource(h);
        return kGpuNone;
    }
    return h;
}

std::uint32_t GpuGlBackend::issueQuery(GpuHandle query, std::uint32_t flags)
{
    Guard g(s_->mutex);
    GlResource* r = s_->find(query);
    if (!s_->device || !r || r->kind != GlResource::Kind::Query || !s_->onGlThread())
        return kGpuErrInvalidCall;
    if ((flags & kGpuIssueBegin) != 0) {
        if (s_->activeQuery != kGpuNone && s_->activeQuery != query)
            return kGpuErrInvalidCall;
        if (!s_->realize(query))
            return kGpuErrInvalidCall;
        // A begin on the counting query starts it again.
        if (s_->activeQuery == query)
            s_->gl.EndQuery(GL_SAMPLES_PASSED);
        s_->gl.BeginQuery(GL_SAMPLES_PASSED, r->query);
        s_->activeQuery = query;
        r->queryState = 1;
        return kGpuOk;
    }
    if (r->queryState != 1 || s_->activeQuery != query)
        return kGpuErrInvalidCall;
    s_->gl.EndQuery(GL_SAMPLES_PASSED);
    s_->activeQuery = kGpuNone;
    r->queryState = 2;
    return kGpuOk;
}

std::uint32_t GpuGlBackend::getQueryData(GpuHandle query, std::uint32_t* result, std::uint32_t flags)
{
    Guard g(s_->mutex);
    GlResource* r = s_->find(query);
    if (!s_->device || !r || r->kind != GlResource::Kind::Query || r->queryState != 2 || r->query == 0 ||
        !s_->onGlThread())
        return kGpuErrInvalidCall;
    if ((flags & kGpuGetDataFlush) != 0)
        s_->gl.Flush();
    GLuint ready = 0;
    s_->gl.GetQueryObjectuiv(r->query, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready == 0)
        return kGpuFalse;
    GLuint samples = 0;
    s_->gl.GetQueryObjectuiv(r->query, GL_QUERY_RESULT, &samples);
    if (result)
        *result = samples;
    return kGpuOk;
}

}  // namespace pf
