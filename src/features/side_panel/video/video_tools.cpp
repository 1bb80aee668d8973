/*
 * Makes the tool manager and the ffmpeg service as one pair per root and joins them by two
 * callbacks. The service asks the manager for the installed folder, and the manager has the
 * service drop its cache after a background update.
 */
#include "features/side_panel/video/video_tools.h"

#include "app/app_services.h"
#include "config/env_config.h"

namespace {
FfmpegService::Options defaultFfmpegOptions()
{
    FfmpegService::Options options;
    options.downloadedOnly = VideoTools::downloadedOnlyRequested();
    return options;
}

struct RootOwnVideoTools {
    std::unique_ptr<VideoTools> tools;
};
} // namespace

VideoTools::VideoTools(PreferenceStore& preferences, VideoToolsManager::Options toolOptions, FfmpegService::Options ffmpegOptions)
    : manager(std::move(toolOptions))
    , ffmpeg(preferences, std::move(ffmpegOptions))
{
    // Both callbacks hold this object's address, which stays valid because copying is deleted.
    ffmpeg.setInstalledToolsDir([this] { return manager.installedToolsDir(); });
    manager.setInstalledUpdateListener([this] { ffmpeg.resetCache(); });
}

bool VideoTools::downloadedOnlyRequested()
{
    // Outside the local environment the variable has no effect.
    return EnvConfig::isLocal() && qEnvironmentVariable(FfmpegService::kDownloadedOnlyVariable) == QLatin1String("1");
}

VideoTools& VideoTools::of(AppServices& root)
{
    RootOwnVideoTools& own = root.made<RootOwnVideoTools>();
    if (!own.tools) own.tools = std::make_unique<VideoTools>(root.preferences(), VideoToolsManager::Options{}, defaultFfmpegOptions());
    return *own.tools;
}
