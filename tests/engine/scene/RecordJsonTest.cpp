/*
 * Tests turning described records into JSON and back. Sheet holds a list of Score, so the cases go
 * through nested records, enumerations, and numbers at the edge of their range. Both types have a
 * defaulted comparison, which lets a test compare whole records after reading.
 */
#include "engine/scene/RecordJson.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

enum class Rank { Low = -1, High = 7 };

struct Score {
    Rank rank = Rank::High;
    std::uint64_t points = 0;
    double share = 0;

    bool operator==(const Score&) const = default;
    static void Describe(TypeBuilder<Score>& type) {
        type.Field("rank", &Score::rank).Field("points", &Score::points).Field("share", &Score::share);
    }
};

struct Sheet {
    std::string title = "untitled";
    bool isFinal = false;
    std::vector<Score> scores;

    bool operator==(const Sheet&) const = default;
    static void Describe(TypeBuilder<Sheet>& type) {
        type.Field("title", &Sheet::title).Field("isFinal", &Sheet::isFinal).Field("scores", &Sheet::scores);
    }
};

TEST(RecordJson, WritesFieldsInOrderAndReadsThemBack) {
    // The largest 64-bit number has no exact double, so it comes back equal only if it is never
    // read as one. The rank is written as its number, -1.
    const Sheet sheet{"a\"\n中", true, {{Rank::Low, UINT64_MAX, 0.1}}};
    const std::string json = RecordJson::Write(sheet);
    EXPECT_EQ(json, R"({"title":"a\"\n中","isFinal":true,)"
                    R"("scores":[{"rank":-1,"points":18446744073709551615,"share":0.1}]})");
    EXPECT_EQ(RecordJson::Read<Sheet>(json), sheet);
    // The byte FF can't occur in UTF-8 and is replaced by U+FFFD, so the output stays valid text.
    EXPECT_EQ(RecordJson::Read<Sheet>(RecordJson::Write(Sheet{"\xFF!"})).title, "\uFFFD!");
}

TEST(RecordJson, PassesOverWhatIsUnknownOrNull) {
    // A null leaves the title at its default, and unknown keys are skipped at both levels, so the
    // score keeps its defaults too.
    EXPECT_EQ(RecordJson::Read<Sheet>(R"({"title": null, "new": [1], "scores": [{"newer": {}}]})"),
              Sheet{.scores = {Score{}}});
}

TEST(RecordJson, RefusesWhatIsNoSuchRecord) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "unexpected end"},
        {"[]", "expected an object"},
        {R"({"scores": [{"points": -1}]})", "scores > [0] > points"},
        {std::string(100'000, '['), "too deeply"},
    };
    for (const auto& [json, reason] : cases) {
        EXPECT_THAT([&] { RecordJson::Read<Sheet>(json); }, test::Fails<FormatError>(reason));
    }
}

}  // namespace
}  // namespace overture::engine
