# Compiler settings shared by every target of the project.
add_library(snake_options INTERFACE)
target_compile_options(snake_options INTERFACE -Wall -Wextra -Wpedantic)
if(SNAKE_WARNINGS_AS_ERRORS)
  target_compile_options(snake_options INTERFACE -Werror)
endif()
if(SNAKE_SANITIZE)
  target_compile_options(snake_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(snake_options INTERFACE -fsanitize=address,undefined)
  # Pooled coroutine frames would hide a use after free from the sanitizer.
  target_compile_definitions(snake_options INTERFACE SNAKE_NO_FRAME_POOL=1)
endif()
target_compile_definitions(snake_options INTERFACE SNAKE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# Every file sees the vector types alike, whichever glm header it includes first.
target_compile_definitions(snake_options INTERFACE GLM_FORCE_XYZW_ONLY)
