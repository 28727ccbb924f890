// The version check before the synchronisation and the update panel it opens.

#include "engine/platform/url_opener.h"
#include "engine/store/settings.h"
#include "tests/shell/startup_fixture.h"

namespace {

using test::Scripted;

// Checks how the reply to the version query decides between going on and opening the update panel,
// what the panel's buttons do, and which addresses may be opened. VersionReply() builds the
// reply's JSON; its texts go in unescaped, so they must hold no quotes or backslashes. StartWith()
// sets the installed version, scripts the reply, and only then builds the loading screen, which
// sends the query. That the screen went on is seen from its profile request, and opened addresses
// land in a list instead of a browser.
std::string VersionReply(int versionCode, int forceUpdate, const char* description = "a-b-c",
                         const char* url = "https://store.example/snake") {
  return "{\"versionCode\":" + std::to_string(versionCode) + ",\"forceUpdate\":" + std::to_string(forceUpdate) +
         ",\"updateDescription\":\"" + description + "\",\"downloadUrl\":\"" + url + "\"}";
}

class ForceUpdatePanelTest : public test::StartupTest {
 protected:
  ForceUpdatePanelTest() {
    Register();  // the token road: the synchronisation needs no welcome grant
    engine::Application::testing::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener holds a pointer to this fixture and must be gone before the fixture is.
  ~ForceUpdatePanelTest() override { engine::Application::testing::SetOpener(nullptr); }

  // Starts the screen with `installed` as this build's version code and the backend
  // answering `reply`, and runs until the check has had its answer.
  void StartWith(int installed, const std::string& reply) {
    engine::AppSettings().Set("versionCode", installed);
    // Removes the reply of an earlier round, so that the new one is the answer given.
    backend().ClearScripts();
    backend().Script("/AppVersion/version", Scripted::Reply(200, reply));
    BuildLoadingScreen();
    // Waits for exactly one query in the record. A second StartWith() in the same test needs
    // ClearRequests() first, or the count would go to 2 and the wait would miss it.
    RunUntilDone([&] { return backend().RequestsTo("/AppVersion/version").size() == 1; });
    Step(10);
  }
  bool synchronising() { return !backend().RequestsTo("/Profile/GetInfo/10").empty(); }

  std::vector<std::string> opened;
};

TEST_F(ForceUpdatePanelTest, TheQueryNamesTheGameAndTheStoreAndCarriesNoToken) {
  StartWith(1, VersionReply(1, 0));
  auto seen = backend().RequestsTo("/AppVersion/version");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/AppVersion/version?GameID=10&&platform=bazar");
  // The device is registered and holds a token, yet this request goes out without it.
  EXPECT_FALSE(seen[0].Header("token"));
}

TEST_F(ForceUpdatePanelTest, TheInstalledVersionDecidesBetweenGoingOnAnOptionalAndAMandatoryUpdate) {
  struct Case {
    int installed, versionCode, forceUpdate;
    bool panel, back, goesOn;
  };
  // The panel depends on versionCode being above the installed one, and the back button on
  // forceUpdate not being above it. With 5 installed and 6 offered, forceUpdate 5 leaves the
  // update optional and 6 makes it mandatory. In the last case forceUpdate 9 has no effect, as 6
  // is already installed.
  for (Case c : {Case{6, 6, 0, false, false, true}, Case{5, 6, 5, true, true, false}, Case{5, 6, 6, true, false, false},
                 Case{6, 6, 9, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.installed << " " << c.versionCode << " " << c.forceUpdate);
    backend().ClearRequests();
    StartWith(c.installed, VersionReply(c.versionCode, c.forceUpdate));
    // Cases that stop at the panel meet this condition at once; the others wait for the profile
    // request.
    RunUntilDone([&] { return !c.goesOn || synchronising(); });
    EXPECT_EQ(updatePanelShown(), c.panel);
    if (c.panel) {
      EXPECT_EQ(backButtonShown(), c.back);
    }
    EXPECT_EQ(synchronising(), c.goesOn);
    // A stopped screen never reaches the menu, so it gets a fixed 3 s in which a wrong load would
    // show.
    if (c.goesOn) RunUntilSettled();
    else RunFor(3.0);
    EXPECT_EQ(menuLoads > 0, c.goesOn);
    if (splash) engine::Destroy(splash->gameObject());
    Step();
    menuLoads = 0;
  }
}

TEST_F(ForceUpdatePanelTest, ThePanelShowsTheDescriptionByLinesOpensTheStoreAndItsBackButtonGoesOn) {
  StartWith(5, VersionReply(6, 5, "a-b-c"));
  ASSERT_TRUE(updatePanelShown());
  EXPECT_EQ(description->text(), "a\nb\nc");
  panel->OnUpdateButton();
  panel->OnUpdateButton();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/snake", "https://store.example/snake"}));
  EXPECT_TRUE(updatePanelShown()) << "the update button leaves the panel as it was";
  EXPECT_FALSE(synchronising());

  panel->BackButton();
  EXPECT_FALSE(updatePanelShown());
  RunUntilSettled();
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(ForceUpdatePanelTest, WithoutAVersionCodeTheBuildCountsAsOlderThanAnyRelease) {
  engine::AppSettings().Set("versionCode", nullptr);
  // -5 lies below the -1 that stands for an unknown build, which keeps the update optional and the
  // back button visible.
  backend().Script("/AppVersion/version", Scripted::Reply(200, "{\"forceUpdate\":-5}"));
  BuildLoadingScreen();
  RunUntilDone([&] { return panel && updatePanelShown(); });
  EXPECT_EQ(panel->GetVersionCode(), -1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "This platform -1"));
  EXPECT_TRUE(backButtonShown());
  // A reply without an address opens nothing.
  panel->OnUpdateButton();
  EXPECT_TRUE(opened.empty());
}

TEST_F(ForceUpdatePanelTest, OnlyWebAddressesAreOpened) {
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.example/a b", "", "market://details"}) {
    EXPECT_FALSE(engine::Application::OpenURL(bad)) << bad;
  }
  // Refused addresses never reach the opener at all.
  EXPECT_TRUE(opened.empty());
  // The scheme is accepted in capitals too.
  EXPECT_TRUE(engine::Application::OpenURL("HTTPS://x.example/"));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
