#pragma once
// The screens' sounds: every effect at 0.6; silent when there is no sound service (unit tests).
#include "services/AudioManager.hpp"

inline void PlayScreenEffect(const char* path) {
    if (auto* a = AudioManager::GetInstance()) a->PlayEffect(path, 0.6f);
}
inline void PlayClick() { PlayScreenEffect("sound/click"); }
inline void PlayDialogOpen() { PlayScreenEffect("sound/tanchuang"); }
