/*
 * Draws the 3D scene with GL, one camera after another. For each camera the items are collected
 * into one shared frame, then drawn in a fixed order: opaque items, outlines, shadows, and last
 * the transparent items, where glass panels cut their openings through the stencil. Meshes come
 * from caches filled on first use, and round shapes get a detail level from their size in pixels,
 * which needs the camera's focal length set beforehand. The scratch vectors are refilled by each
 * use, so nothing may hold on to their contents. World particles follow after all cameras and are
 * only queued in the UI batch.
 */
#include "engine/backend/sdl/SceneDrawer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::sdl {

namespace {

// Width of the bright band around a cut-out, and of the dark line just outside it that makes the
// edge crisp against the glass, in panel units.
constexpr float kOpeningEdge = 0.07f;
constexpr float kOpeningOutline = 0.025f;
// A pane with a pose cut into it is tinted at least this much, so the hole reads at a glance.
constexpr float kSilhouetteGlassAlpha = 0.5f;
constexpr int kCircleSegments = 20;
// World particles go under every UI layer.
constexpr int kWorldParticleLayer = -(1 << 20);
constexpr glm::vec4 kShadowColor{0.16f, 0.08f, 0.22f, 1.0f};

MeshData toMeshData(const Mesh& source) {
    const Mesh* mesh = &source;
    Mesh withNormals;
    // The source is const, so missing normals are computed on a local copy. After this there is a
    // normal for every position, which the vertex loop relies on.
    if (source.normals.size() != source.positions.size()) {
        withNormals = source;
        withNormals.recalculateNormals();
        mesh = &withNormals;
    }
    MeshData data;
    data.vertices.reserve(mesh->positions.size());
    // Texture coordinates count only when there is one per position; otherwise all of them become
    // zero instead of being read past the end.
    const bool uvs = mesh->uvs.size() == mesh->positions.size();
    for (std::size_t i = 0; i < mesh->positions.size(); ++i)
        data.vertices.push_back({mesh->positions[i], mesh->normals[i], uvs ? mesh->uvs[i] : glm::vec2(0.0f)});
    data.indices = mesh->indices;
    return data;
}

MeshMaterial toMeshMaterial(const Material* material) {
    MeshMaterial out;
    if (!material) return out;
    out.color = material->color();
    // Alpha is forced to 1 here so that a stray alpha in an opaque material's colour has no
    // effect.
    if (material->transparency() == Transparency::Opaque) out.color.w = 1.0f;
    out.emission = glm::vec3(material->getColor(Material::kEmissionColor));
    // Glass always has a rim; an opaque surface (a character's skin) only when it names one.
    if (material->transparency() == Transparency::Glass || material->hasColor(Material::kRimColor)) {
        out.rim = material->hasColor(Material::kRimColor) ? material->getColor(Material::kRimColor)
                                                          : glm::vec4(1.0f);
        out.rimPower =
            material->hasFloat(Material::kRimPower) ? material->getFloat(Material::kRimPower) : 3.0f;
    }
    return out;
}

// The pixels (x, y, width, height) the points cover under `mvp`, a pixel wider all round; a zero
// width when one of them is behind the eye.
glm::ivec4 screenBox(const glm::mat4& mvp, std::span<const glm::vec3> points, glm::ivec2 viewport) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : points) {
        const glm::vec4 clip = mvp * glm::vec4(p, 1.0f);
        // Dividing by a w near zero or below would throw the point far off or mirror it, so a
        // single such point gives up the whole box and the caller falls back to the full view.
        if (clip.w <= 1e-4f) return glm::ivec4(0);
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(viewport);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    // The box is clamped to the viewport, so a shape partly off screen keeps only its visible part
    // and one wholly outside collapses to no area.
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo)) - 1, glm::ivec2(0), viewport);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi)) + 1, glm::ivec2(0), viewport);
    // The width is 1 and not 0 because scissor() reads a zero width as the whole view; the zero
    // height is what rejects every pixel.
    if (b.x <= a.x || b.y <= a.y) return glm::ivec4(0, 0, 1, 0);  // off screen: an empty rectangle
    return glm::ivec4(a, b - a);
}

// Scissors to `box` unless it has no width (then the whole view).
void scissor(const glm::ivec4& box) {
    // The test is left as it was in this case, so callers disable GL_SCISSOR_TEST themselves
    // afterwards, whether or not it was enabled here.
    if (box.z <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.z, box.w);
}

constexpr glm::vec3 kUnitBoxCorners[8] = {
    {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
    {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},
};

void addDisc(glm::vec2 centre, float radius, float z, std::vector<glm::vec3>& out) {
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kCircleSegments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kCircleSegments;
        out.emplace_back(centre, z);
        out.emplace_back(centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), z);
        out.emplace_back(centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), z);
    }
}

void addQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float z, std::vector<glm::vec3>& out) {
    for (glm::vec2 p : {a, b, c, a, c, d})
        out.emplace_back(p, z);
}

}  // namespace

std::unique_ptr<SceneDrawer> SceneDrawer::create(std::string& error) {
    std::unique_ptr<FlatPipeline> flat = FlatPipeline::create(error);
    if (!flat) return nullptr;
    return std::unique_ptr<SceneDrawer>(
        new SceneDrawer(std::move(flat), Texture::softDisc(64), Texture::coin(64)));
}

SceneDrawer::SceneDrawer(std::unique_ptr<FlatPipeline> flat, Texture particle, Texture coin)
    : flat_(std::move(flat)),
      particle_(std::move(particle)),
      coin_(std::move(coin)),
      box_(std::make_unique<GpuMesh>(toMeshData(Primitives::box()))) {
    // The same shapes as Primitives::shared() makes, with fewer segments and rings.
    const PrimitiveType types[3] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    // These are levels 1 and 2 of roundDetail. With integer division the sphere gets 12 by 8 and
    // then 8 by 5, the capsule 12 with 4 and then 8 with 2.
    const int segments[2] = {12, 8};
    for (int shape = 0; shape < 3; ++shape) {
        // Kept only to recognise the shared shapes by address in opaqueMesh, where an item using
        // one may be swapped for a coarser version.
        roundSources_[shape] = Primitives::shared(types[shape]).get();
        for (int level = 0; level < 2; ++level) {
            const int n = segments[level];
            const Mesh m = shape == 0   ? Primitives::sphere(0.5f, n, n * 2 / 3)
                           : shape == 1 ? Primitives::capsule(0.5f, 2.0f, n, n / 3)
                                        : Primitives::cylinder(0.5f, 2.0f, n);
            rounds_[shape][level] = std::make_unique<GpuMesh>(toMeshData(m));
        }
    }
}

int SceneDrawer::roundDetail(float pixels) {
    // A circle of n segments strays r * (1 - cos(pi / n)) inside its true outline: within half a
    // pixel at 8 segments up to a radius of 6.5 pixels, at 12 up to 14.7.
    if (pixels < 6.5f) return 2;
    if (pixels < 14.5f) return 1;
    return 0;
}

// Picks the mesh and fills in the matrix that fits it, as the two depend on each other: a box limb
// is a scaled unit box, while a capsule is built at its real size and only moved. The matrix is
// meaningless when the result is nullptr.
const GpuMesh* SceneDrawer::opaqueMesh(const DrawItem& item, glm::mat4& model) {
    switch (item.kind) {
        case DrawItem::Kind::Mesh: {
            if (!item.mesh || item.mesh->indices.empty()) return nullptr;
            model = item.world;
            for (int shape = 0; shape < 3; ++shape) {
                if (item.mesh.get() != roundSources_[shape]) continue;
                // Without a positive depth there is no size in pixels to judge by, so the full
                // mesh is used. This break leaves the shape loop, not the switch, and goes on to
                // the upload below.
                if (item.depth <= 0.0f) break;
                // The unit shapes have radius 0.5 across every axis they are round in.
                const float radius =
                    0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                     glm::length(glm::vec3(model[2]))});
                // A radius of 0.5 at depth 50 with a focal length of 900 pixels covers 9 pixels,
                // which gives level 1, stored at index 0 of rounds_.
                const int level = roundDetail(radius * focalPixels_ / item.depth);
                if (level > 0) return rounds_[shape][level - 1].get();
                break;
            }
            return &upload(item.mesh);
        }
        case DrawItem::Kind::Limb: {
            // A limb starts at its own origin and runs up its local y axis, so the centre of its
            // shape lies half the length along. drawItem places transparent limbs the same way,
            // and the two must stay in step.
            const glm::mat4 along = glm::translate(item.world, glm::vec3(0.0f, item.length * 0.5f, 0.0f));
            if (item.limbShape == LimbShape::Kind::Box) {
                model = glm::scale(along, glm::vec3(2.0f * item.radius, item.length, 2.0f * item.radius));
                return box_.get();
            }
            model = along;
            return &capsule(item.radius, item.length, limbDetail(item));
        }
        case DrawItem::Kind::GlassPanel:
        case DrawItem::Kind::ShadowDisc:
            return nullptr;
    }
    return nullptr;
}

// Gathers the drawable items, sorts them so that equal material, mesh and rim state lie side by
// side, cuts that list into runs, and draws each run as one instanced call, nearest run first.
void SceneDrawer::drawOpaque(const std::vector<DrawItem>& items, SdlRenderer& renderer) {
    copies_.clear();
    runs_.clear();
    models_.clear();
    for (const DrawItem& item : items) {
        glm::mat4 model;
        if (const GpuMesh* gpu = opaqueMesh(item, model))
            copies_.push_back({item.material.get(), gpu, item.rimLit, item.depth, model});
    }
    // The depth comes last in the comparison, so each group begins with its nearest copy.
    // std::less is used because a plain < on unrelated pointers promises no consistent order, and
    // std::sort needs one.
    std::sort(copies_.begin(), copies_.end(), [](const Copy& a, const Copy& b) {
        if (a.material != b.material) return std::less<>{}(a.material, b.material);
        if (a.gpu != b.gpu) return std::less<>{}(a.gpu, b.gpu);
        if (a.rimLit != b.rimLit) return b.rimLit;
        return a.depth < b.depth;
    });
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        // models_ runs parallel to copies_, so a run's begin and end index both, and its matrices
        // form one contiguous span.
        models_.push_back(copies_[i].model);
        const Copy& head = runs_.empty() ? copies_[i] : copies_[runs_.back().begin];
        // Copies of one pair at depths 2 and 9 and another pair's copy at 5 become the runs (0, 2)
        // with nearest 2 and (2, 3) with nearest 5.
        if (runs_.empty() || head.material != copies_[i].material || head.gpu != copies_[i].gpu ||
            head.rimLit != copies_[i].rimLit)
            runs_.push_back({i, i + 1, copies_[i].depth});
        else
            runs_.back().end = i + 1;
    }
    // Ties keep their order (runs begin in increasing order); std::stable_sort would take a heap buffer.
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.begin < b.begin;
    });
    LitMeshPipeline& meshes = renderer.meshes();
    for (const Run& run : runs_) {
        const Copy& first = copies_[run.begin];
        MeshMaterial material = toMeshMaterial(first.material);
        // The frame's character rim replaces the material's own. This is why the rim flag splits
        // runs: one call has a single material for all its copies.
        if (first.rimLit) {
            material.rim = frame_.characterRim;
            material.rimPower = frame_.characterRimPower;
        }
        meshes.drawInstances(*first.gpu,
                             std::span<const glm::mat4>(models_.data() + run.begin, run.end - run.begin),
                             material, renderer.counter());
    }
}

// The cache goes by the Mesh object and not its contents, so a mesh must not be changed in place
// once it has been drawn: the first upload would go on being used.
const GpuMesh& SceneDrawer::upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    // A new mesh may reuse a dead one's address; the weak pointer tells them apart.
    if (it != meshes_.end() && it->second.mesh.lock() == mesh) return *it->second.gpu;
    // Only entries whose Mesh is gone are dropped, so the map can stay above 512 when more are
    // alive. Pointers already gathered for the opaque pass stay good, since a rehash moves neither
    // the GpuMesh objects nor their owners' nodes.
    if (meshes_.size() > 512) std::erase_if(meshes_, [](const auto& e) { return e.second.mesh.expired(); });
    Cached& slot = meshes_[mesh.get()];
    slot.mesh = mesh;
    slot.gpu = std::make_unique<GpuMesh>(toMeshData(*mesh));
    return *slot.gpu;
}

int SceneDrawer::limbDetail(const DrawItem& item) const {
    return item.depth > 0.0f ? roundDetail(item.radius * focalPixels_ / item.depth) : 0;
}

const GpuMesh& SceneDrawer::capsule(float radius, float length, int detail) {
    // The level indexes the table below and is part of the key looked up at the end, so it has to
    // be one of the three levels made there.
    detail = std::clamp(detail, 0, 2);
    // Sizes are rounded to a thousandth of a unit: radii 0.1226 and 0.1234 both give 123 and share
    // the mesh of whichever came first. This keeps tiny differences from filling the cache.
    const std::tuple<int, int, int> key{static_cast<int>(std::lround(radius * 1000.0f)),
                                        static_cast<int>(std::lround(length * 1000.0f)), detail};
    auto it = capsules_.find(key);
    if (it != capsules_.end()) return *it->second;
    // Segments and cap rings by detail: a face's features are a few pixels across. Every detail of
    // a new size is made at once, so a limb coming nearer during play finds its finer mesh ready.
    constexpr int kSegments[3][2] = {{16, 6}, {12, 4}, {8, 3}};
    for (int level = 0; level < 3; ++level) {
        auto& gpu = capsules_[{std::get<0>(key), std::get<1>(key), level}];
        // The mesh height includes both caps: radius 0.1 and length 0.4 make a capsule 0.6 high,
        // whose round ends reach past the limb's ends by one radius.
        if (!gpu)
            gpu = std::make_unique<GpuMesh>(toMeshData(Primitives::capsule(
                radius, length + 2.0f * radius, kSegments[level][0], kSegments[level][1])));
    }
    return *capsules_[key];
}

void SceneDrawer::openingTriangles(const GlassPanel& panel, float grow, float z,
                                   std::vector<glm::vec3>& out) {
    out.clear();
    switch (panel.opening()) {
        case GlassPanel::Opening::None:
            return;
        case GlassPanel::Opening::Rect: {
            const GlassPanel::RectOpening& r = panel.rectOpening();
            // The opening grows on all four sides, its bottom included: a width of 1 with a grow
            // of 0.07 becomes 1.14.
            const float x0 = r.centerX - r.width * 0.5f - grow, x1 = r.centerX + r.width * 0.5f + grow;
            const float y0 = r.bottom - grow, y1 = r.bottom + r.height + grow;
            addQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, z, out);
            return;
        }
        case GlassPanel::Opening::Silhouette:
        case GlassPanel::Opening::RigSilhouette:
            for (const Capsule2D& c : panel.silhouette()) {
                const float r = c.radius + grow;
                // A negative grow can shrink a capsule to nothing; it then adds no triangles.
                if (r <= 0.0f) continue;
                const glm::vec2 ab = c.b - c.a;
                const float len = glm::length(ab);
                // A capsule whose ends coincide is a single disc, and skipping the rest avoids
                // dividing by a zero length.
                if (len > 1e-5f) {
                    // The normal scaled to the radius gives the quad's half width: ab of (0, 2)
                    // with r 0.1 yields (-0.1, 0). The quad and the discs overlap, which does no
                    // harm in the stencil, where each writes the same value.
                    const glm::vec2 n = glm::vec2(-ab.y, ab.x) / len * r;
                    addQuad(c.a - n, c.b - n, c.b + n, c.a + n, z, out);
                    addDisc(c.b, r, z, out);
                }
                addDisc(c.a, r, z, out);
            }
            return;
    }
}

void SceneDrawer::draw(Engine& engine, SdlRenderer& renderer) {
    // Limbs that keep changing size (a model growing on the shop's stand) fill the cache. It is
    // emptied only here, between frames: a pass holds pointers to the capsules it has looked up.
    if (capsules_.size() > 256) capsules_.clear();
    bool first = true;
    for (const Camera* camera : engine.renderModel().camerasInDrawOrder()) {
        // frame_ is refilled for each camera, so everything that reads it must finish before the
        // next round of the loop.
        engine.renderModel().collect(*camera, frame_);
        drawCamera(engine, renderer, first);
        first = false;
    }
    // With no camera drawn, nothing has cleared the view, and particles are left out too.
    if (!first) drawWorldParticles(engine, renderer);
}

void SceneDrawer::drawCamera(Engine& /*engine*/, SdlRenderer& renderer, bool first) {
    // glClear obeys the write masks, so the stencil mask here and the depth mask below must be
    // open first or the clears would leave old values behind.
    glStencilMask(0xFF);
    if (first) {
        const glm::vec4& c = frame_.clearColor;
        glClearColor(c.x, c.y, c.z, c.w);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glDepthMask(GL_TRUE);
        // A later camera keeps the colours already drawn and clears only depth and stencil, so its
        // scene goes on top of the earlier ones.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    DirectionalLight light;
    light.ambient = frame_.ambient;
    if (frame_.light.present) {
        light.direction = frame_.light.direction;
        light.color = frame_.light.color * frame_.light.intensity;
    } else {
        // A black light leaves only the ambient part.
        light.color = glm::vec3(0.0f);
    }
    LitMeshPipeline& meshes = renderer.meshes();
    meshes.begin(frame_.view, frame_.projection, light);
    meshes.setCameraPosition(frame_.cameraPosition);

    // The size in pixels of one unit at distance 1. A 60 degree vertical view on 1080 pixels gives
    // about 935, so a radius of 0.05 at depth 5 covers some 9 pixels. It must be set before any
    // item is drawn, since the detail levels use it.
    focalPixels_ = frame_.projection[1][1] * 0.5f * static_cast<float>(renderer.viewport().y);
    drawOpaque(frame_.opaque, renderer);
    if (!frame_.outlines.empty()) {
        // Inside out: only the grown limbs' far sides draw, and the depth test keeps them to a
        // band around what the limbs themselves cover.
        glCullFace(GL_FRONT);
        drawOpaque(frame_.outlines, renderer);
        glCullFace(GL_BACK);
    }

    if (!frame_.shadows.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The separate alpha factors keep an opaque target opaque: a shadow of alpha 0.4 over 1
        // gives 0.4 + 1 * 0.6 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Discs write no depth, so overlapping shadows blend and do not hide each other or the
        // transparent items that follow.
        glDepthMask(GL_FALSE);
        const glm::mat4 viewProjection = frame_.projection * frame_.view;
        for (const DrawItem& s : frame_.shadows)
            flat_->drawDisc(viewProjection * s.world, kShadowColor, s.opacity, s.softness,
                            renderer.counter());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }

    // The frame's order is kept as it is, because blending depends on it; sorting by material as
    // in the opaque pass would change the picture.
    for (const DrawItem& item : frame_.transparent)
        drawItem(item, renderer);
    meshes.end();
}

void SceneDrawer::drawItem(const DrawItem& item, SdlRenderer& renderer) {
    LitMeshPipeline& meshes = renderer.meshes();
    switch (item.kind) {
        case DrawItem::Kind::Mesh:
            if (item.mesh && !item.mesh->indices.empty())
                meshes.draw(upload(item.mesh), item.world, toMeshMaterial(item.material.get()),
                            renderer.counter());
            return;
        case DrawItem::Kind::Limb: {
            const glm::mat4 along = glm::translate(item.world, glm::vec3(0.0f, item.length * 0.5f, 0.0f));
            const MeshMaterial material = toMeshMaterial(item.material.get());
            if (item.limbShape == LimbShape::Kind::Box)
                meshes.draw(*box_,
                            glm::scale(along, glm::vec3(2.0f * item.radius, item.length, 2.0f * item.radius)),
                            material, renderer.counter());
            else
                meshes.draw(capsule(item.radius, item.length, limbDetail(item)), along, material,
                            renderer.counter());
            return;
        }
        case DrawItem::Kind::GlassPanel:
            if (item.panel) drawPanel(item, renderer);
            return;
        case DrawItem::Kind::ShadowDisc:
            return;  // drawn in their own pass
    }
}

void SceneDrawer::drawPanel(const DrawItem& item, SdlRenderer& renderer) {
    const GlassPanel& panel = *item.panel;
    LitMeshPipeline& meshes = renderer.meshes();
    // A zero thickness would flatten the box and leave its matrix without an inverse.
    const float thickness = std::max(panel.thickness(), 0.002f);
    // The item's origin is the middle of the panel's bottom edge, so the unit box moves up half
    // the height before it is scaled.
    const glm::mat4 model =
        glm::scale(glm::translate(item.world, glm::vec3(0.0f, panel.height() * 0.5f, 0.0f)),
                   glm::vec3(panel.width(), panel.height(), thickness));
    MeshMaterial glass = toMeshMaterial(item.material.get());
    if (glass.color.w >= 1.0f) glass.color.w = 0.35f;  // a panel is always see-through

    // A pane without an opening needs none of the stencil work below.
    if (panel.opening() == GlassPanel::Opening::None) {
        meshes.draw(*box_, model, glass, renderer.counter());
        return;
    }
    const bool pose = panel.opening() == GlassPanel::Opening::Silhouette ||
                      panel.opening() == GlassPanel::Opening::RigSilhouette;
    if (pose) glass.color.w = std::max(glass.color.w, kSilhouetteGlassAlpha);
    // The hole into the stencil: 2 inside it, 1 in the band around it, 3 in the thin line around
    // the band, 0 elsewhere.
    const glm::mat4 mvp = frame_.projection * frame_.view * item.world;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // Only where this panel can draw: a full clear would walk every pixel once per panel. What an
    // earlier panel left outside this rectangle is never read here.
    scissor(screenBox(frame_.projection * frame_.view * model, kUnitBoxCorners, renderer.viewport()));
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Only the stencil is written from here on. The depth test is off so that the whole opening is
    // marked even behind other objects; the glass draws below test depth again.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The widest shape goes first and each narrower one overwrites its middle. For an opening edge
    // at 0.5, the value is 2 up to 0.5, 1 up to 0.57 and 3 up to 0.595. In the reverse order the
    // last shape would cover the others.
    glStencilFunc(GL_ALWAYS, 3, 0xFF);
    openingTriangles(panel, kOpeningEdge + kOpeningOutline, thickness * 0.5f, shape_);
    flat_->draw(shape_, mvp, glm::vec4(1.0f), renderer.counter());
    // The band and the line lie inside the widened opening: their passes need not look at the rest.
    const glm::ivec4 band = screenBox(mvp, shape_, renderer.viewport());
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // This refills shape_, so the rectangle for the band has to be taken from the widest shape
    // before it.
    openingTriangles(panel, kOpeningEdge, thickness * 0.5f, shape_);
    flat_->draw(shape_, mvp, glm::vec4(1.0f), renderer.counter());
    glStencilFunc(GL_ALWAYS, 2, 0xFF);
    openingTriangles(panel, 0.0f, thickness * 0.5f, shape_);
    flat_->draw(shape_, mvp, glm::vec4(1.0f), renderer.counter());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    // The glass where the stencil is clear, then the dark line and the lit band.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // The three draws below accept 0, 3 and 1. Pixels holding 2 match none of them, and so the
    // hole stays open to what lies behind.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    meshes.draw(*box_, model, glass, renderer.counter());
    // A rim alpha of 0 means the glass has no rim colour, and the band is lit white instead.
    const glm::vec3 rim = glass.rim.w > 0.0f ? glm::vec3(glass.rim) : glm::vec3(1.0f);
    scissor(band);
    MeshMaterial line = glass;
    line.color = glm::vec4(glm::vec3(glass.color) * 0.3f, 0.95f);
    line.emission = glm::vec3(0.0f);
    // No emission and no rim, or the line would brighten at grazing angles and lose its contrast
    // with the band.
    line.rim = glm::vec4(0.0f);
    glStencilFunc(GL_EQUAL, 3, 0xFF);
    meshes.draw(*box_, model, line, renderer.counter());
    MeshMaterial edge = glass;
    // Mostly the rim colour with a little of the glass: a glass channel of 0.2 with a rim of 1
    // gives 0.88.
    edge.color = glm::vec4(glm::mix(glm::vec3(glass.color), rim, 0.85f), 1.0f);
    edge.emission = rim * (pose ? 0.8f : 0.55f);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    meshes.draw(*box_, model, edge, renderer.counter());
    // Both tests go off again so that the next transparent item is not cut by this panel's
    // rectangle or stencil.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
}

void SceneDrawer::drawWorldParticles(Engine& engine, SdlRenderer& renderer) {
    // Particles are projected through the main camera only, once per frame, however many cameras
    // were drawn.
    const Camera* camera = Camera::main(engine);
    if (!camera) return;
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    const glm::vec2 viewport = renderer.viewport();
    const float focal = camera->projectionMatrix()[1][1] * 0.5f * viewport.y;
    for (const Handle<ParticleEffect>& h : engine.require<UiSystem>().particleEffects()) {
        const ParticleEffect* effect = h.get();
        // Effects with a RectTransform are skipped here along with dead handles and effects that
        // have nothing to show.
        if (!effect || !effect->live() || effect->particles().empty() ||
            effect->object().getComponent<RectTransform>())
            continue;
        const bool local = effect->settings().space == ParticleEffect::Space::Local;
        // Local particles follow their effect's transform, while the others already hold world
        // positions.
        const glm::mat4 toWorld = local ? effect->transform().worldMatrix() : glm::mat4(1.0f);
        const bool coins = effect->settings().look == ParticleEffect::Look::Coin;
        for (const ParticleEffect::Particle& p : effect->particles()) {
            const glm::vec4 clip = viewProjection * toWorld * glm::vec4(p.position, 1.0f);
            // Points at or behind the near plane are dropped, which also keeps the division below
            // away from zero and negative w.
            if (clip.w <= camera->nearClip()) continue;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            Quad q;
            // From -1..1 to pixels with y up, as Quad expects: the centre of an 800 by 600 view
            // becomes (400, 300).
            q.position = (ndc * 0.5f + 0.5f) * viewport;
            // A size of 0.2 with a focal length of 900 pixels and a w of 6 gives 30 pixels.
            const float pixels = p.size * focal / clip.w;
            q.size = glm::vec2(pixels);
            // Only the width is scaled, so a coin seems to turn about its vertical axis while the
            // quad still faces the camera.
            if (coins) q.size.x *= ParticleEffect::coinFlip(p);
            q.texture = coins ? coin_.id() : particle_.id();
            q.layer = kWorldParticleLayer;
            q.color(p.color);
            // Queued and not drawn, so this has to run before the renderer builds its UI batch for
            // the frame.
            renderer.uiBatch().add(q);
        }
    }
}

}  // namespace engine::sdl
