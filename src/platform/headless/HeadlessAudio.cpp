/*
 * Models playback with the clock alone. A voice stores its start time and counts as playing until
 * the unscaled time since then reaches the clip's length. Clip ids are indexes into clipLengths_.
 * Music always uses channel 0, so new music replaces the old, while each other sound gets a fresh
 * number.
 */
#include "platform/headless/HeadlessAudio.hpp"

#include "platform/Time.hpp"
#include "platform/headless/OggInfo.hpp"

namespace lk {
namespace {
double Now() { return Time::unscaledTime(); }
}

int HeadlessAudio::LoadClip(const std::string& path, float& length) {
    auto seconds = OggVorbisFileLength(path);
    // An unreadable file takes no id, and Play turns the -1 away.
    if (!seconds) {
        length = 0;
        return -1;
    }
    length = static_cast<float>(*seconds);
    clipLengths_.push_back(length);
    return static_cast<int>(clipLengths_.size()) - 1;
}

int HeadlessAudio::Play(int clipId, float, bool loop, bool music) {
    if (clipId < 0 || clipId >= static_cast<int>(clipLengths_.size())) return -1;
    int channel = music ? 0 : nextChannel_++;
    voices_[channel] = Voice{clipLengths_[clipId], loop, Now()};
    return channel;
}

HeadlessAudio::Voice* HeadlessAudio::Find(int channel, bool music) {
    auto it = voices_.find(music ? 0 : channel);
    return it == voices_.end() ? nullptr : &it->second;
}

void HeadlessAudio::Stop(int channel, bool music) { voices_.erase(music ? 0 : channel); }

void HeadlessAudio::Pause(int channel, bool music) {
    // A second pause keeps the first time, so the gap is measured in full.
    if (auto* v = Find(channel, music); v && v->pausedAt < 0) v->pausedAt = Now();
}

void HeadlessAudio::Resume(int channel, bool music) {
    if (auto* v = Find(channel, music); v && v->pausedAt >= 0) {
        // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at
        // 15, it becomes 13, with 2 seconds still played.
        v->startedAt += Now() - v->pausedAt;
        v->pausedAt = -1;
        v->pausedAll = false;
    }
}

void HeadlessAudio::SetVolume(int, bool, float) {}

bool HeadlessAudio::IsPlaying(int channel, bool music) {
    Voice* v = Find(channel, music);
    if (!v || v->pausedAt >= 0) return false;
    if (v->loop) return true;
    if (Now() - v->startedAt < v->length) return true;
    // A finished voice is dropped only when someone asks about it.
    voices_.erase(music ? 0 : channel);
    return false;
}

void HeadlessAudio::PauseAll() {
    for (auto& [ch, v] : voices_)
        if (v.pausedAt < 0) {
            v.pausedAt = Now();
            v.pausedAll = true;
        }
}

void HeadlessAudio::ResumeAll() {
    // Only what PauseAll paused; a source paused on its own stays paused.
    for (auto& [ch, v] : voices_)
        if (v.pausedAll) {
            v.startedAt += Now() - v.pausedAt;
            v.pausedAt = -1;
            v.pausedAll = false;
        }
}

}  // namespace lk
