#pragma once

#include <memory>

namespace overture::engine {

class PipelineSettings;

/// Draws frames: each camera with the features of its renderer, then the quad layers that have no camera.
/// What fails is logged once and left out of the picture. Main thread only.
class Pipeline {
public:
    /// Null until some are put in force; cameras then draw without features.
    static const std::shared_ptr<PipelineSettings>& Settings();
    /// Puts the settings in force and has every feature in them created, on or off, with or without a device.
    /// Call it again when they have changed. A feature that fails here stays out until then.
    static void Use(std::shared_ptr<PipelineSettings> settings);

    /// There must be a device.
    static void DrawFrame();
};

}  // namespace overture::engine
