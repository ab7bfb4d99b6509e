/*
 * Draws lit meshes through three GL programs and one shared buffer of per-copy matrices. begin()
 * loads camera and light into all three programs and sets the depth and culling state; draw() and
 * drawInstances() then upload the matrices, pick a program from the material and mesh, and issue
 * one instanced call. Uniforms stay in their program between draws, so begin() has to run before
 * the first draw of a camera and again whenever view or light changes. end() undoes the depth and
 * culling state.
 */
#include "engine/backend/sdl/LitMeshPipeline.hpp"

#include <glm/gtc/matrix_inverse.hpp>
#include <utility>

namespace engine::sdl {

namespace {

// Model and normal matrices come per copy, so one call draws every copy of a mesh.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Faceted meshes (every triangle flat, as boxes are) without a rim: the light is the same all
// over a triangle, so it is worked out at its corners and the pixels only take it.
constexpr const char* kFacetVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 vColor;
void main() {
    vec3 n = normalize(aNormalMatrix * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vColor = vec4(uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission, uColor.a);
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// On a flat triangle the three corners carry the same normal and so the same colour, which
// interpolation leaves unchanged; nothing needs normalizing per pixel.
constexpr const char* kFacetFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Surfaces without a rim: the same lighting, without the eye vector and the power per pixel.
constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    fragColor = vec4(lit, uColor.a);
}
)";

// The rim raises alpha as well as colour, so the edge of clear glass turns more solid. With alpha
// 0.3, strength 0.8 and power 2, a facing of 0.5 adds 0.8 * 0.25 = 0.2 and gives 0.5, while an
// edge-on pixel reaches 1.1 and is clamped to 1.
constexpr const char* kRimFragment = R"(#version 300 es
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

// Stops at the first program that fails, so error describes that one. The constructor is private,
// which is why this calls new instead of std::make_unique.
std::unique_ptr<LitMeshPipeline> LitMeshPipeline::create(std::string& error) {
    std::optional<ShaderProgram> plain = ShaderProgram::build(kVertex, kPlainFragment, error);
    if (!plain) return nullptr;
    std::optional<ShaderProgram> rim = ShaderProgram::build(kVertex, kRimFragment, error);
    if (!rim) return nullptr;
    std::optional<ShaderProgram> facet = ShaderProgram::build(kFacetVertex, kFacetFragment, error);
    if (!facet) return nullptr;
    return std::unique_ptr<LitMeshPipeline>(
        new LitMeshPipeline(std::move(*plain), std::move(*rim), std::move(*facet)));
}

// Needs a current GL context, as does the destructor.
LitMeshPipeline::LitMeshPipeline(ShaderProgram plain, ShaderProgram rim, ShaderProgram facet)
    : plain_(std::move(plain)), rim_(std::move(rim)), facet_(std::move(facet)) {
    glGenBuffers(1, &instanceBuffer_);
}

LitMeshPipeline::~LitMeshPipeline() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void LitMeshPipeline::begin(const glm::mat4& view, const glm::mat4& projection,
                            const DirectionalLight& light) {
    const float len = glm::length(light.direction);
    // A zero direction cannot be normalized without dividing by zero, so it falls back to light
    // from straight above.
    const glm::vec3 direction = len > 0.0f ? light.direction / len : glm::vec3(0, -1, 0);
    for (const ShaderProgram* program : {&plain_, &rim_, &facet_}) {
        program->use();
        program->set("uViewProjection", projection * view);
        program->set("uLightDirection", direction);
        program->set("uLightColor", light.color);
        program->set("uAmbient", light.ambient);
    }
    rim_.set("uRim", glm::vec4(0.0f));
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a surface drawn again at exactly the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// Only the rim program reads the eye position. Call it whenever the camera moves, since begin()
// does not set it.
void LitMeshPipeline::setCameraPosition(const glm::vec3& position) {
    rim_.use();
    rim_.set("uEye", position);
}

void LitMeshPipeline::draw(const GpuMesh& mesh, const glm::mat4& model, const MeshMaterial& material,
                           DrawCounter& counter) {
    drawInstances(mesh, std::span<const glm::mat4>(&model, 1), material, counter);
}

void LitMeshPipeline::drawInstances(const GpuMesh& mesh, std::span<const glm::mat4> models,
                                    const MeshMaterial& material, DrawCounter& counter) {
    if (models.empty()) return;
    instances_.resize(models.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // the normal (1, 1, 0) into (0.5, 1, 0), which the shader then normalizes.
    for (std::size_t i = 0; i < models.size(); ++i)
        instances_[i] = {models[i], glm::inverseTranspose(glm::mat3(models[i]))};
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceLayout)),
                 instances_.data(), GL_STREAM_DRAW);

    // A rim of no strength adds nothing, so the plain program draws the same picture.
    const bool rim = material.rim.w != 0.0f;
    // The rim is tested first because the facet program has no eye vector; a faceted mesh with a
    // rim is therefore lit per pixel.
    const ShaderProgram& program = rim ? rim_ : mesh.faceted() ? facet_ : plain_;
    program.use();  // other pipelines may have drawn in between
    program.set("uColor", material.color);
    program.set("uEmission", material.emission);
    if (rim) {
        program.set("uRim", material.rim);
        // GLSL leaves pow(0, y) undefined for y <= 0, and the base reaches 0 where the surface
        // faces the eye, so such powers become 1.
        program.set("uRimPower", material.rimPower > 0.0f ? material.rimPower : 1.0f);
    }
    const bool transparent = material.color.w < 1.0f;
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that glass does not thin out an opaque target: alpha 0.5
        // over 1.0 stays 1.0, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    mesh.drawInstanced(instanceBuffer_, static_cast<GLsizei>(models.size()));
    if (transparent) {
        // The depth mask must come back on, or later opaque draws would not write depth and
        // glClear would leave the depth buffer untouched.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Counts every copy: ten copies of a 12-triangle box are one draw of 120 triangles.
    counter.countDraw(mesh.triangleCount() * models.size());
}

void LitMeshPipeline::end() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine::sdl
