// Particle systems: emission counts, lifetimes, over-lifetime values, spaces, seeds and the quads.

#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::ParticleSystem;
using eng::SimulationSpace;

// Runs particle systems in fixed steps of a quarter second and compares counts, ages, positions
// and colours with values worked out by hand. Each system is configured while its object is
// inactive and plays when the object is activated, so its burst already exists when the builder
// returns, before any tick. Tests then advance the shared world, which moves every system made in
// it. A quarter is exact in binary, so adding steps brings no rounding drift into the expected
// times.
constexpr float kStep = 0.25f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Matches the world's fixed step to the frame time passed to Tick.
    ParticleSystemTest() { world.Time().fixedStep = kStep; }

    // Configured before its object is activated, so Play on enable sees the settings.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure) {
        auto& object = world.CreateObject("Sparks");
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.Seed = 1234;
        // These defaults come before the test's own settings, so a test can override them. With no
        // rate and ten-second lives, particles appear or vanish only when a test asks for it.
        system.EmissionRate = 0.0f;
        system.Lifetime = {10.0f, 10.0f};
        configure(system);
        object.SetActive(true);
        return system;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }

    eng::World world;
};

TEST_F(ParticleSystemTest, ABurstBornsItsCountUpToTheLimit) {
    struct Case {
        int burst;
        int max;
        int expected;
    };
    // The second row asks for 30 but has room for 12, so the rest of the burst is dropped, and a
    // later frame must not make up for it.
    const Case cases[] = {{30, 500, 30}, {30, 12, 12}, {0, 500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        auto& system = Make([&](ParticleSystem& s) {
            s.BurstCount = c.burst;
            s.MaxParticles = c.max;
        });
        EXPECT_EQ(system.ParticleCount(), c.expected);
        Frames(1);
        EXPECT_EQ(system.ParticleCount(), c.expected) << "no rate: nothing more";
    }
}

TEST_F(ParticleSystemTest, TheRateEmitsOverTimeAndADurationEndsIt) {
    auto& looping = Make([](ParticleSystem& s) { s.EmissionRate = 10.0f; });
    auto& once = Make([](ParticleSystem& s) {
        s.EmissionRate = 10.0f;
        s.Looping = false;
        s.Duration = 0.6f;
    });
    // Half a second at 10 a second is 5. One frame earns 2.5, so the fraction has to carry over;
    // dropping it each frame would give 4.
    Frames(2);
    EXPECT_EQ(looping.ParticleCount(), 5);
    EXPECT_EQ(once.ParticleCount(), 5);
    Frames(2);
    EXPECT_EQ(looping.ParticleCount(), 10);
    // The third frame runs from 0.5 to 0.75 s, but only its first 0.1 s lies within the duration,
    // which adds one particle to the five.
    EXPECT_EQ(once.ParticleCount(), 6) << "only 0.6 s of emission";
    EXPECT_FALSE(once.IsEmitting());
    EXPECT_TRUE(once.IsAlive()) << "its particles live on";
    // A plain Stop ends emission and leaves the living particles alone; after 2 s in all, none has
    // reached its 10 s life. Passing true removes them as well.
    looping.Stop();
    Frames(4);
    EXPECT_EQ(looping.ParticleCount(), 10);
    looping.Stop(true);
    EXPECT_FALSE(looping.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto& system = Make([](ParticleSystem& s) {
        s.BurstCount = 8;
        s.Lifetime = {0.5f, 1.0f};
        // With no loop and no duration, the burst is all that is ever born, so the system can die
        // out.
        s.Looping = false;
        s.Duration = 0.0f;
    });
    // Lifetimes are read before the first tick, while all the particles are still there.
    float longest = 0.0f;
    for (const auto& p : system.Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        longest = std::max(longest, p.lifetime);
    }
    int frames = 0;
    // The cap ends the loop if particles never die.
    while (system.IsAlive() && frames < 100) {
        Frames(1);
        ++frames;
        // Strictly less: a particle that reaches its lifetime must be gone by the end of that same
        // tick.
        for (const auto& p : system.Particles()) EXPECT_LT(p.age, p.lifetime);
    }
    // Death shows only at a frame's end, so the count rounds up: a longest life of 0.9 s is 3.6
    // steps and takes 4 frames.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(longest / kStep)));
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ASeedRepeatsTheParticlesExactly) {
    auto configure = [](std::uint32_t seed) {
        return [seed](ParticleSystem& s) {
            s.Seed = seed;
            s.BurstCount = 20;
            s.EmissionRate = 7.0f;
            s.Lifetime = {0.5f, 3.0f};
            s.StartSpeed = {1.0f, 4.0f};
            s.StartSize = {0.1f, 0.3f};
            s.SpreadAngle = 90.0f;
            s.Gravity = {0, -9.8f, 0};
        };
    };
    auto& a = Make(configure(99));
    auto& b = Make(configure(99));
    auto& other = Make(configure(100));
    // After 1.5 s the shorter lives can have ended while the rate added new particles, so
    // comparing by index also demands the same order of births and removals.
    Frames(6);
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    for (int i = 0; i < a.ParticleCount(); ++i) {
        EXPECT_EQ(a.Particles()[size_t(i)].position, b.Particles()[size_t(i)].position);
        EXPECT_EQ(a.Particles()[size_t(i)].startSize, b.Particles()[size_t(i)].startSize);
    }
    EXPECT_NE(a.Particles()[0].velocity, other.Particles()[0].velocity);

    // Seed 0 draws from the game's random source, so --seed repeats it.
    eng::Random::Seed(5);
    auto& first = Make(configure(0));
    // The first system's burst has already drawn from the shared source, so it must be seeded
    // again before the second is made.
    eng::Random::Seed(5);
    auto& second = Make(configure(0));
    EXPECT_EQ(first.Particles()[3].velocity, second.Particles()[3].velocity);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesLife) {
    auto& system = Make([](ParticleSystem& s) {
        s.BurstCount = 1;
        s.Lifetime = {1.0f, 1.0f};
        s.StartSize = {2.0f, 2.0f};
        s.StartColor = {glm::vec4(1, 0.5f, 1, 1), glm::vec4(1, 0.5f, 1, 1)};
        s.ColorOverLifetime = {glm::vec4(1), glm::vec4(0, 1, 1, 0)};
        s.SizeOverLifetime = {1.0f, 0.0f};
    });
    // Half of a one-second life. Over-lifetime values multiply the start values: red 1 * 0.5,
    // green 0.5 * 1, alpha 1 * 0.5, size 2 * 0.5. Green starting at 0.5 shows that the start
    // colour is not simply replaced.
    Frames(2);
    const auto& p = system.Particles().at(0);
    const glm::vec4 colour = system.ColorOf(p);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.b, 1.0f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    EXPECT_NEAR(system.SizeOf(p), 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesMoveWithTheObject) {
    auto setup = [](SimulationSpace space) {
        return [space](ParticleSystem& s) {
            s.BurstCount = 1;
            s.SpreadAngle = 0.0f;
            s.StartSpeed = {2.0f, 2.0f};
            s.EmitDirection = {1, 0, 0};
            s.Space = space;
        };
    };
    auto& inWorld = Make(setup(SimulationSpace::World));
    auto& inLocal = Make(setup(SimulationSpace::Local));
    // Moved after the bursts were born at the origin, so only the local system should carry its
    // particle along.
    inWorld.Owner().SetPosition({0, 5, 0});
    inLocal.Owner().SetPosition({0, 5, 0});
    Frames(2);  // half a second at 2 units a second along +x
    EXPECT_NEAR(glm::distance(inWorld.Particles()[0].position, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Stored positions are in each system's own space and so agree; only the world bounds tell the
    // two apart, at y = 0 and y = 5.
    EXPECT_NEAR(glm::distance(inLocal.Particles()[0].position, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(inWorld.WorldBounds().Center().y, 0.0f, 1e-5f);
    EXPECT_NEAR(inLocal.WorldBounds().Center().y, 5.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
    auto& system = Make([](ParticleSystem& s) {
        s.BurstCount = 1;
        s.SpreadAngle = 0.0f;
        s.StartSpeed = {0.0f, 0.0f};
        s.Gravity = {0, -8.0f, 0};
    });
    // Velocity is updated before position, so the steps move at -2, -4, -6 and -8. Moving first
    // would end at -3, and the exact fall would be -4.
    Frames(4);
    const auto& p = system.Particles()[0];
    EXPECT_NEAR(p.velocity.y, -8.0f, 1e-4f);
    // Semi-implicit steps of 0.25 s: -8 * 0.25^2 * (1 + 2 + 3 + 4).
    EXPECT_NEAR(p.position.y, -5.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, EachParticleIsAQuadSpanningTheGivenAxes) {
    auto& system = Make([](ParticleSystem& s) {
        s.BurstCount = 3;
        s.SpreadAngle = 0.0f;
        s.StartSpeed = {0.0f, 0.0f};
        s.StartSize = {2.0f, 2.0f};
        s.StartColor = {glm::vec4(1, 0, 0, 1), glm::vec4(1, 0, 0, 1)};
    });
    // The caller supplies the quad's right and up axes; here they are x and y, so the quad has no
    // depth.
    system.BuildMesh({1, 0, 0}, {0, 1, 0});
    ASSERT_NE(system.GetMesh(), nullptr);
    const auto& vertices = system.GetMesh()->Vertices();
    // Four vertices and two triangles for each of three particles: 3 * 4 and 3 * 6.
    EXPECT_EQ(vertices.size(), 12u);
    EXPECT_EQ(system.GetMesh()->Indices().size(), 18u);
    // All three particles sit at the same point, so the bounds are those of a single quad.
    const auto size = system.GetMesh()->GetBounds().Size();
    EXPECT_NEAR(size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(size.y, 2.0f, 1e-5f);
    EXPECT_NEAR(size.z, 0.0f, 1e-5f) << "flat, facing along z";
    EXPECT_EQ(vertices[0].color, glm::u8vec4(255, 0, 0, 255));
    ASSERT_NE(system.DrawMaterial(), nullptr);
    system.Stop(true);
    // Rebuilding with no particles must empty the mesh, or the old quads would still be drawn.
    system.BuildMesh({1, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(system.GetMesh()->Vertices().empty());
}

TEST(ParticleDataTest, ASystemReadsFromATemplate) {
    testing_support::TempDir dir;
    eng::World world;
    eng::AssetDatabase database({dir.Path()});
    eng::LogCapture log;
    // Some ranges give only one end, so the unnamed end shows whether its default survives.
    const auto json = eng::Json::parse(R"({
      "name": "Confetti", "components": [{"type": "ParticleSystem", "BurstCount": 12, "EmissionRate": 0,
        "Seed": 7, "Lifetime": {"Min": 1, "Max": 2}, "StartColor": {"Min": [1, 0, 0, 1], "Max": [0, 0, 1, 1]},
        "ColorOverLifetime": {"End": [1, 1, 1, 0]}, "SizeOverLifetime": {"Start": 0.5, "End": 2},
        "Gravity": [0, -1, 0], "Space": "Local"}]})");
    eng::SceneObject* object = database.InstantiateJson(json, "confetti", world.ActiveScene());
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(object, nullptr);
    auto* system = object->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    // The burst fires on activation, so 12 particles also show that the template's fields were
    // applied before the object was enabled.
    EXPECT_EQ(system->ParticleCount(), 12) << "played on enable";
    EXPECT_EQ(system->Space, SimulationSpace::Local);
    EXPECT_FLOAT_EQ(system->Lifetime.Max, 2.0f);
    EXPECT_FLOAT_EQ(system->ColorOverLifetime.End.a, 0.0f);
    EXPECT_FLOAT_EQ(system->ColorOverLifetime.Start.a, 1.0f) << "an absent field keeps its default";
    EXPECT_FLOAT_EQ(system->SizeOverLifetime.End, 2.0f);
}

}  // namespace
