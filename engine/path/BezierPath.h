// A path of cubic Bezier segments through points, open or closed, read by distance along it
// (an arc-length table gives even speed) or by time 0..1 (a fraction of the length). Trays lay
// items out along one, customers walk one, the bath pulls the toy down one.
#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine::path {

// What a distance or time past either end does.
enum class EndOfPath {
    Loop,     // wraps around to the start
    Reverse,  // runs back and forth (ping-pong)
    Stop,     // stays at the nearest end
};

class BezierPath {
public:
    BezierPath() = default;
    // A smooth curve through `points`, with control points set automatically; each control sits
    // on the anchor's tangent at `autoControlLength` times the distance to the neighbour.
    explicit BezierPath(std::vector<vec3> points, bool closed = false, float autoControlLength = 0.3f);
    // Explicit control points: anchor, control, control, anchor, ... (3n + 1 points when open,
    // 3n when closed, where the last segment returns to the first anchor).
    static BezierPath FromControlPoints(std::vector<vec3> controlPoints, bool closed = false);

    void SetPoints(std::vector<vec3> points, bool closed = false, float autoControlLength = 0.3f);
    void SetControlPoints(std::vector<vec3> controlPoints, bool closed = false);

    bool closed() const { return closed_; }
    const std::vector<vec3>& anchors() const { return anchors_; }
    const std::vector<vec3>& controlPoints() const { return points_; }
    int segmentCount() const {
        return static_cast<int>(anchors_.size() < 2 ? 0 : (closed_ ? anchors_.size() : anchors_.size() - 1));
    }
    float length() const { return length_; }

    vec3 GetPointAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    vec3 GetPointAtTime(float t, EndOfPath end = EndOfPath::Stop) const;
    // Unit tangent in the direction of travel; (0, 0, 1) where the path has no direction.
    vec3 GetDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    vec3 GetDirectionAtTime(float t, EndOfPath end = EndOfPath::Stop) const;
    // Looks along the tangent with +Y up.
    quat GetRotationAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    quat GetRotationAtTime(float t, EndOfPath end = EndOfPath::Stop) const;
    // The distance a time maps to (t in 0..1 covers the whole length), after the end rule.
    float DistanceAtTime(float t, EndOfPath end = EndOfPath::Stop) const;

    // Point of one segment at its own Bezier parameter t (0..1), not arc-length even.
    vec3 EvaluateSegment(int segment, float t) const;

private:
    struct Location {
        int segment = 0;
        float t = 0.0f;
    };
    float WrapDistance(float distance, EndOfPath end) const;
    Location Locate(float distance) const;  // distance already in [0, length]
    vec3 SegmentDerivative(int segment, float t) const;
    void BuildTable();

    std::vector<vec3> anchors_;
    std::vector<vec3> points_;
    bool closed_ = false;
    // Arc-length table: cumulative distance at each sample, samplesPerSegment + 1 per segment.
    std::vector<float> distances_;
    float length_ = 0.0f;
};

}  // namespace engine::path
