#pragma once
// Where the generator writes: files below the asset directory, and the sprite
// manifest (pixels per unit, nine-slice borders) that the game reads with them.

#include <set>
#include <string>
#include <vector>

#include "raster.h"

namespace gen {

struct SpriteInfo {
  float pixelsPerUnit = 0.0f;  // 0: the game's default (100)
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
  bool rotationInvariant = false;  // round: drawn upright whatever its rotation
};

class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}

  // `relative` below sprites/, e.g. "ui/panel.png".
  void Sprite(const std::string& relative, const Image& image, SpriteInfo info = {});
  // `relative` below the asset directory, e.g. "sounds/sfx_0.wav".
  void File(const std::string& relative, const std::vector<unsigned char>& bytes);
  // Writes sprites/sprites.json; false when anything failed.
  bool Finish();

  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string Prepare(const std::string& relative);
  std::string root_;
  std::vector<std::pair<std::string, SpriteInfo>> manifest_;
  std::vector<std::string> written_;
  bool ok_ = true;
};

// Everything: the families below, in order.
void GenerateAll(Output& out);

// The families of art and sound; each writes its files through `out`.
void DrawSnakeSkins(Output& out);
void DrawFood(Output& out);
// The food shapes that each food skin's icon shows, skin by skin: k stands for the
// arena sprite "food/food_k.png".
std::vector<std::set<int>> FoodSkinIconShapes();
void DrawArena(Output& out);
void DrawPickupEffects(Output& out);
void DrawInterface(Output& out);
void DrawIcons(Output& out);
void DrawModes(Output& out);
void DrawShopPanels(Output& out);
void SynthesiseSounds(Output& out);
void ComposeMusic(Output& out);

}  // namespace gen
