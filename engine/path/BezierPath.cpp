/*
 * Builds a chain of cubic segments and answers queries by distance along it. Points are laid out
 * as anchor, outgoing control, incoming control, then the next anchor, and a closed path wraps to
 * the first anchor instead of repeating it. Both setters end in BuildTable, whose running lengths
 * Locate searches to turn a distance into a segment and a curve parameter. Time queries scale by
 * the total length first, so equal time steps cover nearly equal distances.
 */
#include "engine/path/BezierPath.h"

#include "engine/core/Log.h"

namespace engine::path {

namespace {

constexpr int kSamplesPerSegment = 128;

bool Finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<vec3> DropNonFinite(std::vector<vec3> points) {
    std::erase_if(points, [](const vec3& p) { return !Finite(p); });
    return points;
}

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
vec3 Cubic(const vec3& a, const vec3& b, const vec3& c, const vec3& d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

vec3 CubicDerivative(const vec3& a, const vec3& b, const vec3& c, const vec3& d, float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * (b - a) + 6.0f * u * t * (c - b) + 3.0f * t * t * (d - c);
}

}  // namespace

BezierPath::BezierPath(std::vector<vec3> points, bool closed, float autoControlLength) {
    SetPoints(std::move(points), closed, autoControlLength);
}

BezierPath BezierPath::FromControlPoints(std::vector<vec3> controlPoints, bool closed) {
    BezierPath path;
    path.SetControlPoints(std::move(controlPoints), closed);
    return path;
}

void BezierPath::SetPoints(std::vector<vec3> points, bool closed, float autoControlLength) {
    anchors_ = DropNonFinite(std::move(points));
    closed_ = closed && anchors_.size() >= 2;
    points_.clear();
    const size_t n = anchors_.size();
    if (n < 2) {
        if (n == 1) points_.push_back(anchors_[0]);
        BuildTable();
        return;
    }
    // A non-finite length would spread into the control points, so 0.3 replaces it.
    const float k = std::isfinite(autoControlLength) ? autoControlLength : 0.3f;
    // Per anchor: the incoming and outgoing control points on its tangent.
    std::vector<vec3> in(n), out(n);
    for (size_t i = 0; i < n; ++i) {
        const vec3 a = anchors_[i];
        const bool hasPrev = closed_ || i > 0, hasNext = closed_ || i + 1 < n;
        const vec3 prev = hasPrev ? anchors_[(i + n - 1) % n] : a;
        const vec3 next = hasNext ? anchors_[(i + 1) % n] : a;
        const float dPrev = glm::length(prev - a), dNext = glm::length(next - a);
        // The tangent adds the unit vectors towards the next anchor and away from the previous
        // one, so a near neighbour counts as much as a far one. When the path doubles back on
        // itself they cancel, and the direction to a single neighbour is used instead.
        vec3 tangent(0.0f);
        if (dNext > 0.0f) tangent += (next - a) / dNext;
        if (dPrev > 0.0f) tangent -= (prev - a) / dPrev;
        const float len = glm::length(tangent);
        if (len > 1e-6f)
            tangent /= len;
        else if (dNext > 0.0f)
            tangent = (next - a) / dNext;
        else if (dPrev > 0.0f)
            tangent = (a - prev) / dPrev;
        // Both controls lie on one line through the anchor, which keeps the direction continuous
        // there. Each scales with its own neighbour's distance: with k = 0.3 and neighbours 10 and
        // 2 away, they sit 3 and 0.6 from the anchor.
        in[i] = a - tangent * dPrev * k;
        out[i] = a + tangent * dNext * k;
    }
    if (!closed_) {
        if (n == 2) {
            // Controls at the thirds make a straight segment of even speed: anchors at 0 and 9 get
            // controls at 3 and 6.
            out[0] = anchors_[0] + (anchors_[1] - anchors_[0]) / 3.0f;
            in[1] = anchors_[1] + (anchors_[0] - anchors_[1]) / 3.0f;
        } else {
            // An open end has a neighbour on one side only, so its control goes halfway to the
            // control already set at the adjacent anchor.
            out[0] = (anchors_[0] + in[1]) * 0.5f;
            in[n - 1] = (anchors_[n - 1] + out[n - 2]) * 0.5f;
        }
    }
    // Three anchors give 7 points in 2 segments when open, and 9 points in 3 segments when closed.
    const size_t segments = closed_ ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        points_.push_back(anchors_[s]);
        points_.push_back(out[s]);
        points_.push_back(in[(s + 1) % n]);
    }
    if (!closed_) points_.push_back(anchors_[n - 1]);
    BuildTable();
}

void BezierPath::SetControlPoints(std::vector<vec3> controlPoints, bool closed) {
    points_ = DropNonFinite(std::move(controlPoints));
    closed_ = closed;
    size_t count = points_.size();
    size_t usable = count;
    // Whole segments need a multiple of 3 points when closed and 3n + 1 when open. Eight closed
    // points are cut to 6; five cannot close, so the path opens and keeps 4.
    if (closed_) {
        usable = count / 3 * 3;
        if (usable < 6) closed_ = false;  // a closed path needs two anchors
    }
    if (!closed_) usable = count == 0 ? 0 : (count - 1) / 3 * 3 + 1;
    if (usable != count) {
        Log::Warning("BezierPath: {} control points do not form whole segments; using {}", count, usable);
        points_.resize(usable);
    }
    anchors_.clear();
    for (size_t i = 0; i < points_.size(); i += 3) anchors_.push_back(points_[i]);
    BuildTable();
}

vec3 BezierPath::EvaluateSegment(int segment, float t) const {
    if (points_.empty()) return vec3(0.0f);
    const int count = segmentCount();
    if (count == 0) return points_[0];
    segment = std::clamp(segment, 0, count - 1);
    t = Mathf::Clamp01(t);
    const size_t i = static_cast<size_t>(segment) * 3;
    // The modulo brings a closed path's last segment back to the first anchor: with 6 points,
    // segment 1 ends at index 6 % 6 = 0.
    const vec3& d = points_[(i + 3) % points_.size()];
    return Cubic(points_[i], points_[i + 1], points_[i + 2], d, t);
}

// Nothing is clamped here, so the caller must pass an existing segment.
vec3 BezierPath::SegmentDerivative(int segment, float t) const {
    const size_t i = static_cast<size_t>(segment) * 3;
    const vec3& d = points_[(i + 3) % points_.size()];
    return CubicDerivative(points_[i], points_[i + 1], points_[i + 2], d, t);
}

// Must run after any change to the points or to closed_. Each segment stores 129 running lengths,
// the first repeating the total so far, so dividing an index by 129 gives its segment. Lengths are
// sums of chords.
void BezierPath::BuildTable() {
    distances_.clear();
    length_ = 0.0f;
    const int count = segmentCount();
    if (count == 0) return;
    distances_.reserve(static_cast<size_t>(count) * (kSamplesPerSegment + 1));
    double total = 0.0;
    for (int s = 0; s < count; ++s) {
        vec3 prev = EvaluateSegment(s, 0.0f);
        distances_.push_back(static_cast<float>(total));
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const vec3 p = EvaluateSegment(s, static_cast<float>(k) / kSamplesPerSegment);
            total += glm::length(p - prev);
            prev = p;
            distances_.push_back(static_cast<float>(total));
        }
    }
    length_ = static_cast<float>(total);
}

float BezierPath::WrapDistance(float distance, EndOfPath end) const {
    if (length_ <= 0.0f || !std::isfinite(distance)) return 0.0f;
    switch (end) {
        case EndOfPath::Loop: {
            // Floor also handles negative distances: on a path of length 10, -3 becomes 7 and 23
            // becomes 3. A result rounded up to the full length goes to the start.
            const float d = distance - std::floor(distance / length_) * length_;
            return d >= length_ ? 0.0f : std::max(d, 0.0f);
        }
        case EndOfPath::Reverse:
            return Mathf::PingPong(distance, length_);
        case EndOfPath::Stop:
            break;
    }
    return Mathf::Clamp(distance, 0.0f, length_);
}

float BezierPath::DistanceAtTime(float t, EndOfPath end) const {
    if (!std::isfinite(t)) t = 0.0f;
    return WrapDistance(t * length_, end);
}

// Needs a filled table, so callers return early when the length is zero.
BezierPath::Location BezierPath::Locate(float distance) const {
    // First sample at or beyond the distance; samples of one segment are contiguous.
    const auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
    size_t hi = static_cast<size_t>(it - distances_.begin());
    const size_t perSegment = kSamplesPerSegment + 1;
    if (hi >= distances_.size()) hi = distances_.size() - 1;
    if (hi % perSegment == 0) {
        // The first sample of a segment equals the last of the one before.
        if (hi == 0) return {0, 0.0f};
        hi -= 1;
    }
    const size_t lo = hi - 1;
    const float d0 = distances_[lo], d1 = distances_[hi];
    // Samples at the same distance, as where control points coincide, would divide by zero.
    const float f = d1 > d0 ? Mathf::Clamp01((distance - d0) / (d1 - d0)) : 0.0f;
    // For hi = 131, lo = 130 is sample 1 of segment 1; with f = 0.5, t is 1.5 / 128.
    const int segment = static_cast<int>(lo / perSegment);
    const float k = static_cast<float>(lo % perSegment) + f;
    return {segment, k / kSamplesPerSegment};
}

vec3 BezierPath::GetPointAtDistance(float distance, EndOfPath end) const {
    if (points_.empty()) return vec3(0.0f);
    if (length_ <= 0.0f) return points_[0];
    const Location at = Locate(WrapDistance(distance, end));
    return EvaluateSegment(at.segment, at.t);
}

vec3 BezierPath::GetPointAtTime(float t, EndOfPath end) const {
    // The distance is already wrapped, so Stop leaves it as it is and the end rule is not applied
    // twice.
    return GetPointAtDistance(DistanceAtTime(t, end), EndOfPath::Stop);
}

vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPath end) const {
    const vec3 fallback(0.0f, 0.0f, 1.0f);
    if (length_ <= 0.0f) return fallback;
    const float d = WrapDistance(distance, end);
    const Location at = Locate(d);
    vec3 dir = SegmentDerivative(at.segment, at.t);
    float len = glm::length(dir);
    if (len < 1e-6f) {
        // A control point on its anchor: the tangent vanishes there; take a short chord.
        const float h = std::min(length_ * 1e-3f, length_);
        // The chord reaches a thousandth of the length to each side and is cut at the path's ends,
        // so at distance 0 it only looks forward.
        const float a = std::max(0.0f, d - h), b = std::min(length_, d + h);
        const Location la = Locate(a), lb = Locate(b);
        dir = EvaluateSegment(lb.segment, lb.t) - EvaluateSegment(la.segment, la.t);
        len = glm::length(dir);
    }
    return len > 1e-9f ? dir / len : fallback;
}

vec3 BezierPath::GetDirectionAtTime(float t, EndOfPath end) const {
    return GetDirectionAtDistance(DistanceAtTime(t, end), EndOfPath::Stop);
}

// The rotation depends only on the local direction and the fixed +Y up vector; no roll carries
// over from earlier points.
quat BezierPath::GetRotationAtDistance(float distance, EndOfPath end) const {
    return LookRotation(GetDirectionAtDistance(distance, end), vec3(0.0f, 1.0f, 0.0f));
}

quat BezierPath::GetRotationAtTime(float t, EndOfPath end) const {
    return GetRotationAtDistance(DistanceAtTime(t, end), EndOfPath::Stop);
}

}  // namespace engine::path
