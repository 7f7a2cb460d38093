// GlProgramCache: linked GLSL programs kept on disk between launches
// (glGetProgramBinary), so that a launch whose shaders are unchanged links them
// from the driver's own binary instead of compiling GLSL again (the first
// compile of a launch also starts the driver's compiler). One directory per
// game, $XDG_CACHE_HOME/lanesplit/programs; its files hold for one driver
// (vendor, renderer and version strings) and one version of the game, and a
// launch that finds either changed empties it. A file that is damaged, or that
// the driver refuses, is deleted and the program compiled as if it were not
// there. The renderer makes one when it is given a cache directory; GlShader
// uses Current().
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class GlProgramCache {
public:
    /// Needs the GL context; `version` is the game's. Works as no cache when the driver
    /// has no binary formats or the directory cannot be made.
    GlProgramCache(std::filesystem::path directory, std::string_view version);
    ~GlProgramCache();
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    static GlProgramCache* Current();

    bool enabled() const { return enabled_; }
    /// A linked program made from the binary stored for these sources; 0 when there is
    /// none (or it could not be used).
    GLuint Load(std::string_view vertex, std::string_view fragment);
    /// Keeps the binary of `program`, linked from these sources (with the retrievable
    /// hint set before linking).
    void Store(GLuint program, std::string_view vertex, std::string_view fragment);

    /// What the files of this driver and version are stamped with.
    const std::string& stamp() const { return stamp_; }

private:
    std::filesystem::path FileFor(std::string_view vertex, std::string_view fragment) const;

    static GlProgramCache* current_;
    GlProgramCache* previous_ = nullptr;
    std::filesystem::path directory_;
    std::string stamp_;
    bool enabled_ = false;
};

}  // namespace engine
