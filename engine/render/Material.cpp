/*
 * Stores a material's values in a property block and resolves what is drawn: a renderer's block
 * wins, then the material's own value, then a default.
 */
#include "engine/render/Material.h"

namespace engine::render {

Material::Material(const std::string& shaderName) : name(shaderName) { SetShader(shaderName); }

MaterialPtr Material::Create(const std::string& shaderName, const Color& color) {
    auto m = std::make_shared<Material>(shaderName);
    m->SetColor(color);
    return m;
}

// Texture pointers are copied, so the clone shares its textures with the source.
MaterialPtr Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

// Name and kind must change together, since default colours and the default queue follow the kind.
// Stored properties stay.
void Material::SetShader(const std::string& shaderName) {
    shaderName_ = shaderName;
    kind_ = Shader::KindOf(shaderName);
}

Color Material::DefaultColor(int id) const {
    switch (id) {
        case ShaderProperty::Color:
            return kind_ == ShaderKind::BlobShadow ? Color(0.0f, 0.0f, 0.0f, 0.35f) : Color::white();
        case ShaderProperty::OutlineColor:
            return Color::white();
        default:
            return Color::clear();
    }
}

Color Material::GetColor(int id) const { return props_.GetColor(id, DefaultColor(id)); }

// A block entry stored under another type counts as unset, so the material's value is used.
float Material::ResolveFloat(int id, const MaterialPropertyBlock* block) const {
    float v;
    if (block && block->TryGetFloat(id, v)) return v;
    return props_.GetFloat(id, 0.0f);
}

Color Material::ResolveColor(int id, const MaterialPropertyBlock* block) const {
    vec4 v;
    if (block && block->TryGetVector(id, v)) return {v.x, v.y, v.z, v.w};
    return GetColor(id);
}

TexturePtr Material::ResolveTexture(int id, const MaterialPropertyBlock* block) const {
    TexturePtr t;
    if (block && block->TryGetTexture(id, t)) return t;
    return props_.GetTexture(id);
}

}  // namespace engine::render
