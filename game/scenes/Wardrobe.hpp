#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedRenderer.hpp"

class ContentLibrary;

// Dresses one character model in the look of the skin its body wears: whenever the body's
// material changes (the player's skin change, the shop's preview), the hair takes the look's
// colour and the look's outfit pieces replace the last ones (content/looks/<material name>;
// without a look, the model's own hair and no outfit). Checked after every frame's updates, so
// whoever sets the material needs to know nothing of looks; dressing allocates, checking does not.
class Wardrobe : public engine::Component {
  public:
    static constexpr std::string_view kLooksFolder = "looks/";

    ContentLibrary* library = nullptr;
    engine::Handle<engine::SkinnedRenderer> body;
    engine::Handle<engine::SkinnedRenderer> hair;
    // The hair's material when the skin has no look.
    std::shared_ptr<engine::Material> ownHair;

    void onAfterFrame() override;
    // Dresses for the body's material now, if it changed since the last time.
    void Dress();

    // The outfit pieces now worn (hidden ones left from an earlier look are not counted).
    std::vector<engine::SkinnedRenderer*> Outfit() const;

  private:
    const engine::Material* dressedFor_ = nullptr;
    std::vector<engine::Handle<engine::SkinnedRenderer>> pieces_;
    std::size_t worn_ = 0;
};
