#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ui/Ui.h"

namespace zorvel
{
namespace
{
class ScriptUi final : public UiService
{
public:
    bool press(GameObject* o, bool& clicked, std::string& err) override
    {
        clicked = false;
        Button* b = buttonOn(o, err);
        if (!b)
            return false;
        clicked = b->press();
        return true;
    }

    bool hold(GameObject* o, bool& held, std::string& err) override
    {
        held = false;
        Button* b = buttonOn(o, err);
        if (!b)
            return false;
        forgetGone();
        if (find(b) != m_holds.end())
        {
            // Appended to a fresh text: `"\"" + o->path()`, or assigning the quote to err, makes GCC 12
            // at -O3 warn of an overlapping copy (-Wrestrict) that cannot happen.
            std::string why(1, '"');
            why += o->path();
            why += "\" is already held (release it first)";
            err = std::move(why);
            return false;
        }
        // A refused finger is still the script's, so its release stays a quiet no-op.
        const std::uint64_t hold = b->pointerDown();
        m_holds.push_back({Ref<Button>(b), hold});
        held = hold != 0;
        return true;
    }

    bool release(GameObject* o, bool& released, std::string& err) override
    {
        released = false;
        Button* b = buttonOn(o, err);
        if (!b)
            return false;
        forgetGone();
        const auto it = find(b);
        if (it == m_holds.end())
        {
            err = "no finger of the script holds \"" + o->path() + "\" (hold it first)";
            return false;
        }
        const std::uint64_t hold = it->hold;
        m_holds.erase(it);
        released = hold != 0 && b->pointerUp(hold, true);
        return true;
    }

private:
    struct Hold
    {
        Ref<Button> button;
        std::uint64_t hold = 0; ///< 0: the button did not take the finger
    };

    static Button* buttonOn(GameObject* o, std::string& err)
    {
        if (!o)
        {
            err = "no object to press";
            return nullptr;
        }
        auto* b = o->getComponent<Button>();
        if (!b)
            err = "no Button on \"" + o->path() + "\"";
        return b;
    }

    std::vector<Hold>::iterator find(const Button* b)
    {
        return std::find_if(m_holds.begin(), m_holds.end(), [b](const Hold& h) { return h.button.get() == b; });
    }

    /// Buttons destroyed since (a scene load) take their holds with them.
    void forgetGone()
    {
        m_holds.erase(std::remove_if(m_holds.begin(), m_holds.end(), [](const Hold& h) { return !h.button.get(); }),
                      m_holds.end());
    }

    std::vector<Hold> m_holds;
};
} // namespace

UiService& uiService()
{
    static ScriptUi service;
    return service;
}
} // namespace zorvel
