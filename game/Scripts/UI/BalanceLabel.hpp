#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

struct UserSO;

// A label that shows the player's money ("N0"), kept up to date while it is on show: the shop's
// balance, which must read the new total as soon as a purchase is paid.
class BalanceLabel : public engine::Component {
  public:
    UserSO* userSO = nullptr;
    engine::Handle<engine::Text> text;

    void onEnabled() override;
    void onFrame() override;

  private:
    void Refresh();
    std::optional<std::int32_t> shown_;
};
