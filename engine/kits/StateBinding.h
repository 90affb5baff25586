#pragma once
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
/// Calls bound operations when the animator on its object enters one of the named states, the way
/// a button calls them on a click: a fallen fighter counted by the level, a door that reports it is
/// open. The bindings are checked when the scene loads, so a misspelt operation fails the load.
class StateBinding : public Component
{
    ZV_COMPONENT(StateBinding)
public:
    std::vector<std::string> states;     ///< state names of the animator's controller
    std::vector<PersistentCall> onEnter; ///< run in order each time one of the states is entered

    bool onLoaded(std::string& err) override;
    /// After the animators have run, so a state entered this frame is seen this frame.
    void lateUpdate() override;
    int entries() const { return m_entries; }

private:
    bool m_inside = false; ///< the animator was in one of the states at the last look
    int m_entries = 0;     ///< entries counted since creation
};
} // namespace zorvel
