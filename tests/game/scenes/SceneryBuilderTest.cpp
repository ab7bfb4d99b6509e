/*
 * Builds the four shipped themes and one made by hand, and compares the result with the data. The
 * themes go through MakeTemplate and instantiate, as whole object trees whose props, colliders and
 * materials are checked. The last test calls the static Build directly, because it needs the
 * returned colours.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "scenes/SceneryBuilder.hpp"

namespace {

TEST(SceneryBuilder, EveryThemeBuildsItsPropsOnBothSidesWithOneMaterialPerColour) {
    engine::Engine e;
    ContentLibrary library;
    for (const char* path :
         {"sceneries/Theme_01", "sceneries/Theme_02", "sceneries/Theme_03", "sceneries/Theme_04"}) {
        const auto data = library.Load<SceneryData>(path);
        ASSERT_TRUE(data) << path;
        engine::SceneObject& root = e.instantiate(SceneryBuilder(library).MakeTemplate(path));
        // Cuts off "sceneries/", which is 10 characters, so "sceneries/Theme_01" leaves
        // "Theme_01".
        EXPECT_EQ(root.name(), std::string(path).substr(10));

        std::size_t copies = 0;
        // A prop with a count of 6 stands for 6 objects, or 12 when it is mirrored.
        for (const auto& prop : data->props)
            copies += static_cast<std::size_t>(prop.count) * (prop.mirror ? 2 : 1);
        engine::SceneObject* props = root.findChild("Props");
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(props->childCount(), copies) << path;
        // A mirrored copy follows its original, on the other side.
        for (std::size_t i = 0; i + 1 < props->childCount(); ++i) {
            // Neighbours with different names are not an original and its mirrored copy.
            if (props->child(i).name() != props->child(i + 1).name()) continue;
            EXPECT_FLOAT_EQ(props->child(i).transform().localPosition().x,
                            -props->child(i + 1).transform().localPosition().x);
        }

        EXPECT_TRUE(root.getComponentsInChildren<engine::Collider>(true).empty()) << "scenery never collides";
        std::map<std::string, const engine::Material*> byName;
        for (auto* r : root.getComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Material* m = r->sharedMaterial().get();
            // emplace keeps the first material found under a name. A later renderer whose material
            // has the same name must point to that same object, not to an equal copy.
            auto [it, fresh] = byName.emplace(m->name(), m);
            EXPECT_EQ(it->second, m) << m->name();
        }
    }
}

TEST(SceneryBuilder, ReportsTheLookForTheCameraAndLight) {
    SceneryData data;
    data.name = "Test";
    data.sky = "#102030";
    data.ambient = "#ff0000";
    data.light = "#00ff00";
    // The ground and runway below refer to these palette entries by name.
    data.palette = {{"ground", "#000000", ""}, {"runway", "#ffffff", ""}};
    data.ground = "ground";
    data.runway = "runway";
    engine::Engine e;
    const BuiltScenery built = SceneryBuilder::Build(e.createObject("Scenery"), data);
    // The green channel of #102030 is 0x20, which is 32, so about 0.125 on the 0 to 1 scale.
    EXPECT_NEAR(built.sky.y, 0x20 / 255.0f, 1e-6f);
    EXPECT_EQ(built.ambient, glm::vec3(1, 0, 0));
    EXPECT_EQ(built.light, glm::vec3(0, 1, 0));
    EXPECT_NE(built.root->findChild("Ground"), nullptr);
    EXPECT_NE(built.root->findChild("Runway"), nullptr);
}

}  // namespace
