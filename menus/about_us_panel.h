#pragma once
// The about panel: three buttons that open the maker's web site and social pages
// in the browser. The addresses are settings of the build.

#include <string>

#include "engine/core/component.h"

namespace menus {

class AboutUsPanell : public engine::Component {
 public:
  // From the settings "aboutWebsiteUrl", "aboutInstagramUrl", "aboutTelegramUrl".
  AboutUsPanell();

  const std::string websiteUrl;
  const std::string instagramUrl;
  const std::string telegramUrl;

  void OnOpenWebsite();
  void OnOpenInstagram();
  void OnOpenTelegram();
};

}  // namespace menus
