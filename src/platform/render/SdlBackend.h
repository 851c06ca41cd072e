#pragma once
// Back ends on SDL_Renderer. SdlBackend draws into a window (vsync on); SoftwareBackend
// draws into memory with SDL's software renderer and needs no window or video driver
// (screenshots from the headless game, tests, benchmarks).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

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
  void Attach(SDL_Renderer* renderer, bool smoothScaling);  // takes ownership
  void ReleaseAll();

 private:
  struct Slot {
    std::weak_ptr<const TextureData> owner;
    const TextureData* raw = nullptr;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* Resolve(const TextureData& t);
  SDL_Renderer* renderer_ = nullptr;
  bool smooth_ = true;
  std::vector<Slot> slots_;  // by texture serial
};

class SdlBackend final : public SdlRendererBackend {
 public:
  // A renderer for the window: accelerated with vsync when possible, software otherwise.
  static std::unique_ptr<SdlBackend> Create(SDL_Window* window, std::string& error);
  ~SdlBackend() override;

 private:
  SdlBackend() = default;
};

class SoftwareBackend final : public SdlRendererBackend {
 public:
  static std::unique_ptr<SoftwareBackend> Create(int width, int height, std::string& error);
  ~SoftwareBackend() override;
  // Changes the output size; the textures are made again on use.
  bool Resize(int width, int height, std::string& error);

 private:
  SoftwareBackend() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace rh
