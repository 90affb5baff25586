#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"

/// Enables the first entries of its list by level progress ("Tank1"), at most seven, and shows the
/// next button while its first unlock mark exists.
class PlayerUnlockSelection : public zorvel::Component
{
    ZV_COMPONENT(PlayerUnlockSelection)
public:
    zorvel::AssetRef<zorvel::AudioClip> buttonSound;
    std::int32_t levelOpen = 0;
    /// Entries with a button and, as first child, a lock mark.
    std::vector<zorvel::Ref<zorvel::GameObject>> levelsContent;
    std::vector<zorvel::Ref<zorvel::GameObject>> playerunlock;
    zorvel::Ref<zorvel::GameObject> nextbtn;
    std::int32_t _currentID = 0;

    void start() override;
    void update() override;
};
