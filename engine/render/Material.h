// A shader by name plus its property values ("_Color", "_MainTex", "_EmissionColor",
// "_Outline", ...) and a render queue. Shared between renderers through MaterialPtr; a
// renderer's material() makes its own copy on first use.
#pragma once

#include <memory>
#include <string>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine::render {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(const std::string& shaderName = "Toon");
    static MaterialPtr Create(const std::string& shaderName = "Toon", const Color& color = Color::white());
    // A copy named "<name> (Instance)" with the same shader, queue and values.
    MaterialPtr Clone() const;

    std::string name;

    const std::string& shaderName() const { return shaderName_; }
    ShaderKind shaderKind() const { return kind_; }
    void SetShader(const std::string& shaderName);

    // -1 resets to the shader's queue. Queues above 2500 are alpha blended, drawn back to front.
    int renderQueue() const { return queue_ >= 0 ? queue_ : Shader::DefaultRenderQueue(kind_); }
    void SetRenderQueue(int queue) { queue_ = queue < 0 ? -1 : queue; }
    bool isTransparent() const { return renderQueue() > 2500; }

    Color color() const { return GetColor(ShaderProperty::Color); }
    void SetColor(const Color& c) { props_.SetColor(ShaderProperty::Color, c); }
    TexturePtr mainTexture() const { return props_.GetTexture(ShaderProperty::MainTex); }
    void SetMainTexture(TexturePtr t) { props_.SetTexture(ShaderProperty::MainTex, std::move(t)); }

    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    void SetFloat(const std::string& property, float v) { props_.SetFloat(property, v); }
    void SetColor(int id, const Color& c) { props_.SetColor(id, c); }
    void SetColor(const std::string& property, const Color& c) { props_.SetColor(property, c); }
    void SetVector(int id, const vec4& v) { props_.SetVector(id, v); }
    void SetVector(const std::string& property, const vec4& v) { props_.SetVector(property, v); }
    void SetTexture(int id, TexturePtr t) { props_.SetTexture(id, std::move(t)); }
    void SetTexture(const std::string& property, TexturePtr t) { props_.SetTexture(property, std::move(t)); }

    // Unset properties read as the shader's defaults (see ShaderProperty), else zero.
    float GetFloat(int id) const { return props_.GetFloat(id, 0.0f); }
    float GetFloat(const std::string& property) const { return GetFloat(Shader::PropertyToID(property)); }
    Color GetColor(int id) const;
    Color GetColor(const std::string& property) const { return GetColor(Shader::PropertyToID(property)); }
    vec4 GetVector(int id) const { return GetColor(id).ToVec4(); }
    vec4 GetVector(const std::string& property) const { return GetVector(Shader::PropertyToID(property)); }
    TexturePtr GetTexture(int id) const { return props_.GetTexture(id); }
    TexturePtr GetTexture(const std::string& property) const { return props_.GetTexture(property); }
    bool HasProperty(const std::string& property) const { return props_.HasProperty(property); }

    const MaterialPropertyBlock& properties() const { return props_; }

    // A value as drawn: the renderer's block first, then this material, then the default.
    float ResolveFloat(int id, const MaterialPropertyBlock* block) const;
    Color ResolveColor(int id, const MaterialPropertyBlock* block) const;
    TexturePtr ResolveTexture(int id, const MaterialPropertyBlock* block) const;

private:
    Color DefaultColor(int id) const;

    std::string shaderName_;
    ShaderKind kind_ = ShaderKind::Toon;
    int queue_ = -1;
    MaterialPropertyBlock props_;
};

}  // namespace engine::render
