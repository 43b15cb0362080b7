// A camera: looks along its transform's +Z (left-handed, +Y up), perspective or orthographic,
// draws the renderers whose layer is in its culling mask into its viewport rect of the screen
// or of its target texture. Screen points are pixels with the origin bottom-left; their z is
// the distance in front of the camera, along its forward axis.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Vertical field of view in degrees, kept within (0, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float n);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float f);

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // One bit per layer (1 << GameObject::layer()).
    unsigned cullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }
    // Cameras draw in increasing depth order.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Normalised viewport rect (0..1 of the target), clamped to it.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r);
    const RenderTexturePtr& targetTexture() const { return target_; }
    void SetTargetTexture(RenderTexturePtr t) { target_ = std::move(t); }

    // Size of what it draws into (its target texture, else the screen) and its pixel rect.
    ivec2 targetSize() const;
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Camera space: +X right, +Y up, +Z forward (the camera transform without scale).
    mat4 worldToCameraMatrix() const;
    mat4 cameraToWorldMatrix() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    mat4 projectionMatrix() const;

    vec3 WorldToViewportPoint(const vec3& world) const;
    vec3 ViewportToWorldPoint(const vec3& viewport) const;
    vec3 WorldToScreenPoint(const vec3& world) const;
    vec3 ScreenToWorldPoint(const vec3& screen) const;
    vec3 ScreenToViewportPoint(const vec3& screen) const;
    vec3 ViewportToScreenPoint(const vec3& viewport) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(const vec3& viewport) const;
    Ray ScreenPointToRay(const vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    float TanHalfFov() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
    unsigned cullingMask_ = ~0u;
    float depth_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    RenderTexturePtr target_;
    ivec2 sizeOverride_{0, 0};  // while rendering into an image of another size
};

}  // namespace engine::render
