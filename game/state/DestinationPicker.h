#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"

/// A rescue destination: when the player reaches it, the rescue mission moves on to the next one.
class DestinationPicker : public zorvel::Component
{
    ZV_COMPONENT(DestinationPicker)
public:
    zorvel::AssetRef<zorvel::AudioClip> button;
    zorvel::Ref<zorvel::AudioSource> audio;

    void onTriggerEnter(zorvel::Component& other) override;
};
