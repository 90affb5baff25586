#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// Shows or hides a set of objects when a button, a trigger volume or a state binding calls it:
/// the doorway that wakes the fighters behind it, the button that opens a panel.
class ObjectSwitch : public Component
{
    ZV_COMPONENT(ObjectSwitch)
public:
    std::vector<Ref<GameObject>> targets; ///< switched in list order; empty entries are skipped

    void Show();
    void Hide();
    /// Each target to the opposite of its own flag.
    void Toggle();
};
} // namespace zorvel
