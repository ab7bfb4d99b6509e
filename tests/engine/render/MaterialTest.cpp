/*
 * Covers a material's named colours and the way renderers share or own materials. Renderers given
 * the same shared pointer see each other's changes; asking one for material() gives it a private
 * copy, which it draws with until a shared material is set again. A renderer with no material
 * draws a white default that such private copies leave untouched.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"

using engine::Engine;
using engine::Material;
using engine::MeshRenderer;

namespace {
const glm::vec4 kRed(1, 0, 0, 1);
const glm::vec4 kGreen(0, 1, 0, 1);
}  // namespace

TEST(Material, NamedColoursAndTheMainColour) {
    Material m("Outline", glm::vec4(0.5f));
    EXPECT_FALSE(m.hasColor(Material::kEmissionColor));
    EXPECT_EQ(m.getColor(Material::kEmissionColor), glm::vec4(0.0f)) << "unset colours read as clear black";
    // Compared after the colour changes below: the revision has to grow when colours are set,
    // which lets a holder of the old number notice them.
    const auto before = m.revision();

    // Setting the same name twice overwrites the entry, so colors() holds one colour, the green
    // one.
    m.setColor(Material::kEmissionColor, kRed);
    m.setColor(Material::kEmissionColor, kGreen);
    EXPECT_TRUE(m.hasColor("_EmissionColor"));
    EXPECT_EQ(m.getColor("_EmissionColor"), kGreen);
    EXPECT_EQ(m.colors().size(), 1u);

    m.setColor("_Color", kRed);
    EXPECT_EQ(m.color(), kRed) << "_Color is the main colour";
    EXPECT_TRUE(m.hasColor("_Color"));
    EXPECT_GT(m.revision(), before);

    const Material glass = Material::glass("Wall", glm::vec4(0.7f, 0.9f, 1.0f, 0.3f));
    EXPECT_EQ(glass.transparency(), engine::Transparency::Glass);
    EXPECT_TRUE(glass.blended());
    EXPECT_TRUE(glass.hasColor(Material::kRimColor));
    EXPECT_GT(glass.getFloat(Material::kRimPower), 0.0f);
}

TEST(MaterialInstance, ChangingOneRenderersMaterialLeavesTheOthersAlone) {
    Engine e;
    auto outline = std::make_shared<Material>("Outline", glm::vec4(1.0f));
    auto box = engine::Primitives::shared(engine::PrimitiveType::Box);
    MeshRenderer& wallA = e.createObject("WallA").addComponent<MeshRenderer>(box, outline);
    MeshRenderer& wallB = e.createObject("WallB").addComponent<MeshRenderer>(box, outline);
    MeshRenderer& wallC = e.createObject("WallC").addComponent<MeshRenderer>(box, outline);

    // Through the shared material every renderer changes.
    wallB.sharedMaterial()->setColor(Material::kEmissionColor, kGreen);
    EXPECT_EQ(wallC.drawMaterial()->getColor(Material::kEmissionColor), kGreen);

    const std::shared_ptr<Material> own = wallA.material();
    // Edits the copy alone: outline keeps its white main colour, and WallB keeps the green
    // emission set through the shared material.
    own->setColor(kRed);
    own->setColor(Material::kEmissionColor, kRed);
    EXPECT_EQ(wallA.material(), own) << "copied once, then reused";
    EXPECT_TRUE(wallA.hasMaterialInstance());
    EXPECT_EQ(wallA.drawMaterial()->getColor(Material::kEmissionColor), kRed);
    EXPECT_EQ(wallB.drawMaterial()->getColor(Material::kEmissionColor), kGreen);
    EXPECT_EQ(outline->color(), glm::vec4(1.0f));
    EXPECT_EQ(own->name(), "Outline (Instance)");
    EXPECT_FALSE(wallB.hasMaterialInstance());

    // A later shared change no longer reaches the copy; putting a shared material back drops it.
    outline->setColor(kGreen);
    EXPECT_EQ(wallA.drawMaterial()->color(), kRed);
    // Setting the very material the copy came from is enough to drop it; the red is lost and WallA
    // draws the green outline was given meanwhile.
    wallA.setSharedMaterial(outline);
    EXPECT_FALSE(wallA.hasMaterialInstance());
    EXPECT_EQ(wallA.drawMaterial()->color(), kGreen);
}

TEST(MaterialInstance, RendererWithoutMaterialDrawsDefaultWhiteAndCanStillGetItsOwn) {
    Engine e;
    MeshRenderer& r = e.createObject("Plain").addComponent<MeshRenderer>();
    EXPECT_EQ(r.drawMaterial()->color(), glm::vec4(1.0f));
    // Drawing falls back to the default, but sharedMaterial() still reports that none was set.
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // With no shared material to copy, material() still returns one belonging to this renderer, so
    // it can be dereferenced here.
    r.material()->setColor(kRed);
    EXPECT_EQ(r.drawMaterial()->color(), kRed);
    MeshRenderer& other = e.createObject("Other").addComponent<MeshRenderer>();
    EXPECT_EQ(other.drawMaterial()->color(), glm::vec4(1.0f))
        << "the default material itself is never changed";
}
