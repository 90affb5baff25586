#include "game/state/LevelIntro.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/Levels_Handler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(LevelIntro)

void LevelIntro::registerType(TypeBuilder<LevelIntro>& t)
{
    t.field("delay", &LevelIntro::delay);
}

void LevelIntro::onEnable()
{
    // Objects are created in scene order, so the controllers may not have registered yet; then the
    // intro waits for its first frame, when every object of the scene exists. Run earlier, the freeze
    // would be undone by the level flow controller's own creation.
    if (!Levels_Handler::instance || !Game_PlayScript::instance)
    {
        waitingForControllers = true;
        return;
    }
    begin();
}

void LevelIntro::start()
{
    if (!waitingForControllers)
        return;
    waitingForControllers = false;
    begin();
}

void LevelIntro::begin()
{
    if (Levels_Handler* objectives = Levels_Handler::instance.get())
        objectives->InitObjeiveMech();
    if (Game_PlayScript* flow = Game_PlayScript::instance.get())
        flow->Startfunc();
}
