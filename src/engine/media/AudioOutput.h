#pragma once

#include <span>
#include <string>

namespace overture::engine {

/// The audio device, which plays the sum of its voices. Main thread only.
///
/// It is opened for the first voice, so a game that makes no sound pays nothing for it. Where there is no
/// device, that is logged once and the voices run at their usual pace, unheard.
class AudioOutput {
public:
    /// Voices give interleaved floats in this layout.
    static constexpr int kChannels = 2;
    static constexpr int kRate = 48000;

    class Voice {
    public:
        /// Adds the voice's next samples to those in the buffer. Called on the device's thread.
        virtual void MixInto(std::span<float> buffer) = 0;

    protected:
        ~Voice() = default;
    };

    /// The SDL driver to open: "dummy" plays to nowhere, and the empty name is the system's choice.
    static void UseDriver(std::string name);

    static void Add(Voice& voice);
    /// When this returns, the device's thread has left the voice for good.
    static void Remove(Voice& voice);

    static void Close();
};

}  // namespace overture::engine
