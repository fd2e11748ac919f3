#pragma once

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
/// Throws for a source that is missing, has no pictures or is damaged.
void DecodeVideo(const MediaSource& source, const DecodeAhead<VideoPicture>::Deliver& deliver);

}  // namespace overture::engine
