// A camera-facing ribbon through a list of points, its width and colour blended from start
// to end. Points are in world space, or in the object's local space when useWorldSpace is off.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const vec3& p);  // ignored out of range
    vec3 GetPosition(int index) const;
    void SetPositions(std::vector<vec3> positions);
    const std::vector<vec3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float w);
    void SetEndWidth(float w);
    void SetWidth(float w) {
        SetStartWidth(w);
        SetEndWidth(w);
    }
    const Color& startColor() const { return startColor_; }
    const Color& endColor() const { return endColor_; }
    void SetStartColor(const Color& c);
    void SetEndColor(const Color& c);
    void SetColor(const Color& c) {
        SetStartColor(c);
        SetEndColor(c);
    }
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }

    Bounds bounds() const override;
    void CollectDraws(const DrawContext& ctx, std::vector<DrawItem>& out) override;

private:
    void Rebuild();
    mat4 Model() const;

    std::vector<vec3> positions_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
    bool worldSpace_ = true;
    bool dirty_ = true;
    MeshPtr ribbon_;
};

}  // namespace engine::render
