#include "engine/backend/sdl/LitMeshPipeline.hpp"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine::sdl {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uProjection * uView * world;
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uRim;
uniform float uRimPower;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    float facing = abs(dot(n, normalize(uEye - vWorld)));
    float rim = uRim.a * pow(1.0 - facing, uRimPower);
    fragColor = vec4(lit + uRim.rgb * rim, clamp(uColor.a + rim, 0.0, 1.0));
}
)";

}  // namespace

std::unique_ptr<LitMeshPipeline> LitMeshPipeline::create(std::string& error) {
    std::optional<ShaderProgram> program = ShaderProgram::build(kVertex, kFragment, error);
    if (!program) return nullptr;
    return std::unique_ptr<LitMeshPipeline>(new LitMeshPipeline(std::move(*program)));
}

void LitMeshPipeline::begin(const glm::mat4& view, const glm::mat4& projection,
                            const DirectionalLight& light) {
    program_.use();
    program_.set("uView", view);
    program_.set("uProjection", projection);
    const float len = glm::length(light.direction);
    program_.set("uLightDirection", len > 0.0f ? light.direction / len : glm::vec3(0, -1, 0));
    program_.set("uLightColor", light.color);
    program_.set("uAmbient", light.ambient);
    program_.set("uRim", glm::vec4(0.0f));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void LitMeshPipeline::setCameraPosition(const glm::vec3& position) {
    program_.use();
    program_.set("uEye", position);
}

void LitMeshPipeline::draw(const GpuMesh& mesh, const glm::mat4& model, const MeshMaterial& material,
                           DrawCounter& counter) {
    program_.use();  // other pipelines may have drawn in between
    program_.set("uModel", model);
    program_.set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
    program_.set("uColor", material.color);
    program_.set("uEmission", material.emission);
    program_.set("uRim", material.rim);
    program_.set("uRimPower", material.rimPower > 0.0f ? material.rimPower : 1.0f);
    const bool transparent = material.color.w < 1.0f;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    mesh.draw();
    if (transparent) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    counter.countDraw(mesh.triangleCount());
}

void LitMeshPipeline::end() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine::sdl
