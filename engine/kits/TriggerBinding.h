#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
/// A trigger volume that calls bound operations when an object with the given tag enters it, the
/// way a button calls them on a click: a trap, a tripwire, a doorway that starts a scripted scene.
/// The bindings are checked when the scene loads, so a misspelt operation fails the load.
class TriggerBinding : public Component
{
    ZV_COMPONENT(TriggerBinding)
public:
    std::string tagFilter = "Player";    ///< tag of the object whose entry counts; empty: any object
    bool once = true;                    ///< true: only the first entry calls; later ones are ignored
    std::vector<PersistentCall> onEnter; ///< run in order on each counted entry

    bool onLoaded(std::string& err) override;
    void onTriggerEnter(Component& other) override;
    bool fired() const { return m_fired; }

private:
    bool m_fired = false; ///< an entry has been counted
};
} // namespace zorvel
