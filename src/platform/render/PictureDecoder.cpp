/*
 * Reads picture files on the calling thread, decodes each on a thread of its own, and matches a
 * later request to its result by comparing the file's bytes. The constructor fills the job list
 * completely before it starts the first thread, and the list never grows afterwards. take() and
 * pending() share the jobs under one mutex; the destructor collects the surfaces nobody took.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace tessilon::platform::render {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 64u << 20;  ///< a picture file larger than this is left to its loader

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // The file is opened at its end, so the position is the size. A failed tellg() gives -1, which
  // turns into a huge number and is refused below.
  const auto size = static_cast<std::size_t>(in.tellg());
  if (size == 0 || size > MAX_FILE_BYTES) return {};
  std::vector<std::uint8_t> bytes(size);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

SDL_Surface* decode(const std::vector<std::uint8_t>* bytes, std::uint32_t pixelFormat) {
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!surface || pixelFormat == 0 || surface->format->format == pixelFormat) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, pixelFormat, 0);
  // If the conversion failed, nullptr goes back, just as for a picture that could not be decoded.
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

PictureDecoder::PictureDecoder(const std::vector<std::string>& paths, std::uint32_t pixelFormat) {
  IMG_Init(IMG_INIT_PNG);       // once, here, before the threads use it
  _jobs.reserve(paths.size());  // the threads hold pointers to the bytes
  for (const std::string& path : paths) {
    auto bytes = readFile(path);
    if (bytes.empty()) continue;
    _jobs.push_back(Job{std::move(bytes), {}, false});
  }
  for (Job& job : _jobs) job.surface = std::async(std::launch::async, decode, &job.bytes, pixelFormat);
}

PictureDecoder::~PictureDecoder() {
  for (Job& job : _jobs) {
    if (job.taken || !job.surface.valid()) continue;
    if (SDL_Surface* surface = job.surface.get()) SDL_FreeSurface(surface);
  }
}

SDL_Surface* PictureDecoder::take(const std::vector<std::uint8_t>& bytes) {
  std::lock_guard lock(_mutex);
  for (Job& job : _jobs) {
    if (job.taken || job.bytes.size() != bytes.size() ||
        std::memcmp(job.bytes.data(), bytes.data(), bytes.size()) != 0) {
      continue;
    }
    // Marked even when decoding gave nullptr: get() empties the future, so it must not be called
    // twice.
    job.taken = true;
    SDL_Surface* surface = job.surface.get();
    // The swap releases the memory, which clear() would keep; the decoding thread has finished
    // with the bytes by now.
    std::vector<std::uint8_t>().swap(job.bytes);
    return surface;
  }
  return nullptr;
}

std::size_t PictureDecoder::pending() const {
  std::lock_guard lock(_mutex);
  std::size_t count = 0;
  for (const Job& job : _jobs) count += !job.taken;
  return count;
}

}  // namespace tessilon::platform::render
