/*
 * Turns the enlisted components into one camera's draw list. collect() filters each component by
 * layer, tests a bounding sphere against the frustum, files what remains into the frame's lists
 * with its view depth, and sorts the opaque and transparent lists at the end. measure() repeats
 * this for each camera and sums the counts. The const methods still write shared scratch buffers
 * and the cached outline material, so calls must not overlap.
 */
#include "engine/render/RenderModel.hpp"

#include <array>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedRenderer.hpp"

namespace engine {

namespace {

// Insertion sort: stable and in place. std::stable_sort takes a temporary buffer from the heap on
// every call; these lists are short and mostly in order already from the frame before.
template <typename T, typename Less>
void sortStableInPlace(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        // An item already in place costs one comparison and no move, so a sorted list is passed
        // over once.
        if (!less(items[i], items[i - 1])) continue;
        T moving = std::move(items[i]);
        std::size_t j = i;
        // Stops at an equal item, which keeps ties in their earlier order.
        for (; j > 0 && less(moving, items[j - 1]); --j)
            items[j] = std::move(items[j - 1]);
        items[j] = std::move(moving);
    }
}

// The six clip planes of a view-projection matrix, pointing inwards.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's w
        // row plus or minus another row. glm stores columns, hence the transpose to reach the
        // rows.
        planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // With unit normals, dot plus w is a distance in world units that sees() can compare with
        // a radius.
        for (glm::vec4& p : planes_)
            p /= glm::length(glm::vec3(p));
    }
    bool sees(const glm::vec3& centre, float radius) const {
        // Rejects a sphere only when it lies wholly behind one plane: at radius 0.5, a distance of
        // -0.4 passes and -0.6 fails. A sphere just outside a corner may still pass.
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

  private:
    std::array<glm::vec4, 6> planes_;
};

// The longest axis column, so a bounding radius stays large enough under uneven scale: scales of
// 1, 3 and 2 give 3.
float maxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Layers outside 0 to 31 match no mask; the range check also has to come before the shift, which
// is undefined for them.
bool onLayer(const Component& c, std::uint32_t mask) {
    const int layer = c.object().layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

RenderModel::RenderModel(World& world) : world_(world) {}

Camera* RenderModel::mainCamera() {
    // The cached camera is kept while it is live and tagged, even if another tagged camera now
    // comes earlier in the scene.
    Camera* cached = mainCamera_.get();
    if (cached && cached->live() && cached->object().compareTag(Camera::kMainCameraTag)) return cached;
    mainCamera_.reset();
    std::size_t tagged = 0;
    for (Camera* c : listed<Camera>()) {
        if (!c->object().compareTag(Camera::kMainCameraTag)) continue;
        if (++tagged == 1) mainCamera_ = Handle<Camera>(c);
    }
    // Several candidates: the first in scene order wins, as a search by tag would find it.
    if (tagged > 1) {
        // The list is in enabling order, so scene order needs this slower search. A tagged object
        // may have no live camera and is then passed over.
        for (SceneObject* o : world_.findAllWithTag(Camera::kMainCameraTag)) {
            Camera* c = o->getComponent<Camera>();
            if (c && c->live()) {
                mainCamera_ = Handle<Camera>(c);
                break;
            }
        }
    }
    return mainCamera_.get();
}

const std::vector<Camera*>& RenderModel::camerasInDrawOrder() const {
    // Sorting a copy leaves the enlisted list in enabling order, which the stable sort then keeps
    // among equal depths.
    cameraOrder_ = listed<Camera>();
    sortStableInPlace(cameraOrder_, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameraOrder_;
}

Light* RenderModel::mainLight() const {
    const auto& lights = listed<Light>();
    return lights.empty() ? nullptr : lights.front();
}

void RenderModel::collect(const Camera& camera, RenderFrame& out) const {
    out.clear();
    out.camera = &camera;
    out.view = camera.viewMatrix();
    out.projection = camera.projectionMatrix();
    out.cameraPosition = camera.transform().position();
    out.clearColor = camera.clearColor();
    out.ambient = settings_.ambientColor;
    out.characterRim = settings_.outlineRim;
    out.characterRimPower = settings_.outlineRimPower;
    // With no light, the frame keeps the state clear() gave it, with present false.
    if (const Light* light = mainLight()) {
        out.light = {true, light->direction(), light->color(), light->intensity()};
    }
    out.stats.cameras = 1;

    const Frustum frustum(out.projection * out.view);
    const std::uint32_t mask = camera.cullingMask();
    // The view looks down negative z, so a point at view z -5 has depth 5. This is distance along
    // the viewing axis, not straight to the eye.
    auto depthOf = [&](const glm::vec3& p) { return -(out.view * glm::vec4(p, 1.0f)).z; };
    // Counts failed tests, not objects: a mesh whose shadow and body both miss adds two.
    auto visible = [&](const glm::vec3& centre, float radius) {
        if (frustum.sees(centre, radius)) return true;
        ++out.stats.culled;
        return false;
    };
    auto addShadow = [&](const Component& source, const glm::vec3& at, float radius, float opacity,
                         float softness) {
        if (radius <= 0.0f || opacity <= 0.0f) return;
        const glm::vec3 centre(at.x, settings_.groundHeight + settings_.shadowLift, at.z);
        if (!visible(centre, radius)) return;
        DrawItem d;
        d.kind = DrawItem::Kind::ShadowDisc;
        d.world = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(radius, 1.0f, radius));
        d.radius = radius;
        d.opacity = opacity;
        d.softness = softness;
        d.source = &source;
        d.depth = depthOf(centre);
        out.shadows.push_back(std::move(d));
        ++out.stats.shadowItems;
    };

    for (const MeshRenderer* r : listed<MeshRenderer>()) {
        if (!r->visible() || !r->mesh() || !onLayer(*r, mask)) continue;
        const glm::mat4& world = r->transform().worldMatrix();
        const Bounds& b = r->mesh()->bounds;
        const glm::vec3 centre(world * glm::vec4(b.center(), 1.0f));
        // Done before the mesh's own test, because a shadow on the ground can be in view while its
        // caster is not.
        if (r->castsBlobShadow()) {
            const Bounds wb = b.transformed(world);
            addShadow(*r, wb.center(), std::max(wb.extents().x, wb.extents().z), settings_.meshShadowOpacity,
                      settings_.meshShadowSoftness);
        }
        if (!visible(centre, glm::length(b.extents()) * maxScale(world))) continue;
        DrawItem d;
        d.kind = DrawItem::Kind::Mesh;
        d.world = world;
        d.mesh = r->mesh();
        d.material = r->drawMaterial();
        d.source = r;
        d.depth = depthOf(centre);
        (d.material->blended() ? out.transparent : out.opaque).push_back(std::move(d));
        ++out.stats.meshItems;
    }

    std::vector<LimbPose>& poses = poses_;
    const float outlineWidth = settings_.outlineWidth;
    // A changed colour makes a new material instead of recolouring the old one, so draw items
    // still holding the old one keep their look.
    if (outlineWidth > 0.0f &&
        (!outline_ || glm::vec3(outline_->getColor(Material::kEmissionColor)) != settings_.outlineColor)) {
        // Black under the light, so the band is its emission colour alone.
        outline_ = std::make_shared<Material>("Outline", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        outline_->setColor(Material::kEmissionColor, glm::vec4(settings_.outlineColor, 1.0f));
    }
    for (SkinnedRenderer* r : listed<SkinnedRenderer>()) {
        if (!r->visible() || !onLayer(*r, mask)) continue;
        poses.clear();
        r->posedLimbs(poses);
        // Has to follow posedLimbs(), which binds the bone this test reads. Renderers skipped here
        // are not counted as culled.
        if (r->facesAway(out.cameraPosition)) continue;
        std::shared_ptr<const Material> material = r->drawMaterial();
        const bool outlined = outlineWidth > 0.0f && r->outlined() && !material->blended();
        // Independent of outlineWidth, so the rim can show without a band.
        const bool rimLit = r->outlined() && !material->blended() && settings_.outlineRim.w > 0.0f;
        const glm::mat4& placed = r->drawTransform();
        const bool moved = placed != glm::mat4(1.0f);
        for (LimbPose& p : poses) {
            // Frame and end points move together: the frame is drawn, while the end points give
            // the centre for culling and depth.
            if (moved) {
                p.frame = placed * p.frame;
                p.start = glm::vec3(placed * glm::vec4(p.start, 1.0f));
                p.end = glm::vec3(placed * glm::vec4(p.end, 1.0f));
            }
            const glm::vec3 centre = (p.start + p.end) * 0.5f;
            if (!visible(centre, p.length() * 0.5f + p.radius)) continue;
            DrawItem d;
            d.kind = DrawItem::Kind::Limb;
            d.world = p.frame;
            d.material = material;
            d.limbShape = p.kind;
            d.length = p.length();
            d.radius = p.radius;
            d.source = r;
            d.depth = depthOf(centre);
            d.rimLit = rimLit;
            if (outlined) {
                // Copied before d is moved away below. The outline copy adds nothing to limbItems.
                DrawItem o = d;
                o.material = outline_;
                o.rimLit = false;
                o.radius += outlineWidth;
                if (o.limbShape == LimbShape::Kind::Box) {
                    // A box grows at its ends too; a capsule's round ends grow with its radius.
                    o.world = glm::translate(o.world, glm::vec3(0.0f, -outlineWidth, 0.0f));
                    // With the shift above, a box of length 1 and an outline of 0.02 spans -0.02
                    // to 1.02 along its y axis.
                    o.length += 2.0f * outlineWidth;
                }
                out.outlines.push_back(std::move(o));
            }
            (material->blended() ? out.transparent : out.opaque).push_back(std::move(d));
            ++out.stats.limbItems;
        }
    }

    for (const GlassPanel* p : listed<GlassPanel>()) {
        if (!onLayer(*p, mask)) continue;
        const glm::mat4& world = p->transform().worldMatrix();
        // A panel's origin is the middle of its bottom edge, so its centre is half its height up.
        // The radius is half the diagonal: 3 by 4 gives 2.5 before scaling.
        const glm::vec3 centre(world * glm::vec4(0.0f, p->height() * 0.5f, 0.0f, 1.0f));
        if (!visible(centre, glm::length(glm::vec2(p->width(), p->height())) * 0.5f * maxScale(world)))
            continue;
        DrawItem d;
        d.kind = DrawItem::Kind::GlassPanel;
        d.world = world;
        d.material = p->drawMaterial();
        d.panel = p;
        d.source = p;
        d.depth = depthOf(centre);
        out.transparent.push_back(std::move(d));
        ++out.stats.panelItems;
    }

    for (const BlobShadow* s : listed<BlobShadow>()) {
        if (!onLayer(*s, mask)) continue;
        const glm::vec3 at = s->transform().position();
        addShadow(*s, at, s->radius(), s->opacityAt(at.y - settings_.groundHeight), s->softness());
    }

    // Opaque: fewer state changes, then less overdraw. Blended: painter's order.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Orders materials by address, through std::less because a plain < on unrelated pointers
        // has no guaranteed order.
        if (a.material != b.material) return std::less<>{}(a.material.get(), b.material.get());
        return a.depth < b.depth;
    });
    // At equal depth, items keep collecting order: meshes, limbs, then panels.
    sortStableInPlace(out.transparent,
                      [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

FrameStats RenderModel::measure(RenderFrame& scratch) {
    FrameStats total;
    for (const Camera* c : camerasInDrawOrder()) {
        collect(*c, scratch);
        total += scratch.stats;
    }
    // Raised after the loop, so screen items count once however many cameras there are.
    countingScreenItems.raise(total);
    return total;
}

}  // namespace engine
