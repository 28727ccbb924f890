// The tasks panel: a scrolling column of task rows, each with its description, its
// reward, a progress bar and, once reached, a collect button.

#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"
#include "engine/core/objects.h"
#include "menus/menu_sounds.h"
#include "menus/task_item.h"

namespace content::menu {
namespace {

using engine::GameObject;
using engine::TextAnchor;

// Builder of one row. The left column is 820 - 250 = 570 wide and runs from 24 to 594; the reward
// and the collect button share a right column of 190 that starts at 606. Widening either side uses
// up the gap of 12.
void BuildTaskRow(GameObject& o) {
  o.AddComponent<engine::RectTransform>().SetSizeDelta({820, 118});
  auto& row = o.AddComponent<menus::TaskItem>();
  Plate(o, Colors::kCardLight).SetRaycastTarget(false);

  GameObject& description =
      UiElement(o, "Description",
                {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .position = {24, -12}, .size = {-250, 44}});
  row.descriptionText = &AddLabel(description, "", 26, Colors::kText, TextAnchor::MiddleLeft);

  GameObject& bar =
      UiElement(o, "ProgressBar",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0}, .position = {24, 18}, .size = {-250, 40}});
  AddImage(bar, "sprites/ui/bar.png", Colors::kPlate, true).SetRaycastTarget(false);
  GameObject& fill = UiElement(bar, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-6, -6}});
  engine::Image& fillImage = AddImage(fill, "sprites/ui/bar_fill.png", Colors::kGreen);
  // A filled image shows a share of its sprite from one side, so progress is a matter of the fill
  // amount and the rect keeps its size.
  fillImage.SetType(engine::ImageType::Filled);
  fillImage.SetFillMethod(engine::FillMethod::Horizontal);
  fillImage.SetRaycastTarget(false);
  row.progressBar = &fillImage;
  // This label and the one for a completed task lie on the same spot of the bar, so the row has to
  // show one at a time.
  row.progressText = &LabelChild(bar, "", 22, Colors::kText);
  row.completedText = &LocalizedChild(bar, "task_completed", 22, Colors::kText);

  GameObject& reward =
      UiElement(o, "Reward",
                {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-24, -12}, .size = {190, 44}});
  row.rewardText = CoinAndNumber(reward, "0", 28, Colors::kGold).value;

  engine::Button& collect =
      TextButton(o, "CollectButton",
                 {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .position = {-24, 12}, .size = {190, 54}},
                 "task_collect", Colors::kGreen, 24);
  // A new row offers nothing to collect. The row keeps the button's object, not the Button, so
  // that the plate and caption are shown and hidden together.
  collect.gameObject().SetActive(false);
  row.collectRewardButton = &collect.gameObject();
  engine::Ref<menus::TaskItem> self(&row);
  // The click sound does not depend on the row; the reward is collected only if the row still
  // exists.
  collect.onClick.Add([self] {
    menus::PlayClick();
    if (self) self->OnCollectReward();
  });
}

const engine::ObjectTemplate& TaskRowTemplate() {
  // Built at the first call and kept for the rest of the program, since the manager stores its
  // address.
  static const engine::ObjectTemplate row{"TaskItem", BuildTaskRow};
  return row;
}

}  // namespace

// This panel has no component of its own: the manager receives the row template, the list's
// content and the panel object, and needs all three to fill and show it.
void BuildTasksPanel(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "TaskPanel", "menu_tasks", {900, 600}, OnMenu(&menus::MenuManager::HideTaskPuup));
  // The view is 852 wide, so rows of 820 keep 16 free on each side. It starts 100 below the card's
  // top, under the title, and ends 20 above the bottom.
  ScrollList list = VerticalList(
      *modal.card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -40}, .size = {-48, -120}}, 14);
  manager.taskItemPrefab = &TaskRowTemplate();
  manager.taskContent = list.content;
  manager.taskPupup = modal.panel;
  modal.panel->SetActive(false);
}

}  // namespace content::menu
