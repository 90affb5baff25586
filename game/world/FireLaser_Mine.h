#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/kits/BeamEmitter.h"

/// A laser mine: its first activation starts the emitter firing continuously, every later one
/// stops that and fires a single beam.
class FireLaser_Mine : public zorvel::Component
{
    ZV_COMPONENT(FireLaser_Mine)
public:
    /// The emitter it controls.
    zorvel::Ref<zorvel::BeamEmitter> LaserBeams;

private:
    /// Activations handled: 0 while idle, 1 from the first one on.
    std::int32_t count = 0;

public:
    void start() override;

    void startfirelaser();
};
