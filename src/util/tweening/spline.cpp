/*
 * Turns a list of nodes into a path that can be asked for the point at a given share of its
 * length. ZorSpline picks a solver from the node count, forwards to it, and keeps the closed and
 * reversed state. For the curves, GetPoint evaluates by the curve's own parameter, while
 * GetPointOnPath uses the tables from BuildPath to move at an even speed. Closing or reversing can
 * change the nodes but does not refresh those tables, so BuildPath has to follow.
 */
#include "util/tweening/spline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/base/assets.h"

namespace tarnbury {
namespace {

// The engine's vector equality.
bool SamePoint(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return glm::dot(d, d) < 9.9999994e-11f;
}

float ReadSingle(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  // Goes from the highest byte down, which reads the data as little-endian whatever the machine's
  // own order.
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return std::bit_cast<float>(bits);
}

constexpr Color kRed{1, 0, 0, 1};

}  // namespace

// Measures the curve as a chain of short chords and stores, per step, the parameter and the length
// covered so far. With 4 nodes and 5 subdivisions there are 20 entries, at 0.05, 0.1 and so on;
// the start is left out, as GetPointOnPath begins from zero.
void ZorSplineSolver::BuildPath() {
  pathLength = 0;
  const int count = static_cast<int>(nodes.size()) * totalSubdivisionsPerNodeForLookupTable;
  segmentTimeForDistance.clear();
  segmentTimeForDistance.reserve(static_cast<std::size_t>(count));
  Vec3 previous = GetPoint(0);
  for (int i = 1; i <= count; ++i) {
    const float t = (1.f / static_cast<float>(count)) * static_cast<float>(i);
    const Vec3 point = GetPoint(t);
    pathLength += glm::distance(point, previous);
    segmentTimeForDistance.emplace_back(t, pathLength);
    previous = point;
  }
}

// Finds the first entry at or past the wanted length and interpolates the parameter inside that
// stretch. With entries (0.5, 2) and (1, 8), t = 0.5 wants length 4, a third of the way through
// the second stretch, so the curve is read at about 0.667.
Vec3 ZorSplineSolver::GetPointOnPath(float t) {
  const float target = pathLength * t;
  float previousKey = 0;
  float previousLength = 0;
  for (const auto& [key, length] : segmentTimeForDistance) {
    if (length >= target) {
      const float span = length - previousLength;
      // Nodes that coincide make a stretch of no length: any point of it is the same point.
      const float along = span > 0 ? (target - previousLength) / span : 0;
      return GetPoint(previousKey + (key - previousKey) * along);
    }
    previousKey = key;
    previousLength = length;
  }
  // Reached when the table is empty or the wanted length lies beyond its last entry; t then serves
  // as the plain curve parameter.
  return GetPoint(t);
}

void ZorSplineSolver::ReverseNodes() { std::reverse(nodes.begin(), nodes.end()); }

void ZorSplineStraightLineSolver::BuildPath() {
  const std::size_t n = nodes.size();
  if (n < 3) return;
  pathLength = 0;
  segmentStartLocations_.clear();
  segmentDistances_.assign(n - 1, 0);
  for (std::size_t j = 0; j + 1 < n; ++j) {
    segmentDistances_[j] = glm::distance(nodes[j], nodes[j + 1]);
    pathLength += segmentDistances_[j];
  }
  float sum = 0;
  for (std::size_t j = 1; j + 1 < n; ++j) {
    sum += segmentDistances_[j - 1];
    // Segment 0 has no entry, since the search falls back to it. Segments of length 1 and 3 put
    // the start of segment 1 at 0.25.
    segmentStartLocations_.emplace_back(static_cast<int>(j), pathLength > 0 ? sum / pathLength : 0);
  }
}

Vec3 ZorSplineStraightLineSolver::GetPoint(float t) const {
  return const_cast<ZorSplineStraightLineSolver*>(this)->GetPointOnPath(t);
}

Vec3 ZorSplineStraightLineSolver::GetPointOnPath(float t) {
  if (nodes.size() < 3) return nodes[0] + (nodes[1] - nodes[0]) * std::clamp(t, 0.f, 1.f);
  // Asked before its first build (a closed line has three nodes and so needs its tables), the path builds
  // them rather than read tables that are not there.
  if (segmentDistances_.empty()) BuildPath();
  int segment = 0;
  for (const auto& [key, location] : segmentStartLocations_) {
    if (location < t) segment = key;
  }
  float before = 0;
  for (int j = 0; j < segment; ++j) before += segmentDistances_[static_cast<std::size_t>(j)];
  const float length = segmentDistances_[static_cast<std::size_t>(segment)];
  // With lengths 1 and 3, t = 0.5 wants length 2: one unit lies before segment 1, so the point is
  // a third along it. A segment of no length stays at its first node.
  const float along = length > 0 ? std::clamp((pathLength * t - before) / length, 0.f, 1.f) : 0;
  const Vec3 from = nodes[static_cast<std::size_t>(segment)];
  return from + (nodes[static_cast<std::size_t>(segment) + 1] - from) * along;
}

void ZorSplineStraightLineSolver::ClosePath() {
  if (!SamePoint(nodes.front(), nodes.back())) nodes.push_back(nodes.front());
}

Vec3 ZorSplineQuadraticBezierSolver::GetPoint(float t) const {
  const float u = 1 - t;
  return u * u * nodes[0] + 2 * u * t * nodes[1] + t * t * nodes[2];
}

void ZorSplineQuadraticBezierSolver::DrawGizmos(const DebugLine& line, Color /*color*/) const {
  line(nodes[0], nodes[1], kRed);
  line(nodes[1], nodes[2], kRed);
}

float ZorSplineQuadraticBezierSolver::quadBezierLength(Vec3 start, Vec3 control, Vec3 end) {
  const Vec3 u = start - 2.f * control + end;
  const Vec3 v = control - start;
  // A control point midway between the ends gives constant speed, and the general formula below
  // would divide by k2 = 0.
  if (SamePoint(u, Vec3{0})) return 2 * glm::length(v);
  // The squared speed of the curve at t is k2 * t * t + k1 * t + k0; the result below is the
  // closed form of the integral of its root from 0 to 1.
  const float k2 = 4 * glm::dot(u, u);
  const float k1 = 8 * glm::dot(u, v);
  const float k0 = 4 * glm::dot(v, v);
  const float whole = std::sqrt(k2 + k1 + k0);
  return (0.25f / k2) * ((2 * k2 + k1) * whole - k1 * std::sqrt(k0)) +
         ((4 * k2 * k0 - k1 * k1) / (8 * std::pow(k2, 1.5f))) *
             (std::log(2 * k2 + k1 + 2 * std::sqrt(k2 * (k2 + k1 + k0))) -
              std::log(k1 + 2 * std::sqrt(k2 * k0)));
}

Vec3 ZorSplineCubicBezierSolver::GetPoint(float t) const {
  const float u = 1 - t;
  return u * u * u * nodes[0] + 3 * u * u * t * nodes[1] + 3 * u * t * t * nodes[2] + t * t * t * nodes[3];
}

void ZorSplineCubicBezierSolver::DrawGizmos(const DebugLine& line, Color /*color*/) const {
  line(nodes[0], nodes[1], kRed);
  line(nodes[2], nodes[3], kRed);
}

Vec3 ZorSplineCatmullRomSolver::GetPoint(float t) const {
  const int n = static_cast<int>(nodes.size());
  const int sections = n - 3;
  const float u = t * static_cast<float>(sections);
  // The outer nodes only shape the ends, so 6 nodes give 3 sections. At t = 1, u is 3, and without
  // the cap the fourth node read would lie past the end. Capped to 2, the index leaves s at 1, the
  // end of the last section.
  const int i = std::min(static_cast<int>(std::floor(u)), n - 4);
  const float s = u - static_cast<float>(i);
  const Vec3 p0 = nodes[static_cast<std::size_t>(i)];
  const Vec3 p1 = nodes[static_cast<std::size_t>(i) + 1];
  const Vec3 p2 = nodes[static_cast<std::size_t>(i) + 2];
  const Vec3 p3 = nodes[static_cast<std::size_t>(i) + 3];
  return 0.5f * (2.f * p1 + (p2 - p0) * s + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * (s * s) +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * (s * s * s));
}

void ZorSplineCatmullRomSolver::ClosePath() {
  // The old outer nodes were controls for the open ends: A B C D E becomes B C D B before new
  // controls are added.
  nodes.erase(nodes.begin());
  nodes.pop_back();
  if (!SamePoint(nodes.front(), nodes.back())) nodes.push_back(nodes.front());
  const std::size_t count = nodes.size();
  const Vec3 p = nodes[0];
  const Vec3 q = nodes[1];
  const Vec3 r = nodes[count - 2];
  // A control point at the given distance from P towards a node; a node on P itself leaves it at P.
  const auto toward = [&](Vec3 to, float distance) {
    const float length = glm::distance(p, to);
    return length > 0 ? p + (to - p) * (distance / length) : p;
  };
  // Both controls lie on the lines from P to its neighbours, at swapped distances, which gives the
  // curve the same direction leaving P as arriving there, so the seam has no corner.
  nodes.insert(nodes.begin(), toward(r, glm::distance(p, q)));
  nodes.push_back(toward(q, glm::distance(p, r)));
}

void ZorSplineCatmullRomSolver::DrawGizmos(const DebugLine& line, Color /*color*/) const {
  if (nodes.size() <= 1) return;
  const Color faint{1, 1, 1, 0.3f};
  line(nodes[0], nodes[1], faint);
  line(nodes[nodes.size() - 1], nodes[nodes.size() - 2], faint);
}

ZorSpline::ZorSpline(std::vector<Vec3> nodes, bool useStraightLines)
    : nodes_(std::make_unique<std::vector<Vec3>>(std::move(nodes))) {
  const std::size_t count = nodes_->size();
  if (count < 2) throw std::invalid_argument("a path needs at least two nodes");
  std::vector<Vec3>& list = *nodes_;
  // Three or four nodes make a single Bezier curve whose inner nodes pull on the path rather than
  // mark points on it. From five nodes on, the path runs through all but the first and last.
  if (useStraightLines || count == 2) {
    type_ = ZorSplineType::StraightLine;
    solver_ = std::make_unique<ZorSplineStraightLineSolver>(list);
  } else if (count == 3) {
    type_ = ZorSplineType::QuadraticBezier;
    solver_ = std::make_unique<ZorSplineQuadraticBezierSolver>(list);
  } else if (count == 4) {
    type_ = ZorSplineType::CubicBezier;
    solver_ = std::make_unique<ZorSplineCubicBezierSolver>(list);
  } else {
    type_ = ZorSplineType::CatmullRom;
    solver_ = std::make_unique<ZorSplineCatmullRomSolver>(list);
  }
}

ZorSpline::ZorSpline(ZorSpline&& other) noexcept
    : nodes_(std::move(other.nodes_)),
      closed_(other.closed_),
      type_(other.type_),
      reversed_(other.reversed_),
      solver_(std::move(other.solver_)) {}

ZorSpline ZorSpline::FromAsset(std::string_view pathAssetName, bool useStraightLines) {
  std::string name(pathAssetName);
  if (!name.ends_with(".asset")) name += ".asset";
  const std::optional<std::string> bytes = FindAsset("paths/" + name);
  if (!bytes) throw std::invalid_argument("no path file " + name);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
  return ZorSpline(BytesToVector3List({data, bytes->size()}), useStraightLines);
}

std::vector<Vec3> ZorSpline::BytesToVector3List(std::span<const std::uint8_t> bytes) {
  // A node is three 4-byte floats, so 24 bytes make two nodes. Empty input passes this check and
  // yields an empty list.
  if (bytes.size() % 12 != 0) throw std::invalid_argument("a path file ends inside a node");
  std::vector<Vec3> nodes;
  nodes.reserve(bytes.size() / 12);
  for (std::size_t offset = 0; offset < bytes.size(); offset += 12) {
    nodes.emplace_back(ReadSingle(bytes, offset), ReadSingle(bytes, offset + 4),
                       ReadSingle(bytes, offset + 8));
  }
  return nodes;
}

Vec3 ZorSpline::GetPointOnPath(float t) {
  if (t < 0 || t > 1) {
    if (closed_) {
      // A value past either end goes on round a closed path: 1.2 becomes 0.2 and -0.1 becomes 0.9.
      t = t < 0 ? t + 1 : t - 1;
    } else {
      t = std::clamp(t, 0.f, 1.f);
    }
  }
  return solver_->GetPointOnPath(t);
}

void ZorSpline::ClosePath() {
  if (closed_) return;
  closed_ = true;
  solver_->ClosePath();
}

void ZorSpline::ReverseNodes() {
  if (reversed_) return;
  solver_->ReverseNodes();
  reversed_ = true;
}

void ZorSpline::UnreverseNodes() {
  if (!reversed_) return;
  solver_->ReverseNodes();
  reversed_ = false;
}

void ZorSpline::DrawGizmos(const DebugLine& line, Color color, int resolution) const {
  if (!line) return;
  solver_->DrawGizmos(line, color);
  const int total = static_cast<int>(nodes_->size()) * resolution;
  if (total < 1) return;
  Vec3 previous = GetPoint(0);
  for (int i = 1; i <= total; ++i) {
    // Samples by plain parameter, so drawing a curve needs no tables. 4 nodes at resolution 10
    // give 40 lines.
    const Vec3 point = GetPoint(static_cast<float>(i) / static_cast<float>(total));
    line(point, previous, color);
    previous = point;
  }
}

void ZorSpline::DrawGizmos(std::span<const Vec3> nodes, const DebugLine& line, Color color, int resolution) {
  ZorSpline(nodes).DrawGizmos(line, color, resolution);
}

void ZorDummyPath::OnDrawGizmos(const DebugLine& line) const {
  if (forceStraightLinePath) return;
  ZorSpline(nodes).DrawGizmos(line, pathColor, pathResolution);
}

}  // namespace tarnbury
