#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"

/// Chooses the hero among the free characters and stores the choice as "SelectedHorse", which the
/// transformation reads to pick the large form.
class Players_Selection : public zorvel::Component
{
    ZV_COMPONENT(Players_Selection)
public:
    zorvel::AssetRef<zorvel::AudioClip> buttonSound;
    /// The character models, one shown at a time.
    std::vector<zorvel::Ref<zorvel::GameObject>> GOList;
    std::int32_t _currentID = 0;
    /// Per-character availability marks.
    std::vector<zorvel::Ref<zorvel::GameObject>> playerunlock;
    zorvel::Ref<zorvel::GameObject> nextbtn;
    /// Number of available characters, 4 from the first frame on.
    std::int32_t levelOpen = 0;
    zorvel::Ref<zorvel::GameObject> Selectbtn;
    /// Per-character power pictures.
    std::vector<zorvel::Ref<zorvel::GameObject>> powerimg;
    zorvel::Ref<zorvel::GameObject> GOLocationSpot;

    void start() override;
    void update() override;

    void ShowID(std::int32_t ID);
    void ShowNext();
    void ShowPrevious();
    void OnPlayerbtn1();
    void OnPlayerbtn2();
    void OnPlayerbtn3();
    void OnPlayerbtn4();
    void powerimgsoff();
    void ButtonBack();
    void ButtonNexLevel();

private:
    /// What every character button does; only the character differs.
    void OnPlayerbtn(std::int32_t index);
};
