#pragma once
#include <iosfwd>

#include "engine/core/Services.h"

namespace zorvel
{
/// The engine's one way in for the program: its types, its systems in their places of the frame,
/// and the services the tools reach.

/// Registers every component and data type the engine provides, in one list. Call once, before the
/// game's types; Registry::finish() ends the registration of both.
void registerEngineTypes();

/// Puts each engine system into its place of the frame (FrameSlot) and starts the simulated ad
/// networks where no phone binding installed real ones.
void startEngineSystems();

/// Every service the engine has, for the script driver.
DriverServices engineServices();

/// The frame's stages, each as its mean wall time over the frames run so far (ZORVEL_FRAME_STATS).
void printFrameStages(std::ostream& out);
} // namespace zorvel
