// WebP through libwebp: lossy, lossless, with alpha, the first frame of an
// animation; cropped and scaled by the library itself; EXIF orientation.
#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

#include "platform/gdi/pictures/exif_orientation.h"
#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {

namespace {

struct DemuxDeleter {
  void operator()(WebPDemuxer* d) const { WebPDemuxDelete(d); }
};

// Opening finds the first frame's bytes and reading decodes them. frame_ points into the input's
// own bytes, so the input has to outlive the last read.
class WebpSource final : public PictureSource {
 public:
  ImageError open(PictureInput& input, StoredPicture& picture) override {
    std::span<const std::uint8_t> bytes = input.all();
    if (bytes.empty()) return ImageError::Unreadable;
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
    if (!demux) return ImageError::Damaged;
    WebPIterator frame{};
    // Frames count from 1, and a still picture is its own single frame.
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) return ImageError::Damaged;
    frame_ = {frame.fragment.bytes, frame.fragment.size};
    // Releasing the iterator, and the demuxer on return, leaves frame_ valid, because it points
    // into the input's bytes and not into theirs.
    WebPDemuxReleaseIterator(&frame);
    WebPBitstreamFeatures features{};
    // This is the frame's own size, not that of the animation's canvas, so the crop in read is
    // measured in the pixels that are decoded.
    if (WebPGetFeatures(frame_.data(), frame_.size(), &features) != VP8_STATUS_OK) return ImageError::Damaged;
    picture.width = features.width;
    picture.height = features.height;
    WebPChunkIterator exif{};
    if (WebPDemuxGetChunk(demux.get(), "EXIF", 1, &exif)) {
      picture.orientation = exifOrientation({exif.chunk.bytes, exif.chunk.size});
      WebPDemuxReleaseChunkIterator(&exif);
    }
    return ImageError::None;
  }

  // The library scales to whatever size it is given, so any reduction is granted.
  int ownReduction(int wanted) const override { return wanted; }

  ImageError read(const PictureRect& part, int reduction, const StoredRowSink& sink) override {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return ImageError::Unsupported;
    config.options.use_cropping = 1;
    config.options.crop_left = part.left;
    config.options.crop_top = part.top;
    config.options.crop_width = part.width;
    config.options.crop_height = part.height;
    if (reduction > 1) {
      config.options.use_scaling = 1;
      // Rounded up, as the callers of read count the rows and pixels: 1001 reduced by 4 gives 251.
      config.options.scaled_width = (part.width + reduction - 1) / reduction;
      config.options.scaled_height = (part.height + reduction - 1) / reduction;
    }
    // On a little-endian machine the bytes B, G, R, A read as one word 0xAARRGGBB. This mode also
    // leaves the colours unmultiplied by alpha.
    config.output.colorspace = MODE_BGRA;
    const VP8StatusCode status = WebPDecode(frame_.data(), frame_.size(), &config);
    // WebPDecode allocates the pixels itself; this frees them on each return below, after a failed
    // decode too.
    std::unique_ptr<WebPDecBuffer, void (*)(WebPDecBuffer*)> output(&config.output, WebPFreeDecBuffer);
    if (status == VP8_STATUS_OUT_OF_MEMORY) return ImageError::TooLarge;
    if (status != VP8_STATUS_OK) return ImageError::Damaged;
    const WebPRGBABuffer& rgba = config.output.u.RGBA;
    // Rows lie stride bytes apart, so the step is taken from the buffer and not worked out from
    // the width.
    for (int y = 0; y < config.output.height; ++y)
      sink(reinterpret_cast<const std::uint32_t*>(rgba.rgba + static_cast<std::size_t>(y) * rgba.stride));
    return ImageError::None;
  }

 private:
  std::span<const std::uint8_t> frame_;
};

}  // namespace

std::unique_ptr<PictureSource> makeWebpSource() { return std::make_unique<WebpSource>(); }

}  // namespace gdi::pictures
