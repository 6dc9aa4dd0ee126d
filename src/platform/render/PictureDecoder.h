#pragma once

#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Surface;

namespace tessilon::platform::render {

/// Decodes picture files on threads of their own while start-up does other work: the
/// files are read at once, decoded (and converted to the renderer's pixel format) in
/// parallel, and handed out by their bytes, so whoever later loads the same bytes gets
/// the decoded pixels instead of decoding them again. A file that cannot be read or
/// decoded is simply not handed out: its loader decodes it and reports the failure.
class PictureDecoder {
 public:
  /// `pixelFormat` is an SDL_PixelFormatEnum to convert to, 0 to keep the file's.
  PictureDecoder(const std::vector<std::string>& paths, std::uint32_t pixelFormat);
  ~PictureDecoder();  ///< waits for the decoding and frees what was not taken
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// The decoded pixels of a file whose bytes are exactly `bytes` (waiting for them), or
  /// nullptr; the caller owns the surface. Each file is handed out once.
  [[nodiscard]] SDL_Surface* take(const std::vector<std::uint8_t>& bytes);
  /// Files read and waiting to be taken.
  [[nodiscard]] std::size_t pending() const;

 private:
  struct Job {
    std::vector<std::uint8_t> bytes;
    std::future<SDL_Surface*> surface;
    bool taken = false;
  };
  mutable std::mutex _mutex;
  std::vector<Job> _jobs;
};

}  // namespace tessilon::platform::render
