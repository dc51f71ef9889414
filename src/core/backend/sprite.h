// A decoded picture as the screens use it: the whole texture, pivot at the centre, 100 pixels per unit.
// Copies share one picture. The texture is made once a renderer is attached; until then the pixels wait.
// A sprite made from encoded bytes keeps them (a fraction of the pixels' size), so that the renderer can
// drop the full-size pixels while the picture shows only shrunk, and decode it again when needed.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/picture_codec.h"
#include "engine/render/renderer.h"

namespace Marvolt::Core::Backend {

class Sprite {
 public:
  static constexpr float c_pixelsPerUnit = 100;

  // No picture.
  Sprite() = default;
  // Throws engine::ArgumentException for bytes that are not a PNG or JPEG within the codec's caps.
  static Sprite Decode(std::vector<uint8_t> encoded);
  // When a later decode runs: now on a thread of its own, so that start-up goes on meanwhile (the
  // first texture() waits for the pixels), or at the first texture(), for a picture that may never show.
  enum class Decoding { InBackground, OnFirstUse };
  // Checks the header now and decodes later; a picture that then fails to decode has no texture (logged).
  static Sprite DecodeLater(std::vector<uint8_t> encoded, Decoding when);
  // encoded, when given: the same picture's PNG or JPEG bytes.
  static Sprite FromPixels(engine::DecodedPicture picture,
                           std::shared_ptr<const std::vector<uint8_t>> encoded = nullptr);

  bool Valid() const { return static_cast<bool>(state_); }
  explicit operator bool() const { return Valid(); }
  int width() const { return state_ ? state_->width : 0; }
  int height() const { return state_ ? state_->height : 0; }
  engine::Vector2 pivot() const { return {0.5f, 0.5f}; }
  float pixelsPerUnit() const { return c_pixelsPerUnit; }

  // The texture of the current engine's renderer; invalid while no renderer is attached. Main thread.
  const engine::Texture& texture() const;
  // Whether the texture has been made (by an earlier texture(), or by FromPixels with a renderer).
  bool HasTexture() const { return state_ && state_->texture.Valid(); }

  // The same picture (not merely equal pixels).
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.state_ == b.state_; }

 private:
  struct State {
    int width = 0;
    int height = 0;
    engine::Texture texture;
    std::vector<uint32_t> argb;  // kept only until the texture is made
    std::future<engine::DecodedPicture> decoding;  // the pixels, while they are decoded
    std::shared_ptr<const std::vector<uint8_t>> encoded;
  };
  std::shared_ptr<State> state_;
};

}  // namespace Marvolt::Core::Backend
