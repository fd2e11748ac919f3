/*
 * Builds the first screen and takes over from the launcher. Creation loads the text tables and
 * then copies the parts into the scene; start fills the list, listens to the developer switch and
 * sets off a coroutine that finishes the launcher's progress, waits and then shows the version.
 * List rows are localized when they are bound, so a change of language only has to refresh the
 * list.
 */
#include "FirstScreen.h"

#include "GameMain.h"
#include "console/CDebug.h"
#include "core/CsvUtil.h"
#include "engine/base/Log.h"
#include "engine/task/Clock.h"
#include "launcher/DeveloperModeSettings.h"
#include "launcher/LauncherRoot.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationExtension.h"
#include "localization/LocalizationManager.h"

namespace sample {

using namespace overture;
using namespace std::chrono_literals;

namespace {

/// The first row names the languages, and the first column holds the keys.
void AddTexts(const engine::TextAsset& file) {
    const auto rows = CsvUtil::ParseCsv(file.Text());
    // The cell in row 4, column 2 is stored under the language in row 0, column 2 and the key in
    // row 4, column 0. Short rows leave their missing languages out; a row longer than the header
    // throws from at().
    for (std::size_t row = 1; row < rows.size(); ++row) {
        for (std::size_t column = 1; column < rows[row].size(); ++column) {
            LocalizationManager::Stuff()->Add(rows[0].at(column), rows[row][0], rows[row][column]);
        }
    }
}

}  // namespace

void FirstScreen::Part::Describe(TypeBuilder<Part>& type) {
    type.Field("original", &Part::original).Field("parent", &Part::parent);
}

void FirstScreen::Describe(TypeBuilder<FirstScreen>& type) {
    type.Base<Component>()
        .Field("textTables", &FirstScreen::textTables_)
        .Field("parts", &FirstScreen::parts_)
        .Field("list", &FirstScreen::list_)
        .Field("version", &FirstScreen::version_)
        .Field("developerSwitch", &FirstScreen::developerSwitch_)
        .Method("SwitchLanguage", &FirstScreen::SwitchLanguage);
}

void FirstScreen::OnCreate() {
    // Before the localizers below this node wake and look their keys up.
    for (const auto& table : textTables_) AddTexts(*table);
    for (const Part& part : parts_) part.original->Root().Copy(part.parent);
}

void FirstScreen::OnStart() {
    FillList();
    developerSwitch_->statusChanged = [this] { ShowVersion(); };
    // Not awaited: OnStart returns while the takeover is still waiting.
    TakeOverAsync().Forget();
}

void FirstScreen::FillList() {
    // Connected before the count is set, so the handler is there when rows are first bound.
    // Indices start at 0 and the shown numbers at 1.
    list_->onItemRender.Connect([](int index, Node& row) {
        row.GetBelow<Text>()->SetContent(
            LocalizationExtension::Localize("Stage", {std::to_string(index + 1)}));
    });
    list_->SetNumItems(10'000);
    LanguageManager::LanguageChanged().Connect(list_,
                                               [list = list_](const std::string&) { list->RefreshList(); });
}

Task<> FirstScreen::TakeOverAsync() {
    const Ref self(this);
    Log::Info("[FirstScreen] taking over from the launcher");

    // The launcher has left the last 5 points of its progress bar to us.
    using Job = LauncherLoadingPage::Job;
    const Ref launcher = LauncherRoot::Instance;
    launcher->loadingPage->AddJob(std::make_shared<Job>(
        Job{.descrption = LocalizationExtension::Localize("Entering"), .currentValue = 5}));
    launcher->HideBaseCanvasInBackground();
    co_await engine::Clock::Delay(1s);
    // The component may have been destroyed during the wait, so no member may be used before this
    // check.
    if (!self) co_return;

    ShowVersion();
    CDebug::Log("The first screen is up", GetNode(), kScreens);
}

// Reads the mode on each call, which is why the developer switch calls it again.
void FirstScreen::ShowVersion() {
    const char* mode = DeveloperModeSettings::IsDevelopmentMode() ? " · developer" : "";
    version_->SetContent(fmt::format("Content version {}{}", CONTENT_VERSION, mode));
}

void FirstScreen::SwitchLanguage() {
    // Any language other than "en" leads to "en". GameMain also stores that the player has chosen,
    // so later starts no longer follow the launcher's language.
    GameMain::SetLanguage(LanguageManager::Language() == "en" ? "cn" : "en");
}

}  // namespace sample
