#pragma once
// The screens' two sounds: a button's click and a dialog opening.
#include "services/AudioManager.hpp"

inline void PlayClick() { AudioManager::PlayGameEffect("sound/click"); }
inline void PlayDialogOpen() { AudioManager::PlayGameEffect("sound/tanchuang"); }
