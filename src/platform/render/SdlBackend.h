#pragma once
// Back ends with SDL. SdlBackend draws into a window through SDL_Renderer (vsync on);
// SoftwareBackend draws into an SDL_Surface in memory and needs no window or video driver
// (screenshots from the headless game, tests, benchmarks).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RasterWorkers.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SoftRaster.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace rh {

class SdlRendererBackend : public RenderBackend {
 public:
  ~SdlRendererBackend() override;
  int width() const override;
  int height() const override;
  void BeginFrame() override;
  void Clear(const Color& color) override;
  void DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void SetClipRect(const Rect* pixels) override;
  void Present() override;
  bool ReadPixels(Image& out) override;

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  size_t textureCount() const;  // SDL textures held (tests)

 protected:
  SdlRendererBackend() = default;
  void Attach(SDL_Renderer* renderer);  // takes ownership
  void ReleaseAll();

 private:
  struct Slot {
    std::weak_ptr<const TextureData> owner;
    const TextureData* raw = nullptr;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* Resolve(const TextureData& t);
  void LetGoOfUnusedPages();
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Slot> slots_;  // by texture serial
  uint32_t sceneEpoch_ = 0;  // the scene switch last seen
  int framesInScene_ = 0;
};

class SdlBackend final : public SdlRendererBackend {
 public:
  // A renderer for the window: accelerated with vsync when possible, software otherwise.
  static std::unique_ptr<SdlBackend> Create(SDL_Window* window, std::string& error);
  ~SdlBackend() override;

 private:
  SdlBackend() = default;
};

// Draws into an SDL_Surface in memory with our own rasteriser (SoftRaster.h): no window,
// video driver or GPU. Nearest texel sampling. Triangles are set up as they come and kept
// until the frame is read or presented, then drawn in horizontal bands on several threads.
class SoftwareBackend final : public RenderBackend {
 public:
  // `threads` 0: one per processor (at most 8).
  static std::unique_ptr<SoftwareBackend> Create(int width, int height, std::string& error, int threads = 0);
  ~SoftwareBackend() override;
  // Changes the output size (the picture is cleared).
  bool Resize(int width, int height, std::string& error);

  int width() const override;
  int height() const override;
  void BeginFrame() override { Finish(); }
  void Clear(const Color& color) override;
  void DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void SetClipRect(const Rect* pixels) override;
  void Present() override { Finish(); }
  bool ReadPixels(Image& out) override;

  // Draws everything queued so far.
  void Finish();
  int threads() const;

 private:
  SoftwareBackend() = default;
  SDL_Surface* surface_ = nullptr;  // RGBA bytes
  std::unique_ptr<RasterWorkers> workers_;
  int clip_[4] = {0, 0, 0, 0};
  bool clearPending_ = false;  // the clear is done by the bands, with their rows
  uint32_t clearColor_ = 0;
  std::vector<TriangleSetup> triangles_;
  std::vector<Texture> textures_;  // kept alive until drawn
};

}  // namespace rh
