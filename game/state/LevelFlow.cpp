/*
 * Helpers that look up their target on each call and do nothing when the camera, object or ads
 * instance is absent.
 */
#include "game/state/LevelFlow.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/ads/AdsScript.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

namespace LevelFlow
{
AudioSource* mainCameraMusic()
{
    GameObject* camera = findWithTag("MainCamera");
    return camera ? camera->getComponent<AudioSource>() : nullptr;
}

void setActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* o = object.get())
        o->setActive(active);
}

void raiseLevelOpen()
{
    const int b = Scenes::get().activeBuildIndex();
    // With b = 3, a stored 3 is rewritten as 3 and a stored 4 is kept, so the value never drops.
    if (Prefs::GetInt(Keys::LevelOpen, 0) < b + 1)
        Prefs::SetInt(Keys::LevelOpen, b);
}

void requestInterstitial()
{
    if (AdsScript* ads = AdsScript::instance.get())
        ads->Show_Interstitial();
}
} // namespace LevelFlow
