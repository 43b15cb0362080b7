/*
 * Maps property names to integer ids and shader names to kinds. An id is the name's index in the
 * registry's list, and names are only appended, so ids stay fixed for the process. A mutex guards
 * the registry, while the constant kKnown table is read without it.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine::render {

namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::set<std::string> warnedShaders;
    Registry() {
        // The order must match the ShaderProperty enum: "_Color" gets 0 and "_PaintOver" 5, so the
        // first new name gets 6.
        for (const char* n : {"_Color", "_MainTex", "_EmissionColor", "_Outline", "_OutlineColor", "_PaintOver"}) {
            ids.emplace(n, static_cast<int>(names.size()));
            names.emplace_back(n);
        }
    }
};
Registry& Reg() {
    static Registry r;
    return r;
}

struct Known {
    const char* name;
    ShaderKind kind;
};
constexpr Known kKnown[] = {
    {"Toon", ShaderKind::Toon},
    {"Unlit", ShaderKind::Unlit},
    {"UnlitTransparent", ShaderKind::UnlitTransparent},
    {"Particles", ShaderKind::Particles},
    {"BlobShadow", ShaderKind::BlobShadow},
};
}  // namespace

int Shader::PropertyToID(const std::string& name) {
    Registry& r = Reg();
    // Search and insertion share one lock, so two threads asking for a new name get the same id.
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    const int id = static_cast<int>(r.names.size());
    r.ids.emplace(name, id);
    r.names.push_back(name);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (id < 0 || id >= static_cast<int>(r.names.size())) return empty;
    return r.names[id];
}

bool Shader::Exists(const std::string& shaderName) {
    for (const Known& k : kKnown)
        if (shaderName == k.name) return true;
    return false;
}

ShaderKind Shader::KindOf(const std::string& shaderName) {
    for (const Known& k : kKnown)
        if (shaderName == k.name) return k.kind;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    // insert reports true only the first time a name is added, which limits the warning to one per
    // name.
    if (r.warnedShaders.insert(shaderName).second)
        Log::Warning("Unknown shader \"{}\": drawing it as Toon", shaderName);
    return ShaderKind::Toon;
}

const char* Shader::Name(ShaderKind kind) {
    for (const Known& k : kKnown)
        if (k.kind == kind) return k.name;
    return "Toon";
}

int Shader::DefaultRenderQueue(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Toon:
        case ShaderKind::Unlit:
            return 2000;
        case ShaderKind::UnlitTransparent:
        case ShaderKind::Particles:
        case ShaderKind::BlobShadow:
            return 3000;
    }
    // Reached only by a value outside the enumerators, which is treated as opaque.
    return 2000;
}

}  // namespace engine::render
