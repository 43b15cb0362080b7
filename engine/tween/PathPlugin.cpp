/*
 * Turns a list of points into a path that can be read by distance. Startup builds the nodes from
 * the transform's current position and walks the segments to fill samples_, a table from length
 * travelled to segment and curve parameter. Apply scales the eased progress by length_ and asks
 * PointAtDistance, which searches that table and evaluates Curve.
 */
#include "engine/tween/PathPlugin.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

namespace {
constexpr int kCurveSamples = 24;  // per segment, for the length table of curves
}

PathPlugin::PathPlugin(Transform& transform, std::vector<vec3> points, PathType type, bool local)
    : transform_(&transform), points_(std::move(points)), type_(type), local_(local) {}

vec3 PathPlugin::Curve(size_t i, float u) const {
    const size_t n = nodes_.size();
    const vec3& p1 = nodes_[i];
    const vec3& p2 = nodes_[i + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    // The ends are continued by mirroring their neighbours.
    const vec3 p0 = i > 0 ? nodes_[i - 1] : p1 * 2.0f - p2;
    // With nothing after p2, the missing neighbour is p2 + (p2 - p1), so the curve leaves the last
    // node in a straight continuation.
    const vec3 p3 = i + 2 < n ? nodes_[i + 2] : p2 * 2.0f - p1;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void PathPlugin::Startup(bool relative) {
    const vec3 start = local_ ? transform_->localPosition() : transform_->position();
    nodes_.clear();
    nodes_.push_back(start);
    for (const vec3& p : points_) nodes_.push_back(relative ? start + p : p);
    samples_.clear();
    samples_.push_back({0.0f, 0, 0.0f});
    length_ = 0.0f;
    // A straight segment has even speed in u, so its end is the one sample it needs; a curve is
    // measured as 24 short chords.
    const int steps = type_ == PathType::Linear ? 1 : kCurveSamples;
    for (size_t seg = 0; seg + 1 < nodes_.size(); ++seg) {
        vec3 prev = nodes_[seg];
        for (int s = 1; s <= steps; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(steps);
            const vec3 p = Curve(seg, u);
            length_ += glm::length(p - prev);
            samples_.push_back({length_, seg, u});
            prev = p;
        }
    }
}

vec3 PathPlugin::PointAtDistance(float distance) const {
    if (nodes_.empty()) return vec3(0.0f);
    if (nodes_.size() < 2 || !(length_ > 0.0f)) return nodes_.back();
    if (distance >= length_) return nodes_.back();
    if (!(distance > 0.0f)) return nodes_.front();
    // Distances in the table never decrease, so the search finds the first sample at or past the
    // distance, and the one before it closes the interval.
    auto it = std::lower_bound(samples_.begin(), samples_.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (it == samples_.begin()) return nodes_.front();
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    const float f = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    // The sample before a segment's first one belongs to the previous segment and has u = 1, which
    // is u = 0 here.
    const float ua = a.segment == b.segment ? a.u : 0.0f;
    return Curve(b.segment, ua + (b.u - ua) * f);
}

void PathPlugin::Apply(const TweenCore& core, float t, int increments) {
    if (nodes_.empty()) return;
    const float e = core.Eval(t);
    vec3 p = (increments == 0 && e == 1.0f) ? nodes_.back() : PointAtDistance(Mathf::Clamp01(e) * length_);
    // Incremental loops carry on from where the last one ended: loop 2 is moved by twice the
    // vector from first node to last.
    if (increments > 0) p += (nodes_.back() - nodes_.front()) * static_cast<float>(increments);
    if (local_)
        transform_->SetLocalPosition(p);
    else
        transform_->SetPosition(p);
}

}  // namespace engine::tween
