// content/panels/main_page.h: where the main page's counters are, for what flies rewards into them.
#pragma once

#include <string_view>

namespace tarnbury::mainpage {

inline constexpr std::string_view kCoinsValuePath = "Canvas/UIAdapter/SafeArea/MainPage/Top/Coins/Value";
inline constexpr std::string_view kIncomeValuePath = "Canvas/UIAdapter/SafeArea/MainPage/Top/Income/Value";
inline constexpr std::string_view kDiamondsValuePath =
    "Canvas/UIAdapter/SafeArea/MainPage/Top/Diamonds/Value";

}  // namespace tarnbury::mainpage
