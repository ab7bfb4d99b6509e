/*
 * Plays the visual side of a loss in two stages. Hit reports only set pending fields; the next
 * onFrame turns them into running effects and then advances whatever is running by the frame time.
 * Shards come from a fixed pool built at creation, while planks, panes, camera and character are
 * existing objects whose resting state is remembered or can be rebuilt. RestoreAll uses that
 * memory to undo everything, so whatever an effect changes in the scene needs a matching step
 * there.
 */
#include "Scripts/Map/LossEffects.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedRenderer.hpp"

namespace {

constexpr std::string_view kWoodTag = "Obs_Wood";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kSectionPrefix = "Section_";

// A thin triangular slab, one unit across: scaled per shard, it reads as a broken piece of pane.
std::shared_ptr<const engine::Mesh> ShardMesh() {
    // Built on the first call and shared by every shard after that.
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>("Shard");
        const glm::vec2 tri[3] = {{-0.5f, -0.4f}, {0.5f, -0.3f}, {-0.05f, 0.55f}};
        const float h = 0.5f;
        // Front, back and the three edges, each face with its own vertices so it shades flat.
        auto add = [&m](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            // The normal comes from the vertex order, so each face must be listed
            // counter-clockwise as seen from outside. That is why the back face below runs 0, 2, 1
            // where the front runs 0, 1, 2.
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            for (const glm::vec3& p : {a, b, c}) {
                m->positions.push_back(p);
                m->normals.push_back(n);
            }
            m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
        };
        const glm::vec3 f[3] = {{tri[0], h}, {tri[1], h}, {tri[2], h}};
        const glm::vec3 b[3] = {{tri[0], -h}, {tri[1], -h}, {tri[2], -h}};
        add(f[0], f[1], f[2]);
        add(b[0], b[2], b[1]);
        // Each edge of the triangle becomes a quad of two triangles. With front and back that
        // makes 8 triangles and 24 vertices.
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            add(f[i], b[i], b[j]);
            add(f[i], b[j], f[j]);
        }
        m->recalculateBounds();
        return m;
    }();
    return mesh;
}

}  // namespace

// Null when there is no map manager or its object carries no such component, so callers must
// check.
LossEffects* LossEffects::Find() {
    MapManager* maps = MapManager::instance.get();
    return maps ? maps->object().getComponent<LossEffects>() : nullptr;
}

void LossEffects::onCreate() {
    // One material serves the whole pool, so StartShatter can tint every shard by changing it
    // once.
    _shardMaterial = std::make_shared<engine::Material>(
        engine::Material::glass("GlassShard", glm::vec4(0.8f, 0.93f, 1.0f, 0.7f)));
    _shardMaterial->setColor(engine::Material::kEmissionColor, glm::vec4(0.25f, 0.32f, 0.4f, 1.0f));
    _shardMaterial->setColor(engine::Material::kRimColor, glm::vec4(1.0f));
    _shardMaterial->setFloat(engine::Material::kRimPower, 1.6f);
    engine::SceneObject& holder = object().createChild("Shards");
    holder.reserveChildren(kShardCount);
    // The pool is made up front and hidden; breaking a wall only repositions and shows these
    // objects.
    for (std::size_t i = 0; i < kShardCount; ++i) {
        engine::SceneObject& o = holder.createChild("Shard");
        auto& r = o.addComponent<engine::MeshRenderer>(ShardMesh(), _shardMaterial);
        r.setVisible(false);
        _shards[i].object = o;
        _shards[i].renderer = &r;
    }
    _broken.reserve(4);
    _knocked.reserve(8);
}

void LossEffects::onFirstFrame() {
    // A player or camera assigned beforehand is kept; the lookups only fill empty handles.
    if (!player) player = engine().findWithTag(kPlayerTag);
    // Every drawn part of the character, both models: found once, so a held flinch costs nothing.
    if (engine::SceneObject* body = player.get())
        for (engine::SkinnedRenderer* r : body->getComponentsInChildren<engine::SkinnedRenderer>(true))
            _skins.emplace_back(r);
    if (!cameraObject)
        if (MapManager* maps = MapManager::instance.get())
            if (engine::Camera* camera = maps->camera.get()) cameraObject = camera->object();
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onHitObstacleEvent.Subscribe(this, &LossEffects::OnHit);
    hub->onContinueEvent.Subscribe(this, &LossEffects::RestoreAll);
    hub->onResetEvent.Subscribe(this, &LossEffects::RestoreAll);
    hub->onEnterLevelEvent.Subscribe(this, &LossEffects::RestoreAll);
}

// Several hits in one frame merge into one shake and one flinch. The wood flag is only ever raised
// here, so a later hit on something else does not cancel the knock.
void LossEffects::OnHit(const std::string& tag) {
    _pendingHit = true;
    if (tag == kWoodTag) _pendingWood = true;
}

// There is one slot: if two walls report before the next update, the later one shatters.
void LossEffects::GlassHit(WallObstacle& wall, const glm::vec3& contact) {
    _pendingWall = wall.object();
    _pendingContact = contact;
}

void LossEffects::onFrame() {
    // New effects start before the stepping below, so they already advance by dt in their first
    // frame.
    const float dt = engine().clock().deltaTime();
    // Hits of this frame's physics steps, the loss already announced.
    if (engine::SceneObject* wall = _pendingWall.get()) StartShatter(*wall, _pendingContact);
    _pendingWall = nullptr;
    if (_pendingWood) StartKnock();
    _pendingWood = false;
    if (_pendingHit) {
        StartShake();
        StartFlinch();
    }
    _pendingHit = false;

    if (_shardsLive > 0) StepShards(dt);
    if (!_knocked.empty()) StepKnocks(dt);
    if (_shakeLeft > 0.0f) StepShake(dt);
    if (_flinching) StepFlinch(dt);
}

float LossEffects::Random01() {
    // xorshift32: cheap, and the same pieces fly in every run.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to 16777215/16777216 and
    // never reaches 1. The seed must not be zero, since xorshift would then stay at zero.
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

// Climbs from the part through its parents to the nearest object whose name starts with the
// section prefix.
engine::SceneObject& LossEffects::SectionOf(engine::SceneObject& part) {
    for (engine::SceneObject* o = &part; o; o = o->parent())
        if (o->name().starts_with(kSectionPrefix)) return *o;
    return part;
}

void LossEffects::Effect(const char* name, const engine::SceneObject* at) {
    if (at)
        engine().trace().record("effect", "name", name, "at", at->name());
    else
        engine().trace().record("effect", "name", name);
}

void LossEffects::StartShatter(engine::SceneObject& wall, const glm::vec3& contact) {
    engine::GlassPanel* panel = wall.getComponent<engine::GlassPanel>();
    // A pane already broken is disabled, so it cannot shatter again or enter _broken twice.
    if (!panel || !panel->enabled()) return;
    // The first three columns of the world matrix are the wall's axes; normalising them removes
    // its scale, which would otherwise speed up the shards.
    const glm::mat4 world = wall.transform().worldMatrix();
    const glm::vec3 right = glm::normalize(glm::vec3(world[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
    // The pane's normal towards the far side: she pushes the pieces away from her.
    glm::vec3 away = glm::normalize(glm::vec3(world[2]));
    if (player)
        if (glm::dot(away, wall.transform().position() - player->transform().position()) < 0.0f) away = -away;
    glm::vec2 hit = panel->toPanel(contact);
    // Panel coordinates are centred in x and start at the bottom in y: a pane 2 wide and 3 high
    // spans -1 to 1 and 0 to 3. A contact outside is pulled to the nearest edge.
    hit.x = std::clamp(hit.x, -0.5f * panel->width(), 0.5f * panel->width());
    hit.y = std::clamp(hit.y, 0.0f, panel->height());

    panel->setEnabled(false);
    _broken.emplace_back(panel);
    if (const auto& glass = panel->drawMaterial()) {
        glm::vec4 tint = glass->color();
        // Opacity is at least 0.55 so that pieces of faint glass still show, and the colour goes
        // 35% towards white: a channel of 0.2 becomes 0.48.
        tint.w = std::max(tint.w, 0.55f);
        _shardMaterial->setColor(glm::vec4(glm::mix(glm::vec3(tint), glm::vec3(1.0f), 0.35f), tint.w));
    }

    const float w = panel->width(), h = panel->height();
    // The whole pool is taken over, including shards still flying from an earlier wall.
    _shardsLive = 0;
    for (Shard& s : _shards) {
        // Most pieces near the point of contact, the rest over the whole pane.
        glm::vec2 at;
        if (Random01() < 0.6f) {
            const float a = Random01() * glm::two_pi<float>();
            // Places the piece 0.15 to 0.85 units from the contact; the clamp below brings back
            // those that fall outside the pane.
            const float r = 0.15f + 0.7f * Random01();
            at = hit + r * glm::vec2(std::cos(a), std::sin(a));
        } else {
            at = {(Random01() - 0.5f) * w, Random01() * h};
        }
        at.x = std::clamp(at.x, -0.5f * w, 0.5f * w);
        at.y = std::clamp(at.y, 0.05f, h);
        const glm::vec2 out = at - hit;
        // The lower limit avoids dividing by zero for a piece right at the contact point.
        const float reach = std::max(glm::length(out), 0.1f);
        const glm::vec2 radial = out / reach;
        // Pieces near the contact fly outwards faster: the push is about 3.4 at reach 0.1 and 1.0
        // at reach 1.8.
        const float push = 2.4f / (0.6f + reach);
        s.position = glm::vec3(world * glm::vec4(at, 0.0f, 1.0f));
        s.velocity = (radial.x * right + radial.y * up) * (0.6f + push * Random01()) +
                     away * (1.0f + 2.2f * Random01()) + up * (0.6f + 1.2f * Random01());
        s.rotation = glm::quat(glm::vec3(Random01(), Random01(), Random01()) * glm::two_pi<float>());
        s.spin = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * 22.0f;
        // Multiplying two random numbers favours small pieces. Sizes run from 0.12 to 0.44, with
        // 0.1 added from half a unit away, so the larger ones lie further out.
        const float size = 0.12f + 0.32f * Random01() * Random01() + (reach < 0.5f ? 0.0f : 0.1f);
        s.scale = glm::vec3(size * (0.7f + 0.6f * Random01()), size, 0.025f);
        s.age = 0.0f;
        s.live = true;
        if (s.renderer) s.renderer->setVisible(true);
        ++_shardsLive;
    }
    // StepShards is where shard transforms are written, so a step of zero time puts the pieces at
    // their starting places.
    StepShards(0.0f);
    Effect("glass_shatter", &SectionOf(wall));
}

void LossEffects::StepShards(float dt) {
    // Recounted from scratch on each step; when it reaches zero, onFrame stops calling this.
    _shardsLive = 0;
    for (Shard& s : _shards) {
        if (!s.live) continue;
        s.age += dt;
        engine::SceneObject* o = s.object.get();
        if (!o || s.age >= kShardLife) {
            s.live = false;
            if (s.renderer && o) s.renderer->setVisible(false);
            continue;
        }
        // Speed changes before position, so the new speed already counts in this step.
        s.velocity.y -= kGravity * dt;
        s.position += s.velocity * dt;
        if (s.position.y < 0.01f) {
            // On the runway: a little skid, no more tumbling.
            s.position.y = 0.01f;
            s.velocity = glm::vec3(s.velocity.x * 0.4f, 0.0f, s.velocity.z * 0.4f);
            s.spin *= 0.5f;
        }
        // The frame's small turn is applied in world space on top of the current rotation;
        // normalising stops rounding errors from building up.
        s.rotation = glm::normalize(glm::quat(s.spin * dt) * s.rotation);
        // The last tenth of its life it shrinks away rather than pop.
        const float fade = std::clamp((kShardLife - s.age) / (0.15f * kShardLife), 0.0f, 1.0f);
        // The fade factor stays at 1 until age 0.935 s and reaches 0 at 1.1 s.
        engine::Transform& t = o->transform();
        t.setPosition(s.position);
        t.setRotation(s.rotation);
        t.setLocalScale(s.scale * fade);
        ++_shardsLive;
    }
}

void LossEffects::StartKnock() {
    engine::SceneObject* body = player.get();
    MapManager* maps = MapManager::instance.get();
    engine::SceneObject* track = maps ? maps->_currentLevelObject.get() : nullptr;
    if (!body || !track) return;
    // The planks her bones overlap, as the physics step found them.
    const auto bones = body->getComponentsInChildren<engine::BoxCollider>();
    const auto planks = track->getComponentsInChildren<engine::BoxCollider>();
    engine::SceneObject* knocked = nullptr;
    for (engine::BoxCollider* plank : planks) {
        // A plank already knocked has its collider off, so a second hit cannot record its
        // displaced pose as the resting one.
        if (!plank->enabled() || !plank->object().compareTag(kWoodTag)) continue;
        const engine::OrientedBox box = plank->worldBox();
        const bool touched = std::any_of(bones.begin(), bones.end(), [&box](const engine::BoxCollider* bone) {
            return box.overlaps(bone->worldBox());
        });
        if (!touched) continue;
        engine::SceneObject& o = plank->object();
        Knock k;
        k.plank = o;
        // The pose is kept relative to the parent because the track moves; a stored world position
        // would no longer fit when the plank is put back.
        k.localPosition = o.transform().localPosition();
        k.localRotation = o.transform().localRotation();
        glm::vec3 away = glm::normalize(o.transform().position() - body->transform().position());
        away.y = 0.0f;
        // With the plank almost straight above or below her, nothing is left after flattening and
        // normalising would fail, so it flies along negative z.
        if (glm::length(away) < 1e-3f) away = glm::vec3(0.0f, 0.0f, -1.0f);
        away = glm::normalize(away);
        k.velocity = away * 2.6f + glm::vec3(0.0f, 2.2f, 0.0f);
        // Up crossed with the flight direction gives a level axis about which the plank's top tips
        // forward, the way it flies.
        k.axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), away));
        // Its collider rests while it flies, so it touches nothing on the way.
        plank->setEnabled(false);
        _knocked.push_back(k);
        knocked = &o;
    }
    // One record however many planks fly, naming the section of the last one.
    if (knocked) Effect("wood_knock", &SectionOf(*knocked));
}

void LossEffects::StepKnocks(float dt) {
    for (Knock& k : _knocked) {
        engine::SceneObject* o = k.plank.get();
        // A plank that has finished stays in the list, since RestoreAll still needs its resting
        // pose.
        if (!o || k.age >= kKnockTime) continue;
        k.age += dt;
        engine::Transform& t = o->transform();
        glm::vec3 p = t.position();
        k.velocity.y -= kGravity * dt;
        p += k.velocity * dt;
        // The lowest height for the plank's centre is half its thinner side: scales of 0.3 in y
        // and 0.1 in z give 0.05.
        const float floor = 0.5f * std::min(t.lossyScale().y, t.lossyScale().z);
        if (p.y < floor) {
            p.y = floor;
            k.velocity = glm::vec3(0.0f);
        }
        t.setPosition(p);
        // Tumbling over, slowing as it lands.
        const float turn = (k.velocity == glm::vec3(0.0f) ? 2.0f : 9.0f) * dt;
        t.setRotation(glm::normalize(glm::angleAxis(turn, k.axis) * t.rotation()));
    }
}

void LossEffects::StartShake() {
    engine::SceneObject* camera = cameraObject.get();
    if (!camera) return;
    // The resting position is read only when no shake is running; a second hit during one would
    // otherwise store a displaced camera as its base.
    if (_shakeLeft <= 0.0f) _cameraBase = camera->transform().localPosition();
    _shakeLeft = kShakeTime;
    Effect("camera_shake", nullptr);
}

void LossEffects::StepShake(float dt) {
    engine::SceneObject* camera = cameraObject.get();
    _shakeLeft = std::max(0.0f, _shakeLeft - dt);
    if (!camera) return;
    // The last step writes the base itself, so no offset is left behind.
    if (_shakeLeft <= 0.0f) {
        camera->transform().setLocalPosition(_cameraBase);
        return;
    }
    // The swing shrinks with the square of the time left: halfway through, k is 0.5 and the
    // amplitude 0.09 * 0.25 = 0.0225. The two sines run at different rates, so the camera does not
    // swing along one straight line.
    const float k = _shakeLeft / kShakeTime;
    const float phase = (kShakeTime - _shakeLeft) * 60.0f;
    const glm::vec3 offset(std::sin(phase * 1.9f), std::sin(phase * 2.7f + 1.3f), 0.0f);
    camera->transform().setLocalPosition(_cameraBase + offset * (kShakeAmplitude * k * k));
}

void LossEffects::StartFlinch() {
    if (!player) return;
    _flinchAge = 0.0f;
    _flinching = true;
    StepFlinch(0.0f);
    Effect("flinch", nullptr);
}

void LossEffects::StepFlinch(float dt) {
    _flinchAge += dt;
    float degrees;
    if (_flinchAge < kFlinchIn) {
        degrees = kFlinchPeakDegrees * (_flinchAge / kFlinchIn);
    } else {
        const float k = std::clamp((_flinchAge - kFlinchIn) / kFlinchSettle, 0.0f, 1.0f);
        const float smooth = k * k * (3.0f - 2.0f * k);
        degrees = glm::mix(kFlinchPeakDegrees, kFlinchHeldDegrees, smooth);
    }
    SetFlinch(degrees);
}

// Zero degrees gives the identity transform, which is how RestoreAll removes the lean.
void LossEffects::SetFlinch(float degrees) {
    engine::SceneObject* body = player.get();
    if (!body) return;
    glm::mat4 placed(1.0f);
    if (degrees != 0.0f) {
        // She recoils from what she met: leaning back towards the camera, pivoting at her feet.
        const glm::vec3 feet = body->transform().position();
        // The backward shift grows with the lean: 0.08 units at the peak, about 0.044 when held.
        const float share = degrees / kFlinchPeakDegrees;
        // Read from the last line up: her feet move to the origin, she is tilted there, then she
        // is put back with the shift added.
        placed = glm::translate(glm::mat4(1.0f), feet + glm::vec3(0.0f, 0.0f, 0.08f * share));
        placed = glm::rotate(placed, glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
        placed = glm::translate(placed, -feet);
    }
    for (const auto& skin : _skins)
        if (engine::SkinnedRenderer* r = skin.get()) r->setDrawTransform(placed);
}

void LossEffects::RestoreAll() {
    // Pending hits are dropped too, or the next update would start effects on a scene just
    // restored.
    _pendingWall = nullptr;
    _pendingWood = false;
    _pendingHit = false;
    for (const auto& panel : _broken)
        if (engine::GlassPanel* p = panel.get()) p->setEnabled(true);
    _broken.clear();
    for (const Knock& k : _knocked) {
        engine::SceneObject* o = k.plank.get();
        if (!o) continue;
        o->transform().setLocalPosition(k.localPosition);
        o->transform().setLocalRotation(k.localRotation);
        if (auto* collider = o->getComponent<engine::BoxCollider>()) collider->setEnabled(true);
    }
    _knocked.clear();
    for (Shard& s : _shards) {
        s.live = false;
        // The renderer is a raw pointer, so the object's handle is checked to tell whether it can
        // still be used.
        if (s.renderer && s.object) s.renderer->setVisible(false);
    }
    _shardsLive = 0;
    // The base is only meaningful during a shake; writing it at other times could move the camera
    // to an outdated position.
    if (_shakeLeft > 0.0f)
        if (engine::SceneObject* camera = cameraObject.get())
            camera->transform().setLocalPosition(_cameraBase);
    _shakeLeft = 0.0f;
    if (_flinching) SetFlinch(0.0f);
    _flinching = false;
}
