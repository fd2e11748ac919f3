#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FlagAnimator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace overture {

/// The page that stays up until the game takes over. Its bar follows the sum of the jobs that the steps of
/// the start-up have added, and it lists their descriptions. Main thread only.
class LauncherLoadingPage final : public Component {
public:
    /// Shared between the page and whoever goes on changing it.
    struct Job {
        std::string descrption;
        /// In points of `MaxValue`.
        float currentValue = 0;
        /// Called in every frame while the job is listed. If it adds or removes a job, that frame's refresh
        /// fails. Capture the job by plain pointer, or it will keep itself alive.
        std::function<void()> onUpdate;
    };

    static void Describe(TypeBuilder<LauncherLoadingPage>& type);

    /// A job may be listed more than once. Throws `NullValueError` for no job.
    void AddJob(std::shared_ptr<Job> job);
    /// Removes its first listing, if it has one.
    void RemoveJob(const std::shared_ptr<Job>& job);
    /// The bar goes back to 0 at once.
    void RemoveAllJob();

    void PlayHideAnimation();

    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value) { maxValue_ = value; }
    /// The jobs' sum as a fraction of `MaxValue`. It may exceed 1, and is 0 where it would be no number.
    float ProgressPercent() const;
    /// A line for each job. Good until the next call or frame.
    const std::string& AllJobDescription();

    /// The download line, whose node is inactive at first.
    Ref<Text> DownloadProgressText;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void UpdateJobs();
    void ShowProgress(float fraction);

    float maxValue_ = 38;
    std::vector<std::shared_ptr<Job>> jobList_;
    bool jobListChanged_ = false;
    std::string description_;

    Ref<Slider> slider_;
    Ref<Text> text_, progressText_;
    Ref<engine::FlagAnimator> animator_;
    float speed_ = 3;
};

}  // namespace overture
