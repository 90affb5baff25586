#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Ui.h"

// Small steps every menu screen repeats. The screens' references are scene data, and a scene that
// lacks one must not take the game down, so each step tests what it touches before using it.
namespace Frontend
{
/// The click of a menu button, played once on the screen's own sound source.
inline void PlayClick(const zorvel::Component& screen, const zorvel::AssetRef<zorvel::AudioClip>& clip)
{
    if (auto* source = screen.getComponent<zorvel::AudioSource>())
        source->playOneShot(clip);
}

inline void SetActive(const zorvel::Ref<zorvel::GameObject>& object, bool active)
{
    if (auto* o = object.get())
        o->setActive(active);
}

/// Entry i of a list of scene objects, or null when the list is shorter or the entry is gone.
inline zorvel::GameObject* At(const std::vector<zorvel::Ref<zorvel::GameObject>>& list, int i)
{
    if (i < 0 || i >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}

inline void SetActiveAt(const std::vector<zorvel::Ref<zorvel::GameObject>>& list, int i, bool active)
{
    if (auto* o = At(list, i))
        o->setActive(active);
}

inline void SetAllActive(const std::vector<zorvel::Ref<zorvel::GameObject>>& list, bool active)
{
    for (const auto& entry : list)
        SetActive(entry, active);
}

/// Makes the first n level buttons playable and hides their lock marks (each button's first child).
/// Buttons from n on keep the locked look the scene gives them.
inline void UnlockFirst(const std::vector<zorvel::Ref<zorvel::GameObject>>& buttons, int n)
{
    for (int i = 0; i < n; ++i)
    {
        zorvel::GameObject* entry = At(buttons, i);
        if (!entry)
            continue;
        if (auto* button = entry->getComponent<zorvel::Button>())
            button->interactable = true;
        if (!entry->children().empty())
            entry->children().front()->setActive(false);
    }
}

/// Says once, when a screen opens, that its list holds fewer buttons than it is asked to unlock;
/// the missing ones are skipped rather than read past the end.
inline void ReportShortList(const char* screen, const char* field, std::size_t have, int need)
{
    if (need > static_cast<int>(have))
        zorvel::log(std::string(screen) + ": " + field + " holds " + std::to_string(have) + " entries, " +
                    std::to_string(need) + " are unlocked");
}

/// Relative scene navigation follows the build list: +1 is the next screen, -1 the one before.
inline void LoadSceneRelative(int delta)
{
    zorvel::Scenes& scenes = zorvel::Scenes::get();
    scenes.loadScene(scenes.activeBuildIndex() + delta);
}
} // namespace Frontend
