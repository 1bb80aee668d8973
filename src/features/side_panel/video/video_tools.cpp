#include "features/side_panel/video/video_tools.h"

#include "config/env_config.h"

namespace {
FfmpegService::Options defaultFfmpegOptions()
{
    FfmpegService::Options options;
    options.downloadedOnly = VideoTools::downloadedOnlyRequested();
    return options;
}
} // namespace

VideoTools::VideoTools() : VideoTools(VideoToolsManager::Options{}, defaultFfmpegOptions()) {}

VideoTools::VideoTools(VideoToolsManager::Options toolOptions, FfmpegService::Options ffmpegOptions)
    : manager(std::move(toolOptions))
    , ffmpeg(std::move(ffmpegOptions))
{
    ffmpeg.setInstalledToolsDir([this] { return manager.installedToolsDir(); });
    manager.setInstalledUpdateListener([this] { ffmpeg.resetCache(); });
}

bool VideoTools::downloadedOnlyRequested()
{
    return EnvConfig::isLocal() && qEnvironmentVariable(FfmpegService::kDownloadedOnlyVariable) == QLatin1String("1");
}
