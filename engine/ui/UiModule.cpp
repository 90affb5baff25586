/*
 * Registers the UI component types with the type registry, doing nothing when UiElement is already
 * there, and installs the hook through which other code presses a button on an object.
 */
#include "engine/app/Modules.h"
#include "engine/core/Hooks.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
void initUiModule()
{
    if (Registry::find("UiElement"))
        return;
    // Bases first: a derived type links to its base's registration.
    Registry::add<UiElement>("UiElement").builtIn = true;
    Registry::add<Text>("Text").builtIn = true;
    Registry::add<Image>("Image").builtIn = true;
    Registry::add<RawImage>("RawImage").builtIn = true;
    Registry::addData<PersistentCall>("PersistentCall");
    Registry::add<Button>("Button").builtIn = true;
    Registry::add<Slider>("Slider").builtIn = true;

    // The return value tells whether a Button was found. The result of the press itself goes into
    // clicked, so a refused press returns true with clicked false and err untouched.
    Hooks::pressButton = [](GameObject* o, bool& clicked, std::string& err)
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
    };
}
} // namespace zorvel
