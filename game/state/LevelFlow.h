#pragma once
#include "engine/core/GameObject.h"

namespace zorvel
{
class AudioSource;
}

/// Small steps the level flow, the dialogs and the objectives share.
namespace LevelFlow
{
/// The sound source of the object tagged "MainCamera", which plays the level music; null without one.
zorvel::AudioSource* mainCameraMusic();
/// Shows or hides a referenced object; a reference the scene left empty is skipped.
void setActive(const zorvel::Ref<zorvel::GameObject>& object, bool active);
/// On a win, with b the build index of the loaded scene: "LevelOpen" becomes b when it is below b + 1.
void raiseLevelOpen();
/// Asks the advertising layer for an interstitial; it returns at once whether or not one shows.
void requestInterstitial();
} // namespace LevelFlow
