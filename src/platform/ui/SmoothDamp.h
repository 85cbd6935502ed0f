// SmoothDamp: a critically damped approach to a target, as animated panels and carousels use.
#pragma once

#include "platform/ui/Vector2.h"

#include <algorithm>
#include <limits>

namespace Platform::Ui {

// Moves `current` toward `target` so that it arrives in about `smoothTime` seconds without
// overshooting; `velocity` carries the motion from one frame to the next (zero it to restart).
inline float SmoothDamp(
    float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = std::numeric_limits<float>::infinity())
{
    smoothTime = std::max(0.0001f, smoothTime);
    float const omega = 2.f / smoothTime;
    float const x = omega * dt;
    float const decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float const maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    float const goal = current - change;
    float const temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float dt)
{
    return { SmoothDamp(current.X, target.X, velocity.X, smoothTime, dt), SmoothDamp(current.Y, target.Y, velocity.Y, smoothTime, dt) };
}

} // namespace Platform::Ui
