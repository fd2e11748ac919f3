/*
 * Feeds the Wav reader files put together by the helpers in WavFiles.h and checks both what it
 * reads and how it refuses. Samples come out as floats, split by channel, and only 16-bit PCM is
 * taken. Failures fall into two kinds that the tests keep apart: OutOfRangeError for a file that
 * ends too soon, and FormatError for a container or format that is not supported.
 */
#include "downloads/Wav.h"
#include "downloads/WavFiles.h"
#include "support/Folders.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace test;
using ::testing::ElementsAre;

// Wraps the chunks in a RIFF header with the right size, so a failure comes from the chunks
// themselves.
Wav Read(const std::string& chunks) {
    return Wav(engine::AsBytes(WavFile(chunks)));
}

TEST(WavReader, SplitsTwoChannelsAndScalesTheSamples) {
    const TemporaryFolder folder;
    // The samples are interleaved as the frames (-32768, 32767) and (16384, -1). Each is divided
    // by 32768, so the lowest value gives exactly -1 and the highest stays just below 1.
    engine::ReplaceFile(folder / "a.wav", WavFile(FormatChunk(2) + DataChunk({-32768, 32767, 16384, -1})));

    const Wav wav(folder / "a.wav");

    EXPECT_THAT(wav.LeftChannel(), ElementsAre(-1.0f, 0.5f));
    EXPECT_THAT(wav.RightChannel().value(), ElementsAre(32767 / 32768.0f, -1 / 32768.0f));
    EXPECT_EQ(wav.ToString(),
              "[WAV: LeftChannel=list<float>, RightChannel=list<float>, ChannelCount=2, SampleCount=2, "
              "Frequency=22050]");
}

TEST(WavReader, FindsTheSamplesAmongOtherChunks) {
    const std::string format = FormatChunk(1), data = DataChunk({16384, -16384});
    // Each case holds the samples 16384 and -16384 and must read the same. The first list has the
    // text "data" as its content, which a plain search for the tag would take for the chunk. An
    // odd chunk is followed by a byte outside its size, and 0xFFFFFFFF means that the samples run
    // to the end of the file.
    const std::pair<std::string, std::string> cases[] = {
        {"a list before", format + Chunk("LIST", "data") + data},
        {"a list after", format + data + Chunk("LIST", "INFO")},
        {"an odd chunk and its pad byte", format + Chunk("LIST", "odd") + '\0' + data},
        {"filler before the format", Chunk("JUNK", std::string(28, 'j')) + format + data},
        {"a size that was never filled in", format + DataChunk({16384, -16384}, 0xFFFFFFFF)},
        {"the extensible format", ExtensibleFormatChunk(1, SubFormat(1)) + data},
    };
    for (const auto& [name, chunks] : cases) {
        const Wav wav = Read(chunks);
        EXPECT_THAT(wav.LeftChannel(), ElementsAre(0.5f, -0.5f)) << name;
        EXPECT_EQ(wav.RightChannel(), std::nullopt) << name;
        EXPECT_EQ(wav.Frequency(), 22050) << name;
    }
}

TEST(WavReader, TheLeftChannelIsTheFirstSampleOfEachFrameWhateverTheChannelCount) {
    for (const int channels : {1, 2, 3, 6, 8}) {
        SCOPED_TRACE(channels);
        constexpr int kFrames = 5;
        std::vector<std::int16_t> samples;
        std::vector<float> left, right;
        for (int frame = 0; frame < kFrames; ++frame) {
            // Gives neighbouring samples different values, so a wrong step between frames shows
            // up: channel 1 of frame 2 is 1000 - 8192 = -7192. Values stay between -16384 and
            // 7000, within 16 bits.
            for (int channel = 0; channel < channels; ++channel)
                samples.push_back(static_cast<std::int16_t>(1000 * channel - 4096 * frame));
            left.push_back(static_cast<float>(-4096 * frame) / 32768);
            right.push_back(static_cast<float>(1000 - 4096 * frame) / 32768);
        }

        const Wav wav = Read(FormatChunk(channels) + DataChunk(samples));

        EXPECT_EQ(wav.ChannelCount(), channels);
        EXPECT_EQ(wav.SampleCount(), kFrames);
        EXPECT_EQ(wav.LeftChannel(), left);
        // A right channel exists for exactly two channels; with one channel or with three and more
        // it is absent.
        EXPECT_EQ(wav.RightChannel(), channels == 2 ? std::optional(right) : std::nullopt);
    }
}

TEST(WavReader, AFileThatEndsTooSoonIsOutOfRange) {
    // Some of these end between chunks or inside a header, others inside a frame: "odd" is one and
    // a half samples, three samples are one and a half stereo frames, and four do not fill two
    // frames of three channels.
    const std::string files[] = {
        "",
        FormatChunk(1),
        FormatChunk(1) + "data",
        FormatChunk(1) + Chunk("data", "odd"),
        FormatChunk(2) + DataChunk({1, 2, 3}),
        FormatChunk(3) + DataChunk({1, 2, 3, 4}),
        Chunk("fmt ", "tiny") + DataChunk({1}),
        // As a signed number, this size leads back to the chunk itself.
        FormatChunk(1) + Chunk("LIST", "", -8) + DataChunk({1}),
        ExtensibleFormatChunk(1, SubFormat(1).substr(0, 15)) + DataChunk({1}),
    };
    // The element is taken by reference so that its address less the array's start gives the index
    // of a failing case.
    for (const std::string& chunks : files) {
        EXPECT_THAT([&] { Read(chunks); }, Fails<OutOfRangeError>("[Wav]")) << &chunks - files;
    }
    // The tag is right but the file stops after it, so this counts as too short and not as another
    // container.
    EXPECT_THAT([] { Wav(engine::AsBytes("RIFF")); }, Fails<OutOfRangeError>("ends within its header"));
}

TEST(WavReader, RefusesEveryOtherContainer) {
    // The content is valid, so in the first two cases only the outer tag can be the reason for the
    // refusal.
    const std::string body = "WAVE" + FormatChunk(1) + DataChunk({1, 2});
    // "ID3" is shorter than a RIFF header and must still be reported as another container, so the
    // tag has to be judged before the length.
    const std::string files[] = {
        // The big-endian twin, whose numbers would all be read backwards.
        Chunk("RIFX", body),
        Chunk("RF64", body),
        Chunk("RIFF", "AVI " + FormatChunk(1) + DataChunk({1, 2})),
        Chunk("FORM", "AIFF" + Chunk("COMM", std::string(18, '\0'))),
        "ID3",
        std::string(64, '\0'),
    };
    for (const std::string& file : files) {
        EXPECT_THAT([&] { Wav(engine::AsBytes(file)); }, Fails<FormatError>("only RIFF WAVE files"))
            << &file - files;
    }
}

TEST(WavReader, RefusesWhatIsNot16BitPcm) {
    // Wrong sample sizes and a wrong code, each in the plain header and in the extensible one,
    // where the code sits in the sub-format.
    std::vector<std::string> formats{FormatChunk(1, 8), FormatChunk(1, 24), FormatChunk(1, 16, 3),
                                     ExtensibleFormatChunk(1, SubFormat(3)),
                                     ExtensibleFormatChunk(1, SubFormat(1), 8)};
    // Sub-formats that begin as PCM's does, and differ from it further on.
    for (std::size_t at = 2; at < 16; ++at) {
        std::string subFormat = SubFormat(1);
        subFormat[at] = static_cast<char>(subFormat[at] ^ 0x20);
        formats.push_back(ExtensibleFormatChunk(1, subFormat));
    }
    for (const std::string& format : formats) {
        EXPECT_THAT([&] { Read(format + DataChunk({1, 2, 3})); }, Fails<FormatError>("only 16-bit PCM"))
            << &format - formats.data();
    }
    // Samples cannot be read before their format is known, so a data chunk without one is an error
    // of format, not of length.
    EXPECT_THAT([] { Read(DataChunk({1})); }, Fails<FormatError>("no format chunk"));
    EXPECT_THAT([] { Read(FormatChunk(0) + DataChunk({1})); }, Fails<FormatError>("no channels"));
    std::string misaligned = FormatChunk(2);
    // Skips the 8 bytes of the chunk header and then 2 + 2 + 4 + 4 bytes of fields to reach the
    // frame size. Two 16-bit channels take 4 bytes, so 6 contradicts the rest of the header.
    misaligned[8 + 12] = 6;
    EXPECT_THAT([&] { Read(misaligned + DataChunk({1, 2, 3})); }, Fails<FormatError>("cannot take 6 bytes"));
}

}  // namespace
}  // namespace overture
