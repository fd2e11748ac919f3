/*
 * Sums the registered voices into one SDL device. The first `Add` opens it, and from then on SDL
 * calls `Mix` on its own thread. The mutex guards the voice list between that thread and `Add` and
 * `Remove`; the other state belongs to the main thread. A driver name takes effect only if it is
 * set before the device is opened.
 */
#include "engine/media/AudioOutput.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <SDL.h>

#include "engine/base/Log.h"

namespace overture::engine {

namespace {

// At 48000 frames a second, 1024 frames are about 21 ms of sound per callback.
constexpr int kBufferFrames = 1024;

struct Output {
    std::string driver;
    bool triedToOpen = false;
    SDL_AudioDeviceID device = 0;

    std::mutex mutex;  // Guards the voices, and is held while they are mixed.
    std::vector<AudioOutput::Voice*> voices;
};

Output& TheOutput() {
    static Output output;
    return output;
}

void Mix(void*, Uint8* bytes, int size) {
    const std::span buffer(reinterpret_cast<float*>(bytes), size / sizeof(float));
    // Voices add to what is there, so the buffer must start as silence.
    std::ranges::fill(buffer, 0.0f);
    const std::scoped_lock lock(TheOutput().mutex);
    for (AudioOutput::Voice* voice : TheOutput().voices) voice->MixInto(buffer);
    // Limits the sum, not each voice: 0.75 and 0.5 make 1.25, which is played as 1.
    for (float& sample : buffer) sample = std::clamp(sample, -1.0f, 1.0f);
}

/// The running device, or 0.
SDL_AudioDeviceID OpenDevice(const std::string& driver) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const SDL_AudioSpec format{.freq = AudioOutput::kRate,
                               .format = AUDIO_F32SYS,
                               .channels = AudioOutput::kChannels,
                               .samples = kBufferFrames,
                               .callback = &Mix};
    // No change of format is allowed, so SDL converts for the hardware and `Mix` can count on
    // stereo floats.
    const SDL_AudioDeviceID device = hasDriver ? SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0) : 0;
    if (device) {
        // SDL opens a device paused.
        SDL_PauseAudioDevice(device, 0);
    } else {
        Log::Warning("[AudioOutput] no audio device, going on without sound: {}", SDL_GetError());
        // Balances the init above, so that a second attempt can start the subsystem with another
        // driver.
        if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

}  // namespace

void AudioOutput::UseDriver(std::string name) {
    TheOutput().driver = std::move(name);
}

void AudioOutput::Add(Voice& voice) {
    Output& output = TheOutput();
    // Set even if opening fails, so later voices do not try again until `Close` resets it.
    if (!std::exchange(output.triedToOpen, true)) {
        output.device = OpenDevice(output.driver);
        // The dummy driver still calls `Mix`, which keeps the voices advancing.
        if (!output.device) output.device = OpenDevice("dummy");
    }
    const std::scoped_lock lock(output.mutex);
    output.voices.push_back(&voice);
}

void AudioOutput::Remove(Voice& voice) {
    // Waits for a mix in progress, which holds the same mutex.
    const std::scoped_lock lock(TheOutput().mutex);
    std::erase(TheOutput().voices, &voice);
}

void AudioOutput::Close() {
    Output& output = TheOutput();
    output.triedToOpen = false;
    if (!output.device) return;
    // Closing waits for a running callback, which takes the mutex, so holding it here would
    // deadlock.
    SDL_CloseAudioDevice(std::exchange(output.device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace overture::engine
