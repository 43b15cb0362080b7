/*
 * Checks curves built through anchor points or from explicit Bezier control points, and the lookup
 * of points, directions and rotations along them. Distance is measured along the curve and time is
 * the fraction of its length, so both move at even speed; EvaluateSegment alone takes the raw
 * Bezier parameter. Expected values come from shapes with known answers, such as lines and
 * circles. The EndOfPath argument decides what happens outside the path, and the degenerate cases
 * pin down the results for empty, coincident and NaN input.
 */
#include <gtest/gtest.h>

#include "engine/path/BezierPath.h"

using namespace engine;
using namespace engine::path;

namespace {

// Compares each axis separately, so the distance between the points may slightly exceed eps. An
// eps of 0 demands exact equality, which the degenerate cases use.
void ExpectNear(const vec3& a, const vec3& b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// False for NaN and for either infinity, the usual results of dividing by a zero length.
bool Finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(BezierPathStraight, LengthAndPointsFollowTheLine) {
    // Unevenly spaced anchors on one line: the curve stays on the line and moves at even speed.
    const BezierPath path({vec3(0, 0, 0), vec3(1, 0, 0), vec3(4, 0, 0), vec3(10, 0, 0)});
    EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
    for (float d : {0.0f, 0.5f, 1.0f, 2.5f, 4.0f, 7.3f, 10.0f})
        ExpectNear(path.GetPointAtDistance(d), vec3(d, 0, 0), 2e-3f);
    // Half the time is half the length, x = 5. Sharing time equally among the three segments would
    // land in the middle one, between 1 and 4.
    ExpectNear(path.GetPointAtTime(0.5f), vec3(5, 0, 0), 2e-3f);
    ExpectNear(path.GetDirectionAtDistance(3.0f), vec3(1, 0, 0), 1e-4f);
    const quat r = path.GetRotationAtDistance(3.0f);
    ExpectNear(r * vec3(0, 0, 1), vec3(1, 0, 0), 1e-4f, "forward along the tangent");
    ExpectNear(r * vec3(0, 1, 0), vec3(0, 1, 0), 1e-4f, "up stays +Y");
}

TEST(BezierPathStraight, TwoPointsMakeASegmentAtEvenSpeed) {
    const BezierPath path({vec3(0, 1, 0), vec3(0, 1, 6)});
    ASSERT_EQ(path.segmentCount(), 1);
    EXPECT_NEAR(path.length(), 6.0f, 1e-3f);
    for (int i = 0; i <= 6; ++i) ExpectNear(path.GetPointAtDistance(float(i)), vec3(0, 1, i), 2e-3f);
}

struct EndCase {
    EndOfPath end;
    float distance;
    float expected;  // x of the point on a 0..10 line
};

class BezierPathEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(BezierPathEnds, DistancePastTheEnds) {
    const BezierPath path({vec3(0, 0, 0), vec3(10, 0, 0)});
    const EndCase& c = GetParam();
    EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).x, c.expected, 2e-3f);
    // The line is 10 long, so dividing by 10 turns the distance into a time, and both lookups must
    // treat the ends alike.
    EXPECT_NEAR(path.GetPointAtTime(c.distance / 10.0f, c.end).x, c.expected, 2e-3f);
}

// Stop clamps. Loop wraps, so 13 gives 3, -3 gives 7 and exactly 10 is already the start again.
// Reverse runs back and forth with a period of 20: 13 gives 20 - 13 = 7, 27 gives 27 - 20 = 7 and
// -3 is mirrored to 3.
INSTANTIATE_TEST_SUITE_P(All, BezierPathEnds,
                         ::testing::Values(EndCase{EndOfPath::Stop, -3, 0}, EndCase{EndOfPath::Stop, 13, 10},
                                           EndCase{EndOfPath::Stop, 10, 10}, EndCase{EndOfPath::Loop, 13, 3},
                                           EndCase{EndOfPath::Loop, -3, 7}, EndCase{EndOfPath::Loop, 10, 0},
                                           EndCase{EndOfPath::Reverse, 13, 7},
                                           EndCase{EndOfPath::Reverse, 27, 7},
                                           EndCase{EndOfPath::Reverse, -3, 3},
                                           EndCase{EndOfPath::Reverse, 4, 4}));

TEST(BezierPathCurved, ClosedPathThroughCirclePointsIsNearlyACircle) {
    const float r = 2.0f;
    std::vector<vec3> points;
    // The points are 45 degrees apart and the first is not repeated at the end, because closing
    // the path adds the eighth segment itself.
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * Mathf::PI * i / 8;
        points.push_back(vec3(r * std::cos(a), 0, r * std::sin(a)));
    }
    const BezierPath path(points, true);
    ASSERT_EQ(path.segmentCount(), 8);
    EXPECT_NEAR(path.length(), 2 * Mathf::PI * r, 0.02f * 2 * Mathf::PI * r);
    // About eight samples fall on each segment, so the curve is tested between the anchors and not
    // only at them.
    for (int i = 0; i < 64; ++i) {
        const float d = path.length() * i / 64.0f;
        const vec3 p = path.GetPointAtDistance(d);
        EXPECT_NEAR(glm::length(p), r, 0.03f * r) << "at " << d;
        // On a circle the tangent is perpendicular to the radius, so the dot product is near 0;
        // 0.05 allows about 3 degrees.
        EXPECT_NEAR(glm::dot(path.GetDirectionAtDistance(d), glm::normalize(p)), 0.0f, 0.05f)
            << "tangent at " << d;
    }
    // Looping past the length comes back round.
    ExpectNear(path.GetPointAtDistance(path.length() + 1.0f, EndOfPath::Loop), path.GetPointAtDistance(1.0f),
               1e-3f);
}

TEST(BezierPathCurved, PassesThroughEveryAnchorAtEvenSpeed) {
    const std::vector<vec3> points{vec3(0, 0, 0), vec3(1, 2, 0), vec3(3, 2, 1), vec3(4, 0, 3), vec3(6, 1, 3)};
    const BezierPath path(points);
    // Each anchor lies on the curve: the distance where it is closest is a point equal to it.
    for (const vec3& a : points) {
        float best = 1e9f;
        // The straight lines between the anchors sum to about 9.71, so neighbouring samples lie
        // roughly 0.0025 apart, fine enough for the 0.005 limit below.
        for (int i = 0; i <= 4000; ++i)
            best = std::min(best, glm::length(path.GetPointAtDistance(path.length() * i / 4000.0f) - a));
        EXPECT_LT(best, 5e-3f);
    }
    // Equal steps in distance are equal steps along the curve.
    const int steps = 200;
    const float step = path.length() / steps;
    for (int i = 0; i < steps; ++i) {
        // A chord is slightly shorter than its arc, but at 200 steps the gap fits within 1
        // percent. Uneven speed would show up as chords that are too long or too short.
        const float chord =
            glm::length(path.GetPointAtDistance(step * (i + 1)) - path.GetPointAtDistance(step * i));
        EXPECT_NEAR(chord, step, 0.01f * step) << "step " << i;
    }
    ExpectNear(path.GetPointAtDistance(0), points.front(), 1e-5f);
    ExpectNear(path.GetPointAtDistance(path.length()), points.back(), 1e-4f);
}

TEST(BezierPathCurved, ExplicitControlPointsAreUsedAsGiven) {
    // A quarter circle as one cubic (control distance 0.5523 r), controls bunched near the start so
    // the raw parameter runs unevenly.
    const float k = 0.5523f;
    // One cubic takes four points, and each further segment would add three, since neighbours
    // share an anchor.
    const BezierPath path =
        BezierPath::FromControlPoints({vec3(1, 0, 0), vec3(1, k, 0), vec3(k, 1, 0), vec3(0, 1, 0)});
    ASSERT_EQ(path.segmentCount(), 1);
    EXPECT_NEAR(path.length(), Mathf::PI / 2, 2e-3f);
    // Half the arc of a quarter circle is at 45 degrees, where both coordinates are sqrt(0.5).
    ExpectNear(path.GetPointAtTime(0.5f), vec3(std::sqrt(0.5f), std::sqrt(0.5f), 0), 2e-3f);
    ExpectNear(path.GetDirectionAtTime(0.0f), vec3(0, 1, 0), 1e-3f);
    ExpectNear(path.GetDirectionAtTime(1.0f), vec3(-1, 0, 0), 1e-3f);

    const BezierPath uneven =
        BezierPath::FromControlPoints({vec3(0, 0, 0), vec3(0.1f, 0, 0), vec3(0.2f, 0, 0), vec3(3, 0, 0)});
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: 0.375 * 0.1 + 0.375 * 0.2 + 0.125 * 3 =
    // 0.4875.
    EXPECT_NEAR(uneven.EvaluateSegment(0, 0.5f).x, 0.4875f, 1e-4f) << "raw Bezier parameter";
    // The same curve is 3 long, so half the time lies at 1.5, about three times as far as the raw
    // parameter reaches.
    EXPECT_NEAR(uneven.GetPointAtTime(0.5f).x, 1.5f, 2e-3f) << "arc-length time";
}

TEST(BezierPathCurved, ClosedIsLongerThanOpenByTheReturnSegment) {
    const std::vector<vec3> square{vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 0, 1), vec3(0, 0, 1)};
    const BezierPath open(square, false), closed(square, true);
    EXPECT_EQ(open.segmentCount(), 3);
    EXPECT_EQ(closed.segmentCount(), 4);
    // The return side is at least 1 long. The slack of 0.1 is there because closing the path may
    // also reshape the segments next to it.
    EXPECT_GT(closed.length(), open.length() + 0.9f);
    ExpectNear(closed.GetPointAtDistance(closed.length()), square[0], 1e-4f);
}

TEST(BezierPathDegenerate, EmptySingleAndCoincidentPointsGiveDefinedResults) {
    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(empty.segmentCount(), 0);
    ExpectNear(empty.GetPointAtDistance(5), vec3(0), 0);
    // With no tangent to take, +Z is the fallback direction, which agrees with the identity
    // rotation expected next.
    ExpectNear(empty.GetDirectionAtTime(0.3f), vec3(0, 0, 1), 0);
    EXPECT_NEAR(glm::dot(empty.GetRotationAtDistance(1), quat(1, 0, 0, 0)), 1.0f, 1e-6f);

    const BezierPath single({vec3(1, 2, 3)});
    EXPECT_EQ(single.length(), 0.0f);
    ExpectNear(single.GetPointAtTime(0.7f, EndOfPath::Loop), vec3(1, 2, 3), 0);

    // There are segments here but no length, so a lookup that divided by the length would produce
    // NaN.
    const BezierPath same({vec3(1, 1, 1), vec3(1, 1, 1), vec3(1, 1, 1)}, true);
    EXPECT_EQ(same.length(), 0.0f);
    ExpectNear(same.GetPointAtDistance(3, EndOfPath::Reverse), vec3(1, 1, 1), 0);
    ExpectNear(same.GetDirectionAtDistance(0), vec3(0, 0, 1), 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BezierPath withNan({vec3(0, 0, 0), vec3(nan, 0, 0), vec3(2, 0, 0)});
    // A length of 2 shows that the NaN anchor was dropped and the line runs straight from 0 to 2.
    EXPECT_NEAR(withNan.length(), 2.0f, 1e-3f);
    // A NaN distance or time must also yield a usable point, since clamping with ordinary
    // comparisons can let NaN through.
    EXPECT_TRUE(Finite(withNan.GetPointAtDistance(nan)));
    EXPECT_TRUE(Finite(withNan.GetDirectionAtTime(nan)));
}

TEST(BezierPathDegenerate, NearlyCoincidentTrayPointsStayFinite) {
    // The sticker tray's short path: three points a hundredth apart.
    const BezierPath path({vec3(-0.96f, 0, 0), vec3(-0.95f, 0, 0), vec3(-0.94f, 0, 0)});
    EXPECT_NEAR(path.length(), 0.02f, 1e-4f);
    // The path is only 0.02 long, so -1 and 100 lie far outside it. The point must stay between
    // the end anchors, and the direction must still be defined there.
    for (float d : {-1.0f, 0.0f, 0.01f, 0.02f, 100.0f}) {
        const vec3 p = path.GetPointAtDistance(d);
        EXPECT_TRUE(Finite(p));
        EXPECT_GE(p.x, -0.96f - 1e-5f);
        EXPECT_LE(p.x, -0.94f + 1e-5f);
        ExpectNear(path.GetDirectionAtDistance(d), vec3(1, 0, 0), 1e-3f);
    }
}

TEST(BezierPathDegenerate, ControlPointsThatDoNotFormSegmentsAreTrimmed) {
    const BezierPath path =
        BezierPath::FromControlPoints({vec3(0), vec3(1, 0, 0), vec3(2, 0, 0), vec3(3, 0, 0), vec3(9, 9, 9)});
    // Five points hold one full cubic and one left over, so (9, 9, 9) is ignored and the length
    // stays 3.
    EXPECT_EQ(path.segmentCount(), 1);
    EXPECT_NEAR(path.length(), 3.0f, 1e-3f);
}

TEST(BezierPath, VerticalTangentStillGivesARotation) {
    // The tangent is parallel to the usual up axis, so their cross product is zero and another up
    // must be used. The checks ask for a unit rotation that still points forward along the path.
    const BezierPath path({vec3(0, 0, 0), vec3(0, 5, 0)});
    const quat r = path.GetRotationAtDistance(2.0f);
    ExpectNear(r * vec3(0, 0, 1), vec3(0, 1, 0), 1e-4f);
    EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
}

}  // namespace
