#pragma once
#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace zorvel
{
/// Delivers the outside services' results on the main loop: ad network callbacks once their real
/// latency has passed, and a finished remote settings fetch (FrameSlot::Services).
Subsystem& servicesSystem();

/// The driver's outside-service commands (runServicesCommand).
OutsideService& outsideService();
} // namespace zorvel
