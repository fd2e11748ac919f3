/*
 * Compares AesUtility with the openssl command, which must be installed, so that both directions
 * are checked against an independent implementation. Model and RunOpenSsl have to describe the
 * same key and vector, one as text and the other as hex, and a change to one needs the same change
 * in the other. Failures inside the cipher are expected as empty results with a log line, and
 * faulty models as exceptions. The Base64 reader used for texts is tested at the end.
 */
#include <gmock/gmock.h>

#include "core/AesUtility.h"
#include "engine/base/Base64.h"
#include "engine/base/Hash.h"
#include "engine/base/Strings.h"
#include "support/Folders.h"
#include "support/LogCapture.h"
#include "support/Process.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::AsBytes, engine::ToBytes;

// The names complete "aes-256-" in the command. Cts is left out here because AesUtility refuses
// it.
constexpr std::pair<CipherMode, const char*> kModes[] = {
    {CipherMode::Cbc, "cbc"}, {CipherMode::Ecb, "ecb"}, {CipherMode::Ofb, "ofb"}, {CipherMode::Cfb, "cfb"}};

// The key is filled with spaces, and the vector is cut inside a character.
AesUtility::AesModel Model(Bytes data, CipherMode mode, PaddingMode padding) {
    // The key's 9 bytes are followed by 23 spaces to make 32. The vector has six characters of 3
    // bytes, 18 in all, and the cut at 16 keeps five of them and the first byte of the sixth.
    return {std::move(data), "short key", "向量向量向量", mode, padding};
}

// Options are split at spaces, so no single option may contain one. The output is read before the
// temporary folder goes away on return.
Bytes RunOpenSsl(const std::string& options, const Bytes& input) {
    const TemporaryFolder folder;
    engine::ReplaceFile(folder / "in", input);
    std::vector<std::string> command = engine::Split("openssl enc " + options, " ");
    command.insert(command.end(),
                   {"-K", engine::ToHex(AsBytes("short key                       ")), "-iv",
                    "e59091e9878fe59091e9878fe59091e9", "-in", folder / "in", "-out", folder / "out"});
    RunProgram(command);
    return engine::ReadFile(folder / "out");
}

Bytes Counting(std::size_t size) {
    Bytes bytes(size);
    // 251 is prime, so the pattern does not line up with 16-byte blocks, and swapped or repeated
    // blocks show up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = i % 251;
    return bytes;
}

TEST(Aes, GivesTheBytesOfTheOpenSslCommandInEveryMode) {
    for (const auto& [mode, name] : kModes) {
        // The command pads only the modes that need whole blocks.
        const bool isStream = mode == CipherMode::Ofb || mode == CipherMode::Cfb;
        const PaddingMode padding = isStream ? PaddingMode::None : PaddingMode::Pkcs7;
        // Covers no data, exactly one block, which Pkcs7 extends by a full block of padding, a
        // broken last block, and more than 3 MiB.
        for (const std::size_t size : {0, 16, 37, (3 << 20) + 5}) {
            const Bytes plain = Counting(size);
            const Bytes expected = RunOpenSsl(fmt::format("-aes-256-{}", name), plain);
            // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
            EXPECT_TRUE(AesUtility::Encrypt(Model(plain, mode, padding)) == expected) << name << size;
            EXPECT_TRUE(AesUtility::Decrypt(Model(expected, mode, padding)) == plain) << name << size;
        }
    }
}

TEST(Aes, FillsTheLastBlockAsEachPaddingPrescribes) {
    using testing::_, testing::ElementsAre;
    const std::pair<PaddingMode, testing::Matcher<Bytes>> cases[] = {
        {PaddingMode::Pkcs7, ElementsAre(3, 3, 3)},
        {PaddingMode::Zeros, ElementsAre(0, 0, 0)},
        {PaddingMode::AnsiX923, ElementsAre(0, 0, 3)},
        {PaddingMode::Iso10126, ElementsAre(_, _, 3)},
    };
    const Bytes plain = Counting(13);
    for (const auto& [mode, name] : kModes) {
        for (const auto& [padding, tail] : cases) {
            const Bytes cipher = AesUtility::Encrypt(Model(plain, mode, padding)).value();
            // With -nopad the command leaves the padding in place, so the last 3 of the 16 bytes
            // can be inspected.
            const Bytes padded = RunOpenSsl(fmt::format("-d -nopad -aes-256-{}", name), cipher);
            ASSERT_EQ(padded.size(), 16);
            EXPECT_THAT(Bytes(padded.begin() + 13, padded.end()), tail);
            // Zeros cannot be told from data that ends in zeros, so decrypting keeps them and
            // returns all 16 bytes. The other paddings record their length and give back the 13.
            EXPECT_EQ(AesUtility::Decrypt(Model(cipher, mode, padding)),
                      padding == PaddingMode::Zeros ? padded : plain);
        }
    }
}

TEST(Aes, LogsFailuresOfTheCipherAndThrowsThoseOfTheModel) {
    const LogCapture log;
    EXPECT_EQ(AesUtility::Encrypt(Model(Counting(5), CipherMode::Cbc, PaddingMode::None)), std::nullopt);
    EXPECT_EQ(AesUtility::Decrypt(Model(Counting(17), CipherMode::Cbc, PaddingMode::Pkcs7)), std::nullopt);
    // Both blocks are encrypted without padding so that their own last bytes are read as padding.
    // The first claims 17 bytes, more than a block; the second claims 3, but one of those three
    // bytes is a 2.
    for (const std::string_view block : {"123456789012345\x11", "1234567890123\2\3\3"}) {
        const auto cipher = AesUtility::Encrypt(Model(ToBytes(block), CipherMode::Cbc, PaddingMode::None));
        EXPECT_EQ(AesUtility::Decrypt(Model(*cipher, CipherMode::Cbc, PaddingMode::Pkcs7)), std::nullopt);
    }
    // One error for each of the four failures so far; the faults below throw instead.
    EXPECT_EQ(log.Errors().size(), 4);

    EXPECT_THAT([] { AesUtility::Encrypt(Model({}, CipherMode::Cts, PaddingMode::Pkcs7)); },
                Fails<ArgumentError>("unsupported cipher mode"));
    EXPECT_THAT([] { AesUtility::Decrypt({}); }, Fails<NullValueError>("Key"));
}

TEST(Aes, TurnsTextsIntoBase64AndBack) {
    for (const std::string text : {"", "sixteen letters!", "一段比两个分组还要长的文字 🎉"}) {
        const std::string cipher = AesUtility::Encrypt(text, "short key", "向量向量向量");
        const Bytes expected = RunOpenSsl("-aes-256-cbc -base64 -A", ToBytes(text));
        EXPECT_EQ(cipher, engine::AsText(expected));
        // Trailing spaces in the key vanish in the filling, and whatever follows the vector's 16th
        // byte is ignored, so these variants still decrypt.
        EXPECT_EQ(AesUtility::Decrypt(cipher, "short key  ", "向量向量向量 is cut"), text);
        // A wrong key is noticed through bad padding, which about one wrong key in 256 passes by
        // chance. Other texts or keys may therefore behave differently here.
        EXPECT_EQ(AesUtility::Decrypt(cipher, "wrong key", "向量向量向量"), "");
    }
    EXPECT_THAT([] { AesUtility::Decrypt("not Base64!", "key", "iv"); }, Fails<FormatError>());
}

TEST(Base64, AllowsWhiteSpaceButNoOtherLiberty) {
    EXPECT_EQ(engine::FromBase64(" YW\r\nJj\tZA== "), ToBytes("abcd"));
    EXPECT_EQ(engine::FromBase64(""), Bytes{});
    // Covers absent or excess padding, data after the padding, and the URL alphabet.
    for (const char* text : {"YQ", "Y===", "====", "YQ==YQ==", "YQ=a", "a-b_"}) {
        EXPECT_THAT([&] { engine::FromBase64(text); }, Fails<FormatError>()) << text;
    }
}

}  // namespace
}  // namespace overture::test
