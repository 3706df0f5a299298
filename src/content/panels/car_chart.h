// The radar chart of a car's five ratings, with each axis named at its end, as the new-car panels show it.
#pragma once

#include <string>

namespace tarnbury {

class Object;
class UnlockCar5DTable;

// A square of `size` whose top edge is `y` below the parent's top, centred across it.
UnlockCar5DTable& CarChart(Object& parent, std::string name, float y, float size);

}  // namespace tarnbury
