#include "engine/app/Modules.h"
#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace zorvel
{
namespace
{
/// Down and up edges belong to the frame that saw them: they clear when it ends.
class InputFrames : public Subsystem
{
public:
    void endFrame() override { Input::endFrame(); }
};
} // namespace

void initInputModule()
{
    if (Registry::find("Joystick"))
        return;
    Registry::add<Joystick>("Joystick").builtIn = true;
    static InputFrames frames;
    World::get().addSubsystem(&frames);
    Hooks::input = [](const std::vector<std::string>& args, std::string& err) { return Input::command(args, err); };
}
} // namespace zorvel
