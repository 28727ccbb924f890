/*
 * Arms a delayed call on enabling that hands the object to ObjectPool::Release.
 */
#include "arena/fast_destroy.h"

#include "arena/object_pool.h"
#include "engine/core/game_object.h"

namespace arena {

void FastDestroy::OnEnable() {
  Invoke("FastDestroy", delay, [this] { ObjectPool::Release(gameObject()); });
}

}  // namespace arena
