/*
 * Keeps shader values in a flat list searched linearly by id, with one entry per id. Setters go
 * through Slot, which finds or creates the entry, and typed getters go through Find, which also
 * checks the type. The overloads taking a name turn it into an id and call the id version.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine::render {

// Returns a reference into the vector, so it must be used before another property is added, which
// may move the entries.
MaterialPropertyBlock::Prop& MaterialPropertyBlock::Slot(int id, Type type) {
    for (Prop& p : props_)
        if (p.id == id) {
            // A new type wipes the old value. After SetFloat(7, 2) and SetColor(7, c), GetFloat(7,
            // 0.5) returns 0.5.
            if (p.type != type) {
                p.type = type;
                p.value = vec4(0.0f);
                p.texture.reset();
            }
            return p;
        }
    props_.push_back({id, type, vec4(0.0f), nullptr});
    return props_.back();
}

const MaterialPropertyBlock::Prop* MaterialPropertyBlock::Find(int id, Type type) const {
    // Ids are unique in the list, so the first match settles it; a match of the wrong type reads
    // as not set.
    for (const Prop& p : props_)
        if (p.id == id) return p.type == type ? &p : nullptr;
    return nullptr;
}

void MaterialPropertyBlock::SetFloat(int id, float value) { Slot(id, Type::Float).value.x = value; }
void MaterialPropertyBlock::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
// Colours are stored as vectors, so GetVector can read what SetColor wrote and the other way
// round.
void MaterialPropertyBlock::SetColor(int id, const Color& value) { Slot(id, Type::Vector).value = value.ToVec4(); }
void MaterialPropertyBlock::SetColor(const std::string& name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(int id, const vec4& value) { Slot(id, Type::Vector).value = value; }
void MaterialPropertyBlock::SetVector(const std::string& name, const vec4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
// A null texture is still stored as an entry. TryGetTexture then reports true with null, so a
// renderer's block can override a material's texture with none.
void MaterialPropertyBlock::SetTexture(int id, TexturePtr value) { Slot(id, Type::Texture).texture = std::move(value); }
void MaterialPropertyBlock::SetTexture(const std::string& name, TexturePtr value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    const Prop* p = Find(id, Type::Float);
    return p ? p->value.x : fallback;
}
float MaterialPropertyBlock::GetFloat(const std::string& name, float fallback) const {
    return GetFloat(Shader::PropertyToID(name), fallback);
}
Color MaterialPropertyBlock::GetColor(int id, const Color& fallback) const {
    const Prop* p = Find(id, Type::Vector);
    return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : fallback;
}
Color MaterialPropertyBlock::GetColor(const std::string& name, const Color& fallback) const {
    return GetColor(Shader::PropertyToID(name), fallback);
}
vec4 MaterialPropertyBlock::GetVector(int id, const vec4& fallback) const {
    const Prop* p = Find(id, Type::Vector);
    return p ? p->value : fallback;
}
vec4 MaterialPropertyBlock::GetVector(const std::string& name, const vec4& fallback) const {
    return GetVector(Shader::PropertyToID(name), fallback);
}
// Null means either unset or set to null; TryGetTexture tells the two apart.
TexturePtr MaterialPropertyBlock::GetTexture(int id) const {
    const Prop* p = Find(id, Type::Texture);
    return p ? p->texture : nullptr;
}
TexturePtr MaterialPropertyBlock::GetTexture(const std::string& name) const {
    return GetTexture(Shader::PropertyToID(name));
}

// On a miss `out` is left untouched, so callers must check the result before reading it. The other
// TryGet methods work the same way.
bool MaterialPropertyBlock::TryGetFloat(int id, float& out) const {
    const Prop* p = Find(id, Type::Float);
    if (p) out = p->value.x;
    return p != nullptr;
}
bool MaterialPropertyBlock::TryGetVector(int id, vec4& out) const {
    const Prop* p = Find(id, Type::Vector);
    if (p) out = p->value;
    return p != nullptr;
}
bool MaterialPropertyBlock::TryGetTexture(int id, TexturePtr& out) const {
    const Prop* p = Find(id, Type::Texture);
    if (p) out = p->texture;
    return p != nullptr;
}
// Matches the id under any type, so this can be true while a typed getter returns its fallback.
bool MaterialPropertyBlock::HasProperty(int id) const {
    for (const Prop& p : props_)
        if (p.id == id) return true;
    return false;
}
bool MaterialPropertyBlock::HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

}  // namespace engine::render
