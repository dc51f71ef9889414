// Decoded pictures and their textures.
#include "core/backend/sprite.h"

#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/platform/display.h"

namespace Marvolt::Core::Backend {
namespace {

engine::Renderer* CurrentRenderer() {
  try {
    return engine::Display::Current().renderer();
  } catch (const std::exception&) {
    return nullptr;  // no engine on this thread
  }
}

}  // namespace

Sprite Sprite::Decode(const std::vector<uint8_t>& encoded) {
  return FromPixels(engine::PictureCodec::Decode(encoded));
}

Sprite Sprite::DecodeLater(std::vector<uint8_t> encoded, Decoding when) {
  const engine::PictureInfo info = engine::PictureCodec::Check(encoded);
  Sprite sprite;
  sprite.state_ = std::make_shared<State>();
  sprite.state_->width = info.width;
  sprite.state_->height = info.height;
  const auto policy = when == Decoding::InBackground ? std::launch::async : std::launch::deferred;
  sprite.state_->decoding = std::async(policy, [bytes = std::move(encoded)] {
    return engine::PictureCodec::Decode(bytes);
  });
  return sprite;
}

Sprite Sprite::FromPixels(engine::DecodedPicture picture) {
  Sprite sprite;
  sprite.state_ = std::make_shared<State>();
  sprite.state_->width = picture.width;
  sprite.state_->height = picture.height;
  sprite.state_->argb = std::move(picture.argb);
  sprite.texture();  // made now when a renderer is there, so the pixels are not kept twice
  return sprite;
}

const engine::Texture& Sprite::texture() const {
  static const engine::Texture kNone;
  if (!state_) return kNone;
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
      state_->texture = renderer->CreatePicture({state_->width, state_->height, std::move(state_->argb)});
      state_->argb = {};
    }
  }
  return state_->texture;
}

}  // namespace Marvolt::Core::Backend
