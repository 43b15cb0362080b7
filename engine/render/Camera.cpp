/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen space. Enabling a camera registers it with the
 * RenderService, and the static lookups read that service's list. Pixel results build on each
 * other: targetSize gives the surface, pixelRect scales the normalised rect by it, and aspect
 * follows from that. World to screen conversions and screen rays go through viewport space, so the
 * perspective and orthographic cases are told apart in few places.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"

namespace engine::render {

Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    RenderService* rs = e ? e->FindService<RenderService>() : nullptr;
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    Engine* e = Engine::CurrentOrNull();
    RenderService* rs = e ? e->FindService<RenderService>() : nullptr;
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

// Enabling demands a running engine with a RenderService, while OnDisable looks both up and does
// nothing if either is already gone.
void Camera::OnEnable() { Engine::Current().Service<RenderService>().Register(this); }

void Camera::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindService<RenderService>()) rs->Unregister(this);
}

void Camera::SetFieldOfView(float degrees) {
    // NaN would pass through std::clamp unchanged, so a non-finite angle is dropped and the old
    // one stays. The upper limit keeps the half angle below 90 degrees, where the tangent has no
    // finite value.
    if (!std::isfinite(degrees)) return;
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetOrthographicSize(float s) {
    if (!std::isfinite(s)) return;
    // The sign is dropped (-5 becomes 5), and the floor keeps WorldToViewportPoint from dividing
    // by zero.
    orthographicSize_ = std::max(1e-4f, std::fabs(s));
}

void Camera::SetNearClipPlane(float n) {
    if (!std::isfinite(n)) return;
    near_ = std::max(1e-4f, n);
}

void Camera::SetFarClipPlane(float f) {
    if (!std::isfinite(f)) return;
    // Stored without comparing it to the near plane, so the two setters can be called in either
    // order; projectionMatrix settles the order.
    far_ = f;
}

void Camera::SetRect(const Rect& r) {
    Rect c;
    c.x = Mathf::Clamp01(r.x);
    c.y = Mathf::Clamp01(r.y);
    // The right edge is clamped before the width is taken, so the part outside is cut off rather
    // than shifted in: x -0.5 with xMax 0.5 becomes x 0, width 0.5.
    c.width = std::clamp(r.xMax(), c.x, 1.0f) - c.x;
    c.height = std::clamp(r.yMax(), c.y, 1.0f) - c.y;
    rect_ = c;
}

ivec2 Camera::targetSize() const {
    if (sizeOverride_.x > 0 && sizeOverride_.y > 0) return sizeOverride_;
    if (target_) return {target_->width(), target_->height()};
    return {Screen::width(), Screen::height()};
}

Rect Camera::pixelRect() const {
    const ivec2 s = targetSize();
    return {rect_.x * s.x, rect_.y * s.y, rect_.width * s.x, rect_.height * s.y};
}

int Camera::pixelWidth() const { return std::max(1, Mathf::RoundToInt(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, Mathf::RoundToInt(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rect gives 1, which keeps the divisions by the aspect valid.
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad); }

mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return TRS(t.position(), t.rotation(), vec3(1.0f));
}

mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Inverse of cameraToWorldMatrix without a general matrix inverse: move by minus the position,
    // then undo the rotation. The conjugate is the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(mat4(1.0f), -t.position());
}

mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // A far plane at or before the near plane would divide by zero: keep a sliver.
    const float n = near_, f = std::max(far_, near_ + 1e-3f);
    if (orthographic_) {
        const float s = orthographicSize_;
        return glm::orthoLH_NO(-s * a, s * a, -s, s, n, f);
    }
    return glm::perspectiveLH_NO(fieldOfView_ * Mathf::Deg2Rad, a, n, f);
}

vec3 Camera::WorldToViewportPoint(const vec3& world) const {
    const vec3 v = vec3(worldToCameraMatrix() * vec4(world, 1.0f));
    const float a = aspect();
    vec2 ndc;
    if (orthographic_) {
        ndc = vec2(v.x / (orthographicSize_ * a), v.y / orthographicSize_);
    } else {
        float z = v.z;
        // A point level with the camera would divide by zero, so its depth is nudged to 1e-6 with
        // the sign kept. The returned z stays the real one, and is negative behind the camera.
        if (std::fabs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
        const float th = TanHalfFov();
        ndc = vec2(v.x / (z * th * a), v.y / (z * th));
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

vec3 Camera::ViewportToWorldPoint(const vec3& vp) const {
    const vec2 ndc(vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f);
    const float a = aspect();
    vec3 v;
    if (orthographic_) {
        v = vec3(ndc.x * orthographicSize_ * a, ndc.y * orthographicSize_, vp.z);
    } else {
        const float th = TanHalfFov();
        // Depth is measured along the forward axis, so x and y grow with it. At 90 degrees, aspect
        // 1 and depth 2, viewport x 0.75 gives 0.5 * 2 * 1 = 1.
        v = vec3(ndc.x * vp.z * th * a, ndc.y * vp.z * th, vp.z);
    }
    return vec3(cameraToWorldMatrix() * vec4(v, 1.0f));
}

vec3 Camera::ScreenToViewportPoint(const vec3& s) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

vec3 Camera::ViewportToScreenPoint(const vec3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
vec3 Camera::ScreenToWorldPoint(const vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const vec3& viewport) const {
    const vec3 onNear = ViewportToWorldPoint(vec3(viewport.x, viewport.y, near_));
    if (orthographic_) return Ray(onNear, transform().forward());
    // A second point one unit deeper gives the direction through this viewport point; orthographic
    // rays are parallel and need none.
    const vec3 far = ViewportToWorldPoint(vec3(viewport.x, viewport.y, near_ + 1.0f));
    return Ray(onNear, far - onNear);
}

Ray Camera::ScreenPointToRay(const vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine::render
