/*
 * Fills four ad display fields from a hand-built ad, so no ad network takes part. The table test
 * builds fresh fields for each row, calls OnUpdate and then Register on each, and compares the
 * texts, texture paths, horizontal scale and list of registrations with the row. The second test
 * covers the set-up side: OnValidate has to find the components around a field and size its
 * collider, and SetActive has to switch that collider. Both share the fixture's headless engine
 * and its log capture.
 */
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Advertiser_DisplayField.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Button_DisplayFied.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Icon_DisplayField.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/ImageOne_DisplayField.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/services/NativeAd.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using Image = engine::NativeAd::Image;

namespace {

// A native ad of given parts that notes which objects were registered as which asset.
class FakeNativeAd final : public engine::NativeAd {
  public:
    // An empty text, an unset icon or an empty image list stands for a part the ad lacks.
    std::string headlineText, ctaText;
    std::optional<Image> iconImage;
    std::vector<Image> imageList;
    // One entry per registered object, in call order, as the kind and the object's name. A single
    // vector comparison therefore catches a wrong object, a wrong order and a double registration.
    std::vector<std::string> registered;

    const std::string& headline() const override { return headlineText; }
    const std::string& body() const override { return empty_; }
    const std::string& callToAction() const override { return ctaText; }
    const std::string& advertiser() const override { return empty_; }
    const std::string& store() const override { return empty_; }
    const std::string& price() const override { return empty_; }
    std::optional<double> starRating() const override { return std::nullopt; }
    const std::optional<Image>& icon() const override { return iconImage; }
    const std::vector<Image>& images() const override { return imageList; }
    void registerAdvertiserText(engine::SceneObject& o) override {
        registered.push_back("advertiser " + o.name());
    }
    void registerCallToAction(engine::SceneObject& o) override { registered.push_back("cta " + o.name()); }
    void registerIcon(engine::SceneObject& o) override { registered.push_back("icon " + o.name()); }
    // Adds one entry per object, so a field handing over two objects would show as two "image"
    // entries. The pointers are dereferenced unchecked and must not be null.
    void registerImages(const std::vector<engine::SceneObject*>& objects) override {
        for (engine::SceneObject* o : objects)
            registered.push_back("image " + o->name());
    }
    // The handler is dropped, so no paid event ever comes from this ad.
    void setPaidHandler(PaidHandler) override {}

  private:
    // The getters return references, so the parts that no case sets need a member to refer to; a
    // temporary would dangle.
    std::string empty_;
};

class NativeAdDisplayFieldTest : public ::testing::Test {
  protected:
    // Builds an object with a 200 x 80 rect and puts the field on it. The rect goes on first, and
    // the collider size expected in the validation test is worked out from these numbers.
    template <typename Field>
    Field& Make(const std::string& name) {
        engine::SceneObject& o = eng.createObject(name);
        o.addComponent<engine::RectTransform>().setSizeDelta({200.0f, 80.0f});
        return o.addComponent<Field>();
    }

    // The order of these members matters: the engine is built on the folder's path and the backend
    // on the engine. Destruction runs in reverse, so the engine is gone before its folder and the
    // log capture are.
    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
};

}  // namespace

TEST_F(NativeAdDisplayFieldTest, EachFieldFillsFromTheAdAndSurvivesMissingParts) {
    struct Case {
        std::string name;
        std::string headline, cta;
        std::optional<Image> icon;
        std::vector<Image> images;
        // Upper limit for the picture's horizontal scale.
        float percentMax;
        std::string wantHeadline, wantCta, wantIcon, wantImage;
        // Picture width over height, held to percentMax: 200 x 100 gives 2, 1000 x 100 gives 10
        // and is cut to 4, 100 x 400 gives 0.25. Without a usable picture it is 1.
        float wantScale;
    };
    const Image icon{"icons/app.png", 128, 128};
    // The zero rows guard the division: 1200 / 0 would be infinite and 0 / 0 not a number, and
    // both must end as scale 1. Empty texts must come out as "Ad Network", not as blank labels.
    const std::vector<Case> cases = {
        {"full",
         "Play",
         "Get",
         icon,
         {{"img/a.png", 200, 100}},
         4.0f,
         "Play",
         "Get",
         "icons/app.png",
         "img/a.png",
         2.0f},
        {"wide picture capped",
         "Play",
         "Get",
         icon,
         {{"img/w.png", 1000, 100}},
         4.0f,
         "Play",
         "Get",
         "icons/app.png",
         "img/w.png",
         4.0f},
        {"lower cap",
         "Play",
         "Get",
         icon,
         {{"img/a.png", 200, 100}},
         1.5f,
         "Play",
         "Get",
         "icons/app.png",
         "img/a.png",
         1.5f},
        {"tall picture",
         "Play",
         "Get",
         icon,
         {{"img/t.png", 100, 400}},
         4.0f,
         "Play",
         "Get",
         "icons/app.png",
         "img/t.png",
         0.25f},
        {"only the first picture",
         "Play",
         "Get",
         icon,
         {{"img/a.png", 300, 100}, {"img/b.png", 100, 100}},
         4.0f,
         "Play",
         "Get",
         "icons/app.png",
         "img/a.png",
         3.0f},
        {"empty texts",
         "",
         "",
         icon,
         {{"img/a.png", 200, 100}},
         4.0f,
         "Ad Network",
         "Ad Network",
         "icons/app.png",
         "img/a.png",
         2.0f},
        {"no picture", "Play", "Get", icon, {}, 4.0f, "Play", "Get", "icons/app.png", "", 1.0f},
        {"zero height", "Play", "Get", icon, {{"", 1200, 0}}, 4.0f, "Play", "Get", "icons/app.png", "", 1.0f},
        {"zero size", "Play", "Get", icon, {{"", 0, 0}}, 4.0f, "Play", "Get", "icons/app.png", "", 1.0f},
        {"no icon",
         "Play",
         "Get",
         std::nullopt,
         {{"img/a.png", 200, 100}},
         4.0f,
         "Play",
         "Get",
         "",
         "img/a.png",
         2.0f},
    };
    for (const Case& c : cases) {
        // A new ad for each row, so its list of registrations starts empty.
        FakeNativeAd ad;
        ad.headlineText = c.headline;
        ad.ctaText = c.cta;
        ad.iconImage = c.icon;
        ad.imageList = c.images;

        auto& headline = Make<Advertiser_DisplayField>("Headline");
        headline.txtContent = &headline.object().addComponent<engine::Text>();
        auto& cta = Make<Button_DisplayFied>("CallToAction");
        // This label sits on a child, while the object expected to be registered is the button
        // itself.
        cta.txtContent = &cta.object().createChild("txtContent").addComponent<engine::Text>();
        auto& iconField = Make<Icon_DisplayField>("Icon");
        auto& iconImage = iconField.object().addComponent<engine::RawImage>();
        // A leftover path from an earlier ad. The "no icon" row expects an empty path, so a field
        // that merely skipped a missing icon would fail here.
        iconImage.setTexturePath("stale.png");
        iconField.imgContent = &iconImage;
        auto& picture = Make<ImageOne_DisplayField>("MainImage");
        auto& pictureImage = picture.object().addComponent<engine::RawImage>();
        picture.image = &pictureImage;
        picture.percentMax = c.percentMax;
        // The picture field registers the objects of this list, which is why its own object is put
        // in.
        picture.gameObjects = {engine::Handle<engine::SceneObject>(&picture.object())};

        // The order of this list is the order that the check of ad.registered expects.
        for (NativeAdDisplayField* field :
             std::vector<NativeAdDisplayField*>{&headline, &cta, &iconField, &picture}) {
            field->OnUpdate(ad);
            field->Register(ad);
        }
        EXPECT_EQ(headline.txtContent->text(), c.wantHeadline) << c.name;
        EXPECT_EQ(cta.txtContent->text(), c.wantCta) << c.name;
        EXPECT_EQ(iconImage.texturePath(), c.wantIcon) << c.name;
        EXPECT_EQ(pictureImage.texturePath(), c.wantImage) << c.name;
        const glm::vec3 scale = picture.transform().localScale();
        // Tested apart from the exact value, so that a division by zero is reported as such.
        EXPECT_TRUE(std::isfinite(scale.x)) << c.name;
        EXPECT_LE(scale.x, c.percentMax) << c.name;
        EXPECT_FLOAT_EQ(scale.x, c.wantScale) << c.name;
        // Only the width is stretched to the picture's shape; the height keeps its scale.
        EXPECT_EQ(scale.y, 1.0f) << c.name;
        // The same four entries are wanted in every row: a field registers its object even when
        // the ad lacks that part.
        EXPECT_EQ(ad.registered, (std::vector<std::string>{"advertiser Headline", "cta CallToAction",
                                                           "icon Icon", "image MainImage"}))
            << c.name;
        // The next row makes objects with the same names, so these are destroyed and a frame is
        // run first.
        for (auto* o : {&headline.object(), &cta.object(), &iconField.object(), &picture.object()})
            eng.destroy(*o);
        backend.runFrame();
    }
    // The capture spans all rows, so one icon filled and registered in any of them is enough.
    EXPECT_TRUE(log.contains("Native ads OnUpdate icon success"));
    EXPECT_TRUE(log.contains("Native ads register icon success"));
}

TEST_F(NativeAdDisplayFieldTest, ValidationFindsTheColliderAndLabelAndFitsTheColliderToTheRect) {
    auto& headline = Make<Advertiser_DisplayField>("Headline");
    auto& label = headline.object().createChild("Label").addComponent<engine::Text>();
    auto& collider = headline.object().addComponent<engine::BoxCollider>();
    // Stretches the object so that the collider has to follow the scale as well as the rect: 200 *
    // 2 = 400 wide, 80 * 1 = 80 high, with a depth of 1.
    headline.object().transform().setLocalScale({2.0f, 1.0f, 1.0f});
    headline.OnValidate();
    // The label was found on a child, whereas the collider is on the field's own object.
    EXPECT_EQ(headline.txtContent.get(), &label);
    ASSERT_EQ(headline.boxCollider.get(), &collider);
    EXPECT_EQ(collider.size(), glm::vec3(400.0f, 80.0f, 1.0f));
    EXPECT_EQ(collider.centre(), glm::vec3(0.0f));

    // Checked in both directions, since a collider starts out in one of the two states and a
    // single check could pass without any switch.
    headline.SetActive(false);
    EXPECT_FALSE(collider.enabled());
    headline.SetActive(true);
    EXPECT_TRUE(collider.enabled());

    auto& icon = Make<Icon_DisplayField>("Icon");
    auto& raw = icon.object().addComponent<engine::RawImage>();
    icon.OnValidate();
    EXPECT_EQ(icon.imgContent.get(), &raw);
    icon.SetActive(false);  // no collider: nothing to switch
}
