/*
 * Swaps a character's hair colour and outfit when the body's shared material is not the one last
 * dressed for. The material's name picks the look, and the look's parts are laid over a list of
 * child renderers that grows as needed and is kept between looks. The count set while dressing
 * then bounds what the outfit query returns.
 */
#include "scenes/Wardrobe.hpp"

#include <string>

#include "content/ColorText.hpp"
#include "content/ContentLibrary.hpp"
#include "content/LookData.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

// A colour that does not parse draws magenta, as a material's would.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, const std::string& color) {
    return std::make_shared<engine::Material>(name, ParseColor(color).value_or(glm::vec4(1, 0, 1, 1)));
}

}  // namespace

void Wardrobe::onAfterFrame() {
    Dress();
}

void Wardrobe::Dress() {
    engine::SkinnedRenderer* skin = body.get();
    if (!skin || !library) return;
    const engine::Material* material = skin->sharedMaterial().get();
    if (!material || material == dressedFor_) return;
    // Set before the load, so a skin without a look is not searched for again on the next frame.
    dressedFor_ = material;

    const auto look = library->Load<LookData>(std::string(kLooksFolder) + material->name());
    if (engine::SkinnedRenderer* h = hair.get())
        h->setSharedMaterial(look ? FlatMaterial("Hair " + look->name, look->hair) : ownHair);
    worn_ = look ? look->parts.size() : 0;
    // Covers the longer of list and look: with 3 pieces kept and 1 part, pieces 1 and 2 are
    // hidden; with 1 kept and 3 parts, two are created.
    for (std::size_t i = 0; i < pieces_.size() || i < worn_; ++i) {
        if (i == pieces_.size()) {
            engine::SceneObject& holder = object().createChild("Outfit");
            holder.setLayer(skin->object().layer());
            auto& piece = holder.addComponent<engine::SkinnedRenderer>();
            piece.setRigRoot(object());
            piece.setShownWith(body);
            piece.setOutlined(true);
            pieces_.emplace_back(&piece);
        }
        engine::SkinnedRenderer* piece = pieces_[i].get();
        // An empty handle keeps its slot, so later parts still match their index.
        if (!piece) continue;
        piece->setVisible(i < worn_);
        if (i >= worn_) continue;
        const LookData::Part& part = look->parts[i];
        piece->object().setName(part.name.empty() ? "Outfit" : part.name);
        std::vector<engine::LimbShape> shapes;
        shapes.reserve(part.limbs.size());
        for (const CharacterData::Limb& limb : part.limbs)
            shapes.push_back(limb.ToShape());
        piece->setLimbs(std::move(shapes));
        piece->setSharedMaterial(FlatMaterial(look->name + " " + part.name, part.color));
    }
}

std::vector<engine::SkinnedRenderer*> Wardrobe::Outfit() const {
    std::vector<engine::SkinnedRenderer*> out;
    for (std::size_t i = 0; i < worn_ && i < pieces_.size(); ++i)
        if (engine::SkinnedRenderer* piece = pieces_[i].get()) out.push_back(piece);
    return out;
}
