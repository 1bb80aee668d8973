#pragma once

// The video pipeline's two app-wide objects, made together (VideoTools::of(root)):
// the tool-set manager over the application data folder and the ffmpeg service that searches
// its installed set first and forgets what it found when a background update lands.

#include "features/side_panel/video/ffmpeg_service.h"
#include "features/side_panel/video/video_tools_manager.h"

class AppServices;

struct VideoTools {
    // The ffmpeg service reads its custom folder from the preferences.
    VideoTools(PreferenceStore& preferences, VideoToolsManager::Options toolOptions, FfmpegService::Options ffmpegOptions);
    VideoTools(const VideoTools&) = delete;
    VideoTools& operator=(const VideoTools&) = delete;

    // The local environment's switch (FfmpegService::kDownloadedOnlyVariable) is on.
    static bool downloadedOnlyRequested();
    // The root's own, made at its first use over the root's preferences, and deleted with it.
    static VideoTools& of(AppServices& root);

    VideoToolsManager manager;
    FfmpegService ffmpeg;
};
