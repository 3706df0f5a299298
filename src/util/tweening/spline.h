// Paths for the tween engine: a list of nodes and a solver that turns a fraction 0..1 into a point, either
// along the raw curve or at constant speed through an arc-length table built before use.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

enum class ZorSplineType { StraightLine = 0, QuadraticBezier = 1, CubicBezier = 2, CatmullRom = 3 };

// Draws one debug line; the editor's line drawing plugs in here, and nothing is drawn without it.
using DebugLine = std::function<void(Vec3 from, Vec3 to, Color color)>;

class ZorSplineSolver {
 public:
  explicit ZorSplineSolver(std::vector<Vec3>& nodes) : nodes(nodes) {}
  virtual ~ZorSplineSolver() = default;

  virtual void BuildPath();
  virtual void ClosePath() = 0;
  virtual Vec3 GetPoint(float t) const = 0;
  virtual Vec3 GetPointOnPath(float t);
  virtual void DrawGizmos(const DebugLine& /*line*/, Color /*color*/) const {}
  void ReverseNodes();

  std::vector<Vec3>& nodes;
  float pathLength = 0;
  int totalSubdivisionsPerNodeForLookupTable = 5;
  // Parameter t to the path length from the start up to t, in insertion order.
  std::vector<std::pair<float, float>> segmentTimeForDistance;
};

class ZorSplineStraightLineSolver : public ZorSplineSolver {
 public:
  using ZorSplineSolver::ZorSplineSolver;
  void BuildPath() override;
  void ClosePath() override;
  Vec3 GetPoint(float t) const override;
  Vec3 GetPointOnPath(float t) override;

 private:
  std::vector<std::pair<int, float>> segmentStartLocations_;
  std::vector<float> segmentDistances_;
};

class ZorSplineQuadraticBezierSolver : public ZorSplineSolver {
 public:
  using ZorSplineSolver::ZorSplineSolver;
  void ClosePath() override {}
  Vec3 GetPoint(float t) const override;
  void DrawGizmos(const DebugLine& line, Color color) const override;
  // The exact length of the quadratic curve (start, control, end).
  static float quadBezierLength(Vec3 start, Vec3 control, Vec3 end);
};

class ZorSplineCubicBezierSolver : public ZorSplineSolver {
 public:
  using ZorSplineSolver::ZorSplineSolver;
  void ClosePath() override {}
  Vec3 GetPoint(float t) const override;
  void DrawGizmos(const DebugLine& line, Color color) const override;
};

class ZorSplineCatmullRomSolver : public ZorSplineSolver {
 public:
  using ZorSplineSolver::ZorSplineSolver;
  void ClosePath() override;
  Vec3 GetPoint(float t) const override;
  void DrawGizmos(const DebugLine& line, Color color) const override;
};

class ZorSpline {
 public:
  // Two nodes give a straight line, three a quadratic and four a cubic curve, more a Catmull-Rom curve.
  // Throws std::invalid_argument for fewer than two nodes, and for a curve of more than four nodes
  // that has fewer than four (which no count reaches): such a path has no point to give.
  explicit ZorSpline(std::vector<Vec3> nodes, bool useStraightLines = false);
  explicit ZorSpline(std::span<const Vec3> nodes, bool useStraightLines = false)
      : ZorSpline(std::vector<Vec3>(nodes.begin(), nodes.end()), useStraightLines) {}
  // Loads the node file `pathAssetName` (".asset" is added when missing) from the streaming assets.
  static ZorSpline FromAsset(std::string_view pathAssetName, bool useStraightLines = false);
  ZorSpline(ZorSpline&& other) noexcept;
  ZorSpline(const ZorSpline&) = delete;
  ZorSpline& operator=(const ZorSpline&) = delete;

  // Twelve bytes a node: x, y and z as little-endian singles. Throws std::invalid_argument for a length
  // that is not a multiple of twelve.
  static std::vector<Vec3> BytesToVector3List(std::span<const std::uint8_t> bytes);

  int CurrentSegment() const { return 0; }
  bool Closed() const { return closed_; }
  ZorSplineType Type() const { return type_; }
  const std::vector<Vec3>& Nodes() const { return *nodes_; }

  void BuildPath() { solver_->BuildPath(); }
  Vec3 GetPointOnPath(float t);
  Vec3 GetLastNode() const { return nodes_->back(); }
  void ClosePath();
  void ReverseNodes();
  void UnreverseNodes();
  float pathLength() const { return solver_->pathLength; }

  void DrawGizmos(const DebugLine& line, Color color, int resolution) const;
  static void DrawGizmos(std::span<const Vec3> nodes, const DebugLine& line, Color color,
                         int resolution = 50);

 private:
  Vec3 GetPoint(float t) const { return solver_->GetPoint(t); }

  std::unique_ptr<std::vector<Vec3>> nodes_;
  bool closed_ = false;
  ZorSplineType type_ = ZorSplineType::StraightLine;
  bool reversed_ = false;
  std::unique_ptr<ZorSplineSolver> solver_;
};

// An editor-side path made of its own nodes, drawn as debug lines.
struct ZorDummyPath {
  std::string pathName;
  Color pathColor{1, 0, 1, 1};
  std::vector<Vec3> nodes{Vec3{0}, Vec3{0}};
  bool useStandardHandles = false;
  bool forceStraightLinePath = false;
  int pathResolution = 50;

  void OnDrawGizmos(const DebugLine& line) const;
};

}  // namespace tarnbury
