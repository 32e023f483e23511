#include "platform/sdl/SdlAudio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <optional>

#include "platform/Log.hpp"
#include "platform/headless/OggInfo.hpp"

namespace lk {

namespace {
int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlAudio::SdlAudio() { open_ = OpenMixer(); }

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Clip& c : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer() {
    Mix_Init(MIX_INIT_OGG);
    auto tryOpen = [&]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    bool ok = tryOpen();
    std::string reason;
    if (!ok) {
        reason = SDL_GetError();
        // No sound device (a build machine, a muted container): the dummy driver keeps time the same way.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = tryOpen();
    }
    if (!ok) {
        Log(std::string("audio: no sound device and no dummy driver (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    frequency_ = freq;
    channels_ = channels;
    format_ = format;
    Mix_AllocateChannels(kChannels);
    static bool told = false;  // once per run, however many mixers tests open
    if (driver_ == "dummy" && !told) {
        told = true;
        Log(reason.empty() ? "audio: using SDL's dummy audio driver (no sound device)"
                           : "audio: no sound device (" + reason + "); using SDL's dummy audio driver");
    }
    return true;
}

float SdlAudio::BufferSeconds(uint32_t bytes, int frequency, int channels, uint16_t format) {
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (frequency <= 0 || channels <= 0 || bytesPerSample <= 0) return 0;
    return static_cast<float>(static_cast<double>(bytes) / (double(frequency) * channels * bytesPerSample));
}

namespace {
// Decodes a whole clip. The file is closed here: the mixer leaks it when the data is not a sound.
Mix_Chunk* DecodeFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    return chunk;
}

// Seconds of an Ogg Vorbis file from its headers, read through SDL's file layer; nothing otherwise.
std::optional<double> HeaderSeconds(const std::string& path, long size) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes(static_cast<size_t>(std::max(0L, size)), '\0');
    size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    bytes.resize(got);
    return OggVorbisLength(bytes);
}

// Size of a file through SDL's file layer (which also reads inside an Android package); -1 if unreadable.
long FileSize(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return -1;
    Sint64 n = SDL_RWsize(rw);
    SDL_RWclose(rw);
    return static_cast<long>(n);
}
}  // namespace

int SdlAudio::LoadClip(const std::string& path, float& length) {
    length = 0;
    std::string file = path;
    long size = FileSize(file);
    if (size < 0 && !file.ends_with(".ogg")) {
        file += ".ogg";
        size = FileSize(file);
    }
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].path == file) {
            length = clips_[i].length;
            return static_cast<int>(i);
        }
    if (size < 0) {
        Log("audio: cannot read " + file);
        return -1;
    }
    if (!open_) return -1;
    Clip c;
    c.path = file;
    // A long clip streams even when its file is small: a minute and a half of music decoded whole is
    // tens of megabytes, and decoding it is most of a start.
    double seconds = size <= kStreamBytes ? HeaderSeconds(file, size).value_or(0) : 0;  // 0: not told
    if (size <= kStreamBytes && !(seconds > kStreamSeconds)) {
        c.chunk = DecodeFile(file);
        if (!c.chunk) {
            Log("audio: cannot decode " + file + ": " + Mix_GetError());
            return -1;
        }
        c.length = BufferSeconds(c.chunk->alen, frequency_, channels_, format_);
    } else {
        // Long music streams from the file; decoding it whole would cost its full size in memory.
        c.streamOnly = true;
        c.music = Mix_LoadMUS(file.c_str());
        if (!c.music) {
            Log("audio: cannot decode " + file + ": " + Mix_GetError());
            return -1;
        }
        c.length = static_cast<float>(seconds);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        double d = c.length > 0 ? 0 : Mix_MusicDuration(c.music);
        if (d > 0) c.length = static_cast<float>(d);
#endif
        if (c.length <= 0) {
            if (Mix_Chunk* chunk = DecodeFile(file)) {
                c.length = BufferSeconds(chunk->alen, frequency_, channels_, format_);
                Mix_FreeChunk(chunk);
            }
        }
    }
    length = c.length;
    clips_.push_back(c);
    return static_cast<int>(clips_.size()) - 1;
}

int SdlAudio::ChannelOf(int handle) const {
    if (handle < 0) return -1;
    int ch = handle % kChannels;
    return generation_[ch] == handle / kChannels ? ch : -1;
}

int SdlAudio::Play(int clipId, float volume, bool loop, bool music) {
    if (!open_ || clipId < 0 || clipId >= static_cast<int>(clips_.size())) return -1;
    Clip& c = clips_[clipId];
    if (music) {
        if (!c.music) c.music = Mix_LoadMUS(c.path.c_str());
        if (!c.music) {
            Log("audio: cannot stream " + c.path + ": " + Mix_GetError());
            return -1;
        }
        Mix_VolumeMusic(ToMixVolume(volume));
        if (Mix_PlayMusic(c.music, loop ? -1 : 1) != 0) return -1;
        current_ = c.music;
        musicPausedByAll_ = false;
        return 0;
    }
    if (!c.chunk) c.chunk = DecodeFile(c.path);
    if (!c.chunk) {
        Log("audio: cannot decode " + c.path + ": " + Mix_GetError());
        return -1;
    }
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0 || ch >= kChannels) return -1;
    Mix_Volume(ch, ToMixVolume(volume));  // before it starts, so no sample plays at the old volume
    if (Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0) < 0) return -1;
    generation_[ch] = (generation_[ch] + 1) % (1 << 24);
    return Handle(ch);
}

void SdlAudio::Stop(int channel, bool music) {
    if (!open_) return;
    if (music) {
        Mix_HaltMusic();
        current_ = nullptr;
        return;
    }
    if (int ch = ChannelOf(channel); ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudio::Pause(int channel, bool music) {
    if (!open_) return;
    if (music) {
        Mix_PauseMusic();
        return;
    }
    if (int ch = ChannelOf(channel); ch >= 0) Mix_Pause(ch);
}

void SdlAudio::Resume(int channel, bool music) {
    if (!open_) return;
    if (music) {
        Mix_ResumeMusic();
        return;
    }
    if (int ch = ChannelOf(channel); ch >= 0) Mix_Resume(ch);
}

void SdlAudio::SetVolume(int channel, bool music, float volume) {
    if (!open_) return;
    if (music) {
        Mix_VolumeMusic(ToMixVolume(volume));
        return;
    }
    if (int ch = ChannelOf(channel); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlAudio::IsPlaying(int channel, bool music) {
    if (!open_) return false;
    if (music) return Mix_PlayingMusic() && !Mix_PausedMusic();
    int ch = ChannelOf(channel);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

void SdlAudio::PauseAll() {
    if (!open_ || allPaused_) return;
    allPaused_ = true;
    pausedByAll_.clear();
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && !Mix_Paused(ch)) {
            Mix_Pause(ch);
            pausedByAll_.push_back(ch);
        }
    musicPausedByAll_ = Mix_PlayingMusic() && !Mix_PausedMusic();
    if (musicPausedByAll_) Mix_PauseMusic();
}

void SdlAudio::ResumeAll() {
    if (!open_ || !allPaused_) return;
    allPaused_ = false;
    // Only what PauseAll paused: a sound paused on its own stays paused.
    for (int ch : pausedByAll_) Mix_Resume(ch);
    pausedByAll_.clear();
    if (musicPausedByAll_) Mix_ResumeMusic();
    musicPausedByAll_ = false;
}

}  // namespace lk
