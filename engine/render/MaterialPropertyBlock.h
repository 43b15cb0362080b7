// Named shader values (floats, colours/vectors, textures) keyed by property id. A renderer's
// block overrides its materials' values without making material copies; Material keeps its
// own values in one too.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value);
    void SetColor(int id, const Color& value);
    void SetColor(const std::string& name, const Color& value);
    void SetVector(int id, const vec4& value);
    void SetVector(const std::string& name, const vec4& value);
    void SetTexture(int id, TexturePtr value);
    void SetTexture(const std::string& name, TexturePtr value);

    // The stored value, or `fallback` when the property is not set here.
    float GetFloat(int id, float fallback = 0.0f) const;
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    Color GetColor(int id, const Color& fallback = Color::clear()) const;
    Color GetColor(const std::string& name, const Color& fallback = Color::clear()) const;
    vec4 GetVector(int id, const vec4& fallback = vec4(0.0f)) const;
    vec4 GetVector(const std::string& name, const vec4& fallback = vec4(0.0f)) const;
    TexturePtr GetTexture(int id) const;
    TexturePtr GetTexture(const std::string& name) const;

    bool TryGetFloat(int id, float& out) const;
    bool TryGetVector(int id, vec4& out) const;  // colours are vectors too
    bool TryGetTexture(int id, TexturePtr& out) const;
    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const;

    bool isEmpty() const { return props_.empty(); }
    size_t size() const { return props_.size(); }
    void Clear() { props_.clear(); }

private:
    enum class Type { Float, Vector, Texture };
    struct Prop {
        int id;
        Type type;
        vec4 value{0.0f};
        TexturePtr texture;
    };
    Prop& Slot(int id, Type type);
    const Prop* Find(int id, Type type) const;

    std::vector<Prop> props_;
};

}  // namespace engine::render
