#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// The effect an animation starts: an animation event or a state binding calls PlayEffect, which shows
/// the effect object (a glow, sparks, a dust ring) and plays its sound; whoever ends the effect
/// calls StopEffect or hides the object.
class EffectEvents : public Component
{
    ZV_COMPONENT(EffectEvents)
public:
    Ref<GameObject> effect;    ///< shown by PlayEffect, hidden by StopEffect
    AssetRef<AudioClip> sound; ///< played once by PlayEffect: on this object's sound source if it has one
    int plays = 0;             ///< PlayEffect calls since creation

    void PlayEffect();
    void StopEffect();
};
} // namespace zorvel
