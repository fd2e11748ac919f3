/*
 * Checks how a gate file, whose rules are a version pattern, a colon and a command, yields the
 * command for a version. Rules are tried from the top and the first match ends the search, so a
 * malformed rule below it goes unnoticed. Without a match the answer is empty.
 */
#include "config/RemoteGateFile.h"
#include "engine/system/System.h"
#include "support/Throws.h"

namespace overture {
namespace {

using engine::Platform;

std::string Command(std::string_view text, std::string_view version = "1.2.3") {
    return RemoteGateFile(text).GetCommand(version);
}

TEST(GateFile, PatternsCompareThreePiecesEachOnItsOwn) {
    // A missing piece counts as 0: 1.2 matches 1.2.0, not 1.2.3. A plain piece is compared as
    // text, so 01 differs from 1, while a trailing + means at least and - at most, by number: 9+
    // takes in 10. Pieces do not carry over, so 1+.5+.* refuses 2.0.0, where 0 is below 5. A
    // mismatch ends the comparison, which is why x+ behind the 2 raises no error for 1.2.3.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"1.2.3", "1.2.3", true},
        {"1.2", "1.2.3", false},
        {"1.2", "1.2.0", true},
        {"1.2.0", "1.2", true},
        {"1.*.3", "1.2.3", true},
        {"*", "1.2.3", false},
        {"*", "7", true},
        {"1+.2.3-", "1.2.3", true},
        {"2+.*.*", "1.9.9", false},
        {"9+.*.*", "10.0.0", true},
        {"*.*.2-", "1.2.3", false},
        {"1+.5+.*", "2.0.0", false},
        {"++1++.*.*", "1.2.3", true},
        {"-1-.*.*", "1.2.3", true},
        {"1.2.3.4", "1.2.3.5", true},
        {"01.2.3", "1.2.3", false},
        {"1.2.beta", "1.2.beta", true},
        {"2.x+.*", "1.2.3", false},
    };
    for (const auto& [pattern, version, matches] : cases) {
        EXPECT_EQ(Command(pattern + ":pass", version), matches ? "pass" : "")
            << pattern << " for " << version;
    }
}

TEST(GateFile, ARuleWithAPlatformHoldsThereAlone) {
    // Platform names count with their case, so the first rule is skipped even on Android. The
    // second does not hold on Windows either, and its faulty x+ is not looked at. Words after the
    // pattern are ignored.
    const std::string text =
        "Android *.*.*:wrong\nwindows x+:wrong\nandroid *.*.*:a\nios *.*.* more:i\neditor "
        "*.*.*:e\n*.*.*:other";
    const std::pair<Platform, std::string> cases[] = {{Platform::Android, "a"},
                                                      {Platform::Ios, "i"},
                                                      {Platform::Editor, "e"},
                                                      {Platform::LinuxEditor, "e"},
                                                      {Platform::Windows, "other"}};
    for (const auto& [platform, command] : cases) {
        engine::System::Install({.platform = platform, .gameFolder = "unused", .persistentFolder = "unused"});
        EXPECT_EQ(Command(text), command);
    }
}

TEST(GateFile, FirstMatchingRuleWins) {
    // Blanks around the command are dropped, and so is the text after a second colon.
    EXPECT_EQ(Command("2.*.*:no\r\n 1.*.* : go qa : comment\r\n1.2.3:no\nnever read"), "go qa");
    // A match with an empty command still ends the search, so the second rule is not reached.
    EXPECT_EQ(Command("1.*.*:\r\n*.*.*:pass"), "");
}

TEST(GateFile, BlankLinesAreSkipped) {
    EXPECT_EQ(Command("\n \r\n*.*.*:pass"), "pass");
    EXPECT_EQ(Command("9.9.9:pass\n"), "");
    EXPECT_EQ(Command(""), "");
}

TEST(GateFile, AMalformedRuleThatIsReachedIsAFormatError) {
    // In 1.- the first piece matches, so the bare sign behind it is reached. The long number is
    // too large to be read.
    for (const char* text : {"<html>\n*.*.*:pass", "x+:pass", "+:pass", "1.-:pass", "99999999999+:pass"}) {
        EXPECT_THAT([&] { Command(text); }, test::Fails<FormatError>("[RemoteGateFile]")) << text;
    }
    // Here the version is at fault: 0+ needs a number to compare, and beta is none.
    EXPECT_THAT([] { Command("1.2.0+:pass", "1.2.beta"); }, test::Fails<FormatError>("beta"));
}

}  // namespace
}  // namespace overture
