#pragma once

#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/LimbShape.hpp"

namespace engine {
class Engine;
class SceneObject;
class Component;
class Camera;
class GlassPanel;
class SkinnedRenderer;
class Text;
class Button;
class Image;
class ParticleEffect;
class AudioSource;
class Material;
}  // namespace engine

namespace glasswalk {

// A small scene that shows off what the desktop backend draws, until the game's own scenes do:
// a runway with wooden boxes and spinning coins sliding towards a posed figure, a glass wall cut
// to the figure's silhouette and one with a doorway, a light, the main camera behind and above the
// figure, and a UI (panel, title, label, a button that clicks and changes the label, a radial fill
// on a loop, sparkles) plus a frame-rate overlay. Works headless too, so tests can inspect it.
class Showcase {
  public:
    struct Parts {
        engine::Handle<engine::Camera> camera;
        engine::Handle<engine::SceneObject> figure;  // the rig root
        engine::Handle<engine::SkinnedRenderer> body;
        engine::Handle<engine::GlassPanel> poseWall;  // silhouette cut-out
        engine::Handle<engine::GlassPanel> walkWall;  // doorway
        engine::Handle<engine::SceneObject> track;    // what slides towards the figure
        engine::Handle<engine::Component> mover;      // slides the track; disable to freeze it
        engine::Handle<engine::ParticleEffect> burst;
        engine::Handle<engine::Text> label;
        engine::Handle<engine::Button> button;
        engine::Handle<engine::AudioSource> click;
        engine::Handle<engine::Image> radialFill;
        engine::TweenHandle fillTween;
    };

    // Adds the showcase to the active scene.
    static Parts build(engine::Engine& engine);

    // Track layout: things slide towards +z and wrap round once past the camera side.
    static constexpr float kSlideSpeed = 2.5f;  // metres per second
    static constexpr float kWrapZ = 1.2f;
    static constexpr float kLoopLength = 20.0f;

  private:
    explicit Showcase(engine::Engine& engine) : e_(engine) {}

    // The pieces, in the order build adds them (the order objects are made is their frame order).
    void Stage();   // camera, sun, ground, runway and its kerbs
    void Figure();  // the posed rig, its body and shadow
    void Walls();   // the track and its two glass walls in gold frames
    engine::GlassPanel& GlassWall(const char* name, float z, const std::shared_ptr<engine::Material>& glass);
    void Frame(engine::SceneObject& wall);
    void Obstacles();  // wooden boxes and coins on the track
    void Burst();      // the coin burst, its chime, and what slides the track
    void Panel(engine::SceneObject& canvas);
    void PoseButton(engine::SceneObject& canvas);
    void Timer(engine::SceneObject& canvas);

    engine::Engine& e_;
    Parts parts_;
    std::shared_ptr<engine::Material> gold_;  // the kerbs' and the frames'
    std::vector<engine::LimbShape> limbs_;
    engine::SceneObject* track_ = nullptr;
};

}  // namespace glasswalk
