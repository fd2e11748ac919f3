#include "ConsoleGame.h"
#include "console/CDebugSubSystemEnumConfig.h"

namespace overture::test {
namespace {

using engine::KeyValueStore;
using testing::ElementsAre;
using Registry = CDebugSubSystemEnumConfig;
using SubSystems = ConsoleGame;

template <int kTaken>
struct Clash {
    enum class Members { Before = 0, Taken = kTaken, After = -1 };

    friend void Describe(TypeBuilder<Members>& type) {
        type.Attribute(CDebugSubSystemAttribute{})
            .Enumerator("Before", Members::Before)
            .Enumerator("Taken", Members::Taken);
        if (kTaken > 0) type.Enumerator("After", Members::After);
    }
};

enum class Late { Seven = 7, Eight = 8 };

void Describe(TypeBuilder<Late>& type) {
    type.Attribute(CDebugSubSystemAttribute{})
        .Enumerator("Seven", Late::Seven)
        .Enumerator("Eight", Late::Eight)
        .With(CDebugSubSystemLabelAttribute{"八"});
}

template <int kTaken>
void ListClashingModule() {
    Modules::Add("Clash", [](Module& module) { module.Add<typename Clash<kTaken>::Members>(); });
    CDebugSettings::Instance().SubSystemDefinedAssembly().emplace_back("Clash");
}

TEST_F(SubSystems, AreRegisteredInOrderWithNamesAndLabels) {
    EXPECT_EQ(Registry::GetSubSystemLabel(77), "77");
    EXPECT_EQ(Registry::GetSubSystemName(42), "42");

    std::vector<std::string> described;
    for (const int key : Registry::GetAllSubSystemList()) {
        described.push_back(
            fmt::format("{} {} {}", key, Registry::GetSubSystemName(key), Registry::GetSubSystemLabel(key)));
    }
    EXPECT_THAT(described,
                ElementsAre("2147483647 Engine_Native_Log Engine_Native_Log", "1 Town Town", "2 Shop 商店",
                            "-5 Debt Debt", "-2147483648 Not_Classified Not_Classified", "42 42 42"));
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

TEST_F(SubSystems, AMissingOrClashingModuleIsReportedAndTheRestIsBuilt) {
    Settings().SubSystemDefinedAssembly().emplace_back("Nowhere");
    ListClashingModule<2>();

    EXPECT_THAT(Registry::GetAllSubSystemList(), ElementsAre(INT32_MAX, 1, 2, -5, 0, INT32_MIN));
    EXPECT_EQ(Registry::GetSubSystemName(2), "Taken");
    EXPECT_EQ(Registry::GetSubSystemLabel(2), "商店");
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(testing::HasSubstr("Taken")));

    // The missing module matters once an integer has no name.
    Registry::GetSubSystemName(42);
    Registry::GetSubSystemName(43);
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(testing::HasSubstr("Taken"), "未找到Assembly Nowhere "));
}

TEST_F(SubSystems, AModuleThatLoadsLaterNamesTheRecordsFromThenOn) {
    Settings().SubSystemDefinedAssembly().emplace_back("Late");
    CDebug::Log("before", 7);
    CDebug::Log("unknown", 9);
    EXPECT_EQ(Registry::GetSubSystemLabel(8), "8");
    Modules::Add("Late", [](Module& module) { module.Add<Late>(); });
    CDebug::Log("after", 7);
    CDebug::Log("labelled", 8);

    std::vector<std::string> records;
    for (const LogWriter& record : RecordsOf(*ManagedLogFile::Current())) {
        records.push_back(record.logFileName + " " + record.msg);
    }
    EXPECT_THAT(records, ElementsAre("7 before", "9 unknown", "Seven after", "Eight labelled"));
    EXPECT_THAT(Registry::GetAllSubSystemList(), ElementsAre(INT32_MAX, 1, 2, -5, 7, 8, INT32_MIN, 9));
    EXPECT_EQ(Registry::GetSubSystemLabel(8), "八");
    EXPECT_THAT(game.Logged().Errors(), ElementsAre("未找到Assembly Late "));
}

TEST_F(SubSystems, TakingTheDefaultIntegerFailsOnlyTheFirstUse) {
    ListClashingModule<INT32_MIN>();
    EXPECT_THROW(Registry::AllSubSystemListCount(), ArgumentError);
    EXPECT_EQ(Registry::AllSubSystemListCount(), 6);
}

TEST_F(SubSystems, FlagsLiveInTheStoreAndFilterNothing) {
    KeyValueStore::SetInt("2", 5);
    Registry::SetSubSystemPrefs(1, false);
    EXPECT_EQ(KeyValueStore::GetInt("1", -1), 0);
    EXPECT_FALSE(Registry::IsSubSystemOn(std::array{1, 2}));
    EXPECT_TRUE(Registry::IsSubSystemOn(std::array{1, 3}));
    CDebug::Log("still written", 1);
    EXPECT_EQ(LastRecord().msg, "still written");

    Registry::SetAllState(true);
    EXPECT_TRUE(Registry::IsSubSystemOn(2));
    EXPECT_EQ(KeyValueStore::GetInt("-2147483648", -1), 1);
    EXPECT_EQ(Registry::SubSystemSettingsVersion, 1 + 5);
}

}  // namespace
}  // namespace overture::test
