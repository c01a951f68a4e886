// The engine's registry of per-engine objects: one per type, made on first use, torn down
// newest first after the scene, and still findable while it is being torn down.
#include "platform/engine/InstanceRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Node.h"

namespace platform {
namespace {

std::vector<std::string>* gSeen = nullptr;

struct Older {
    int value = 0;
    ~Older() { gSeen->push_back("Older"); }
};
struct Newer;
struct MadeDuringTeardown {
    ~MadeDuringTeardown() { gSeen->push_back("MadeDuringTeardown"); }
};
// Reaches itself and the older object while it goes, and makes a third one.
struct Newer {
    InstanceRegistry* registry = nullptr;
    ~Newer() {
        gSeen->push_back(registry->Find<Newer>() == this ? "Newer (still found)" : "Newer (lost)");
        gSeen->push_back(registry->Find<Older>() != nullptr ? "Older still there" : "Older gone");
        registry->Get<MadeDuringTeardown>();
    }
};

class InstanceRegistryTest : public testing::EngineTest {
  protected:
    InstanceRegistryTest() { gSeen = &seen; }
    ~InstanceRegistryTest() override { gSeen = nullptr; }
    std::vector<std::string> seen;
};

TEST_F(InstanceRegistryTest, OnePerTypeMadeOnFirstUse) {
    InstanceRegistry registry;
    EXPECT_EQ(registry.Find<Older>(), nullptr);
    Older& made = registry.Get<Older>();
    made.value = 7;
    EXPECT_EQ(&registry.Get<Older>(), &made);
    EXPECT_EQ(registry.Find<Older>()->value, 7);
    EXPECT_EQ(registry.Find<Newer>(), nullptr);
}

TEST_F(InstanceRegistryTest, TeardownGoesNewestFirstAndAnObjectGoingIsStillFound) {
    {
        InstanceRegistry registry;
        registry.Get<Older>();
        registry.Get<Newer>().registry = &registry;
        registry.Clear();
        EXPECT_EQ(registry.Find<Older>(), nullptr);
        EXPECT_EQ(registry.Find<MadeDuringTeardown>(), nullptr);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Newer (still found)", "Older still there",
                                              "MadeDuringTeardown", "Older"}));
}

// A component of the scene reads the registry in its OnDestroy while the engine goes.
TEST_F(InstanceRegistryTest, TheEngineEmptiesItAfterItsScene) {
    struct Reader : Component {
        void OnDestroy() override {
            Older* older = GetEngine().Instances().Find<Older>();
            gSeen->push_back(older != nullptr ? "scene read " + std::to_string(older->value)
                                              : "scene read nothing");
        }
    };
    engine().Instances().Get<Older>().value = 3;
    Root()->CreateChild("Reader")->AddComponent<Reader>();
    engine().RunFrame();
    engine_.reset();
    EXPECT_EQ(seen, (std::vector<std::string>{"scene read 3", "Older"}));
}

}  // namespace
}  // namespace platform
