/*
 * Simulates particles on the CPU and draws them as camera-facing quads, rebuilt whenever the
 * system is collected. Play seeds the generator and restarts emission; each update then moves the
 * living particles, removes the expired and spawns new ones last, so a particle first moves on the
 * step after its birth. The draws behind a spawn share one generator state, so adding or removing
 * a draw changes the particles that follow, even with the same seed. Collect picks the camera,
 * fills the mesh and queues one draw item.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"

namespace eng {

KURLOS_REGISTER(ParticleSystem)

namespace {

// The camera particles face this frame, found once per frame per world.
struct FacingCamera {
    // Starts at the largest value, which no real frame count reaches, so the first lookup
    // searches.
    std::uint64_t frame = ~std::uint64_t{0};
    Ref<Camera> camera;
};

Camera* MainCamera(World& world) {
    auto& cache = world.GetOrAddService<FacingCamera>();
    if (cache.frame != world.Time().frameCount) {
        cache.frame = world.Time().frameCount;
        Camera* best = nullptr;
        for (Camera* camera : world.FindObjectsOfType<Camera>()) {
            if (!camera->Enabled()) continue;
            const bool screen = !camera->TargetTexture;
            const bool bestScreen = best && !best->TargetTexture;
            // A screen camera beats one that renders to a texture whatever their depths: screen
            // depth 0 wins over texture depth 10. Depth decides only within the same kind, and on
            // a tie the first found stays.
            if (!best || (screen && !bestScreen) || (screen == bestScreen && camera->Depth > best->Depth))
                best = camera;
        }
        // Null is cached too, so a frame without an enabled camera is searched only once.
        cache.camera = best;
    }
    return cache.camera.Get();
}

glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f("BurstCount", &ParticleSystem::BurstCount);
    f("EmissionRate", &ParticleSystem::EmissionRate);
    f("Duration", &ParticleSystem::Duration);
    f("Looping", &ParticleSystem::Looping);
    f("MaxParticles", &ParticleSystem::MaxParticles);
    f("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    f("Seed", &ParticleSystem::Seed);
    f("Lifetime", &ParticleSystem::Lifetime);
    f("StartSpeed", &ParticleSystem::StartSpeed);
    f("StartSize", &ParticleSystem::StartSize);
    f("StartColor", &ParticleSystem::StartColor);
    f("EmitDirection", &ParticleSystem::EmitDirection);
    f("SpreadAngle", &ParticleSystem::SpreadAngle);
    f("Gravity", &ParticleSystem::Gravity);
    f("ColorOverLifetime", &ParticleSystem::ColorOverLifetime);
    f("SizeOverLifetime", &ParticleSystem::SizeOverLifetime);
    f("Space", &ParticleSystem::Space);
    f("Shape", &ParticleSystem::Shape);
    f("ShapeRadius", &ParticleSystem::ShapeRadius);
    f("Texture", &ParticleSystem::Texture);
    f("Material", &ParticleSystem::ParticleMaterial);
}

// ---- random ----

std::uint32_t ParticleSystem::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float ParticleSystem::Range(const FloatRange& range) {
    // Uses the top 24 bits, which a float holds exactly, so the unit value runs from 0 up to but
    // not including 1.
    const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    // The draw above happens even for a fixed range, so making Min equal Max does not shift the
    // draws that follow.
    return range.Max <= range.Min ? range.Min : range.Min + (range.Max - range.Min) * unit;
}

glm::vec3 ParticleSystem::Direction() {
    // Normalising a zero vector would give NaN, so a near-zero direction falls back to +Y.
    glm::vec3 axis = glm::length(EmitDirection) > 1e-6f ? glm::normalize(EmitDirection) : glm::vec3(0, 1, 0);
    if (Space == SimulationSpace::World) axis = glm::normalize(Owner().TransformDirection(axis));
    // An angle of 0 pins the cosine at 1, a straight beam; 180 opens it to -1 through 1, the whole
    // sphere.
    const float spread = glm::radians(std::clamp(SpreadAngle, 0.0f, 180.0f));
    // Uniform over the cone's cap: the cosine of the angle off the axis is uniform.
    const float cosTheta = Range({std::cos(spread), 1.0f});
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Range({0.0f, glm::two_pi<float>()});
    // The helper must not be parallel to the axis, or the cross product below would vanish; near
    // vertical it switches to X.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

glm::vec3 ParticleSystem::BirthPlace() {
    if (Shape == EmissionShape::Sphere) {
        // Uniform in the ball: a direction, and a radius by the cube root of a uniform draw.
        const float z = Range({-1.0f, 1.0f});
        const float phi = Range({0.0f, glm::two_pi<float>()});
        // Volume grows with the cube of the radius: a draw of 0.125 lands at half the radius,
        // which encloses one eighth of the ball. A plain uniform radius would crowd the centre.
        const float r = ShapeRadius * std::cbrt(Range({0.0f, 1.0f}));
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Owner().TransformPoint(glm::vec3(ring * std::cos(phi), z, ring * std::sin(phi)) * r);
    }
    if (Shape == EmissionShape::SkinnedMesh && ShapeMesh && ShapeMesh->GetMesh() &&
        !ShapeMesh->GetMesh()->Vertices().empty()) {
        const auto& vertices = ShapeMesh->GetMesh()->Vertices();
        // Picks by vertex, not by area, so finely divided parts of the mesh give birth to more
        // particles.
        const Vertex& v = vertices[Next() % vertices.size()];
        ShapeMesh->ComputeSkin(shapeSkin);
        if (shapeSkin.empty()) return ShapeMesh->Owner().TransformPoint(v.position);
        glm::mat4 skin(0.0f);
        float weight = 0.0f;
        for (int i = 0; i < 4; ++i) {
            if (v.weights[i] <= 0.0f || v.joints[i] >= shapeSkin.size()) continue;
            skin += shapeSkin[v.joints[i]] * v.weights[i];
            weight += v.weights[i];
        }
        if (weight <= 0.0f) return ShapeMesh->Owner().TransformPoint(v.position);
        // Dividing by the weight actually used makes up for skipped joints: with 0.5 and 0.25
        // left, the sum is scaled by 1 / 0.75 instead of being pulled toward the origin.
        return glm::vec3(skin * glm::vec4(v.position, 1.0f)) / weight;
    }
    return Owner().Position();
}

// ---- emission ----

void ParticleSystem::OnEnable() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::Play() {
    const std::uint32_t seed = Seed != 0 ? Seed : static_cast<std::uint32_t>(Random::Engine()());
    // Spread nearby seeds apart; xorshift must not start at zero.
    state = seed * 2654435761u ^ 0x9e3779b9u;
    if (state == 0) state = 1;
    emitClock = 0.0f;
    emitCarry = 0.0f;
    emitting = true;
    Emit(BurstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Births over the cap are dropped, not queued for later.
    for (int i = 0; i < count && ParticleCount() < MaxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    const glm::vec3 birth = BirthPlace();
    p.position = Space == SimulationSpace::World ? birth : Owner().InverseTransformPoint(birth);
    p.velocity = Direction() * Range(StartSpeed);
    p.lifetime = Range(Lifetime);
    p.startSize = Range(StartSize);
    // One draw mixes all four channels, so the colour lies on the line between Min and Max.
    const float mix = Range({0.0f, 1.0f});
    p.startColor = Lerp(StartColor.Min, StartColor.Max, mix);
    particles.push_back(p);
}

// ---- simulation ----

void ParticleSystem::Update() {
    Simulate(GetWorld().Time().deltaTime);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    glm::vec3 gravity = Gravity;
    // Gravity is given in world axes, but local particles pass through the object's matrix when
    // drawn. The inverse cancels its rotation and scale: at scale 2, local gravity is halved.
    if (Space == SimulationSpace::Local) gravity = glm::inverse(glm::mat3(Owner().LocalToWorld())) * Gravity;
    for (Particle& p : particles) {
        p.age += deltaTime;
        // Velocity changes before position, so the path depends slightly on the step. From rest,
        // gravity -10 over 0.1 s gives velocity -1 and a move of -0.1.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Removing the dead before emitting frees room under MaxParticles for this step's births.
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
    if (!emitting) return;
    float emitTime = deltaTime;
    emitClock += deltaTime;
    if (!Looping && emitClock >= Duration) {
        // Only the part of the step inside Duration emits: with Duration 1 and a 0.1 s step ending
        // at 1.05, 0.05 s counts.
        emitTime = std::max(0.0f, deltaTime - (emitClock - Duration));
        emitting = false;
    }
    emitCarry += std::max(EmissionRate, 0.0f) * emitTime;
    // The fraction is carried over so low rates still emit: 25 per second at 0.1 s steps owes 2.5,
    // giving 2 births now and 3 next step.
    const int due = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(due);
    Emit(due);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return p.startColor *
           Lerp(ColorOverLifetime.Start, ColorOverLifetime.End, std::clamp(p.Life(), 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.Life(), 0.0f, 1.0f);
    return p.startSize * (SizeOverLifetime.Start + (SizeOverLifetime.End - SizeOverLifetime.Start) * t);
}

// ---- drawing ----

void ParticleSystem::BuildMesh(const glm::vec3& right, const glm::vec3& up) {
    if (!mesh) mesh = std::make_shared<Mesh>("Particles", MeshUsage::Dynamic);
    glm::vec3 r = right;
    glm::vec3 u = up;
    if (Space == SimulationSpace::Local) {
        // The draw applies the object's matrix to local particles, so the axes are taken through
        // its inverse first; the quads then still face the camera at their intended size.
        const glm::mat3 toLocal = glm::inverse(glm::mat3(Owner().LocalToWorld()));
        r = toLocal * right;
        u = toLocal * up;
    }
    const glm::vec3 normal =
        glm::length(glm::cross(r, u)) > 1e-12f ? glm::normalize(glm::cross(r, u)) : glm::vec3(0, 0, 1);
    auto& vertices = mesh->EditVertices();
    auto& indices = mesh->EditIndices();
    vertices.clear();
    indices.clear();
    static constexpr glm::vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const Particle& p : particles) {
        const float size = SizeOf(p);
        // The conversion to bytes truncates, so adding 0.5 rounds: 0.5 becomes 128, and 1.0
        // becomes 255.5 and is stored as 255.
        const glm::vec4 c = glm::clamp(ColorOf(p), 0.0f, 1.0f) * 255.0f + 0.5f;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec2& corner : kCorners) {
            Vertex v;
            v.position = p.position + (r * corner.x + u * corner.y) * size;
            v.normal = normal;
            v.uv = corner + 0.5f;
            v.color = glm::u8vec4(c);
            vertices.push_back(v);
        }
        // Two triangles share corners 0 and 2. The second particle has base 4 and gets 4, 5, 6 and
        // 4, 6, 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    mesh->RecalculateBounds();
}

const std::shared_ptr<Material>& ParticleSystem::DrawMaterial() {
    if (!drawMaterial) {
        if (ParticleMaterial) {
            drawMaterial = ParticleMaterial;
        } else {
            drawMaterial = Material::Create("Kurlos/UnlitTransparent", "Particles");
            if (drawMaterial) drawMaterial->SetTexture("_MainTex", Texture ? Texture : Texture::White());
        }
    }
    return drawMaterial;
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds out;
    // Without particles the box shrinks to the object's position; the inverted limits below would
    // otherwise be returned as they are.
    if (particles.empty()) {
        out.min = out.max = Owner().Position();
        return out;
    }
    out.min = glm::vec3(std::numeric_limits<float>::max());
    out.max = glm::vec3(std::numeric_limits<float>::lowest());
    const glm::mat4& world = Owner().LocalToWorld();
    for (const Particle& p : particles) {
        const glm::vec3 at =
            Space == SimulationSpace::World ? p.position : glm::vec3(world * glm::vec4(p.position, 1.0f));
        const float half = SizeOf(p) * 0.5f;
        out.min = glm::min(out.min, at - half);
        out.max = glm::max(out.max, at + half);
    }
    return out;
}

void ParticleSystem::Collect(RenderQueue& queue) {
    if (particles.empty()) return;
    Camera* camera = MainCamera(GetWorld());
    if (!camera) return;
    // The camera's +X shows on the left, so the picture's right is its -X.
    const SceneObject& eye = camera->Owner();
    BuildMesh(-eye.Right(), eye.Up());
    const Material* material = DrawMaterial().get();
    if (!material) return;
    // Must match the space BuildMesh wrote in: world particles already hold final positions, so
    // the object's matrix would move them a second time.
    const glm::mat4 world = Space == SimulationSpace::World ? glm::mat4(1.0f) : Owner().LocalToWorld();
    // The item is given raw pointers to the mesh and material this system holds, so they must stay
    // alive until the queue is drawn. The mask keeps the layer within 0 to 31.
    queue.Add(DrawItem{mesh.get(), 0, material, world, {}, static_cast<std::uint32_t>(Layer & 31)});
}

}  // namespace eng
