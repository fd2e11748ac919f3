#include "downloads/Wav.h"
#include "downloads/WavFiles.h"
#include "support/Folders.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace test;
using ::testing::ElementsAre;

Wav Read(const std::string& chunks) {
    return Wav(engine::AsBytes(WavFile(chunks)));
}

TEST(WavReader, SplitsTwoChannelsAndScalesTheSamples) {
    const TemporaryFolder folder;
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
    const std::pair<std::string, std::string> cases[] = {
        {"a list before", format + Chunk("LIST", "data") + data},
        {"a list after", format + data + Chunk("LIST", "INFO")},
        {"an odd chunk and its pad byte", format + Chunk("LIST", "odd") + '\0' + data},
        {"filler before the format", Chunk("JUNK", std::string(28, 'j')) + format + data},
        {"a size that was never filled in", format + DataChunk({16384, -16384}, 0xFFFFFFFF)},
        {"the extensible format",
         FormatChunk(1, 16, 0xFFFE, std::string(8, '\0') + LittleEndian(1, 2)) + data},
        {"six channels, read as one", FormatChunk(6) + data},
    };
    for (const auto& [name, chunks] : cases) {
        const Wav wav = Read(chunks);
        EXPECT_THAT(wav.LeftChannel(), ElementsAre(0.5f, -0.5f)) << name;
        EXPECT_EQ(wav.RightChannel(), std::nullopt) << name;
        EXPECT_EQ(wav.Frequency(), 22050) << name;
    }
}

TEST(WavReader, AFileThatEndsTooSoonIsOutOfRange) {
    const std::string files[] = {
        "",
        FormatChunk(1),
        FormatChunk(1) + "data",
        FormatChunk(1) + Chunk("data", "odd"),
        FormatChunk(2) + DataChunk({1, 2, 3}),
        Chunk("fmt ", "tiny") + DataChunk({1}),
        // As a signed number, this size leads back to the chunk itself.
        FormatChunk(1) + Chunk("LIST", "", -8) + DataChunk({1}),
    };
    for (const std::string& chunks : files) {
        EXPECT_THAT([&] { Read(chunks); }, Fails<OutOfRangeError>("[Wav]")) << &chunks - files;
    }
}

TEST(WavReader, RefusesWhatIsNot16BitPcm) {
    const std::string extensibleFloat = FormatChunk(1, 16, 0xFFFE, std::string(8, '\0') + LittleEndian(3, 2));
    for (const std::string& format :
         {FormatChunk(1, 8), FormatChunk(1, 24), FormatChunk(1, 16, 3), extensibleFloat}) {
        EXPECT_THAT([&] { Read(format + DataChunk({1, 2, 3})); }, Fails<FormatError>("only 16-bit PCM"));
    }
    EXPECT_THAT([] { Read(DataChunk({1})); }, Fails<FormatError>("no format chunk"));
}

}  // namespace
}  // namespace overture
