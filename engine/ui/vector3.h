// A 3-D float vector, for the local scale of UI objects (z is kept but has no effect in 2-D).
#pragma once

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;
  static constexpr Vector3 one() { return {1, 1, 1}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
};

}  // namespace engine
