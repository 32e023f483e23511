#pragma once
// Creates the sound service, the event bus and the reward-video bridge (with the desktop stand-in
// and its overlay, or the Android bridge on Android). Call first, on a fresh engine whose asset
// root is set. False with a log line when an asset it needs is missing.
#include "platform/Scene.hpp"
#include "services/ServicesOptions.hpp"

bool SetupServices(lk::Scene& scene, const ServicesOptions& options);
