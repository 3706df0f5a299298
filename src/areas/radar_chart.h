// A radar chart: a web of axes around a centre and one filled shape whose corners sit at each axis's value.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/graphic.h"

namespace tarnbury {

class RadarChart : public Graphic {
 public:
  struct Group {
    std::string name;
    // 0 at the centre to 1 at the rim.
    double value = 0;
  };

  Color webColor{0.18f, 0.19f, 0.26f, 0.25f};
  Color fillColor{0.24f, 0.61f, 0.94f, 0.7f};
  // Values are shown as a share of this.
  double maximum = 10;
  int rings = 4;

  const std::vector<Group>& groups() const { return groups_; }
  void ClearGroups();
  void AddGroup(std::string name);
  // Sets the value of the named group; false when there is none.
  bool SetValue(const std::string& group, double value);
  // Where axis k ends, in the rectangle's local units, the centre at its middle.
  Vec2 AxisEnd(int k) const;

  void Emit(GraphicSink& sink) const override;

 private:
  std::vector<Group> groups_;
};

}  // namespace tarnbury
