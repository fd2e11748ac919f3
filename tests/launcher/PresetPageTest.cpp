/*
 * Checks the preset page, which builds its rows from the described properties of preset models. A
 * row is chosen by the attribute on a property, its options come from a method named after that
 * property, and a click writes the new value straight to its setter. The first test follows the
 * built-in presets through the key-value store and the tint that marks a departure from the
 * default. The others add models of their own, with some properties described wrongly so that the
 * reports can be checked.
 */
#include <fmt/format.h>

#include "engine/reflect/Module.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenQuery.h"
#include "launcher/SamplePages.h"
#include "launcher/preset/PresetModel.h"
#include "launcher/preset/PresetPage.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::KeyValueStore;
using testing::ElementsAre;

// A model with one property for each case the page must tell apart. Level is static, so a value
// chosen in one test lasts for the rest of the process.
struct Cheats : PresetModel {
    static inline int level = 7;

    static void Describe(TypeBuilder<Cheats>& type) {
        const auto mark = [](int guiType) { return DashboardGuiAttribute{guiType}; };
        const auto get = +[] { return level; };
        type.Base<PresetModel>();
        type.Property(
                "Level", get, +[](int chosen) { level = chosen; })
            .With(mark(DashboardGuiType::Options));
        // The page finds the options by appending "_GetOptionList" to the property's name, so the
        // two names must stay in step.
        type.Method("Level_GetOptionList", +[] { return std::array{10, 20}; });
        type.Property("Build", get).With(mark(DashboardGuiType::Label));
        type.Property("Crash", get).With(mark(DashboardGuiType::Button));
        // The getter returns an int, which a checkbox can't show: the page logs an error and
        // leaves the row out.
        type.Property("Lives", get).With(mark(DashboardGuiType::Checkbox));
        type.Property("Hidden", get).With(mark(DashboardGuiType::Label)).Private();
        // Here the method exists but returns an int instead of a list, which is a different
        // failure from having no method at all.
        type.Property("NoList", get).Method("NoList_GetOptionList", get);
    }
};

// Adds nothing of its own; the inherited properties must not appear a second time because of it.
struct MoreCheats : Cheats {
    static void Describe(TypeBuilder<MoreCheats>& type) { type.Base<Cheats>(); }
};

class Presets : public SamplePages {
protected:
    Ref<PresetPage> Show() {
        const Ref page = Pages().Show<PresetPage>();
        game.Step();
        return page;
    }

    /// The rows whose control is tinted, by their number.
    static std::vector<std::size_t> Tinted(PresetPage& page) {
        std::vector<std::size_t> tinted;
        for (const Ref<Node>& row : page.ItemRoot().GetNode().Children()) {
            // Rows without an image are skipped, so the result holds only the positions of rows in
            // the changed colour.
            const Ref image = row->GetBelow<engine::Image>();
            if (image && image->GetColor() == Color::Parse("#6B8BFF")) tinted.push_back(row->SiblingIndex());
        }
        return tinted;
    }
};

TEST_F(Presets, ChangesAreWrittenAtOnceAndTintedUntilTheDefaultsReturn) {
    KeyValueStore::SetInt("IsDevelopmentMode", 1);
    const Ref page = Show();
    EXPECT_THAT(Tinted(*page), ElementsAre());
    // Merely showing the page must not store any defaults.
    EXPECT_FALSE(KeyValueStore::Has("env") || KeyValueStore::Has("ShowSplash"));

    // The first four clicks open two option lists and choose from each. MaintainCheck is toggled
    // twice and so ends at its default, untinted, while Splash is toggled once.
    for (const char* label :
         {"Env:", "review", "ResMode:", "Remote", "Splash", "MaintainCheck", "MaintainCheck"}) {
        user.Click(label);
    }
    EXPECT_EQ(KeyValueStore::GetText("env"), "review");
    EXPECT_EQ(KeyValueStore::GetInt("ResMode"), 2);
    // The fallback of -1 keeps a missing key from passing for a stored 0.
    EXPECT_EQ(KeyValueStore::GetInt("ShowSplash", -1), 0);
    EXPECT_THAT(Tinted(*page), ElementsAre(0, 1, 2));

    user.Click("Clear cache");
    EXPECT_EQ(game.Logged().Count("success"), 1);
    // The rows keep their tint after a refresh, so it follows from the values and not from the
    // clicks.
    page->Refresh();
    EXPECT_THAT(Tinted(*page), ElementsAre(0, 1, 2));

    user.Click("Use defaults");
    EXPECT_THAT(Tinted(*page), ElementsAre());
    EXPECT_EQ(page->ItemRoot().GetNode().ChildCount(), 5);
    // Returning to the defaults clears the presets but spares other settings; erasing takes those
    // too.
    EXPECT_TRUE(KeyValueStore::Has("IsDevelopmentMode"));
    user.Click("Erase settings");
    EXPECT_FALSE(KeyValueStore::Has("IsDevelopmentMode"));
}

TEST_F(Presets, LaterLoadedModelsAddRowsByKind) {
    Modules::Add("Game", [](Module& module) { module.Add<Cheats, MoreCheats>(); });
    const Ref page = Show();
    // Rows are grouped by kind: options, labels, then checkboxes. Level shows no value because 7
    // is not among its options 10 and 20, and the private property does not appear.
    EXPECT_THAT(fmt::format("{}", fmt::join(engine::VisibleTexts(), "|")),
                testing::HasSubstr(
                    "Env:|live|ResMode:|Embeded|Level:|Build:|7|Splash|ConnectRemote|MaintainCheck|Use"));
    EXPECT_THAT(game.Logged().Errors(),
                ElementsAre("[DashboardPage] test.Cheats.Lives marked Checkbox, but value is not bool"));

    user.Click("Level:");
    user.Click("20");
    EXPECT_EQ(Cheats::level, 20);
    EXPECT_THAT(Tinted(*page), ElementsAre());
}

TEST_F(Presets, WhatIsMissingIsNamed) {
    const auto optionsOf = [](const char* name) {
        // The inner lambda copies the pointer, since the parameter is gone by the time the matcher
        // calls it.
        return [name] { PresetPage::GetOptionListOfProperty(*TypeOf<Cheats>().FindProperty(name)); };
    };
    EXPECT_THAT(optionsOf("Build"), Fails("[DashbaordPage] method: Build_GetOptionList not found"));
    EXPECT_THAT(optionsOf("NoList"), Fails("NoList_GetOptionList, which can not cast to IList type."));
    EXPECT_THAT([&] { Show()->OnButton("ok"); }, Fails("[DashboardPage] okHandler not set yet"));
}

}  // namespace
}  // namespace overture::test
