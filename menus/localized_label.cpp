/*
 * Fills the label's text once at Start, so a later language change does not reach it.
 */
#include "menus/localized_label.h"

#include "menus/menu_services.h"

namespace menus {

void LocalizedLabel::Start() {
  if (label) label->SetText(LocalizedString(key));
}

}  // namespace menus
