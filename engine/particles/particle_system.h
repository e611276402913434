#pragma once
// A particle system: sparks, confetti, sparkles. Particles are born in a burst on Play and/or at a
// steady rate while emitting, fly out in a cone around EmitDirection, fall with Gravity, change
// colour and size over their life and die at its end. They are drawn as quads that face the main
// camera (the enabled screen camera of highest depth), one dynamic mesh per system, through the
// renderer like any MeshRenderer — so nothing registers anywhere and nothing can dangle.
//
// Random choices come from the system's own generator, seeded on each Play from Seed, or from
// eng::Random when Seed is 0 — so a --seed run repeats, and a fixed Seed repeats on its own. The
// generator's arithmetic is ours rather than <random>'s distributions, which differ between
// standard libraries.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace eng {

class Material;
class SkinnedMeshRenderer;
class Texture;

struct FloatRange {
    float Min = 1.0f;
    float Max = 1.0f;
    static void Describe(Fields<FloatRange>& f) {
        f("Min", &FloatRange::Min);
        f("Max", &FloatRange::Max);
    }
};

struct ColorRange {
    glm::vec4 Min{1.0f};
    glm::vec4 Max{1.0f};
    static void Describe(Fields<ColorRange>& f) {
        f("Min", &ColorRange::Min);
        f("Max", &ColorRange::Max);
    }
};

// A value from birth (Start) to death (End), linear in the particle's life.
struct ColorOverLife {
    glm::vec4 Start{1.0f};
    glm::vec4 End{1.0f};
    static void Describe(Fields<ColorOverLife>& f) {
        f("Start", &ColorOverLife::Start);
        f("End", &ColorOverLife::End);
    }
};

struct SizeOverLife {
    float Start = 1.0f;
    float End = 1.0f;
    static void Describe(Fields<SizeOverLife>& f) {
        f("Start", &SizeOverLife::Start);
        f("End", &SizeOverLife::End);
    }
};

enum class SimulationSpace { Local, World };

// Where particles are born: at the object, anywhere inside a sphere around it, or on the vertices
// of a skinned mesh in its current pose (sparkles over a piece a character has just put on).
enum class EmissionShape { Point, Sphere, SkinnedMesh };

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};

    float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }  // 0 at birth, 1 at death
};

class ParticleSystem final : public MeshRenderer {
    KURLOS_COMPONENT(ParticleSystem, MeshRenderer)

public:
    // ---- emission ----
    int BurstCount = 0;          // born at once on Play
    float EmissionRate = 10.0f;  // per second while emitting
    float Duration = 1.0f;       // seconds of emission; Looping emits until Stop
    bool Looping = true;
    int MaxParticles = 500;
    bool PlayOnAwake = true;  // plays each time the system is enabled
    std::uint32_t Seed = 0;   // 0: drawn from eng::Random on each Play

    // ---- particles ----
    FloatRange Lifetime{1.0f, 1.0f};
    FloatRange StartSpeed{1.0f, 1.0f};
    FloatRange StartSize{0.1f, 0.1f};
    ColorRange StartColor;
    glm::vec3 EmitDirection{0.0f, 1.0f, 0.0f};  // local to the object
    float SpreadAngle = 25.0f;                  // degrees off EmitDirection; 180 is every way
    glm::vec3 Gravity{0.0f};                    // world units per second squared, world axes
    ColorOverLife ColorOverLifetime;            // multiplies the start colour
    SizeOverLife SizeOverLifetime;              // multiplies the start size
    SimulationSpace Space = SimulationSpace::World;
    EmissionShape Shape = EmissionShape::Point;
    float ShapeRadius = 0.1f;            // Sphere
    Ref<SkinnedMeshRenderer> ShapeMesh;  // SkinnedMesh; without a mesh, born as from a point

    // ---- look ----
    std::shared_ptr<eng::Texture> Texture;            // null: plain white
    std::shared_ptr<eng::Material> ParticleMaterial;  // null: unlit transparent over Texture

    // Starts emitting from the beginning (the burst, then the rate); particles alive stay.
    void Play();
    // Stops emitting; living particles fly on unless `clear`.
    void Stop(bool clear = false);
    // Born `count` particles now, even when stopped.
    void Emit(int count);
    bool IsEmitting() const { return emitting; }
    // Emitting, or with particles still alive.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    // Advances the simulation; Update calls it with the frame's delta.
    void Simulate(float deltaTime);
    // Current colour and size of a particle.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Fills the mesh with one quad per particle spanning `right` and `up` (world axes).
    void BuildMesh(const glm::vec3& right, const glm::vec3& up);
    // The material drawn with, made on first use.
    const std::shared_ptr<eng::Material>& DrawMaterial();

    Bounds WorldBounds() const override;
    void Collect(RenderQueue& queue) override;

    static void Describe(Fields<ParticleSystem>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::uint32_t Next();
    float Range(const FloatRange& range);
    glm::vec3 Direction();
    // A birth place in world space.
    glm::vec3 BirthPlace();
    void Spawn();

    std::vector<Particle> particles;
    std::uint32_t state = 1;  // the generator (xorshift32)
    float emitClock = 0.0f;   // seconds since Play
    float emitCarry = 0.0f;   // fraction of a particle owed by the rate
    bool emitting = false;
    std::shared_ptr<eng::Material> drawMaterial;
    std::vector<glm::mat4> shapeSkin;  // kept so a burst over a mesh allocates once
};

}  // namespace eng

KURLOS_ENUM_NAMES(eng::EmissionShape, {"Point", eng::EmissionShape::Point},
                  {"Sphere", eng::EmissionShape::Sphere}, {"SkinnedMesh", eng::EmissionShape::SkinnedMesh})
KURLOS_ENUM_NAMES(eng::SimulationSpace, {"Local", eng::SimulationSpace::Local},
                  {"World", eng::SimulationSpace::World})
