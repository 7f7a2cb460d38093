/*
 * Wraps one GL query object, made the first time counting is enabled and reused by each Begin and
 * End pair.
 */
#include "engine/render/opengl/GlFragmentCounter.h"

namespace engine {

GlFragmentCounter::~GlFragmentCounter() {
    if (query_) glDeleteQueries(1, &query_);
}

bool GlFragmentCounter::Enable(bool on) {
    enabled_ = on && epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    if (enabled_ && !query_) glGenQueries(1, &query_);
    return enabled_ == on;
}

void GlFragmentCounter::Begin() {
    if (!enabled_ || counting_) return;
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query_);
    counting_ = true;
}

void GlFragmentCounter::End(uint64_t& total) {
    // Tests counting_ rather than enabled_, so a query still gets closed when counting was turned
    // off after Begin.
    if (!counting_) return;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    counting_ = false;
    GLuint64 count = 0;
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &count);
    total += count;
}

}  // namespace engine
