#pragma once
#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace zorvel
{
/// Delivers the outside services' results on the main loop: ad network callbacks once their real
/// latency has passed, a finished remote settings fetch, and the saved settings' retry of what the
/// disk refused (FrameSlot::Services).
Subsystem& servicesSystem();

/// The driver's outside-service commands (runServicesCommand).
OutsideService& outsideService();
} // namespace zorvel
