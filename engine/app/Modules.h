#pragma once

namespace zorvel
{
// Each engine folder registers its component types and adds its subsystems to the world here.
// Every function may be called more than once.
void initPhysicsModule();
void initNavModule();
void initAnimModule();
void initAudioModule();
void initInputModule();
void initUiModule();
void initKitsModule();
void initServicesModule();
} // namespace zorvel
