// ZorAnalytics: the one door through which the game records analytics events. It keeps no state of its own:
// each operation shapes one event for the event-analytics service and for the app-events service, and each
// service receives it only while it may.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/analytics_sdk.h"

namespace tarnbury {

// The type of the value picks the overload, and with it the shape of the event. The
// event-analytics service gets the name, key and value as given, while the app-events service gets
// a name joined from the first two. A change to a name or key therefore changes what both services
// record.
class ZorAnalytics {
 public:
  // Every operation is static, so an instance would have no use; the choice of services is held
  // apart from this class and shared by all callers.
  ZorAnalytics() = delete;

  // The services' own names for their predefined events and parameters, so that callers need not know them.
  static constexpr std::string_view EventAddPaymentInfo = "add_payment_info";
  static constexpr std::string_view EventAddToCart = "add_to_cart";
  static constexpr std::string_view EventAddToWishlist = "add_to_wishlist";
  static constexpr std::string_view EventAppOpen = "app_open";
  static constexpr std::string_view EventBeginCheckout = "begin_checkout";
  static constexpr std::string_view EventCampaignDetails = "campaign_details";
  // Both Earn overloads send this name, so whole and fractional amounts meet under one event.
  static constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr std::string_view EventGenerateLead = "generate_lead";
  static constexpr std::string_view EventJoinGroup = "join_group";
  static constexpr std::string_view EventLevelEnd = "level_end";
  static constexpr std::string_view EventLevelStart = "level_start";
  static constexpr std::string_view EventLevelUp = "level_up";
  static constexpr std::string_view EventLogin = "login";
  // Both PostScore overloads use it; with a score alone, the app-events service sees it joined
  // with the parameter name.
  static constexpr std::string_view EventPostScore = "post_score";
  static constexpr std::string_view EventRemoveFromCart = "remove_from_cart";
  static constexpr std::string_view EventSearch = "search";
  static constexpr std::string_view EventSelectContent = "select_content";
  static constexpr std::string_view EventShare = "share";
  static constexpr std::string_view EventSignUp = "sign_up";
  // The counterpart of the earning event, sent by both Spend overloads.
  static constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr std::string_view EventTutorialBegin = "tutorial_begin";
  static constexpr std::string_view EventTutorialComplete = "tutorial_complete";
  static constexpr std::string_view EventUnlockAchievement = "unlock_achievement";
  static constexpr std::string_view EventViewItem = "view_item";
  static constexpr std::string_view EventViewItemList = "view_item_list";
  static constexpr std::string_view EventViewSearchResults = "view_search_results";
  // UnlockAchievement passes the id under this key; on the app-events side the key becomes part of
  // the event name.
  static constexpr std::string_view ParameterAchievementId = "achievement_id";
  static constexpr std::string_view ParameterAdNetworkClickID = "ad_network_click_id";
  static constexpr std::string_view ParameterAffiliation = "affiliation";
  static constexpr std::string_view ParameterCP1 = "cp1";
  static constexpr std::string_view ParameterCampaign = "campaign";
  static constexpr std::string_view ParameterCharacter = "character";
  static constexpr std::string_view ParameterContent = "content";
  // Share sends the type it is given under this key, and the item under ParameterItemId.
  static constexpr std::string_view ParameterContentType = "content_type";
  static constexpr std::string_view ParameterCoupon = "coupon";
  static constexpr std::string_view ParameterCreativeName = "creative_name";
  static constexpr std::string_view ParameterCreativeSlot = "creative_slot";
  static constexpr std::string_view ParameterCurrency = "currency";
  static constexpr std::string_view ParameterDestination = "destination";
  static constexpr std::string_view ParameterEndDate = "end_date";
  static constexpr std::string_view ParameterFlightNumber = "flight_number";
  static constexpr std::string_view ParameterGroupId = "group_id";
  static constexpr std::string_view ParameterIndex = "index";
  static constexpr std::string_view ParameterItemBrand = "item_brand";
  static constexpr std::string_view ParameterItemCategory = "item_category";
  static constexpr std::string_view ParameterItemId = "item_id";
  // Spend names the thing bought with this key, whereas Earn gives its reason under "Reason",
  // which has no constant here.
  static constexpr std::string_view ParameterItemName = "item_name";
  static constexpr std::string_view ParameterItemVariant = "item_variant";
  // PostScore with a level uses this. The integer form of SendAppEvent writes the same word as its
  // own literal, so changing one leaves the other as it was.
  static constexpr std::string_view ParameterLevel = "level";
  static constexpr std::string_view ParameterLevelName = "level_name";
  static constexpr std::string_view ParameterLocation = "location";
  static constexpr std::string_view ParameterMedium = "medium";
  static constexpr std::string_view ParameterNumberOfNights = "number_of_nights";
  static constexpr std::string_view ParameterNumberOfPassengers = "number_of_passengers";
  static constexpr std::string_view ParameterNumberOfRooms = "number_of_rooms";
  static constexpr std::string_view ParameterOrigin = "origin";
  static constexpr std::string_view ParameterPrice = "price";
  static constexpr std::string_view ParameterQuantity = "quantity";
  static constexpr std::string_view ParameterScore = "score";
  static constexpr std::string_view ParameterSearchTerm = "search_term";
  static constexpr std::string_view ParameterShipping = "shipping";
  static constexpr std::string_view ParameterSource = "source";
  static constexpr std::string_view ParameterStartDate = "start_date";
  static constexpr std::string_view ParameterSuccess = "success";
  static constexpr std::string_view ParameterTax = "tax";
  static constexpr std::string_view ParameterTerm = "term";
  static constexpr std::string_view ParameterTransactionId = "transaction_id";
  static constexpr std::string_view ParameterTravelClass = "travel_class";
  // Carries the amount in Earn and Spend, as an integer or a float depending on the overload, so a
  // reader of the event must accept both.
  static constexpr std::string_view ParameterValue = "value";
  static constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
  static constexpr std::string_view UserPropertySignUpMethod = "sign_up_method";

  // The services events go to; nullptr restores the desktop's own (which keep everything on the machine).
  static void UseServices(EventAnalyticsSdk* events, AppEventsSdk* appEvents);
  // Asks the service now in force; with the desktop's own it is true from the start. It says
  // nothing of the event-analytics service, whose gate is the game data's setting.
  static bool IsAppEventsInitialized();

  // Senders to one service each, each checking that service's gate.
  static void SendAnalyticsEvent(std::string_view name, const AnalyticsParameters& parameters);
  // The three single-parameter forms copy key and value into a list of one and pass it to the form
  // above, where the gate is.
  static void SendAnalyticsEvent(std::string_view name, std::string_view key, std::string_view value);
  // The value stays an integer, so 3 is logged as 3 and not as text.
  static void SendAnalyticsEvent(std::string_view name, std::string_view key, std::int32_t value);
  static void SendAnalyticsEvent(std::string_view name, std::string_view key, float value);
  // A value that is not empty becomes both key and value of the parameter, under the name joined
  // with the key. An empty one leaves the name as it is.
  static void SendAppEvent(std::string_view name, std::string_view key, std::string_view value);
  // The parameter is called "level" for any integer, so the joined event name alone tells what was
  // counted.
  static void SendAppEvent(std::string_view name, std::string_view key, std::int32_t value);
  static void SendAppEvent(std::string_view name, std::string_view key, float value);
  // The gate of the app-events service: the other forms end here, and while the service is not
  // ready the event is lost.
  static void SendAppEvent(std::string_view name, const AppEventParameters& parameters);

  // The game's operations: each sends to the event-analytics service first, then to the app-events one.
  static void LogEvent(std::string_view name);
  // A key without a value: the event-analytics service hears key = "trigger".
  static void LogEvent(std::string_view name, std::string_view key);
  // The two services see different names: "shop", "open", "gold" is shop with open=gold on one and
  // shop_open with gold=gold on the other.
  static void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  static void LogEvent(std::string_view name, std::string_view key, std::int32_t value);
  static void LogEvent(std::string_view name, std::string_view key, float value);
  // Without this overload a plain 1.5 would not compile, since a double converts equally well to
  // std::int32_t and to float.
  static void LogEvent(std::string_view name, std::string_view key, double value) {
    LogEvent(name, key, static_cast<float>(value));
  }
  // Screens go to the app-events service alone.
  static void LogScreen(std::string_view name);
  // A panel is recorded just as a screen is, so a panel and a screen of the same name cannot be
  // told apart in the events.
  static void LogPanel(std::string_view name) { LogScreen(name); }
  // The screen of the active scene.
  static void LogScene();
  // The button comes first although the event is named after the place. Both are text, so swapped
  // arguments compile and record a wrong event.
  static void ClickButton(std::string_view button, std::string_view where);
  // Where: the active scene.
  static void ClickButton(std::string_view button);
  static void PostScore(std::int32_t score);
  // Goes to the event-analytics service alone, so adding a level to a call also takes the score
  // away from the app-events service.
  static void PostScore(std::int32_t score, std::int32_t level);
  // Reaches both services, the id being the value on one and both key and value on the other.
  static void UnlockAchievement(std::string_view id);
  // Goes to the event-analytics service alone, as Earn and Spend do.
  static void Share(std::string_view type, std::string_view item);
  // The count is sent as given, with no check for zero or negative amounts.
  static void Earn(std::string_view currency, std::int32_t count, std::string_view reason);
  // A float argument lands here, by promotion to double. A 64-bit integer fits neither overload
  // better, so the call is ambiguous until the caller casts it.
  static void Earn(std::string_view currency, double count, std::string_view reason);
  static void Spend(std::string_view currency, std::int32_t count, std::string_view item);
  // The amount is narrowed to float before sending, which keeps about seven significant digits.
  static void Spend(std::string_view currency, double count, std::string_view item);

  // Kept for callers; they send nothing.
  static void LogCategoryEvent(std::string_view, std::string_view, std::string_view, std::int64_t) {}
  // The overloads differ only in how many names precede the number. The bodies are empty, but the
  // arguments are still evaluated at the call.
  static void ProgressionEventStart(std::string_view, std::int32_t) {}
  static void ProgressionEventStart(std::string_view, std::string_view, std::int32_t) {}
  static void ProgressionEventStart(std::string_view, std::string_view, std::string_view, std::int32_t) {}
  // Completion mirrors the start calls and touches neither service nor gate.
  static void ProgressionEventComplete(std::string_view, std::int32_t) {}
  static void ProgressionEventComplete(std::string_view, std::string_view, std::int32_t) {}
  static void ProgressionEventComplete(std::string_view, std::string_view, std::string_view, std::int32_t) {}
};

}  // namespace tarnbury
