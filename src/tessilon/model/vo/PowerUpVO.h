#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// One thing bought with tessilons: an in-match helper, an upgrade, a mission slot
/// or an online game slot. Screens show it and send `purchaseNotification` with the
/// item itself as body; the reward command of that name charges `costs` and applies
/// `purchaseBody`.
class PowerUpVO : public platform::mvc::Record {
 public:
  PowerUpVO() = default;
  PowerUpVO(std::string title, std::string description, std::optional<std::string> iconName,
            std::int32_t originalCosts, std::string purchaseNotification,
            platform::mvc::Body purchaseBody = {}, std::int32_t requiredMissions = 0)
      : title(std::move(title)),
        description(std::move(description)),
        iconName(std::move(iconName)),
        costs(originalCosts),
        originalCosts(originalCosts),
        requiredMissions(requiredMissions),
        purchaseNotification(std::move(purchaseNotification)),
        purchaseBody(std::move(purchaseBody)) {}

  std::string title;                        ///< localised
  std::string description;                  ///< localised
  std::optional<std::string> iconName{""};  ///< texture key; none for no icon
  std::int32_t costs = 0;                   ///< price asked now (the Pro rule applied)
  std::int32_t originalCosts = 0;           ///< list price
  std::int32_t requiredMissions = 0;        ///< completed missions needed first
  std::string purchaseNotification;         ///< applies the item
  platform::mvc::Body purchaseBody;         ///< the item's parameter, none for most helpers
};

using PowerUpPtr = std::shared_ptr<PowerUpVO>;

}  // namespace tessilon
