// Decoded pictures and their textures.
#include "core/backend/sprite.h"

#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/platform/display.h"

namespace Marvolt::Core::Backend {
namespace {

// Turns encoded bytes or ready pixels into pictures whose copies share one State, and makes the
// texture as late as the renderer requires. The factory methods fill the State; texture() then
// collects a pending decode, hands the pixels to the renderer and keeps the result. Without a
// renderer the pixels stay in the State, and a later texture() call tries again.
engine::Renderer* CurrentRenderer() {
  try {
    return engine::Display::Current().renderer();
  } catch (const std::exception&) {
    return nullptr;  // no engine on this thread
  }
}

}  // namespace

Sprite Sprite::Decode(std::vector<uint8_t> encoded) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
  return FromPixels(engine::PictureCodec::Decode(*bytes), bytes);
}

Sprite Sprite::DecodeLater(std::vector<uint8_t> encoded, Decoding when) {
  // Runs before the bytes are moved away below, and gives width() and height() their values while
  // the pixels are still undecoded.
  const engine::PictureInfo info = engine::PictureCodec::Check(encoded);
  Sprite sprite;
  sprite.state_ = std::make_shared<State>();
  sprite.state_->width = info.width;
  sprite.state_->height = info.height;
  const auto policy = when == Decoding::InBackground ? std::launch::async : std::launch::deferred;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
  sprite.state_->encoded = bytes;
  // The lambda holds its own share of the bytes, so the decode works even if every Sprite copy
  // goes first.
  sprite.state_->decoding = std::async(policy, [bytes] { return engine::PictureCodec::Decode(*bytes); });
  return sprite;
}

Sprite Sprite::FromPixels(engine::DecodedPicture picture, std::shared_ptr<const std::vector<uint8_t>> encoded) {
  Sprite sprite;
  sprite.state_ = std::make_shared<State>();
  sprite.state_->encoded = std::move(encoded);
  sprite.state_->width = picture.width;
  sprite.state_->height = picture.height;
  sprite.state_->argb = std::move(picture.argb);
  sprite.texture();  // made now when a renderer is there, so the pixels are not kept twice
  return sprite;
}

const engine::Texture& Sprite::texture() const {
  static const engine::Texture kNone;
  if (!state_) return kNone;
  // get() leaves the future invalid even when it throws, so a failed decode is logged once and not
  // repeated.
  if (state_->decoding.valid()) {
    try {
      state_->argb = state_->decoding.get().argb;
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A picture could not be decoded: ") + e.what());
    }
  }
  if (!state_->texture.Valid() && !state_->argb.empty()) {
    if (auto* renderer = CurrentRenderer()) {
      // The renderer takes the pixels over: they are not kept here, nor copied on the way.
      engine::PictureSource source;
      // Only a sprite with encoded bytes can give the renderer a way to decode again; otherwise
      // the source stays empty.
      if (auto bytes = state_->encoded) source = [bytes] { return engine::PictureCodec::Decode(*bytes); };
      state_->texture =
          renderer->CreatePicture({state_->width, state_->height, std::move(state_->argb)}, std::move(source));
      state_->argb = {};
    }
  }
  return state_->texture;
}

}  // namespace Marvolt::Core::Backend
