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
        if (!o)
        {
            err = "no object to press";
            return false;
        }
        auto* b = o->getComponent<Button>();
        if (!b)
        {
            err = "no Button on \"" + o->path() + "\"";
            return false;
        }
        clicked = b->press();
        return true;
    }
};
} // namespace

UiService& uiService()
{
    static ScriptUi service;
    return service;
}
} // namespace zorvel
