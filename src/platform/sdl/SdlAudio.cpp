#include "platform/sdl/SdlAudio.hpp"

namespace lk {

SdlAudio::SdlAudio() {}
SdlAudio::~SdlAudio() = default;
int SdlAudio::LoadClip(const std::string&, float& length) { length = 0; return -1; }
int SdlAudio::Play(int, float, bool, bool) { return -1; }
void SdlAudio::Stop(int, bool) {}
void SdlAudio::Pause(int, bool) {}
void SdlAudio::Resume(int, bool) {}
void SdlAudio::SetVolume(int, bool, float) {}
bool SdlAudio::IsPlaying(int, bool) { return false; }
void SdlAudio::PauseAll() {}
void SdlAudio::ResumeAll() {}
float SdlAudio::BufferSeconds(uint32_t, int, int, uint16_t) { return 0; }
int SdlAudio::ChannelOf(int) const { return -1; }
bool SdlAudio::OpenMixer() { return false; }

}  // namespace lk
