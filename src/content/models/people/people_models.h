// The yard's people: customers in eight looks, salesmen in suits, the area leader and the ninja look, as
// templates ready for the pools and the salesman generator, with their animation state machines.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace tarnbury {

struct AnimatorController;

inline constexpr int kCustomerLookCount = 8;
inline constexpr int kSalesmanLookCount = 3;

// "People/Customer0".."People/Customer7".
std::string CustomerTemplate(int look);
// "People/Salesman0".."People/Salesman2", and "People/Leader".
std::string SalesmanTemplate(int look);
inline constexpr const char* kLeaderTemplate = "People/Leader";

// Customers: the bools "Idle" and "Walk".
std::shared_ptr<const AnimatorController> CustomerAnimations();
// Salesmen: the int "State": -1 walk, 0 run, 1..3 talk, -2 and -3 idle.
std::shared_ptr<const AnimatorController> SalesmanAnimations();

}  // namespace tarnbury
