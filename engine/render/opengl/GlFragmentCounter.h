// GlFragmentCounter: how many times the fragment shader ran while it counted
// (GL_ARB_pipeline_statistics_query), so the benchmarks can tell how often each
// pixel was shaded (overdraw) pass by pass. The renderer counts only when asked
// (Renderer::SetCountFragments); reading a count waits for the GPU, so it is for
// measuring, not for playing.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

class GlFragmentCounter {
public:
    GlFragmentCounter() = default;
    ~GlFragmentCounter();
    GlFragmentCounter(const GlFragmentCounter&) = delete;
    GlFragmentCounter& operator=(const GlFragmentCounter&) = delete;

    /// Turns counting on or off; on only where the driver counts (false otherwise).
    bool Enable(bool on);
    bool enabled() const { return enabled_; }

    /// Counts from here (nothing when not enabled or already counting).
    void Begin();
    /// Stops and adds the count since Begin to `total`; waits for the GPU.
    void End(uint64_t& total);

    /// Counts what is drawn while it lives into `total`.
    class Scope {
    public:
        Scope(GlFragmentCounter* counter, uint64_t& total) : counter_(counter), total_(total) {
            if (counter_) counter_->Begin();
        }
        ~Scope() {
            if (counter_) counter_->End(total_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GlFragmentCounter* counter_;
        uint64_t& total_;
    };

private:
    GLuint query_ = 0;
    bool enabled_ = false;
    bool counting_ = false;
};

}  // namespace engine
