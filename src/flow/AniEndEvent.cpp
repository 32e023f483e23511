#include "flow/AniEndEvent.hpp"

void AniEndEvent::Awake() {}
void AniEndEvent::Update() {}
void AniEndEvent::HumanEndEvent() {}
