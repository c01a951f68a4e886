/*
 * Steps a particle emitter by hand and checks how many particles live, where they are and how they
 * look. Play emits the burst at once, Step then adds particles at the rate and ages them, and the
 * system stays alive after emission ends until the last particle dies.
 */
#include "platform/ui/ParticleSimulation.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Minimum and maximum are equal and the spread is zero, so chance plays no part and counts and
// positions can be worked out by hand.
ParticleSettings Fountain() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.ratePerSecond = 30;
    s.burstCount = 5;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.gravity = {0, 0};
    s.speedMin = s.speedMax = 100;
    s.directionDegrees = 90;  // to the right
    s.spreadDegrees = 0;
    return s;
}

TEST(ParticleSimulation, PlayBurstsThenEmitsAtTheRateForTheDuration) {
    ParticleSimulation sim(Fountain());
    EXPECT_FALSE(sim.IsAlive());
    sim.Play();
    EXPECT_EQ(sim.Particles().size(), 5u);  // the burst
    EXPECT_TRUE(sim.IsEmitting());
    // 30 a second * 0.2 s = 6, on top of the burst of 5.
    for (int frame = 0; frame < 12; ++frame) sim.Step(1.0f / 60);  // 0.2 s: 6 more
    EXPECT_EQ(sim.Particles().size(), 11u);
    // The burst flies right at 100 units a second.
    EXPECT_NEAR(sim.Particles().front().position.x, 20, 0.01f);
    EXPECT_NEAR(sim.Particles().front().position.y, 0, 0.01f);

    for (int frame = 0; frame < 60; ++frame) sim.Step(1.0f / 60);
    EXPECT_FALSE(sim.IsEmitting());  // a one-second cycle has ended
    EXPECT_TRUE(sim.IsAlive());      // the last ones are still in flight
    // Emission stops at 1 s and a life is 0.5 s, so all are gone by about 1.5 s; these frames
    // reach 103 / 60 = 1.72 s.
    for (int frame = 0; frame < 31; ++frame) sim.Step(1.0f / 60);
    EXPECT_FALSE(sim.IsAlive());
}

TEST(ParticleSimulation, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSimulation sim(Fountain());
    sim.Play();
    sim.Step(0.1f);
    sim.Stop();
    size_t inFlight = sim.Particles().size();
    sim.Step(0.1f);
    EXPECT_EQ(sim.Particles().size(), inFlight);  // none born, none dead yet
    // Now at 0.65 s: even a particle born just before the stop at 0.1 s has outlived its 0.5 s.
    sim.Step(0.45f);
    EXPECT_TRUE(sim.Particles().empty());

    sim.Play();
    EXPECT_FALSE(sim.Particles().empty());
    sim.Clear();
    EXPECT_TRUE(sim.Particles().empty());
    EXPECT_TRUE(sim.IsEmitting());  // clearing keeps it playing
}

TEST(ParticleSimulation, LoopingRestartsWithABurstAndRespectsTheCap) {
    ParticleSettings s = Fountain();
    s.looping = true;
    // Nothing dies within the 3 s run, so only the cap limits the count. One cycle gives 5 + 30 =
    // 35, and the next burst fills it to 40.
    s.lifetimeMin = s.lifetimeMax = 10;
    s.maxParticles = 40;
    ParticleSimulation sim(s);
    sim.Play();
    for (int frame = 0; frame < 60 * 3; ++frame) sim.Step(1.0f / 60);
    EXPECT_TRUE(sim.IsEmitting());
    EXPECT_EQ(sim.Particles().size(), 40u);
}

TEST(ParticleSimulation, SizeAndColourFollowTheLifeAndSeedsRepeat) {
    ParticleSettings s = Fountain();
    s.startSize = 20;
    s.endSize = 0;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {1, 0, 0, 0};
    ParticleSimulation sim(s);
    sim.Play();
    sim.Step(0.25f);  // half of a 0.5 s life
    const Particle& p = sim.Particles().front();
    EXPECT_NEAR(sim.SizeOf(p), 10, 0.01f);
    EXPECT_NEAR(sim.ColorOf(p).a, 0.5f, 0.01f);

    // Direction and speed now vary, so exactly equal positions show that both simulations draw the
    // same random sequence.
    s.spreadDegrees = 360;
    s.speedMin = 10;
    ParticleSimulation a(s), b(s);
    a.Play();
    b.Play();
    a.Step(0.3f);
    b.Step(0.3f);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    for (size_t i = 0; i < a.Particles().size(); ++i) {
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    }
}

}  // namespace
}  // namespace platform
