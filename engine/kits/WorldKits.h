#pragma once

namespace zorvel
{
/// Registers the kits the level props and hazards are built from: the rotation tween, the beam
/// emitter, the weapon-effect damage receiver, the timed visual effect and the renderable.
/// Safe to call more than once.
void registerWorldKits();
} // namespace zorvel
