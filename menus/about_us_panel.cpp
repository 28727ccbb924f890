/*
 * The three addresses are read from the application settings once, when the panel is constructed,
 * and kept as constants, so a later change of the settings does not reach an existing panel; each
 * button handler passes its own address to the URL opener.
 */
#include "menus/about_us_panel.h"

#include "engine/platform/url_opener.h"
#include "engine/store/settings.h"

namespace menus {

AboutUsPanell::AboutUsPanell()
    : websiteUrl(engine::AppSettings().GetString("aboutWebsiteUrl")),
      instagramUrl(engine::AppSettings().GetString("aboutInstagramUrl")),
      telegramUrl(engine::AppSettings().GetString("aboutTelegramUrl")) {}

void AboutUsPanell::OnOpenWebsite() { engine::Application::OpenURL(websiteUrl); }
void AboutUsPanell::OnOpenInstagram() { engine::Application::OpenURL(instagramUrl); }
void AboutUsPanell::OnOpenTelegram() { engine::Application::OpenURL(telegramUrl); }

}  // namespace menus
