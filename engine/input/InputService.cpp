#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace zorvel
{
namespace
{
/// Down and up edges belong to the frame that saw them: they clear when it ends.
class InputFrames final : public Subsystem
{
public:
    void endFrame() override
    {
        Input::endFrame();
        TouchPad::endFrame();
    }
};

class ScriptInput final : public InputService
{
public:
    bool command(const std::vector<std::string>& args, std::string& err) override { return Input::command(args, err); }
};
} // namespace

Subsystem& inputFrames()
{
    static InputFrames frames;
    return frames;
}

InputService& inputService()
{
    static ScriptInput service;
    return service;
}
} // namespace zorvel
