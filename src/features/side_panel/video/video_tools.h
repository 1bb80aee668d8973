#pragma once

// The video pipeline's two app-wide objects, made together (AppServices::made<VideoTools>()):
// the tool-set manager over the application data folder and the ffmpeg service that searches
// its installed set first and forgets what it found when a background update lands.

#include "features/side_panel/video/ffmpeg_service.h"
#include "features/side_panel/video/video_tools_manager.h"

struct VideoTools {
    VideoTools();
    VideoTools(VideoToolsManager::Options toolOptions, FfmpegService::Options ffmpegOptions);
    VideoTools(const VideoTools&) = delete;
    VideoTools& operator=(const VideoTools&) = delete;

    // The local environment's switch (FfmpegService::kDownloadedOnlyVariable) is on.
    static bool downloadedOnlyRequested();

    VideoToolsManager manager;
    FfmpegService ffmpeg;
};
