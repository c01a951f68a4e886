/*
 * Switches particle emitters to unscaled time once, in Awake. Inactive ones are included, so an
 * effect hidden at that moment is covered too, but emitters added later are not.
 */
#include "widgets/effects/ParticalSystemIgnoreTimeScale.h"

#include "foundation/core/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/ParticleEmitter.h"

namespace widgets {

void ParticalSystemIgnoreTimeScale::Awake() {
    const auto emitters =
        GetNode()->GetComponentsInChildren<platform::ParticleEmitter>(/*includeInactive=*/true);
    if (emitters.empty()) {
        foundation::Log("ParticalSystemIgnoreTimeScale on " + GetNode()->Path() +
                        ": no particle effect");
    }
    for (platform::ParticleEmitter* emitter : emitters) emitter->SetUseUnscaledTime(true);
}

}  // namespace widgets
