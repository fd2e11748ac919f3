#include "launcher/LauncherLoadingPage.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/task/Clock.h"

namespace overture {

namespace {

/// The bar only ever nears its target, and the percent text rounds up: coming down, it would stay one too
/// high for good. So from this close the bar jumps.
constexpr float kArrivalDistance = 1e-5f;

}  // namespace

void LauncherLoadingPage::Describe(TypeBuilder<LauncherLoadingPage>& type) {
    using Page = LauncherLoadingPage;
    type.Base<Component>()
        .Field("DownloadProgressText", &Page::DownloadProgressText)
        .Property("MaxValue", &Page::MaxValue, &Page::SetMaxValue)
        .Property("ProgressPercent", &Page::ProgressPercent)
        .Property("AllJobDescription", &Page::AllJobDescription);
    type.Field("slider", &Page::slider_).Private();
    type.Field("text", &Page::text_).Private();
    type.Field("progressText", &Page::progressText_).Private();
    type.Field("animator", &Page::animator_).Private();
    type.Field("speed", &Page::speed_).Private();
}

void LauncherLoadingPage::AddJob(std::shared_ptr<Job> job) {
    if (!job) throw NullValueError("[LauncherLoadingPage] job is null");
    jobList_.push_back(std::move(job));
    jobListChanged_ = true;
}

void LauncherLoadingPage::RemoveJob(const std::shared_ptr<Job>& job) {
    const auto listed = std::ranges::find(jobList_, job);
    if (listed == jobList_.end()) return;
    jobList_.erase(listed);
    jobListChanged_ = true;
}

void LauncherLoadingPage::RemoveAllJob() {
    jobList_.clear();
    jobListChanged_ = true;
    ShowProgress(0);
}

void LauncherLoadingPage::PlayHideAnimation() {
    animator_->SetFlag("Done", true);
}

float LauncherLoadingPage::ProgressPercent() const {
    float sum = 0;
    for (const auto& job : jobList_) sum += job->currentValue;
    const float fraction = sum / maxValue_;
    return std::isnan(fraction) ? 0 : fraction;
}

const std::string& LauncherLoadingPage::AllJobDescription() {
    description_.clear();
    for (const auto& job : jobList_) description_.append(job->descrption).push_back('\n');
    return description_;
}

void LauncherLoadingPage::OnCreate() {
    DownloadProgressText->GetNode().SetActive(false);
}

void LauncherLoadingPage::OnUpdate() {
    UpdateJobs();
    text_->SetContent(AllJobDescription());

    const float target = ProgressPercent();
    const float share = std::clamp(engine::Clock::FrameTime() * speed_, 0.0f, 1.0f);
    const float next = std::lerp(slider_->GetValue(), target, share);
    ShowProgress(std::abs(next - target) < kArrivalDistance ? target : next);
}

void LauncherLoadingPage::UpdateJobs() {
    jobListChanged_ = false;
    for (std::size_t i = 0; i < jobList_.size(); ++i) {
        // Both are copies, because the callback may unlist its job or replace itself.
        const std::shared_ptr<Job> job = jobList_[i];
        if (const auto onUpdate = job->onUpdate) onUpdate();
        if (jobListChanged_) {
            throw InvalidOperationError("[LauncherLoadingPage] a job's callback added or removed a job");
        }
    }
}

void LauncherLoadingPage::ShowProgress(float fraction) {
    slider_->SetValue(fraction);
    const float percent = fraction > 0 ? std::min(fraction * 100, 100.0f) : 0;
    progressText_->SetContent(fmt::format("{}%", static_cast<int>(std::ceil(percent))));
}

}  // namespace overture
