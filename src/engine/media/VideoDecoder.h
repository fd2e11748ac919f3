#pragma once

#include <functional>

#include "engine/gfx/Bitmap.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/MediaSource.h"

namespace overture::engine {

struct VideoPicture {
    Bitmap pixels;
    /// When it is due, in seconds after the first. Never earlier than the one before it.
    double time = 0;
};

/// Delivers a source's pictures in order, and last one without pixels, whose time is the video's length.
/// It passes over pictures whose time is already up by `position`, the seconds played so far.
/// Throws for a source that is missing, has no pictures or is damaged.
void DecodeVideo(const MediaSource& source, const std::function<double()>& position,
                 const DecodeAhead<VideoPicture>::Deliver& deliver);

}  // namespace overture::engine
